#pragma once
#include <string>
#include <vector>

#include "HostApp.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace hostroads {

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

// The log's lines that start with the prefix, without it.
inline std::vector<std::string> linesStartingWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : engine::logSink().lines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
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
