/*
 * Drives the main on-screen display: it loads the layout, routes touches, unfolds button groups,
 * slides the display off and back, and shows count badges. createUiLayer has to run first, since
 * it looks up the widgets and records the positions that the later motions start from or return
 * to. Touches on screen buttons become ButtonTouchEvent posts, while group, hide and destination
 * buttons are handled here. Game events reach the handle methods, which recount from player, task
 * or map data and repaint. The dispersed, shown and hidden-by-player flags decide whether a fold
 * or slide request does anything.
 */
#include "View/UI/Hud/MainUILayer.h"

#include "Base/Event/CalendarEvents.h"
#include "Base/Event/FunctionStateChangeEvent.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/PlayerStateEvents.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Task/AchievementManager.h"
#include "Control/Task/TaskManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Player/PlayerStateDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Platform/KTPlayManager.h"
#include "View/UI/Common/TipConfirmUILayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/Shop/SaleGiftBagUILayer.h"
#include "View/UI/WidgetLookup.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

#include <cstdio>
#include <cstring>

using engine::Vec2;
using engine::ui::Button;

namespace {
// Null when no DataManager exists yet. The isInstance test keeps a mere badge refresh from
// creating the manager, so callers have to test the result before using it.
PlayerDataManager* player() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}
// Asked again on each use rather than stored, because the answer may differ between building the
// display and a later press of the right group button.
bool communityEnabled() { return KTPlayManager::getInstance()->isEnabledKTPlayC(); }

// The sliding nodes and the edge each leaves by.
struct SlideRow {
    const char* name;
    // A unit step, scaled by kSlideDistance in recordSlidingNodes. {0, -1} lowers the node, {-1,
    // 0} moves it left and {0, 1} raises it.
    Vec2 direction;
};
// Names have to match the layout. A name that is not found is logged and left out of the slide, so
// that widget would stay on screen while the rest leaves.
const SlideRow kSlideRows[] = {
    {"right_left_Panel", {0, -1}}, {"right_up_Panel", {0, -1}},      {"mainRight_Button", {0, -1}},
    {"task_Button", {0, -1}},      {"community_Button", {0, -1}},    {"rechargeReward_Button", {-1, 0}},
    {"store_Button", {-1, 0}},     {"save_Button", {-1, 0}},         {"left_right_Panel", {-1, 0}},
    {"mainLeft_Button", {-1, 0}},  {"draw_Button", {-1, 0}},         {"giftBag2_Button", {-1, 0}},
    {"signGift_Button", {-1, 0}},  {"playerState_ListView", {0, 1}}, {"up_left_Panel", {0, 1}},
    {"mainUp_Button", {0, 1}},
};

// The functions whose unlock tip may fly to a button of the display.
const int kLandingFunctions[] = {1, 2, 3, 4, 5, 7, 8, 10};

// The order matters: index i pairs with the i-th handler in createUiLayer and with the index given
// to MAIN_UI_DESTINATION_BUTTON. The number in the name is also the shop type that
// handleVillageChangeMapEvent looks for.
const char* const kDestinationButtons[] = {"up_left_1_Button", "up_left_2_Button", "up_left_3_Button",
                                           "up_left_4_Button", "up_left_5_Button"};
// Widgets handed to TeachManager under their layout names, early in createUiLayer. Those in the
// right group follow from kTeachGroupButtons, after the unlock states have been applied.
const char* const kTeachButtons[] = {"mainRight_Button", "task_Button",  "community_Button", "draw_Button",
                                     "save_Button",      "store_Button", "uiDisappear_Button"};
const char* const kTeachGroupButtons[] = {"right_left_1_Button", "right_left_2_Button", "right_left_3_Button"};
}  // namespace

// The one table behind the screen buttons: widget name, the tag sent in ButtonTouchEvent, an
// optional log line and the touch handler. createUiLayer walks it to bind handlers, and
// respondScreenButton walks it again to find the tag. A new button needs a row here and a handler
// made with MAIN_UI_SCREEN_BUTTON under the same name.
const std::vector<MainUILayer::ScreenButton>& MainUILayer::screenButtons() {
    // Built on the first call and shared from then on. A null log text means that the touch is
    // posted without a log line.
    static const std::vector<ScreenButton> rows = {
        {"task_Button", 4, "任务", &MainUILayer::taskButtonRespond},
        {"community_Button", 19, "社区", &MainUILayer::communityButtonRespond},
        {"draw_Button", 18, nullptr, &MainUILayer::drawButtonRespond},
        {"store_Button", 8, "商城", &MainUILayer::storeButtonRespond},
        {"rechargeReward_Button", 9, "连充奖励", &MainUILayer::rechargeRewardButtonRespond},
        {"giftBag2_Button", 21, "周礼包", &MainUILayer::giftBag2ButtonRespond},
        {"right_up_1_Button", 11, nullptr, &MainUILayer::systemButtonRespond},
        {"right_up_2_Button", 5, "地图", &MainUILayer::mapButtonRespond},
        {"right_up_3_Button", 7, "每日登陆", &MainUILayer::dailyLoginButtonRespond},
        {"right_left_1_Button", 3, "背包", &MainUILayer::bagButtonRespond},
        {"right_left_2_Button", 17, nullptr, &MainUILayer::zhenXingButtonRespond},
        {"right_left_3_Button", 2, "宠物", &MainUILayer::roleButtonRespond},
        {"right_left_4_Button", 6, "图鉴", &MainUILayer::illustratedButtonRespond},
        {"right_left_5_Button", 1, "成就", &MainUILayer::achievementButtonRespond},
        {"right_left_6_Button", 20, nullptr, &MainUILayer::giftExchangeButtonRespond},
    };
    return rows;
}

