#include <gtest/gtest.h>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/FunctionStateChangeEvent.h"
#include "Base/Event/SaveGameEvent.h"
#include "CommandTestSupport.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"

using commandtest::CommandTest;
using commandtest::Reply;

namespace {

class FlowCommandTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        player = PlayerDataManager::create();
        player->setPlayerType(PLAYER_TYPE_SELF);
        DataManager::getInstance()->setPlayerDataManager(player);
        recorder->listen<SaveGameEvent>("SaveGameEvent", nullptr);
        listenToRequests();
        // Main task 3 is ongoing, branch task 2001 reached.
        tasks = std::make_unique<plottest::HeldTasks>(3, TaskState_Ongoing, 2001, TaskState_Reached);
    }
    void TearDown() override {
        tasks.reset();
        CommandTest::TearDown();
        GameSession::end();
    }
    // A field scene taking screen requests, and the function changes.
    void listenToRequests() {
        recorder->listen<OpenUiEvent>("ui", [](OpenUiEvent* e) {
            return std::to_string(e->getType()) + " " + std::to_string(e->getUiId()) + " " +
                   eventtest::joined(e->getParameters());
        });
        recorder->listen<FunctionStateChangeEvent>("function", [](FunctionStateChangeEvent* e) {
            return std::to_string(e->getFunctionTypeId()) + "=" + std::to_string(e->getState());
        });
    }
    std::string asked() {
        for (const auto& l : recorder->lines)
            if (l.rfind("ui ", 0) == 0 || l.rfind("function ", 0) == 0) requests.push_back(l);
        recorder->clear();
        std::string s = commandtest::joinedLines(requests);
        requests.clear();
        return s;
    }
    PlayerDataManager* player = nullptr;
    std::unique_ptr<plottest::HeldTasks> tasks;
    std::vector<std::string> requests;
};

TEST_F(FlowCommandTest, GotoTakesTheFirstEntryThatHolds) {
    player->setNpcFightState(301, 1);
    player->setIArenaState(2, 3);
    const struct {
        const char* parameters;
        int happened;  // a story event recorded before
        int at;
        EventState state;
    } cases[] = {
        {R"({"event":5,"state":1,"id":10})", 5, 10, EventState_Running},
        {R"({"event":5,"state":1,"id":10})", 0, 2, EventState_Done},
        {R"([{"event":5,"state":0,"id":10},{"mtask":3,"state":3,"id":20}])", 5, 20, EventState_Running},
        {R"([{"mtask":3,"state":4,"id":10},{"btask":2001,"state":4,"id":20}])", 0, 20, EventState_Running},
        {R"({"initid":1,"id":10})", 0, 2, EventState_Done},
        {R"({"state":1,"id":10})", 0, 2, EventState_Done},
        {R"({"npcid":7,"id":10})", 0, 2, EventState_Done},  // not started by talking to NPC 7
        {R"({"npcfight":301,"state":1,"id":10})", 0, 10, EventState_Running},
        {R"({"npcfight":302,"state":0,"id":20})", 0, 20, EventState_Running},
        {R"({"iarenaid":2,"state":3,"id":10})", 0, 10, EventState_Running},
        {R"({"event":5,"state":0,"id":99})", 0, 2, EventState_Running},  // a missing target goes on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        if (c.happened) manager()->setEventHappened(c.happened);
        run(std::string(R"({"id":1,"type":"goto","parameters":)") + c.parameters + "}");
        EXPECT_EQ(at(), c.at);
        EXPECT_EQ(commandState(), c.state);
        manager()->setEventHappened(5, false);
    }
}

TEST_F(FlowCommandTest, AGotoSkippedBeforeItBeganSkipsOnFromItsTarget) {
    player->setIArenaState(2, 3);
    run(R"({"id":1,"type":"goto","parameters":[{"iarenaid":2,"state":1,"id":10},{"iarenaid":2,"state":3,"id":20}]})",
        true);
    EXPECT_EQ(at(), 20);  // the skip stopped at the target's wait, not at 2 or 10
    EXPECT_EQ(commandState(), EventState_Done);
}

