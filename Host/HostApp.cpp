#include "HostApp.h"

#include "EngineHostHooks.h"
#include "GameRoad.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

#include "Base/Event/PlotEvents.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "Data/Save/SaveManager.h"
#include "engine/Base64.h"
#include "engine/DamagedFile.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/LogRoute.h"
#include "engine/Random.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

namespace host {

Hooks& hooks() {
    static Hooks h;
    return h;
}

std::string usage(const std::string& name) {
    // ./run.sh gives the host its own writable folder and log: its help shows what it gives.
    const bool runScript = name == kRunScriptName;
    return "usage: " + (runScript ? name : std::string("soulhost")) + " [options]\n" +
           (runScript ? "  (it sets up and builds the host, then runs it with these options)\n" : "") +
           "  --help             show this text\n"
           "  --frames N         run N frames of 1/60 s, then exit (N from 0 to 100000000; default: as long\n"
           "                     as the script, else 600)\n"
           "  --seed N           seed the shared random generator (N from 0 to 4294967295); the wall clock\n"
           "                     starts at a fixed time and advances with the frames; workers end before\n"
           "                     each frame\n"
           "  --resources DIR    resource root (default: the sample data beside the program)\n" +
           (runScript ? "  --writable DIR     writable folder for saves and settings (default: build/release/writable)\n"
                      : "  --writable DIR     writable folder for saves and settings (default: ./writable)\n") +
           "  --script FILE      the road to play, one timed action a line (default: the main road,\n"
           "                     scripts/main_road.txt of the resources; on a save, the continue road):\n"
           "                       wait N             run N frames\n"
           "                       tap X Y            touch down and up at a design point (y up)\n"
           "                       down/move/up/cancel X Y  one phase of a touch at a design point\n"
           "                       dump [NAME]        print the running scene's node tree (of the node NAME)\n"
           "                       log TEXT           write TEXT as a line\n"
           "                       fight TEAM MAP     a battle against that team of that map (refused while a\n"
           "                                          story runs, off the field or in a battle)\n"
           "                       trigger TYPE [N...]  post a story trigger with its numbers\n"
           "                       reply TYPE [N...]  post a story reply with its numbers\n"
           "                       skip               the player's skip of the running story (refused where\n"
           "                                          the story shows no skip button)\n"
           "                       seed N             the run's seed without --seed (before the first action)\n"
           "                       field              log where the hero stands\n"
           "                       summary            gold, party, items, tasks and records, as at the end\n"
           "                       control N          the field's control: 0 tap to move, 1 joystick\n"
           "                       idle N             frames until the field is still, N at most\n"
           "                       play N             the same, tapping through stories and fighting battles\n"
           "                                          by their auto-fight button\n"
           "                       order N            frames until a battle's order menu is up and still\n"
           "                       result N           frames until a battle's end waits for a tap: its result\n"
           "                                          line, a level-up's gains panel, a soul-spirit growth's\n"
           "                                          page, the revive offer\n"
           "                       autofight          every later battle fought automatically from its start\n"
           "                       logout             the channel reports a log-out\n"
           "                       type TEXT          the on-screen keyboard types TEXT\n"
           "                       return             the keyboard's return key\n"
           "                       http KEY STATUS [base64] [BODY]  the HTTP stand-in's answer to the request\n"
           "                                          of that tag or /path; also http KEY fail, http KEY none\n"
           "                       developer NAME     a developer tool the game never opens: panel, fighttest\n"
           "                                          or preview\n"
           "                       expect WHAT        a checkpoint: scene NAME, map N, battle won, battle lost\n"
           "                                          or saved\n"
           "                     An idle, play, order or result that runs out of its frames ends the run with\n"
           "                     exit 1 and names its line, unless the line ends in \"anyway\" (idle 300 anyway:\n"
           "                     the road goes on); so do a checkpoint that does not hold or that --frames\n"
           "                     stops the road before, and a refused fight or skip. Numbers are plain decimal\n"
           "                     digits; a point's X and Y may carry a '-' and a fraction (-12.5), trigger and\n"
           "                     reply numbers a '-'\n"
           "  --login ID         the user id of the scripted channel login (default local; \"\" a bad answer)\n" +
           (runScript ? "  --log FILE         write the game's log to FILE (default: game.log in the writable folder);\n"
                        "                     the road's own lines (road:, scene:, host:) always go to standard\n"
                        "                     output. FILE may not be the script, a file of the resources or one of\n"
                        "                     the game's files; in the writable folder it ends in .log\n"
                      : "  --log FILE         write the game's log to FILE (default: standard error; ./run.sh gives one\n"
                        "                     in its writable folder); the road's own lines (road:, scene:, host:)\n"
                        "                     always go to standard output. FILE may not be the script, a file of the\n"
                        "                     resources or one of the game's files; in the writable folder it ends in .log\n") +
           "  --live-workers     frames do not wait for workers; each frame takes at least 1/60 s of real\n"
           "                     time, so a load lasts as many frames as on a phone (runs may then differ)\n"
           "  --bare             boot the engine only, without the game\n"
           "exit code: 0 success, 1 run-time failure (no boot, game data that cannot be read, a log that\n"
           "           cannot be written to, a save that did not reach the disk, a checkpoint that did not\n"
           "           hold or was not reached, a wait that ran out, a refused fight or skip),\n"
           "           2 bad arguments (also: a script line that cannot be read, no game data in\n"
           "           --resources, an unwritable --log or one that would overwrite an input, a --script\n"
           "           that is a folder)\n";
}

ParseResult parseArguments(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // An empty path would quietly stand for the default: no one means it.
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) r.error = a + " takes a path, not an empty value";
            return !out.empty();
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            if (!readDecimal(v, 0, kMostFrames, n)) {
                r.error = "--frames takes a whole number from 0 to " + std::to_string(kMostFrames) + ", not \"" + v + "\"";
                return r;
            }
            o.frames = int(n);
            o.framesGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!readDecimal(v, 0, kLargestSeed, n)) {
                r.error = "--seed takes a whole number from 0 to " + std::to_string(kLargestSeed) + ", not \"" + v + "\"";
                return r;
            }
            o.seed = uint32_t(n);
            o.seedGiven = true;
        } else if (a == "--resources") {
            if (!path(o.resources)) return r;
        } else if (a == "--writable") {
            if (!path(o.writable)) return r;
        } else if (a == "--script") {
            if (!path(o.script)) return r;
        } else if (a == "--login") {
            if (!value(o.loginUser)) return r;
        } else if (a == "--log") {
            if (!path(o.logFile)) return r;
        } else if (a == "--bare") {
            o.bare = true;
        } else if (a == "--live-workers") {
            o.liveWorkers = true;
        } else {
            r.error = "unknown argument \"" + a + "\"";
            return r;
        }
    }
    return r;
}

