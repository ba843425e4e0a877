// The map screens over damaged sample data of the test's own: an area without
// its row or its "mapLayer", a world layout and shape file lacking an area.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/ActionEvents.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "View/UI/Hud/WorldMapUILayer.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Physics.h"

namespace {

// Runs the field scene with a folder of the test's own searched ahead of the samples. A file put
// there replaces the sample of the same name, while names that are not put there still come from
// the samples.
class DamagedMapDataTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        folder = writable() + "override/";
        engine::FileUtils::getInstance()->createDirectory(folder);
        // The true places the folder at the front of the search order; behind the samples its
        // files would never be found first.
        engine::FileUtils::getInstance()->addSearchPath(folder, true);
    }
    // File lookups are cached by name. Without the purge, a name that was already resolved to the
    // sample would keep leading there after the write.
    void put(const std::string& name, const std::string& text) {
        testenv::writeFile(folder + name, text);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // Opens the area map the way a request does: type 1 opens, 10 is the screen's id and the area
    // id travels as the parameter. The 20 frames let the screen finish opening.
    static void openAreaMap(int areaId) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(1);
            e->setUiId(10);
            e->addParameter(areaId);
        });
        frames(20);
    }
    // The sample file with one name changed, in the folder searched first.
    void putRenamed(const std::string& sample, const std::string& name, const std::string& from, const std::string& to) {
        std::string text = testenv::readFile(testenv::sampleResources() + "/" + sample);
        const size_t at = text.find(from);
        // Only the first occurrence is changed. If the name were missing, replace would throw on
        // npos, so the assertion stops first and tells which name it was.
        ASSERT_NE(at, std::string::npos) << from;
        put(name, text.replace(at, from.size(), to));
    }
    // Ends with a slash, so file names are appended to it directly.
    std::string folder;
};

TEST_F(DamagedMapDataTest, AnAreaWithoutItsRowOrItsMapLayerIsAnEmptyArea) {
    struct Case {
        const char* what;
        int areaId;
        const char* line;
    } cases[] = {
        {"no row", 9, "area map: no \"WorldMap\" row 9, an empty area"},
        {"no mapLayer", 2, "area map: \"world_2.tmx\" has no \"mapLayer\", an empty area"},
    };
    // Gives area 2 a readable map that has a "spriteLayer" and nothing else, so only "mapLayer" is
    // missing. Area 9 needs no file, because it already fails at its row.
    put("world_2.tmx",
        "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"10\" height=\"10\" "
        "tilewidth=\"32\" tileheight=\"32\"><objectgroup id=\"1\" name=\"spriteLayer\"/></map>\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the expected line cannot come from the case before.
        engine::logSink().clear();
        openAreaMap(c.areaId);
        ASSERT_TRUE(VillageAreaMapUiLayer::isInstance());
        EXPECT_TRUE(VillageAreaMapUiLayer::getInstance()->getMapTiles().empty());
        EXPECT_TRUE(engine::logSink().hasLine(c.line));
        // Centring and a story's scroll still answer.
        VillageAreaMapUiLayer::getInstance()->moveToMapCenter(101, false);
        frames(3);
        VillageAreaMapUiLayer::getInstance()->destroyUiLayer();
        // Closing an empty area must release its controler as well, so that the next case starts
        // with a new one.
        EXPECT_FALSE(VillageAreaMapControler::isInstance());
    }
}

TEST_F(DamagedMapDataTest, AnAreaMissingFromTheWorldsLayoutOrShapesCannotBeTouched) {
    // A complete shape for area 1, the triangle (-10,-10), (10,-10), (0,10), and no entry for area
    // 2. That way the missing shape is the only difference between the two.
    put("WorldMapBodys.plist",
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>bodies</key><dict><key>worldMap_map_1</key>"
        "<dict><key>fixtures</key><array><dict><key>polygons</key><array><array><string>{-10,-10}</string>"
        "<string>{10,-10}</string><string>{0,10}</string></array></array></dict></array></dict></dict></dict>"
        "</plist>\n");
    engine::logSink().clear();
    VillageScene::getInstance()->showWorldMapUILayer(1);
    frames(5);
    ASSERT_EQ(runningName(), "WorldMapScene");
    engine::Node* root = WorldMapUILayer::getInstance()->getLayer();
    // Area 2 keeps its sprite and loses only the physics body, the part that a touch needs.
    EXPECT_NE(root->seekByName("Sprite_1")->getPhysicsBody(), nullptr);
    EXPECT_EQ(root->seekByName("Sprite_2")->getPhysicsBody(), nullptr);
    EXPECT_TRUE(engine::logSink().hasLine(
        "WorldMapUILayer: \"WorldMapBodys.plist\" has no polygons for \"worldMap_map_2\", area 2 cannot be touched"));
    // The tap chooses no area, so the world map is still the running scene after the frames in
    // which a choice would have left it.
    engine::host::tap(880, 360);
    frames(5);
    EXPECT_EQ(runningName(), "WorldMapScene");
}

