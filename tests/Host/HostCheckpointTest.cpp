// A road's checkpoints: the verdict holds only when each of them held; the first that does not
// ends the run with exit 1 and one line naming it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace {

using hostroads::kIntoTheField;
using hostroads::kTheTownsOpening;

class HostCheckpointTest : public testenv::EngineTest {
protected:
    // A new game in a folder of its own, the game's log apart.
    host::Options road(const std::string& text) {
        host::Options o = mainRoad();
        testenv::writeFile(o.writable + "road.txt", text);
        o.script = o.writable + "road.txt";
        o.seed = 3;
        o.seedGiven = true;
        return o;
    }
    host::Options mainRoad() {
        host::Options o;
        o.resources = testenv::sampleResources();
        o.writable = testenv::makeTempDir("checkpoint");
        o.logFile = o.writable + "game.log";
        return o;
    }
    int capture(const host::Options& o) { return hostroads::captureHost(o, out, err); }
    std::string lastLine() const {
        std::string text = out;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        size_t at = text.rfind('\n');
        return at == std::string::npos ? text : text.substr(at + 1);
    }
    // The number of the first (else the last) line of the text that is line; -1 for none.
    static int lineOf(const std::string& text, const std::string& line, bool last = false) {
        int n = 1, found = -1;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (text.compare(at, end == std::string::npos ? std::string::npos : end - at, line) == 0) {
                found = n;
                if (!last) return found;
            }
            if (end == std::string::npos) break;
            at = end + 1;
            ++n;
        }
        return found;
    }
    std::string out, err;
};

