#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Control/Plot/PlotEventUIDelegate.h"
#include "Data/Player/DropItemDataManager.h"
#include "View/UI/BaseUI.h"
#include "engine/Vector.h"

class MultipleChoiceHunShiSelectedEvent;
class PlotEventRunningEvent;
class RichTextEx;

// The story layer's screen side: holds the root, gives the widget helpers and
// names, for a missing widget, the panel's own layout file.
class PlotScreen : public BaseUI {
public:
    engine::Node* createUiLayer() override { return getLayer(); }
    void destroyUiLayer() override {}
    const ScreenLayout* getScreenLayout() const override { return _reporting ? _reporting : _own; }
    const ScreenLayout* _own = nullptr;
    const ScreenLayout* _reporting = nullptr;
};

// The story layer: everything a running script shows, on one tree that lives
// while the script runs; each step answers the script with its reply.
// The installed story delegate is the instance (PlotEventUIDelegate keeps it);
// its screen side (root, widgets, pop-ups) is a BaseUI it holds.
class PlotEventUILayer : public PlotEventUIDelegate {
public:
    // The installed layer, made and installed on first use.
    static PlotEventUILayer* getInstance();
    static bool isInstance();
    // Drops the tree and uninstalls the layer.
    static void destroyInstance();
    ~PlotEventUILayer() override;
    void uninstalled() override { shutdown(); }

    engine::Node* createUiLayer();
    void removeUiLayer();
    engine::Node* getLayer() const { return _screen->getLayer(); }
    BaseUI* getScreen() const;

    virtual engine::ui::Widget* getTeachNode() const { return _teachNode; }
    virtual void setTeachNode(engine::ui::Widget* node);
    virtual engine::ui::Button* getSkipButton() const { return _skipButton; }
    virtual void setSkipButton(engine::ui::Button* button);

    void refreshSkipButton(bool show) override;
    void setTouchEnable(bool enable) override;
    void battleOccurProcess();
    void battleEndProcess();
    void miniGame1BeginProcess();
    void miniGame1EndProcess();
    void addButonToFunctionButtonMap(int functionType, engine::ui::Widget* button);
    void removeButonToFunctionButtonMap(int functionType);
    // The landing point of a function's unlock tip; null when none is registered.
    engine::ui::Widget* getFunctionButton(int functionType) const {
        auto it = _functionButtonMap.find(functionType);
        return it == _functionButtonMap.end() ? nullptr : it->second;
    }

    // Dialogue, narration, bubbles.
    void showDialogPanel(PlotEventItemData* record) override;
    bool isDialogTextActionOver() override;
    void stopDialogTextAction() override;
    void hideDialogPanel() override;
    void showAsidePanel(PlotEventItemData* record) override;
    bool isAsideTextActionOver() override { return isDialogTextActionOver(); }
    void stopAsideTextAction() override { stopDialogTextAction(); }
    void hideAsidePanel() override;
    void showAirTalk(int spriteType, int uid, const std::string& text) override;
    void hideAirTalk() override;

    // Screen effects and toasts.
    void showScreenSwitch(int type) override;
    void hideScreenSwitch() override { removeCover(); }
    void showScreenFlash() override;
    void hideScreenFlash() override { removeCover(); }
    void showScreenClose() override;
    void hideScreenClose() override { removeCover(); }
    void showRewardItemTips(const engine::Vector<DropItemDataManager*>& drops, int kind) override;
    void hideRewardItemTips() override;
    void showTeamChangeTips(const std::map<int, int>& changes) override;
    void hideTeamChangeTips() override;
    void showSkillLearnTips(const std::vector<std::string>& texts) override;
    void hideSkillLearnTips() override;
    void showChangeFunctionTips(const std::map<int, int>& functions) override;