// Listening starts with the object, not with its layer, so events can arrive before createUiLayer
// has run. That is why the handlers and the refresh methods they call test the layer or the widget
// first.
MainUILayer::MainUILayer() {
    auto* self = this;
    GAME_EVENT_LISTEN(FunctionStateChangeEvent, self, handleFunctionStateChangeEvent);
    GAME_EVENT_LISTEN(PlayerStateUpdateEvent, self, handlePlayerStateUpdateEvent);
    GAME_EVENT_LISTEN(TaskStateChangedEvent, self, handleTaskStateChangedEvent);
    GAME_EVENT_LISTEN(TopUpEvent, self, handleTopUpEvent);
    GAME_EVENT_LISTEN(TopUpRewardReceivedEvent, self, handleTopUpRewardReceivedEvent);
    GAME_EVENT_LISTEN(AchievementStateChangedEvent, self, handleAchievementStateChangedEvent);
    GAME_EVENT_LISTEN(VillageChangeMapEvent, self, handleVillageChangeMapEvent);
    GAME_EVENT_LISTEN(HunShiLevelUpEvent, self, handleHunShiLevelUpEvent);
    GAME_EVENT_LISTEN(AddHunshiEvent, self, handleAddHunshiEvent);
    GAME_EVENT_LISTEN(LuckyDrawFreeEvent, self, handleLuckyDrawFreeEvent);
    GAME_EVENT_LISTEN(LuckyDrawEvent, self, handleLuckyDrawEvent);
    GAME_EVENT_LISTEN(FreeHunshiEvent, self, handleFreeHunshiEvent);
    GAME_EVENT_LISTEN(KTPlayShowTipEvent, self, handleKTPlayShowTipEvent);
    GAME_EVENT_LISTEN(RongHeHunLingEvent, self, handleRongHeHunLingEvent);
    GAME_EVENT_LISTEN(HunLingLevelUpEvent, self, handleHunLingLevelUpEvent);
    GAME_EVENT_LISTEN(BuySaleBagEvent, self, handleBuySaleBagEvent);
}

// Undoes the constructor's registrations, then takes the landing buttons out of PlotEventUILayer,
// which was given pointers to buttons of this layer. The isInstance test avoids creating that
// screen just to clear it.
MainUILayer::~MainUILayer() {
    GameEvent::removeAllGameEventListener(this);
    if (PlotEventUILayer::isInstance())
        for (int function : kLandingFunctions) PlotEventUILayer::getInstance()->removeButonToFunctionButtonMap(function);
}

Button* MainUILayer::button(const std::string& name) const { return findWidget<Button>(name); }

void MainUILayer::logMissing(const std::string& name) const {
    // A missing layout has been told once; its widgets are not.
    if (_layer && _layer->getName() != kMissingLayoutName) logMissingWidget(name);
}

// Connects a widget to a member that takes only the touch type; the sender is dropped. A null
// widget is accepted, so callers can pass the result of a lookup directly.
void MainUILayer::bind(engine::ui::Widget* widget, void (MainUILayer::*respond)(TouchType)) {
    if (!widget) return;
    // The callback carries its own copy of _alive and tests it before it touches this, because a
    // widget can still report a touch when this object is no longer usable.
    widget->addTouchEventListener([this, alive = _alive, respond](engine::Ref*, TouchType type) {
        if (*alive) (this->*respond)(type);
    });
}

// Gives 0 without player data. Callers compare with 1 or with 0, so a missing player reads as not
// unlocked in both cases.
int MainUILayer::functionState(int functionType) const {
    PlayerDataManager* p = player();
    return p ? p->getFunctionState(functionType) : 0;
}

// Swaps a pair of state images. Each is looked up on its own, so one missing image does not keep
// the other from changing.
void MainUILayer::setShowImages(const char* shown, const char* hidden) {
    if (auto* on = findWidget<engine::ui::Widget>(shown)) on->setVisible(true);
    if (auto* off = findWidget<engine::ui::Widget>(hidden)) off->setVisible(false);
}

// ---- building

