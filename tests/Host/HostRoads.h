#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Base/Util/Scramble.h"
#include "HostApp.h"
#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace hostroads {

// A run's output, a line each, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The logo, the title's notice closed and its enter button: the flow reaches the field.
inline const std::string kIntoTheField = "wait 290\ntap 990 600\nwait 5\ntap 640 150\n";

// The town's opening story on a new game: two lines, each a tap to finish and one to go on.
inline const std::string kTheTownsOpening =
    "wait 100\ntap 640 360\nwait 1\ntap 640 360\nwait 1\ntap 640 360\nwait 1\ntap 640 360\nwait 30\n";

// The sample stories as a player meets them. Seed 8 draws a step target in the
// town longer than the walk to its east exit, so no encounter cuts it short.
inline const std::string kSampleStoriesRoad = kIntoTheField + kTheTownsOpening + R"(# Across the town by a tap, east through its exit by the joystick: the wild's tutorial.
control 0
tap 816 376
wait 150
control 1
down 900 300
move 920 300
wait 120
up 920 300
wait 200
# The aside, then the marker on tile (3, 8) the guide points at, then the tap step.
tap 640 360
wait 1
tap 640 360
wait 5
log road: the marker
tap 112 448
wait 5
tap 640 360
wait 5
# The joystick lesson: east along row 10 into the ring on (29, 10), beside the NPC.
down 900 300
move 940 300
wait 240
up 940 300
wait 60
# The story opened the save confirmation: the player saves.
log road: the save confirmation
tap 540 300
wait 120
# The guide points at the display's toggle.
tap 1230 50
wait 30
# A tap on the NPC: his story, its fight confirmed, fought by the auto-fight button, its branch.
tap 672 384
wait 100
tap 200 650
wait 1
tap 200 650
wait 300
tap 520 290
order 2400
tap 1120 60
result 9000
tap 520 240
wait 20
tap 640 290
wait 600
tap 200 650
wait 1
tap 200 650
wait 30
# The NPC once more: the map, the area map, screen, task and party story; its task is accepted.
tap 672 384
wait 460
tap 520 185
wait 600
field
wait 1
)";

// A battle fought from its first order menu on by the menu's auto-fight button,
// and ended by a tap on the hero's line (the sample fights raise no level).
inline const std::string kFightAutomatically = "order 2400\ntap 1120 60\nresult 3000\ntap 640 400\n";

// One host run in a fresh runtime; its log is kept, no longer echoed.
inline int runHost(const host::Options& o) {
    engine::host::resetRuntime();
    int rc = host::run(o);
    engine::logSink().setEcho(false);
    return rc;
}

// One host run with its standard output and standard error caught into OUT and ERR.
inline int captureHost(const host::Options& o, std::string& out, std::string& err) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int rc = runHost(o);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return rc;
}

// A road of the sample set (Resources/scripts/NAME) played into FOLDER under the
// road's own seed, or under SEED where one is given.
inline int playSampleRoad(const std::string& name, const std::string& folder, int seed = -1) {
    host::Options o;
    o.resources = testenv::sampleResources();
    o.writable = folder;
    o.script = testenv::sampleResources() + "/scripts/" + name;
    if (seed >= 0) {
        o.seed = uint32_t(seed);
        o.seedGiven = true;
    }
    return runHost(o);
}

// The save a road left in FOLDER, descrambled and parsed.
inline rapidjson::Document savedGame(const std::string& folder) {
    bool ok = false;
    std::string text = descrambleText(testenv::readFile(folder + "save_local.data"), &ok);
    EXPECT_TRUE(ok) << folder;
    rapidjson::Document d;
    d.Parse(text.c_str());
    return d;
}

// The host's closing summary, "road: map ..." to "road: tasks reached ...", without
// the play time (a continued run adds to it).
inline std::vector<std::string> roadSummary() {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : engine::logSink().lines()) {
        if (line.rfind("road: map ", 0) == 0) in = true;
        if (in && line.rfind("road: ", 0) == 0 && line.find("play time") == std::string::npos) out.push_back(line);
        if (line.rfind("road: tasks reached", 0) == 0) break;
    }
    return out;
}

// The log's lines that start with the prefix, without it.
inline std::vector<std::string> linesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : engine::logSink().lines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

// How many of the log's lines hold the text.
inline int linesWith(const std::string& part) {
    int n = 0;
    for (const std::string& line : engine::logSink().lines()) n += line.find(part) != std::string::npos;
    return n;
}

// The first expected line the log lacks after the one before it; empty when all came in order.
inline std::string firstMissingInOrder(const std::vector<std::string>& expected) {
    const auto& lines = engine::logSink().lines();
    size_t at = 0;
    for (const std::string& line : expected) {
        while (at < lines.size() && lines[at] != line) ++at;
        if (at == lines.size()) return line;
        ++at;
    }
    return "";
}

}  // namespace hostroads
