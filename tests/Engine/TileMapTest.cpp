/*
 * Loads tile maps from a sample file and from small files written on the spot, and checks what the
 * loader makes of them: layers, tile numbers, properties, objects and sizes. Tile positions count
 * from the top left, while object positions are turned to count from the bottom. Files that cannot
 * be used give a null map and a log line with the cause; features the loader leaves out give a log
 * line and a map that still works. Since the log is shared, tests that look into it clear it
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/TMXTiledMap.h"

using namespace engine;

namespace {

// A map of 5 by 4 tiles of 32 by 32, with three layers and one object group, used where a test
// needs more than one small layer.
const char* kField = "engine_sample/maps/field.tmx";

class TileMapTest : public testenv::EngineTest {
protected:
    // A 2x2 map around one layer's <data> element, written to the private folder.
    std::string writeMap(const std::string& data, const std::string& extra = "",
                         const std::string& mapAttrs = "orientation=\"orthogonal\"") {
        // The counter gives each map its own file name, so maps made in one test never overwrite
        // each other, even when a table builds several before the first is loaded.
        std::string path = writable() + "m" + std::to_string(count++) + ".tmx";
        testenv::writeFile(path, "<?xml version=\"1.0\"?>\n<map " + mapAttrs +
                                     " width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"8\">" + extra +
                                     "<layer name=\"l\" width=\"2\" height=\"2\">" + data + "</layer></map>");
        return path;
    }
    // Also used by the opacity test for the files it writes by itself.
    int count = 0;
};

TEST_F(TileMapTest, SampleMapHasSizesPropertiesAndLayersInFileOrder) {
    auto* map = TMXTiledMap::create(kField);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(5, 4));
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    // Tiles times tile size: 5 times 32 is 160 and 4 times 32 is 128.
    EXPECT_EQ(map->getContentSize(), Size(160, 128));
    EXPECT_EQ(map->getProperty("title").asString(), "sample field");
    // The property keeps its declared kind, so it is checked as an integer and not merely as
    // something that converts to 7.
    EXPECT_EQ(map->getProperty("level").getType(), Value::Type::INTEGER);
    EXPECT_EQ(map->getProperty("level").asInt(), 7);

    struct Case { const char* name; int index; bool visible; };
    // The object group between two layers does not count; the hidden layer still exists.
    for (const Case& c : {Case{"ground", 0, true}, Case{"waveLayer", 1, true}, Case{"secret", 2, false}}) {
        SCOPED_TRACE(c.name);
        TMXLayer* layer = map->getLayer(c.name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getParent(), map);
        // Order and tag are both the layer's place among the layers, counted from 0, so drawing
        // order follows the file.
        EXPECT_EQ(layer->getLocalZOrder(), c.index);
        EXPECT_EQ(layer->getTag(), c.index);
        EXPECT_EQ(map->getChildByTag(c.index), layer);
        EXPECT_EQ(layer->isVisible(), c.visible);
        EXPECT_EQ(layer->getLayerSize(), Size(5, 4));
        EXPECT_EQ(layer->getContentSize(), Size(160, 128));
    }
    // The three layers and nothing else: an object group is not a child node, and asking for it as
    // a layer gives null.
    EXPECT_EQ(map->getChildrenCount(), 3u);
    EXPECT_EQ(map->getLayer("spawns"), nullptr);
    EXPECT_EQ(map->getLayer("nothing"), nullptr);
    EXPECT_TRUE(map->getLayer("waveLayer")->getProperty("animated").asBool());
    EXPECT_EQ(map->getLayer("waveLayer")->getOpacity(), 128);
}

TEST_F(TileMapTest, TileGidsAreReadFromTheTopLeftWithFlipBitsMasked) {
    auto* map = TMXTiledMap::create(kField);
    ASSERT_NE(map, nullptr);
    struct Case { const char* layer; float x, y; uint32_t gid, flags; };
    // The expected gid comes without its flip bits, which are returned apart in flags. Plain
    // ground tiles run row by row from the top: x plus 5 times y plus 1, so (0,3) is 16 and (1,1)
    // is 7. The layers use different encodings, so each way of decoding is covered.
    const Case cases[] = {
        {"ground", 0, 0, 1, 0},       {"ground", 4, 0, 5, 0},   {"ground", 0, 3, 16, 0},
        {"ground", 1, 1, 7, 0},       {"ground", 2, 2, 3, kTMXTileHorizontalFlag},  // csv
        {"waveLayer", 0, 0, 3, 0},    {"waveLayer", 1, 0, 0, 0},                     // zlib
        {"waveLayer", 2, 1, 3, kTMXTileDiagonalFlag}, {"waveLayer", 4, 3, 17, kTMXTileVerticalFlag},
        {"secret", 4, 0, 18, kTMXTileRotatedHexagonalFlag},                          // gzip
        // out of range on every side
        {"ground", -1, 0, 0, 0}, {"ground", 0, -1, 0, 0}, {"ground", 5, 0, 0, 0}, {"ground", 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        // Starts at a value no case expects, so a call that did not write the flags would be
        // caught, also for positions outside the map.
        uint32_t flags = 99;
        EXPECT_EQ(map->getLayer(c.layer)->getTileGIDAt(Vec2(c.x, c.y), &flags), c.gid);
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(TileMapTest, TilePropertiesComeFromEmbeddedAndExternalTilesets) {
    auto* map = TMXTiledMap::create(kField);
    ASSERT_NE(map, nullptr);
    ValueMap water = map->getPropertiesForGID(3);
    EXPECT_EQ(valueAt(water, "kind").asString(), "water");
    EXPECT_EQ(valueAt(water, "speed").getType(), Value::Type::INTEGER);
    EXPECT_EQ(valueAt(water, "speed").asInt(), 3);
    // Flip bits do not hide the tile: the flipped number finds the same two properties as plain 3.
    EXPECT_EQ(map->getPropertiesForGID(int(3 | kTMXTileHorizontalFlag)).size(), 2u);
    EXPECT_TRUE(map->getPropertiesForGID(4).empty());
    // Gid 0 means an empty cell and so has no properties.
    EXPECT_TRUE(map->getPropertiesForGID(0).empty());
    // props.tsx starts at gid 17
    EXPECT_EQ(valueAt(map->getPropertiesForGID(17), "blocking").getType(), Value::Type::BOOLEAN);
    EXPECT_TRUE(valueAt(map->getPropertiesForGID(17), "blocking").asBool());
    // With the external set starting at 17, gid 18 is its second tile.
    EXPECT_DOUBLE_EQ(valueAt(map->getPropertiesForGID(18), "weight").asDouble(), 2.25);
}

TEST_F(TileMapTest, ObjectsKeepFileOrderFieldsTypesAndBottomLeftY) {
    auto* map = TMXTiledMap::create(kField);
    ASSERT_NE(map, nullptr);
    // Layers and object groups are looked up apart, so a layer's name finds no group.
    EXPECT_EQ(map->getObjectGroup("ground"), nullptr);
    TMXObjectGroup* group = map->getObjectGroup("spawns");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->getProperty("team").asString(), "red");
    const ValueVector& objects = group->getObjects();
    ASSERT_EQ(objects.size(), 3u);

    const ValueMap& gate = objects[0].asValueMap();
    EXPECT_EQ(valueAt(gate, "name").asString(), "gate");
    EXPECT_EQ(valueAt(gate, "type").asString(), "door");
    EXPECT_EQ(valueAt(gate, "id").asInt(), 1);
    EXPECT_FLOAT_EQ(valueAt(gate, "x").asFloat(), 32);
    // The file counts y downwards to the object's top edge; the value kept is the distance from
    // the map's bottom to the object's bottom edge, here 80.
    EXPECT_FLOAT_EQ(valueAt(gate, "y").asFloat(), 128 - 16 - 32);  // map height - y - height
    EXPECT_FLOAT_EQ(valueAt(gate, "width").asFloat(), 64);
    EXPECT_FLOAT_EQ(valueAt(gate, "height").asFloat(), 32);
    // An object that shows no tile has no gid entry at all.
    EXPECT_TRUE(valueAt(gate, "gid").isNull());
    EXPECT_EQ(valueAt(gate, "hp").getType(), Value::Type::INTEGER);
    EXPECT_EQ(valueAt(gate, "hp").asInt(), 12);
    EXPECT_DOUBLE_EQ(valueAt(gate, "rate").asDouble(), 0.5);
    EXPECT_EQ(valueAt(gate, "open").getType(), Value::Type::BOOLEAN);
    EXPECT_EQ(valueAt(gate, "label").getType(), Value::Type::STRING);

    const ValueMap& chest = objects[1].asValueMap();
    EXPECT_EQ(valueAt(chest, "gid").asInt(), 17);                   // flip bit masked
    // The flip bits are taken off here as they are for layer tiles.
    EXPECT_FLOAT_EQ(valueAt(chest, "y").asFloat(), 128 - 96);       // tile objects sit on their bottom edge
    // A type that is not given reads as an empty string.
    EXPECT_EQ(valueAt(chest, "type").asString(), "");

    EXPECT_EQ(valueAt(group->getObject("gate"), "id").asInt(), 1);  // first of that name
    // An unknown name gives an empty map, not a null pointer, so the result can be used without a
    // check.
    EXPECT_TRUE(group->getObject("nobody").empty());
}

TEST_F(TileMapTest, EveryLayerEncodingDecodesTheSameTiles) {
    struct Case { const char* what; std::string data; bool loads; };
    // The loading rows all describe the same four cells: 1, a flipped 2, empty, 7. The number
    // 2147483650 is 2147483648 plus 2, the tile 2 with its top bit set. A tile element without a
    // gid counts as 0. The other rows each break one thing, such as three numbers for four cells.
    const Case cases[] = {
        {"csv", "<data encoding=\"csv\">1,2147483650,\n0,7</data>", true},
        {"xml tiles", "<data><tile gid=\"1\"/><tile gid=\"2147483650\"/><tile/><tile gid=\"7\"/></data>", true},
        {"base64", "<data encoding=\"base64\">\n AQAAAAIAAIAAAAAABwAAAA==\n</data>", true},
        {"zlib", "<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYGJgaABSDOxADAAE1ACL</data>", true},
        {"gzip", "<data encoding=\"base64\" compression=\"gzip\">H4sIAAAAAAACA2NkYGBgYmBoAFIM7EAMAK18alUQAAAA</data>",
         true},
        {"truncated zlib", "<data encoding=\"base64\" compression=\"zlib\">eJxjZGBgYGJgaABSDOxA</data>", false},
        {"zstd", "<data encoding=\"base64\" compression=\"zstd\">AQAAAAIAAIAAAAAABwAAAA==</data>", false},
        {"too few tiles", "<data encoding=\"csv\">1,2,3</data>", false},
        {"bad csv", "<data encoding=\"csv\">1,x,3,4</data>", false},
        {"odd byte count", "<data encoding=\"base64\">AQAAAAI=</data>", false},
        {"no data", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise the message of an earlier failed case could satisfy the check of this one.
        logSink().clear();
        auto* map = TMXTiledMap::create(writeMap(c.data));
        if (!c.loads) {
            EXPECT_EQ(map, nullptr);
            // The message names the layer, so the faulty part of a larger map can be found.
            EXPECT_TRUE(logSink().contains("layer \"l\""));
            continue;
        }
        ASSERT_NE(map, nullptr);
        TMXLayer* l = map->getLayer("l");
        EXPECT_EQ(l->getTileGIDAt(Vec2(0, 0)), 1u);
        // The flip bit is masked even when the caller does not ask for the flags.
        EXPECT_EQ(l->getTileGIDAt(Vec2(1, 0)), 2u);
        EXPECT_EQ(l->getTileGIDAt(Vec2(0, 1)), 0u);
        EXPECT_EQ(l->getTileGIDAt(Vec2(1, 1)), 7u);
        // The tiles are 16 wide and 8 high, so width and height cannot be mixed up unnoticed: 2
        // times 16 and 2 times 8.
        EXPECT_EQ(map->getContentSize(), Size(32, 16));
    }
}

TEST_F(TileMapTest, UnusableFilesGiveNullAndALogLine) {
    // Breaks off inside a tag, so the parser cannot accept it as a document.
    testenv::writeFile(writable() + "junk.tmx", "this is <not xml");
    struct Case { std::string file; const char* logged; };
    // Four ways to fail: no file, no XML, and two kinds of well-formed map that the loader does
    // not support. Each has to be recognisable from its log line.
    const Case cases[] = {
        {"engine_sample/maps/missing.tmx", "TMX: engine_sample/maps/missing.tmx is missing"},
        {writable() + "junk.tmx", "not a valid map"},
        {writeMap("<data encoding=\"csv\">1,2,3,4</data>", "", "orientation=\"isometric\""), "isometric"},
        {writeMap("<data encoding=\"csv\">1,2,3,4</data>", "", "orientation=\"orthogonal\" infinite=\"1\""),
         "infinite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        logSink().clear();
        EXPECT_EQ(TMXTiledMap::create(c.file), nullptr);
        EXPECT_TRUE(logSink().contains(c.logged));
    }
}

TEST_F(TileMapTest, BadSizesAndInfiniteMapsEachNameTheirOneCause) {
    const std::string data = "<data encoding=\"csv\">1,2,3,4</data>";
    logSink().clear();
    EXPECT_EQ(TMXTiledMap::create(writeMap(data, "", "orientation=\"orthogonal\" infinite=\"1\"")), nullptr);
    EXPECT_TRUE(logSink().contains("an infinite map is not supported"));
    // Checks the absence too: one refusal must not drag in the message of another, or the log
    // would point to the wrong cause.
    EXPECT_FALSE(logSink().contains("bad map size"));
    // The first map's message has to go before the second can be shown not to mention it.
    logSink().clear();
    std::string path = writable() + "zero.tmx";
    // The size is refused first here, as the map has no layer that could fail instead. The message
    // repeats the numbers read from the file.
    testenv::writeFile(path, "<map width=\"0\" height=\"2\" tilewidth=\"16\" tileheight=\"8\"/>");
    EXPECT_EQ(TMXTiledMap::create(path), nullptr);
    EXPECT_TRUE(logSink().contains("bad map size 0x2 tiles of 16x8"));
    EXPECT_FALSE(logSink().contains("infinite"));
}

TEST_F(TileMapTest, LayerOpacityIsRoundedThenChecked) {
    struct Case { const char* attr; int opacity; const char* logged; };
    // The factor is multiplied by 255 and rounded: 0.5 gives 127.5 and so 128. 1.5 would come out
    // above 255 and -0.5 below 0; both are pulled back to the nearest bound, and the log says so.
    const Case cases[] = {
        {"", 255, nullptr},  // the default is full, and says nothing
        {"opacity=\"1\"", 255, nullptr},
        {"opacity=\"0.5\"", 128, nullptr},
        {"opacity=\"0\"", 0, nullptr},
        {"opacity=\"1.5\"", 255, "above 255, clamped"},
        {"opacity=\"-0.5\"", 0, "below 0, clamped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attr);
        // Written out by hand because the attribute belongs on the layer element, which writeMap
        // does not let a caller change.
        std::string path = writable() + "o" + std::to_string(count++) + ".tmx";
        testenv::writeFile(path, std::string("<map width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"8\">"
                                             "<layer name=\"l\" ") + c.attr +
                                     "><data encoding=\"csv\">1,2,3,4</data></layer></map>");
        logSink().clear();
        auto* map = TMXTiledMap::create(path);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getLayer("l")->getOpacity(), c.opacity);
        // A value in range must pass silently, with no line about opacity of any kind.
        if (c.logged) EXPECT_TRUE(logSink().contains(c.logged));
        else EXPECT_FALSE(logSink().contains("opacity"));
    }
}

// A map an editor wrote with features the reader leaves out still loads what it can,
// and each left-out kind is one line naming the file and the element.
TEST_F(TileMapTest, ElementsNotReadAreLoggedOncePerFileAndKind) {
    const std::string data = "<data encoding=\"csv\">1,2,3,4</data>";
    // Left without its closing bracket so that each case can add its own child element after it.
    const std::string object = "<object id=\"1\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"";
    struct Case { std::string extra; const char* logged; };
    // Several rows hold the same feature twice, such as two groups, two templates or two ellipses,
    // and still expect a single line for that kind.
    const Case cases[] = {
        {"<group name=\"g\"><layer name=\"in\">" + data + "</layer></group><group name=\"h\"/>", "<group>"},
        {"<imagelayer name=\"sky\"><image source=\"sky.png\"/></imagelayer>", "<imagelayer>"},
        {"<objectgroup name=\"o\"><object id=\"1\" template=\"npc.tx\" x=\"1\" y=\"1\"/>"
         "<object id=\"2\" template=\"npc.tx\" x=\"2\" y=\"2\"/></objectgroup>", "template"},
        {"<objectgroup name=\"o\">" + object + "><ellipse/></object>" + object + "><ellipse/></object></objectgroup>",
         "<ellipse>"},
        {"<objectgroup name=\"o\">" + object + "><polygon points=\"0,0 1,1\"/></object></objectgroup>",
         "<polygon>"},
        {"<layer name=\"shifted\" offsetx=\"8\">" + data + "</layer><layer name=\"s2\" offsety=\"2\">" + data +
             "</layer>", "layer offsets"},
        {"<objectgroup name=\"far\" parallaxx=\"0.5\"/>", "layer parallax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        logSink().clear();
        // The extra elements are placed before the ordinary layer, so finding that layer also
        // proves that reading went on past them.
        std::string path = writeMap(data, c.extra);
        auto* map = TMXTiledMap::create(path);
        ASSERT_NE(map, nullptr);
        EXPECT_NE(map->getLayer("l"), nullptr);
        int lines = 0;
        // Counts the lines that name this feature; each must also carry the path and say that the
        // element is not read.
        for (const auto& line : logSink().lines())
            if (line.find(c.logged) != std::string::npos) {
                ++lines;
                EXPECT_NE(line.find(path), std::string::npos) << line;
                EXPECT_NE(line.find("not read"), std::string::npos) << line;
            }
        EXPECT_EQ(lines, 1);
    }
    // The sample maps use none of them.
    logSink().clear();
    // The other half of the rule: a map without such elements must not be reported.
    ASSERT_NE(TMXTiledMap::create(kField), nullptr);
    EXPECT_FALSE(logSink().contains("not read"));
}

TEST_F(TileMapTest, AMissingExternalTilesetKeepsTheMapButLosesItsProperties) {
    logSink().clear();
    auto* map = TMXTiledMap::create(
        writeMap("<data encoding=\"csv\">1,2,3,4</data>", "<tileset firstgid=\"1\" source=\"gone.tsx\"/>"));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(logSink().contains("gone.tsx"));
    // The properties lived in the missing file, so gid 1 has none. The tile numbers stand in the
    // map itself and are still there.
    EXPECT_TRUE(map->getPropertiesForGID(1).empty());
    EXPECT_EQ(map->getLayer("l")->getTileGIDAt(Vec2(1, 1)), 4u);
}

TEST_F(TileMapTest, AReparentedLayerKeepsItsTilesActionsAndIsStillFound) {
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // One frame makes the new scene the running one before anything is added to it.
    host::step();
    auto* map = TMXTiledMap::create(kField);
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    TMXLayer* wave = map->getLayer("waveLayer");
    // Moves 60 to the right over one second. The layer changes its parent halfway through the
    // sixty frames, so the full distance is reached only if the action goes on afterwards.
    wave->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    host::stepFrames(30);

    auto* holder = Node::create();
    map->addChild(holder, 5);
    // The map's child list may hold the last reference, so the layer needs one of its own while it
    // has no parent. It is given back once the holder has taken the layer.
    wave->retain();
    // The false means no cleanup; with it the running move would be stopped.
    wave->removeFromParent(false);
    holder->addChild(wave, 1);
    wave->release();
    host::stepFrames(30);

    EXPECT_EQ(wave->getParent(), holder);
    // The layer is now a grandchild of the map, so looking through the map's direct children would
    // not be enough to find it.
    EXPECT_EQ(map->getLayer("waveLayer"), wave);
    EXPECT_NEAR(wave->getPositionX(), 60, 1e-3);
    EXPECT_EQ(wave->getTileGIDAt(Vec2(4, 3)), 17u);
    EXPECT_EQ(wave->getLocalZOrder(), 1);
}

}  // namespace
