#include "Control/Plot/PlotEventUIAutoReply.h"

#include <new>

#include "Base/Event/PlotEvents.h"
#include "Control/Plot/PlotEventItemData.h"
#include "Control/Plot/TeachManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

PlotEventUIAutoReply* PlotEventUIAutoReply::create() {
    auto* p = new (std::nothrow) PlotEventUIAutoReply();
    if (p) p->autorelease();
    return p;
}

PlotEventUIAutoReply::~PlotEventUIAutoReply() {
    if (engine::Director::isInstance())
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void PlotEventUIAutoReply::replyNextFrame(const std::string& type, std::vector<int> params) {
    std::string key = "reply" + std::to_string(_pending++);
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [this, type, params](float) {
            std::string shown = type;
            for (int p : params) shown += ":" + std::to_string(p);
            _posted.push_back(shown);
            engine::log("剧情层自动回复：%s", shown.c_str());
            postPlotEventProcess(type, params);
        },
        this, 0.0f, key);
}

void PlotEventUIAutoReply::showDialogPanel(PlotEventItemData*) { replyNextFrame("talk"); }
void PlotEventUIAutoReply::showAsidePanel(PlotEventItemData*) { replyNextFrame("aside"); }
void PlotEventUIAutoReply::showScreenSwitch(int) { replyNextFrame("screen"); }
void PlotEventUIAutoReply::showScreenFlash() { replyNextFrame("screenflash"); }
void PlotEventUIAutoReply::showAirTalk(int, int, const std::string&) { replyNextFrame("airtalk"); }
void PlotEventUIAutoReply::showAcceptBTaskPanel(int) { replyNextFrame("accepttask", {1}); }
void PlotEventUIAutoReply::showFightConfirmUi() { replyNextFrame("fight", {1}); }

void PlotEventUIAutoReply::showTeachButtonUi(PlotEventItemData* record) {
    // As the real layer: nothing to point at answers at once.
    if (!TeachManager::getInstance()->setCurrentTeachNode(record ? record->getNodeKey() : std::string()))
        postPlotEventProcess("button");
}

void PlotEventUIAutoReply::showTeachTapScreenUi(PlotEventItemData* record) {
    std::string key = record ? record->getNodeKey() : std::string();
    if (!key.empty() && !TeachManager::getInstance()->getTeachNode(key)) {
        postPlotEventProcess("tapscreen");
        return;
    }
    replyNextFrame("tapscreen");
}

void PlotEventUIAutoReply::showTeachJoystickUi(PlotEventItemData* record) {
    if (record) replyNextFrame("joystick", {record->getParameter("x"), record->getParameter("y")});
}

void PlotEventUIAutoReply::showRewardItemTips(const engine::Vector<DropItemDataManager*>&, int kind) {
    if (kind == 1) replyNextFrame("giveitem");
    else if (kind == 2) replyNextFrame("submittask");
    else if (kind == 3) replyNextFrame("costtaskitem", {2});
}

// Nobody picks: the choice is closed, so the script ends with its costs unpaid.
void PlotEventUIAutoReply::showChoiceHunShiUi(const engine::Vector<DropItemDataManager*>&) {
    replyNextFrame("costtaskitem", {0});
}

void PlotEventUIAutoReply::showTeamChangeTips(const std::map<int, int>&) { replyNextFrame("team"); }
void PlotEventUIAutoReply::showSkillLearnTips(const std::vector<std::string>&) { replyNextFrame("skill"); }
void PlotEventUIAutoReply::showChangeFunctionTips(const std::map<int, int>&) { replyNextFrame("function"); }
