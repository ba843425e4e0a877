/*
 * Keeps the state of the field display and declares the calls that change it. Flags say whether
 * the right and upper button groups are spread out, whether the display is shown and whether the
 * player has hidden it. Touches arrive through responders that take a touch phase, game changes
 * through handlers that take an event; the refresh methods stand between these and the badges,
 * marks and icons. Widgets, badges and lists are held as bare pointers that start null, so the
 * screen has to be built before they mean anything.
 */
#pragma once
#include <string>
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

// Forward declarations are enough here because the handlers below take these events by pointer. A
// source that reads an event's members has to include that event's own header.
class AchievementStateChangedEvent;
class AddHunshiEvent;
class BuySaleBagEvent;
class FreeHunshiEvent;
class FunctionStateChangeEvent;
class HunLingLevelUpEvent;
class HunShiLevelUpEvent;
class KTPlayShowTipEvent;
class LuckyDrawEvent;
class LuckyDrawFreeEvent;
class PlayerStateUpdateEvent;
class RongHeHunLingEvent;
class TaskStateChangedEvent;
class TopUpEvent;
class TopUpRewardReceivedEvent;
class VillageChangeMapEvent;

// The field's heads-up display. Its screen buttons only post ButtonTouchEvent
// (one per touch phase); the field scene opens the screens. Its destination
// buttons walk the hero to the map's shops; its groups fold into their toggles
// and the whole display slides off the edges during walks and stories.
class MainUILayer : public BaseUI {
    GAME_SINGLETON(MainUILayer);
    void onDestroyInstance() { remove(); }
    ~MainUILayer() override;
    using TouchType = engine::ui::Widget::TouchEventType;

    // These names are matched as text against the layout, so the compiler cannot notice a
    // difference. Renaming a widget in the layout needs the same change here, and in the names
    // written out directly in kScreen.
    static constexpr const char* kLayoutFile = "MainUI.csb";
    static constexpr const char* kRightUpPanel = "right_up_Panel";
    static constexpr const char* kRightLeftPanel = "right_left_Panel";
    static constexpr const char* kUpLeftPanel = "up_left_Panel";
    static constexpr const char* kMainRightButton = "mainRight_Button";
    static constexpr const char* kMainUpButton = "mainUp_Button";
    static constexpr const char* kMainLeftButton = "mainLeft_Button";
    static constexpr const char* kHideButton = "uiDisappear_Button";
    static constexpr const char* kCommunityButton = "community_Button";
    static constexpr const char* kSaveButton = "save_Button";
    static constexpr const char* kStoreButton = "store_Button";
    static constexpr const char* kDrawButton = "draw_Button";
    static constexpr const char* kGiftBagButton = "giftBag2_Button";
    static constexpr const char* kSignGiftButton = "signGift_Button";
    static constexpr const char* kTimeLimitButton = "timelimitGiftBag_Button";
    static constexpr const char* kTimeLimitBg = "timelimitGiftBagTimeBg_Image";
    static constexpr const char* kPlayerStateList = "playerState_ListView";
    static constexpr const char* kSafeImage = "safe_Image";
    static constexpr const char* kDangerImage = "danger_Image";
    static constexpr const char* kCountLabel = "count_BitmapFontLabel";
    static constexpr const char* kMessageNode = "message_Node";

    // The three tags differ so that actions on one node can be told apart and stopped one kind at
    // a time. A new kind of action needs a number of its own, or stopping it would stop another.
    static constexpr int kSlideActionTag = 101;
    static constexpr int kWaitActionTag = 201;
    static constexpr int kPulseActionTag = 301;
    static constexpr float kMotionSeconds = 0.2f;
    static constexpr float kSlideDistance = 300.f;
    static constexpr float kHideButtonDrop = 200.f;
    static constexpr int kWeeklyGiftBagStoreId = 19204;
    static constexpr int kTipConfirmZOrder = 10;