TEST_F(HostCheckpointTest, AMissedCheckpointEndsTheRunAndNamesItsLine) {
    const std::string field = kIntoTheField + kTheTownsOpening;
    struct Case {
        const char* what;
        std::string text;
        std::string checkpoint;  // the line that does not hold
        std::string seen;
        std::function<void(host::Options&)> change;
    };
    const std::vector<Case> cases = {
        {"still on the title", "wait 200\n", "expect scene VillageScene", "the scene is CoverScene", nullptr},
        {"on another map", field, "expect map 20003", "the field shows map 20002", nullptr},
        {"no field at all", "wait 200\n", "expect map 20002", "no field shows, the scene is CoverScene", nullptr},
        {"a battle still on", field + "fight 1 20002\norder 2400\n", "expect battle won", "the battle is still on",
         nullptr},
        {"no battle at all", field, "expect battle lost", "no battle ended since the last check", nullptr},
        // The opening story saved once: a second check sees no new save.
        {"no save since the last check", field + "expect saved\n", "expect saved",
         "no save reached the disk since the last check", nullptr},
        {"a save that did not reach the disk", field, "expect saved", "1 save(s) did not reach the disk",
         [](host::Options& o) {
             testenv::writeFile(o.writable + "a_file", "x");
             o.writable += "a_file/";
         }},
        // As the command line's --bare runs it: no game wired.
        {"a bare engine", "wait 2\n", "expect scene VillageScene", "no game to check",
         [](host::Options& o) {
             o.bare = true;
             host::hooks() = host::Hooks();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checkpoint, then what must not run after it.
        const std::string text = c.text + c.checkpoint + "\nlog road: after the checkpoint\nwait 5\n";
        host::Options o = road(text);
        if (c.change) c.change(o);
        // The last line of its kind: the case's checkpoint, after any earlier one that held.
        const int line = lineOf(text, c.checkpoint, true);
        const std::string named = "script line " + std::to_string(line) + ": " + c.checkpoint + " did not hold: " + c.seen;
        EXPECT_EQ(capture(o), 1);
        EXPECT_EQ(err, "soulhost: " + named + "\n");
        EXPECT_EQ(lastLine(), "road: road.txt failed at " + named);
        EXPECT_FALSE(engine::logSink().hasLine("road: after the checkpoint"));
    }
}

// What stops a road is named in the verdict: --frames only when it was given, a wait on a condition
// that ran out, a fight no player could start; a road that stops before a checkpoint fails.
TEST_F(HostCheckpointTest, TheVerdictNamesWhatStoppedTheRoad) {
    const std::string title = "wait 150\n", checked = "expect scene CoverScene\n";
    struct Case {
        const char* what;
        std::string text;
        int frames;  // --frames, -1 for none
        int code;
        std::string verdict;  // after "road: road.txt "
    };
    const Case cases[] = {
        {"a wait of 0 after the last frame", title + "wait 0\n" + checked, -1, 0,
         "reached its end (150 frames, its checkpoint held)"},
        {"--frames as many as the road takes", title + "wait 0\n" + checked, 150, 0,
         "reached its end (150 frames, its checkpoint held)"},
        {"--frames past the road's end", title + checked, 200, 0, "reached its end (200 frames, its checkpoint held)"},
        {"--frames short of a checkpoint", title + "wait 0\n" + checked, 100, 1,
         "failed at script line 3: expect scene CoverScene was not reached: --frames 100 ran out at script line 1"},
        {"--frames short of the road's end, after its checkpoint", title + checked + "wait 50\n", 160, 0,
         "stopped before its end, at script line 3: --frames 160 ran out"},
        {"--frames short of a wait on a condition", title + "idle 20\n" + checked, 160, 1,
         "failed at script line 3: expect scene CoverScene was not reached: --frames 160 ran out at script line 2"},
        {"an idle that runs out", title + "idle 20\n" + checked, -1, 1,
         "failed at script line 2: idle 20 ran out before the field was still (the scene is CoverScene)"},
        {"a play that runs out", title + "play 20\n" + checked, -1, 1,
         "failed at script line 2: play 20 ran out before the field was still (the scene is CoverScene)"},
        {"an order that runs out", title + "order 20\n" + checked, -1, 1,
         "failed at script line 2: order 20 ran out before a battle's order menu was up (no battle is on, the "
         "scene is CoverScene)"},
        {"a result that runs out", title + "result 20\n" + checked, -1, 1,
         "failed at script line 2: result 20 ran out before a battle's end waited for a tap (no battle is on, "
         "the scene is CoverScene)"},
        // The town's opening story runs 100 frames after the enter tap, and waits for taps.
        {"an idle that a story holds", kIntoTheField + "wait 100\nidle 20\n" + checked, -1, 1,
         "failed at script line 6: idle 20 ran out before the field was still (a story runs)"},
        {"a road that goes on anyway", title + "idle 20 anyway\n" + checked, -1, 0,
         "reached its end (170 frames, its checkpoint held)"},
        // The town's opening story runs 100 frames after the enter tap, and waits for taps.
        {"a fight while a story runs", kIntoTheField + "wait 100\nfight 1 20002\n" + checked, -1, 1,
         "failed at script line 6: fight 1 20002 is refused: a story runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Options o = road(c.text + "log road: after the road\n");
        o.framesGiven = c.frames >= 0;
        if (o.framesGiven) o.frames = c.frames;
        EXPECT_EQ(capture(o), c.code);
        EXPECT_EQ(lastLine(), "road: road.txt " + c.verdict);
        const std::string failed = "failed at ";
        EXPECT_EQ(err, c.code == 0 ? std::string() : "soulhost: " + c.verdict.substr(failed.size()) + "\n");
        EXPECT_EQ(engine::logSink().hasLine("road: after the road"), c.verdict.rfind("reached its end", 0) == 0);
    }
}

// Each checkpoint holds in its own case, and the verdict counts them.
TEST_F(HostCheckpointTest, TheVerdictHoldsWhenEveryCheckpointHeld) {
    const std::string text = kIntoTheField + kTheTownsOpening +
                             "expect scene VillageScene\nexpect map 20002\nexpect saved\n"
                             "fight 1 20002\n" + hostroads::kFightAutomatically +
                             "play 3000\nexpect scene VillageScene\n";
    // Seed 3's battle is won; a lost one would be the other check.
    ASSERT_EQ(capture(road(text)), 0) << err;
    EXPECT_EQ(err, "");
    const std::string won = engine::logSink().hasLine("road: the battle ended with result 1 (won)") ? "won" : "lost";
    ASSERT_EQ(capture(road(text + "expect battle " + won + "\n")), 0) << err;
    EXPECT_EQ(lastLine().rfind("road: road.txt reached its end (", 0), 0u) << lastLine();
    EXPECT_NE(lastLine().find(" frames, 5 checkpoints held)"), std::string::npos) << lastLine();
}

// The main road as a refused login leaves it: on the title, where its wait for the field runs out.
TEST_F(HostCheckpointTest, TheMainRoadFailsOnTheTitleAfterARefusedLogin) {
    const std::string script = testenv::sampleResources() + "/scripts/main_road.txt";
    const int line = lineOf(testenv::readFile(script), "play 6000");
    ASSERT_GT(line, 0);
    ASSERT_LT(line, lineOf(testenv::readFile(script), "expect scene VillageScene"));
    host::Options o = mainRoad();
    o.loginUser = "";
    EXPECT_EQ(capture(o), 1);
    // What held it is said on standard output too, where the road's lines go.
    const std::string named = "script line " + std::to_string(line) +
                              ": play 6000 ran out before the field was still (the scene is CoverScene: no user is "
                              "logged in, the title stays)";
    EXPECT_EQ(err, "soulhost: " + named + "\n");
    EXPECT_EQ(lastLine(), "road: main_road.txt failed at " + named);
}

// No sample road holds a wait that always runs out: a line ending in "anyway" goes on whether its
// wait met its condition or not, so a road that needs one says less than it seems. Each such
// wait is a condition the road meets, or "wait N" where it is a fixed delay.
TEST_F(HostCheckpointTest, NoSampleRoadLineGoesOnAnyway) {
    std::vector<std::string> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(testenv::sampleResources() + "/scripts"))
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path().string());
    ASSERT_GE(scripts.size(), 13u);
    const std::string anyway = " anyway";
    for (const std::string& script : scripts) {
        int number = 0;
        for (const std::string& line : hostroads::linesOf(testenv::readFile(script))) {
            ++number;
            const bool ends = line.size() >= anyway.size() &&
                              line.compare(line.size() - anyway.size(), std::string::npos, anyway) == 0;
            EXPECT_FALSE(ends && line[0] != '#') << script << " line " << number << ": " << line;
        }
    }
}

// The main chain is written for its own seed. Under another its walks meet other encounters, and
// its waits, being conditions, still end on them: every checkpoint holds, no fight is started while
// a story runs, and no wait runs out.
TEST_F(HostCheckpointTest, TheMainChainHoldsUnderAnotherSeed) {
    host::Options o = mainRoad();
    o.script = testenv::sampleResources() + "/scripts/main_chain.txt";
    o.seed = 1;
    o.seedGiven = true;
    ASSERT_EQ(capture(o), 0) << err;
    EXPECT_EQ(lastLine().rfind("road: main_chain.txt reached its end (", 0), 0u) << lastLine();
    EXPECT_EQ(err, "");
}

// A relative --resources folder plays the main road as the absolute one does: its pictures and
// layouts are found, not only its tables.
TEST_F(HostCheckpointTest, ARelativeResourcesFolderPlaysTheMainRoad) {
    host::Options o = mainRoad();
    o.resources = std::filesystem::relative(testenv::sampleResources()).string();
    ASSERT_FALSE(o.resources.empty());
    ASSERT_NE(o.resources[0], '/');
    const int rc = capture(o);
    EXPECT_EQ(rc, 0) << err;
    EXPECT_NE(lastLine().find(" reached its end ("), std::string::npos) << lastLine();
}

}  // namespace
