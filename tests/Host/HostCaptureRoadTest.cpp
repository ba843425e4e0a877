// The capture road played in the host as a player would: the wild's soul
// master inspected on its panel, the capture button, the chooser's offer and
// pick, the effect's "done", the capture order and the reveal of the new
// member, all by taps on the battle's screens; the save keeps the member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostApp.h"
#include "HostRoads.h"
#include "HostScript.h"
#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace {

class HostCaptureRoadTest : public testenv::EngineTest {
protected:
    int play(const std::string& folder, const std::string& script, bool seeded) {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = folder;
        if (seeded) {
            o.seed = 1;
            o.seedGiven = true;
        }
        o.script = script;
        return hostroads::runHost(o);
    }
    static std::vector<std::string> summary() { return hostroads::roadSummary(); }
};

TEST_F(HostCaptureRoadTest, ASoulMasterIsCapturedByTapsAndTheSaveKeepsIt) {
    const std::string road = testenv::sampleResources() + "/scripts/capture_road.txt";
    ASSERT_FALSE(testenv::readFile(road).empty());
    const std::string folder = testenv::makeTempDir("capture");
    // The road carries its own seed.
    ASSERT_EQ(play(folder, road, false), 0);
    const std::vector<std::string> steps = {
        "road: new game",
        "road: the capture items are given",
        "road: battle start on map 20002 at tile (16, 4)",
        "road: the soul master is inspected",
        "road: its martial soul is shown",
        "road: the strongest item is offered",
        "road: tip: 计费已关闭",
        "road: a cage is picked",
        "road: item chosen: 113002",
        "road: the capture effect is done",
        "road: order 3 2 113002 22 (a capture order: capture item 113002 on the enemy's position 2)",
        "road: captured: 林刚",
        "road: the new member is revealed",
        "road: its martial soul is shown",
        "road: the reveal is closed",
        "road: the reveal is confirmed",
        "road: the battle ended with result 0 (neither won nor lost)",
        "road: 3 party members",
        "road:   林刚 level 1 (position 0)",
        "road:   item 113002 x 1",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(steps), "") << "missing, or out of order";
    // Every file the capture loads is there.
    for (const char* gone : {"road: damaged file:", "is missing"})
        EXPECT_FALSE(engine::logSink().contains(gone)) << gone;
    const std::vector<std::string> first = summary();
    ASSERT_FALSE(first.empty());

    // A second run continues the saved game: the captured member is still there.
    testenv::writeFile(folder + "again.txt", hostroads::kIntoTheField + "wait 120\n");
    ASSERT_EQ(play(folder, folder + "again.txt", true), 0);
    EXPECT_TRUE(engine::logSink().hasLine("road: continued the saved game"));
    EXPECT_TRUE(engine::logSink().hasLine("road: 3 party members"));
    EXPECT_TRUE(engine::logSink().hasLine("road:   林刚 level 1 (position 0)"));
    EXPECT_EQ(summary(), first);

    // The same script gives the same save.
    const std::string twin = testenv::makeTempDir("capture2");
    ASSERT_EQ(play(twin, road, false), 0);
    const std::string again = testenv::makeTempDir("capture3");
    ASSERT_EQ(play(again, road, false), 0);
    const std::string saved = testenv::readFile(twin + "save_local.data");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(testenv::readFile(again + "save_local.data"), saved);
}

}  // namespace
