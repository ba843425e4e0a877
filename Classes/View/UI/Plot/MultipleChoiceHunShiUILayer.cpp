/*
 * Lets the player pick a given number of party members of one martial soul and answers with their
 * uids. The building call filters the party into rows, and each row's tag holds its member's uid,
 * which is how touches and refreshes get back to the member. _chosenUids keeps the choices in the
 * order they were made, and _chosenCount must change together with it. Both ways out destroy the
 * instance and then send one event, with status 1 for a confirmation and 0 for a close.
 */
#include "View/UI/Plot/MultipleChoiceHunShiUILayer.h"

#include <algorithm>
#include <cstdio>

#include "Base/Event/PlotEvents.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/ScrollBar.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace {
// Used for the opening title only; after the first change of choice the title comes from the text
// table.
constexpr const char* kTitleFormat = "请再选择%d名魂师";
constexpr const char* kFightingTipKey = "choiceHunShiTip1";
constexpr const char* kMissingTipKey = "choiceHunShiTip2";
constexpr float kTipSeconds = 2.0f;
constexpr int kHp = 1;
constexpr int kHunli = 2;
const engine::Color3B kEmptyColor(196, 40, 40);

PlayerDataManager* savedPlayer() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

// Members who have left or are not yet recruited are not in the party to give.
bool canBeGiven(HunshiDataManager* member) {
    // The main role can never be given away, whatever its other states.
    return member && member->getMainRole() == 0 && member->getLeaveState() != 1 && member->isOpened();
}

// Sixteen characters hold any 32-bit int: "-2147483648" takes eleven and the terminator one. A
// null label or one of another type is left alone.
void setNumber(engine::Node* label, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    if (auto* bm = dynamic_cast<engine::ui::TextBMFont*>(label)) bm->setString(text);
}

// "have / max": the slash follows the current value, the maximum the slash.
void setPair(engine::Node* row, const char* have, const char* slash, const char* max, int cur, int top) {
    engine::Node* haveLabel = uilookup::seekWidget(row, have);
    engine::Node* slashLabel = uilookup::seekWidget(row, slash);
    engine::Node* maxLabel = uilookup::seekWidget(row, max);
    // The three labels are placed one after another, so a row lacking one of them is left
    // untouched.
    if (!haveLabel || !slashLabel || !maxLabel) return;
    setNumber(haveLabel, cur);
    setNumber(maxLabel, top);
    // A current value of 0 is shown in the warning colour, any other in the colour of the maximum.
    haveLabel->setColor(cur != 0 ? maxLabel->getColor() : kEmptyColor);
    // Placed after the texts are set, because the widths depend on them. With the current value at
    // x 100 and 30 wide, the slash goes to 130; if the slash is 10 wide, the maximum goes to 140.
    slashLabel->setPosition(engine::Vec2(haveLabel->getPositionX() + haveLabel->getContentSize().width,
                                         haveLabel->getPositionY()));
    maxLabel->setPosition(engine::Vec2(slashLabel->getPositionX() + slashLabel->getContentSize().width,
                                       slashLabel->getPositionY()));
}
}  // namespace

// Replaces the first "%d" by hand, so text from the table is never used as a printf format. "a%db"
// with 3 gives "a3b"; text without the mark comes back unchanged.
std::string MultipleChoiceHunShiUILayer::formatCount(const std::string& text, int n) {
    size_t at = text.find("%d");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + std::to_string(n) + text.substr(at + 2);
}

// Has no list and no confirm button bound; a choice needs the overload with a count.
engine::Node* MultipleChoiceHunShiUILayer::createUiLayer() {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { destroyUiLayer(); }, kCloseSound);
    runPopupAction(_layer);
    return _layer;
}

engine::Node* MultipleChoiceHunShiUILayer::createUiLayer(int wuhunKid, int count, const std::vector<int>& skipUids) {
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton("close_Button", [this] { destroyUiLayer(); }, kCloseSound);
    bindButton("confirm_Button", [this] { confirmButtonRespond(); }, kConfirmSound);
    _listView = findWidget<engine::ui::ListView>(kListView);
    if (auto* title = findWidget<engine::ui::Text>(kTitleText)) title->setString(formatCount(kTitleFormat, count));
    // Set before itemListViewInit(), which reads the martial soul from here, and the old choices
    // are dropped so that none carries over from an earlier build.
    _wuhunKid = wuhunKid;
    _needCount = count;
    _chosenCount = 0;
    _chosenUids.clear();
    itemListViewInit(skipUids);
    initData();
    runPopupAction(_layer);
    return _layer;
}

