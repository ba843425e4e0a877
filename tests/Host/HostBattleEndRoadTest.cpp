// The battle's end road played in the host as a player would: a lost battle's
// revival bought and then declined through its notice, and the battle shop
// opened from its button, all by taps through the real touch dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

class HostBattleEndRoadTest : public testenv::EngineTest {
protected:
    int play(const std::string& folder) {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = folder;
        o.script = testenv::sampleResources() + "/scripts/battle_end_road.txt";  // it carries its seed
        return hostroads::runHost(o);
    }
};

TEST_F(HostBattleEndRoadTest, ALostBattleIsRevivedOnceThenDeclinedAndTheShopSells) {
    const std::string folder = testenv::makeTempDir("battleend");
    ASSERT_EQ(play(folder), 0);
    const std::vector<std::string> road = {
        "road: the gift opens the battle shop",
        "scene: BattleScene",
        "road: the battle shop: one of its first row",
        "road: shop goods 201 x 1 bought",
        "road: auto fight to the loss",
        "road: the revival bought; the battle fought on to its end",
        "road: store goods 19501 bought",
        "road: the revival is taken",
        "road: the revival is declined",
        "road: the battle ended with result 2 (lost)",
        "road: the same team again, to the loss",
        "scene: BattleScene",
        "road: the revival declined through its notice",
        "road: the revival is declined",
        "road: the battle ended with result 2 (lost)",
        "scene: VillageScene",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "") << "missing, or out of order";

    // The same script gives the same save.
    const std::string saved = testenv::readFile(folder + "save_local.data");
    ASSERT_FALSE(saved.empty());
    const std::string twin = testenv::makeTempDir("battleend2");
    ASSERT_EQ(play(twin), 0);
    EXPECT_EQ(testenv::readFile(twin + "save_local.data"), saved);
}

}  // namespace