    // Panels.
    void showAcceptBTaskPanel(int branchTaskId) override;
    void hideAcceptBTaskPanel(int answer);
    void showFightConfirmUi() override;
    void hideFightConfirmUi(int answer);
    // The developers' fight test: ends the current fight won or lost at a tap.
    // Nothing in the game opens it; without a story tree it shows nothing.
    void showFightTestUi();
    void hideFightTestUi(int result);
    void fightTestButton1Respond();
    void fightTestButton2Respond();
    static constexpr const char* kFightTestName = "fightTestUi";
    // One choice of soul masters per martial-soul cost, in turn; the picked uids
    // go on the drops. "costtaskitem" 1 once all are picked, 0 when one is closed.
    void showChoiceHunShiUi(const engine::Vector<DropItemDataManager*>& drops) override;
    void choiceHunShiUiProcess(MultipleChoiceHunShiSelectedEvent* event);
    void hideChoiceHunShiUi();
    // The reward rows of a branch task, (id, count): ids of 0 are left out and
    // each id keeps the count at its own index, as the grant pairs them.
    static std::vector<std::pair<int, int>> rewardRows(const std::vector<int>& ids, const std::vector<int>& counts);

    // Tutorial overlays.
    void showTeachButtonUi(PlotEventItemData* record) override;
    void hideTeachButtonUi() override { hideTeach(); }
    void showTeachTapScreenUi(PlotEventItemData* record) override;
    void hideTeachTapScreenUi() override { hideTeach(); }
    void showTeachJoystickUi(PlotEventItemData* record) override;
    void hideTeachJoystickUi() override { hideTeach(); }
    // The hammer game stands still while a tutorial step is up.
    void setMiniGamePaused(bool paused) override;
    void setMainUILayerVisible(bool visible) override;

    // Where the tree stands: the field scene, else the running scene.
    static void setFieldSceneFinder(std::function<engine::Node*()> finder);

    static constexpr const char* kLayoutFile = "PlotEventUI.csb";
    static constexpr const char* kBgPanel = "bg_Panel";
    static constexpr const char* kSkipButton = "skip_Button";
    static inline const ScreenLayout kScreen{"PlotEventUILayer", kLayoutFile, {kBgPanel, kSkipButton}};

    static inline const ScreenLayout kSkipScreen{"SkipConfirmUI", "SkipConfirmUI.csb",
                                                 {"confirm_Button", "cancel_Button"}};
    static inline const ScreenLayout kDialogScreen{
        "DialogUI",
        "DialogUI.csb",
        {"bg_Panel", "leftDialog_Panel", "rightDialog_Panel", "leftNameBg_Image", "rightNameBg_Image",
         "leftName_Text", "rightName_Text", "leftDialog_Text", "rightDialog_Text", "leftArrow_Sprite",
         "rightArrow_Sprite"}};
    static inline const ScreenLayout kAsideScreen{"AsideUI", "AsideUI.csb",
                                                  {"bg_Panel", "chaTu_Image", "arrow_Sprite", "aside_Text"}};
    static inline const ScreenLayout kBubbleScreen{"BubbleDialog", "BubbleDialogNode.csb",
                                                   {"dialog_Text", "dialogBg_Image"}};
    static inline const ScreenLayout kAcceptScreen{
        "AcceptBTaskUI",
        "AcceptBTaskUI.csb",
        {"root_Panel", "accept_Button", "close_Button", "name_Text", "info_Text", "reward_ListView",
         "rewardTitle_Sprite"}};
    static inline const ScreenLayout kRewardRowScreen{
        "ItemNeedItemUI",
        "ItemNeedItemUI.csb",
        {"root_Panel", "icon_Image", "count_BitmapFontLabel", "name_Text", "yiYou_Image", "have_BitmapFontLabel"}};
    static inline const ScreenLayout kFightScreen{"FightConfirmUI", "FightConfirmUI.csb",
                                                  {"root_Panel", "fight_Button", "cancel_Button", "info_Text"}};
    static inline const ScreenLayout kTeachScreen{"TeachUI", "TeachUI.csb",
                                                  {"bg_Panel", "dialog_Panel", "dialog_Text", "arrow_Image"}};
    static inline const ScreenLayout kTeachMoveScreen{"TeachMoveUI", "TeachMoveUI.csb", {"tip_Text"}};