// Loads the row file and returns a copy of its root panel, which has no parent yet and can go into
// the list. Null when the panel is missing.
engine::ui::Widget* MultipleChoiceHunShiUILayer::newRow() {
    engine::Node* file = BaseUI::createUiLayer(kItemLayoutFile);
    auto* row = dynamic_cast<engine::ui::Widget*>(file->getChildByName("root_Panel"));
    if (!row) {
        // While set, a missing widget is reported against the row's layout instead of the
        // screen's; it must go back to null afterwards.
        _reporting = &kItemScreen;
        logMissingWidget("root_Panel");
        _reporting = nullptr;
        return nullptr;
    }
    return row->clone();
}

void MultipleChoiceHunShiUILayer::itemListViewInit(const std::vector<int>& skipUids) {
    if (!_listView) return;
    _listView->removeAllItems();
    engine::Vector<HunshiDataManager*> candidates;
    if (PlayerDataManager* player = savedPlayer()) {
        for (auto* member : player->getHunShiListByWuHunKid(_wuhunKid)) {
            if (!canBeGiven(member)) continue;
            // Uids the caller passes in are not offered, for instance members already picked
            // elsewhere.
            if (std::find(skipUids.begin(), skipUids.end(), member->getUId()) != skipUids.end()) continue;
            candidates.pushBack(member);
        }
    } else {
        engine::log("MultipleChoiceHunShiUILayer: no player, nobody to choose");
    }
    if (auto* none = findWidget<engine::Node>(kNoneTip)) none->setVisible(candidates.empty());
    for (auto* member : candidates) {
        engine::ui::Widget* row = newRow();
        // Each row comes from the same file, so if one cannot be made the rest are not tried.
        if (!row) break;
        // The uid in the tag is the row's only link to its member.
        row->setTag(member->getUId());
        _listView->pushBackCustomItem(row);
        setListItemData(row, member);
        row->setTouchEnabled(true);
        row->addTouchEventListener([this, alive = _alive, row](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED && *alive) listViewItemRespond(row);
        });
    }
}

// Fills a row from the member's present values. It ends by clearing the chosen mark, so a caller
// refreshing a chosen row has to set the mark again.
void MultipleChoiceHunShiUILayer::setListItemData(engine::ui::Widget* row, HunshiDataManager* member) {
    _reporting = &kItemScreen;
    if (auto* name = findWidget<engine::ui::Text>("name_Text", row)) {
        name->setString(member->getName());
        const engine::Color3B c = DataManager::getStarColor(member->getStar());
        name->setTextColor(engine::Color4B(c.r, c.g, c.b, 255));
    }
    if (auto* level = findWidget<engine::ui::TextBMFont>("lv_BitmapFontLabel", row)) setNumber(level, member->getLevel());
    if (auto* type = findWidget<engine::ui::Text>("hunshiType_Text", row)) type->setString(member->getHunShiTypeName());
    _reporting = nullptr;
    setPair(row, "hpHave_BitmapFontLabel", "hpSlash_BitmapFontLabel", "hpMax_BitmapFontLabel",
            member->getAttribute_cur(kHp), member->getAttribute(kHp));
    setPair(row, "hunliHave_BitmapFontLabel", "hunliSlash_BitmapFontLabel", "hunliMax_BitmapFontLabel",
            member->getAttribute_cur(kHunli), member->getAttribute(kHunli));
    setDone(row, false);
}

void MultipleChoiceHunShiUILayer::setDone(engine::ui::Widget* row, bool done) {
    if (engine::Node* mark = uilookup::seekWidget(row, kDoneImage)) mark->setVisible(done);
}

// Toggles a row: a second touch takes the choice back.
void MultipleChoiceHunShiUILayer::listViewItemRespond(engine::ui::Widget* row) {
    const int uid = row->getTag();
    auto chosen = std::find(_chosenUids.begin(), _chosenUids.end(), uid);
    if (chosen == _chosenUids.end()) {
        PlayerDataManager* player = savedPlayer();
        RoleDataManager* member = player ? player->getRoleWithUId(uid) : nullptr;
        // A member standing in the formation is refused with a tip, and the choices stay as they
        // were.
        if (member && member->getFightPosition() > 0) {
            TipsUiLayer::getInstance()->showTipsByTextUtilName(kFightingTipKey, kTipSeconds);
            return;
        }
        _chosenUids.push_back(uid);
        setDone(row, true);
        ++_chosenCount;
        // Never more than asked for: the oldest choice gives way.
        if (_chosenCount > _needCount && !_chosenUids.empty()) {
            const int oldest = _chosenUids.front();
            if (_listView)
                for (auto* item : _listView->getItems())
                    if (item->getTag() == oldest) setDone(item, false);
            _chosenUids.erase(_chosenUids.begin());
            --_chosenCount;
        }
    } else {
        _chosenUids.erase(chosen);
        setDone(row, false);
        --_chosenCount;
    }
    refreshTitle();
}

