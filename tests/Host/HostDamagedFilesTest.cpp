// A game file the road meets damaged (missing, a folder in its place, empty, or not what such a
// file holds) is one "road: damaged file: NAME: WHAT" line, however often it is read, and the road
// that met one fails with the count in its verdict and exit 1; the sample data meets none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/Util/Scramble.h"
#include "Base/Util/TextUtil.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
#include "engine/DocumentNumber.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"

namespace {

class HostDamagedFilesTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _resources = testenv::makeTempDir("damaged_res");
        std::filesystem::copy(testenv::sampleResources(), _resources, std::filesystem::copy_options::recursive);
    }
    // The main road under seed 1 on the copied data, its game log apart; settings given are the
    // writable folder's settings file at the start.
    int playMainRoad(const std::string& settings = "") {
        // Read once per process: each run here must read its own copy of the files.
        TextUtil::destroyInstance();
        VillageSpriteTileDataControler::destroyInstance();
        engine::armature::ArmatureDataManager::destroyInstance();
        host::Options o;
        o.resources = _resources;
        o.writable = testenv::makeTempDir("damaged");
        _writable = o.writable;
        if (!settings.empty()) testenv::writeFile(o.writable + "UserDefault.json", settings);
        o.logFile = o.writable + "game.log";
        o.seed = 1;
        o.seedGiven = true;
        return hostroads::captureHost(o, out, err);
    }
    std::vector<std::string> outLines() const { return hostroads::linesOf(out); }
    // The lines that tell a damaged file, and whether the verdict is a failure that counts one.
    void expectOneToldAndTheRoadFailed(const std::string& named, const std::string& verdict) {
        const auto lines = outLines();
        ASSERT_FALSE(lines.empty());
        int namedLines = 0, damagedLines = 0;
        for (const auto& line : lines) {
            namedLines += line.rfind(named, 0) == 0;
            damagedLines += line.rfind("road: damaged file: ", 0) == 0;
        }
        EXPECT_EQ(namedLines, 1) << out;
        EXPECT_EQ(damagedLines, 1) << out;
        EXPECT_EQ(lines.back().rfind("road: main_road.txt " + verdict, 0), 0u) << lines.back();
        const std::string met = "it met 1 damaged file";
        EXPECT_NE(lines.back().find(met), std::string::npos) << lines.back();
        // The one line on standard error says the same.
        EXPECT_NE(err.find(met + "\n"), std::string::npos) << err;
        EXPECT_EQ(err.find("soulhost: "), err.rfind("soulhost: ")) << err;
    }
    std::string _resources, _writable, out, err;
};

TEST_F(HostDamagedFilesTest, TheSampleDataMeetsNone) {
    ASSERT_EQ(playMainRoad(), 0) << err;
    EXPECT_EQ(out.find("damaged file"), std::string::npos) << out;
    EXPECT_EQ(outLines().back().rfind("road: main_road.txt reached its end (", 0), 0u) << outLines().back();
}

