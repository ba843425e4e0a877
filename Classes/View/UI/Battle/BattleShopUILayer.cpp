#include "View/UI/Battle/BattleShopUILayer.h"

#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"

namespace {
constexpr const char* kTable = "BattleShop";
}  // namespace

BattleShopUILayer::BattleShopUILayer() { GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent); }
BattleShopUILayer::~BattleShopUILayer() { GameEvent::removeAllGameEventListener(this); }

engine::Node* BattleShopUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kCloseButton, [this] { closeButtonRespond(); }, kCloseSound);
    _infoText = findWidget<engine::ui::Text>(kInfoText);
    _goodsListView = findWidget<engine::ui::ListView>(kGoodsList);
    itemListViewInit();
    refreshMoneyProjectNode();
    runPopupAction(nullptr);
    runLOLCatAction();
    shoprow::addHorizontalScrollBar(_goodsListView);
    return _layer;
}

void BattleShopUILayer::closeButtonRespond() { destroyUiLayer(); }

void BattleShopUILayer::itemListViewInit() {
    if (!_goodsListView) return;
    auto rows = shoprow::sortedRows<BattleShopData>(kTable, [](BattleShopData*) { return true; });
    shoprow::fillGoodsList(*this, _goodsListView, rows, [this] { buyButtonRespond(); });
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    _goodsListView->addEventListener(
        [this, alive = _alive](engine::Ref* sender, engine::ui::ListView::EventType type) {
            if (*alive) itemTouchedRespond(sender, type);
        });
    _goodsListView->addEventListener([](engine::Ref*, engine::ui::ScrollView::EventType) {});
}

void BattleShopUILayer::itemTouchedRespond(engine::Ref*, engine::ui::ListView::EventType type) {
    if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !_goodsListView) return;
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
}

void BattleShopUILayer::setSelectedItemStatus(int) {
    shoprow::markSelected(_goodsListView);
    refreshInfoText();
}

void BattleShopUILayer::refreshInfoText() {
    if (!_infoText) return;
    const int kid = shoprow::selectedTag(_goodsListView);
    auto* row = kid ? PrototypeDataManager::getInstance()->getDataEntity<BattleShopData>(kTable, kid) : nullptr;
    _infoText->setString(row ? shoprow::infoLine(row->getName(), row->getDes()) : kEmptyText);
}

void BattleShopUILayer::buyButtonRespond() {
    // The list took the touch first: its current row is the one whose button was pressed.
    if (int kid = shoprow::selectedTag(_goodsListView)) showBuyConfirmUI(kid);
}

void BattleShopUILayer::showBuyConfirmUI(int goodsKid) {
    BuyConfirmUILayer* dialog = BuyConfirmUILayer::getInstance();
    engine::Node* root = dialog->createUiLayer();
    dialog->setItemKid(goodsKid);
    if (_layer) _layer->addChild(root);
}

void BattleShopUILayer::handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }
void BattleShopUILayer::refreshMoneyProjectNode() { shoprow::refreshGold(_layer); }