// Every name the area map looks up in its file, and the world map in its shapes, renamed in the
// sample file: told once as that file damaged, and the screen still opens.
TEST_F(DamagedMapDataTest, ANameTheMapFilesMustHoldIsToldAsTheirFileDamaged) {
    // Each replacement is as long as the name it replaces and differs by a letter or two, so the
    // file still parses and just that lookup fails. Renaming "bodies", "fixtures" or "polygons"
    // breaks the same path at a different depth, so all three give the same line for area 1.
    struct Case {
        const char* sample;
        const char* from;
        const char* to;
        const char* line;
    } cases[] = {
        {"village/world_1.tmx", "name=\"mapLayer\"", "name=\"mapLayeq\"",
         "area map: \"world_1.tmx\" has no \"mapLayer\", an empty area"},
        {"village/world_1.tmx", "name=\"spriteLayer\"", "name=\"spriteLayeq\"",
         "area map: \"world_1.tmx\" has no \"spriteLayer\", none of its pictures"},
        {"village/world_1.tmx", "name=\"exitLayer\"", "name=\"exitLayeq\"",
         "area map: \"world_1.tmx\" has no \"exitLayer\", none of its pictures"},
        {"village/world_1.tmx", "name=\"exitId\"", "name=\"exitIq\"",
         "area map: \"world_1.tmx\" tile 2 of \"exitLayer\" has no \"exitId\""},
        {"village/world_1.tmx", "name=\"spriteId\"", "name=\"spriteIq\"",
         "area map: \"world_1.tmx\" tile 1 of \"spriteLayer\" has no \"spriteId\""},
        {"village/world_1.tmx", "name=\"101\"", "name=\"q101\"",
         "area map: \"world_1.tmx\" holds a map named \"q101\", no map id"},
        {"ui/WorldMapBodys.plist", "<key>bodies</key>", "<key>bodieq</key>",
         "WorldMapUILayer: \"WorldMapBodys.plist\" has no polygons for \"worldMap_map_1\", area 1 cannot be touched"},
        {"ui/WorldMapBodys.plist", "<key>fixtures</key>", "<key>fixtureq</key>",
         "WorldMapUILayer: \"WorldMapBodys.plist\" has no polygons for \"worldMap_map_1\", area 1 cannot be touched"},
        {"ui/WorldMapBodys.plist", "<key>polygons</key>", "<key>polygonq</key>",
         "WorldMapUILayer: \"WorldMapBodys.plist\" has no polygons for \"worldMap_map_1\", area 1 cannot be touched"},
        {"ui/WorldMapBodys.plist", "<key>worldMap_map_2</key>", "<key>worldMap_map_q</key>",
         "WorldMapUILayer: \"WorldMapBodys.plist\" has no polygons for \"worldMap_map_2\", area 2 cannot be touched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sample) + " " + c.from);
        // Drops the sample's folder: "village/world_1.tmx" becomes "world_1.tmx". The override
        // folder is flat, and the damage reports use the bare name as well.
        const std::string file = std::string(c.sample).substr(std::string(c.sample).find('/') + 1);
        putRenamed(c.sample, file, c.from, c.to);
        // Forgets what earlier cases reported, since the list must hold exactly one entry after
        // the screen opens.
        engine::forgetDamagedFiles();
        // Selects the screen that reads the file: the area map for the tile map, the world map for
        // the shapes.
        const bool area = file == "world_1.tmx";
        if (area) {
            openAreaMap(1);
            ASSERT_TRUE(VillageAreaMapUiLayer::isInstance());
        } else {
            VillageScene::getInstance()->showWorldMapUILayer(1);
            frames(5);
            ASSERT_EQ(runningName(), "WorldMapScene");
        }
        const auto told = engine::damagedFiles();
        // One entry is expected even where several areas are hit: without "bodies" no area has a
        // shape, yet only the line for area 1 is kept. The size is asserted because told[0] is
        // read next.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].file, file);
        EXPECT_EQ(told[0].what, c.line);
        if (area) VillageAreaMapUiLayer::getInstance()->destroyUiLayer();
        else WorldMapUILayer::getInstance()->closeButtonRespond();
        frames(30);
        // The next case opens its screen from the field scene, so the loop stops here if the
        // return did not happen.
        ASSERT_EQ(runningName(), "VillageScene");
        // Removes the override and then the cached path to it. A file left here would hide the
        // sample in later cases, and a stale path would lead to a file that is gone.
        std::remove((folder + file).c_str());
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
}

}  // namespace
