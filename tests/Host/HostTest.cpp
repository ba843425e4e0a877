#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Control/Plot/PlotEventItem.h"
#include "GameRoad.h"
#include "HostApp.h"
#include "HostRoads.h"
#include "HostScript.h"
#include "TestEnv.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace {

using hostroads::kIntoTheField;
using hostroads::kSampleStoriesRoad;
using hostroads::kTheTownsOpening;

// The host's main as a shell calls it: the program's name, then the words; its two streams caught.
int runMain(const std::vector<std::string>& args, std::string& out, std::string& err,
            const std::string& name = "soulhost") {
    std::vector<std::string> words = {name};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int rc = host::runMain(int(argv.size()), argv.data());
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return rc;
}

// The text that printable() wrote as TEXT: each \\ a backslash, each \xHH its byte.
std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            out += text[at];
        } else if (text[at + 1] == '\\') {
            out += '\\';
            ++at;
        } else if (text[at + 1] == 'x' && at + 3 < text.size()) {
            out += char(std::stoi(text.substr(at + 2, 2), nullptr, 16));
            at += 3;
        } else {
            out += text[at];
        }
    }
    return out;
}

TEST(HostArguments, GoodAndBadCommandLines) {
    struct Case { std::vector<std::string> args; bool ok; int frames; };
    const Case cases[] = {
        {{}, true, 600},
        {{"--frames", "10", "--seed", "7"}, true, 10},
        {{"--frames", "-1"}, false, 0},
        {{"--frames", "x"}, false, 0},
        // One rule with the script's numbers: plain decimal digits.
        {{"--frames", "007"}, true, 7},
        {{"--frames", "+5"}, false, 0},
        {{"--frames", " 5"}, false, 0},
        {{"--frames", "5 "}, false, 0},
        {{"--frames", "0x10"}, false, 0},
        {{"--frames", "1e3"}, false, 0},
        {{"--frames", ""}, false, 0},
        {{"--seed", "-0"}, false, 0},
        {{"--seed", "+5"}, false, 0},
        {{"--seed", "99999999999999999999"}, false, 0},
        {{"--frames"}, false, 0},
        {{"--seed", "4294967296"}, false, 0},
        {{"--bogus"}, false, 0},
        {{"--login", ""}, true, 600},
        {{"--login"}, false, 0},
        {{"--resources", "r", "--writable", "w", "--script", "s", "--log", "l", "--bare"}, true, 600},
        // An empty path would stand for the default unseen.
        {{"--resources", ""}, false, 0},
        {{"--writable", ""}, false, 0},
        {{"--script", ""}, false, 0},
        {{"--log", ""}, false, 0},
        {{"--live-workers"}, true, 600},
    };
    for (const auto& c : cases) {
        auto r = host::parseArguments(c.args);
        EXPECT_EQ(r.error.empty(), c.ok) << (c.args.empty() ? "" : c.args[0]) << ": " << r.error;
        if (c.ok) {
            EXPECT_EQ(r.options.frames, c.frames);
        }
    }
    EXPECT_TRUE(host::parseArguments({"--help"}).options.help);
    EXPECT_TRUE(host::parseArguments({"--live-workers"}).options.liveWorkers);
    EXPECT_FALSE(host::parseArguments({}).options.liveWorkers);
}

// A refused value says what the option takes: a whole number's range, a path that is not empty.
TEST(HostArguments, ARefusalSaysWhatTheOptionTakes) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frames", "100000001"}, "--frames takes a whole number from 0 to 100000000, not \"100000001\""},
        {{"--frames", "-1"}, "--frames takes a whole number from 0 to 100000000, not \"-1\""},
        {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--writable", ""}, "--writable takes a path, not an empty value"},
        {{"--log", ""}, "--log takes a path, not an empty value"},
        {{"--frames"}, "--frames needs a value"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::parseArguments(c.first).error, c.second);
    EXPECT_EQ(host::parseArguments({"--frames", "100000000", "--seed", "4294967295"}).error, "");
    // The help names both ranges, as the refusals do.
    for (const char* name : {"soulhost", "./run.sh"}) {
        EXPECT_NE(host::usage(name).find("N from 0 to " + std::to_string(host::kMostFrames)), std::string::npos);
        EXPECT_NE(host::usage(name).find("N from 0 to " + std::to_string(host::kLargestSeed)), std::string::npos);
    }
}

// Called by ./run.sh, the help shows the defaults ./run.sh gives, not the host's own.
TEST(HostArguments, TheHelpShowsTheDefaultsOfTheNameItIsCalledBy) {
    const std::string own = host::usage(), script = host::usage("./run.sh");
    EXPECT_EQ(own.rfind("usage: soulhost [options]\n", 0), 0u);
    EXPECT_NE(own.find("(default: ./writable)"), std::string::npos);
    EXPECT_EQ(script.rfind("usage: ./run.sh [options]\n", 0), 0u);
    EXPECT_NE(script.find("(default: build/release/writable)"), std::string::npos);
    EXPECT_NE(script.find("(default: game.log in the writable folder)"), std::string::npos);
    EXPECT_EQ(script.find("./writable"), std::string::npos);
    std::string out, err;
    EXPECT_EQ(runMain({"--help"}, out, err, "./run.sh"), 0);
    EXPECT_EQ(out, script);
    EXPECT_EQ(runMain({"--help"}, out, err, "build/release/Host/soulhost"), 0);
    EXPECT_EQ(out, own);
}

