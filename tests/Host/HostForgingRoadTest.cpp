// The smith's road played in the host as a player would: his story opens the
// forging task board and the forging house; the recipe list starts three
// forgings on the mini-game's scene (struck, left alone, given up), each ended
// back on the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

class HostForgingRoadTest : public testenv::EngineTest {
protected:
    // Its own seed, given as --seed would be: the clock then runs by frames, so the
    // board's cooling and the save's play time are the road's, not the machine's.
    static int play(const std::string& folder) { return hostroads::playSampleRoad("forging_road.txt", folder, 8); }
    static int count(const std::string& part) { return hostroads::linesWith(part); }
};

TEST_F(HostForgingRoadTest, TheSmithsBoardAndThreeForgingsArePlayedByTaps) {
    ASSERT_EQ(play(writable() + "a/"), 0);
    const std::vector<std::string> road = {
        "谈话事件执行：pEventTalk102.json",
        "road: task notice: kind 3 (forging), task 4001, state 3 (ongoing)",
        "road: task notice: kind 3 (forging), task 4001, state 4 (reached)",
        "road: task notice: kind 3 (forging), task 4001, state 5 (handed in)",
        "host: the node tree of coolingTime_BitmapFontLabel:\n"
        R"(BitmapFontLabel "coolingTime_BitmapFontLabel" tag=-1 z=0 pos=(100,-20) size=(88,27.5) text="01:59:59")",
        "road: forging begun: recipe 1 at frame 879",
        "scene: MiniGameScene",
        "road: forging item 1 (left) at frame 1125",
        "road: forging item 20 (left) at frame 2025",
        "游戏结束",
        "回调",  // the reckoning's bar ran to its end
        "road: forging ended: recipe 1, grade 1",
        "scene: VillageScene",
        // The board counts the cooling down while the road goes on.
        "host: the node tree of coolingTime_BitmapFontLabel:\n"
        R"(BitmapFontLabel "coolingTime_BitmapFontLabel" tag=-1 z=0 pos=(100,-20) size=(88,27.5) text="01:59:25")",
        "road: forging begun: recipe 1 at frame 2946",
        "scene: MiniGameScene",
        "road: forging ended: recipe 1, grade 0",
        "scene: VillageScene",
        "road: forging begun: recipe 1 at frame 5317",
        "scene: MiniGameScene",
        "road: forging ended: recipe 1, grade -1",
        "scene: VillageScene",
        "road: the end of the smith's road",
        // Three times 7 iron from the smith, 5 to the task and 2 to each forging; the best grade's sword.
        "road:   item 120101 x 1",
        "road:   item 150010 x 10",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "") << "missing, or out of order";
    EXPECT_EQ(count("BaseUI: layout"), 0) << "every layout the screens load is there";
    EXPECT_EQ(count("has no \""), 0) << "every widget the screens look up is there";
    // The same seed and script write the same save.
    const std::string first = testenv::readFile(writable() + "a/save_local.data");
    ASSERT_EQ(play(writable() + "b/"), 0);
    EXPECT_EQ(testenv::readFile(writable() + "b/save_local.data"), first);
}

}  // namespace
