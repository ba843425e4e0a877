/*
 * Checks the tile grid of the field map: converting between points and tiles, the wall values of
 * the collide layer, and the counts of obstacles standing on each tile. Walls and obstacles are
 * kept in separate tables, both keyed by tile index, and the search for walkable neighbours has to
 * respect both. Obstacles add to the counts when the map is built and take themselves out when
 * they are flagged or destroyed. Tests that need another map or a stored state call enterMap,
 * which builds the map anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "VillageTestSupport.h"

using namespace villagetest;
using engine::Vec2;

// The town: 30 x 20 tiles of 32 points, H = 640.
class VillageTileGridTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        load(false);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a map
        // that did not load.
        ASSERT_NE(map->getTileMap(), nullptr);
    }
    int index(float x, float y) const { return map->tileIndex(Vec2(x, y)); }
};

TEST_F(VillageTileGridTest, PositionsAndTilesConvertAtTheEdges) {
    struct Case { Vec2 position; Vec2 tile; };
    // Rows count down from the top edge, so y = 100 gives (640 - 100) / 32 = 16.875 and row 16.
    // The right and bottom edges already lie outside: x = 960 gives column 30 and y = 0 gives row
    // 20. Past the left or top edge the result is -1, even for y = 700, which is nearly two tiles
    // above the map.
    const Case toTile[] = {
        {{-1, 100}, {-1, 16}}, {{40, 700}, {1, -1}}, {{0, 640}, {0, 0}},   {{0, 0}, {0, 20}},
        {{959, 1}, {29, 19}},  {{960, 1}, {30, 19}}, {{16, 624}, {0, 0}}, {{31.9f, 608.1f}, {0, 0}},
    };
    for (const Case& c : toTile) {
        SCOPED_TRACE(std::to_string(c.position.x) + "," + std::to_string(c.position.y));
        EXPECT_EQ(map->tileCoordForPosition(c.position), c.tile);
    }
    // The way back gives the centre of the tile: for (3, 19) x is 3 * 32 + 16 = 112 and y is 640 -
    // (19 * 32 + 16) = 16.
    const Case toPosition[] = {{{16, 624}, {0, 0}}, {{112, 16}, {3, 19}}, {{944, 16}, {29, 19}}};
    for (const Case& c : toPosition) EXPECT_EQ(map->positionForTileCoord(c.tile), c.position);

    struct Valid { Vec2 tile; bool valid; };
    for (const Valid& v : {Valid{{0, 0}, true}, Valid{{29, 19}, true}, Valid{{-1, 0}, false}, Valid{{0, -1}, false},
                           Valid{{30, 0}, false}, Valid{{0, 20}, false}})
        EXPECT_EQ(map->isValidTileCoord(v.tile), v.valid) << v.tile.x << "," << v.tile.y;
}

// A damaged file's or save's floats reach the grid: every one gives a tile no cell holds,
// with no undefined conversion on the way (the sanitizer build checks that).
TEST_F(VillageTileGridTest, EveryFloatConvertsToATileOffTheMapWhenItIsOffTheMap) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float big = 1e30f;
    const Vec2 points[] = {{big, 100}, {-big, 100}, {100, big}, {100, -big}, {inf, -inf},
                           {-inf, inf}, {nan, 100}, {100, nan}, {nan, nan}, {3e9f, 3e9f}};
    for (const Vec2& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        Vec2 t = map->tileCoordForPosition(p);
        EXPECT_FALSE(map->isValidTileCoord(t));
        // Off the map the collide value is 0, the same as on free ground, so walkability cannot
        // rest on that value and has to refuse the tile by its range.
        EXPECT_EQ(map->getCollideAtTileCoord(t), 0);
        EXPECT_FALSE(map->isCollideAtTileCoord(t, nullptr));
        EXPECT_FALSE(map->isWalkableTileCoord(t, nullptr));
        // The raw point is passed as if it were a tile. The result may lie anywhere, but NaN must
        // not come out even where it went in.
        Vec2 back = map->positionForTileCoord(Vec2(p.x, p.y));
        EXPECT_FALSE(std::isnan(back.x) || std::isnan(back.y));
    }
    // An actor out there is drawn in some order, never a crash.
    auto* hero = map->getVillagePlayerControler();
    hero->setPosition(Vec2(big, -big));
    map->reorderSprites(1);
    map->spriteTileOpacityUpdate();
    engine::host::step();
}

TEST_F(VillageTileGridTest, CollideValuesComeFromTheCollideLayerOnly) {
    auto* actor = map->getVillagePlayerControler();
    struct Case { Vec2 tile; int value; };
    const Case cases[] = {
        {{0, 0}, 1},   {{29, 5}, 1},  {{15, 15}, 3},
        {{16, 15}, 0},  // a tile whose "collideTile" is 0
        {{5, 5}, 0},    // no tile at all
        {{29, 9}, 0},   // the exit's gap in the wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile.x) + "," + std::to_string(c.tile.y));
        EXPECT_EQ(map->getCollideAtTileCoord(c.tile), c.value);
        EXPECT_EQ(map->isCollideAtTileCoord(c.tile, nullptr), c.value > 0);
        EXPECT_EQ(map->isCollideAtTileCoord(c.tile, actor), c.value > 0);
    }
    // A value of 0 is not stored at all, so a tile marked 0 and an empty cell look the same in the
    // table.
    EXPECT_EQ(map->getCollideTiles().count(index(16, 15)), 0u);
    EXPECT_EQ(map->getCollideTiles().count(index(5, 5)), 0u);
}

TEST_F(VillageTileGridTest, ObstacleTilesCountIntoTheBlockedTiles) {
    auto* actor = map->getVillagePlayerControler();
    struct Case { const char* what; Vec2 tile; int count; };
    const Case cases[] = {
        {"tile without id blocks", {3, 3}, 1}, {"and its second offset", {4, 3}, 1},
        {"hidden tile 5 does not", {5, 5}, 0}, {"parent tile 6", {10, 4}, 1},
        {"its child 7", {10, 3}, 1},           {"orphan child 8 blocks nothing", {20, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(map->getSpriteCollideTile(map->tileIndex(c.tile)), c.count);
        EXPECT_EQ(map->isSpriteTileAtTileCoord(c.tile, actor), c.count > 0);
    }
    // An obstacle never blocks another obstacle's test.
    EXPECT_FALSE(map->isSpriteTileAtTileCoord(Vec2(3, 3), map->getSpriteTileMap().at(6)));
    EXPECT_FALSE(map->getSpriteTileMap().at(5)->isVisible());
    auto* parent = map->getSpriteTileMap().at(6);
    auto* child = map->getSpriteTileMap().at(7);
    ASSERT_NE(child, nullptr);
    // The child hangs under its parent in the node tree but keeps its own entry in the tile map.
    // Its map position is therefore asked for separately, since a node's own position is relative
    // to its parent.
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildSprite(), child);
    EXPECT_EQ(child->getMapPosition(), map->positionForTileCoord(Vec2(10, 3)));
    EXPECT_EQ(map->getSpriteTileMap().at(8), nullptr);
    EXPECT_EQ(map->getChildSpriteList().size(), 1u);
}

TEST_F(VillageTileGridTest, AStoredStateShowsATileAtTheNextBuild) {
    // SetUp has already built the town with tile 5 hidden, so the stored state shows only after
    // the map is entered again. Then both of its tiles, (5, 5) and (6, 5), are blocked.
    player->setSpriteTileState(5, 1);
    enterMap(2000201);
    EXPECT_TRUE(map->getSpriteTileMap().at(5)->isVisible());
    EXPECT_EQ(map->getSpriteCollideTile(index(5, 5)), 1);
    EXPECT_EQ(map->getSpriteCollideTile(index(6, 5)), 1);
}

TEST_F(VillageTileGridTest, TwoObstaclesOnOneTileBlockUntilBothAreGone) {
    enterMap(2000301);  // the wild: tiles 11 and 12 share tile (6, 6)
    int i = index(6, 6);
    EXPECT_EQ(map->getSpriteCollideTile(i), 2);
    // Flag 1 takes an obstacle's share out of the count and flag 0 puts it back. Each obstacle may
    // release its share only once: if the repeated removal counted, the tile would drop to 0 while
    // tile 12 still stands on it. At zero the entry itself disappears, which is why the key is
    // looked up below.
    map->getSpriteTileMap().at(11)->setTargetFlag(1);
    EXPECT_EQ(map->getSpriteCollideTile(i), 1);
    map->getSpriteTileMap().at(11)->removeSpriteTileCollide();  // a second release changes nothing
    EXPECT_EQ(map->getSpriteCollideTile(i), 1);
    map->getSpriteTileMap().at(12)->setTargetFlag(1);
    EXPECT_EQ(map->getSpriteCollideTiles().count(i), 0u);
    map->getSpriteTileMap().at(12)->setTargetFlag(0);
    EXPECT_EQ(map->getSpriteCollideTile(i), 1);
}

TEST_F(VillageTileGridTest, DestroyingAnObstacleFreesItsTilesAndTellsTheStory) {
    auto* rock = map->getSpriteTileMap().at(6);
    ASSERT_NE(rock, nullptr);
    recorder->clear();
    rock->destroy();
    EXPECT_EQ(map->getSpriteCollideTile(index(10, 4)), 0);
    EXPECT_EQ(map->getSpriteCollideTile(index(11, 4)), 0);
    EXPECT_EQ(map->getSpriteTileMap().at(6), nullptr);
    EXPECT_EQ(map->getChildSpriteList().size(), 0u);
    // One destroy sends one event of each class, although it frees two tiles and takes the child
    // along.
    EXPECT_EQ(linesOf("VillageDestroyObsEvent").size(), 1u);
    EXPECT_EQ(linesOf("VillageSpriteTileRemoveCollideEvent").size(), 1u);
    EXPECT_EQ(linesOf("PlotEventTriggerEvent"), std::vector<std::string>{"PlotEventTriggerEvent destroyobs(1)"});
}

TEST_F(VillageTileGridTest, NeighboursComeUpLeftDownRightWithoutTheBlockedOnes) {
    auto* hero = map->getVillagePlayerControler();
    struct Case { Vec2 tile; std::vector<Vec2> expected; };
    const Case cases[] = {
        {{1, 1}, {{1, 2}, {2, 1}}},                    // the wall's corner
        {{5, 6}, {{5, 5}, {4, 6}, {5, 7}, {6, 6}}},    // the hidden tile above does not block
        {{3, 4}, {{2, 4}, {3, 5}, {4, 4}}},            // the rock above
        {{12, 9}, {{11, 9}, {12, 10}, {13, 9}, {12, 8}}},  // a closed chest below does not block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tile.x) + "," + std::to_string(c.tile.y));
        auto got = map->walkableAdjacentTilesCoordForTileCoord(c.tile, hero);
        // Both lists are sorted by x and then y, so the table may name the tiles in any order. The
        // order itself is checked once below, on open ground at (7, 12): row 11 is up, column 6
        // left, row 13 down and column 8 right.
        std::sort(got.begin(), got.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        auto want = c.expected;
        std::sort(want.begin(), want.end(), [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
        EXPECT_EQ(got, want);
    }
    auto order = map->walkableAdjacentTilesCoordForTileCoord(Vec2(7, 12), hero);
    EXPECT_EQ(order, (engine::PointArray{{7, 11}, {6, 12}, {7, 13}, {8, 12}}));
    // An opened chest blocks.
    map->getChestAtTileCoord(Vec2(12, 10))->setIsOpened(true);
    // The same call gave (12, 10) as a neighbour in the loop above, so only the chest's opened
    // state accounts for the difference.
    auto below = map->walkableAdjacentTilesCoordForTileCoord(Vec2(12, 9), hero);
    EXPECT_EQ(std::count(below.begin(), below.end(), Vec2(12, 10)), 0);
}