namespace {

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The road's own lines, for a person to follow on standard output.
bool isRoadLine(const std::string& line) {
    return line.rfind("road: ", 0) == 0 || line.rfind("scene: ", 0) == 0 || line.rfind("host: ", 0) == 0;
}

// The on-screen keyboard: the edit box being edited, else the text field it is attached to.
void typeText(const std::string& text) {
    // A native edit box hands back its whole text.
    if (engine::host::editBoxEditing()) {
        engine::host::editBoxSetText(text);
        return;
    }
    if (!engine::host::imeAttachedField()) {
        engine::log("host: no text field takes the keyboard, \"%s\" not typed", text.c_str());
        return;
    }
    engine::host::imeInsertText(text);
}

// The HTTP stand-in's answer: to the oldest waiting request of the key, else to every later one.
void answerHttp(const ScriptAction& a) {
    using engine::network::HttpClient;
    HttpClient::Answer answer;
    answer.status = a.frames;
    answer.body = a.httpForm == ScriptAction::HttpForm::Base64
                      ? engine::base64Encode(a.body, engine::kStandardBase64Alphabet)
                      : a.body;
    if (a.httpForm == ScriptAction::HttpForm::Fail) {
        answer.succeed = false;
        answer.status = 0;
        answer.error = "scripted failure";
    }
    answer.noResponse = a.httpForm == ScriptAction::HttpForm::None;
    HttpClient* client = HttpClient::getInstance();
    // What the game sent last under the key, as the service would read it.
    for (auto it = client->requestLog().rbegin(); it != client->requestLog().rend(); ++it)
        if (it->tag == a.text || HttpClient::pathOf(it->url) == a.text) {
            engine::log("host: http %s: %s %s \"%s\"", it->tag.c_str(), it->method.c_str(),
                        HttpClient::pathOf(it->url).c_str(), it->body.c_str());
            break;
        }
    const char* what = answer.noResponse ? "no answer" : !answer.succeed ? "a failure" : "an answer";
    if (client->answerPending(a.text, answer)) {
        engine::log("host: http %s: %s to the waiting request", a.text.c_str(), what);
        return;
    }
    if (!a.text.empty() && a.text[0] == '/') client->scriptByPath(a.text, answer);
    else client->scriptByTag(a.text, answer);
    engine::log("host: http %s: %s to every later request", a.text.c_str(), what);
}

std::string checkpointText(const ScriptAction& a) {
    if (a.text == "map") return "expect map " + std::to_string(a.frames);
    return "expect " + a.text + (a.body.empty() ? "" : " " + a.body);
}

// A bad argument or a failed run: one line on standard error.
int refuse(const std::string& why, int code) {
    std::cerr << "soulhost: " << printable(why) << std::endl;
    return code;
}

// Whether the tables can be read the way the game's loader reads them, each
// table of the game there and the file as it was packed; why says what fails.
bool tablesReadable(const std::string& path, std::string* why) {
    PrototypeDataJson source;
    source.initDataSource(path);
    if (source.check() == PrototypeDataJson::Check::Fails) {
        *why = "fails its check value: it was changed after it was packed";
        return false;
    }
    std::vector<std::string> tables;
    if (source.hasDocument()) source.getTableNames(tables);
    if (tables.empty()) {
        *why = "cannot be read as game data";
        return false;
    }
    if (source.check() == PrototypeDataJson::Check::Missing) {
        *why = "has no check value: it was not packed by this build, or its ending was changed";
        return false;
    }
    std::vector<std::string> missing;
    for (const auto& info : PrototypeData::getTableManifest())
        if (std::find(tables.begin(), tables.end(), info.tableName) == tables.end()) missing.push_back(info.tableName);
    if (missing.empty()) return true;
    *why = "lacks tables of the game: ";
    for (size_t i = 0; i < missing.size() && i < 5; ++i) *why += (i ? ", " : "") + missing[i];
    if (missing.size() > 5) *why += " and " + std::to_string(missing.size() - 5) + " more";
    return false;
}

// Whether the log file takes a line: a full device opens but keeps nothing.
bool logTakesLines(const std::string& path) {
    if (path.empty()) return true;
    FILE* f = fopen(path.c_str(), "w");
    if (!f) return false;
    bool ok = fputc('\n', f) != EOF;
    ok = fflush(f) == 0 && ok;
    return fclose(f) == 0 && ok;
}

// "it met N damaged files" for the verdict; empty when the run met none.
std::string damagedFilesMet() {
    const size_t n = engine::damagedFiles().size();
    if (n == 0) return "";
    return "it met " + std::to_string(n) + (n == 1 ? " damaged file" : " damaged files");
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a path leads, however it is spelt: its links followed, a link to nothing yet to the
// file that opening it would make, a file not made yet placed in its folder's real place.
std::filesystem::path placeOf(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return fs::path(path).lexically_normal();
    // A link's name as its last part: canonical resolution follows only links that lead somewhere.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    fs::path real = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : real;
}

bool within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto f = folder.begin(), p = path.begin();
    for (; f != folder.end() && !f->empty(); ++f, ++p)
        if (p == path.end() || *p != *f) return false;
    return p != path.end();
}

// Whether both paths name one file: one device, one inode (a link or a second name too).
bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether the log is one of the files under the folder by device and inode: a second name of
// one of them, wherever it is.
bool isFileUnder(const std::string& log, const std::string& folder) {
    struct stat sl;
    if (stat(log.c_str(), &sl) != 0) return false;
    std::error_code ec;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, options, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        struct stat sf;
        if (stat(it->path().c_str(), &sf) == 0 && S_ISREG(sf.st_mode) && sf.st_dev == sl.st_dev &&
            sf.st_ino == sl.st_ino)
            return true;
    }
    return false;
}

