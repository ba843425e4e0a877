// What a person running the host sees: the road's own lines on standard output, the game's log
// apart, one verdict line at the end, one clear line on standard error for each failure, and
// roads whose sample data holds every file, row and text they touch, with no assertion on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "HostApp.h"
#include "HostRoads.h"
#include "HostScript.h"
#include "Data/Save/SaveCheck.h"
#include "TestEnv.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

class HostOutputTest : public testenv::EngineTest {
protected:
    host::Options options(int frames = 30) {
        host::Options o;
        o.frames = frames;
        o.framesGiven = frames > 0;
        o.resources = testenv::sampleResources();
        o.writable = writable();
        return o;
    }
    // A run with its standard output and standard error caught.
    int capture(const host::Options& o) { return hostroads::captureHost(o, out, err); }
    static std::vector<std::string> linesOf(const std::string& text) { return hostroads::linesOf(text); }
    std::string out, err;
};

TEST_F(HostOutputTest, RoadLinesGoToStandardOutputAndTheGamesLogApartEndingWithTheVerdict) {
    // Stopped by --frames before its first checkpoint, which it names.
    ASSERT_EQ(capture(options()), 1);
    const auto lines = linesOf(out);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_TRUE(line.rfind("road: ", 0) == 0 || line.rfind("scene: ", 0) == 0 || line.rfind("host: ", 0) == 0)
            << line;
    EXPECT_EQ(lines.front(), "road: main_road.txt, a new game in " + writable());
    const std::string verdict = "road: main_road.txt failed at script line ";
    EXPECT_EQ(lines.back().rfind(verdict, 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find(": expect scene CoverScene was not reached: --frames 30 ran out at script line "),
              std::string::npos)
        << lines.back();
    // Standard error says the same in its last line.
    EXPECT_EQ(err.substr(err.rfind("soulhost: ")), "soulhost: " + lines.back().substr(verdict.size() - 12) + "\n");
    // The game's own lines went to standard error.
    EXPECT_NE(err.find("drawSize.width"), std::string::npos) << err;
    EXPECT_EQ(err.find("road: "), std::string::npos) << err;

    // With --log they go to the file alone, which also keeps the road's lines.
    host::Options o = options();
    o.logFile = writable() + "game.log";
    ASSERT_EQ(capture(o), 1);
    EXPECT_EQ(err.find("drawSize.width"), std::string::npos) << err;
    const std::string file = testenv::readFile(o.logFile);
    EXPECT_NE(file.find("drawSize.width"), std::string::npos);
    EXPECT_NE(file.find("road: main_road.txt failed at script line "), std::string::npos);
    EXPECT_EQ(out.find("drawSize.width"), std::string::npos);

    // A road run to its end says so; on a folder with a save the continue road says it continues it.
    o = options(700);  // into the field, whose opening story saves
    ASSERT_EQ(capture(o), 1);
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(writable() + "save_local.data"));
    ASSERT_EQ(capture(options()), 1);
    EXPECT_EQ(linesOf(out).front(), "road: continue_road.txt, continuing the save in " + writable());
    testenv::writeFile(writable() + "short.txt", "wait 3\n");
    o = options(0);
    o.script = writable() + "short.txt";
    ASSERT_EQ(capture(o), 0);
    EXPECT_EQ(linesOf(out).back(), "road: short.txt reached its end (3 frames, 0 checkpoints held)");
}

