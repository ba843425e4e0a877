// A game file the road meets damaged is one "road: damaged file: NAME: WHAT" line, however often
// it is read, and the road that met one fails with the count in its verdict and exit 1; the sample
// data meets none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/Util/TextUtil.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "HostApp.h"
#include "HostRoads.h"
#include "TestEnv.h"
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
    // The main road under seed 1 on the copied data, its game log apart.
    int playMainRoad() {
        // Read once per process: each run here must read its own copy of the files.
        TextUtil::destroyInstance();
        VillageSpriteTileDataControler::destroyInstance();
        engine::armature::ArmatureDataManager::destroyInstance();
        host::Options o;
        o.resources = _resources;
        o.writable = testenv::makeTempDir("damaged");
        o.logFile = o.writable + "game.log";
        o.seed = 1;
        o.seedGiven = true;
        return hostroads::captureHost(o, out, err);
    }
    std::vector<std::string> outLines() const { return hostroads::linesOf(out); }
    std::string _resources, out, err;
};

TEST_F(HostDamagedFilesTest, TheSampleDataMeetsNone) {
    ASSERT_EQ(playMainRoad(), 0) << err;
    EXPECT_EQ(out.find("damaged file"), std::string::npos) << out;
    EXPECT_EQ(outLines().back().rfind("road: main_road.txt reached its end (", 0), 0u) << outLines().back();
}

TEST_F(HostDamagedFilesTest, EachDamagedFileIsOneNamedLineAndTheRoadFails) {
    struct Case {
        const char* file;     // under the resources
        const char* from;     // replaced once by `to`; null: the file becomes `to`
        const char* to;
        const char* named;    // as the line names it
        const char* verdict;  // the verdict's words after "road: main_road.txt "
    };
    const std::string met = "it met 1 damaged file";
    const Case cases[] = {
        // Maps: refused whole, or a property, attribute or element name or a number changed.
        {"village/map_20003.tmx", nullptr, "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=",
         "village/map_20003.tmx",
         "failed at script line 125: expect map 20003 did not hold: map 20003 was not built; "},
        {"village/map_20006.tmx", nullptr, "", "village/map_20006.tmx",
         "failed at script line 107: play 9000 ran out before the field was still; "},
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
        {"village/exit_door.ExportJson", nullptr, "not json", "village/exit_door.ExportJson", "failed: "},
        {"village/exit_door.ExportJson", "\"frames\"", "\"framqs\"", "village/exit_door.ExportJson", "failed: "},
        // The obstacle tiles and the texts.
        {"spriteTile.json", nullptr, "{\"100001\": {\"x\": 0,", "spriteTile.json", "failed: "},
        {"spriteTile.json", "\"areaInfo\"", "\"areaInfq\"", "spriteTile.json", "failed: "},
        {"spriteTile.json", nullptr, "[1, 2]", "spriteTile.json", "failed: "},
        {"Text.json", nullptr, "[{\"name\": \"leadName\", \"te", "Text.json", "failed"},
        {"Text.json", "\"text\":", "\"texx\":", "Text.json", "failed: "},
        {"Text.json", nullptr, "{}", "Text.json", "failed"},
        {"Text.json", "\xe6\xb8\xb8\xe6\x88\x8f", "\xe6X\xb8\xe6\x88\x8f", "Text.json", "failed: "},
        // A property list.
        {"ui/WorldMapBodys.plist", nullptr, "garbage", "WorldMapBodys.plist", "failed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.from ? c.from : "whole"));
        const std::string path = _resources + c.file;
        const std::string original = testenv::readFile(path);
        std::string damaged = c.to;
        if (c.from) {
            damaged = original;
            const size_t at = damaged.find(c.from);
            ASSERT_NE(at, std::string::npos);
            damaged.replace(at, std::string(c.from).size(), c.to);
        }
        testenv::writeFile(path, damaged);
        EXPECT_EQ(playMainRoad(), 1);
        testenv::writeFile(path, original);

        const auto lines = outLines();
        ASSERT_FALSE(lines.empty());
        const std::string named = std::string("road: damaged file: ") + c.named + ": ";
        int namedLines = 0, damagedLines = 0;
        for (const auto& line : lines) {
            namedLines += line.rfind(named, 0) == 0;
            damagedLines += line.rfind("road: damaged file: ", 0) == 0;
        }
        EXPECT_EQ(namedLines, 1) << out;
        EXPECT_EQ(damagedLines, 1) << out;
        const std::string verdict = "road: main_road.txt " + std::string(c.verdict);
        EXPECT_EQ(lines.back().rfind(verdict, 0), 0u) << lines.back();
        EXPECT_NE(lines.back().find(met), std::string::npos) << lines.back();
        // The one line on standard error says the same.
        EXPECT_NE(err.find(met + "\n"), std::string::npos) << err;
        EXPECT_EQ(err.find("soulhost: "), err.rfind("soulhost: ")) << err;
    }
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
