/*
 * Runs the top-up calendar: a row per reward day, its look taken from the player's top-up record,
 * and the amount to pay on the row of the next day to reach. Claims go to the player record and
 * come back as TopUpRewardReceivedEvent, which redoes the row of that day. A store purchase runs
 * the amount step again. Rows are found by their day tag, so they have to be in the list before a
 * look or an amount can be set.
 */
#include "View/UI/Shop/ContinuousTopUpUILayer.h"

#include <algorithm>

#include "Base/Event/CalendarEvents.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "View/UI/TimelineHelper.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"

namespace {
// Null while there is no data manager; the callers test for that.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
}  // namespace

ContinuousTopUpUILayer::ContinuousTopUpUILayer() {
    GAME_EVENT_LISTEN(TopUpRewardReceivedEvent, this, handleTopUpRewardReceivedEvent);
    GAME_EVENT_LISTEN(BuyStoreGoodsEvent, this, handleBuyStoreGoodsEvent);
}

// Undoes both registrations of the constructor, and drops the scroll if it has not run yet.
ContinuousTopUpUILayer::~ContinuousTopUpUILayer() {
    GameEvent::removeAllGameEventListener(this);
    if (_layer) _layer->unschedule(kScrollKey);
}

engine::Node* ContinuousTopUpUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { destroyUiLayer(); }, calendarrow::kCloseSound);
    _infoText = findWidget<engine::ui::Text>("info_Text");
    _goodsListView = findWidget<engine::ui::ListView>("goods_ListView");
    PlayerDataManager* p = player();
    if (auto* days = findWidget<engine::ui::TextBMFont>("days_BitmapFontLabel"); days && p)
        days->setString(std::to_string(p->getContinuousTopUpDays()));
    // Comes before the rows are built, because their looks read the claims from this record.
    if (p) p->checkTopUpRewardsStatusInit();
    itemListViewInit();
    // Caps the count, so the percent below cannot pass 100. Up to day 3 the list stays at its
    // start; from day 4 on it scrolls to the share of kLastDay that has been reached.
    const int n = p ? std::min(p->getContinuousTopUpDays(), kLastDay) : 0;
    _scrollPercent = n > 3 ? float(n) / float(kLastDay) * 100.0f : 0.0f;
    // The callback tests the flag first, since the layer may outlive this object.
    _layer->schedule([this, alive = _alive](float dt) {
        if (*alive) listViewScrollToToday(dt);
    }, kScrollDelay, kScrollKey);
    _topUpMoneyCountLabel = findWidget<engine::ui::TextBMFont>("topUpMoneyCount_BitmapFontLabel");
    // Integer division drops the rest: a record of 650 shows as 6.
    if (_topUpMoneyCountLabel && p) _topUpMoneyCountLabel->setString(std::to_string(p->getTopUpMoneyCount() / 100));
    // Has to follow itemListViewInit(), which hides the amount on each row.
    setTodayItemStatus();
    runPopupAction(nullptr);
    runLOLCatAction();
    shoprow::addHorizontalScrollBar(_goodsListView);
    pushVillagePauseEvent(1);
    return _layer;
}

void ContinuousTopUpUILayer::destroyUiLayer() {
    destroyInstance();
    pushVillagePauseEvent(0);
}

void ContinuousTopUpUILayer::popUpActionCallBack() {
    BaseUI::popUpActionCallBack();
    // Starts the layout's own animation only when the pop-up action calls back.
    if (_layer) runLayoutTimeline(_layer, kLayoutFile, "animation1", false);
}

// Clears the list, builds the rows in sorted order, and sets their looks in a second pass.
void ContinuousTopUpUILayer::itemListViewInit() {
    if (!_goodsListView) return;
    _goodsListView->removeAllItems();
    shoprow::RowTemplate tmpl(kItemLayoutFile);
    std::vector<engine::ui::Widget*> made;
    for (ContinuousTopUpData* r : shoprow::sortedRows<ContinuousTopUpData>(kTable, [](ContinuousTopUpData*) { return true; })) {
        engine::ui::Widget* row = tmpl.newRow(r->getKeyId());
        if (!row) break;
        calendarrow::fill(row, {r->getKeyId(), r->getRewardKid(), r->getRewardCount(), r->getTexture()}, kItemLayoutFile);
        if (auto* get = shoprow::child<engine::ui::Button>(row, calendarrow::kGet, kItemLayoutFile)) {
            // The tag tells getButtonRespond() which day was tapped. The button keeps its layout
            // name here, as it is searched for within its own row.
            get->setTag(r->getKeyId());
            get->addTouchEventListener([this, alive = _alive, get](engine::Ref*, engine::ui::Widget::TouchEventType t) {
                if (t == engine::ui::Widget::TouchEventType::ENDED && *alive) getButtonRespond(get);
            });
        }
        // Hidden on each row first; setTodayItemStatus() then shows the one that applies.
        if (auto* need = shoprow::child<engine::Node>(row, kNeed, kItemLayoutFile)) need->setVisible(false);
        made.push_back(row);
    }
    _goodsListView->pushBackCustomItems(made);
    // Only possible once the rows are in the list, because rowOfDay() searches there.
    for (auto* row : made) setGetButtonStatusByKeyId(row->getTag());
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    _goodsListView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ListView::EventType type) {
        if (*alive && type == engine::ui::ListView::EventType::ON_SELECTED_ITEM_END)
            setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    });
}