// Why writing the log would destroy one of the run's inputs, empty when it would not: the
// script, a file of the resources, a file of the writable folder (the saves, the settings).
// The host's logs there end in .log, a name the game never gives its files.
std::string logHarm(const std::string& log, const std::string& script, const std::string& root,
                    const std::string& writable) {
    if (log.empty()) return "";
    const std::filesystem::path at = placeOf(log);
    const std::string refused = "--log " + log + " ";
    if (!script.empty() && (sameFile(log, script) || at == placeOf(script)))
        return refused + "is the script " + script + ": the log would overwrite it";
    if (isFileUnder(log, root) || (isFile(log) && within(at, placeOf(root))))
        return refused + "is a file of the resources in " + root + ": the log would overwrite it";
    const std::filesystem::path folder = placeOf(writable);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() != ".log" &&
            (placeOf(entry.path().string()) == at || sameFile(log, entry.path().string())))
            return refused + "is the game's file " + entry.path().filename().string() + " in " + writable +
                   ": the log would overwrite it";
    // A link to a file not made yet says where it leads.
    const std::string leads =
        at.filename() != std::filesystem::path(log).filename() ? "leads to " + at.filename().string() + " " : "is ";
    if (within(at, folder) && at.extension() != ".log")
        return refused + leads + "in the writable folder " + writable +
               ", where the game keeps its saves: a log there takes a name ending in .log";
    return "";
}

