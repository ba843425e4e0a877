/*
 * Builds the battle shop on the shared goods shop: the list is opened first, since the gold
 * header, the pop-up action and the scroll bar all work on what that step creates.
 */
#include "View/UI/Battle/BattleShopUILayer.h"

#include "Data/Prototype/PrototypeRecords.h"

BattleShopUILayer::BattleShopUILayer() : GoodsShopUI("BattleShop", kEmptyText) {}

engine::Node* BattleShopUILayer::createUiLayer() {
    openList(kLayoutFile, kCloseButton, kCloseSound, kInfoText, kGoodsList);
    refreshMoneyProjectNode();
    runPopupAction(nullptr);
    runLOLCatAction();
    shoprow::addHorizontalScrollBar(_goodsListView);
    return _layer;
}

void BattleShopUILayer::itemListViewInit() {
    GoodsShopUI::itemListViewInit();
    if (_goodsListView) _goodsListView->addEventListener([](engine::Ref*, engine::ui::ScrollView::EventType) {});
}