TEST_F(HostOutputTest, EachFailureHasItsExitCodeAndOneLineOnStandardError) {
    const std::string empty = testenv::makeTempDir("nodata");
    testenv::writeFile(writable() + "a_file", "x");
    engine::FileUtils::getInstance()->createDirectory(writable() + "a_folder/");
    // Game data that is there but cannot be read: empty, cut in half, random bytes.
    const std::string tables = testenv::readFile(testenv::sampleResources() + "/Prototype.data");
    ASSERT_GT(tables.size(), 100u);
    std::string noise(4096, '\0');
    uint32_t state = 12345;
    for (char& ch : noise) ch = char((state = state * 1103515245u + 12345u) >> 24);
    auto damaged = [](const std::string& tag, const std::string& bytes) {
        const std::string folder = testenv::makeTempDir(tag);
        testenv::writeFile(folder + "Prototype.data", bytes);
        return folder;
    };
    const std::string emptyData = damaged("emptydata", ""), halfData = damaged("halfdata", tables.substr(0, tables.size() / 2)),
                      noiseData = damaged("noisedata", noise);
    // Game data changed after it was packed (one byte in the alphabet), and packed without the game's tables.
    std::string changed = tables;
    changed[changed.size() / 3] = changed[changed.size() / 3] == 'A' ? 'B' : 'A';
    const std::string oneTable = R"({"Sound": {"columnNames": ["name", "keyId"], "101": ["a.mp3", 101]}})";
    const std::string changedData = damaged("changeddata", changed),
                      oneTableData = damaged("onetable", savecheck::sealedText(oneTable.data(), oneTable.size(), true));
    auto unreadable = [](const std::string& folder) {
        return "soulhost: --resources " + folder + ": its Prototype.data cannot be read as game data\n";
    };
    struct Case {
        const char* what;
        std::function<void(host::Options&)> change;
        int code;
        std::string said;
        bool saves = false;  // the run comes as far as a save
    };
    const Case cases[] = {
        {"resources without the game's data", [&](host::Options& o) { o.resources = empty; }, 2,
         "soulhost: --resources " + empty + " holds no game data (no Prototype.data there)\n"},
        {"empty game data", [&](host::Options& o) { o.resources = emptyData; }, 1, unreadable(emptyData)},
        {"game data cut in half", [&](host::Options& o) { o.resources = halfData; }, 1, unreadable(halfData)},
        {"game data of random bytes", [&](host::Options& o) { o.resources = noiseData; }, 1, unreadable(noiseData)},
        {"game data changed after it was packed", [&](host::Options& o) { o.resources = changedData; }, 1,
         "soulhost: --resources " + changedData +
             ": its Prototype.data fails its check value: it was changed after it was packed\n"},
        {"game data without the game's tables", [&](host::Options& o) { o.resources = oneTableData; }, 1,
         "soulhost: --resources " + oneTableData + ": its Prototype.data lacks tables of the game: Hunshi, "},
        {"a log that cannot be written", [&](host::Options& o) { o.logFile = writable() + "no/such/folder/game.log"; }, 2,
         "soulhost: cannot write the log file " + writable() + "no/such/folder/game.log\n"},
        {"a log on a full device", [&](host::Options& o) { o.logFile = "/dev/full"; }, 1,
         "soulhost: the log file /dev/full takes no line (is its device full?)\n"},
        {"a script that is a folder", [&](host::Options& o) { o.script = writable() + "a_folder/"; }, 2,
         "soulhost: --script " + writable() + "a_folder/ is a folder, not a script\n"},
        {"a writable folder in the resources",
         [&](host::Options& o) {
             o.resources = testenv::sampleResources();
             o.writable = testenv::sampleResources() + "/ui/saves/";
         },
         2,
         "soulhost: --writable " + testenv::sampleResources() + "/ui/saves/ lies in the resources " +
             testenv::sampleResources() + ": the saves would mix with the game's files\n"},
        // What a terminal would not show is escaped in the line.
        {"a script line after a byte-order mark",
         [&](host::Options& o) {
             o.script = writable() + "bom.txt";
             testenv::writeFile(o.script, "\xEF\xBB\xBFwait 1\n");
         },
         2, "soulhost: script line 1: cannot read \"\\xef\\xbb\\xbfwait 1\"\n"},
        {"a script of binary bytes",
         [&](host::Options& o) {
             o.script = writable() + "binary.txt";
             testenv::writeFile(o.script, std::string("\x01\x02\xff\x00\x1b[2J", 8) + "\n");
         },
         2, "soulhost: script line 1: cannot read \"\\x01\\x02\\xff\\x00\\x1b[2J\"\n"},
        // Into the field, whose opening story saves: the save does not reach the disk, which the
        // road's checkpoint after it sees.
        {"a writable folder that is a file",
         [&](host::Options& o) {
             o.writable = writable() + "a_file/";
             o.frames = 700;
         },
         1, " did not hold: 1 save(s) did not reach the disk\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Options o = options();
        c.change(o);
        EXPECT_EQ(capture(o), c.code);
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_EQ(err.find("soulhost: "), err.rfind("soulhost: ")) << "one line: " << err;
        EXPECT_FALSE(std::filesystem::exists(testenv::sampleResources() + "/ui/saves")) << "nothing made";
        if (c.saves) {
            // Asked for and not written: never reported as saved.
            EXPECT_FALSE(engine::logSink().contains("road: the game is saved on"));
            EXPECT_TRUE(engine::logSink().contains("road: the save did not reach the disk, on map 20002"));
            EXPECT_TRUE(engine::logSink().contains("road: main_road.txt failed at script line "));
        }
    }
}

// A log is opened to be emptied: one that is an input of the run, however its path is spelt, is
// refused before anything is written, and every file stays as it was.
TEST_F(HostOutputTest, ALogThatWouldOverwriteAnInputIsRefusedAndEveryFileStays) {
    const std::string inputs = testenv::makeTempDir("inputs"), resources = testenv::makeTempDir("resources"),
                      w = writable();
    const std::string script = inputs + "road.txt";
    testenv::writeFile(script, "wait 3\n");
    testenv::writeFile(resources + "Prototype.data", testenv::readFile(testenv::sampleResources() + "/Prototype.data"));
    testenv::writeFile(resources + "notes.txt", "the resources' own file");
    testenv::writeFile(resources + "Text.json", "[]");
    engine::FileUtils::getInstance()->createDirectory(resources + "scripts/");
    testenv::writeFile(resources + "scripts/main_road.txt", "wait 1\n");
    // The splash the run's frames show: a picture the game needs and would tell missing.
    std::filesystem::create_directory(resources + "Logo");
    testenv::writeFile(resources + "Logo/splogo.png", testenv::readFile(testenv::sampleResources() + "/Logo/splogo.png"));
    testenv::writeFile(w + "save_local.data", "a saved game");
    testenv::writeFile(w + "UserDefault.json", "{}");
    ASSERT_EQ(symlink(script.c_str(), (inputs + "link").c_str()), 0);
    ASSERT_EQ(link(script.c_str(), (inputs + "road.log").c_str()), 0);
    ASSERT_EQ(link((w + "save_local.data").c_str(), (inputs + "old.log").c_str()), 0);
    // Second names of the resources' files, and links to files the game would make.
    ASSERT_EQ(link((resources + "Text.json").c_str(), (inputs + "text.log").c_str()), 0);
    ASSERT_EQ(link((resources + "scripts/main_road.txt").c_str(), (inputs + "main.log").c_str()), 0);
    ASSERT_EQ(symlink((w + "save_other.data").c_str(), (inputs + "dangling.log").c_str()), 0);
    ASSERT_EQ(symlink("save_other.data", (w + "near.log").c_str()), 0);
    ASSERT_EQ(symlink("near.log", (w + "chain.log").c_str()), 0);
    const std::vector<std::string> files = {script, resources + "Prototype.data", resources + "notes.txt",
                                            resources + "Text.json", resources + "scripts/main_road.txt",
                                            w + "save_local.data", w + "UserDefault.json"};
    std::vector<std::string> bytes;
    for (const std::string& f : files) bytes.push_back(testenv::readFile(f));
    struct Case {
        const char* what;
        std::string log;
        std::string said;  // after "--log LOG "
    };
    const std::string overwrites = ": the log would overwrite it\n";
    const std::string beside = "is in the writable folder " + w +
                               ", where the game keeps its saves: a log there takes a name ending in .log\n";
    const Case cases[] = {
        {"the script", script, "is the script " + script + overwrites},
        {"the script by another spelling", inputs + "no/../road.txt", "is the script " + script + overwrites},
        {"a link to the script", inputs + "link", "is the script " + script + overwrites},
        {"a second name of the script", inputs + "road.log", "is the script " + script + overwrites},
        {"the game's data", resources + "Prototype.data", "is a file of the resources in " + resources + overwrites},
        {"a file of the resources", resources + "./notes.txt", "is a file of the resources in " + resources + overwrites},
        {"the save", w + "save_local.data", "is the game's file save_local.data in " + w + overwrites},
        {"the save by another spelling", w + "no/../save_local.data",
         "is the game's file save_local.data in " + w + overwrites},
        {"a second name of the save", inputs + "old.log", "is the game's file save_local.data in " + w + overwrites},
        {"the settings", w + "UserDefault.json", "is the game's file UserDefault.json in " + w + overwrites},
        {"a save not made yet", w + "save_other.data", beside},
        {"a second name of a resource", inputs + "text.log", "is a file of the resources in " + resources + overwrites},
        {"a second name of a resource in a folder of them", inputs + "main.log",
         "is a file of the resources in " + resources + overwrites},
        {"a link to a save not made yet", inputs + "dangling.log", "leads to save_other.data " + beside.substr(3)},
        {"a link beside it to a save not made yet", w + "near.log", "leads to save_other.data " + beside.substr(3)},
        {"a link to such a link", w + "chain.log", "leads to save_other.data " + beside.substr(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Options o = options(0);
        o.resources = resources;
        o.script = script;
        o.logFile = c.log;
        EXPECT_EQ(capture(o), 2);
        EXPECT_EQ(err, "soulhost: --log " + c.log + " " + c.said);
        EXPECT_EQ(out, "");
        for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(testenv::readFile(files[i]), bytes[i]) << files[i];
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(w + "save_other.data"));
    }
    // The host's own log in the writable folder, as ./run.sh gives it.
    host::Options o = options(0);
    o.resources = resources;
    o.script = script;
    o.logFile = w + "game.log";
    EXPECT_EQ(capture(o), 0) << err;
    EXPECT_NE(testenv::readFile(o.logFile).find("road: road.txt reached its end (3 frames"), std::string::npos);
}

// Every line on the terminal is text: a damaged file's bytes, a script's log text and the road's
// failure line reach standard output with what a terminal would act on written as \xHH, while the
// game's log file keeps the bytes as they were.
TEST_F(HostOutputTest, BytesATerminalWouldActOnReachItEscaped) {
    const std::string resources = testenv::makeTempDir("esc_res");
    std::filesystem::copy(testenv::sampleResources(), resources, std::filesystem::copy_options::recursive);
    const std::string map = resources + "village/map_20002.tmx";
    std::string tmx = testenv::readFile(map);
    const size_t at = tmx.find(" x=\"");
    ASSERT_NE(at, std::string::npos);
    tmx.replace(at, 4, " x=\"\x1b[2J");
    testenv::writeFile(map, tmx);
    testenv::writeFile(writable() + "a\x1b" "file", "x");
    struct Case {
        const char* what;
        std::function<void(host::Options&)> change;
        std::string shown;  // on standard output, escaped
    };
    const Case cases[] = {
        {"a damaged map's attribute",
         [&](host::Options& o) {
             o.resources = resources;
             o.frames = 700;
         },
         "road: damaged file: village/map_20002.tmx: TMX: village/map_20002.tmx: <object> \"x\" = \"\\x1b[2J"},
        {"a script's log text",
         [&](host::Options& o) {
             o.script = writable() + "log.txt";
             o.frames = 0;
             o.framesGiven = false;
             testenv::writeFile(o.script, "log road: \x1b[2Jcleared\x07\n");
         },
         "road: \\x1b[2Jcleared\\x07\n"},
        // A text's own backslash is doubled, so that it never reads as an escaped byte.
        {"a script's log text with a backslash",
         [&](host::Options& o) {
             o.script = writable() + "slash.txt";
             o.frames = 0;
             o.framesGiven = false;
             testenv::writeFile(o.script, "log road: a\\x1bb \x1b\n");
         },
         "road: a\\\\x1bb \\x1b\n"},
        {"the road's failure line",
         [&](host::Options& o) {
             o.writable = writable() + "a\x1b" "file/";
             o.frames = 0;
             o.framesGiven = false;
             o.script = writable() + "into.txt";
             testenv::writeFile(o.script, hostroads::kIntoTheField + hostroads::kTheTownsOpening);
         },
         " did not reach the disk in " + writable() + "a\\x1bfile/\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Options o = options();
        o.logFile = writable() + "esc.log";
        c.change(o);
        capture(o);
        EXPECT_NE(out.find(c.shown), std::string::npos) << out;
        EXPECT_EQ(out.find('\x1b'), std::string::npos);
        EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
        EXPECT_NE(testenv::readFile(o.logFile).find('\x1b'), std::string::npos) << "the log file keeps the bytes";
    }
}

// Without --log the game's log is standard error, written as the terminal shows text too: a
// script's "log" line that is no road line goes there, its backslash doubled.
TEST_F(HostOutputTest, TheGamesLogOnStandardErrorIsEscapedToo) {
    host::Options o = options(0);
    o.script = writable() + "log.txt";
    testenv::writeFile(o.script, "log a\\x1bb\nlog c\x1b[2Jd\n");
    ASSERT_EQ(capture(o), 0) << err;
    EXPECT_NE(err.find("\na\\\\x1bb\n"), std::string::npos) << err;
    EXPECT_NE(err.find("\nc\\x1b[2Jd\n"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    EXPECT_EQ(out.find("x1b"), std::string::npos) << out;
}

// What a script asks to be shown reaches standard output: "dump"'s node tree (the log keeps it
// too), and a developer tool that is not shown says why.
TEST_F(HostOutputTest, ADumpAndADeveloperToolThatIsNotShownReachStandardOutput) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> shown;  // lines of standard output, in order
    };
    const Case cases[] = {
        {"a node's tree", "wait 2\ndump\ndump no_such_node\n",
         {"host: the node tree of the running scene:", "Scene \"LogoLayer\" tag=-1 z=0 pos=(0,0) size=(1280,720)",
          "host: the node tree of no_such_node:", "(no node no_such_node)"}},
        {"the fight test on the field, where no story runs", hostroads::kIntoTheField + hostroads::kTheTownsOpening +
                                                                 "developer fighttest\n",
         {"road: the developer fight test is not shown: it stands on a story, and no story runs"}},
        // The town's opening story runs 100 frames after the enter tap.
        {"the fight test on a story", hostroads::kIntoTheField + "wait 100\ndeveloper fighttest\n",
         {"road: the developer fight test is shown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Options o = options(0);
        o.writable = testenv::makeTempDir("shown");
        o.script = o.writable + "road.txt";
        o.logFile = o.writable + "game.log";
        o.seed = 3;
        o.seedGiven = true;
        testenv::writeFile(o.script, c.script);
        ASSERT_EQ(capture(o), 0) << err;
        const std::vector<std::string> lines = linesOf(out);
        auto at = lines.begin();
        for (const std::string& line : c.shown) {
            at = std::find(at, lines.end(), line);
            EXPECT_NE(at, lines.end()) << "missing, or out of order: " << line << "\n" << out;
        }
        if (std::string(c.what) == "a node's tree")
            EXPECT_NE(testenv::readFile(o.logFile).find("host: the node tree of the running scene:\nNode "),
                      std::string::npos);
    }
}

// "the game is saved on" names the place the player's record holds: the tile on a map that was
// built, the point on one that was not (the new game's place on a town map that cannot be read);
// the arrival on such a map names no tile.
TEST_F(HostOutputTest, ASaveLineSaysWhatTheRecordHolds) {
    const std::string resources = testenv::makeTempDir("saved_res");
    std::filesystem::copy(testenv::sampleResources(), resources, std::filesystem::copy_options::recursive);
    testenv::writeFile(resources + "village/map_20002.tmx", "");
    host::Options o = options(900);  // into the field, whose opening story saves
    o.resources = resources;
    o.logFile = writable() + "game.log";
    EXPECT_EQ(capture(o), 1);
    EXPECT_NE(out.find("\nroad: the game is saved on map 20002 at point (512, 512)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nroad: on map 20002, which was not built\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("at tile (-1, -1)"), std::string::npos) << out;
}

// Every road a person or the build plays finds what it touches in the sample data.
TEST_F(HostOutputTest, EveryRoadLogsNoMissingFileRowSkinFontOrMap) {
    // The engine's missing files, pictures and fonts, the tables' missing rows, the texts' missing
    // keys, the skeletons' missing skins, the maps that cannot be read, the field's figures that
    // cannot be made, the sounds that found no file, the skill cut-ins with no armature.
    const char* const missing[] = {"not found",   "missing",     "cannot read", "has no \"",
                                   "\" row",      "has no row",  "no row ",     "no text \"",
                                   "has no skin", "not a usable tile map",       "no display node",
                                   "nothing played", "no speed-line armature", "for the cut-in",
                                   "names parent"};
    testenv::writeFile(writable() + "stories.txt", "seed 8\n" + hostroads::kSampleStoriesRoad);
    // The main road as CI plays it (--seed 1), the story road, and every road of the sample data as
    // ./run.sh or its test plays it: with its own seed, else with seed 1.
    struct Road {
        std::string script;
        int seed;
    };
    std::vector<Road> roads = {{"", 1}, {writable() + "stories.txt", -1}};
    std::vector<std::string> scripts;
    for (const auto& entry : std::filesystem::directory_iterator(testenv::sampleResources() + "/scripts"))
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path().string());
    std::sort(scripts.begin(), scripts.end());
    for (const std::string& script : scripts)
        roads.push_back({script, host::parseScript(testenv::readFile(script)).seedGiven ? -1 : 1});
    ASSERT_GE(roads.size(), 14u);
    for (const auto& road : roads) {
        SCOPED_TRACE((road.script.empty() ? "main_road.txt" : road.script) + " seed " + std::to_string(road.seed));
        host::Options o = options(0);
        o.writable = testenv::makeTempDir("road");
        o.script = road.script;
        if (road.seed >= 0) {
            o.seed = uint32_t(road.seed);
            o.seedGiven = true;
        }
        ASSERT_EQ(hostroads::runHost(o), 0);
        EXPECT_TRUE(engine::logSink().contains(" reached its end ("));
        // Each sample road states its checkpoints (the story road is the test's own).
        if (road.script.find("/scripts/") != std::string::npos || road.script.empty())
            EXPECT_FALSE(engine::logSink().contains(" frames, 0 checkpoints held)"));
        for (const std::string& line : engine::logSink().lines())
            for (const char* word : missing) EXPECT_EQ(line.find(word), std::string::npos) << line;
        // The engine's assertions too: a movement, a node or a file the data lacks.
        for (const std::string& line : engine::assertSink().lines()) ADD_FAILURE() << "[assert] " << line;
    }
}

}  // namespace
