/*
 * Drives the story manager from trigger to end: which record or talk script a trigger starts, what
 * is recorded when it finishes, and how damaged files and saves are handled. A test writes its
 * story files as JSON, calls trigger, lets a frame pass and, for waiting scripts, sends the answer
 * that ends them. Results are read from the log, the running events and the happened list. The
 * managers are singletons that keep state, so tests with several cases reset or destroy them
 * between rounds.
 */
#include <gtest/gtest.h>

#include "QuietMapStage.h"

#include <filesystem>
#include <string>
#include <vector>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/SaveGameEvent.h"
#include "Base/Event/TaskEvents.h"
#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveTargetRegistry.h"
#include "PlotTestSupport.h"
#include "ServiceTaps.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/MainThread.h"

using plottest::StoryTest;

namespace {

// A stage that knows one NPC's branch task; nothing else of a map.
class TalkStage : public QuietMapStage {
public:
    // Only NPC 7 has a branch task; 0 means none, which sends a talk with anyone else on to the
    // NPC's own talk script.
    int getNpcBranchTaskKeyId(int uid) override { return uid == 7 ? 3001 : 0; }
    // NPC 6's map entry names a talk of its own.
    bool npcNamesTalk(int uid) override { return uid == 6; }
};

class PlotEventManagerTest : public StoryTest {
protected:
    // Every script here waits on its first command until the test ends it.
    void waitingScript(const std::string& name) { writeStory(name, R"([{"id":1,"type":"wait","parameters":{"type":1}}])"); }
    // The wait command in these scripts has no other way to finish, so this reply is what ends the
    // script.
    void finishWaiting() { postPlotEventProcess("wait", {1}); }
    // Looks for the first log line that begins with one of the three start messages, for a record,
    // a talk or a branch task, and returns the file name behind it, or an empty string. Because
    // the first match wins, the log has to be cleared between runs or an earlier start would be
    // reported again.
    std::string startedFile() const {
        for (const auto& l : engine::logSink().lines()) {
            for (const char* p : {"事件执行：", "谈话事件执行：", "支线任务事件执行："})
                if (l.rfind(p, 0) == 0) return l.substr(std::string(p).size());
        }
        return "";
    }
};

TEST_F(PlotEventManagerTest, TriggersStartTheFirstMatchingRecordOfItsKind) {
    // The happened ids are set before the trigger is sent, so they stand for events of an earlier
    // part of the game.
    struct Case {
        const char* records;
        std::vector<int> happened;
        const char* type;
        std::vector<int> params;
        const char* started;  // "" none
    };
    // A record needs the right type and every condition met, and the first usable one in file
    // order wins. With conditions_event [10,1] event 10 must have happened: the same trigger
    // starts nothing at first and pEvent11.json once 10 is in the list. In the fightover row the
    // -1 values accept anything, so the parameters 2,1,9,9,9 match on type 2 and result 1 alone.
    const Case cases[] = {
        {R"([{"id":11,"type":"tomap","conditions_add":{"map":5}}])", {}, "tomap", {5}, "pEvent11.json"},
        {R"([{"id":11,"type":"tomap","conditions_add":{"map":5}}])", {}, "tomap", {6}, ""},
        {R"([{"id":11,"type":"tomap","conditions_add":{"map":5}}])", {}, "toarea", {5}, ""},
        {R"([{"id":11,"type":"toarea","conditions_add":{"area":5}},{"id":12,"type":"toarea","conditions_add":{"area":5}}])",
         {}, "toarea", {5}, "pEvent11.json"},
        // Happened and not repeating: passed over, the next one starts.
        {R"([{"id":11,"type":"toexit","conditions_add":{"exit":3}},{"id":12,"type":"toexit","conditions_add":{"exit":3}}])",
         {11}, "toexit", {3}, "pEvent12.json"},
        {R"([{"id":11,"type":"toexit","repeat":1,"conditions_add":{"exit":3}}])", {11}, "toexit", {3}, "pEvent11.json"},
        // The first record's script is missing: the next record is tried.
        {R"([{"id":99,"type":"useitem","conditions_add":{"itemid":4}},{"id":12,"type":"useitem","conditions_add":{"itemid":4}}])",
         {}, "useitem", {4}, "pEvent12.json"},
        {R"([{"id":11,"type":"fight","conditions_add":{"type":2}}])", {}, "fight", {2}, "pEvent11.json"},
        {R"([{"id":11,"type":"destroyobs","conditions_add":{"type":4}}])", {}, "destroyobs", {4}, "pEvent11.json"},
        {R"([{"id":11,"type":"changetaskstate","conditions_add":{"type":2}}])", {}, "changetaskstate", {2},
         "pEvent11.json"},
        {R"([{"id":11,"type":"fightover","conditions_add":{"type":2,"result":1,"fightid":-1,"mapid":-1,"sltid":-1}}])",
         {}, "fightover", {2, 1, 9, 9, 9}, "pEvent11.json"},
        {R"([{"id":11,"type":"tomap","conditions_event":[10,1],"conditions_add":{"map":5}}])", {}, "tomap", {5}, ""},
        {R"([{"id":11,"type":"tomap","conditions_event":[10,1],"conditions_add":{"map":5}}])", {10}, "tomap", {5},
         "pEvent11.json"},
        // A talk no record starts: the NPC's own talk script.
        {R"([])", {}, "talk", {8}, "pEventTalk8.json"},
        {R"([{"id":11,"type":"talk","conditions_add":{"npcid":8}}])", {}, "talk", {8}, "pEvent11.json"},
        {R"([{"id":11,"type":"tomap","type":"bogus"}])", {}, "tomap", {0}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        writeStory("pEventContents.json", c.records);
        // All three scripts exist in every row, so an empty result means that no record matched
        // and not that a file was absent. Only the script for id 99 is never written.
        for (const char* f : {"pEvent11.json", "pEvent12.json", "pEventTalk8.json"}) waitingScript(f);
        for (int id : c.happened) manager()->setEventHappened(id);
        engine::logSink().clear();
        trigger(c.type, c.params);
        EXPECT_EQ(startedFile(), c.started);
        // The script counts as running from the trigger on, before any frame has passed.
        EXPECT_EQ(manager()->getIsEventRunning(), std::string(c.started) != "");
        // Both singletons go, so the next row reads its own records and starts without the
        // happened ids of this one.
        PlotEventManager::destroyInstance();
        SaveManager::destroyInstance();
    }
}

TEST_F(PlotEventManagerTest, OneScriptAtATimeAndTriggersWhileItRunsAreLost) {
    writeStory("pEventContents.json",
               R"([{"id":11,"type":"tomap","repeat":1,"conditions_add":{"map":5}},
                   {"id":12,"type":"fight","conditions_add":{"type":1}}])");
    waitingScript("pEvent11.json");
    waitingScript("pEvent12.json");
    trigger("tomap", {5});
    // Lets a frame pass, so the wait command is under way before anything else happens to the
    // script.
    engine::host::step();
    trigger("fight", {1});
    EXPECT_EQ(script()->getEventId(), 11);
    finishWaiting();
    EXPECT_FALSE(manager()->getIsEventRunning());
    // The record repeats, but its end is still noted as happened; the repeat only lets it start
    // again.
    EXPECT_TRUE(manager()->isEventHappened(11));
    // Exactly one start and one stop: the fight trigger that came in between announced nothing.
    EXPECT_EQ(running(), (std::vector<std::string>{"PlotEventRunningEvent true", "PlotEventRunningEvent false"}));
    // The lost trigger is not retried; a new one starts its script.
    trigger("fight", {1});
    EXPECT_EQ(script()->getEventId(), 12);
}

TEST_F(PlotEventManagerTest, TalkFallbackPrefersTheBranchTaskAndRemembersTheNpcUntilTheEnd) {
    TalkStage stage;
    PlotMapStage::setStage(&stage);
    writeStory("pEventContents.json", "[]");
    waitingScript("pEventBTask3001.json");
    waitingScript("pEventTalk8.json");
    // No record exists, so the talk falls back on the stage, which gives 3001 for NPC 7, and that
    // number makes the file name pEventBTask3001.json.
    trigger("talk", {7});
    EXPECT_EQ(startedFile(), "pEventBTask3001.json");
    EXPECT_TRUE(manager()->compareTriggerNpcId(7));
    EXPECT_FALSE(script()->getIsEventSave());
    EXPECT_EQ(manager()->getEventSkip(), 1);
    engine::host::step();
    finishWaiting();
    // The NPC is remembered only as long as its script runs, so the end has to clear it.
    EXPECT_FALSE(manager()->compareTriggerNpcId(7));
    EXPECT_TRUE(manager()->getEventHappened().empty());  // talk scripts are never recorded

    // A missing talk script starts nothing but keeps the NPC until the next end.
    trigger("talk", {9});
    // NPC 9 has neither a branch task, as the stage answers 0, nor a talk script.
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_TRUE(manager()->compareTriggerNpcId(9));
}

TEST_F(PlotEventManagerTest, EndingsRecordsProgressAndTutorialAnalytics) {
    // The game's own analytics: what reaches the SDK is the report.
    servicetest::GameServices services;
    // The list of analytics calls outlives a test, so it is emptied before anything is compared
    // with it.
    engine::analytics::clearCalls();
    int endings = 0;
    // The counter's address doubles as the listener's key, by which it is removed at the end. Only
    // achievement events of condition type 21 are counted, since other progress may be posted on
    // the same event.
    GameEvent::addGameEventListener(typeid(AchievementProcessEvent), &endings, [&](engine::EventCustom* e) {
        if (static_cast<AchievementProcessEvent*>(e)->getAchievementConditionType() == 21) ++endings;
    });
    // The three records cover an ending that finishes normally, an ending that is cut off by a
    // forced end with state 0, and a plain story cut off with state 1.
    writeStory("pEventContents.json",
               R"([{"id":10001008,"type":"tomap","ending":1,"conditions_add":{"map":1}},
                   {"id":12,"type":"tomap","ending":1,"conditions_add":{"map":2}},
                   {"id":13,"type":"tomap","conditions_add":{"map":3}}])");
    waitingScript("pEvent10001008.json");
    // These two scripts end themselves on their first command, so one frame is enough and no reply
    // is sent.
    writeStory("pEvent12.json", R"([{"id":1,"type":"end","parameters":{"state":0}}])");
    writeStory("pEvent13.json", R"([{"id":1,"type":"end","parameters":{"state":1}}])");