    // Being inline, this is one object shared by all sources that include the header. Its named
    // entries are compile-time constants, so building it does not depend on the order in which
    // other static objects are set up.
    static inline const ScreenLayout kScreen{
        "MainUILayer",
        kLayoutFile,
        {kRightUpPanel, kRightLeftPanel, kUpLeftPanel, "left_right_Panel", kMainRightButton, kMainUpButton,
         kMainLeftButton, kHideButton, "appear_Image", "disappear_Image", "stateDisperse_Image", "stateFold_Image",
         "upStateDisperse_Image", "upStateFold_Image", "task_Button", kCommunityButton, kMessageNode, kDrawButton,
         kStoreButton, "rechargeReward_Button", kGiftBagButton, kSaveButton, kSignGiftButton, kTimeLimitButton,
         kTimeLimitBg, kPlayerStateList, kSafeImage, kDangerImage, "right_up_1_Button", "right_up_2_Button",
         "right_up_3_Button", "right_left_1_Button", "right_left_2_Button", "right_left_3_Button",
         "right_left_4_Button", "right_left_5_Button", "right_left_6_Button", "up_left_1_Button", "up_left_2_Button",
         "up_left_3_Button", "up_left_4_Button", "up_left_5_Button", "rechargeCanReceived_Node",
         "mainRightCanReceived_Node", "taskCanReceived_Node", "achievementCanReceived_Node", "hunShiCanRongHe_Node",
         "luckyDrawFree_Node"}};
    // The address is that of a static object: it stays valid beyond the life of any one display,
    // and the caller must not delete it.
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    // Deliberately does nothing, so closing the display through the BaseUI interface leaves it
    // standing. The teardown is the remove() call in onDestroyInstance().
    void destroyUiLayer() override {}

    // Unlock states of the buttons, then every counter; again on each function change.
    void setButtonsFunctionState();

    // Groups: each does nothing when its group is already in that state.
    void rightButtonsDisperse();
    void rightButtonsFold();
    void upButtonsDisperse();
    void upButtonsFold();
    void leftButtonsFold() {}  // there is no left group
    // Mode 0 animated (the hide button stays), 1 at once, 2 animated (the mini map stays).
    void uiDisappear(int mode);
    void uiAppear(int mode);
    // The walks' and stories' request: ignored while the player has hidden the display.
    void setUIVisible(bool visible);
    // 1 at once, 0 animated.
    void uiStatusButtonDisappear(int immediately);
    void uiStatusButtonAppear(int immediately);
    // One story "wait" 2 reply, 0.2 s after the last group motion of a burst.
    void uiStatusAction();

    // Badges and marks.
    void refreshAllButtonsCanReceivedState();
    void refreshTaskButtonCanReceivedCountState();
    void refreshAchievementButtonCanReceivedCountState();
    void refreshcontinuousTopUpButtonCanReceivedCountState();
    void refreshHunShiButtonCanRongHeCountState();
    void refreshLuckyDrawButtonFreeState();
    void refreshMainButtonsCanReceivedCountState();
    void refreshcommunityButtonMessageState(bool show);
    void refreshPlayerStateIcons();
    void setSafeOrDangerTisState();
    // Static, so it can be called while no display exists, and it cannot read any of the state
    // kept below.
    static void pushVillagePlayerMoveToExitEvent(int exitId);

    void showTipConfirmUILayer(const std::string& text);

    void handleFunctionStateChangeEvent(FunctionStateChangeEvent* event);
    void handlePlayerStateUpdateEvent(PlayerStateUpdateEvent* event);
    void handleTaskStateChangedEvent(TaskStateChangedEvent* event);
    void handleTopUpEvent(TopUpEvent* event);
    void handleTopUpRewardReceivedEvent(TopUpRewardReceivedEvent* event);
    void handleAchievementStateChangedEvent(AchievementStateChangedEvent* event);
    void handleVillageChangeMapEvent(VillageChangeMapEvent* event);
    void handleHunShiLevelUpEvent(HunShiLevelUpEvent* event);
    void handleAddHunshiEvent(AddHunshiEvent* event);
    void handleLuckyDrawFreeEvent(LuckyDrawFreeEvent* event);
    void handleLuckyDrawEvent(LuckyDrawEvent* event);
    void handleFreeHunshiEvent(FreeHunshiEvent* event);
    void handleKTPlayShowTipEvent(KTPlayShowTipEvent* event);
    void handleRongHeHunLingEvent(RongHeHunLingEvent* event);
    void handleHunLingLevelUpEvent(HunLingLevelUpEvent* event);
    void handleBuySaleBagEvent(BuySaleBagEvent* event);

