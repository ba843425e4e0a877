// The progress road played in the host as a player would: the task book read
// tab by tab from the display's task button, then the town's two challenge
// keepers, whose stories open the challenge pop-ups: each confirmed once and
// cancelled once, the gold, the token and the arena record following. Only the
// arena's entry costs gold (100); the trial's token is given by its keeper.
// Then the daily greeting reached at NPC 101 and handed in from the daily tab,
// the handbook browsed into a soul master's and a soul beast's detail, the wild's stories that
// unlock the achievements, and a won encounter's achievement claimed from the
// display. A "summary" after each step shows gold, items and records there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/Scramble.h"
#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

class HostProgressRoadTest : public testenv::EngineTest {
protected:
    int play(const std::string& folder) { return hostroads::playSampleRoad("progress_road.txt", folder); }
    static rapidjson::Document save(const std::string& folder) { return hostroads::savedGame(folder); }
};

TEST_F(HostProgressRoadTest, TheTaskBookTheChallengesTheDailyTaskTheHandbookAndAnAchievement) {
    ASSERT_EQ(play(writable()), 0);
    const std::vector<std::string> road = {
        "road: the task book, every tab",
        "任务Tag！～！tag_1_Button ++++++ 1",
        "任务Tag！～！tag_2_Button ++++++ 2",
        "任务Tag！～！tag_3_Button ++++++ 3",
        "任务Tag！～！tag_4_Button ++++++ 4",
        // The arena screen paid (100 gold), its floor confirmation, its quit confirmed.
        "road: the arena keeper: entered and quit",
        "谈话事件执行：pEventTalk111.json",
        "事件项开始:id=4,type=openui",
        "事件项开始:id=6,type=openui",
        "事件项开始:id=8,type=end",
        // Closed without paying: the keeper's last line.
        "road: the arena keeper again: refused",
        "谈话事件执行：pEventTalk111.json",
        "事件项开始:id=9,type=talk",
        // The town's encounter on the way, won on auto fight; then the token handed
        // over and taken by the trial's entry, and the trial left.
        "road: the trial elder: entered and left",
        "road: the battle ended with result 1 (won)",
        "谈话事件执行：pEventTalk112.json",
        "事件项开始:id=5,type=openui",
        "事件项开始:id=7,type=end",
        // A second token, kept when the entry is cancelled.
        "road: the trial elder again: declined",
        "谈话事件执行：pEventTalk112.json",
        "事件项开始:id=8,type=talk",
        "road: map 20002, play time 95 s, gold 900",
        "road:   item 111002 x 6",
        "road:   item 150001 x 1",
        "road: tasks reached: 0 branch, 0 daily, 0 forging",
        "road: achievement score 0 of 290",
        "road: arena 1 at level 1, state 0, entered from map 20002",
        // The walk to NPC 101 wins the town's encounter (50 gold); his talk reaches
        // the greeting, whose submit pays one healing pill.
        "road: the teacher greeted: the daily greeting reached",
        "road: the battle ended with result 1 (won)",
        "road: task notice: kind 4 (daily), task 3003, state 4 (reached)",
        "road: the display task badge 1",
        "road: the greeting handed in from the task book's daily tab",
        "任务Tag！～！tag_4_Button ++++++ 4",
        "road: task notice: kind 4 (daily), task 3003, state 5 (handed in)",
        "road: the display task badge 0",
        "road: map 20002, play time 118 s, gold 950",
        "road:   item 111002 x 7",
        "road:   item 150001 x 1",
        "road: tasks reached: 0 branch, 0 daily, 0 forging",
        // The party's two members are met, the others not; the first entry's detail,
        // then the first soul beast's, met in the town's encounters.
        "road: the handbook: a soul master's detail, then a soul beast's",
        "road: the handbook shows tab 1, 2/13 met",
        "road: the soul master detail of 林晨 (600001) is open",
        "road: the soul master detail is closed",
        "road: the handbook shows tab 4, 1/3 met",
        "road: the soul beast detail of 风狼 (700001) is open",
        "road: the soul beast detail is closed",
        "road: the handbook is closed",
        // The hunter's second story unlocks the achievements (function 5) and takes
        // the hero back to where the arena was entered; no achievement counted before.
        "road: the wild: its tutorial and the hunter's two stories, back to town",
        "road: on map 20003 at tile (0, 10)",
        "事件执行：pEvent2000207.json",
        "road: on map 20002 at tile (22, 17)",
        "road: map 20002, play time 296 s, gold 1200",
        "road: achievement score 0 of 290",
        "road: arena 1 at level 1, state 1, entered from map 20002",
        // The first win since then reaches the first achievement (the badge);
        // its claim pays 100 gold and scores 10.
        "road: a won encounter in town, its achievement claimed",
        "road: the display achievement badge 1",
        "road: the battle ended with result 1 (won)",
        "road: map 20002, play time 319 s, gold 1200",
        "road:   item 111002 x 1",
        "road: achievement score 0 of 290",
        "road: the display achievement badge 0",
        "road: map 20002, play time 321 s, gold 1300",
        "road: achievement score 10 of 290",
        "road: the end",
        "road: map 20002, play time 321 s, gold 1300",
        "road:   item 111002 x 1",
        "road:   item 111003 x 1",
        "road:   item 140001 x 1",
        "road:   item 150001 x 1",
        "road: saved to save_local.data",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "");
    for (const std::string& line : engine::logSink().lines()) {
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
    }

    rapidjson::Document d = save(writable());
    ASSERT_TRUE(d.IsObject());
    // The run was quit: back to level 1 and out, the entry point kept where the
    // player stood; the hunter's story has opened the arena since.
    ASSERT_TRUE(d.HasMember("IArena") && d["IArena"].HasMember("1"));
    const auto& arena = d["IArena"]["1"];
    EXPECT_EQ(arena["level"].GetInt(), 1);
    EXPECT_EQ(arena["state"].GetInt(), 1);
    EXPECT_EQ(arena["inMapId"].GetInt(), 20002);
    ASSERT_TRUE(d.HasMember("Item") && d["Item"].HasMember("150001"));
    ASSERT_TRUE(d.HasMember("Money") && d["Money"].HasMember("900001"));
    EXPECT_EQ(d["Money"]["900001"]["count"].GetInt(), 1300);
    // The greeting handed in, the first achievement claimed, the next of its group still open.
    ASSERT_TRUE(d.HasMember("DailyTask") && d["DailyTask"].HasMember("3003"));
    EXPECT_EQ(d["DailyTask"]["3003"]["taskState"].GetInt(), 5);
    ASSERT_TRUE(d.HasMember("Achievement") && d["Achievement"].HasMember("1") && d["Achievement"].HasMember("2"));
    EXPECT_EQ(d["Achievement"]["1"]["state"].GetInt(), 3);
    EXPECT_EQ(d["Achievement"]["2"]["state"].GetInt(), 1);
    // Of the road's four wins only the one after the unlock counts.
    EXPECT_EQ(d["Achievement"]["2"]["reachCount"].GetInt(), 1);
}

TEST_F(HostProgressRoadTest, TwoRunsSaveTheSameBytes) {
    std::string saves[2];
    for (int i = 0; i < 2; ++i) {
        const std::string folder = testenv::makeTempDir("progress");
        ASSERT_EQ(play(folder), 0);
        saves[i] = testenv::readFile(folder + "save_local.data");
    }
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