// The save the game will continue for the user, as its load chooses: the game file, the copy
// before it, or none (a new game).
std::string continuedSave(std::string writable, const std::string& user) {
    if (!writable.empty() && writable.back() != '/') writable += '/';
    return SaveManager::continuedGameFileIn(writable, user);
}

// Every line shown on the terminal, each of a text's lines apart, with what a terminal would
// act on written as text.
std::string terminalText(const std::string& text) {
    std::string out;
    for (size_t at = 0;;) {
        const size_t end = text.find('\n', at);
        out += printable(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) return out;
        out += '\n';
        at = end + 1;
    }
}

// A wait on a condition, as its line reads, and what it waited for.
std::string waitText(const ScriptAction& a) {
    const char* word = a.kind == ScriptAction::Kind::Idle   ? "idle"
                       : a.kind == ScriptAction::Kind::Play ? "play"
                       : a.kind == ScriptAction::Kind::Order ? "order"
                                                             : "result";
    return std::string(word) + " " + std::to_string(a.frames);
}
const char* waitedFor(const ScriptAction& a) {
    switch (a.kind) {
        case ScriptAction::Kind::Order: return "a battle's order menu was up";
        case ScriptAction::Kind::Result: return "a battle's end waited for a tap";
        default: return "the field was still";
    }
}

}  // namespace