// Shows how many are still missing: three wanted and one chosen gives 2.
void MultipleChoiceHunShiUILayer::refreshTitle() {
    if (auto* title = findWidget<engine::ui::Text>(kTitleText))
        title->setString(formatCount(TextUtil::getInstance()->getText(kMissingTipKey), _needCount - _chosenCount));
}

void MultipleChoiceHunShiUILayer::confirmButtonRespond() {
    // Too few choices give a tip with the missing number and leave the layer open.
    if (_chosenCount < _needCount) {
        TipsUiLayer::getInstance()->showTips(
            formatCount(TextUtil::getInstance()->getText(kMissingTipKey), _needCount - _chosenCount), kTipSeconds);
        return;
    }
    // Gone before the answer: its listener may open the next choice.
    std::vector<int> uids = _chosenUids;
    destroyInstance();
    sendMultipleChoiceHunShiSelectedEvent(1, uids);
}

// Closing also answers, with status 0 and whatever was chosen so far, so a listener must read the
// status before using the uids. They are copied first because the instance goes before the event
// is sent.
void MultipleChoiceHunShiUILayer::destroyUiLayer() {
    std::vector<int> uids = _chosenUids;
    destroyInstance();
    sendMultipleChoiceHunShiSelectedEvent(0, uids);
}

// Puts a scroll bar beside the list, 8 to the right and centred on its height: a list at (20, 50)
// sized 400 by 600 gets its bar at (428, 350). The bar is added to the list's parent, so it does
// not scroll with the rows.
void MultipleChoiceHunShiUILayer::initData() {
    if (!_listView || !_listView->getParent()) return;
    auto* bar = ScrollBar::create("scrollbar/vr_slider_bg.png", "scrollbar/vr_slider.png", _listView,
                                  SclBarDirection::VERTICAL);
    if (!bar) return;
    engine::Vec2 p = _listView->getPosition();
    engine::Size s = _listView->getContentSize();
    bar->setPosition(engine::Vec2(p.x + s.width + 8, p.y + s.height / 2));
    _listView->getParent()->addChild(bar, kScrollBarZ);
    bar->addTouchEventListener([](ScrollBar*, ScrollBar::TouchEventType type) {
        switch (type) {
            case ScrollBar::TouchEventType::BEGAN: engine::log("BEGAN"); break;
            case ScrollBar::TouchEventType::MOVED: engine::log("MOVED"); break;
            case ScrollBar::TouchEventType::ENDED: engine::log("ENDED"); break;
        }
    });
}

// Brings the rows up to date with the party without rebuilding the list or losing the choices. It
// adds no rows for new members, and with no player every row is removed.
void MultipleChoiceHunShiUILayer::refreshItemListView() {
    if (!_listView) return;
    PlayerDataManager* player = savedPlayer();
    auto items = _listView->getItems();
    // Runs from the end so that removing row i does not shift the rows still to be visited, and i
    // fits both the copied items and the live list.
    for (ssize_t i = ssize_t(items.size()) - 1; i >= 0; --i) {
        engine::ui::Widget* row = items.at(i);
        auto* member = player ? dynamic_cast<HunshiDataManager*>(player->getRoleWithUId(row->getTag())) : nullptr;
        if (member) {
            setListItemData(row, member);
            // Restores the mark that setListItemData() has just cleared.
            bool marked = std::find(_chosenUids.begin(), _chosenUids.end(), row->getTag()) != _chosenUids.end();
            setDone(row, marked);
        } else {
            auto gone = std::find(_chosenUids.begin(), _chosenUids.end(), row->getTag());
            // A member who is gone must leave the choices too, or the count would let a
            // confirmation through with his uid.
            if (gone != _chosenUids.end()) {
                _chosenUids.erase(gone);
                --_chosenCount;
            }
            _listView->removeItem(i);
        }
    }
    if (auto* none = findWidget<engine::Node>(kNoneTip)) none->setVisible(_listView->getItems().empty());
    refreshTitle();
}

void MultipleChoiceHunShiUILayer::sendMultipleChoiceHunShiSelectedEvent(int status, const std::vector<int>& uids) {
    postGameEvent<MultipleChoiceHunShiSelectedEvent>([&](MultipleChoiceHunShiSelectedEvent* e) {
        e->setHunShiUidList(uids);
        e->setEventStatus(status);
    });
}