engine::Node* MainUILayer::createUiLayer() {
    // The old layer is let go before the new one is set, and the flags below return to folded and
    // shown, which is the state the layout is loaded in. A flag left over from an earlier layer
    // would make the first fold or slide return early or run the wrong way.
    resetLayer();
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    _isRightDispersed = 0;
    _isUpDispersed = 0;
    _isShown = 1;
    _isHiddenByPlayer = 0;

    TeachManager* teach = TeachManager::getInstance();
    for (const char* name : kTeachButtons)
        if (auto* b = button(name)) teach->addTeachNode(name, b);
    // kMainUpButton gets no handler here. It is bound in handleVillageChangeMapEvent, once a map
    // with shops is known.
    bind(button(kMainRightButton), &MainUILayer::rightButtonRespond);
    bind(button(kHideButton), &MainUILayer::uiDisappearButtonRespond);
    // The rfind test at position 0 is a prefix check: "right_up_1_Button" waits for the second
    // loop below, while "rechargeReward_Button" is bound now.
    for (const ScreenButton& row : screenButtons())
        if (std::string(row.name).rfind("right_", 0) != 0) bind(button(row.name), row.respond);

    _communityButton = button(kCommunityButton);
    if (_communityButton) {
        bool enabled = communityEnabled();
        _communityButton->setVisible(enabled);
        _communityButton->setTouchEnabled(enabled);
    }
    // Saving is the confirmation screen's and the story's: the display never offers it.
    if (auto* save = button(kSaveButton)) {
        save->setVisible(false);
        save->setTouchEnabled(false);
    }

    _mainUpButton = button(kMainUpButton);
    _mainRightButton = button(kMainRightButton);
    _mainLeftButton = button(kMainLeftButton);
    setShowImages("stateFold_Image", "stateDisperse_Image");
    setShowImages("upStateFold_Image", "upStateDisperse_Image");
    _hideButton = button(kHideButton);
    setShowImages("appear_Image", "disappear_Image");
    if (_hideButton) {
        // The layout position counts as the shown place, so it has to be read before anything
        // moves the button. The hidden place is kHideButtonDrop lower: a button at y = 60 with a
        // drop of d hides at y = 60 - d.
        _hideButtonShown = _hideButton->getPosition();
        _hideButtonHidden = _hideButtonShown + Vec2(0, -kHideButtonDrop);
    }
    _playerStateList = findWidget<engine::ui::ListView>(kPlayerStateList);

    // Fills the group lists, applies the unlock states and finds the badges. It needs the layer
    // set above and has to run before any group can unfold, since unfolding walks those lists.
    setButtonsFunctionState();

    for (const ScreenButton& row : screenButtons())
        if (std::string(row.name).rfind("right_", 0) == 0) bind(button(row.name), row.respond);
    for (const char* name : kTeachGroupButtons)
        if (auto* b = button(name)) teach->addTeachNode(name, b);

    // Same order as kDestinationButtons; swapping entries in one array alone would bind a button
    // to another destination's handler.
    void (MainUILayer::*destinations[])(TouchType) = {
        &MainUILayer::bankButtonRespond, &MainUILayer::evolutionStuffButtonRespond, &MainUILayer::shopButtonRespond,
        &MainUILayer::scrollButtonRespond, &MainUILayer::daoGuanButtonRespond};
    for (int i = 0; i < 5; ++i) {
        if (auto* b = button(kDestinationButtons[i])) {
            bind(b, destinations[i]);
            teach->addTeachNode(kDestinationButtons[i], b);
        }
    }

    // Reads the current positions as the shown ones, so it has to come before the first
    // uiDisappear. Run after a slide, it would record the off-screen places as home.
    recordSlidingNodes();

    bind(button(kTimeLimitButton), &MainUILayer::timelimitGiftBagButtonRespond);
    // The button and its background go together; with the button alone hidden, the empty
    // background would stay visible.
    if (auto* limited = button(kTimeLimitButton); limited && limited->isVisible()) {
        limited->setVisible(false);
        limited->setTouchEnabled(false);
        if (auto* bg = findWidget<engine::ui::Widget>(kTimeLimitBg)) bg->setVisible(false);
    }
    _safeImage = findWidget<engine::ui::Widget>(kSafeImage);
    _dangerImage = findWidget<engine::ui::Widget>(kDangerImage);
    return _layer;
}

// Stores both end points of each slide as absolute positions. A node at (100, 50) with direction
// {0, -1} and a distance of d gets hidden = (100, 50 - d). Since later moves aim at these fixed
// points, a slide broken off halfway does not make the node drift.
void MainUILayer::recordSlidingNodes() {
    _slidingNodes.clear();
    for (const SlideRow& row : kSlideRows) {
        engine::Node* node = uilookup::seekWidget(_layer, row.name);
        if (!node) {
            logMissing(row.name);
            continue;
        }
        Vec2 shown = node->getPosition();
        _slidingNodes.push_back({node, shown, shown + row.direction * kSlideDistance});
    }
}

// ---- unlock states

void MainUILayer::listButtons(const char* panelName, const char* prefix, bool registerTag99,
                              std::vector<Button*>& list) {
    // Cleared first because the method runs again on every function change; without it an unlocked
    // button would be listed twice and take two places in the unfolded group.
    list.clear();
    engine::Node* panel = _layer ? _layer->getChildByName(panelName) : nullptr;
    if (!panel) {
        logMissing(panelName);
        return;
    }
    // The number of children is the upper bound for the numbers tried. A panel with three children
    // is asked for 1, 2 and 3; a gap in the numbering, or a child that is not a button, is logged
    // and skipped.
    size_t count = panel->getChildrenCount();
    for (size_t n = 1; n <= count; ++n) {
        std::string name = std::string(prefix) + std::to_string(n) + "_Button";
        auto* b = dynamic_cast<Button*>(panel->getChildByName(name));
        if (!b) {
            logMissing(name);
            continue;
        }
        int tag = b->getTag();
        // The button's tag is its function number. A tag above 99 needs no unlock and is listed at
        // once; 1 to 99 is listed only in state 1. A locked button goes to PlotEventUILayer as a
        // landing place for its unlock tip, except tag 99 when registerTag99 is false. With tag 5
        // in state 0 the button is registered, not listed, so the group does not unfold it.
        if (tag > 99 || functionState(tag) == 1) list.push_back(b);
        else if (registerTag99 || tag != 99) PlotEventUILayer::getInstance()->addButonToFunctionButtonMap(tag, b);
    }
}

