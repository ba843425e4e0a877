// The offers road played in the host as a player would: three NPCs' stories open
// the healing confirmation, the skill shop, three member offers and the
// formation and take a member for a task; the display's button 17 opens the
// formation too. Every change shows in the summary, in the save and in a
// continued run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/Scramble.h"
#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

class HostOffersRoadTest : public testenv::EngineTest {
protected:
    int play(const std::string& folder, const std::string& script) {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = folder;
        o.script = script;  // the road carries its seed
        return hostroads::runHost(o);
    }
    static std::string road() { return testenv::sampleResources() + "/scripts/offers_road.txt"; }
    static std::vector<std::string> summary() { return hostroads::roadSummary(); }
    static rapidjson::Document save(const std::string& folder) { return hostroads::savedGame(folder); }
};

TEST_F(HostOffersRoadTest, TheFormationAndTheOffersArePlayedByTapsAndKeptByTheSave) {
    const std::string folder = testenv::makeTempDir("offers");
    ASSERT_EQ(play(folder, road()), 0);
    const std::vector<std::string> steps = {
        "road: new game",
        "事件执行：pEvent2000501.json",
        "road: party healed for 1 of 900005",  // the heal count the healer gave
        "road: skill row 302 learnt by 苏月",  // 3000 of the 11000 gold
        "road: member 钱松 bought from offer 504",
        "road: the reveal is closed",
        "road: member 赵山 bought from offer 505",  // as store goods, 4000 gold
        "road: store goods 19403 bought",
        "road: the reveal is closed",
        "road: formation: 钱松 joins position 1",
        "road: formation: 赵山 joins position 4",
        "road: formation: 苏月 rests from position 5",
        "road: formation: 苏月 replaces 钱松",
        "钱不够",  // position 7 at 400w
        "挑战",
        "road: the battle ended with result 1 (won)",
        "road: party healed for 500 of 900001",
        "road: formation: 赵山 rests from position 4",
        "road: members chosen (status 1): 4",
        "road: 4 party members",
        "road:   林晨 level 2 (position 2)",
        "road:   苏月 level 2 (position 1)",
        "road:   钱松 level 2 (position 0)",
        "road:   秦风 level 2 (position 0)",  // the challenge's prize
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(steps), "") << "missing, or out of order";
    // The first skill stays too dear, no position opened, and every file the screens load is there.
    EXPECT_TRUE(hostroads::linesStartingWith("road: skill row 301").empty());
    EXPECT_TRUE(hostroads::linesStartingWith("road: fight position").empty());
    EXPECT_EQ(hostroads::linesStartingWith("road: member ").size(), 2u);
    EXPECT_TRUE(engine::logSink().hasLine("road: map 20002, play time 113 s, gold 700"));
    for (const std::string& line : engine::logSink().lines()) {
        EXPECT_EQ(line.find("is missing"), std::string::npos) << line;
        EXPECT_EQ(line.rfind("road: damaged file:", 0), std::string::npos) << line;
    }
    const std::vector<std::string> first = summary();
    ASSERT_FALSE(first.empty());

    rapidjson::Document d = save(folder);
    ASSERT_TRUE(d.IsObject() && d.HasMember("Player") && d["Player"].HasMember("10001"));
    const auto& player = d["Player"]["10001"];
    ASSERT_TRUE(player.HasMember("buyedStoreIds") && player["buyedStoreIds"].IsArray());
    std::vector<int> bought;
    for (const auto& id : player["buyedStoreIds"].GetArray()) bought.push_back(id.GetInt());
    EXPECT_EQ(bought, std::vector<int>{19403});

    // A second run continues the saved game: the same party on the same positions.
    testenv::writeFile(folder + "again.txt", hostroads::kIntoTheField + "wait 120\n");
    ASSERT_EQ(play(folder, folder + "again.txt"), 0);
    EXPECT_TRUE(engine::logSink().hasLine("road: continued the saved game"));
    EXPECT_EQ(summary(), first);
}

TEST_F(HostOffersRoadTest, TwoRunsSaveTheSameBytes) {
    std::string saves[2];
    for (int i = 0; i < 2; ++i) {
        const std::string folder = testenv::makeTempDir("offers_twin");
        ASSERT_EQ(play(folder, road()), 0);
        saves[i] = testenv::readFile(folder + "save_local.data");
    }
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