TEST_F(HostDamagedFilesTest, EachDamagedFileIsOneNamedLineAndTheRoadFails) {
    enum Form { Edited, Missing, Folder, Scrambled };
    struct Case {
        const char* file;     // under the resources
        const char* from;     // replaced once by `to`; null: the file becomes `to`
        const char* to;
        const char* named;    // as the line names it
        const char* verdict;  // the verdict's words after "road: main_road.txt "
        Form form = Edited;   // missing or a folder in its place; edited in its descrambled text
    };
    const Case cases[] = {
        // Maps: refused whole, or a property, attribute or element name or a number changed.
        {"village/map_20003.tmx", nullptr, "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=",
         "village/map_20003.tmx",
         "failed at script line 125: expect map 20003 did not hold: map 20003 was not built; "},
        {"village/map_20006.tmx", nullptr, "", "village/map_20006.tmx",
         "failed at script line 107: play 9000 ran out before the field was still (map 20006 was not built); "},
        {"village/map_20002.tmx", "name=\"npcId\"", "name=\"npqId\"", "village/map_20002.tmx", "failed: "},
        {"village/map_20002.tmx", "<property ", "<prqperty ", "village/map_20002.tmx", "failed: "},
        {"village/map_20002.tmx", " x=\"", " x=\"1x", "village/map_20002.tmx", "failed: "},
        {"village/map_20003.tmx", "type=\"int\"", "tqpe=\"int\"", "village/map_20003.tmx", "failed: "},
        // Layouts: cut short, a member's name changed, a colour no list, a text's byte no UTF-8.
        {"ui/MainUI.csb", "\"pressed\"", "\"prqssed\"", "MainUI.csb", "failed: "},
        {"ui/TipsUiNode.csb", "\"fontSize\": 28", "\"fontSize\": 28,,", "TipsUiNode.csb", "failed: "},
        {"ui/TipsUiNode.csb", "\"textColor\": [", "\"textColor\": [\"x\", ", "TipsUiNode.csb", "failed: "},
        {"ui/SaveConfirmUI.csb", "\xe6\xb8\xb8\xe6\x88\x8f", "\xe6X\xb8\xe6\x88\x8f", "SaveConfirmUI.csb", "failed: "},
        // A widget its screen names, renamed.
        {"ui/MainUI.csb", "\"mainRight_Button\"", "\"mainRqght_Button\"", "MainUI.csb", "failed"},
        {"ui/BattleMainUI.csb", "\"runAway_Button\"", "\"Runaway_Button\"", "BattleMainUI.csb", "failed"},
        {"ui/CoverUI.csb", nullptr, "{\"root\": {\"kind\": \"Panel\", \"name\": \"root_Pa", "CoverUI.csb",
         "failed at script line "},
        // Skeletons and armatures.
        {"village/hero.json", "\"bones\"", "\"bqnes\"", "village/hero.json", "failed: "},
        {"role/hunshi_1.json", nullptr, "{\"width\": 120, \"bones\": [{\"name\"", "hunshi_1.json", "failed: "},
        {"role/hunshi_1.json", "\"bone\": \"wuqi\"", "\"bone\": \"wusi\"", "hunshi_1.json", "failed: "},
        {"village/exit_door.ExportJson", nullptr, "not json", "village/exit_door.ExportJson", "failed: "},
        {"village/exit_door.ExportJson", "\"frames\"", "\"framqs\"", "village/exit_door.ExportJson", "failed: "},
        {"village/dianji.ExportJson", "\"dianji\"", "\"dianj\xe9\"", "dianji.ExportJson", "failed: "},
        {"effect/hit.ExportJson", nullptr, "", "hit.ExportJson", "failed: "},
        // The obstacle tiles and the texts.
        {"spriteTile.json", nullptr, "{\"100001\": {\"x\": 0,", "spriteTile.json", "failed: "},
        {"spriteTile.json", "\"areaInfo\"", "\"areaInfq\"", "spriteTile.json", "failed: "},
        {"spriteTile.json", nullptr, "[1, 2]", "spriteTile.json", "failed: "},
        {"Text.json", nullptr, "[{\"name\": \"leadName\", \"te", "Text.json", "failed"},
        {"Text.json", "\"text\":", "\"texx\":", "Text.json", "failed: "},
        {"Text.json", nullptr, "{}", "Text.json", "failed"},
        {"Text.json", "\xe6\xb8\xb8\xe6\x88\x8f", "\xe6X\xb8\xe6\x88\x8f", "Text.json", "failed: "},
        // A property list: garbage, a byte no UTF-8.
        {"ui/WorldMapBodys.plist", nullptr, "garbage", "WorldMapBodys.plist", "failed: "},
        {"ui/WorldMapBodys.plist", "worldMap_map_1", "worldMap_map_\xff", "WorldMapBodys.plist", "failed: "},
        // A picture whose header does not read.
        {"Logo/logo.png", "IHDR", "IHDr", "Logo/logo.png", "failed: "},
        // A story record whose member's name no longer reads.
        {"pEventContents.json", "\"conditions_add\"", "\"conditions_Idd\"", "pEventContents.json", "failed", Scrambled},
        // Missing, or a folder in their place: every kind of needed file.
        {"Text.json", nullptr, "", "Text.json", "failed: ", Missing},
        {"Text.json", nullptr, "", "Text.json", "failed: ", Folder},
        {"village/hero.json", nullptr, "", "village/hero.json", "failed", Missing},
        {"village/hero.json", nullptr, "", "village/hero.json", "failed", Folder},
        {"effect/hit.ExportJson", nullptr, "", "hit.ExportJson", "failed: ", Missing},
        {"effect/hit.ExportJson", nullptr, "", "hit.ExportJson", "failed: ", Folder},
        {"ui/LoadingGameUI.csb", nullptr, "", "LoadingGameUI.csb", "failed", Missing},
        {"role/hunshi_1.json", nullptr, "", "hunshi_1.json", "failed: ", Folder},
        {"village/dianji.ExportJson", nullptr, "", "dianji.ExportJson", "failed: ", Missing},
        {"ui/WorldMapBodys.plist", nullptr, "", "WorldMapBodys.plist", "failed: ", Missing},
        {"spriteTile.json", nullptr, "", "spriteTile.json", "failed: ", Folder},
        {"village/event_area_1.csb", nullptr, "", "village/event_area_1.csb", "failed: ", Missing},
        {"village/map_20002.tmx", nullptr, "", "village/map_20002.tmx", "failed", Missing},
        {"Logo/logo.png", nullptr, "", "Logo/logo.png", "failed: ", Missing},
        {"pEvent2000201.json", nullptr, "", "pEvent2000201.json", "failed", Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.from ? c.from : "whole") + " " + std::to_string(c.form));
        const std::string path = _resources + c.file;
        const std::string original = testenv::readFile(path);
        if (c.form == Missing || c.form == Folder) {
            std::filesystem::remove(path);
            if (c.form == Folder) std::filesystem::create_directory(path);
        } else {
            std::string damaged = c.to;
            if (c.from) {
                bool ok = true;
                damaged = c.form == Scrambled ? descrambleText(original, &ok) : original;
                ASSERT_TRUE(ok);
                const size_t at = damaged.find(c.from);
                ASSERT_NE(at, std::string::npos);
                damaged.replace(at, std::string(c.from).size(), c.to);
                if (c.form == Scrambled) damaged = scrambleText(damaged);
            }
            testenv::writeFile(path, damaged);
        }
        EXPECT_EQ(playMainRoad(), 1);
        std::filesystem::remove_all(path);
        testenv::writeFile(path, original);
        expectOneToldAndTheRoadFailed(std::string("road: damaged file: ") + c.named + ": ", c.verdict);
    }
}