    trigger("tomap", {1});
    engine::host::step();
    finishWaiting();
    trigger("tomap", {2});
    engine::host::step();
    trigger("tomap", {3});
    engine::host::step();

    // Records 10001008 and 12 carry "ending" and count, even though 12 is forced to stop; 13 has
    // no such mark and adds nothing.
    EXPECT_EQ(endings, 2);  // normal and forced end alike
    // Of the three events only 10001008 is reported as a tutorial step.
    EXPECT_EQ(servicetest::analyticsLines(), (std::vector<std::string>{"event 教学 融合魂灵教学\t"}));
    // A forced end with a state other than 1 leaves the record free to fire again.
    EXPECT_EQ(manager()->getEventHappened(), (std::vector<int>{10001008, 13}));
    EXPECT_TRUE(engine::logSink().hasLine("事件强制结束====eventId=12"));
    EXPECT_TRUE(engine::logSink().hasLine("事件结束10001008"));
    // The listener holds a reference to a local variable, so it must be gone before this function
    // returns.
    GameEvent::removeAllGameEventListener(&endings);
}

TEST_F(PlotEventManagerTest, DamagedOrMissingStoryFilesAreLoggedAndStartNothing) {
    // Written as raw text, because the content is deliberately not JSON.
    testenv::writeFile(engine::FileUtils::getInstance()->getSearchPaths()[0] + "pEventContents.json", "%%%");
    EXPECT_EQ(manager()->getContents().size(), 0u);
    EXPECT_TRUE(engine::logSink().contains("pEventContents.json "));
    // The manager has already read the broken file; a new one is needed to read the records
    // written next.
    PlotEventManager::destroyInstance();
    SaveManager::destroyInstance();

    writeStory("pEventContents.json", R"([{"id":11,"type":"tomap","conditions_add":{"map":1}},
                                           {"id":12,"type":"tomap","conditions_add":{"map":2}}, 5])");
    writeStory("pEvent11.json", R"({"not":"a list"})");
    // The lone 5 is no record and is left out, while the two good entries beside it are kept.
    EXPECT_EQ(manager()->getContents().size(), 2u);
    trigger("tomap", {1});
    EXPECT_FALSE(manager()->getIsEventRunning());
    // A script that is not a list of commands is turned down before any script object is set up.
    EXPECT_EQ(script(), nullptr);
    EXPECT_TRUE(engine::logSink().contains("剧情脚本 pEvent11.json 不是命令数组"));
    trigger("tomap", {2});  // no file at all: told, nothing starts
    EXPECT_FALSE(manager()->getIsEventRunning());
    // Neither failed start sent a running event, so listeners never hear of a story that did not
    // begin.
    EXPECT_TRUE(running().empty());
}