// A bad option is one line on standard error that points to the help of the name the host was
// called by (./run.sh calls it by its own), its bytes made printable.
TEST(HostArguments, ABadOptionIsOneLineThatPointsToHelp) {
    struct Case {
        std::vector<std::string> args;
        std::string name;
    };
    const Case cases[] = {{{"--bogus"}, "soulhost"},
                          {{"--frames", "x"}, "soulhost"},
                          {{"--frames"}, "soulhost"},
                          {{"--\xEF\xBB\xBFseed", "1"}, "soulhost"},
                          {{"--seed", "1\n2"}, "soulhost"},
                          {{"--frobnicate"}, "./run.sh"},
                          {{"--help", "--frames", "+5"}, "./run.sh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::string out, err;
        EXPECT_EQ(runMain(c.args, out, err, c.name), 2);
        EXPECT_EQ(out, "");
        EXPECT_EQ(err.rfind("soulhost: ", 0), 0u) << err;
        ASSERT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_NE(err.find(" (" + c.name + " --help lists the options)\n"), std::string::npos) << err;
        EXPECT_EQ(host::printable(unescaped(err.substr(0, err.size() - 1))), err.substr(0, err.size() - 1));
    }
}

// Whether the word stands alone in the text, no letter or digit on either side.
bool namedIn(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const size_t after = at + word.size();
        if (before && (after == text.size() || !std::isalnum(static_cast<unsigned char>(text[after])))) return true;
    }
    return false;
}

// --help has an entry for every script command the README's list of them shows, and the README
// names every command the help has; --help creates nothing.
TEST(HostArguments, HelpListsEveryScriptCommandOfTheReadme) {
    const std::string readme = testenv::readFile(std::string(SM_SOURCE_RESOURCES_DIR) + "/../README.md");
    const size_t list = readme.find("A host script is a plain-text list of timed actions");
    ASSERT_NE(list, std::string::npos);
    const size_t from = readme.find("```\n", list) + 4, to = readme.find("```", from);
    const std::string readmeList = readme.substr(from, to - from);
    std::vector<std::string> commands;
    for (const std::string& line : hostroads::linesOf(readmeList)) {
        if (line.empty() || line[0] == ' ' || line[0] == '#') continue;
        commands.push_back(line.substr(0, line.find(' ')));
    }
    ASSERT_GE(commands.size(), 20u);
    // The help's entries: one a line under --script, its command first ("down/move/up/cancel"
    // names four), its explanation's further lines farther in.
    const std::string usage = host::usage();
    const std::string indent(23, ' ');
    std::vector<std::string> entries;
    for (const std::string& line : hostroads::linesOf(usage)) {
        if (line.rfind(indent, 0) != 0 || line.size() == indent.size() || line[indent.size()] == ' ') continue;
        const std::string names = line.substr(indent.size(), line.find(' ', indent.size()) - indent.size());
        for (size_t at = 0; at <= names.size();) {
            const size_t slash = std::min(names.find('/', at), names.size());
            entries.push_back(names.substr(at, slash - at));
            at = slash + 1;
        }
    }
    for (const std::string& command : commands)
        EXPECT_NE(std::find(entries.begin(), entries.end(), command), entries.end()) << "no help entry: " << command;
    for (const std::string& entry : entries) EXPECT_TRUE(namedIn(readmeList, entry)) << "not in the README: " << entry;
    EXPECT_TRUE(namedIn(usage, "anyway"));
    const std::string folder = testenv::makeTempDir("help") + "never/";
    std::string out, err;
    EXPECT_EQ(runMain({"--help", "--writable", folder, "--log", folder + "game.log"}, out, err), 0);
    EXPECT_EQ(out, usage);
    EXPECT_FALSE(engine::FileUtils::getInstance()->isDirectoryExist(folder));
}

