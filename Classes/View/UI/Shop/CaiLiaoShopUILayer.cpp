#include "View/UI/Shop/CaiLiaoShopUILayer.h"

#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "View/UI/Shop/ShopUILayer.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"

namespace {
constexpr int kCloseSound = 6008;
constexpr const char* kTable = "CaiLiaoShop";
}  // namespace

CaiLiaoShopUILayer::CaiLiaoShopUILayer() { GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent); }
CaiLiaoShopUILayer::~CaiLiaoShopUILayer() { GameEvent::removeAllGameEventListener(this); }

engine::Node* CaiLiaoShopUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(ShopUILayer::kLayoutFile), true);
    bindButton(ShopUILayer::kCloseButton, [this] { closeButtonRespond(); }, kCloseSound);
    _infoText = findWidget<engine::ui::Text>(ShopUILayer::kInfoText);
    _goodsListView = findWidget<engine::ui::ListView>(ShopUILayer::kGoodsList);
    itemListViewInit();
    runPopupAction(nullptr);
    runLOLCatAction();
    shoprow::addHorizontalScrollBar(_goodsListView);
    refreshMoneyProjectNode();
    pushVillagePauseEvent(1);
    return _layer;
}

void CaiLiaoShopUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

void CaiLiaoShopUILayer::closeButtonRespond() { destroyUiLayer(); }

void CaiLiaoShopUILayer::itemListViewInit() {
    if (!_goodsListView) return;
    auto rows = shoprow::sortedRows<CaiLiaoShopData>(kTable, [](CaiLiaoShopData*) { return true; });
    shoprow::fillGoodsList(*this, _goodsListView, rows, [this] { buyButtonRespond(); });
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    _goodsListView->addEventListener(
        [this, alive = _alive](engine::Ref* sender, engine::ui::ListView::EventType type) {
            if (*alive) itemTouchedRespond(sender, type);
        });
}

void CaiLiaoShopUILayer::itemTouchedRespond(engine::Ref*, engine::ui::ListView::EventType type) {
    if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !_goodsListView) return;
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
}

void CaiLiaoShopUILayer::setSelectedItemStatus(int) {
    shoprow::markSelected(_goodsListView);
    refreshInfoText();
}

void CaiLiaoShopUILayer::refreshInfoText() {
    if (!_infoText) return;
    const int kid = shoprow::selectedTag(_goodsListView);
    auto* row = kid ? PrototypeDataManager::getInstance()->getDataEntity<CaiLiaoShopData>(kTable, kid) : nullptr;
    _infoText->setString(row ? shoprow::infoLine(row->getName(), row->getDes()) : ShopUILayer::kEmptyText);
}

void CaiLiaoShopUILayer::buyButtonRespond() {
    // The list took the touch first: its current row is the one whose button was pressed.
    if (int kid = shoprow::selectedTag(_goodsListView)) showBuyConfirmUI(kid);
}

void CaiLiaoShopUILayer::showBuyConfirmUI(int kid) {
    BuyConfirmUILayer* dialog = BuyConfirmUILayer::getInstance();
    engine::Node* root = dialog->createUiLayer();
    dialog->setItemKid(kid);
    if (_layer) _layer->addChild(root);
}

void CaiLiaoShopUILayer::handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }
void CaiLiaoShopUILayer::refreshMoneyProjectNode() { shoprow::refreshGold(_layer); }