// Each story file the game cannot use as it is written is told damaged once, under its name; an
// NPC whose map entry names no talk, without a talk or branch-task script of its own, is no damaged
// file, while a talk it names is one the game needs.
TEST_F(PlotEventManagerTest, EveryDamagedStoryFileIsTold) {
    // One good record and one good script serve as the base, so a row breaks a single thing and
    // the file told can only be the one it broke.
    const std::string record = R"([{"id":11,"type":"tomap","conditions_add":{"map":1}}])";
    const std::string script = R"([{"id":1,"type":"wait","parameters":{"type":1}}])";
    // A row either fires the record's own trigger or, when talk is not 0, talks to that NPC. The
    // values "-" and "/" are marks for no file and for a folder, so an empty string is free to
    // mean a file without content.
    struct Case {
        const char* name;
        std::string records;  // pEventContents.json
        std::string script;   // pEvent11.json; "-": none
        const char* told;     // the file told; null: none
        const char* what;
        int talk = 0;         // a talk with this NPC instead of the record's trigger
        std::string talkScript = "-";  // pEventTalk<talk>.json; "-": none, "/": a folder
    };
    // The message must quote the offending name or kind, such as the misspelt "tqpe". NPCs 5 and 6
    // differ only in what the stage says of them. For 6, whose map entry names a talk, a missing
    // file or a folder is told. For 5 both pass in silence, but an empty pEventTalk5.json is told,
    // because a file that is there has to be usable.
    const std::vector<Case> cases = {
        {"a record's member renamed", R"([{"id":11,"type":"tomap","conditions_Idd":{"map":1}}])", script,
         "pEventContents.json", "\"conditions_Idd\""},
        {"a record's number of another kind", R"([{"id":11,"type":"tomap","repeat":"1","conditions_add":{"map":1}}])",
         script, "pEventContents.json", "repeat 不是整数"},
        {"a record's list no list", R"([{"id":11,"type":"tomap","conditions_event":5}])", script,
         "pEventContents.json", "conditions_event 不是数组"},
        {"a record of no trigger type", R"([{"id":11,"type":"tqmap","conditions_add":{"map":1}}])", script,
         "pEventContents.json", "\"tqmap\" 无效"},
        {"the records no list", R"({"id":11})", script, "pEventContents.json", "不是记录数组"},
        {"a script's member renamed", record, R"([{"id":1,"tqpe":"wait","parameters":{"type":1}}])", "pEvent11.json",
         "\"tqpe\""},
        {"a script's command of no kind", record, R"([{"id":1,"type":"wqit","parameters":{"type":1}}])",
         "pEvent11.json", "未知的事件项类型"},
        {"a script no list", record, R"({"id":1})", "pEvent11.json", "不是命令数组"},
        {"a script's texts no list", record, R"([{"id":1,"type":"wait","texts":"a","parameters":{"type":1}}])",
         "pEvent11.json", "texts 不是数组"},
        {"a script's parameters a number", record, R"([{"id":1,"type":"wait","parameters":1}])", "pEvent11.json",
         "parameters 不是对象或数组"},
        {"a script's parameters holding a number", record, R"([{"id":1,"type":"wait","parameters":[{"type":1},2]}])",
         "pEvent11.json", "parameters 的元素 不是对象"},
        {"a script's sound a string", record, R"([{"id":1,"type":"wait","sound":"6001","parameters":{"type":1}}])",
         "pEvent11.json", "sound 不是对象或整数"},
        {"a record's script missing", record, "-", "pEvent11.json", "pEvent11.json is missing"},
        {"a sound record and script", record, script, nullptr, nullptr},
        {"an NPC without a talk of its own", record, script, nullptr, nullptr, 5},
        {"an NPC naming no talk, its talk a folder", record, script, nullptr, nullptr, 5, "/"},
        {"an NPC's talk it names", record, script, nullptr, nullptr, 6, script},
        {"an NPC's talk it names missing", record, script, "pEventTalk6.json", "pEventTalk6.json is missing", 6},
        {"an NPC's talk it names a folder", record, script, "pEventTalk6.json", "is a folder", 6, "/"},
        {"an NPC's talk it names empty", record, script, "pEventTalk6.json", "is an empty file", 6, ""},
        {"an NPC's talk it names no list", record, script, "pEventTalk6.json", "不是命令数组", 6, R"({"id":1})"},
        {"an NPC's own talk empty", record, script, "pEventTalk5.json", "is an empty file", 5, ""},
    };
    TalkStage stage;
    PlotMapStage::setStage(&stage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A manager that already read its records would not notice the files written below.
        PlotEventManager::destroyInstance();
        SaveManager::destroyInstance();
        writeStory("pEventContents.json", c.records);
        // The script of the row before is still on disk and would hide the case in which it should
        // be missing.
        std::filesystem::remove(engine::FileUtils::getInstance()->getSearchPaths()[0] + "pEvent11.json");
        if (c.script != "-") writeStory("pEvent11.json", c.script);
        const std::string talkFile = engine::FileUtils::getInstance()->getSearchPaths()[0] + "pEventTalk" + std::to_string(c.talk) + ".json";
        // The row before may have left a file or a folder under this name; remove_all takes either
        // and does not mind when there is none.
        std::filesystem::remove_all(talkFile);
        if (c.talkScript == "/") std::filesystem::create_directory(talkFile);
        else if (c.talkScript == "") testenv::writeFile(talkFile, "");
        else if (c.talkScript != "-") writeStory("pEventTalk" + std::to_string(c.talk) + ".json", c.talkScript);
        // Files were changed on disk without FileUtils knowing, and its remembered lookups could
        // still answer for the row before.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        // The list of damaged files is kept outside the test and a file is told only once, so
        // without this a later row could see old entries or miss its own.
        engine::forgetDamagedFiles();
        if (c.talk) trigger("talk", {c.talk});
        else trigger("tomap", {1});
        const auto told = engine::damagedFiles();
        if (!c.told) {
            // The failure text is built only when the check fails, and then the list has at least
            // one entry to show.
            EXPECT_TRUE(told.empty()) << told[0].file << ": " << told[0].what;
        } else {
            ASSERT_EQ(told.size(), 1u) << told[1].file << ": " << told[1].what;
            // The entry carries the bare file name, without the search path it was found under.
            EXPECT_EQ(told[0].file, c.told);
            EXPECT_NE(told[0].what.find(c.what), std::string::npos) << told[0].what;
        }
        // Rows whose script did start are brought to their end, so no row leaves a story running.
        if (manager()->getIsEventRunning()) finishWaiting();
    }
    // The stage is a local object, so the pointer to it is taken back before it goes out of scope.
    PlotMapStage::setStage(nullptr);
    engine::forgetDamagedFiles();
}

