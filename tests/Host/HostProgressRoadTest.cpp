// The progress road played in the host as a player would: the task book read
// tab by tab from the display's task button, then the town's two challenge
// keepers, whose stories open the challenge pop-ups: each confirmed once and
// cancelled once, the gold, the token and the arena record following. Only the
// arena's entry costs gold (100); the trial's token is given by its keeper.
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
    int play(const std::string& folder) {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = folder;
        o.script = testenv::sampleResources() + "/scripts/progress_road.txt";  // it carries its seed
        return hostroads::runHost(o);
    }
    static rapidjson::Document save(const std::string& folder) {
        bool ok = false;
        std::string text = descrambleText(testenv::readFile(folder + "save_local.data"), &ok);
        EXPECT_TRUE(ok);
        rapidjson::Document d;
        d.Parse(text.c_str());
        return d;
    }
};

TEST_F(HostProgressRoadTest, TheTaskBookAndEachChallengeScreenConfirmedAndCancelled) {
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
        "road: the battle ended with result 1",
        "谈话事件执行：pEventTalk112.json",
        "事件项开始:id=5,type=openui",
        "事件项开始:id=7,type=end",
        // A second token, kept when the entry is cancelled.
        "road: the trial elder again: declined",
        "谈话事件执行：pEventTalk112.json",
        "事件项开始:id=8,type=talk",
        "road: the end",
        "road: map 20002, play time 95 s, gold 900",
        "road:   item 150001 x 1",
        "road: saved to save_local.data",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "");
    for (const std::string& line : engine::logSink().lines()) {
        EXPECT_EQ(line.find("has no screen yet"), std::string::npos) << line;
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
    }

    rapidjson::Document d = save(writable());
    ASSERT_TRUE(d.IsObject());
    // The run was quit: back to level 1 and out, the entry point kept where the player stood.
    ASSERT_TRUE(d.HasMember("IArena") && d["IArena"].HasMember("1"));
    const auto& arena = d["IArena"]["1"];
    EXPECT_EQ(arena["level"].GetInt(), 1);
    EXPECT_EQ(arena["state"].GetInt(), 0);
    EXPECT_EQ(arena["inMapId"].GetInt(), 20002);
    ASSERT_TRUE(d.HasMember("Item") && d["Item"].HasMember("150001"));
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
