// The soul road played in the host as a player would: the merchant's story opens
// the soul-spirit shop, the display's button the lucky draw, the party list's
// fusion button the fusion screen; every prize is revealed after its purchase,
// one confirm each, and the save keeps what was bought and fused.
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
    int play(const std::string& folder) {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = folder;
        o.script = testenv::sampleResources() + "/scripts/soul_road.txt";  // it carries its seed
        return hostroads::runHost(o);
    }
    static size_t count(const std::string& needle) {
        size_t n = 0;
        for (const std::string& line : engine::logSink().lines()) n += line.find(needle) != std::string::npos;
        return n;
    }
};

TEST_F(HostSoulRoadTest, TheShopTheLuckyDrawAndTheFusionArePlayedByTaps) {
    ASSERT_EQ(play(writable() + "a/"), 0);
    const std::vector<std::string> road = {
        "road: the soul-spirit merchant",
        "谈话事件执行：pEventTalk103.json",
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
        "road: soul spirit item 140001 fused into 林晨",
        "road: the level-up presentation ended (in battle 0, state 0)",
        "road: the end of the soul road",
        "road: map 20002, play time 31 s, gold 1500",
        "road:   林晨 level 20 (position 2)",
        "road:   item 140001 x 3",
        "road:   item 140002 x 2",
        "road: store goods bought: 19601, 19606",
        "road: saved to save_local.data",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "") << "missing, or out of order";
    EXPECT_EQ(count("has no screen yet"), 0);
    EXPECT_EQ(count("BaseUI: layout"), 0) << "every layout the screens load is there";
    EXPECT_EQ(count("has no \""), 0) << "every widget the screens look up is there";
    // The same seed and script write the same save.
    const std::string first = testenv::readFile(writable() + "a/save_local.data");
    ASSERT_EQ(play(writable() + "b/"), 0);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, testenv::readFile(writable() + "b/save_local.data"));
}

}  // namespace
