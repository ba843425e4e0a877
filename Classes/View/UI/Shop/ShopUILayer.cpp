#include "View/UI/Shop/ShopUILayer.h"

#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"

namespace {
constexpr int kCloseSound = 6008;
constexpr const char* kTable = "Shop";
}  // namespace

ShopUILayer::ShopUILayer() { GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent); }
ShopUILayer::~ShopUILayer() { GameEvent::removeAllGameEventListener(this); }

engine::Node* ShopUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    runPopupAction(nullptr);
    runLOLCatAction();
    return _layer;
}

engine::Node* ShopUILayer::createUiLayer(int shopNumber) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kCloseButton, [this] { closeButtonRespond(); }, kCloseSound);
    _shopNumber = shopNumber;
    _infoText = findWidget<engine::ui::Text>(kInfoText);
    _goodsListView = findWidget<engine::ui::ListView>(kGoodsList);
    itemListViewInit();
    runPopupAction(nullptr);
    runLOLCatAction();
    shoprow::addHorizontalScrollBar(_goodsListView);
    refreshMoneyProjectNode();
    pushVillagePauseEvent(1);
    return _layer;
}

void ShopUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

void ShopUILayer::closeButtonRespond() { destroyUiLayer(); }

void ShopUILayer::itemListViewInit() {
    if (!_goodsListView) return;
    const int number = _shopNumber;
    auto rows = shoprow::sortedRows<ShopData>(kTable, [number](ShopData* r) { return r->getType() == number; });
    shoprow::fillGoodsList(*this, _goodsListView, rows, [this] { buyButtonRespond(); });
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    _goodsListView->addEventListener(
        [this, alive = _alive](engine::Ref* sender, engine::ui::ListView::EventType type) {
            if (*alive) itemTouchedRespond(sender, type);
        });
}

void ShopUILayer::itemTouchedRespond(engine::Ref*, engine::ui::ListView::EventType type) {
    if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !_goodsListView) return;
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
}

void ShopUILayer::setSelectedItemStatus(int) {
    shoprow::markSelected(_goodsListView);
    refreshInfoText();
}

void ShopUILayer::refreshInfoText() {
    if (!_infoText) return;
    const int kid = shoprow::selectedTag(_goodsListView);
    auto* row = kid ? PrototypeDataManager::getInstance()->getDataEntity<ShopData>(kTable, kid) : nullptr;
    _infoText->setString(row ? shoprow::infoLine(row->getName(), row->getDes()) : kEmptyText);
}

void ShopUILayer::buyButtonRespond() {
    // The list took the touch first: its current row is the one whose button was pressed.
    if (int kid = shoprow::selectedTag(_goodsListView)) showBuyConfirmUI(kid);
}

void ShopUILayer::showBuyConfirmUI(int kid) {
    BuyConfirmUILayer* dialog = BuyConfirmUILayer::getInstance();
    engine::Node* root = dialog->createUiLayer();
    dialog->setItemKid(kid);
    if (_layer) _layer->addChild(root);
}

void ShopUILayer::handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }
void ShopUILayer::refreshMoneyProjectNode() { shoprow::refreshGold(_layer); }