    // Any nonzero flag reads as true: a stored 2 gives the same answer as 1. These getters only
    // look at the flags and start no motion.
    bool isRightButtonsDispersed() const { return _isRightDispersed != 0; }
    bool isUpButtonsDispersed() const { return _isUpDispersed != 0; }
    bool isShown() const { return _isShown != 0; }
    // Separate from isShown(): a display that slid away for a walk is not shown, yet the player
    // did not hide it. Code that brings the display back has to look at this one too, or it would
    // override the player's choice.
    bool isHiddenByPlayer() const { return _isHiddenByPlayer != 0; }
    // These return the live lists, not copies. A kept reference sees later changes, and iterators
    // into it become invalid when the list grows, so copy the list before doing anything that may
    // refill it.
    const std::vector<engine::ui::Button*>& getRightUpButtons() const { return _rightUpButtons; }
    const std::vector<engine::ui::Button*>& getRightLeftButtons() const { return _rightLeftButtons; }
    const std::vector<engine::ui::Button*>& getUpLeftButtons() const { return _upLeftButtons; }
    // The counters return the last stored number without counting anew. After a change in the game
    // data the matching refresh has to run before the number here can be relied on.
    int getTaskCount() const { return _taskCount; }
    int getAchievementCount() const { return _achievementCount; }
    int getTopUpCount() const { return _topUpCount; }
    int getHunShiCount() const { return _hunShiCount; }
    int getLuckyDrawFree() const { return _luckyDrawFree; }

    // The screen buttons: widget, tag posted, log text (null: none).
    struct ScreenButton {
        // A bare pointer to characters, so it has to refer to text that outlives the table, as
        // string literals and the constants above do.
        const char* name;
        int buttonTag;
        // Test for null before making a std::string of it; building one from a null pointer is
        // undefined behaviour.
        const char* logText;
        // A pointer to a member function carries no object, so it is called through an instance,
        // as in (layer->*row.respond)(type). It has the same type as the second parameter of
        // bind(), so a row's entry can be handed over unchanged.
        void (MainUILayer::*respond)(TouchType);
    };
    // Returns a reference to one shared table, so looping over it copies nothing and needs no
    // instance.
    static const std::vector<ScreenButton>& screenButtons();

