// The main road holds under any seed and with live workers: its waits are conditions, and its
// checkpoints (the field, the battle won, the maps, the saves, the title at the end) all hold.
// One test a run, so that ctest plays them side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

struct MainRoadRun {
    int seed;  // 0: the road's own, with live workers
    bool live;
};

void PrintTo(const MainRoadRun& run, std::ostream* os) {
    *os << (run.live ? std::string("the road's own seed, live workers") : "seed " + std::to_string(run.seed));
}

std::string nameOf(const testing::TestParamInfo<MainRoadRun>& info) {
    return info.param.live ? std::string("LiveWorkers") : "Seed" + std::to_string(info.param.seed);
}

class HostMainRoadSeedsTest : public testenv::EngineTest, public testing::WithParamInterface<MainRoadRun> {};

// The frames of the verdict "road: main_road.txt reached its end (N frames, ...)", -1 without one.
long long verdictFrames() {
    const std::string head = "road: main_road.txt reached its end (";
    for (const std::string& line : engine::logSink().lines())
        if (line.rfind(head, 0) == 0 && line.find(" checkpoints held)") != std::string::npos)
            return std::atoll(line.c_str() + head.size());
    return -1;
}

TEST_P(HostMainRoadSeedsTest, EveryCheckpointHolds) {
    const MainRoadRun run = GetParam();
    host::Options o;
    o.resources = testenv::sampleResources();
    o.writable = writable();
    o.liveWorkers = run.live;
    if (run.seed > 0) {
        o.seed = uint32_t(run.seed);
        o.seedGiven = true;
    }
    ASSERT_EQ(hostroads::runHost(o), 0);
    const long long frames = verdictFrames();
    EXPECT_GT(frames, 0) << "no verdict that every checkpoint held";
    // The battle came from the walk, not from a script, and the road met no other.
    EXPECT_EQ(hostroads::linesWith("遇怪了"), 1);
    EXPECT_EQ(hostroads::linesStartingWith("road: the battle ended with result ").size(), 1u);
    EXPECT_TRUE(engine::logSink().hasLine("road: the battle ended with result 1 (won)"));
    if (run.live) {
        // The tables load in the frames a phone gives them, not in thousands of unpaced ones: the
        // road's own seed takes no more frames than when the workers are settled, but for the loads.
        host::Options settled = o;
        settled.liveWorkers = false;
        settled.writable = testenv::makeTempDir("settled");
        ASSERT_EQ(hostroads::runHost(settled), 0);
        const long long settledFrames = verdictFrames();
        ASSERT_GT(settledFrames, 0);
        EXPECT_LT(frames, settledFrames + 1200) << "settled: " << settledFrames;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HostMainRoadSeedsTest,
                         testing::Values(MainRoadRun{1, false}, MainRoadRun{2, false}, MainRoadRun{3, false},
                                         MainRoadRun{4, false}, MainRoadRun{5, false}, MainRoadRun{6, false},
                                         MainRoadRun{7, false}, MainRoadRun{8, false}, MainRoadRun{9, false},
                                         MainRoadRun{10, false}, MainRoadRun{11, false}, MainRoadRun{12, false},
                                         MainRoadRun{13, false}, MainRoadRun{14, false}, MainRoadRun{15, false},
                                         MainRoadRun{16, false}, MainRoadRun{17, false}, MainRoadRun{18, false},
                                         MainRoadRun{19, false}, MainRoadRun{20, false}, MainRoadRun{0, true}),
                         nameOf);

}  // namespace
