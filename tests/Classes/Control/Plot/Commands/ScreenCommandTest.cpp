#include <gtest/gtest.h>

#include "CommandTestSupport.h"

using commandtest::CommandTest;
using commandtest::Reply;

namespace {

class ScreenCommandTest : public CommandTest {};

struct Case {
    const char* command;
    std::vector<Reply> replies;
    const char* calls;  // the story layer's calls, in order
    EventState state;
    int at;  // the command running afterwards (1 itself, 2 the next)
};

TEST_F(ScreenCommandTest, EachKindBeginsAndEndsOnItsOwnReply) {
    const Case cases[] = {
        {R"({"id":1,"type":"talk","text":"甲:你好"})", {}, "dialog;skip on", EventState_Running, 1},
        {R"({"id":1,"type":"talk","text":"甲:你好"})", {{"aside", {}}, {"talk", {}}}, "dialog;skip on;hide dialog",
         EventState_Done, 2},
        {R"({"id":1,"type":"talk"})", {}, "hide dialog", EventState_Done, 2},  // no line: ends with a log line
        {R"({"id":1,"type":"aside","text":"很久以前","parameters":{"chatuid":3}})", {{"aside", {}}},
         "aside;skip on;hide aside", EventState_Done, 2},
        {R"({"id":1,"type":"aside"})", {}, "hide aside", EventState_Done, 2},
        {R"({"id":1,"type":"screen"})", {{"screenflash", {}}}, "skip on;switch 0", EventState_Running, 1},
        {R"({"id":1,"type":"screen","parameters":{"type":1}})", {{"screen", {}}}, "skip on;switch 1", EventState_Done, 2},
        {R"({"id":1,"type":"screenflash"})", {{"screenflash", {}}}, "skip on;flash", EventState_Done, 2},
        {R"({"id":1,"type":"wait","parameters":{"type":2}})", {{"wait", {1}}}, "", EventState_Running, 1},
        {R"({"id":1,"type":"wait","parameters":{"type":2}})", {{"wait", {1}}, {"wait", {2}}}, "", EventState_Done, 2},
        // A signal no screen posts would hold the script for ever.
        {R"({"id":1,"type":"wait","parameters":{"type":7}})", {}, "", EventState_Done, 2},
        {R"({"id":1,"type":"wait"})", {}, "", EventState_Done, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command);
        feed(c.replies);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(commandState(), c.state);
        EXPECT_EQ(at(), c.at);
    }
    EXPECT_TRUE(engine::logSink().contains("没有界面发出这个等待信号"));
    EXPECT_TRUE(engine::logSink().contains("没有对话文字"));
}

TEST_F(ScreenCommandTest, ATapOnAWritingTextCompletesItFirst) {
    run(R"({"id":1,"type":"aside","text":"很久以前"})");
    cui->textOver = false;
    feed({{"aside", {}}});
    EXPECT_EQ(calls(), "aside;skip on;stop aside");
    EXPECT_EQ(at(), 1);
    feed({{"aside", {}}});
    EXPECT_EQ(at(), 2);
}

TEST_F(ScreenCommandTest, SkippedBeforeTheyBegin) {
    const struct {
        const char* command;
        const char* calls;
        EventState state;
        int at;
    } cases[] = {
        {R"({"id":1,"type":"talk","text":"甲:你好"})", "", EventState_Done, 2},
        {R"({"id":1,"type":"aside","text":"旁白"})", "", EventState_Done, 2},
        {R"({"id":1,"type":"screen"})", "", EventState_Done, 2},
        {R"({"id":1,"type":"screenflash"})", "", EventState_Done, 2},
        {R"({"id":1,"type":"screenclose"})", "", EventState_Done, 2},
        // The skip stops at a wait and begins it.
        {R"({"id":1,"type":"wait","parameters":{"type":2}})", "", EventState_Running, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command, true);
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(commandState(), c.state);
        EXPECT_EQ(at(), c.at);  // the tail's first wait stops the skip
    }
}

TEST_F(ScreenCommandTest, SkippedWhileRunningTheyTakeTheirPanelsDown) {
    const struct {
        const char* command;
        const char* calls;
    } cases[] = {
        {R"({"id":1,"type":"talk","text":"甲:你好"})", "dialog;skip on;hide dialog"},
        {R"({"id":1,"type":"aside","text":"旁白"})", "aside;skip on;hide aside"},
        {R"({"id":1,"type":"screen"})", "skip on;switch 0;hide switch"},
        {R"({"id":1,"type":"screenflash"})", "skip on;flash;hide flash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        run(c.command);
        postGameEvent<PlotEventSkipEvent>();
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(commandState(), EventState_Done);
        EXPECT_EQ(at(), 2);  // stepped once, not twice
    }
    // A running wait begun again by the skip goes on waiting, once.
    run(R"({"id":1,"type":"wait","parameters":{"type":2}})");
    engine::logSink().clear();
    postGameEvent<PlotEventSkipEvent>();
    EXPECT_FALSE(engine::logSink().contains("事件项开始:id=1"));
    feed({{"wait", {2}}});
    EXPECT_EQ(at(), 2);
}

TEST_F(ScreenCommandTest, AnOpeningCoverStaysUpUntilAFadeBackAndTheScriptGoesOn) {
    writeStory("pEventContents.json", R"([{"id":12,"type":"tomap","conditions_add":{"map":2}}])");
    writeStory("pEvent12.json", R"([{"id":1,"type":"screenclose"},{"id":2,"type":"screen","parameters":{"type":1}},
        {"id":3,"type":"wait","parameters":{"type":1}}])");
    trigger("tomap", {2});
    EXPECT_EQ(calls(), "cover");  // before the first step
    engine::host::step();
    EXPECT_EQ(at(), 2);
    feed({{"screen", {}}});
    EXPECT_EQ(at(), 3);
    EXPECT_EQ(calls(), "cover;skip on;switch 1");
}

TEST_F(ScreenCommandTest, ACoverAnywhereElseStepsOnRatherThanHoldingTheScript) {
    // Second in an event script.
    writeStory("pEventContents.json", R"([{"id":12,"type":"tomap","conditions_add":{"map":2}}])");
    writeStory("pEvent12.json", R"([{"id":1,"type":"aside","text":"夜"},{"id":2,"type":"screenclose"},
        {"id":3,"type":"wait","parameters":{"type":1}}])");
    trigger("tomap", {2});
    engine::host::step();
    feed({{"aside", {}}});
    EXPECT_EQ(calls(), "aside;skip on;hide aside;cover");
    EXPECT_EQ(at(), 3);
    manager()->eventForceEnd(0);
    // First in a talk script, which never begins it early.
    cui->calls.clear();
    writeStory("pEventTalk5.json", R"([{"id":1,"type":"screenclose"},{"id":2,"type":"wait","parameters":{"type":1}}])");
    trigger("talk", {5});
    EXPECT_EQ(calls(), "");
    engine::host::step();
    EXPECT_EQ(calls(), "cover");
    EXPECT_EQ(at(), 2);
}

// A story layer that has only the first set of calls: the later ones answer at once.
TEST_F(ScreenCommandTest, ALayerWithoutTheLaterCallsAnswersAtOnce) {
    auto* older = plottest::QuietUI::create();
    older->retain();
    for (const char* command : {
             R"({"id":1,"type":"tapscreen","text":"点屏幕"})",
             R"({"id":1,"type":"giveitem","parameters":{"itemid":111002,"itemcount":1}})",
             R"({"id":1,"type":"team","parameters":{"roleid":600005,"state":1}})",
             R"({"id":1,"type":"skill","parameters":{"roleid":600005,"skillid":500001}})",
             R"({"id":1,"type":"function","parameters":{"id":3,"state":1}})",
         }) {
        SCOPED_TRACE(command);
        PlotEventUIDelegate::setDelegate(older);
        run(command);
        EXPECT_EQ(at(), 2);
        PlotEventUIDelegate::setDelegate(cui);
    }
    older->release();
}

}  // namespace
