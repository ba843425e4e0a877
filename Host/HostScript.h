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
//   dump [NAME]       print the node tree (of the node NAME when given) on standard output and to the log
//   log TEXT          write TEXT to the output
//   fight TEAM MAP    a field encounter with that enemy team on that map (refused, ending the run,
//                     while a story runs, off the field or in a battle)
//   trigger TYPE [N]  post a story trigger of TYPE with integers N...
//   reply TYPE [N]    post a story reply of TYPE with integers N...
//   skip              the player's skip of the running story (refused, ending the run, where the
//                     story shows no skip button)
//   field             log where the hero stands on the field
//   control N         the field's control type: 0 tap to move, 1 joystick
//   seed N            the run's seed when the command line gives none (once, before any action)
//   idle N            run frames until the field is still (no battle, story, walk or map change), N at most
//   play N            the same, tapping the middle of the screen every 10 frames while a story runs
//                     and a battle's auto-fight button when its order menu waits
//   order N           run frames until a battle's order menu is up and still, N at most
//   result N          run frames until a battle's end waits for a tap, N at most
//                     An idle, play, order or result that runs out of its N frames ends the run: exit 1,
//                     its line named; with a trailing "anyway" ("idle 300 anyway") the road goes on.
//   autofight         from here on every battle is fought automatically from its start, its
//                     menu never opened (the sample chain, written before the order menu)
//   logout            the channel reports a log-out (an account switch, an expired session)
//   type TEXT         the on-screen keyboard types TEXT into the field it is attached to; an edit box
//                     being edited takes TEXT as its whole text
//   return            the keyboard's return key: the field lets the keyboard go, the edit box ends editing
//   http KEY STATUS [base64] [BODY]
//                     the HTTP stand-in's answer to the request whose tag or path ("/...") is KEY: the
//                     oldest one waiting, else every later one; with "base64" the body is sent encoded
//   http KEY fail     the same, a transport failure; "http KEY none": no answer object at all
//   developer NAME    a developer tool the game never opens: panel (the cheat panel), fighttest (the
//                     story layer's fight-test pop-up), preview (the animation preview scene)
//   expect scene NAME a checkpoint: the running scene is NAME (as its "scene:" line names it)
//   expect map N      a checkpoint: the field shows map N
//   expect battle won a checkpoint: a battle ended since the last battle checkpoint, the last one
//                     won ("expect battle lost": lost)
//   expect saved      a checkpoint: a save reached the disk since the last "expect saved", none failed
//                     A checkpoint that does not hold ends the run: exit 1, its line named.
// Blank lines and lines starting with "#" are ignored. Numbers are plain decimal digits (see
// readDecimal); a point's coordinates may carry a '-' and a fraction, trigger and reply numbers a '-'.
struct ScriptAction {
    enum class Kind { Wait, Down, Move, Up, Cancel, Tap, Dump, Log, Fight, Trigger, Reply, Skip, Field, Summary, Control, Idle, Play, Order, Result, AutoFight, Logout,
                      Type, Return, Http, Developer, Expect };
    Kind kind = Kind::Wait;
    int frames = 0;  // also: idle's and order's limit, control's type
    bool anyway = false;  // idle, play, order, result: the road goes on when the frames run out
    float x = 0, y = 0;
    std::string text;
    std::vector<int> numbers;  // trigger and reply integers
    int line = 0;
    int team = 0, map = 0;  // fight
    // http: the answer's status (0 with fail or none), its body, and how it is sent.
    enum class HttpForm { Plain, Base64, Fail, None };
    HttpForm httpForm = HttpForm::Plain;
    std::string body;
    // expect: what is checked ("scene", "map", "battle", "saved") is text, its value body (a scene
    // name, "won" or "lost") or frames (a map id).
};

struct ScriptParseResult {
    std::vector<ScriptAction> actions;
    std::string error;  // empty when the whole text parsed
    bool seedGiven = false;
    uint32_t seed = 0;
};

ScriptParseResult parseScript(const std::string& text);

// The numbers of options and script lines, one rule for both: plain decimal digits, with a
// leading '-' only where the value may be negative (lo < 0); no '+', blank, hex form, exponent or
// fraction. False, out untouched, for any other word or a value outside [lo, hi].
bool readDecimal(const std::string& word, long long lo, long long hi, long long& out);
// A point's coordinate: the same digits with an optional '-' and a fraction ("-12.5"), within
// 100,000 of the screen's origin.
bool readCoordinate(const std::string& word, float& out);

// The text with every byte a terminal would not show as text (control bytes, bytes that are
// no UTF-8, invisible characters such as a byte-order mark) written as \xHH, and each backslash
// as \\, so that the escapes are the only \x on the terminal.
std::string printable(const std::string& text);

}  // namespace host
