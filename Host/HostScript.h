#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// One timed action of a host script. Text form, one per line:
//   wait N            run N frames
//   down X Y          touch began at design point (X, Y)
//   move X Y          touch moved
//   up X Y            touch ended
//   cancel X Y        touch cancelled
//   tap X Y           down and up at the same point
//   dump [NAME]       log the node tree (of the node NAME when given)
//   log TEXT          write TEXT to the output
//   fight TEAM MAP    a field encounter with that enemy team on that map, fought automatically
//   trigger TYPE [N]  post a story trigger of TYPE with integers N...
//   reply TYPE [N]    post a story reply of TYPE with integers N...
//   skip              post the player's skip of the running story
//   field             log where the hero stands on the field
//   control N         the field's control type: 0 tap to move, 1 joystick
//   seed N            the run's seed when the command line gives none (once, before any action)
//   idle N            run frames until the field is still (no battle, story, walk or map change), N at most
//   play N            the same, tapping the middle of the screen every 10 frames while a story runs
//                     and a battle's auto-fight button when its order menu waits
//   order N           run frames until a battle's order menu is up and still, N at most
//   autofight         from here on every battle is fought automatically from its start, its
//                     menu never opened (the sample chain, written before the order menu)
//   logout            the channel reports a log-out (an account switch, an expired session)
// Blank lines and lines starting with "#" are ignored.
struct ScriptAction {
    enum class Kind { Wait, Down, Move, Up, Cancel, Tap, Dump, Log, Fight, Trigger, Reply, Skip, Field, Control, Idle, Play, Order, Result, AutoFight, Logout };
    Kind kind = Kind::Wait;
    int frames = 0;  // also: idle's and order's limit, control's type
    float x = 0, y = 0;
    std::string text;
    std::vector<int> numbers;  // trigger and reply integers
    int line = 0;
    int team = 0, map = 0;  // fight
};

struct ScriptParseResult {
    std::vector<ScriptAction> actions;
    std::string error;  // empty when the whole text parsed
    bool seedGiven = false;
    uint32_t seed = 0;
};

ScriptParseResult parseScript(const std::string& text);

}  // namespace host