// Runs when the layer is built and again on each FunctionStateChangeEvent, so each step has to be
// repeatable: lists are refilled, visibility is set both ways and the pulse is replaced.
void MainUILayer::setButtonsFunctionState() {
    if (!_layer) return;
    listButtons(kRightUpPanel, "right_up_", true, _rightUpButtons);
    listButtons(kRightLeftPanel, "right_left_", false, _rightLeftButtons);

    // These two show on any stored state, the groups' buttons only on 1.
    auto gate = [this](const char* name, int function) {
        Button* b = button(name);
        if (!b) return;
        // Registered whatever the state, unlike the group buttons, which are registered only while
        // locked.
        PlotEventUILayer::getInstance()->addButonToFunctionButtonMap(function, b);
        bool on = functionState(function) != 0;
        b->setVisible(on);
        b->setTouchEnabled(on);
    };
    gate(kStoreButton, 7);
    gate(kDrawButton, 8);

    if (auto* sign = button(kSignGiftButton)) {
        sign->setVisible(false);
        sign->setTouchEnabled(false);
    }

    if (auto* bag = button(kGiftBagButton)) {
        bool exists = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", kWeeklyGiftBagStoreId);
        PlayerDataManager* p = player();
        // Shown when the store row exists and the player has not bought it. Without player data
        // the purchase cannot be checked and the bag counts as not bought.
        bool show = exists && !(p && p->isStoreIdBuyed(kWeeklyGiftBagStoreId));
        bag->setVisible(show);
        bag->setTouchEnabled(show);
        // Applied again on every function change: one pulse, not one more each time.
        bag->stopActionByTag(kPulseActionTag);
        if (show) {
            // One beat takes a second: half a second up to 1.1 and half a second back to 1.0. The
            // tag is what lets this method and handleBuySaleBagEvent stop it without touching
            // other actions on the button.
            auto* pulse = engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f)));
            pulse->setTag(kPulseActionTag);
            bag->runAction(pulse);
        }
    }

    // The badge pointers have to be set before refreshAllButtonsCanReceivedState, which writes
    // through them. A badge the layout lacks is skipped by showCount.
    _rechargeBadge = uilookup::seekWidget(_layer, "rechargeCanReceived_Node");
    _mainRightBadge = uilookup::seekWidget(_layer, "mainRightCanReceived_Node");
    _taskBadge = uilookup::seekWidget(_layer, "taskCanReceived_Node");
    _achievementBadge = uilookup::seekWidget(_layer, "achievementCanReceived_Node");
    _hunShiBadge = uilookup::seekWidget(_layer, "hunShiCanRongHe_Node");
    _luckyDrawBadge = uilookup::seekWidget(_layer, "luckyDrawFree_Node");
    refreshAllButtonsCanReceivedState();
}

// ---- the screen buttons

void MainUILayer::postButtonTouch(int buttonTag, const char* logText, TouchType type) {
    if (logText) engine::log("%s", logText);
    // Posted for whatever touch phase arrives, not only the end of a press, so a listener has to
    // look at the touch type before it opens a screen.
    postGameEvent<ButtonTouchEvent>([&](ButtonTouchEvent* e) {
        e->setButtonTag(buttonTag);
        e->setTouchType(int(type));
    });
}

// Looks the row up by name; a name without a row posts nothing and logs nothing. A press on
// "store_Button" finds its row and posts tag 8.
void MainUILayer::respondScreenButton(const char* name, TouchType type) {
    for (const ScreenButton& row : screenButtons())
        if (std::strcmp(row.name, name) == 0) return postButtonTouch(row.buttonTag, row.logText, type);
}

// The handlers differ only in the name they pass on, so the macro writes them out. Each name has
// to equal its row in screenButtons.
#define MAIN_UI_SCREEN_BUTTON(method, name) \
    void MainUILayer::method(TouchType type) { respondScreenButton(name, type); }
MAIN_UI_SCREEN_BUTTON(taskButtonRespond, "task_Button")
MAIN_UI_SCREEN_BUTTON(communityButtonRespond, "community_Button")
MAIN_UI_SCREEN_BUTTON(drawButtonRespond, "draw_Button")
MAIN_UI_SCREEN_BUTTON(storeButtonRespond, "store_Button")
MAIN_UI_SCREEN_BUTTON(rechargeRewardButtonRespond, "rechargeReward_Button")
MAIN_UI_SCREEN_BUTTON(giftBag2ButtonRespond, "giftBag2_Button")
MAIN_UI_SCREEN_BUTTON(systemButtonRespond, "right_up_1_Button")
MAIN_UI_SCREEN_BUTTON(mapButtonRespond, "right_up_2_Button")
MAIN_UI_SCREEN_BUTTON(dailyLoginButtonRespond, "right_up_3_Button")
MAIN_UI_SCREEN_BUTTON(bagButtonRespond, "right_left_1_Button")
MAIN_UI_SCREEN_BUTTON(zhenXingButtonRespond, "right_left_2_Button")
MAIN_UI_SCREEN_BUTTON(roleButtonRespond, "right_left_3_Button")
MAIN_UI_SCREEN_BUTTON(illustratedButtonRespond, "right_left_4_Button")
MAIN_UI_SCREEN_BUTTON(achievementButtonRespond, "right_left_5_Button")
MAIN_UI_SCREEN_BUTTON(giftExchangeButtonRespond, "right_left_6_Button")
#undef MAIN_UI_SCREEN_BUTTON

void MainUILayer::timelimitGiftBagButtonRespond(TouchType type) {
    // Acts on the end of the press only; reacting to each phase would add the gift bag screen
    // several times for one tap.
    if (type != TouchType::ENDED) return;
    engine::Node* parent = _layer ? _layer->getParent() : nullptr;
    if (!parent) return;
    // Added beside this layer rather than inside it, at the same z order, so it does not move or
    // hide with the display's own nodes.
    parent->addChild(SaleGiftBagUILayer::getInstance()->createUiLayer(), _layer->getLocalZOrder());
}