TEST_F(FlowCommandTest, EndEventStateInitAndSave) {
    run(R"({"id":1,"type":"end","parameters":{"state":1}})");
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_TRUE(manager()->isEventHappened(11));
    manager()->setEventHappened(11, false);
    run(R"({"id":1,"type":"end"})", true);  // the skip stops at it and it ends the script
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_FALSE(manager()->isEventHappened(11));

    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped);
        manager()->setEventHappened(8);
        run(R"({"id":1,"type":"eventstate","parameters":[{"eventid":7,"state":1},{"eventid":8}]})", skipped);
        EXPECT_TRUE(manager()->isEventHappened(7));
        EXPECT_FALSE(manager()->isEventHappened(8));
        EXPECT_EQ(commandState(), EventState_Done);
        EXPECT_EQ(at(), 2);
        manager()->setEventHappened(7, false);
    }

    recorder->clear();
    run(R"({"id":1,"type":"save"})");
    EXPECT_EQ(recorded("SaveGameEvent").size(), 1u);
    EXPECT_EQ(at(), 2);
    recorder->clear();
    run(R"({"id":1,"type":"save"})", true);
    EXPECT_EQ(recorded("SaveGameEvent").size(), 1u);  // saved by the skip, once

    run(R"({"id":1,"type":"init","parameters":{"id":1}})");
    EXPECT_EQ(commandState(), EventState_Done);
    EXPECT_EQ(at(), 2);
}

TEST_F(FlowCommandTest, ScreensOpenCloseAndReply) {
    const struct {
        const char* command;
        std::vector<Reply> replies;
        const char* requests;
        const char* calls;
        int at;
    } cases[] = {
        {R"({"id":1,"type":"openui","parameters":{"uiid":5,"par1":3}})", {}, "ui 1 5 3,0", "skip off", 1},
        {R"({"id":1,"type":"openui","parameters":{"uiid":5}})", {{"closeui", {1}}, {"openui", {}}}, "ui 1 5 0,0",
         "skip off", 2},
        {R"({"id":1,"type":"closeui","parameters":{"uiid":5,"auto":1,"yes":10}})", {{"closeui", {1}}}, "ui 0 5 ", "",
         10},
        // No screen number: no screen would ever answer.
        {R"({"id":1,"type":"openui"})", {}, "", "", 2},
        {R"({"id":1,"type":"closeui","parameters":{"auto":1}})", {}, "", "touch on", 2},
        {R"({"id":1,"type":"closeui","parameters":{"uiid":5,"yes":10,"no":20}})", {{"closeui", {0}}}, "",
         "touch off;skip off", 20},
        {R"({"id":1,"type":"closeui","parameters":{"uiid":5,"yes":10}})", {{"closeui", {0}}}, "",
         "touch off;skip off;touch on", 2},
        {R"({"id":1,"type":"function","parameters":[{"id":3,"state":1},{"id":4,"state":1,"tip":0}]})",
         {}, "function 3=1;function 4=1", "skip on;function tips 3=1", 1},
        {R"({"id":1,"type":"function","parameters":[{"id":3,"state":1},{"id":3,"state":0}]})", {{"function", {}}},
         "function 3=1;function 3=0", "skip on;function tips 3=1", 2},
        {R"({"id":1,"type":"function","parameters":{"id":4,"state":0,"tip":0}})", {}, "function 4=0", "skip on", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command);
        feed(c.replies);
        EXPECT_EQ(asked(), c.requests);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(at(), c.at);
    }
}

TEST_F(FlowCommandTest, ScreenCommandsSkipped) {
    run(R"({"id":1,"type":"openui","parameters":{"uiid":5}})", true);  // stops and opens
    EXPECT_EQ(asked(), "ui 1 5 0,0");
    EXPECT_EQ(at(), 1);
    run(R"({"id":1,"type":"closeui","parameters":{"uiid":5,"auto":1}})", true);
    EXPECT_EQ(asked(), "ui 0 5 ");
    EXPECT_EQ(at(), 1);
    run(R"({"id":1,"type":"function","parameters":[{"id":3,"state":1}]})", true);  // changes, no tips
    EXPECT_EQ(asked(), "function 3=1");
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(at(), 2);
}

TEST_F(FlowCommandTest, WithoutAFieldSceneScreenCommandsEndAtOnceAndFunctionsGoToThePlayer) {
    recorder = std::make_unique<eventtest::EventRecorder>();  // nobody takes screen requests
    run(R"({"id":1,"type":"openui","parameters":{"uiid":5}})");
    EXPECT_EQ(at(), 2);
    run(R"({"id":1,"type":"closeui","parameters":{"uiid":5,"auto":1}})");
    EXPECT_EQ(at(), 2);
    EXPECT_TRUE(engine::logSink().contains("没有场景关闭界面"));
    run(R"({"id":1,"type":"function","parameters":{"id":6,"state":1,"tip":0}})");
    EXPECT_EQ(player->getFunctionState(6), 1);
}

}  // namespace
