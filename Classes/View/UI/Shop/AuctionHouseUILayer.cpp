/*
 * Shows an auction house's current stock as a list, with a line about the selected good and a
 * countdown to the next refresh. Opening the layer finds the widgets, fetches the house, fills the
 * rows and then starts a one-second timer. The selected row is the state the parts share: its tag
 * is the good's key id, and both the info line and the buy button read it. Buying opens the
 * confirm dialog on top of this layer.
 */
#include "View/UI/Shop/AuctionHouseUILayer.h"

#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/AuctionHouseDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Shop/AuctionHouseBuyConfirmUILayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace {
constexpr int kCloseSound = 6008;
constexpr const char* kTimerKey = "updateRefreshTime";

PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
// Zero while there is no player data.
int64_t gameTime() {
    PlayerDataManager* p = player();
    return p ? p->getGameTime() : 0;
}
PrototypeDataManager* store() { return PrototypeDataManager::getInstance(); }
}  // namespace

AuctionHouseUILayer::AuctionHouseUILayer() { GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent); }

AuctionHouseUILayer::~AuctionHouseUILayer() {
    // The event listener and the timer both refer to this object, so both are taken off before it
    // goes.
    GameEvent::removeAllGameEventListener(this);
    engine::Director::getInstance()->getScheduler()->unschedule(kTimerKey, this);
    engine::safeRelease(_auctionHouse);
}

void AuctionHouseUILayer::setAuctionHouseDM(AuctionHouseDataManager* house) {
    // Retain comes before release in case the same house is passed in again.
    engine::safeRetain(house);
    engine::safeRelease(_auctionHouse);
    _auctionHouse = house;
}

engine::Node* AuctionHouseUILayer::createUiLayer(int auctionHouseKid) {
    // Stored first, because the version without arguments uses it to find the house.
    _auctionHouseKid = auctionHouseKid;
    return createUiLayer();
}

engine::Node* AuctionHouseUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { closeButtonRespond(); }, kCloseSound);
    _infoText = findWidget<engine::ui::Text>("info_Text");
    _goodsListView = findWidget<engine::ui::ListView>("goods_ListView");
    _timeLabel = findWidget<engine::ui::TextBMFont>(kTimeLabel);
    PlayerDataManager* p = player();
    setAuctionHouseDM(p ? p->getAuctionHouseData(_auctionHouseKid) : nullptr);
    if (!_auctionHouse) engine::log("AuctionHouseUILayer: no stock for auction house %d", _auctionHouseKid);
    itemListViewInit();
    // Read after itemListViewInit, which refreshes the stock for the current time, so the
    // countdown belongs to the stock on show.
    _surplusTime = _auctionHouse ? int(_auctionHouse->getSurplusRefreshTime(gameTime())) : 0;
    showSurplusTime();
    // The key and target here must match those in the destructor's unschedule call.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { updateRefreshTime(dt); }, this, 1.0f,
                                                              false, kTimerKey);
    shoprow::showOnField(*this, _goodsListView);
    return _layer;
}

void AuctionHouseUILayer::destroyUiLayer() {
    // Nothing after this line uses a member, as the instance has been given up.
    destroyInstance();
    shoprow::closedOnField();
}

void AuctionHouseUILayer::closeButtonRespond() { destroyUiLayer(); }

void AuctionHouseUILayer::itemListViewInit() {
    if (!_goodsListView || !_auctionHouse) return;
    // Brings the stock up to date before the rows are read from it.
    _auctionHouse->refreshItems(gameTime());
    shoprow::RowTemplate tmpl;
    std::vector<engine::ui::Widget*> made;
    // The stock map is ordered by good: rows come by key id whatever the draw's order.
    for (const auto& [kid, price] : _auctionHouse->getCurrentItems()) {
        auto* good = store()->getDataEntity<AuctionHouseItemData>("AuctionHouseItem", kid);
        auto* item = good ? store()->getDataEntity<ItemData>("Item", good->getItemId()) : nullptr;
        // A good without a prototype row and one whose item is unknown both end here; the other
        // rows are still made.
        if (!item) {
            engine::log("AuctionHouseUILayer: good %d names no item, left out", kid);
            continue;
        }
        engine::ui::Widget* row = tmpl.newRow(kid);
        // Rows share one template, so a failure to make one ends the loop, and the rows made so
        // far are still added.
        if (!row) break;
        shoprow::fillGoodsRow(row, {item->getName(), item->getTexture(), item->getKeyId(), good->getMoneyType(), price});
        // The handler isn't told which row it sits in; it goes by the list's selection.
        bindButton(shoprow::kBuy, [this] { buyButtonRespond(); }, engine::ui::Button::kDefaultClickSound, row);
        made.push_back(row);
    }
    _goodsListView->pushBackCustomItems(made);
    // Marks the selection and fills the info line once at the start, before any touch.
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    // The lambda has its own copy of _alive and tests it before it touches this.
    _goodsListView->addEventListener([this, alive = _alive](engine::Ref* sender, engine::ui::ListView::EventType type) {
        if (*alive) itemTouchedRespond(sender, type);
    });
}

void AuctionHouseUILayer::itemTouchedRespond(engine::Ref*, engine::ui::ListView::EventType type) {
    if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END || !_goodsListView) return;
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
}

// The index is ignored; markSelected and the info line ask the list itself.
void AuctionHouseUILayer::setSelectedItemStatus(int) {
    shoprow::markSelected(_goodsListView);
    refreshInfoText();
}

void AuctionHouseUILayer::refreshInfoText() {
    if (!_infoText) return;
    // A tag of 0 means no good is selected, and the text falls back to kEmptyText.
    const int kid = shoprow::selectedTag(_goodsListView);
    auto* good = kid ? store()->getDataEntity<AuctionHouseItemData>("AuctionHouseItem", kid) : nullptr;
    auto* item = good ? store()->getDataEntity<ItemData>("Item", good->getItemId()) : nullptr;
    _infoText->setString(item ? shoprow::infoLine(item->getName(), item->getDes()) : kEmptyText);
}

void AuctionHouseUILayer::buyButtonRespond() {
    const int kid = shoprow::selectedTag(_goodsListView);
    if (!kid) return;
    // The stock is asked again at the click, since the good may have left it after the row was
    // made; in that case a tip is shown and no dialog opens.
    if (_auctionHouse && _auctionHouse->findItem(kid)) showBuyConfirmUI(kid);
    else shoprow::showTipByKey("ahTips1");
}

void AuctionHouseUILayer::showBuyConfirmUI(int auctionItemKid) {
    engine::Node* root = AuctionHouseBuyConfirmUILayer::getInstance()->createUiLayer(_auctionHouseKid, auctionItemKid);
    if (_layer) _layer->addChild(root, 0);
}

void AuctionHouseUILayer::updateRefreshTime(float) {
    // Counts down locally and stops at zero: 2 becomes 1, then 0, and later ticks leave the label
    // alone. The stock isn't reloaded here.
    if (_surplusTime <= 0) return;
    --_surplusTime;
    showSurplusTime();
}

void AuctionHouseUILayer::showSurplusTime() {
    if (_timeLabel) _timeLabel->setString(timeFormat(_surplusTime));
}

// The event's contents aren't needed, as the gold display is refreshed as a whole.
void AuctionHouseUILayer::handleAddMoneyEvent(AddMoneyEvent*) { refreshMoneyProjectNode(); }
void AuctionHouseUILayer::refreshMoneyProjectNode() { shoprow::refreshGold(_layer); }
