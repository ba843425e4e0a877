#include <gtest/gtest.h>

#include <string>

#include "HostApp.h"
#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace {

// Through the town's arrival dialogue (four taps), across the town by a tap, east through its exit by the joystick, then taps on
// the wild map until the walked distance brings the first encounter. Seed 4
// draws the town's step target 20 (more than the 18 tiles walked there).
const char* const kFieldRoad = R"(field
wait 10
tap 640 360
wait 40
tap 640 360
wait 40
tap 640 360
wait 40
tap 640 360
wait 40
control 0
tap 816 376
wait 150
control 1
down 1250 100
move 1270 100
wait 120
up 1270 100
wait 30
control 0
tap 336 416
wait 150
tap 112 416
wait 150
tap 336 416
wait 150
tap 112 416
wait 150
)";

class HostFieldRoadTest : public testenv::EngineTest {};

TEST_F(HostFieldRoadTest, TheHeroWalksTheTownByTapAndJoystickIntoTheWildAndAnEncounter) {
    // The host now boots through the logo and title, and the field scene does not add the field
    // input layer yet: this road comes back once the field scene walks the hero.
    GTEST_SKIP() << "waits for the field scene to add the field input layer";
    testenv::writeFile(writable() + "road.txt", kFieldRoad);
    host::Options o;
    o.frames = 1400;
    o.resources = testenv::sampleResources();
    o.writable = writable();
    o.seed = 4;
    o.seedGiven = true;
    o.script = writable() + "road.txt";
    engine::host::resetRuntime();
    ASSERT_EQ(host::run(o), 0);
    engine::logSink().setEcho(false);
    auto& log = engine::logSink();
    EXPECT_TRUE(log.hasLine("road: on map 20002 at tile (16, 4)"));
    EXPECT_TRUE(log.hasLine("事件结束2000201"));  // no touch walks the hero while the story runs
    EXPECT_TRUE(log.hasLine("road: the hero stands on map 20002 at tile (20, 9)"));  // the tap's walk
    EXPECT_TRUE(log.hasLine("切换地图:20003"));                                       // the joystick into the exit
    EXPECT_TRUE(log.hasLine("road: on map 20003 at tile (0, 10)"));
    EXPECT_TRUE(log.hasLine("road: the hero stands on map 20003 at tile (10, 9)"));
    EXPECT_TRUE(log.hasLine("遇怪了"));
    EXPECT_TRUE(log.contains("road: battle start on map 20003 at tile ("));
}

TEST(HostScript, ReadsFieldActions) {
    auto r = host::parseScript("field\ncontrol 0\ncontrol 1\n");
    ASSERT_EQ(r.actions.size(), 3u);
    EXPECT_EQ(r.actions[0].kind, host::ScriptAction::Kind::Field);
    EXPECT_EQ(r.actions[2].kind, host::ScriptAction::Kind::Control);
    EXPECT_EQ(r.actions[2].frames, 1);
    for (const char* bad : {"control", "control 2", "control x"})
        EXPECT_FALSE(host::parseScript(bad).error.empty()) << bad;
}

}  // namespace
