// The map screens' road played in the host by taps and drags: the mini map, the
// area map, flying, the fork's list and the world map, in the order a player
// meets them; the same seed gives the same save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

class HostMapRoadTest : public testenv::EngineTest {
protected:
    int play(const std::string& folder) {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = folder;
        o.script = testenv::sampleResources() + "/scripts/map_road.txt";
        return hostroads::runHost(o);
    }
};

TEST_F(HostMapRoadTest, TheMapScreensArePlayedByTapsAndDrags) {
    const std::string folder = testenv::makeTempDir("maproad");
    ASSERT_EQ(play(folder), 0);
    const std::vector<std::string> road = {
        "road: on map 20002 at tile (16, 4)",
        "road: the mini map opens the area map, dragged down and left",
        "road: the area map of area 1 is open",
        "road: the mini map is hidden",
        "road: the area map shows (64, -4)",  // the town's tile in the centre
        "road: the area map shows (-36, -64)",
        "road: the map selection of exit 1 lists 2000521 2000621",
        "road: the area map is closed",
        "road: the map selection is closed",
        "road: the mini map shows",
        "road: on map 20005 at tile (6, 7)",
        "road: the area map of area 1 is open",
        "road: tip: 这里无法传送",
        "road: the area map is closed",
        "road: on map 20002 at tile (25, 12)",
        "road: the battle ended with result 1 (won)",
        "road: the hero stands on map 20002 at tile (5, 19)",
        "road: the map selection of exit 2000202 lists 2000301 2000401",
        "road: the map selection is closed",
        "road: on map 20003 at tile (0, 10)",
        "road: the wild's tutorial",
        "road: the area map of area 2 is open",
        "road: the area map is closed",
        "scene: WorldMapScene",
        "road: the area map of area 1 is open",
        "scene: VillageScene",
        "road: the area map is closed",
        "road: the mini map shows",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "") << "missing, or out of order";
    // Only the map selection's own choices changed the map: the fork's list waited for its row.
    EXPECT_EQ(hostroads::linesStartingWith("road: on map ").size(), 4u);
    // What the road touches is in the sample data.
    const char* const missing[] = {"not found", "missing", "cannot read", "has no \"", "\" row", "has no row",
                                   "no row ", "no text \"", "no picture", "no usable map"};
    for (const std::string& line : engine::logSink().lines())
        for (const char* word : missing) EXPECT_EQ(line.find(word), std::string::npos) << line;
}

TEST_F(HostMapRoadTest, TwoRunsSaveTheSameBytes) {
    const std::string a = testenv::makeTempDir("maproad_a"), b = testenv::makeTempDir("maproad_b");
    ASSERT_EQ(play(a), 0);
    ASSERT_EQ(play(b), 0);
    EXPECT_EQ(testenv::readFile(a + "save_local.data"), testenv::readFile(b + "save_local.data"));
}

}  // namespace