// ---- groups

void MainUILayer::rightButtonRespond(TouchType type) {
    if (type != TouchType::ENDED) return;
    bool enabled = communityEnabled();
    // The community button is brought up to date before the group moves, because
    // rightButtonsDisperse leaves a place free for it only while it is visible.
    if (_communityButton && _communityButton->isVisible() != enabled) {
        _communityButton->setVisible(enabled);
        _communityButton->setTouchEnabled(enabled);
    }
    // At most one group stays open: the other one is folded before this one toggles.
    // upButtonRespond does the same in the other direction.
    if (_isUpDispersed) upButtonsFold();
    if (_isRightDispersed) rightButtonsFold();
    else rightButtonsDisperse();
}

void MainUILayer::upButtonRespond(TouchType type) {
    if (type != TouchType::ENDED) return;
    if (_isRightDispersed) rightButtonsFold();
    if (_isUpDispersed) upButtonsFold();
    else upButtonsDisperse();
}

void MainUILayer::moveGroupButton(Button* b, const Vec2& to, bool in) {
    // Ends a motion still under way; otherwise a quick second press would leave a fold and an
    // unfold pulling the button to two places.
    b->stopAllActions();
    engine::FiniteTimeAction* fade =
        in ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(kMotionSeconds))
           : static_cast<engine::FiniteTimeAction*>(engine::FadeOut::create(kMotionSeconds));
    b->runAction(engine::Spawn::create(engine::MoveTo::create(kMotionSeconds, to), fade));
    // Takes effect at once, not when the motion ends, so a button that is fading out can no longer
    // be pressed.
    b->setEnabled(in);
}

// Spreads the right group from the panel's origin, one list upward and one to the left. The flag
// makes a second call do nothing.
void MainUILayer::rightButtonsDisperse() {
    if (_isRightDispersed || !_layer) return;
    _isRightDispersed = 1;
    setShowImages("stateDisperse_Image", "stateFold_Image");
    for (size_t i = 0; i < _rightUpButtons.size(); ++i) {
        Button* b = _rightUpButtons[i];
        // The first button sits one height above the origin, the second two: with a height of 80
        // that is y = 80, then 160. Position 0 stays free.
        moveGroupButton(b, Vec2(0, b->getContentSize().height * float(i + 1)), true);
    }
    // The row leaves room for the task button, and for the community button when it shows.
    int k = _communityButton && _communityButton->isVisible() ? 3 : 2;
    for (size_t j = 0; j < _rightLeftButtons.size(); ++j) {
        Button* b = _rightLeftButtons[j];
        // With buttons 80 wide and k = 2 the row starts at x = -160 and goes on to -240; with the
        // community button showing, k = 3 and it starts at -240.
        moveGroupButton(b, Vec2(-b->getContentSize().width * float(j + k), 0), true);
    }
    // The hide button leaves while the group is open, and rightButtonsFold brings it back.
    uiStatusButtonDisappear(0);
    uiStatusAction();
    // Has to follow the change of _isRightDispersed, which decides whether the sum is shown on the
    // main right button.
    refreshMainButtonsCanReceivedCountState();
}

void MainUILayer::rightButtonsFold() {
    if (!_isRightDispersed || !_layer) return;
    _isRightDispersed = 0;
    setShowImages("stateFold_Image", "stateDisperse_Image");
    // Vec2() is the panel's origin, so folded buttons lie on top of each other, faded out and
    // disabled.
    for (Button* b : _rightUpButtons) moveGroupButton(b, Vec2(), false);
    for (Button* b : _rightLeftButtons) moveGroupButton(b, Vec2(), false);
    uiStatusButtonAppear(0);
    uiStatusAction();
    refreshMainButtonsCanReceivedCountState();
}

void MainUILayer::upButtonsDisperse() {
    if (_isUpDispersed || !_layer) return;
    _isUpDispersed = 1;
    setShowImages("upStateDisperse_Image", "upStateFold_Image");
    // Only buttons whose shop exists on the current map are in this list, so the row has no gaps:
    // shop types 2 and 4 land one and two widths to the left.
    for (size_t i = 0; i < _upLeftButtons.size(); ++i) {
        Button* b = _upLeftButtons[i];
        moveGroupButton(b, Vec2(-b->getContentSize().width * float(i + 1), 0), true);
    }
    uiStatusAction();
}

void MainUILayer::upButtonsFold() {
    if (!_isUpDispersed || !_layer) return;
    _isUpDispersed = 0;
    setShowImages("upStateFold_Image", "upStateDisperse_Image");
    for (Button* b : _upLeftButtons) moveGroupButton(b, Vec2(), false);
    uiStatusAction();
}

// Pushes wait event 2 once the group's motion time has passed. Restarting by tag merges calls that
// come together: when a press folds the upper group and unfolds the right one, the first timer is
// stopped and one event goes out.
void MainUILayer::uiStatusAction() {
    if (!_layer) return;
    _layer->stopActionByTag(kWaitActionTag);
    auto* reply = engine::Sequence::create(engine::DelayTime::create(kMotionSeconds),
                                           engine::CallFunc::create([] { BaseUI::pushWaitEvent(2); }));
    reply->setTag(kWaitActionTag);
    _layer->runAction(reply);
}