// A minimal player row: the save store reads a game file only when it holds one.
class PlayerRow : public engine::Ref, public SaveDataTarget {
public:
    void decode(const rapidjson::Value&) override {}
    // One member is enough to make the row count as content; its value is never read back, as
    // decode ignores it.
    void encode(rapidjson::Value& row, rapidjson::Document& d) override { setJsonMember(row, "x", 1, d); }
};

TEST_F(PlotEventManagerTest, HappenedListSurvivesASaveAndALoad) {
    SaveManager::setUserNameProvider([] { return std::string("plot"); });
    // Both kinds of row must be registered before the load further down, which has to build the
    // objects from their table names.
    SaveTargetRegistry::registerClass<PlayerRow>("Player");
    PlotEventManager::registerSaveTable();
    writeStory("pEventContents.json", "[]");
    auto* player = new PlayerRow();
    SaveManager::getInstance()->addSaveDataTarget("Player", 10001, player);
    // Gives up the reference that came with new, so the row lives on through the save manager
    // alone.
    player->release();
    // The calls add 30 and 10, repeat 30, add 20 and take 10 out again. A repeated id is neither
    // stored twice nor moved, so 30,20 is what should remain, in the order first added.
    manager()->setEventHappened(30);
    manager()->setEventHappened(10);
    manager()->setEventHappened(30);
    manager()->setEventHappened(20);
    manager()->setEventHappened(10, false);
    ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
    // Both managers are dropped, so whatever the next ones know can only have come from the file.
    PlotEventManager::destroyInstance();
    SaveManager::destroyInstance();

    ASSERT_TRUE(SaveManager::getInstance()->loadSaveData());
    EXPECT_EQ(manager()->getEventHappened(), (std::vector<int>{30, 20}));
    // Registrations and the name provider are kept outside the managers and would otherwise reach
    // into later tests.
    SaveTargetRegistry::unregisterFactory("Player");
    SaveTargetRegistry::unregisterFactory("PlotEvent");
    SaveManager::setUserNameProvider(nullptr);
}

