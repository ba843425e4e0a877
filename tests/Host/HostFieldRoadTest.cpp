#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"

namespace {

// Through the title and the town's arrival dialogue, across the town by a tap,
// east by the joystick into the walked distance's encounter (seed 4 draws it in
// the town), the battle fought by its auto-fight button, its story, then east again through
// the town's exit to the wild map.
const std::string kFieldRoad = "seed 4\n" + hostroads::kIntoTheField + hostroads::kTheTownsOpening + R"(control 0
tap 816 376
wait 150
field
control 1
down 900 300
move 920 300
wait 120
up 920 300
)" + hostroads::kFightAutomatically + R"(wait 2400
field
tap 640 360
wait 1
tap 640 360
wait 30
down 900 300
move 920 300
wait 120
up 920 300
wait 200
field
)";

class HostFieldRoadTest : public testenv::EngineTest {};

TEST_F(HostFieldRoadTest, TheHeroWalksTheTownByTapAndJoystickIntoAnEncounterAndThroughTheExit) {
    testenv::writeFile(writable() + "road.txt", kFieldRoad);
    host::Options o;
    o.resources = testenv::sampleResources();
    o.writable = writable();
    o.script = writable() + "road.txt";  // it carries its seed
    ASSERT_EQ(hostroads::runHost(o), 0);
    // In order: no touch walks the hero while the arrival story runs.
    const std::vector<std::string> road = {
        "road: on map 20002 at tile (16, 4)",
        "事件结束2000201",
        "road: the hero stands on map 20002 at tile (20, 9)",  // the tap's walk
        "遇怪了",
        "road: battle start on map 20002 at tile (26, 9)",  // the joystick's, cut by the encounter
        "scene: BattleScene",
        "road: the battle ended with result 1 (won)",
        "事件结束2000203",
        "切换地图:20003",  // the joystick into the exit
        "road: on map 20003 at tile (0, 10)",
        "road: map 20003, play time 63 s, gold 1050",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "") << "missing, or out of order";
}

TEST(HostScript, ReadsFieldActions) {
    auto r = host::parseScript("field\ncontrol 0\ncontrol 1\nsummary\n");
    ASSERT_EQ(r.actions.size(), 4u);
    EXPECT_EQ(r.actions[0].kind, host::ScriptAction::Kind::Field);
    EXPECT_EQ(r.actions[2].kind, host::ScriptAction::Kind::Control);
    EXPECT_EQ(r.actions[2].frames, 1);
    EXPECT_EQ(r.actions[3].kind, host::ScriptAction::Kind::Summary);
    for (const char* bad : {"control", "control 2", "control x"})
        EXPECT_FALSE(host::parseScript(bad).error.empty()) << bad;
}

TEST(HostScript, ReadsTheRoadsOwnSeedOnceBeforeAnyAction) {
    auto r = host::parseScript("# a road\nseed 5\nwait 1\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.seedGiven);
    EXPECT_EQ(r.seed, 5u);
    ASSERT_EQ(r.actions.size(), 1u);  // the seed is no action
    EXPECT_FALSE(host::parseScript("wait 1").seedGiven);
    for (const char* bad : {"seed", "seed -1", "seed 4294967296", "seed 5 6", "seed 1\nseed 2", "wait 1\nseed 2"})
        EXPECT_FALSE(host::parseScript(bad).error.empty()) << bad;
}

}  // namespace