// ---- sliding out and in

void MainUILayer::uiDisappear(int mode) {
    // Slides the display out. Mode 0 is the player's own press and leaves the hide button in
    // place, so that the display can be called back. Mode 1 jumps to the end positions without a
    // motion. Mode 2 slides and takes the hide button along. Calls while already hidden are
    // ignored.
    if (!_isShown) return;
    _isShown = 0;
    setShowImages("disappear_Image", "appear_Image");
    for (const SlidingNode& s : _slidingNodes) {
        // Stops by tag rather than stopping all actions, because the weekly gift bag button is
        // among the sliding nodes and its pulse has to keep running.
        s.node->stopActionByTag(kSlideActionTag);
        if (mode == 1) {
            s.node->setPosition(s.hidden);
            continue;
        }
        auto* move = engine::MoveTo::create(kMotionSeconds, s.hidden);
        move->setTag(kSlideActionTag);
        s.node->runAction(move);
    }
    if (VillageMiniMapControler::isInstance()) VillageMiniMapControler::getInstance()->miniMapDisappear(mode);
    if (mode == 1) uiStatusButtonDisappear(1);
    else if (mode == 2) uiStatusButtonDisappear(0);
    // The group buttons cannot be pressed while the display is away; uiAppear enables them again.
    for (Button* b : {_mainUpButton, _mainRightButton, _mainLeftButton})
        if (b) b->setEnabled(false);
}

// The counterpart of uiDisappear, with the same three modes. It moves to the recorded shown
// positions, so it also ends correctly when it interrupts a slide out.
void MainUILayer::uiAppear(int mode) {
    if (_isShown) return;
    _isShown = 1;
    setShowImages("appear_Image", "disappear_Image");
    for (const SlidingNode& s : _slidingNodes) {
        s.node->stopActionByTag(kSlideActionTag);
        if (mode == 1) {
            s.node->setPosition(s.shown);
            continue;
        }
        auto* move = engine::MoveTo::create(kMotionSeconds, s.shown);
        move->setTag(kSlideActionTag);
        s.node->runAction(move);
    }
    if (VillageMiniMapControler::isInstance()) VillageMiniMapControler::getInstance()->miniMapAppear(mode);
    if (mode == 1) uiStatusButtonAppear(1);
    else if (mode == 2) uiStatusButtonAppear(0);
    for (Button* b : {_mainUpButton, _mainRightButton, _mainLeftButton})
        if (b) b->setEnabled(true);
}

// With 1 the button jumps, with another value it slides. It is disabled at once either way, so a
// press during the slide is not taken.
void MainUILayer::uiStatusButtonDisappear(int immediately) {
    if (!_hideButton) return;
    _hideButton->stopAllActions();
    if (immediately == 1) _hideButton->setPosition(_hideButtonHidden);
    else _hideButton->runAction(engine::MoveTo::create(kMotionSeconds, _hideButtonHidden));
    _hideButton->setEnabled(false);
}

void MainUILayer::uiStatusButtonAppear(int immediately) {
    if (!_hideButton) return;
    _hideButton->stopAllActions();
    if (immediately == 1) _hideButton->setPosition(_hideButtonShown);
    else _hideButton->runAction(engine::MoveTo::create(kMotionSeconds, _hideButtonShown));
    _hideButton->setEnabled(true);
}

// The player's own toggle. _isHiddenByPlayer records that the display is away by choice, which
// setUIVisible respects.
void MainUILayer::uiDisappearButtonRespond(TouchType type) {
    if (type != TouchType::ENDED) return;
    if (_isShown) {
        _isHiddenByPlayer = 1;
        uiDisappear(0);
    } else {
        _isHiddenByPlayer = 0;
        uiAppear(0);
    }
}

void MainUILayer::setUIVisible(bool visible) {
    // A display the player has put away is left alone in both directions, so a caller asking for
    // it to be visible does not bring it back. Only the player's next press on the hide button
    // clears the flag.
    if (_isHiddenByPlayer) return;
    if (visible) uiAppear(2);
    else uiDisappear(2);
}

// ---- badges and marks

void MainUILayer::showCount(engine::Node* badge, int count, bool asDots) {
    if (!badge) return;
    if (count < 1) {
        badge->setVisible(false);
        return;
    }
    badge->setVisible(true);
    if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(badge->getChildByName(kCountLabel)))
        label->setString(asDots ? "..." : std::to_string(count));
}

// The order is harmless for the sum on the main right button: the achievement refresh may add an
// old hunShi count, but the hunShi refresh that follows adds both again.
void MainUILayer::refreshAllButtonsCanReceivedState() {
    refreshTaskButtonCanReceivedCountState();
    refreshAchievementButtonCanReceivedCountState();
    refreshcontinuousTopUpButtonCanReceivedCountState();
    refreshHunShiButtonCanRongHeCountState();
    refreshLuckyDrawButtonFreeState();
}

void MainUILayer::refreshTaskButtonCanReceivedCountState() {
    // Starts from zero so that the badge disappears when no TaskManager exists, instead of keeping
    // the last count.
    _taskCount = 0;
    if (TaskManager::isInstance()) {
        TaskManager* tasks = TaskManager::getInstance();
        _taskCount = tasks->getBranchTaskCompleteedCount() + tasks->getForgingTaskCompleteedCount() +
                     tasks->getDailyTaskCompleteedCount();
    }
    showCount(_taskBadge, _taskCount, false);
}