// Saves through the real save event into a store of its own; what the
// happened list held at each save is noted as the save reads it.
class StorySaveTest : public PlotEventManagerTest {
protected:
    void SetUp() override {
        PlotEventManagerTest::SetUp();
        SaveManager::setUserNameProvider([] { return std::string("plot"); });
        SaveTargetRegistry::registerClass<PlayerRow>("Player");
        PlotEventManager::registerSaveTable();
        auto* player = new PlayerRow();
        SaveManager::getInstance()->addSaveDataTarget("Player", 10001, player);
        player->release();
        // The list is noted as comma-separated ids, so 7 and 11 become "7,11" and an empty list
        // becomes an empty string that still counts as one save.
        GameEvent::addGameEventListener(typeid(SaveGameEvent), this, [this](engine::EventCustom*) {
            std::string s;
            for (int id : manager()->getEventHappened()) s += (s.empty() ? "" : ",") + std::to_string(id);
            saves.push_back(s);
        });
    }
    // The listener captures this fixture and goes first. Writes still in progress on worker
    // threads are then waited for, before the registrations and the name provider they were
    // started with are taken away.
    void TearDown() override {
        GameEvent::removeAllGameEventListener(this);
        settleWrites();
        SaveTargetRegistry::unregisterFactory("Player");
        SaveTargetRegistry::unregisterFactory("PlotEvent");
        SaveManager::setUserNameProvider(nullptr);
        PlotEventManagerTest::TearDown();
    }
    // In a helper a failed ASSERT returns only from the helper: it marks the test as failed, but
    // the caller goes on.
    void settleWrites() { ASSERT_TRUE(engine::host::settleWorkers()); }
    std::vector<std::string> saves;
};

