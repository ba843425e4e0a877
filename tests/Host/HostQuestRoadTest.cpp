// The sample main chain played in the host as a player would: the tasks move on
// from the events the game posts, the story of NPC 101 hands each one in, and the
// save keeps where the chain stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Base/Util/GameSetDataManager.h"
#include "HostApp.h"
#include "HostRoads.h"
#include "HostScript.h"
#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace {

class HostQuestRoadTest : public testenv::EngineTest {
protected:
    int play(const std::string& folder, const std::string& script) {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = folder;
        o.seed = 20;  // the chain road's own seed
        o.seedGiven = true;
        o.script = script;
        return hostroads::runHost(o);
    }
    // The main task's state changes in order. A reached collect task tells its
    // state again at each change of the bag (a potion used, a drop), so a notice
    // repeating the one before it is no change.
    std::vector<std::string> mainTaskNotices() {
        std::vector<std::string> out;
        for (const std::string& n : hostroads::linesStartingWith("road: task notice: "))
            if (n.rfind("kind 1 (main),", 0) == 0 && (out.empty() || out.back() != n)) out.push_back(n);
        return out;
    }
    // The task and achievement rows of the save, "table id" to compact JSON text
    // (the order of rows in a table is the store's, not the game's).
    std::map<std::string, std::string> taskRows(const std::string& folder) {
        const rapidjson::Document d = hostroads::savedGame(folder);
        std::map<std::string, std::string> rows;
        if (!d.IsObject()) return rows;
        for (const char* table : {"MainTask", "BranchTask", "ForgingTask", "DailyTask", "Achievement"}) {
            if (!d.HasMember(table) || !d[table].IsObject()) continue;
            for (const auto& row : d[table].GetObject()) {
                rapidjson::StringBuffer buffer;
                rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
                row.value.Accept(writer);
                rows[std::string(table) + " " + row.name.GetString()] = buffer.GetString();
            }
        }
        return rows;
    }
    // The stories of the listed ids that ran to their end, in the order they ended.
    std::vector<std::string> storiesEnded(const std::vector<std::string>& ids) {
        std::vector<std::string> out;
        for (const std::string& id : hostroads::linesStartingWith("事件结束"))
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) out.push_back(id);
        return out;
    }
};

// The whole road, and the road stopped where the third task is reached but its
// iron not yet handed in; each saved, then continued by a run that touches no task.
TEST_F(HostQuestRoadTest, TheMainChainIsPlayedByScriptAndComesBackFromTheSave) {
    const std::string road = testenv::readFile(testenv::sampleResources() + "/scripts/main_chain.txt");
    ASSERT_FALSE(road.empty());
    // Each main task accepted (the first by the new game), reached by play and handed in.
    std::vector<std::string> chain;
    const char* const states[] = {"3 (ongoing)", "4 (reached)", "5 (handed in)"};
    for (int task = 1; task <= 4; ++task)
        for (const char* state : states)
            chain.push_back("kind 1 (main), task " + std::to_string(task) + ", state " + state);
    struct Stop {
        const char* before;  // the script runs up to this line, all of it when null
        size_t notices;
        const char* mainTask;
        const char* mainRow;  // the save's one main task row
        size_t stories;       // how many of the chain's stories have ended
    };
    // The chain's own stories in the order the road meets them: the hand-ins, the iron between.
    const std::vector<std::string> chainStories{"2000211", "2000212", "2000311", "2000213", "2000214"};
    const Stop stops[] = {
        {"log road: back in town with the iron", 8, "road: main task 3 (state 4, reached)",
         "MainTask 3 {\"taskState\":4,\"reachCounts\":[2],\"costsPaid\":0}", 3},
        {nullptr, 12, "road: main task 4 (state 5, handed in)",
         "MainTask 4 {\"taskState\":5,\"reachCounts\":[1],\"costsPaid\":0}", 5},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.mainTask);
        const std::string folder = testenv::makeTempDir("quest");
        std::string script = road;
        if (stop.before) {
            size_t at = script.find(stop.before);
            ASSERT_NE(at, std::string::npos);
            script.resize(at);
        }
        testenv::writeFile(folder + "road.txt", script);
        ASSERT_EQ(play(folder, folder + "road.txt"), 0);
        EXPECT_TRUE(engine::logSink().hasLine("road: new game"));
        EXPECT_EQ(mainTaskNotices(), std::vector<std::string>(chain.begin(), chain.begin() + stop.notices));
        EXPECT_TRUE(engine::logSink().hasLine(stop.mainTask));
        EXPECT_EQ(storiesEnded(chainStories),
                  std::vector<std::string>(chainStories.begin(), chainStories.begin() + stop.stories));
        std::map<std::string, std::string> saved = taskRows(folder);
        // The save holds the current main task alone.
        std::vector<std::string> mainRows;
        for (const auto& kv : saved)
            if (kv.first.rfind("MainTask ", 0) == 0) mainRows.push_back(kv.first + " " + kv.second);
        EXPECT_EQ(mainRows, std::vector<std::string>{stop.mainRow});

        testenv::writeFile(folder + "again.txt", "wait 290\ntap 990 600\nwait 5\ntap 640 150\nwait 2\nplay 600\n");
        ASSERT_EQ(play(folder, folder + "again.txt"), 0);
        EXPECT_TRUE(engine::logSink().hasLine("road: continued the saved game"));
        EXPECT_TRUE(engine::logSink().hasLine(stop.mainTask));
        // A reached collect task recounts its iron on the load and tells its state again; nothing moves on.
        for (const std::string& n : mainTaskNotices()) EXPECT_EQ(n, chain[stop.notices - 1]);
        EXPECT_EQ(taskRows(folder), saved);
    }
}