void MainUILayer::refreshAchievementButtonCanReceivedCountState() {
    _achievementCount =
        AchievementManager::isInstance() ? AchievementManager::getInstance()->getCompletedCountAchievement() : 0;
    showCount(_achievementBadge, _achievementCount, false);
    // The achievement button sits in the right group, so its count also feeds the badge on the
    // main right button. The same holds for the hunShi count; task, top-up and lucky draw counts
    // have badges of their own outside that sum.
    refreshMainButtonsCanReceivedCountState();
}

void MainUILayer::refreshcontinuousTopUpButtonCanReceivedCountState() {
    PlayerDataManager* p = player();
    _topUpCount = p ? p->getTopUpCanReceiveDays() : 0;
    showCount(_rechargeBadge, _topUpCount, false);
}

void MainUILayer::refreshHunShiButtonCanRongHeCountState() {
    PlayerDataManager* p = player();
    _hunShiCount = p ? p->getHunShiListCanRongHeCount() : 0;
    showCount(_hunShiBadge, _hunShiCount, false);
    refreshMainButtonsCanReceivedCountState();
}

void MainUILayer::refreshLuckyDrawButtonFreeState() {
    PlayerDataManager* p = player();
    // A free draw is a remaining time of exactly 0. The result is 1 or 0 and serves as the count;
    // without player data there is no badge.
    _luckyDrawFree = p && p->getLuckyDrawFreeTime() == 0 ? 1 : 0;
    showCount(_luckyDrawBadge, _luckyDrawFree, true);
}

// Sums only what the player can reach. With 3 achievements and 2 hunShi, both functions in state
// 1, the folded group shows 5; if function 1 is in another state it shows 3; unfolded it shows no
// badge.
void MainUILayer::refreshMainButtonsCanReceivedCountState() {
    int count = 0;
    if (functionState(5) == 1) count += _achievementCount;
    if (functionState(1) == 1) count += _hunShiCount;
    // The unfolded groups show their own badges.
    showCount(_mainRightBadge, _isRightDispersed ? 0 : count, false);
}

void MainUILayer::refreshcommunityButtonMessageState(bool show) {
    engine::Node* mark = uilookup::seekWidget(_communityButton, kMessageNode);
    if (!mark) return;
    mark->setVisible(show);
    if (!show) return;
    if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(mark->getChildByName(kCountLabel)))
        label->setString("...");
}

void MainUILayer::refreshPlayerStateIcons() {
    if (_playerStateList) {
        // The list is rebuilt from nothing on each update, so expired states vanish and lasting
        // ones are not added twice.
        _playerStateList->removeAllItems();
        // Serves as a pattern only. Each state gets a clone, since a node can have just one
        // parent.
        auto* frame = engine::ui::ImageView::create("bag_item_icon_bg.png");
        PlayerDataManager* p = player();
        if (p && frame) {
            for (const auto& kv : p->getPlayerStateMap()) {
                const PlayerStateData* row = kv.second->getPlayerStateData();
                if (!row) {
                    engine::log("MainUILayer: player state %d has no \"PlayerState\" row, no icon", kv.first);
                    continue;
                }
                auto* icon = engine::ui::ImageView::create(row->getTexture());
                auto* item = frame->clone();
                const engine::Size& size = item->getContentSize();
                // Half the frame's size centers the icon, as child positions count from the
                // frame's lower left corner.
                icon->setPosition(Vec2(size.width / 2, size.height / 2));
                item->addChild(icon);
                _playerStateList->pushBackCustomItem(item);
            }
        }
        _playerStateList->setScale(0.5f);
    }
    setSafeOrDangerTisState();
}

void MainUILayer::setSafeOrDangerTisState() {
    // Danger needs a current map with enemies and a player without state 1. Without a map, or with
    // that state active, the safe image shows. One result drives both images, so they do not show
    // together.
    auto* map = VillageMapControler::current();
    bool enemies = map && map->hasEnemy();
    PlayerDataManager* p = player();
    bool protectedByState = p && p->getPlayerStateDMByKid(1) != nullptr;
    bool safe = !enemies || protectedByState;
    if (_safeImage) _safeImage->setVisible(safe);
    if (_dangerImage) _dangerImage->setVisible(!safe);
}

// ---- destinations

void MainUILayer::pushVillagePlayerMoveToExitEvent(int exitId) {
    postGameEvent<VillagePlayerMoveToExit>([&](VillagePlayerMoveToExit* e) { e->setExitId(exitId); });
}

void MainUILayer::destinationRespond(engine::Ref* sender, TouchType) {
    auto* b = dynamic_cast<Button*>(sender);
    if (!b) return;
    // The tag is the exit id that handleVillageChangeMapEvent stored on the button for the current
    // map.
    pushVillagePlayerMoveToExitEvent(b->getTag());
    upButtonsFold();
}

// bind hands over only the touch type, so the macro looks the button up again and passes it as the
// sender, whose tag destinationRespond needs.
#define MAIN_UI_DESTINATION_BUTTON(method, index) \
    void MainUILayer::method(TouchType type) {    \
        if (_layer) destinationRespond(uilookup::seekWidget(_layer, kDestinationButtons[index]), type); \
    }
MAIN_UI_DESTINATION_BUTTON(bankButtonRespond, 0)
MAIN_UI_DESTINATION_BUTTON(evolutionStuffButtonRespond, 1)
MAIN_UI_DESTINATION_BUTTON(shopButtonRespond, 2)
MAIN_UI_DESTINATION_BUTTON(scrollButtonRespond, 3)
MAIN_UI_DESTINATION_BUTTON(daoGuanButtonRespond, 4)
#undef MAIN_UI_DESTINATION_BUTTON

