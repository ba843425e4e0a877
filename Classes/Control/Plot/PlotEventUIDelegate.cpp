#include "Control/Plot/PlotEventUIDelegate.h"

#include "Base/Event/PlotEvents.h"
#include "Control/Plot/PlotEventUIAutoReply.h"
#include "Data/Player/DropItemDataManager.h"

namespace {
PlotEventUIDelegate* installed = nullptr;  // retained
std::function<PlotEventUIDelegate*()>& maker() {
    static std::function<PlotEventUIDelegate*()> m;
    return m;
}
}  // namespace

void PlotEventUIDelegate::setMaker(std::function<PlotEventUIDelegate*()> m) { maker() = std::move(m); }

PlotEventUIDelegate* PlotEventUIDelegate::makeLayer() {
    if (maker()) {
        if (PlotEventUIDelegate* made = maker()()) return made;
    }
    return PlotEventUIAutoReply::create();
}

void PlotEventUIDelegate::showRewardItemTips(const engine::Vector<DropItemDataManager*>&, int kind) {
    if (kind == 1) postPlotEventProcess("giveitem");
    else if (kind == 2) postPlotEventProcess("submittask");
    else if (kind == 3) postPlotEventProcess("costtaskitem", {2});
}
void PlotEventUIDelegate::showTeamChangeTips(const std::map<int, int>&) { postPlotEventProcess("team"); }
void PlotEventUIDelegate::showSkillLearnTips(const std::vector<std::string>&) { postPlotEventProcess("skill"); }
void PlotEventUIDelegate::showChangeFunctionTips(const std::map<int, int>&) { postPlotEventProcess("function"); }
void PlotEventUIDelegate::showTeachTapScreenUi(PlotEventItemData*) { postPlotEventProcess("tapscreen"); }

PlotEventUIDelegate* PlotEventUIDelegate::getDelegate() { return installed; }

void PlotEventUIDelegate::setDelegate(PlotEventUIDelegate* delegate) {
    if (delegate == installed) return;
    if (delegate) delegate->retain();
    PlotEventUIDelegate* old = installed;
    installed = delegate;
    if (old) {
        old->uninstalled();
        old->release();
    }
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