TEST(HostScript, ReadsTimedActionsAndRefusesJunk) {
    auto r = host::parseScript("# comment\n\nwait 3\r\ntap 10 20\ndown 1.5 2\nmove 3 4\nup 3 4\ncancel 0 0\ndump root\nlog hello world\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.actions.size(), 8u);
    EXPECT_EQ(r.actions[0].kind, host::ScriptAction::Kind::Wait);
    EXPECT_EQ(r.actions[0].frames, 3);
    EXPECT_FLOAT_EQ(r.actions[2].x, 1.5f);
    EXPECT_EQ(r.actions[6].text, "root");
    EXPECT_EQ(r.actions[7].text, "hello world");
    auto f = host::parseScript("fight 1 20002\n");
    ASSERT_EQ(f.actions.size(), 1u);
    EXPECT_EQ(f.actions[0].kind, host::ScriptAction::Kind::Fight);
    EXPECT_EQ(f.actions[0].team, 1);
    EXPECT_EQ(f.actions[0].map, 20002);
    // A number is a whole word: a trailing letter or a fraction is no whole number.
    for (const char* bad : {"wait", "wait -2", "wait 3x", "wait 1.5", "wait 3 4", "tap 1", "tap 1 2x", "jump 1 2",
                            "down a b", "fight 1", "fight 0 20002", "fight 1 20002x", "idle 60s", "order 2.5",
                            "control 1x", "trigger tomap 2x", "seed 4x", "expect", "expect scene",
                            "expect map", "expect map x", "expect battle", "expect battle drawn", "expect saved now",
                            "expect weather sunny", "tap nan nan", "tap inf 0", "down 0 -inf", "move 100001 0",
                            "up 0 -100000.5", "cancel 1e6 1", "tap 0x1p20 0", "idle 60 maybe", "play 10 anyway now",
                            "wait 10 anyway", "order anyway",
                            // Plain decimal digits only, a '-' where a number may be negative.
                            "wait +5", "wait -0", "wait 0x5", "wait 5e0", "tap 0x10 5", "tap 1e-400 0", "tap +5 0",
                            "tap .5 0", "tap 5. 0", "tap 1,5 0", "tap --5 0", "fight +1 20002", "fight 1 -20002",
                            "control +1", "control -0", "idle +60", "play 0x10", "expect map +20003",
                            "trigger tomap +5", "reply wait 1 0x2", "http tag101 +200", "http tag101 2e2"}) {
        auto b = host::parseScript(std::string("wait 1\n") + bad + "\n");
        EXPECT_EQ(b.error, std::string("script line 2: cannot read \"") + bad + "\"") << bad;
        EXPECT_TRUE(b.actions.empty());
    }
    // A long bad line is cut in the message, never inside a character.
    const std::string longLine = "wait " + std::string(200, '9') + "x";
    auto cut = host::parseScript(longLine + "\n");
    EXPECT_EQ(cut.error, "script line 1: cannot read \"" + longLine.substr(0, 60) + "...\"");
    const std::string wide = "log ok\nwait 1 " + std::string(52, 'x') + "\xe4\xb8\x80\xe4\xb8\x80";
    EXPECT_EQ(host::parseScript(wide).error, "script line 2: cannot read \"wait 1 " + std::string(52, 'x') + "...\"");
}

// A point on or near the screen reads; a wait on a condition may say that the road goes on anyway.
TEST(HostScript, ReadsFarPointsAndWaitsThatGoOnAnyway) {
    auto r = host::parseScript("tap 100000 -100000\nidle 300 anyway\nplay 5\norder 0 anyway\nresult 9\n"
                               "tap -12.5 0.25\nwait 007\ntrigger give -3 0\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.actions.size(), 8u);
    EXPECT_FLOAT_EQ(r.actions[0].x, 100000.0f);
    EXPECT_FLOAT_EQ(r.actions[0].y, -100000.0f);
    const bool anyway[] = {false, true, false, true, false};
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(r.actions[i].anyway, anyway[i]) << i;
    EXPECT_EQ(r.actions[1].frames, 300);
    EXPECT_FLOAT_EQ(r.actions[5].x, -12.5f);
    EXPECT_FLOAT_EQ(r.actions[5].y, 0.25f);
    EXPECT_EQ(r.actions[6].frames, 7);
    EXPECT_EQ(r.actions[7].numbers, (std::vector<int>{-3, 0}));
}

// A script's seed is a number as the command line's --seed is: plain decimal digits.
TEST(HostScript, ReadsASeedAsTheCommandLineDoes) {
    for (const char* good : {"seed 0", "seed 4294967295", "seed 0042"}) {
        const auto r = host::parseScript(std::string(good) + "\nwait 1\n");
        EXPECT_TRUE(r.error.empty() && r.seedGiven) << good << ": " << r.error;
        EXPECT_EQ(host::parseArguments({"--seed", std::string(good).substr(5)}).error, "") << good;
    }
    for (const char* bad : {"seed +5", "seed -0", "seed 0x5", "seed 5.0", "seed 4294967296", "seed", "seed 1 2"}) {
        EXPECT_EQ(host::parseScript(std::string(bad) + "\n").error, std::string("script line 1: cannot read \"") + bad + "\"")
            << bad;
        const std::string word = std::string(bad).size() > 5 ? std::string(bad).substr(5) : "";
        if (word.find(' ') == std::string::npos && !word.empty())
            EXPECT_NE(host::parseArguments({"--seed", word}).error, "") << bad;
    }
}

TEST(HostScript, PrintableEscapesWhatATerminalWouldNotShow) {
    const std::pair<std::string, std::string> cases[] = {
        {"tap 1 2", "tap 1 2"},
        {"log 日本 — ok", "log 日本 — ok"},
        {"\xEF\xBB\xBFwait 1", "\\xef\\xbb\\xbfwait 1"},                  // a byte-order mark
        {std::string("a\tb\x01\x7f\x00", 6), "a\\x09b\\x01\\x7f\\x00"},  // control bytes
        {"\xff\xfe", "\\xff\\xfe"},                                        // no UTF-8
        {"\xe6\x97", "\\xe6\\x97"},                                        // a character cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                                        // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                              // a lone surrogate
        {"a\xe2\x80\x8b" "b", "a\\xe2\\x80\\x8bb"},                        // a zero-width space
        {"\xe2\x80\xae!", "\\xe2\\x80\\xae!"},                              // a direction override
        // A text's own backslash is doubled: "\x1b" typed out never reads as an escaped byte.
        {"a\\x1bb", "a\\\\x1bb"},
        {"\\", "\\\\"},
        {"a\\\x1b", "a\\\\\\x1b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::printable(c.first), c.second) << c.second;
        // Read back, the escaped text is the text: no two texts are shown alike.
        EXPECT_EQ(unescaped(c.second), c.first) << c.second;
    }
}

TEST(HostScript, ReadsCheckpoints) {
    auto r = host::parseScript("expect scene VillageScene\nexpect map 20003\nexpect battle won\nexpect battle lost\n"
                               "expect saved\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.actions.size(), 5u);
    for (const auto& a : r.actions) EXPECT_EQ(a.kind, host::ScriptAction::Kind::Expect);
    EXPECT_EQ(r.actions[0].text, "scene");
    EXPECT_EQ(r.actions[0].body, "VillageScene");
    EXPECT_EQ(r.actions[1].text, "map");
    EXPECT_EQ(r.actions[1].frames, 20003);
    EXPECT_EQ(r.actions[2].body, "won");
    EXPECT_EQ(r.actions[3].body, "lost");
    EXPECT_EQ(r.actions[4].text, "saved");
    EXPECT_EQ(r.actions[4].line, 5);
}

class GameRoadTest : public testenv::EngineTest {
protected:
    host::Options options() {
        host::Options o;
        o.frames = 30;
        o.framesGiven = true;
        o.resources = testenv::sampleResources();
        o.writable = writable();
        return o;
    }
    // The whole main road, as ./run.sh plays it (with the seed it carries).
    host::Options mainRoad() {
        host::Options o = options();
        o.framesGiven = false;
        return o;
    }
    int runOnce() { return runWith(mainRoad()); }
    int runWith(const host::Options& o) { return hostroads::runHost(o); }
    // A script of the test's own, seeded unless the seed is 0 (then its own or none), played in
    // the test's writable folder or in the one given.
    int runScript(const std::string& name, const std::string& text, uint32_t seed, int frames = 0,
                  const std::string& folder = "") {
        testenv::writeFile(writable() + name, text);
        host::Options o = options();
        if (!folder.empty()) o.writable = folder;
        o.framesGiven = frames > 0;
        o.frames = frames;
        o.seedGiven = seed != 0;
        o.seed = seed;
        o.script = writable() + name;
        return runWith(o);
    }
    std::vector<std::string> scenesReached() { return hostroads::linesStartingWith("scene: "); }
};

TEST_F(GameRoadTest, FirstRunStartsANewGameAndTheNextContinuesIt) {
    ASSERT_EQ(runOnce(), 0);
    EXPECT_TRUE(engine::logSink().hasLine("road: new game"));
    EXPECT_GT(engine::FileUtils::getInstance()->getStringFromFile(writable() + "save_local.data").size(), 0u);
    // The main road's taps are a new game's: a saved game gets the continue road, whose
    // checkpoints hold on the map the save left.
    ASSERT_EQ(runOnce(), 0);
    EXPECT_TRUE(engine::logSink().contains("road: continue_road.txt, continuing the save in "));
    EXPECT_TRUE(engine::logSink().contains("road: continue_road.txt reached its end ("));
    EXPECT_TRUE(engine::logSink().hasLine("road: continued the saved game"));
    // Where the first run saved last, at the end of the wild's tutorial.
    EXPECT_TRUE(engine::logSink().hasLine("road: on map 20003 at tile (29, 10)"));
    EXPECT_TRUE(engine::logSink().contains("road: 2 party members"));
    EXPECT_TRUE(engine::logSink().contains("road: main task 1 (state "));
}

// The road's waits for the table load and the save run no frame of their own. The main road
// stopped that early leaves its checkpoints unchecked, which fails it.
TEST_F(GameRoadTest, RunsExactlyTheFramesAskedOnEveryRoad) {
    for (bool bare : {false, true}) {
        for (int frames : {0, 7}) {
            host::Options o = options();
            o.frames = frames;
            o.bare = bare;
            ASSERT_EQ(runWith(o), bare ? 0 : 1) << bare << " " << frames;
            EXPECT_EQ(engine::host::frameIndex(), uint64_t(frames)) << bare;
            EXPECT_TRUE(engine::logSink().hasLine("host: ran " + std::to_string(frames) + " frames")) << bare;
        }
    }
}

// A login id the game escapes in its file names finds its own save, and the next run continues it.
TEST_F(GameRoadTest, ALoginIdTheGameEscapesContinuesItsOwnSave) {
    const std::pair<const char*, const char*> cases[] = {
        {"a b", "save_a%20b.data"}, {"日本", "save_%E6%97%A5%E6%9C%AC.data"}, {".", "save_%2E.data"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        host::Options o = mainRoad();
        o.writable = testenv::makeTempDir("login");
        o.loginUser = c.first;
        ASSERT_EQ(runWith(o), 0);
        EXPECT_TRUE(engine::logSink().contains("road: main_road.txt, a new game in "));
        ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(o.writable + c.second));
        ASSERT_EQ(runWith(o), 0);
        EXPECT_TRUE(engine::logSink().contains("road: continue_road.txt, continuing the save in "));
        EXPECT_TRUE(engine::logSink().hasLine("road: continued the saved game"));
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(o.writable + "save_local.data"));
    }
}

TEST_F(GameRoadTest, DamagedSaveIsKeptAsideAndANewGameStarts) {
    testenv::writeFile(writable() + "save_local.data", "not a save at all");
    ASSERT_EQ(runOnce(), 0);
    EXPECT_TRUE(engine::logSink().hasLine("road: new game"));
    EXPECT_EQ(system(("ls '" + writable() + "' | grep -q 'save_local.data.bak'").c_str()), 0);
}

// The save's notices are toasts like any other: a road sees each as a tip line.
TEST_F(GameRoadTest, TheSavesNoticesAreTipLines) {
    struct Case {
        const char* what;
        std::function<void(host::Options&)> prepare;
        const char* tip;
    };
    const Case cases[] = {
        {"a damaged save and no earlier one",
         [](host::Options& o) { testenv::writeFile(o.writable + "save_local.data", "not a save at all"); },
         "road: tip: 存档已损坏且没有可用的上一次存档，已开始新游戏"},
        {"a damaged save and the one before it",
         [this](host::Options& o) {
             ASSERT_EQ(runWith(o), 0);
             testenv::writeFile(o.writable + "save_local.data", "not a save at all");
         },
         "road: tip: 存档已损坏，已读取上一次的存档"},
        {"a writable folder that is a file",
         [](host::Options& o) {
             testenv::writeFile(o.writable + "a_file", "x");
             o.writable += "a_file/";
         },
         "road: tip: 保存失败，请稍后再试"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Options o = mainRoad();
        o.writable = testenv::makeTempDir("notice");
        c.prepare(o);
        runWith(o);
        EXPECT_TRUE(engine::logSink().hasLine(c.tip));
    }
}

TEST_F(GameRoadTest, AScriptedFieldBattleIsFoughtAutomaticallyToItsEnd) {
    // Into the field through the title and its opening story (whose lines would lie over the
    // battle's menu), then a tap now and then for the fight's own story.
    std::string script = kIntoTheField + kTheTownsOpening + "fight 1 20002\n" + hostroads::kFightAutomatically;
    for (int i = 0; i < 100; ++i) script += "wait 199\ntap 640 360\n";
    ASSERT_EQ(runScript("fight.txt", script, 3, 20400), 0);
    EXPECT_TRUE(engine::logSink().contains("road: the battle ended with result "));
    EXPECT_TRUE(engine::logSink().hasLine("road: the battle ended with result 1 (won)") ||
                engine::logSink().hasLine("road: the battle ended with result 2 (lost)"));
}

// A fight or a skip no player could give is refused and fails the road, its line named: a fight
// off the field or in a battle as one while a story runs, a skip where no story shows its button.
TEST_F(GameRoadTest, AFightOrSkipNoPlayerCouldGiveFailsTheRoad) {
    const std::string toTheMarker = kSampleStoriesRoad.substr(0, kSampleStoriesRoad.find("log road: the marker\n"));
    struct Case {
        const char* what;
        std::string script;  // the refused command is its last line
        uint32_t seed;
        std::string refused;
    };
    const Case cases[] = {
        {"a fight on the logo screen", "wait 10\nfight 1 20002\n", 3,
         "fight 1 20002 is refused: no field is on, the scene is LogoLayer"},
        {"a fight on the title", kIntoTheField.substr(0, kIntoTheField.rfind("tap ")) + "fight 1 20002\n", 3,
         "fight 1 20002 is refused: no field is on, the scene is CoverScene"},
        {"a fight in a battle", kIntoTheField + kTheTownsOpening + "fight 1 20002\nwait 5\nfight 1 20002\n", 3,
         "fight 1 20002 is refused: a battle is on"},
        // Its scene is no field either: the battle is what refuses it.
        {"a fight in a running battle", kIntoTheField + kTheTownsOpening + "fight 1 20002\norder 2400\nfight 1 20002\n",
         3, "fight 1 20002 is refused: a battle is on"},
        {"a skip with no story", "wait 10\nskip\n", 3, "skip is refused: no story runs"},
        {"a skip in the tutorial, which shows no skip button", toTheMarker + "skip\n", 8,
         "skip is refused: the story shows no skip button now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(runScript("refused.txt", c.script, c.seed, 0, testenv::makeTempDir("refused")), 1);
        const int line = int(std::count(c.script.begin(), c.script.end(), '\n'));
        EXPECT_TRUE(engine::logSink().hasLine("road: refused.txt failed at script line " + std::to_string(line) + ": " +
                                              c.refused))
            << engine::logSink().lines().back();
        EXPECT_FALSE(engine::logSink().contains("skipProcess"));
    }
    // The town's opening story shows its skip button: the skip is the player's and ends it.
    ASSERT_EQ(runScript("skip.txt", kIntoTheField + "wait 100\nskip\nwait 30\n", 3, 0, testenv::makeTempDir("skip")), 0);
    EXPECT_TRUE(engine::logSink().contains("skipProcess"));
}

TEST_F(GameRoadTest, TheMainRoadReachesEveryScene) {
    ASSERT_EQ(runOnce(), 0);
    // The field, the battle, back, the world map, the shop and back, the wild through the exit, the log-out.
    const std::vector<std::string> expected = {
        "LogoLayer",    "CoverScene",   "LoadingScene", "VillageScene", "BattleScene",  "VillageScene",
        "WorldMapScene", "VillageScene", "LoadingScene", "VillageScene", "LoadingScene", "VillageScene",
        "LoadingScene", "VillageScene", "LoadingScene", "CoverScene"};
    EXPECT_EQ(scenesReached(), expected);
    // The battle came from the walked distance, not from a scripted fight.
    EXPECT_TRUE(engine::logSink().hasLine("遇怪了"));
    EXPECT_TRUE(engine::logSink().hasLine("切换地图:20003"));
    EXPECT_TRUE(engine::logSink().hasLine("事件结束2000205"));
    EXPECT_TRUE(engine::logSink().hasLine("road: the game is saved on map 20003 at tile (29, 10)"));
    // Played on the order menu: an item on the hero, stand-by, a round of auto fight and back,
    // then both fighters' attacks, and the fight is won.
    const std::string attack = "road: order 2 2 1 21 (a skill order: skill 1 on the enemy's position 1)";
    EXPECT_EQ(hostroads::firstMissingInOrder({"road: order 1 1 111002 12 (an item order: item 111002 on our position 2)",
                                              "road: order 2 0 -3 0 (a skill order: stand by)", "开始战斗",
                                              "road: auto fight off", attack, attack,
                                              "road: the battle ended with result 1 (won)"}),
              "");
    EXPECT_TRUE(engine::logSink().contains("road: 2 party members"));
    // The log-out saves nothing: the summary says what the next log-in continues.
    EXPECT_TRUE(engine::logSink().contains("road: the log-out does not save; the save holds map 20003, play time "));
    // The log-out freed the game: nothing is left to save at the end.
    EXPECT_FALSE(engine::logSink().contains("road: saved to"));
}

// The heads-up display as the main road plays it, by taps through the touch dispatch.
TEST_F(GameRoadTest, TheMainRoadPlaysTheDisplay) {
    ASSERT_EQ(runOnce(), 0);
    const std::vector<std::string> road = {
        "road: the display's screen buttons unfold and fold",
        "road: the display unfolds its screen buttons",
        "road: the display has its screen buttons folded",
        "road: the task button opens the task book; its daily tab, then close",
        "任务",
        "任务Tag！～！tag_4_Button ++++++ 4",
        "road: the world map from the unfolded screen buttons, and back",
        "road: the display unfolds its screen buttons",
        "地图",
        "scene: WorldMapScene",
        "scene: VillageScene",
        // The destination toggle folds the screen buttons; the walk slides the display out and back.
        "road: to a shop through a destination button",
        "road: the display has its screen buttons folded",
        "road: the display unfolds its destination buttons",
        "road: the display slides out",
        "road: the display has its destination buttons folded",
        "road: the hero stands on map 20002 at tile (23, 12)",
        "road: the display is shown",
        "road: on map 20006 at tile (6, 7)",
        "road: the display has destinations: none",
        "road: on map 20002 at tile (23, 12)",
        "road: the display has destinations: up_left_2_Button to 2000222 up_left_3_Button to 2000221",
        "road: on map 20003 at tile (0, 10)",
        "road: the display has destinations: none",
        // The tutorial shows the display and points at its toggle; the road taps it.
        "事件项开始:id=18,type=button",
        "road: the display is shown",
        "road: the tutorial points at the display",
        "事件项结束:id=18",
        "事件结束2000205",
        "road: the display unfolds its screen buttons",
        "road: the hide button hides the display and shows it again",
        "road: the display has its screen buttons folded",
        "road: the display is hidden by the player",
        "road: the display is shown",
        "road: settings, then log-out",
        "road: the display unfolds its screen buttons",
        "scene: CoverScene",
    };
    EXPECT_EQ(hostroads::firstMissingInOrder(road), "") << "missing, or out of order";
    // The display never offers a save: the road's saves are the stories'.
    EXPECT_FALSE(engine::logSink().contains("ButtonTouchEvent 10"));
}

// Nothing in a seeded run depends on the real time or on the workers' speed.
TEST_F(GameRoadTest, TwoSeededRunsOfTheMainRoadSaveTheSameBytes) {
    std::string saves[2], logs[2];
    for (int i = 0; i < 2; ++i) {
        host::Options o = mainRoad();
        o.writable = testenv::makeTempDir("road");
        ASSERT_EQ(runWith(o), 0);
        saves[i] = testenv::readFile(o.writable + "save_local.data");
        logs[i] = testenv::readFile(o.writable + "save0_local.data");
    }
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
    EXPECT_EQ(logs[0], logs[1]);
}

// A login answer without a usable user id keeps the player on the title,
// with the login choice, and names no save.
TEST_F(GameRoadTest, AnEmptyOrUnsafeLoginAnswerLeavesThePlayerOnTheTitle) {
    for (const char* user : {"", "../evil", "x/y", "a\\b", "tab\there"}) {
        host::Options o = mainRoad();
        o.writable = testenv::makeTempDir("login");
        o.loginUser = user;
        // The road's wait for the field sees it.
        EXPECT_EQ(runWith(o), 1) << user;
        EXPECT_TRUE(engine::logSink().contains(": play 6000 ran out before the field was still (the scene is "
                                               "CoverScene: no user is logged in, the title stays)"))
            << user;
        EXPECT_EQ(scenesReached(), (std::vector<std::string>{"LogoLayer", "CoverScene"})) << user;
        EXPECT_TRUE(engine::logSink().hasLine("login: no user is logged in, the title stays")) << user;
        EXPECT_NE(system(("ls '" + o.writable + "' | grep -q save").c_str()), 0) << user;
    }
}

// The battle's end posts the "fightover" trigger: once the opening story has played, a won field
// fight on 20002 plays its sample story.
TEST_F(GameRoadTest, AWonFieldBattleStartsItsStory) {
    // Each story line waits for the player: two taps a line for the opening, then a tap now and
    // then for the fight's story (the battle takes none).
    std::string script = kIntoTheField + "wait 100\ntrigger tomap 20002\nwait 10\n";
    for (int i = 0; i < 4; ++i) script += "tap 640 360\nwait 1\n";
    script += "fight 1 20002\n" + hostroads::kFightAutomatically;
    for (int i = 0; i < 100; ++i) script += "wait 199\ntap 640 360\n";
    ASSERT_EQ(runScript("fight.txt", script, 3, 20400), 0);
    bool won = engine::logSink().hasLine("road: the battle ended with result 1 (won)");
    EXPECT_EQ(engine::logSink().hasLine("事件执行：pEvent2000203.json"), won);
    EXPECT_EQ(engine::logSink().hasLine("事件结束2000203"), won);
}

TEST_F(GameRoadTest, ScriptWithAnUnreadableLineIsABadArgument) {
    host::Options o = options();
    o.script = writable() + "bad.txt";
    for (const char* bad : {"wait x\n", "wait 3x\n", "wait 1\nwait 1.5\n"}) {
        testenv::writeFile(o.script, bad);
        EXPECT_EQ(host::run(o), 2) << bad;
    }
    o.script = writable() + "missing.txt";
    EXPECT_EQ(host::run(o), 2);
}

// The channel's own log-out, as an account switch brings it: the game leaves the field for the title.
TEST_F(GameRoadTest, TheChannelsLogOutTakesThePlayerBackToTheTitle) {
    testenv::writeFile(writable() + "logout.txt", kIntoTheField + kTheTownsOpening + "wait 30\nlogout\nwait 120\n");
    host::Options o = options();
    o.framesGiven = false;
    o.script = writable() + "logout.txt";
    ASSERT_EQ(runWith(o), 0);
    EXPECT_TRUE(engine::logSink().hasLine("road: the channel reports a log-out"));
    const auto scenes = scenesReached();
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[scenes.size() - 3], "VillageScene");
    EXPECT_EQ(scenes[scenes.size() - 2], "LoadingScene");
    EXPECT_EQ(scenes.back(), "CoverScene");
    EXPECT_EQ(host::parseScript("logout\n").actions.at(0).kind, host::ScriptAction::Kind::Logout);
    EXPECT_FALSE(host::parseScript("logout now\n").error.empty());
}

// A seeded run settles the workers before every frame; --live-workers runs the frames while they
// work, as a phone does (a log-out can then come while the tables still load).
TEST_F(GameRoadTest, LiveWorkersRunTheFramesWithoutSettlingTheWorkers) {
    for (bool live : {false, true}) {
        host::hooks() = host::Hooks();
        int settled = 0;
        host::hooks().boot = [](const host::Options&) { return true; };
        host::hooks().settle = [&settled] { ++settled; };
        host::Options o = options();
        o.frames = 5;
        o.liveWorkers = live;
        testenv::writeFile(writable() + "wait.txt", "wait 5\n");
        o.script = writable() + "wait.txt";
        EXPECT_EQ(runWith(o), 0);
        EXPECT_EQ(settled, live ? 0 : 5) << live;
    }
    host::hooks() = host::Hooks();
}

// A worker that ends a little after queuing its answer (preempted there on a busy
// machine) must not have the answer taken before the next frame: the frame that
// takes an answer is the same whatever the worker's speed.
TEST_F(GameRoadTest, SettledWorkersAnswerInTheNextFrame) {
    host::hooks() = host::Hooks();
    host::installGameRoad();
    long long answeredIn = -1;
    engine::startDetachedWorker([&answeredIn] {
        engine::runOnMainThread([&answeredIn] { answeredIn = (long long)engine::host::frameIndex(); });
        for (int i = 0; i < 500 && engine::pendingMainThreadFunctions() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    const long long before = (long long)engine::host::frameIndex();
    host::hooks().settle();
    EXPECT_EQ(engine::liveWorkers(), 0);
    EXPECT_EQ(answeredIn, -1) << "taken while settling, before the frame";
    engine::host::step();
    EXPECT_EQ(answeredIn, before + 1);
    host::hooks() = host::Hooks();
}

TEST(HostScript, ReadsBattleActions) {
    auto r = host::parseScript("order 600\nautofight\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.actions.size(), 2u);
    EXPECT_EQ(r.actions[0].kind, host::ScriptAction::Kind::Order);
    EXPECT_EQ(r.actions[0].frames, 600);
    EXPECT_EQ(r.actions[1].kind, host::ScriptAction::Kind::AutoFight);
    for (const char* bad : {"order", "order -1", "order x"})
        EXPECT_FALSE(host::parseScript(std::string(bad) + "\n").error.empty()) << bad;
}

TEST(HostScript, ReadsStoryActions) {
    auto r = host::parseScript("trigger tomap 20002\nreply wait 1 2\ntrigger talk\nskip\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.actions.size(), 4u);
    EXPECT_EQ(r.actions[0].kind, host::ScriptAction::Kind::Trigger);
    EXPECT_EQ(r.actions[0].text, "tomap");
    EXPECT_EQ(r.actions[0].numbers, (std::vector<int>{20002}));
    EXPECT_EQ(r.actions[1].kind, host::ScriptAction::Kind::Reply);
    EXPECT_EQ(r.actions[1].numbers, (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.actions[2].numbers.empty());
    EXPECT_EQ(r.actions[3].kind, host::ScriptAction::Kind::Skip);
    for (const char* bad : {"trigger", "reply wait x", "trigger tomap 1 y"})
        EXPECT_FALSE(host::parseScript(std::string(bad) + "\n").error.empty()) << bad;
}

// The sample story plays through the real story layer: the fade ends at its
// frame, each line takes a tap to finish its typing and one to go on.
TEST_F(GameRoadTest, SampleStoryRunsFromItsTriggerToItsEnd) {
    // Into the field first: its arrival plays the opening story, about 13 frames after the enter tap.
    ASSERT_EQ(runScript("story.txt",
                        kIntoTheField + "wait 13\nwait 2\ntrigger tomap 20002\nwait 60\ntap 640 360\nwait 1\n"
                                        "tap 640 360\nwait 1\ntap 640 360\nwait 1\ntap 640 360\nwait 1\n"
                                        "trigger talk 201001\nwait 1\ntap 640 360\ntap 640 360\nwait 10\n",
                        0),
              0);
    const auto& lines = engine::logSink().lines();
    auto indexOf = [&](const std::string& line) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line) return int(i);
        return -1;
    };
    int started = indexOf("事件执行：pEvent2000201.json");
    int ended = indexOf("事件结束2000201");
    ASSERT_GE(started, 0);
    ASSERT_GT(ended, started);
    int taps = 0;
    for (int i = started; i < ended; ++i) taps += lines[i] == "dialogPanelRespond";
    EXPECT_EQ(taps, 4);
    // The second record needs the first to have happened; it ends itself by force.
    EXPECT_GT(indexOf("事件执行：pEvent2000202.json"), ended);
    EXPECT_GE(indexOf("事件强制结束====eventId=2000202"), 0);
}

TEST_F(GameRoadTest, SampleStoriesRunEveryCommandKind) {
    ASSERT_EQ(runScript("stories.txt", kSampleStoriesRoad, 8), 0);
    const auto& log = engine::logSink();
    const auto& lines = log.lines();
    // Each line after the one before it: the stories in the order the player met them.
    size_t at = 0;
    auto next = [&](const std::string& line) {
        size_t found = at;
        while (found < lines.size() && lines[found] != line) ++found;
        EXPECT_LT(found, lines.size()) << "missing, or out of order: " << line;
        if (found < lines.size()) at = found + 1;
    };
    next("事件结束2000201");
    EXPECT_FALSE(log.contains("遇怪了"));
    next("事件执行：pEvent2000205.json");  // the arrival's story begins before the arrival is logged
    next("road: on map 20003 at tile (0, 10)");
    // The pointed marker's touch answers the step; the lesson ends in the ring.
    next("road: the marker");
    next("事件项结束:id=7");
    next("事件项结束:id=9");
    next("road: the hero stands on map 20003 at tile (29, 10)");
    // The screen the story opened is closed by its save button.
    next("road: the save confirmation");
    next("事件项开始:id=14,type=screenflash");
    next("事件结束2000205");
    next("事件执行：pEvent2000206.json");
    next("scene: BattleScene");
    EXPECT_TRUE(log.contains("road: the battle ended with result "));
    // The battle's end took one of the two branches, and the script ended there.
    bool won = log.hasLine("事件项开始:id=30,type=talk"), lost = log.hasLine("事件项开始:id=10,type=talk");
    EXPECT_NE(won, lost);
    next("事件强制结束====eventId=2000206");
    next("事件执行：pEvent2000207.json");
    next("acceptButtonRespond");
    next("事件强制结束====eventId=2000207");
    // Its last command took the player back to the town; its rewards and party are his.
    next("road: on map 20002 at tile (29, 10)");
    EXPECT_TRUE(log.hasLine("road: 3 party members"));
    EXPECT_TRUE(log.hasLine("road:   item 111003 x 1"));
    for (const std::string& kind : PlotEventItem::kindTypes())
        EXPECT_TRUE(log.contains(",type=" + kind)) << kind;
    EXPECT_FALSE(log.contains("尚未实现"));
}

}  // namespace
