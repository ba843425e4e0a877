#pragma once
#include <string>

#include "engine/Ref.h"

class PlotEventItemData;

// What story commands ask of the story presentation layer. The layer lives in
// View and installs itself here; each show posts its reply when it is over.
class PlotEventUIDelegate : public engine::Ref {
public:
    // The installed layer, or null.
    static PlotEventUIDelegate* getDelegate();
    // Retains the new one, releases the old one.
    static void setDelegate(PlotEventUIDelegate* delegate);

    ~PlotEventUIDelegate() override = default;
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
};