int run(const Options& options) {
    Options seeded = options;  // the script may bring the seed
    const Options& o = seeded;
    const std::string root = o.resources.empty() ? std::string(SM_DEFAULT_RESOURCES) : o.resources;
    if (!o.bare && !isFile(root + "/Prototype.data"))
        return refuse("--resources " + root + " holds no game data (no Prototype.data there)", 2);
    const std::string script = o.script.empty() && !o.bare ? defaultScript(o) : o.script;
    if (!script.empty() && isFolder(script)) return refuse("--script " + script + " is a folder, not a script", 2);
    const std::string writable = o.writable.empty() ? "writable" : o.writable;
    if (!o.bare) {
        // The saves and settings go to the writable folder: one among the game's files would mix
        // them with the data it reads, and leave them there for every later run.
        const std::filesystem::path folder = placeOf(writable), resources = placeOf(root);
        if (folder == resources || within(folder, resources))
            return refuse("--writable " + writable + " lies in the resources " + root +
                              ": the saves would mix with the game's files",
                          2);
    }
    // Before the log is opened, which empties its file.
    const std::string harm = logHarm(o.logFile, script, root, writable);
    if (!harm.empty()) return refuse(harm, 2);
    if (!engine::openLogFile(o.logFile)) return refuse("cannot write the log file " + o.logFile, 2);
    if (!logTakesLines(o.logFile) || !engine::openLogFile(o.logFile)) {
        engine::openLogFile("");
        return refuse("the log file " + o.logFile + " takes no line (is its device full?)", 1);
    }
    engine::logSink().setEcho(true);
    engine::setEchoRoute(isRoadLine);
    engine::setTerminalForm(terminalText);
    // Each damaged game file the run meets is one road line; the verdict counts them.
    engine::forgetDamagedFiles();
    engine::setDamagedFileListener([](const engine::DamagedFile& f) {
        engine::log("road: damaged file: %s: %s", f.file.c_str(), f.what.c_str());
    });
    struct EndOfRun {
        ~EndOfRun() {
            engine::setDamagedFileListener(nullptr);
            engine::setLogFile("");
            engine::setEchoRoute(nullptr);
            engine::setTerminalForm(nullptr);
        }
    } endOfRun;
    std::string whyUnreadable;
    if (!o.bare && !tablesReadable(root + "/Prototype.data", &whyUnreadable))
        return refuse("--resources " + root + ": its Prototype.data " + whyUnreadable, 1);
    auto* fu = engine::FileUtils::getInstance();
    fu->setResourceRoot(root);
    fu->setWritablePath(writable);

    std::vector<ScriptAction> actions;
    if (!script.empty()) {
        FILE* f = fopen(script.c_str(), "rb");
        if (!f) return refuse("cannot open script " + script, 2);
        std::string text;
        char buf[4096];
        size_t k;
        while ((k = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, k);
        fclose(f);
        auto parsed = parseScript(text);
        if (!parsed.error.empty()) return refuse(parsed.error, 2);
        actions = parsed.actions;
        if (parsed.seedGiven && !seeded.seedGiven) {
            seeded.seedGiven = true;
            seeded.seed = parsed.seed;
        }
    }
    if (seeded.seedGiven) engine::seedRandom(seeded.seed);
    const std::string roadName = !script.empty() ? baseName(script) : o.bare ? "the bare engine" : "the game without a script";
    if (!o.bare) {
        // Which road this is: the save the game's load will continue for the scripted login, if any.
        const std::string saved = continuedSave(fu->getWritablePath(), o.loginUser);
        const std::string what = saved.empty() ? "a new game"
                                 : saved == fu->getWritablePath() + SaveManager::gameFileNameFor(o.loginUser)
                                     ? "continuing the save"
                                     : "continuing the copy before the save, " + baseName(saved) + ",";
        engine::log("road: %s, %s in %s", roadName.c_str(), what.c_str(), writable.c_str());
    }

    engine::Director::getInstance();
    installEngineHostHooks();
    if (!o.bare) installGameRoad();
    if (!o.bare && hooks().boot && !hooks().boot(o)) {
        engine::log("host: the game failed to boot");
        engine::log("road: %s did not start: the game failed to boot", roadName.c_str());
        return refuse("the game failed to boot", 1);
    }

    // Only --frames bounds the run: without it every wait runs as its line says. Without a
    // script the run lasts 600 frames.
    const bool bounded = o.framesGiven || actions.empty();
    int framesLeft = bounded ? o.frames : INT_MAX;
    // On a phone frames never wait for workers; seeded runs do, so that they repeat. Live, a frame
    // lasts at least its 1/60 s, so that a worker's load spans the frames it would on a phone.
    const bool settleWorkers = !o.liveWorkers;
    const auto kFrame = std::chrono::microseconds(16667);
    auto nextFrame = std::chrono::steady_clock::now();
    auto stepFrames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            if (settleWorkers && hooks().settle) hooks().settle();
            if (!settleWorkers) {
                std::this_thread::sleep_until(nextFrame);
                nextFrame = std::max(nextFrame + kFrame, std::chrono::steady_clock::now());
            }
            engine::host::step();
            if (bounded) --framesLeft;
        }
    };
    size_t ran = 0;
    int stoppedAtLine = 0;  // the line --frames ran out on
    int checkpoints = 0;
    std::string missed;  // why the road failed on its way: a checkpoint, a wait that ran out, a refused fight
    for (const auto& a : actions) {
        switch (a.kind) {
            case ScriptAction::Kind::Wait: {
                int n = std::min(a.frames, framesLeft);
                stepFrames(n);
                if (n < a.frames) stoppedAtLine = a.line;
                break;
            }
            case ScriptAction::Kind::Log:
                engine::log("%s", a.text.c_str());
                break;
            case ScriptAction::Kind::Fight: {
                const std::string refused = hooks().fight ? hooks().fight(a.team, a.map) : std::string("no game runs");
                if (!refused.empty())
                    missed = "script line " + std::to_string(a.line) + ": fight " + std::to_string(a.team) + " " +
                             std::to_string(a.map) + " is refused: " + refused;
                break;
            }
            case ScriptAction::Kind::Trigger:
                postPlotEventTrigger(a.text, a.numbers);
                break;
            case ScriptAction::Kind::Reply:
                postPlotEventProcess(a.text, a.numbers);
                break;
            case ScriptAction::Kind::Field:
                if (hooks().field) hooks().field();
                else engine::log("host: no game to walk in");
                break;
            case ScriptAction::Kind::Summary:
                if (hooks().summary) hooks().summary();
                else engine::log("host: no game to sum up");
                break;
            case ScriptAction::Kind::Control:
                if (hooks().control) hooks().control(a.frames);
                else engine::log("host: no game to walk in");
                break;
            case ScriptAction::Kind::Logout:
                if (hooks().logout) hooks().logout();
                else engine::log("host: no channel to log out of");
                break;
            case ScriptAction::Kind::Idle:
            case ScriptAction::Kind::Play:
            case ScriptAction::Kind::Order:
            case ScriptAction::Kind::Result: {
                const bool play = a.kind == ScriptAction::Kind::Play;
                auto story = [] { return hooks().storyRunning && hooks().storyRunning(); };
                float x = 0, y = 0;
                auto ready = [&] {
                    if (a.kind == ScriptAction::Kind::Order) return hooks().ordering && hooks().ordering();
                    if (a.kind == ScriptAction::Kind::Result) return hooks().battleEndTap && hooks().battleEndTap(x, y);
                    return hooks().idle && hooks().idle() && !story();
                };
                // The condition is looked at before each frame and after the last one.
                bool met = false;
                for (int n = 0;; ++n) {
                    if ((met = ready())) break;
                    if (n == a.frames || framesLeft <= 0) break;
                    // A player reading on: a tap on the story every 10 frames, never on the field; on
                    // what the tutorial points at, or a screen's answer, where the story waits for one.
                    if (play && n % 10 == 9 && story() && hooks().touch) {
                        float sx = 640, sy = 360;
                        if (hooks().storyTap) hooks().storyTap(sx, sy);
                        hooks().touch(ScriptAction::Kind::Tap, sx, sy);
                    }
                    // And a battle on the way is fought through its auto-fight button.
                    if (play && hooks().autoFightButton && hooks().autoFightButton(x, y) && hooks().touch)
                        hooks().touch(ScriptAction::Kind::Tap, x, y);
                    // Its end by the taps a player gives: the result, the level-ups, a declined revival.
                    else if (play && hooks().battleEndTap && hooks().battleEndTap(x, y) && hooks().touch)
                        hooks().touch(ScriptAction::Kind::Tap, x, y);
                    stepFrames(1);
                }
                if (met) break;
                if (framesLeft <= 0) stoppedAtLine = a.line;
                else if (!a.anyway) {
                    const std::string held = hooks().waitHeldBy ? hooks().waitHeldBy(a.kind) : std::string();
                    missed = "script line " + std::to_string(a.line) + ": " + waitText(a) + " ran out before " +
                             waitedFor(a) + (held.empty() ? "" : " (" + held + ")");
                }
                break;
            }
            case ScriptAction::Kind::AutoFight:
                if (hooks().autoFightFromStart) hooks().autoFightFromStart();
                else engine::log("host: no game to fight in");
                break;
            case ScriptAction::Kind::Skip: {
                // As a player's skip button: refused where the story shows none.
                const std::string refused = hooks().skip ? hooks().skip() : std::string("no game runs");
                if (!refused.empty())
                    missed = "script line " + std::to_string(a.line) + ": skip is refused: " + refused;
                break;
            }
            case ScriptAction::Kind::Type:
                typeText(a.text);
                break;
            case ScriptAction::Kind::Return:
                if (engine::host::editBoxEditing()) engine::host::editBoxFinish();
                else if (!engine::host::imeDetach()) engine::log("host: no keyboard is up");
                break;
            case ScriptAction::Kind::Http:
                answerHttp(a);
                break;
            case ScriptAction::Kind::Developer:
                if (hooks().developer) hooks().developer(a.text);
                else engine::log("host: no game to open a developer tool in");
                break;
            case ScriptAction::Kind::Expect: {
                const std::string seen = hooks().check ? hooks().check(a) : std::string("no game to check");
                if (seen.empty()) {
                    ++checkpoints;
                    break;
                }
                missed = "script line " + std::to_string(a.line) + ": " + checkpointText(a) + " did not hold: " + seen;
                break;
            }
            case ScriptAction::Kind::Dump:
                // A host line, so the tree reaches standard output as well as the log.
                if (hooks().dump)
                    engine::log("host: the node tree of %s:\n%s",
                                a.text.empty() ? "the running scene" : a.text.c_str(), hooks().dump(a.text).c_str());
                else engine::log("host: no scene to dump");
                break;
            default:
                if (hooks().touch) hooks().touch(a.kind, a.x, a.y);
                else engine::log("host: touch at (%g,%g) ignored, no scene", a.x, a.y);
                break;
        }
        if (!missed.empty() || stoppedAtLine) break;
        ++ran;
    }
    // A road stopped by --frames before one of its checkpoints cannot say that it held.
    if (stoppedAtLine)
        for (size_t i = ran; i < actions.size() && missed.empty(); ++i)
            if (actions[i].kind == ScriptAction::Kind::Expect)
                missed = "script line " + std::to_string(actions[i].line) + ": " + checkpointText(actions[i]) +
                         " was not reached: --frames " + std::to_string(o.frames) + " ran out at script line " +
                         std::to_string(stoppedAtLine);
    if (missed.empty() && bounded) stepFrames(framesLeft);
    bool ok = true;
    if (hooks().finish) ok = hooks().finish();
    const unsigned long long frames = (unsigned long long)engine::host::frameIndex();
    engine::log("host: ran %llu frames", frames);
    const std::string damaged = damagedFilesMet();
    if (!missed.empty()) {
        if (!damaged.empty()) missed += "; " + damaged;
        engine::log("road: %s failed at %s", roadName.c_str(), missed.c_str());
        return refuse(missed, 1);
    }
    if (!ok) {
        std::string why = hooks().failure ? hooks().failure() : std::string("the game failed at its end");
        if (!damaged.empty()) why += "; " + damaged;
        engine::log("road: %s failed: %s", roadName.c_str(), why.c_str());
        return refuse(why, 1);
    }
    if (!damaged.empty()) {
        engine::log("road: %s failed: %s", roadName.c_str(), damaged.c_str());
        return refuse(damaged, 1);
    }
    if (ran == actions.size())
        engine::log("road: %s reached its end (%llu frames, %s held)", roadName.c_str(), frames,
                    checkpoints == 1 ? "its checkpoint" : (std::to_string(checkpoints) + " checkpoints").c_str());
    else
        engine::log("road: %s stopped before its end, at script line %d: --frames %d ran out", roadName.c_str(),
                    stoppedAtLine, o.frames);
    return 0;
}

std::string defaultScript(const Options& o) {
    std::string root = o.resources.empty() ? std::string(SM_DEFAULT_RESOURCES) : o.resources;
    // A saved game goes on where it was saved, which the main road's taps don't fit: it gets
    // the continue road.
    const std::string writable = o.writable.empty() ? "writable" : o.writable;
    const bool saved = !o.bare && !continuedSave(writable, o.loginUser).empty();
    std::string path = root + (saved ? "/scripts/continue_road.txt" : "/scripts/main_road.txt");
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return "";
    fclose(f);
    return path;
}

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = parseArguments(args);
    // The help of the name the host was called by (./run.sh gives its own).
    const std::string name = argc > 0 && argv[0] && *argv[0] ? argv[0] : "soulhost";
    if (!parsed.error.empty()) return refuse(parsed.error + " (" + name + " --help lists the options)", 2);
    if (parsed.options.help) {
        std::cout << usage(name);
        return 0;
    }
    return run(parsed.options);
}

}  // namespace host