    // The responders receive the phase because one tap reaches them more than once, for example as
    // BEGAN and then ENDED. Work that must happen once per tap has to choose a single phase.
    void taskButtonRespond(TouchType type);
    void communityButtonRespond(TouchType type);
    void drawButtonRespond(TouchType type);
    void storeButtonRespond(TouchType type);
    void rechargeRewardButtonRespond(TouchType type);
    void giftBag2ButtonRespond(TouchType type);
    void systemButtonRespond(TouchType type);
    void mapButtonRespond(TouchType type);
    void dailyLoginButtonRespond(TouchType type);
    void bagButtonRespond(TouchType type);
    void zhenXingButtonRespond(TouchType type);
    void roleButtonRespond(TouchType type);
    void illustratedButtonRespond(TouchType type);
    void achievementButtonRespond(TouchType type);
    void giftExchangeButtonRespond(TouchType type);
    void rightButtonRespond(TouchType type);
    void upButtonRespond(TouchType type);
    void uiDisappearButtonRespond(TouchType type);
    void bankButtonRespond(TouchType type);
    void evolutionStuffButtonRespond(TouchType type);
    void shopButtonRespond(TouchType type);
    void scrollButtonRespond(TouchType type);
    void daoGuanButtonRespond(TouchType type);
    // The time-limited gift bags over the display; its button stays hidden, so no touch reaches it.
    void timelimitGiftBagButtonRespond(TouchType type);

private:
    // Private, so outside code cannot make a second display beside the singleton's.
    MainUILayer();
    struct SlidingNode {
        // A bare pointer that does not keep the node alive; a record is useful no longer than the
        // screen it was taken from.
        engine::Node* node;
        // With both end points stored, a motion can always aim at an exact place. Adding an offset
        // to the current position would drift whenever a slide was interrupted halfway and then
        // reversed.
        engine::Vec2 shown;
        engine::Vec2 hidden;
    };
    // Const for the layer only: the button comes back non-const, so a caller can still change it.
    engine::ui::Button* button(const std::string& name) const;
    void logMissing(const std::string& name) const;
    void bind(engine::ui::Widget* widget, void (MainUILayer::*respond)(TouchType));
    void postButtonTouch(int buttonTag, const char* logText, TouchType type);
    // The table's row of that widget posts its tag and writes its log text.
    void respondScreenButton(const char* name, TouchType type);
    // Unlike the other responders this one also takes the sender, so a single function can serve
    // several buttons and tell from the sender which was touched.
    void destinationRespond(engine::Ref* sender, TouchType type);
    // The result goes into the caller's vector through the reference, which lets one function
    // serve the separate button lists below.
    void listButtons(const char* panelName, const char* prefix, bool registerTag99,
                     std::vector<engine::ui::Button*>& list);
    void showCount(engine::Node* badge, int count, bool asDots);
    void recordSlidingNodes();
    void moveGroupButton(engine::ui::Button* b, const engine::Vec2& to, bool in);
    int functionState(int functionType) const;
    void setShowImages(const char* shown, const char* hidden);

    // The starting state is both groups folded, the display shown and not hidden by the player.
    // The layout has to be brought into that same state when the screen is built, since the group
    // calls do nothing when the flag already matches.
    int _isRightDispersed = 0;
    int _isUpDispersed = 0;
    int _isShown = 1;
    // A char, not a bool: streamed to text it would print as a character, so read it through
    // isHiddenByPlayer().
    char _isHiddenByPlayer = 0;
    engine::ui::Button* _communityButton = nullptr;
    engine::ui::ListView* _playerStateList = nullptr;
    std::vector<engine::ui::Button*> _rightUpButtons;
    std::vector<engine::ui::Button*> _rightLeftButtons;
    std::vector<engine::ui::Button*> _upLeftButtons;
    // Null until set, and not owning: once the screen's nodes are gone these must not be followed.
    engine::Node* _rechargeBadge = nullptr;
    engine::Node* _mainRightBadge = nullptr;
    engine::Node* _taskBadge = nullptr;
    engine::Node* _achievementBadge = nullptr;
    engine::Node* _hunShiBadge = nullptr;
    engine::Node* _luckyDrawBadge = nullptr;
    // Five numbers stand beside six badges: _mainRightBadge has no counter of its own here.
    int _topUpCount = 0;
    int _taskCount = 0;
    int _achievementCount = 0;
    int _hunShiCount = 0;
    int _luckyDrawFree = 0;
    std::vector<SlidingNode> _slidingNodes;
    engine::ui::Button* _hideButton = nullptr;
    engine::ui::Button* _mainUpButton = nullptr;
    engine::ui::Button* _mainLeftButton = nullptr;
    engine::ui::Button* _mainRightButton = nullptr;
    // The hide button has its own pair of positions beside _slidingNodes, because in mode 0 it
    // stays while the others leave.
    engine::Vec2 _hideButtonShown;
    engine::Vec2 _hideButtonHidden;
    engine::Node* _safeImage = nullptr;
    engine::Node* _dangerImage = nullptr;
};
