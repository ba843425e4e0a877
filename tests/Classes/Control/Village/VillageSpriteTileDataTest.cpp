/*
 * Checks the records that hold an obstacle's place offset, its box and the tile offsets it blocks
 * or marks. The tests fill a record through decode or the add calls and compare its getters, and
 * encode has to write texts that decode accepts again. The sample table is read through the shared
 * store. The last test hands a record to a sprite tile on the loaded map, where the offsets become
 * tile indices.
 */
#include <gtest/gtest.h>

#include "VillageTestSupport.h"

using namespace villagetest;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

class VillageSpriteTileDataTest : public VillageTest {};

TEST_F(VillageSpriteTileDataTest, TheTableHoldsARecordForEveryLookOfTheSampleMaps) {
    auto* store = VillageSpriteTileDataControler::getInstance();
    // Each id is looked up in the store and in the prototype table. ASSERT_NE ends the test at the
    // first id the store lacks, while a missing prototype is noted and the loop goes on.
    for (int id : {100001, 100002, 200001, 300001, 400001, 500001, 500002, 600001, 600002}) {
        SCOPED_TRACE(id);
        ASSERT_NE(store->getVillageSpriteTileData(id), nullptr);
        EXPECT_NE(PrototypeDataManager::getInstance()->getDataEntity("VillageSprite", id), nullptr);
    }
    EXPECT_EQ(store->getVillageSpriteTileData(999), nullptr);
    auto* flag = store->getVillageSpriteTileData(500002);
    EXPECT_EQ(flag->getPositionOffset(), Vec2(0, 16));
    EXPECT_EQ(flag->getBoundingBox(), engine::Rect(-16, -16, 32, 64));
}