void MainUILayer::handleVillageChangeMapEvent(VillageChangeMapEvent*) {
    if (!_layer) return;
    auto* map = VillageMapControler::current();
    std::map<int, int> shops = map ? map->getShopList() : std::map<int, int>();
    // Folds before the list is cleared, because upButtonsFold walks that list; the other order
    // would leave the old map's buttons unfolded.
    upButtonsFold();
    _upLeftButtons.clear();
    bool any = !shops.empty();
    if (_mainUpButton) {
        _mainUpButton->setVisible(any);
        _mainUpButton->setTouchEnabled(any);
    }
    engine::Node* panel = _layer->getChildByName(kUpLeftPanel);
    if (panel) {
        panel->setVisible(any);
        // Everything in the panel is disabled first, and the loop below enables only the buttons
        // that have a shop here. Otherwise a button from the previous map would keep working with
        // its old exit id.
        for (engine::Node* child : panel->getChildren())
            if (auto* w = dynamic_cast<engine::ui::Widget*>(child)) w->setEnabled(false);
    } else {
        logMissing(kUpLeftPanel);
    }
    if (any && _mainUpButton) {
        TeachManager::getInstance()->addTeachNode(kMainUpButton, _mainUpButton);
        bind(_mainUpButton, &MainUILayer::upButtonRespond);
    }
    if (any && panel) {
        // The map is sorted by shop type, which fixes the order in which the row unfolds.
        for (const auto& [shopType, exitId] : shops) {
            // Large enough for any int: 8 characters before the number, at most 11 for the number,
            // 7 after it and the end mark make 27.
            char name[32];
            std::snprintf(name, sizeof name, "up_left_%d_Button", shopType);
            auto* b = dynamic_cast<Button*>(panel->getChildByName(name));
            if (!b) {
                engine::log("MainUILayer: \"%s\" has no \"%s\" for shop type %d, the shop has no destination button",
                            kLayoutFile, name, shopType);
                continue;
            }
            b->setTag(exitId);
            b->setEnabled(true);
            _upLeftButtons.push_back(b);
        }
    }
    // The new map may or may not have enemies, so the safe and danger images are set again here.
    setSafeOrDangerTisState();
}

// ---- listeners

void MainUILayer::handleFunctionStateChangeEvent(FunctionStateChangeEvent*) { setButtonsFunctionState(); }
void MainUILayer::handlePlayerStateUpdateEvent(PlayerStateUpdateEvent*) { refreshPlayerStateIcons(); }
void MainUILayer::handleTaskStateChangedEvent(TaskStateChangedEvent* event) {
    // Changes to state 2 or lower do not trigger a recount.
    if (int(event->getTaskState()) > 2) refreshTaskButtonCanReceivedCountState();
}
void MainUILayer::handleTopUpEvent(TopUpEvent*) { refreshcontinuousTopUpButtonCanReceivedCountState(); }
void MainUILayer::handleTopUpRewardReceivedEvent(TopUpRewardReceivedEvent*) {
    refreshcontinuousTopUpButtonCanReceivedCountState();
}
void MainUILayer::handleAchievementStateChangedEvent(AchievementStateChangedEvent* event) {
    int state = int(event->getAchievementState());
    // Only these two states trigger a recount; other changes leave the badge as it is.
    if (state == 2 || state == 3) refreshAchievementButtonCanReceivedCountState();
}
void MainUILayer::handleHunShiLevelUpEvent(HunShiLevelUpEvent*) { refreshHunShiButtonCanRongHeCountState(); }
void MainUILayer::handleAddHunshiEvent(AddHunshiEvent*) { refreshHunShiButtonCanRongHeCountState(); }
void MainUILayer::handleLuckyDrawFreeEvent(LuckyDrawFreeEvent*) { refreshLuckyDrawButtonFreeState(); }
void MainUILayer::handleLuckyDrawEvent(LuckyDrawEvent*) { refreshLuckyDrawButtonFreeState(); }
void MainUILayer::handleFreeHunshiEvent(FreeHunshiEvent*) { refreshHunShiButtonCanRongHeCountState(); }
void MainUILayer::handleKTPlayShowTipEvent(KTPlayShowTipEvent* event) {
    refreshcommunityButtonMessageState(event->getIsShow());
}
void MainUILayer::handleRongHeHunLingEvent(RongHeHunLingEvent*) { refreshHunShiButtonCanRongHeCountState(); }
void MainUILayer::handleHunLingLevelUpEvent(HunLingLevelUpEvent*) { refreshHunShiButtonCanRongHeCountState(); }
void MainUILayer::handleBuySaleBagEvent(BuySaleBagEvent*) {
    PlayerDataManager* p = player();
    // The event itself is not read. The player's record decides, so buying another bag leaves the
    // weekly one in place.
    if (!p || !p->isStoreIdBuyed(kWeeklyGiftBagStoreId)) return;
    if (auto* bag = button(kGiftBagButton)) {
        bag->stopActionByTag(kPulseActionTag);
        bag->setVisible(false);
        bag->setTouchEnabled(false);
    }
}

// ---- message box

void MainUILayer::showTipConfirmUILayer(const std::string& text) {
    // Without a layer there is nothing to attach the box to, and the text is dropped without a
    // message.
    if (!_layer) return;
    _layer->addChild(TipConfirmUILayer::getInstance()->createUiLayer(text), kTipConfirmZOrder);
}
