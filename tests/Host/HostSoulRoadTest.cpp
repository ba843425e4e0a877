// The soul road played in the host as a player would: the merchant's story opens
// the soul-spirit shop, the display's button the lucky draw, the party list's
// fusion button the fusion screen; every prize is revealed after its purchase,
// one confirm each; battles won in the wild show each member's soul-spirit growth,
// one confirm a page, and end through its close; the save keeps what was bought and fused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

class HostSoulRoadTest : public testenv::EngineTest {
protected:
    // The script carries its seed.
    static int play(const std::string& folder) { return hostroads::playSampleRoad("soul_road.txt", folder); }
    static int count(const std::string& needle) { return hostroads::linesWith(needle); }
};

TEST_F(HostSoulRoadTest, TheShopTheLuckyDrawTheFusionAndTheGrowthArePlayedByTaps) {
    ASSERT_EQ(play(writable() + "a/"), 0);
    const std::vector<std::string> road = {
        "road: the soul-spirit merchant",
        "谈话事件执行：pEventTalk103.json",
        "road: his gifts shown, the gold, then the spirit",
        "road: the shop: a draw paid in gold",
        "road: soul spirit 140001 bought from offer 401",
        "road: soul spirit 140001 revealed",
        "road: the shop: a choice from the second offer",
        "road: soul spirit 140001 bought from offer 402",
        "road: soul spirit 140001 revealed",
        "road: the shop: the dearer draw",
        "road: soul spirit 140002 bought from offer 403",
        "road: soul spirit 140002 revealed",
        "road: the display's lucky draw",
        "抽宠",
        "road: lucky draw 101: member 白灵",
        "road: store goods 19601 bought",
        "road: new member revealed",
        "road: the lucky draw: three soul spirits for gold",
        // The rare pool's prize first, then one reveal per confirm in the draw's order.
        "road: lucky draw 203: item 140002 item 140001 item 140001",
        "road: store goods 19606 bought",
        "road: soul spirit 140002 revealed",
        "road: soul spirit 140001 revealed",
        "road: soul spirit 140001 revealed",
        "road: the party list",
        "road: the hero's fusion",
        "road: soul spirit item 140005 fused into 林晨",
        "road: the level-up presentation ended (in battle 0, state 0)",
        "road: to the wild, a battle in town on the way",
        "road: battle start on map 20002 at tile (27, 11)",
        "road: the level-up presentation ended (in battle 1, state 0)",
        "road: the battle ended with result 1 (won)",
        "road: on map 20003 at tile (0, 10)",
        // The 99-year spirit reaches a hundred: its mark, then the hero's level-up before the next page.
        "road: a walk in the wild meets a battle: the growth with a year level",
        "road: battle start on map 20003 at tile (29, 11)",
        "road: the growth shows 林晨: 霜焰灵 105 years (+ 5); 霜焰灵 104 years (+ 5), a year level up",
        "road: the level-up presentation ended (in battle 0, state 1)",
        "road: the growth shows 苏月: no soul spirit",
        "road: the level-up presentation ended (in battle 1, state 0)",
        "road: the battle ended with result 1 (won)",
        "road: walks on, the third meets a battle: the growth without",
        "road: battle start on map 20003 at tile (28, 14)",
        "road: the growth shows 林晨: 霜焰灵 107 years (+ 2); 霜焰灵 106 years (+ 2)",
        "road: the growth shows 苏月: no soul spirit",
        "road: the level-up presentation ended (in battle 1, state 0)",
        "road: the battle ended with result 1 (won)",
        "road: the end of the soul road",
        "road: map 20003, play time 124 s, gold 1550",
        "road:   林晨 level 20 (position 2)",
        "road:   item 140001 x 6",
        "road:   item 140002 x 2",
        "road: store goods bought: 19601, 19606",
        "road: saved to save_local.data",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "") << "missing, or out of order";
    EXPECT_EQ(count("BaseUI: layout"), 0) << "every layout the screens load is there";
    EXPECT_EQ(count("has no \""), 0) << "every widget the screens look up is there";
    // The same seed and script write the same save.
    const std::string first = testenv::readFile(writable() + "a/save_local.data");
    ASSERT_EQ(play(writable() + "b/"), 0);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, testenv::readFile(writable() + "b/save_local.data"));
}

}  // namespace