// Compares tags instead of using the day as an index, so gaps in the table do not shift the
// result. Null when no row has that day.
engine::Node* ContinuousTopUpUILayer::rowOfDay(int day) const {
    if (!_goodsListView) return nullptr;
    for (auto* row : _goodsListView->getItems())
        if (row->getTag() == day) return row;
    return nullptr;
}

void ContinuousTopUpUILayer::setGetButtonStatusByKeyId(int day) {
    PlayerDataManager* p = player();
    engine::Node* row = rowOfDay(day);
    // A table with a gap in its days has no row to change.
    if (!row || !p) return;
    auto* button = uilookup::seekWidget<engine::ui::Button>(row, calendarrow::kGet);
    calendarrow::Look look = calendarrow::Look::Waiting;
    // A claim needs today's top-up reached as well as the day within the count. With a count of 4
    // and days 1 and 2 claimed, days 3 and 4 are claimable and day 5 waits; until today's top-up
    // is reached, days 3 and 4 wait too.
    if (p->isTopUpRewardReceived(day)) look = calendarrow::Look::Claimed;
    else if (p->getTopUpReachedToday() == 1 && day <= p->getContinuousTopUpDays()) look = calendarrow::Look::Claimable;
    calendarrow::setLook(button, row, look, kItemLayoutFile);
}

// Shows what the next day costs while today's top-up is not reached. With a count of 2 that is the
// row of day 3; past the end it stays on kLastDay.
void ContinuousTopUpUILayer::setTodayItemStatus() {
    PlayerDataManager* p = player();
    if (!p || p->getTopUpReachedToday() != 0) return;
    const int day = std::min(p->getContinuousTopUpDays() + 1, kLastDay);
    engine::Node* row = rowOfDay(day);
    auto* record = PrototypeDataManager::getInstance()->getDataEntity<ContinuousTopUpData>(kTable, day);
    auto* need = uilookup::seekWidget<engine::ui::Text>(row, kNeed);
    if (!need || !record) return;
    TextUtil* texts = TextUtil::getInstance();
    // A condition of 600 is written as 6 between the two texts.
    need->setString(texts->getText("needTopUpCount") + std::to_string(record->getCondition() / 100) + texts->getText("yuan"));
    need->setVisible(true);
}

void ContinuousTopUpUILayer::listViewScrollToToday(float) {
    // Removed on the first call, as the schedule would otherwise repeat.
    if (_layer) _layer->unschedule(kScrollKey);
    if (_goodsListView) _goodsListView->scrollToPercentHorizontal(_scrollPercent, calendarrow::kScrollSeconds, false);
}

// The index goes unused, because markSelected() and refreshInfoText() both work from the list.
void ContinuousTopUpUILayer::setSelectedItemStatus(int) {
    shoprow::markSelected(_goodsListView);
    refreshInfoText();
}

void ContinuousTopUpUILayer::refreshInfoText() {
    if (!_infoText) return;
    const int day = shoprow::selectedTag(_goodsListView);
    // Day 0 stands for no selection and is not looked up; a day without a record clears the line
    // as well.
    auto* row = day ? PrototypeDataManager::getInstance()->getDataEntity<ContinuousTopUpData>(kTable, day) : nullptr;
    _infoText->setString(row ? row->getDes() : "");
}

// Passes the claim on without touching the button, whose look follows with the event.
void ContinuousTopUpUILayer::getButtonRespond(engine::Node* button) {
    if (PlayerDataManager* p = player(); p && button) p->topUpRewardReceived(button->getTag());
}

// Only the claimed day's row is redone; the others keep the looks they got on opening.
void ContinuousTopUpUILayer::handleTopUpRewardReceivedEvent(TopUpRewardReceivedEvent* event) {
    setGetButtonStatusByKeyId(event->getReceivedDay());
}

void ContinuousTopUpUILayer::handleBuyStoreGoodsEvent(BuyStoreGoodsEvent*) { setTodayItemStatus(); }