TEST_F(StorySaveTest, ASaveSeesTheScriptPastItself) {
    struct Case {
        const char* what;
        const char* script;
        std::vector<std::string> saves;  // the happened list at each save
        bool running;                   // the script after the first frame
    };
    // A save in the middle sees the commands before it and not the story itself, as in "7". A save
    // that is the last command sees the story already recorded, as in "11". Two saves in a row
    // show both sides: the first still has a command after it and sees nothing, the second sees
    // 11.
    const Case cases[] = {
        {"last command: the story is recorded first", R"([{"id":1,"type":"save"}])", {"11"}, false},
        {"after a mark, last", R"([{"id":1,"type":"eventstate","parameters":{"eventid":7,"state":1}},
                                  {"id":2,"type":"save"}])",
         {"7,11"}, false},
        {"in the middle: every command before it done", R"([{"id":1,"type":"eventstate","parameters":{"eventid":7,"state":1}},
                                                            {"id":2,"type":"save"},
                                                            {"id":3,"type":"wait","parameters":{"type":1}}])",
         {"7"}, true},
        {"two in a row", R"([{"id":1,"type":"save"},{"id":2,"type":"save"}])", {"", "11"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeStory("pEventContents.json", R"([{"id":11,"type":"tomap","conditions_add":{"map":1}}])");
        writeStory("pEvent11.json", c.script);
        saves.clear();
        trigger("tomap", {1});
        // One frame carries a script through all commands that do not wait, so both saves of the
        // last row happen here.
        engine::host::step();
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(manager()->getIsEventRunning(), c.running);
        if (c.running) finishWaiting();
        settleWrites();
        // The save manager is kept, because it holds the player row added in SetUp. The marks are
        // therefore taken out by hand, or event 11, which does not repeat, could be blocked in the
        // next row.
        manager()->setEventHappened(7, false);
        manager()->setEventHappened(11, false);
        PlotEventManager::destroyInstance();
    }
}

