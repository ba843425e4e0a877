#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HostScript.h"

namespace host {

struct Options {
    bool help = false;
    int frames = 600;
    bool framesGiven = false;  // without it a script runs to its end, each wait as long as its line says
    bool seedGiven = false;
    uint32_t seed = 0;
    std::string resources;
    std::string writable;
    std::string script;
    std::string logFile;
    bool bare = false;  // boot the engine only, no game
    bool liveWorkers = false;  // frames run while workers work, each at least 1/60 s of real time
    std::string loginUser = "local";  // the channel's login answer; empty: a malformed one
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: bad arguments
};

// The longest run --frames takes, and the largest seed (a 32-bit word).
const long long kMostFrames = 100000000;
const long long kLargestSeed = 4294967295LL;
// The name ./run.sh calls the host by: its help then shows the defaults ./run.sh gives.
const char* const kRunScriptName = "./run.sh";

ParseResult parseArguments(const std::vector<std::string>& args);
std::string usage(const std::string& name = "soulhost");

// What the host drives: a boot step, then a frame loop with the script's
// actions between passes. The presentation layer and the game fill in the
// hooks; the defaults keep a bare engine running.
struct Hooks {
    // Boots the game; returns false on a run-time failure.
    std::function<bool(const Options&)> boot;
    // Runs before every frame.
    std::function<void()> settle;
    std::function<void(ScriptAction::Kind, float, float)> touch;
    std::function<std::string(const std::string&)> dump;
    // Starts an automatic battle against an enemy team on a map; returns why no player could
    // start it now (a story runs, no field is on, a battle is on), empty when it started.
    std::function<std::string(int team, int map)> fight;
    // Posts the player's skip of the running story; returns why no player could skip now (no
    // story runs, or it shows no skip button), empty when it was posted.
    std::function<std::string()> skip;
    // Logs where the hero stands (script "field").
    std::function<void()> field;
    // Logs the player's state as the end does, and the records beside it (script "summary").
    std::function<void()> summary;
    // The field's control type (script "control N").
    std::function<void(int)> control;
    // Whether the field is still: no battle, walk or map change (scripts "idle N", "play N").
    std::function<bool()> idle;
    // Whether a story runs (the same).
    std::function<bool()> storyRunning;
    // Where a player reading on taps while a story runs, when not on its line in the screen's
    // middle (script "play N").
    std::function<void(float& x, float& y)> storyTap;
    // The channel reports a log-out (script "logout").
    std::function<void()> logout;
    // Whether a battle waits for an order on a menu that has come to rest (script "order N").
    std::function<bool()> ordering;
    // What held a wait on a condition that ran out, as the game shows it ("a story runs", "the
    // scene is CoverScene: no user is logged in, the title stays"); empty when nothing tells.
    std::function<std::string(ScriptAction::Kind)> waitHeldBy;
    // Every battle from now on fought automatically from its start (script "autofight").
    std::function<void()> autoFightFromStart;
    // Where the battle menu's auto-fight button is, while the menu waits (script "play N" taps it).
    std::function<bool(float& x, float& y)> autoFightButton;
    // Where a battle's end waits for a tap (script "result N" waits for it, "play N" taps it).
    std::function<bool(float& x, float& y)> battleEndTap;
    // Opens a developer tool by its script name (script "developer NAME").
    std::function<void(const std::string&)> developer;
    // A script checkpoint ("expect ..."): empty when it holds, else what the game shows instead.
    std::function<std::string(const ScriptAction&)> check;
    // Runs after the last frame; returns false on a run-time failure.
    std::function<bool()> finish;
    // Why the finish failed, for the one line on standard error.
    std::function<std::string()> failure;
};
Hooks& hooks();

// Exit codes: 0 success, 1 run-time failure (the game did not boot, game data that cannot be read,
// a log that cannot be written to, a save did not reach the disk, a checkpoint that did not hold
// or that --frames stopped the road before, a wait on a condition that ran out, a refused fight
// or skip),
// 2 bad arguments (also a --resources without the game's data, a --log that cannot be opened or
// that would overwrite the script, the resources or the game's files, a --script that is a folder
// or cannot be read); each failure is one line on standard error.
// The road's own lines ("road: ", "scene: ", "host: ") go to standard output; the game's log to
// --log FILE, else to standard error; the last line is the verdict: the road reached its end
// with every checkpoint held, stopped early (--frames) with none left unchecked, or failed.
int runMain(int argc, char** argv);
int run(const Options& options);
// The road played when no script is given: scripts/main_road.txt of the resources.
std::string defaultScript(const Options& options);

}  // namespace host