// The settings: told, and the damaged file kept aside as it was before the game writes them again.
TEST_F(HostDamagedFilesTest, DamagedSettingsAreToldAndKeptAside) {
    const std::string sound = R"({"controlType":1,"fileExist":true,"firstGame":true,"playBg":true,"playEffect":true})";
    for (const std::string& settings :
         {std::string(R"({"controlType":1,"fileExist":true,"firstGame":true,"playBg":true,"playEffect":true,"封)") +
              "\xe9" R"(":true})",
          std::string(R"({"controlType":1,"fileExist":true,"first)")}) {
        SCOPED_TRACE(settings);
        EXPECT_EQ(playMainRoad(settings), 1);
        expectOneToldAndTheRoadFailed("road: damaged file: " + _writable + "UserDefault.json: ", "failed: ");
        std::vector<std::string> aside;
        for (const auto& e : std::filesystem::directory_iterator(_writable))
            if (e.path().filename().string().rfind("UserDefault.json.bak.", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testenv::readFile(aside[0]), settings);
        EXPECT_EQ(engine::firstBadUtf8(testenv::readFile(_writable + "UserDefault.json")), std::string::npos);
    }
    // A sound file is no damaged one, and stays where it is.
    EXPECT_EQ(playMainRoad(sound), 0) << err;
    EXPECT_EQ(out.find("damaged file"), std::string::npos) << out;
    for (const auto& e : std::filesystem::directory_iterator(_writable))
        EXPECT_EQ(e.path().filename().string().find(".bak."), std::string::npos) << e.path();
}

// Two damaged files, each read many times: each is told once, the verdict counts both.
TEST_F(HostDamagedFilesTest, TheVerdictCountsTheFilesEachToldOnce) {
    for (const char* file : {"ui/TipsUiNode.csb", "village/exit_door.ExportJson"})
        testenv::writeFile(_resources + file, "{\"root\": ");
    EXPECT_EQ(playMainRoad(), 1);
    const auto lines = outLines();
    std::vector<std::string> told;
    for (const auto& line : lines)
        if (line.rfind("road: damaged file: ", 0) == 0) told.push_back(line.substr(0, line.find(": ", 20)));
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (std::vector<std::string>{"road: damaged file: TipsUiNode.csb",
                                              "road: damaged file: village/exit_door.ExportJson"}));
    EXPECT_EQ(lines.back(), "road: main_road.txt failed: it met 2 damaged files");
    EXPECT_EQ(err, "soulhost: it met 2 damaged files\n");
}

}  // namespace
