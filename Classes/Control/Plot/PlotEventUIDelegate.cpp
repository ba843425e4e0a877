#include "Control/Plot/PlotEventUIDelegate.h"

#include "Base/Event/PlotEvents.h"

namespace {
PlotEventUIDelegate* installed = nullptr;  // retained
}

PlotEventUIDelegate* PlotEventUIDelegate::getDelegate() { return installed; }

void PlotEventUIDelegate::setDelegate(PlotEventUIDelegate* delegate) {
    if (delegate == installed) return;
    if (delegate) delegate->retain();
    if (installed) installed->release();
    installed = delegate;
}

void PlotEventUIDelegate::showTeachTapScreenUi(PlotEventItemData*) { postPlotEventProcess("tapscreen"); }

void PlotEventUIDelegate::showRewardItemTips(const engine::Vector<DropItemDataManager*>&, int kind) {
    replyRewardTips(kind);
}

void PlotEventUIDelegate::replyRewardTips(int kind) {
    if (kind == 1) postPlotEventProcess("giveitem");
    else if (kind == 2) postPlotEventProcess("submittask");
    else if (kind == 3) postPlotEventProcess("costtaskitem", {2});
}

void PlotEventUIDelegate::showChoiceHunShiUi(const engine::Vector<DropItemDataManager*>&) {
    // Nobody to choose: closed, so no cost is waived.
    postPlotEventProcess("costtaskitem", {0});
}

void PlotEventUIDelegate::showTeamChangeTips(const std::map<int, int>&) { postPlotEventProcess("team"); }
void PlotEventUIDelegate::showSkillLearnTips(const std::vector<std::string>&) { postPlotEventProcess("skill"); }
void PlotEventUIDelegate::showChangeFunctionTips(const std::map<int, int>&) { postPlotEventProcess("function"); }
