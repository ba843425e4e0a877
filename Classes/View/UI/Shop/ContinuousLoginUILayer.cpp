/*
 * Runs the login calendar: builds one row per reward day, marks each as claimed, claimable or
 * waiting, and passes taps on the get buttons to the player record. A tap changes nothing on
 * screen by itself; the rows are redone when LoginRewardReceivedEvent arrives. Opening goes in a
 * fixed order: the player record is brought up to date, the rows are built, their looks are set,
 * and a delayed scroll then uses the percent found while setting the looks.
 */
#include "View/UI/Shop/ContinuousLoginUILayer.h"

#include "Base/Event/CalendarEvents.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "View/UI/TimelineHelper.h"
#include "engine/Log.h"

namespace {
// Null while there is no data manager, so each caller tests the result.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
}  // namespace

ContinuousLoginUILayer::ContinuousLoginUILayer() {
    GAME_EVENT_LISTEN(LoginRewardReceivedEvent, this, handleLoginRewardReceivedEvent);
}

// The listener was registered with this object and has to go before it does. The scroll may still
// be pending if the screen closes within its delay.
ContinuousLoginUILayer::~ContinuousLoginUILayer() {
    GameEvent::removeAllGameEventListener(this);
    if (_layer) _layer->unschedule(kScrollKey);
}

// Day 3 gives "get_Button_3". The day in the name lets the teach manager tell the rows' buttons
// apart.
std::string ContinuousLoginUILayer::getButtonName(int day) { return std::string(calendarrow::kGet) + "_" + std::to_string(day); }

engine::Node* ContinuousLoginUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* close = bindButton("close_Button", [this] { destroyUiLayer(); }, calendarrow::kCloseSound))
        TeachManager::getInstance()->addTeachNode("close_Button", close);
    _infoText = findWidget<engine::ui::Text>("info_Text");
    _infoItemNameText = findWidget<engine::ui::Text>("infoItemName_Text");
    _infoItemCountLabel = findWidget<engine::ui::TextBMFont>("infoItemCount_BitmapFontLabel");
    _goodsListView = findWidget<engine::ui::ListView>("goods_ListView");
    // Written before a new login day is counted: the label catches up at the first claim.
    refreshDaysLabel();
    // Has to run before the looks are set, since those read the login days and the claims from the
    // same record.
    if (PlayerDataManager* p = player()) p->checkLoginInRewardCanReceived();
    itemListViewInit();
    // Needs the rows just built, and sets the percent for the scroll scheduled next.
    refreshGetButtonsStatus();
    _layer->schedule([this, alive = _alive](float dt) {
        if (*alive) listViewScrollToToday(dt);
    }, kScrollDelay, kScrollKey);
    shoprow::addHorizontalScrollBar(_goodsListView);
    pushVillagePauseEvent(1);
    runPopupAction(nullptr);
    runLOLCatAction();
    return _layer;
}