TEST_F(VillageSpriteTileDataTest, DecodeReadsTheListsAndRefusesBrokenRecords) {
    // The sizes are compared for refused records too, so a failed decode has to leave both lists
    // empty. Absent lists or an absent box are accepted, but a missing x or a box of two numbers
    // refuses the whole record.
    struct Case { const char* what; ValueMap map; bool ok; size_t collide, area; };
    const Case cases[] = {
        {"full", {{"x", Value(1)}, {"y", Value(2.5)}, {"collideInfo", Value("[[0,0],[1,0],[0,1]]")},
                  {"areaInfo", Value("[[0,-1]]")}, {"box", Value("[-32,0,64,96]")}}, true, 3, 1},
        {"lists absent", {{"x", Value(0)}, {"y", Value(0)}}, true, 0, 0},
        {"empty list", {{"x", Value(0)}, {"y", Value(0)}, {"collideInfo", Value("[]")}}, true, 0, 0},
        {"no x", {{"y", Value(0)}}, false, 0, 0},
        {"not JSON", {{"x", Value(0)}, {"y", Value(0)}, {"collideInfo", Value("[[0,")}}, false, 0, 0},
        {"short box", {{"x", Value(0)}, {"y", Value(0)}, {"box", Value("[1,2]")}}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* d = VillageSpriteTileData::create();
        EXPECT_EQ(d->decode(c.map), c.ok);
        EXPECT_EQ(d->getCollideList().size(), c.collide);
        EXPECT_EQ(d->getAreaList().size(), c.area);
    }
    auto* d = VillageSpriteTileData::create();
    ASSERT_TRUE(d->decode(cases[0].map));
    EXPECT_EQ(d->getPositionOffset(), Vec2(1, 2.5f));
    EXPECT_EQ(d->getBoundingBox(), engine::Rect(-32, 0, 64, 96));
}

TEST_F(VillageSpriteTileDataTest, EncodeWritesTheTextsAndKeepsKeysAlreadyThere) {
    auto* d = VillageSpriteTileData::create();
    ASSERT_TRUE(d->decode({{"x", Value(0)}, {"y", Value(0)}, {"collideInfo", Value("[[0,0],[1,0]]")},
                           {"box", Value("[-32,0,64,96]")}}));
    // x is in the map before encode runs and must stay 7 instead of becoming the record's 0.
    // areaInfo was not in the decoded input, yet it is written as "[]".
    ValueMap out{{"x", Value(7)}};
    d->encode(out);
    EXPECT_EQ(out["x"].asInt(), 7);
    EXPECT_EQ(out["collideInfo"].asString(), "[[0,0],[1,0]]");
    EXPECT_EQ(out["areaInfo"].asString(), "[]");
    EXPECT_EQ(out["box"].asString(), "[-32,0,64,96]");
}

// A number past every map (1e39 does not fit a float) is clamped with a line, and the written
// form of the record reads back to the same record.
TEST_F(VillageSpriteTileDataTest, FarNumbersAreClampedWithALineAndTheWrittenFormReadsBack) {
    // 2 to the 24th is 16777216, up to which a float holds every whole number exactly. Printed
    // with six digits it is the 1.67772e+07 of the expected lines.
    const float far = float(1 << 24);
    // The line may be just a part of what is logged. The box case clamps three numbers and looks
    // for the line of the first. A default collide stands in cases without a list and is not
    // compared.
    struct Case { const char* what; ValueMap map; engine::Rect box; Vec2 offset; Vec2 collide; const char* line; };
    const Case cases[] = {
        {"box past the float range", {{"x", Value(0)}, {"y", Value(0)}, {"box", Value("[1e39,-1e39,64,1e300]")}},
         engine::Rect(far, -far, 64, far), Vec2(0, 0), Vec2(), "record 7: \"box\" 1e+39 lies past 1.67772e+07, 1.67772e+07 used"},
        {"offset pair past the float range", {{"x", Value(0)}, {"y", Value(0)}, {"collideInfo", Value("[[-1e40,2]]")}},
         engine::Rect(), Vec2(0, 0), Vec2(-far, 2), "record 7: \"collideInfo\" -1e+40 lies past"},
        {"place past the float range", {{"x", Value(1e39)}, {"y", Value(-3.0)}},
         engine::Rect(), Vec2(far, -3), Vec2(), "record 7: \"x\" 1e+39 lies past"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::logSink().clear();
        auto* d = VillageSpriteTileData::create();
        ASSERT_TRUE(d->decode(c.map, nullptr, "7"));
        EXPECT_TRUE(engine::logSink().contains(c.line));
        EXPECT_EQ(d->getBoundingBox(), c.box);
        EXPECT_EQ(d->getPositionOffset(), c.offset);
        if (!d->getCollideList().empty()) EXPECT_EQ(d->getCollideList()[0], c.collide);
        // The map starts empty because encode keeps keys it finds, so a leftover value would hide
        // what the record wrote.
        ValueMap written;
        d->encode(written);
        auto* back = VillageSpriteTileData::create();
        std::string why;
        ASSERT_TRUE(back->decode(written, &why)) << why << " " << written["box"].asString();
        EXPECT_EQ(back->getBoundingBox(), d->getBoundingBox());
        EXPECT_EQ(back->getPositionOffset(), d->getPositionOffset());
        EXPECT_EQ(back->getCollideList(), d->getCollideList());
    }
}

TEST_F(VillageSpriteTileDataTest, AddingAnOffsetTogglesIt) {
    auto* d = VillageSpriteTileData::create();
    d->addCollide(Vec2(0, 0));
    d->addCollide(Vec2(1, 0));
    // Adding (0, 0) while it is listed takes it out and leaves (1, 0). The next add appends it at
    // the end, so its old first place does not come back.
    d->addCollide(Vec2(0, 0));
    EXPECT_EQ(d->getCollideList(), std::vector<Vec2>{Vec2(1, 0)});
    d->addCollide(Vec2(0, 0));
    EXPECT_EQ(d->getCollideList(), (std::vector<Vec2>{Vec2(1, 0), Vec2(0, 0)}));
    d->addArea(Vec2(2, 2));
    EXPECT_EQ(d->getAreaList().size(), 1u);
}

TEST_F(VillageSpriteTileDataTest, AnObstaclesIndicesCountRowsUpwardsAndStayOnTheMap) {
    load(false);  // width 30, height 20
    auto* tile = VillageSpriteTileControler::create();
    tile->initSprite(500001, SpriteType_SpriteTile);
    // An index is y * 30 + x with rows counted downwards, while an offset's y counts upwards and
    // is subtracted. From tile (3, 5) the offset [0,1] gives row 4 and 4 * 30 + 3 = 123, and
    // [0,-1] gives row 6 and 183. The indices keep the order of collideInfo.
    auto* data = VillageSpriteTileData::create();
    ASSERT_TRUE(data->decode({{"x", Value(0)}, {"y", Value(0)},
                              {"collideInfo", Value("[[0,0],[1,0],[0,1],[-1,0],[0,-1]]")}}));
    tile->setSpriteTileData(data);
    struct Case { Vec2 at; std::vector<int> indices; };
    const Case cases[] = {
        {{3, 5}, {153, 154, 123, 152, 183}},
        {{0, 0}, {0, 1, 30}},       // x = -1 and y = -1 are left out
        {{29, 19}, {599, 569, 598}},  // x = 30 and y = 20 are left out
    };
    for (const Case& c : cases) {
        tile->setInitPosition(map->positionForTileCoord(c.at));
        EXPECT_EQ(tile->getCollideTileIndex(), c.indices) << c.at.x << "," << c.at.y;
    }
}
