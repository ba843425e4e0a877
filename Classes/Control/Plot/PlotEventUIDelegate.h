#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector.h"

class DropItemDataManager;
class PlotEventItemData;

// What story commands ask of the story presentation layer. The layer lives in
// View and installs itself here; each show posts its reply when it is over.
class PlotEventUIDelegate : public engine::Ref {
public:
    // The installed layer, or null.
    static PlotEventUIDelegate* getDelegate();
    // Retains the new one, releases the old one.
    static void setDelegate(PlotEventUIDelegate* delegate);
    // What the story manager installs when none is: View's layer once View
    // has set its maker, else the layer that answers every step itself.
    static void setMaker(std::function<PlotEventUIDelegate*()> maker);
    static PlotEventUIDelegate* makeLayer();

    ~PlotEventUIDelegate() override = default;
    // Called when another delegate (or none) takes its place: stop showing and listening.
    virtual void uninstalled() {}
    virtual void refreshSkipButton(bool visible) = 0;
    virtual void showDialogPanel(PlotEventItemData* record) = 0;  // reply "talk" per tap
    virtual bool isDialogTextActionOver() = 0;
    virtual void stopDialogTextAction() = 0;
    virtual void hideDialogPanel() = 0;
    virtual void showAsidePanel(PlotEventItemData* record) = 0;  // reply "aside" per tap
    virtual bool isAsideTextActionOver() = 0;
    virtual void stopAsideTextAction() = 0;
    virtual void hideAsidePanel() = 0;
    virtual void showScreenSwitch(int type) = 0;  // reply "screen"
    virtual void hideScreenSwitch() = 0;
    virtual void showScreenFlash() = 0;  // reply "screenflash"
    virtual void hideScreenFlash() = 0;
    virtual void showScreenClose() = 0;  // no reply
    virtual void hideScreenClose() = 0;
    virtual void showAirTalk(int spriteType, int uid, const std::string& text) = 0;  // reply "airtalk"
    virtual void hideAirTalk() = 0;
    virtual void showAcceptBTaskPanel(int branchTaskId) = 0;  // reply "accepttask" 1 or 0
    virtual void showFightConfirmUi() = 0;                     // reply "fight" 1 or 0
    virtual void showTeachButtonUi(PlotEventItemData* record) = 0;  // reply "button"
    virtual void hideTeachButtonUi() = 0;

    // The steps below answer at once unless a layer shows them.
    virtual void setTouchEnable(bool enable) {}
    // Kind 1 "giveitem", 2 "submittask", 3 "costtaskitem" with 2, others no reply.
    virtual void showRewardItemTips(const engine::Vector<DropItemDataManager*>& drops, int kind);
    virtual void hideRewardItemTips() {}
    virtual void showTeamChangeTips(const std::map<int, int>& changes);  // reply "team"
    virtual void hideTeamChangeTips() {}
    virtual void showSkillLearnTips(const std::vector<std::string>& texts);  // reply "skill"
    virtual void hideSkillLearnTips() {}
    virtual void showChangeFunctionTips(const std::map<int, int>& functions);  // reply "function"
    virtual void showTeachTapScreenUi(PlotEventItemData* record);              // reply "tapscreen"
    virtual void hideTeachTapScreenUi() {}
    virtual void showTeachJoystickUi(PlotEventItemData* record) {}  // the map answers
    virtual void hideTeachJoystickUi() {}
    // The forging mini-game, when it is up, stops or resumes its falling items.
    virtual void setMiniGamePaused(bool paused) {}
    // The battle's heads-up display while a battle runs, else the field's.
    virtual void setMainUILayerVisible(bool visible) {}
    // Picks soul masters for each martial-soul cost: "costtaskitem" 1 when all are
    // picked (their uids stored on the drops), 0 when closed (no cost is waived).
    virtual void showChoiceHunShiUi(const engine::Vector<DropItemDataManager*>& drops);
    // The reply the reward tips of a kind end with.
    static void replyRewardTips(int kind);
};