// The display's badges on the chain: the hunter's branch task reached and handed in by
// his story, and an achievement only once his story has unlocked achievements; his
// fight itself starts from the battle-start effect.
TEST_F(HostQuestRoadTest, TheDisplaysBadgesFollowTheChainsTasksAndAchievements) {
    const std::string folder = testenv::makeTempDir("quest");
    ASSERT_EQ(play(folder, testenv::sampleResources() + "/scripts/main_chain.txt"), 0);
    const std::vector<std::string> road = {
        "road: the display task badge 0",
        "road: the display achievement badge 0",
        "事件执行：pEvent2000207.json",
        "road: task notice: kind 2 (branch), task 2201, state 4 (reached)",
        "road: the display task badge 1",
        "road: task notice: kind 2 (branch), task 2201, state 5 (handed in)",
        "road: the display task badge 0",
        "road: the display achievement badge 1",  // the next won fight
        "road: the battle ended with result 1 (won)",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "") << "missing, or out of order";
    // The hunter's confirmed fight comes through the battle-start effect, on his map, before the battle scene.
    EXPECT_EQ(hostroads::firstMissingInOrder({"事件执行：pEvent2000206.json",
                                              "road: battle start on map 20003 at tile (29, 10)",
                                              "scene: BattleScene", "开始战斗", "road: the battle ended with result 2 (lost)"}),
              "")
        << "missing, or out of order";
    // Nothing counted toward an achievement before the unlock.
    const auto& lines = engine::logSink().lines();
    auto first = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_GT(first("road: the display achievement badge 1"), first("事件执行：pEvent2000207.json"));
    // The same seed and road give the same save bytes.
    const std::string saved = testenv::readFile(folder + "save_local.data");
    ASSERT_FALSE(saved.empty());
    const std::string twin = testenv::makeTempDir("quest");
    ASSERT_EQ(play(twin, testenv::sampleResources() + "/scripts/main_chain.txt"), 0);
    EXPECT_EQ(testenv::readFile(twin + "save_local.data"), saved);
}

// A run takes its settings from its own writable folder: a road before it in this process
// that switched to the other control type changes nothing.
TEST_F(HostQuestRoadTest, EachRunStartsFromTheSettingsOfItsFolder) {
    const std::string intoTheField = "wait 290\ntap 990 600\nwait 5\ntap 640 150\nwait 100\n";
    struct Case {
        const char* settings;  // the folder's settings file, none when null
        int controlType;
    };
    const Case cases[] = {
        {nullptr, 1},  // the settings' default: the joystick
        {"{\"fileExist\":true,\"playBg\":true,\"playEffect\":true,\"controlType\":0}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controlType);
        const std::string before = testenv::makeTempDir("quest");
        testenv::writeFile(before + "other.txt",
                           intoTheField + "control " + std::to_string(1 - c.controlType) + "\nwait 1\n");
        ASSERT_EQ(play(before, before + "other.txt"), 0);

        const std::string folder = testenv::makeTempDir("quest");
        if (c.settings) testenv::writeFile(folder + "UserDefault.json", c.settings);
        testenv::writeFile(folder + "field.txt", intoTheField);
        ASSERT_EQ(play(folder, folder + "field.txt"), 0);
        ASSERT_TRUE(engine::logSink().hasLine("road: new game"));
        ASSERT_TRUE(GameSetDataManager::isInstance());
        EXPECT_EQ(GameSetDataManager::getInstance()->getControlType(), c.controlType);
    }
}

// "play" reads the arrival's story to its end and stops once the field is still;
// a run without --frames then ends there, not after the frames it left unused.
TEST_F(HostQuestRoadTest, PlayTapsThroughTheStoryAndStopsWhenTheFieldIsStill) {
    const std::string folder = writable();
    testenv::writeFile(folder + "arrival.txt", "wait 290\ntap 990 600\nwait 5\ntap 640 150\nwait 2\nplay 5000\n");
    ASSERT_EQ(play(folder, folder + "arrival.txt"), 0);
    EXPECT_TRUE(engine::logSink().hasLine("事件结束2000201"));
    EXPECT_EQ(hostroads::linesStartingWith("dialogPanelRespond").size(), 4u);  // two lines, two taps each
    EXPECT_GT(engine::host::frameIndex(), 297u);
    EXPECT_LT(engine::host::frameIndex(), 297u + 1000u);
}

TEST(HostScript, ReadsWaitsForTheField) {
    auto r = host::parseScript("idle 600\nplay 0\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.actions.size(), 2u);
    EXPECT_EQ(r.actions[0].kind, host::ScriptAction::Kind::Idle);
    EXPECT_EQ(r.actions[0].frames, 600);
    EXPECT_EQ(r.actions[1].kind, host::ScriptAction::Kind::Play);
    for (const char* bad : {"idle", "idle -1", "play x"})
        EXPECT_FALSE(host::parseScript(std::string(bad) + "\n").error.empty()) << bad;
}

}  // namespace
