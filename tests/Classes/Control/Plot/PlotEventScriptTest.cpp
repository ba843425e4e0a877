/*
 * Drives plot event scripts from JSON command lists and checks how they step, wait, jump, skip and
 * end. A test writes the record and the command file, fires the trigger, then moves the script on
 * with engine frames and posted replies. The outcome is read back from the current index, the
 * state of single commands, the story log and the recorded events. Commands normally begin on the
 * first frame after the trigger, so most tests call engine::host::step() once before they post a
 * reply.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Event/SaveGameEvent.h"
#include "Control/Plot/PlotEventItemData.h"
#include "PlotTestSupport.h"

using plottest::StoryTest;

namespace {

class PlotEventScriptTest : public StoryTest {
protected:
    // Starts record 11 with the given script on the trigger "tomap" 1.
    void start(const std::string& commands, int repeat = 0) {
        // The record is matched by its map condition: trigger value 1 meets "map":1. The repeat
        // number is pasted in as bare JSON, so repeat 0 gives "repeat":0.
        writeStory("pEventContents.json", R"([{"id":11,"type":"tomap","repeat":)" + std::to_string(repeat) +
                                              R"(,"conditions_add":{"map":1}}])");
        writeStory("pEvent11.json", commands);
        // Both files have to be written by now, because the script is loaded inside this call; the
        // log already names pEvent11.json when it returns.
        trigger("tomap", {1});
    }
    void skip() {
        postGameEvent<PlotEventSkipEvent>();
    }
    // Needs a running script, since script() is null once the event has ended. The index is a
    // position in the list, not a command id, and at() throws when it is out of range.
    EventState stateOf(int index) { return script()->getItems().at(index)->getEventState(); }
    int saves = 0;
    // Call this before start(), or saves made earlier go uncounted. The address of the counter
    // serves as the listener's key, which TearDown uses to remove it again.
    void countSaves() {
        GameEvent::addGameEventListener(typeid(SaveGameEvent), &saves, [this](engine::EventCustom*) {
            ++saves;
            savedWhileHappened.push_back(manager()->isEventHappened(11));
        });
    }
    // One entry for each save, telling whether event 11 was already recorded as happened at that
    // moment.
    std::vector<bool> savedWhileHappened;
    // The listener captures this fixture, so it is removed before the fixture goes away. Tests
    // that never called countSaves() pass through here too.
    void TearDown() override {
        GameEvent::removeAllGameEventListener(&saves);
        StoryTest::TearDown();
    }
};

// A reply has to fit in both type and number. While "wait" 1 is running, "wait" 2 has the wrong
// number and "talk" the wrong type, so the index stays at 0. The right reply ends the command and
// begins the next within the same call, which is why no further frame is stepped.
TEST_F(PlotEventScriptTest, CommandsRunOneAtATimeAndWaitForTheirOwnReplies) {
    start(R"([{"id":1,"type":"wait","parameters":{"type":1}},
              {"id":2,"type":"wait","parameters":{"type":2}}])");
    EXPECT_TRUE(storyLog() == std::vector<std::string>{"事件执行：pEvent11.json"});  // first step waits a frame
    engine::host::step();
    postPlotEventProcess("wait", {2});  // not its reply
    postPlotEventProcess("talk");
    EXPECT_EQ(script()->getCurrentIndex(), 0);
    postPlotEventProcess("wait", {1});
    EXPECT_EQ(script()->getCurrentIndex(), 1);
    postPlotEventProcess("wait", {2});
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_EQ(storyLog(), (std::vector<std::string>{"事件执行：pEvent11.json", "事件项开始:id=1,type=wait",
                                                    "事件项结束:id=1", "事件项开始:id=2,type=wait",
                                                    "事件项结束:id=2", "事件结束11"}));
    EXPECT_EQ(running(), (std::vector<std::string>{"PlotEventRunningEvent true", "PlotEventRunningEvent false"}));
}

// A "toplace" without parameters is answered while it is still beginning. The script must count
// that reply once: stepping both inside the begin and after it would jump over a command. One
// frame therefore finishes commands 1 and 2 and stops at the wait, index 2.
TEST_F(PlotEventScriptTest, AReplyPostedInsideACommandsOwnBeginStepsOnce) {
    start(R"([{"id":1,"type":"toplace"},{"id":2,"type":"toplace"},
              {"id":3,"type":"wait","parameters":{"type":1}}])");
    engine::host::step();
    EXPECT_EQ(script()->getCurrentIndex(), 2);
    EXPECT_EQ(stateOf(0), EventState_Done);
    EXPECT_EQ(stateOf(1), EventState_Done);
    EXPECT_EQ(stateOf(2), EventState_Running);
    EXPECT_EQ(storyLog()[3], "事件项开始:id=2,type=toplace");  // after the first one's end, not nested inside
    EXPECT_EQ(storyLog()[2], "事件项结束:id=1");
}

// An unknown type is refused by setKindMaker and dropped from a script, with a line in the log,
// while the commands around it stay. Of the three records here two items remain, so list positions
// no longer line up with the records in the file.
TEST_F(PlotEventScriptTest, TheFactoryKnowsTheKindsAndLeavesUnknownTypesOut) {
    EXPECT_EQ(PlotEventItem::kindTypes().size(), 47u);
    EXPECT_FALSE(PlotEventItem::setKindMaker("dance", [] { return nullptr; }));
    start(R"([{"id":1,"type":"dance"},{"id":2,"type":"screen"},{"id":3,"type":"wait","parameters":{"type":1}}])");
    ASSERT_EQ(script()->getItems().size(), 2u);
    EXPECT_TRUE(engine::logSink().contains("未知的事件项类型"));
    // Every kind is made by its own class.
    PlotEventItem::resetKindMakers();
    for (const std::string& type : PlotEventItem::kindTypes()) {
        rapidjson::Document record;
        // The record holds nothing but an id and a type, so each kind also has to be creatable
        // without parameters, texts or sounds.
        record.Parse((R"({"id":1,"type":")" + type + R"("})").c_str());
        auto* data = PlotEventItemData::create();
        data->decode(record);
        PlotEventItem* item = PlotEventItem::create(data);
        ASSERT_NE(item, nullptr) << type;
        EXPECT_TRUE(item->compareType(type));
    }
}

// Even with nothing to run, the event counts as running until the first frame, so listeners get
// the start notice and the end notice as a pair.
TEST_F(PlotEventScriptTest, EmptyScriptEndsOnItsFirstStepAndIsRecorded) {
    start("[]");
    EXPECT_TRUE(manager()->getIsEventRunning());
    engine::host::step();
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_TRUE(manager()->isEventHappened(11));
    EXPECT_EQ(running(), (std::vector<std::string>{"PlotEventRunningEvent true", "PlotEventRunningEvent false"}));
}

// The early begin needs both conditions: "screenclose" comes first and at least one more command
// follows. The second case fails on the count, the third on the order.
TEST_F(PlotEventScriptTest, AnOpeningCoverIsBegunAtTheStartOfAnEventScriptOfSeveralCommands) {
    struct Case {
        const char* commands;
        bool earlyCover;
    } cases[] = {
        {R"([{"id":1,"type":"screenclose"},{"id":2,"type":"wait","parameters":{"type":1}}])", true},
        {R"([{"id":1,"type":"screenclose"}])", false},
        {R"([{"id":2,"type":"wait","parameters":{"type":1}},{"id":1,"type":"screenclose"}])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commands);
        engine::logSink().clear();
        start(c.commands);
        // No frame has been stepped yet, so this line can only be in the log if the cover was
        // begun during the trigger itself.
        EXPECT_EQ(engine::logSink().hasLine("事件项开始:id=1,type=screenclose"), c.earlyCover);
        if (c.earlyCover) {
            EXPECT_EQ(script()->getCurrentIndex(), 0);
            engine::host::step();
            EXPECT_EQ(script()->getCurrentIndex(), 1);  // the cover stepped on once, not twice
            EXPECT_EQ(stateOf(1), EventState_Running);
        }
        // Each case uses record 11 again, so the running event is ended and both managers are
        // dropped before the next one starts.
        manager()->eventForceEnd(0);
        PlotEventManager::destroyInstance();
        SaveManager::destroyInstance();
    }
    // A talk script never begins its cover early.
    writeStory("pEventContents.json", "[]");
    writeStory("pEventTalk5.json", R"([{"id":1,"type":"screenclose"},{"id":2,"type":"wait"}])");
    engine::logSink().clear();
    trigger("talk", {5});
    EXPECT_FALSE(engine::logSink().hasLine("事件项开始:id=1,type=screenclose"));
}

// After a forced end a late reply must not wake the script: "wait" 1 would have led on to command
// 2. Ended with 1, the event is still recorded as happened although its second command never
// began.
TEST_F(PlotEventScriptTest, AForcedEndLeavesTheRestUnbegun) {
    start(R"([{"id":1,"type":"wait","parameters":{"type":1}},{"id":2,"type":"wait"}])");
    engine::host::step();
    // The manager lets go of the script when the event ends. The guard keeps the object alive so
    // that its items can still be read through the plain pointer below.
    engine::RefGuard keep(script());
    PlotEvent* ended = script();
    manager()->eventForceEnd(1);
    postPlotEventProcess("wait", {1});
    EXPECT_EQ(ended->getItems().at(1)->getEventState(), EventState_NotBegun);
    EXPECT_FALSE(engine::logSink().contains("事件项开始:id=2"));
    EXPECT_TRUE(manager()->isEventHappened(11));
}

// Jumps take a command id, not a list position: id 1 is index 0. The index goes 0, then 1 on the
// reply, back to 0 on the jump, and to 1 again because id 42 does not exist and the script simply
// moves on to the next command.
TEST_F(PlotEventScriptTest, JumpsRunCommandsAgainAndAMissingTargetGoesOn) {
    start(R"([{"id":1,"type":"wait","parameters":{"type":1}},
              {"id":2,"type":"wait","parameters":{"type":2}},
              {"id":3,"type":"wait","parameters":{"type":3}}])");
    engine::host::step();
    postPlotEventProcess("wait", {1});
    manager()->gotoEventItem(1, false);
    EXPECT_EQ(script()->getCurrentIndex(), 0);
    EXPECT_EQ(stateOf(0), EventState_Running);  // begun again
    manager()->gotoEventItem(42, false);
    EXPECT_EQ(script()->getCurrentIndex(), 1);
}

// The skip closes the running talk, passes the second one without opening a panel, carries out the
// save, passes the third talk and stops at the wait, index 4. Saves are thus not lost by skipping,
// and a command that refuses to be skipped still gets its normal begin.
TEST_F(PlotEventScriptTest, SkipRunsTheRemainingSkipRulesAndStopsAtTheFirstThatRefuses) {
    countSaves();
    start(R"([{"id":1,"type":"talk","text":"甲:一"},{"id":2,"type":"talk","text":"乙:二"},
              {"id":3,"type":"save"},{"id":4,"type":"talk","text":"甲:三"},
              {"id":5,"type":"wait","parameters":{"type":9}},{"id":6,"type":"talk","text":"乙:四"}])");
    engine::host::step();
    ASSERT_EQ(ui->shown, (std::vector<std::string>{"dialog"}));
    skip();
    EXPECT_EQ(ui->shown, (std::vector<std::string>{"dialog", "hidedialog"}));  // only the running one had a panel
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(script()->getCurrentIndex(), 4);
    EXPECT_EQ(stateOf(1), EventState_Done);
    EXPECT_EQ(stateOf(3), EventState_Done);
    EXPECT_EQ(stateOf(4), EventState_Running);  // begun the ordinary way
    EXPECT_EQ(stateOf(5), EventState_NotBegun);
    EXPECT_FALSE(script()->isSkipping());
    postPlotEventProcess("wait", {9});
    EXPECT_EQ(stateOf(5), EventState_Running);  // replies are taken again
}

// When the skip runs to the end of the script, the save has to come after event 11 is recorded, or
// the saved state would lack it. The single true entry shows both the order and that only one save
// was made.
TEST_F(PlotEventScriptTest, SkipPastALastSaveSavesAfterTheEndIsRecorded) {
    countSaves();
    start(R"([{"id":1,"type":"talk","text":"甲:一"},{"id":2,"type":"save"}])");
    engine::host::step();
    skip();
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_EQ(savedWhileHappened, (std::vector<bool>{true}));
    EXPECT_EQ(running(), (std::vector<std::string>{"PlotEventRunningEvent true", "PlotEventRunningEvent false"}));
}

// Ending from inside one's own call: the end command, a reply during dispatch,
// the save command as last step. ASan reports any object freed on its own stack.
TEST_F(PlotEventScriptTest, ScriptsEndedFromInsideTheirOwnCallsOutliveTheCall) {
    struct Case {
        const char* commands;
        const char* reply;  // posted after the first step, "" none
        bool recorded;
    } cases[] = {
        {R"([{"id":1,"type":"end","parameters":{"state":1}},{"id":2,"type":"wait"}])", "", true},
        {R"([{"id":1,"type":"wait","parameters":{"type":1}}])", "wait", true},
        {R"([{"id":1,"type":"save"}])", "", true},
        {R"([{"id":1,"type":"toplace"}])", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commands);
        start(c.commands);
        engine::host::step();
        // Tests the first character, so an empty string posts nothing. Those cases have to end by
        // themselves in the frame above.
        if (*c.reply) postPlotEventProcess(c.reply, {1});
        EXPECT_FALSE(manager()->getIsEventRunning());
        EXPECT_EQ(script(), nullptr);
        EXPECT_EQ(manager()->isEventHappened(11), c.recorded);
        // One more frame after the end, so that anything put off until later would run now, with
        // the script already gone.
        engine::host::step();
        PlotEventManager::destroyInstance();
        SaveManager::destroyInstance();
    }
}

TEST_F(PlotEventScriptTest, InstantChainsStepInALoopAndALoopThatNeverWaitsEndsTheScript) {
    // A long chain of instant commands does not nest one call per command.
    std::string chain = "[";
    // Puts a comma before each command but the first, giving ids 1 to 3000 in one array. All of
    // them must finish in a single frame without being taken for an endless loop, so the event is
    // recorded as happened.
    for (int i = 1; i <= 3000; ++i) chain += std::string(i > 1 ? "," : "") + R"({"id":)" + std::to_string(i) + R"(,"type":"toplace"})";
    start(chain + "]");
    engine::host::step();
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_TRUE(manager()->isEventHappened(11));
    PlotEventManager::destroyInstance();
    SaveManager::destroyInstance();

    engine::logSink().clear();
    // The replacement has to finish without waiting, so that "goto" leads straight back to id 1
    // within the same frame and command 3 is never reached. The script is then ended by force and,
    // unlike the long chain, not recorded as happened.
    PlotEventItem::setKindMaker("screen", [] { return new plottest::InstantEndDouble(); });
    start(R"([{"id":1,"type":"screen"},{"id":2,"type":"goto","parameters":{"id":1}},{"id":3,"type":"wait"}])");
    engine::host::step();
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_FALSE(manager()->isEventHappened(11));
    EXPECT_TRUE(engine::logSink().contains("判定为死循环"));
    EXPECT_TRUE(engine::logSink().hasLine("事件强制结束====eventId=11"));
}

// The talk waits for a reply, so this script only starts circling once skipping passes the talk
// and "goto" leads back to it. The skip needs its own way out of the loop, or the call would never
// return.
TEST_F(PlotEventScriptTest, ASkipThatGoesRoundForeverEndsTheScript) {
    start(R"([{"id":1,"type":"talk","text":"甲:一"},{"id":2,"type":"goto","parameters":{"id":1}}])");
    engine::host::step();
    skip();
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_TRUE(engine::logSink().contains("判定为死循环"));
}

// While the text is still being written, the first reply only completes the line ("stopdialog")
// and the index stays at 0. The second reply closes the panel and moves on.
TEST_F(PlotEventScriptTest, TalkCompletesAWritingLineFirstThenEnds) {
    start(R"([{"id":1,"type":"talk","text":"甲:一"},{"id":2,"type":"wait","parameters":{"type":1}}])");
    engine::host::step();
    ui->textOver = false;
    postPlotEventProcess("talk");
    EXPECT_EQ(script()->getCurrentIndex(), 0);
    postPlotEventProcess("talk");
    EXPECT_EQ(script()->getCurrentIndex(), 1);
    EXPECT_EQ(ui->shown, (std::vector<std::string>{"dialog", "stopdialog", "hidedialog"}));
}

}  // namespace
