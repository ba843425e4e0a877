/*
 * Opens the goods list for one shop number, with lists() as the row filter and closing paired with
 * the field map's resume.
 */
#include "View/UI/Shop/ShopUILayer.h"

#include "Data/Prototype/PrototypeRecords.h"

namespace {
constexpr int kCloseSound = 6008;
}  // namespace

ShopUILayer::ShopUILayer() : GoodsShopUI("Shop", kEmptyText) {}

engine::Node* ShopUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    runLOLCatAction();
    return _layer;
}

engine::Node* ShopUILayer::createUiLayer(int shopNumber) {
    // Set before openList(), because lists() compares each row's type with it.
    _shopNumber = shopNumber;
    openList(kLayoutFile, kCloseButton, kCloseSound, kInfoText, kGoodsList);
    shoprow::showOnField(*this, _goodsListView);
    return _layer;
}

void ShopUILayer::destroyUiLayer() {
    // Nothing after this line may use a member.
    destroyInstance();
    shoprow::closedOnField();
}

bool ShopUILayer::lists(ShopData* row) const { return row->getType() == _shopNumber; }
