#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Base/Event/PlotEvents.h"
#include "Base/Util/Scramble.h"
#include "Control/Plot/PlotEventContent.h"
#include "Control/Plot/PlotEventItem.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Control/Plot/PlotMapStage.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Task/BranchTaskItem.h"
#include "Control/Task/MainTaskItem.h"
#include "Control/Task/TaskManager.h"
#include "Data/Save/SaveManager.h"
#include "EventRecorder.h"
#include "TableText.h"
#include "TestEnv.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace plottest {

// The tasks a story's conditions ask about, held by the game's own task
// manager: one main task and one branch task in the states given, on
// two-row tables. The end takes the manager and the tables away.
class HeldTasks {
public:
    HeldTasks(int mainId, int mainState, int branchId, int branchState) {
        const std::string row = "0,0,\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"";
        const std::string columns =
            R"("keyId","name","conditionType","conditions","counts","conditionAny","dataType","costIds","costCounts",)"
            R"("rewardIds","rewardCounts","dispatchNpcs","dispatchExits","submitNpcs","submitExits","targetNpcs")";
        const std::string main = std::to_string(mainId), branch = std::to_string(branchId);
        testenv::loadTableText("{\"MainTask\": {\"columnNames\": [" + columns + ",\"nextTaskId\"], \"" + main + "\": [" +
                                   main + ",\"main\",4,\"2000202\",\"1\"," + row + ",0]},\n" +
                                   "\"BranchTask\": {\"columnNames\": [" + columns +
                                   ",\"conditions_mtask\",\"conditions_btask\"], \"" + branch + "\": [" + branch +
                                   ",\"branch\",4,\"2000202\",\"1\"," + row + ",\"0\",\"0\"]}}",
                               "heldtasks.data");
        auto* tasks = TaskManager::getInstance();
        MainTaskItem* m = tasks->addMainTaskItem(mainId);
        BranchTaskItem* b = tasks->addBranchTaskItem(branchId);
        if (!m || !b) {
            ADD_FAILURE() << "the held tasks' rows did not load";
            return;
        }
        m->setTaskState(mainState);
        b->setTaskState(branchState);
    }
    ~HeldTasks() {
        TaskManager::destroyInstance();
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
    }
    HeldTasks(const HeldTasks&) = delete;
    HeldTasks& operator=(const HeldTasks&) = delete;
};

// A story layer that shows nothing and never answers: tests post the replies.
class QuietUI : public PlotEventUIDelegate {
public:
    static QuietUI* create() {
        auto* p = new QuietUI();
        p->autorelease();
        return p;
    }
    void refreshSkipButton(bool) override {}
    void showDialogPanel(PlotEventItemData*) override { shown.push_back("dialog"); }
    bool isDialogTextActionOver() override { return textOver; }
    void stopDialogTextAction() override { textOver = true; shown.push_back("stopdialog"); }
    void hideDialogPanel() override { shown.push_back("hidedialog"); }
    void showAsidePanel(PlotEventItemData*) override {}
    bool isAsideTextActionOver() override { return true; }
    void stopAsideTextAction() override {}
    void hideAsidePanel() override {}
    void showScreenSwitch(int) override {}
    void hideScreenSwitch() override {}
    void showScreenFlash() override {}
    void hideScreenFlash() override {}
    void showScreenClose() override {}
    void hideScreenClose() override {}
    void showAirTalk(int, int, const std::string&) override {}
    void hideAirTalk() override {}
    void showAcceptBTaskPanel(int) override {}
    void showFightConfirmUi() override {}
    void showTeachButtonUi(PlotEventItemData*) override {}
    void hideTeachButtonUi() override {}
    std::vector<std::string> shown;
    bool textOver = true;
};

// Waits for "wait" with its "type" as first integer; cannot be skipped.
class WaitDouble : public PlotEventItem {
public:
    void process(std::string type, std::vector<int> params) override {
        if (compareType(type) && !params.empty() && params[0] == _data->getParameter("type")) end();
    }
    bool skip() override { return false; }
};

// Posts its own reply from inside its begin, as an actor placed at once does.
class InstantReplyDouble : public PlotEventItem {
public:
    void begin() override {
        PlotEventItem::begin();
        postPlotEventProcess("toplace", {1, 0});
    }
    void process(std::string type, std::vector<int>) override {
        if (compareType(type) && _state == EventState_Running) end();
    }
};

// Ends at once from its begin.
class InstantEndDouble : public PlotEventItem {
public:
    void begin() override {
        PlotEventItem::begin();
        end();
    }
};

// Jumps to command "id" unconditionally, also while skipping.
class GotoDouble : public PlotEventItem {
public:
    void begin() override {
        PlotEventItem::begin();
        PlotEventManager::getInstance()->gotoEventItem(_data->getParameter("id"), false);
    }
    bool skip() override {
        PlotEventItem::skip();
        PlotEventManager::getInstance()->gotoEventItem(_data->getParameter("id"), true);
        return true;
    }
};

// A fresh runtime with a running scene, a private story folder searched first,
// a quiet story layer and the story doubles above.
class StoryTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::host::step();
        _stories = testenv::makeTempDir("stories");
        engine::FileUtils::getInstance()->setSearchPaths({_stories});
        ui = QuietUI::create();
        PlotEventUIDelegate::setDelegate(ui);
        PlotEventItem::setKindMaker("wait", [] { return new WaitDouble(); });
        PlotEventItem::setKindMaker("toplace", [] { return new InstantReplyDouble(); });
        PlotEventItem::setKindMaker("goto", [] { return new GotoDouble(); });
        recorder = std::make_unique<eventtest::EventRecorder>();
        engine::logSink().clear();
    }
    void TearDown() override {
        recorder.reset();
        PlotEventManager::destroyInstance();
        TeachManager::destroyInstance();
        SaveManager::destroyInstance();
        PlotEventUIDelegate::setDelegate(nullptr);
        PlotMapStage::setStage(nullptr);
        PlotEventItem::resetKindMakers();
        PlotEventContent::resetTaskQuery();
        testenv::EngineTest::TearDown();
    }
    // Writes a scrambled story file into the private folder.
    void writeStory(const std::string& name, const std::string& json) {
        testenv::writeFile(_stories + name, scrambleText(json));
    }
    PlotEventManager* manager() { return PlotEventManager::getInstance(); }
    // Posts a trigger with the manager listening.
    void trigger(const std::string& type, const std::vector<int>& params = {}) {
        manager();
        postPlotEventTrigger(type, params);
    }
    PlotEvent* script() { return manager()->getPlotEvent(); }
    // Log lines that start with one of the story's own prefixes, in order.
    std::vector<std::string> storyLog() const {
        std::vector<std::string> out;
        for (const auto& l : engine::logSink().lines())
            if (l.rfind("事件", 0) == 0 || l.rfind("谈话", 0) == 0 || l.rfind("支线", 0) == 0) out.push_back(l);
        return out;
    }
    // The recorded lines of one event class, in order.
    std::vector<std::string> recorded(const std::string& eventClass) const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind(eventClass, 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> running() const { return recorded("PlotEventRunningEvent"); }
    QuietUI* ui = nullptr;
    std::unique_ptr<eventtest::EventRecorder> recorder;

private:
    std::string _stories;
};

}  // namespace plottest