void ContinuousLoginUILayer::destroyUiLayer() {
    // The instance ends first; the pause event with 0 then answers the 1 pushed on opening.
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

void ContinuousLoginUILayer::popUpActionCallBack() {
    BaseUI::popUpActionCallBack();
    if (_layer) runLayoutTimeline(_layer, kLayoutFile, "animation1", false);
}

void ContinuousLoginUILayer::refreshDaysLabel() {
    PlayerDataManager* p = player();
    if (auto* days = findWidget<engine::ui::TextBMFont>("days_BitmapFontLabel"); days && p)
        days->setString(std::to_string(p->getContinuousLoginDays()));
}

// Builds the rows in sorted order from one template. The day's key id is the tag of both row and
// button, and later lookups go by that tag.
void ContinuousLoginUILayer::itemListViewInit() {
    if (!_goodsListView) return;
    _goodsListView->removeAllItems();
    shoprow::RowTemplate tmpl(kItemLayoutFile);
    std::vector<engine::ui::Widget*> made;
    for (ContinuousLoginData* r : shoprow::sortedRows<ContinuousLoginData>(kTable, [](ContinuousLoginData*) { return true; })) {
        engine::ui::Widget* row = tmpl.newRow(r->getKeyId());
        // A row that cannot be made ends the loop, but those made before it are still shown.
        if (!row) break;
        calendarrow::fill(row, {r->getKeyId(), r->getRewardKid(), r->getRewardCount(), r->getTexture()}, kItemLayoutFile);
        if (auto* get = shoprow::child<engine::ui::Button>(row, calendarrow::kGet, kItemLayoutFile)) {
            get->setTag(r->getKeyId());
            // From here on the button is no longer found under its layout name;
            // refreshGetButtonsStatus() looks for the new one.
            get->setName(getButtonName(r->getKeyId()));
            get->addTouchEventListener([this, alive = _alive, get](engine::Ref*, engine::ui::Widget::TouchEventType t) {
                if (t == engine::ui::Widget::TouchEventType::ENDED && *alive) getButtonRespond(get);
            });
            TeachManager::getInstance()->addTeachNode(get->getName(), get);
        }
        made.push_back(row);
    }
    _goodsListView->pushBackCustomItems(made);
    setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    _goodsListView->addEventListener([this, alive = _alive](engine::Ref*, engine::ui::ListView::EventType type) {
        if (*alive && type == engine::ui::ListView::EventType::ON_SELECTED_ITEM_END)
            setSelectedItemStatus(int(_goodsListView->getCurSelectedIndex()));
    });
}

void ContinuousLoginUILayer::refreshGetButtonsStatus() {
    PlayerDataManager* p = player();
    if (!_goodsListView || !p) return;
    const int days = p->getContinuousLoginDays();
    int firstIndex = 0;
    const auto& rows = _goodsListView->getItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Node* row = rows.at(i);
        // The name given at the row's build: a row without its button was told then.
        auto* button = dynamic_cast<engine::ui::Button*>(uilookup::seekOptionalWidget(row, getButtonName(row->getTag())));
        // A row without its button still gets its marks, through its own tag.
        const int day = button ? button->getTag() : row->getTag();
        calendarrow::Look look = calendarrow::Look::Waiting;
        // Asked first, because a claimed day is also within the login days and would otherwise
        // look claimable again.
        if (p->isLoginRewardReceived(day)) {
            look = calendarrow::Look::Claimed;
        } else if (day <= days) {
            look = calendarrow::Look::Claimable;
            // 0 stands for "none found yet" too: a claimable first row leaves it to the next.
            if (firstIndex == 0) firstIndex = int(i);
        }
        calendarrow::setLook(button, row, look, kItemLayoutFile);
    }
    // With ten rows and index 3 the first claimable, (3 + 1) * 100 / 10 scrolls to 40 percent. An
    // index up to 2 leaves the percent alone, which is 0 on a new screen.
    if (firstIndex > 2) _scrollPercent = float(firstIndex + 1) * 100.0f / float(rows.size());
}

void ContinuousLoginUILayer::listViewScrollToToday(float) {
    // The schedule repeats by itself; removing it on the first call makes this a single scroll.
    if (_layer) _layer->unschedule(kScrollKey);
    if (_goodsListView) _goodsListView->scrollToPercentHorizontal(_scrollPercent, calendarrow::kScrollSeconds, false);
}

// The index is not used: the selection is read from the list itself.
void ContinuousLoginUILayer::setSelectedItemStatus(int) {
    shoprow::markSelected(_goodsListView);
    refreshInfoText();
}

void ContinuousLoginUILayer::refreshInfoText() {
    if (!_infoText) return;
    // An empty table selects nothing: the line stays empty.
    const int day = shoprow::selectedTag(_goodsListView);
    auto* row = day ? PrototypeDataManager::getInstance()->getDataEntity<ContinuousLoginData>(kTable, day) : nullptr;
    _infoText->setString(row ? row->getDes() : "");
}

// Visibility and touch change together, so a hidden close button cannot be tapped either.
void ContinuousLoginUILayer::setCloseButtonStatus(bool shown) {
    if (auto* close = findWidget<engine::ui::Button>("close_Button")) {
        close->setVisible(shown);
        close->setEnabled(shown);
    }
}

// Only asks the player record for the reward of the day in the button's tag; the new look comes
// with the event below.
void ContinuousLoginUILayer::getButtonRespond(engine::Node* button) {
    if (PlayerDataManager* p = player(); p && button) p->loginRewardReceived(button->getTag());
}

// The event's content is not read: each row is worked out again from the player record.
void ContinuousLoginUILayer::handleLoginRewardReceivedEvent(LoginRewardReceivedEvent*) {
    refreshGetButtonsStatus();
    setCloseButtonStatus(true);
    refreshDaysLabel();
}