TEST_F(StorySaveTest, AOneTimeStoryEndingInASaveDoesNotPlayAgainAfterALoad) {
    writeStory("pEventContents.json", R"([{"id":11,"type":"tomap","conditions_add":{"map":1}}])");
    writeStory("pEvent11.json", R"([{"id":1,"type":"save"}])");
    trigger("tomap", {1});
    engine::host::step();
    ASSERT_EQ(saves.size(), 1u);
    // The load below reads the file, so the write has to be finished before the managers are
    // thrown away.
    settleWrites();

    // The game is killed after the save: only the file remains.
    PlotEventManager::destroyInstance();
    SaveManager::destroyInstance();
    ASSERT_TRUE(SaveManager::getInstance()->loadSaveData());
    // The first run logged its start too, and startedFile would find that line and report a story
    // that did not start now.
    engine::logSink().clear();
    trigger("tomap", {1});
    // The record has no repeat, and the loaded list already holds 11, so the trigger passes it
    // over.
    EXPECT_FALSE(manager()->getIsEventRunning());
    EXPECT_EQ(startedFile(), "");
}

TEST_F(PlotEventManagerTest, AForcedEndRecordsTheEventBeforeItTellsTheStoryHasStopped) {
    struct Case {
        int state;
        bool recorded;
    };
    // State 1 marks the event as happened and state 0 does not, so the notice must find the mark
    // set in the first round and absent in the second.
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.state);
        writeStory("pEventContents.json", R"([{"id":13,"type":"tomap","repeat":1,"conditions_add":{"map":3}}])");
        writeStory("pEvent13.json",
                   std::string(R"([{"id":1,"type":"end","parameters":{"state":)") + std::to_string(c.state) + "}}]");
        std::vector<bool> seen;  // recorded as seen by each "stopped" notice
        // The question is put from inside the stop notice, because a check after the frame could
        // not tell whether the mark was set before or after listeners heard of the end.
        GameEvent::addGameEventListener(typeid(PlotEventRunningEvent), &seen, [&](engine::EventCustom* e) {
            if (!static_cast<PlotEventRunningEvent*>(e)->getIsRunning()) seen.push_back(manager()->isEventHappened(13));
        });
        trigger("tomap", {3});
        engine::host::step();
        // The vector is new in each round, so the listener that refers to it is removed before the
        // round ends.
        GameEvent::removeAllGameEventListener(&seen);
        // One element also means that a forced end sends exactly one stop notice.
        EXPECT_EQ(seen, std::vector<bool>{c.recorded});
        EXPECT_EQ(manager()->isEventHappened(13), c.recorded);
        PlotEventManager::destroyInstance();
        SaveManager::destroyInstance();
    }
}

}  // namespace
