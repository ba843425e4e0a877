#pragma once
#include <string>
#include <vector>

#include "Control/Plot/PlotEventUIDelegate.h"

// The story layer where View installs none (Control on its own): shows nothing
// and posts each reply on the next frame, as a player tapping through would. The tutorial
// button step points the guide at the widget and waits for its real touch.
class PlotEventUIAutoReply : public PlotEventUIDelegate {
public:
    static PlotEventUIAutoReply* create();
    ~PlotEventUIAutoReply() override;

    void refreshSkipButton(bool visible) override {}
    void showDialogPanel(PlotEventItemData* record) override;
    bool isDialogTextActionOver() override { return true; }
    void stopDialogTextAction() override {}
    void hideDialogPanel() override {}
    void showAsidePanel(PlotEventItemData* record) override;
    bool isAsideTextActionOver() override { return true; }
    void stopAsideTextAction() override {}
    void hideAsidePanel() override {}
    void showScreenSwitch(int type) override;
    void hideScreenSwitch() override {}
    void showScreenFlash() override;
    void hideScreenFlash() override {}
    void showScreenClose() override {}
    void hideScreenClose() override {}
    void showAirTalk(int spriteType, int uid, const std::string& text) override;
    void hideAirTalk() override {}
    void showAcceptBTaskPanel(int branchTaskId) override;
    void showFightConfirmUi() override;
    void showTeachButtonUi(PlotEventItemData* record) override;
    void hideTeachButtonUi() override {}
    void showTeachTapScreenUi(PlotEventItemData* record) override;
    // As the hero walking there: "joystick" with the target tile.
    void showTeachJoystickUi(PlotEventItemData* record) override;
    void showRewardItemTips(const engine::Vector<DropItemDataManager*>& drops, int kind) override;
    void showChoiceHunShiUi(const engine::Vector<DropItemDataManager*>& drops) override;
    void showTeamChangeTips(const std::map<int, int>& changes) override;
    void showSkillLearnTips(const std::vector<std::string>& texts) override;
    void showChangeFunctionTips(const std::map<int, int>& functions) override;

    // The replies posted so far, "type" or "type:1" (tests and the host log).
    const std::vector<std::string>& getPosted() const { return _posted; }

private:
    PlotEventUIAutoReply() = default;
    void replyNextFrame(const std::string& type, std::vector<int> params = {});
    std::vector<std::string> _posted;
    int _pending = 0;
};