    static constexpr int kCoverTag = 101;
    static constexpr int kCoverZ = 101;
    static constexpr int kDialogZ = 102;
    static constexpr int kAsideZ = 103;
    static constexpr int kAcceptZ = 104;
    static constexpr int kFightZ = 105;
    static constexpr int kChoiceZ = 106;
    static constexpr int kTipsZ = 107;
    static constexpr int kTeachBgZ = 108;
    static constexpr int kTeachZ = 109;
    static constexpr int kSkipZ = 110;
    static constexpr int kSkipConfirmZ = 111;
    static constexpr int kSceneZ = 10000;

private:
    PlotEventUILayer();
    void eventRunningProcess(PlotEventRunningEvent* event);
    void shutdown();
    // Onto the battle or mini-game scene (away) or back to the field scene.
    void moveTree(bool away, engine::Node* to = nullptr);
    void removeCover();
    engine::Node* coverLayer(bool reuse);
    void dialogTextActionOver();
    void asideTextActionOver();
    // One step of a toast chain; kind 0 rewards, 1 team, 2 skills, 3 functions.
    void showTipsStep(int kind);
    void flyFunctionButton(int functionType);
    void hideTeach();
    // The button step once its widget stands still: passed at once when no finger can reach it.
    void pointAtTeachButton(PlotEventItemData* record, engine::ui::Widget* widget);
    // Until the step's widget has ended its slide (the display coming back, its buttons spreading,
    // a map marker under a moving camera), then the step; cancelled by another step or a hide.
    void waitForTeachWidget(PlotEventItemData* record);
    void teachWaitTick(float dt);
    void cancelTeachWait();
    static constexpr const char* kTeachWaitKey = "teachWait";
    // A widget under a paused node never ends its slide: it is judged where it stands by then.
    static constexpr float kTeachWaitLimitSeconds = 2.0f;
    void showTeachPointer(engine::ui::Widget* widget, engine::Node* overlay, int dir, int type, bool forButton);
    engine::Node* buildTeachBox(PlotEventItemData* record, int offx, int offy, float textOffsetX);
    engine::Node* getRewardItemLayout();
    void showNextChoice();

    // A widget of a panel loaded from the layout's file.
    template <class W>
    W* find(const ScreenLayout& layout, const std::string& name, engine::Node* root) const {
        _screen->_reporting = &layout;
        W* widget = _screen->findWidget<W>(name, root);
        _screen->_reporting = nullptr;
        return widget;
    }
    engine::ui::Button* bind(const ScreenLayout& layout, const std::string& name, std::function<void()> onTouchEnd,
                             int clickSound, engine::Node* root);

    PlotScreen* _screen = nullptr;       // owned
    // Cleared by the destructor: action callbacks check it first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    RichTextEx* _currentText = nullptr;  // not owned
    engine::Vector<DropItemDataManager*> _dropItemList;
    int _rewardTipType = 0;
    std::map<int, int> _functionTipMap;
    std::map<int, engine::ui::Widget*> _functionButtonMap;  // retained
    uint8_t _savedButtonOpacity = 255;
    bool _savedButtonVisible = true;
    engine::ui::Widget* _teachNode = nullptr;    // retained
    PlotEventItemData* _teachWaitRecord = nullptr;  // retained while a button step waits
    float _teachWaitSeconds = 0;
    engine::ui::Button* _skipButton = nullptr;   // retained
    bool _skipButtonBlocked = false;
    std::vector<engine::Node*> _bubbleNodes;  // children of the root
    std::map<int, int> _teamChangeMap;
    std::vector<std::string> _skillLearnTexts;
    // A choice of soul masters runs: _dropItemList holds its drops still to choose.
    bool _choosing = false;
    std::vector<int> _choiceTakenUids;  // picked for the earlier drops of this choice
};
