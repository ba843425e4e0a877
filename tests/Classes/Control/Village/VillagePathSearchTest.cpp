#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "StepBucketSearch.h"
#include "VillageMoveSupport.h"

using engine::Vec2;
using villagetest::StepBucketSearch;

namespace {

struct Grid {
    int w, h;
    std::vector<char> wall;
    bool blocked(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h || wall[size_t(x + y * w)]; }
    void operator()(const Vec2& t, std::vector<Vec2>& out) const {
        const Vec2 c[] = {{t.x, t.y - 1}, {t.x - 1, t.y}, {t.x, t.y + 1}, {t.x + 1, t.y}};
        for (const Vec2& n : c)
            if (!blocked(int(n.x), int(n.y))) out.push_back(n);
    }
};

std::vector<Vec2> pathOf(ShortestPathStep* end) {
    std::vector<Vec2> out;
    for (ShortestPathStep* s = end; s && s->getParent(); s = s->getParent()) out.insert(out.begin(), s->getPosition());
    return out;
}

// Walls at the given percentage; 0 gives an open field where nearly every
// target has many shortest paths, so only the tie rule picks one.
Grid randomGrid(int w, int h, int wallPercent) {
    Grid g{w, h, {}};
    for (int i = 0; i < w * h; ++i) g.wall.push_back(engine::random(0, 99) < wallPercent);
    return g;
}

}  // namespace

class ShortestPathSearchOracleTest : public testenv::EngineTest {};

// The flat search, in both of its forms, against the node-per-tile search it
// replaced: same path, same expansions, same closest step, on grids from open
// fields to mazes, with and without the bound.
TEST_F(ShortestPathSearchOracleTest, BothFormsTakeTheStepSearchsPathExpansionsAndClosestStep) {
    struct Kind { int w, h, wallPercent, seeds; };
    const Kind kinds[] = {{64, 48, 0, 12}, {64, 48, 6, 12}, {50, 50, 20, 12}, {40, 30, 35, 12}, {1, 30, 10, 4}};
    ShortestPathSearch search;  // one searcher across sizes, as the field keeps one
    int reached = 0, cut = 0;
    for (const Kind& k : kinds) {
        for (int seed = 1; seed <= k.seeds; ++seed) {
            engine::seedRandom(unsigned(seed * 97 + k.wallPercent));
            Grid g = randomGrid(k.w, k.h, k.wallPercent);
            Vec2 from(float(engine::random(0, k.w - 1)), float(engine::random(0, k.h - 1)));
            g.wall[size_t(int(from.x) + int(from.y) * k.w)] = 0;
            Vec2 to(float(engine::random(0, k.w - 1)), float(engine::random(0, k.h - 1)));  // may be a wall
            for (int limit : {0, 30, 200}) {
                SCOPED_TRACE(testing::Message() << k.w << "x" << k.h << " walls " << k.wallPercent << "% seed " << seed
                                                << " limit " << limit);
                StepBucketSearch ref;
                std::vector<Vec2> expected = ref.run(from, to, limit, g.w, g.h, g);
                for (bool onGrid : {false, true}) {
                    SCOPED_TRACE(onGrid ? "grid form" : "list form");
                    ShortestPathStep* end =
                        onGrid ? search.runOnGrid(from, to, limit, g.w, g.h,
                                                  [&g](int x, int y) { return g.blocked(x, y); })
                               : search.run(from, to, limit, g.w, g.h, g);
                    EXPECT_EQ(pathOf(end), expected);
                    EXPECT_EQ(search.getExpansions(), ref.expansions);
                    EXPECT_EQ(search.reachedTarget(), ref.reached);
                    ASSERT_EQ(search.getClosestStep() != nullptr, ref.closest != nullptr);
                    if (ref.closest) {
                        EXPECT_EQ(search.getClosestStep()->getPosition(), ref.closest->p);
                        EXPECT_EQ(search.getClosestStep()->getGScore(), ref.closest->g);
                        EXPECT_EQ(search.getClosestStep()->getHScore(), ref.closest->h);
                    }
                    search.clearLists();
                }
                (ref.reached ? reached : cut) += 1;
            }
        }
    }
    // The table reaches targets and also ends short of them.
    EXPECT_GT(reached, 40);
    EXPECT_GT(cut, 40);
}

TEST_F(ShortestPathSearchOracleTest, TheGridFormAsksEachTileOnceAndNeverOffTheMap) {
    engine::seedRandom(7);
    Grid g = randomGrid(30, 20, 15);
    g.wall[0] = 0;
    ShortestPathSearch search;
    for (int round = 0; round < 2; ++round) {  // the second search asks afresh
        std::map<std::pair<int, int>, int> asked;
        bool offMap = false;
        search.runOnGrid(Vec2(0, 0), Vec2(29, 19), 0, g.w, g.h, [&](int x, int y) {
            offMap |= x < 0 || y < 0 || x >= g.w || y >= g.h;
            ++asked[{x, y}];
            return g.blocked(x, y);
        });
        EXPECT_FALSE(offMap);
        EXPECT_GT(asked.size(), 100u);
        for (const auto& a : asked) EXPECT_EQ(a.second, 1) << a.first.first << "," << a.first.second;
    }
}

TEST_F(ShortestPathSearchOracleTest, BadStartsAndListedTilesOffTheMapFindNothingWrong) {
    ShortestPathSearch search;
    Grid open{5, 1, std::vector<char>(5, 0)};
    // A start off the map finds nothing; a map too large for the search is refused.
    EXPECT_EQ(search.run(Vec2(5, 0), Vec2(0, 0), 0, 5, 1, open), nullptr);
    EXPECT_EQ(search.run(Vec2(-1, 0), Vec2(0, 0), 0, 5, 1, open), nullptr);
    EXPECT_EQ(search.run(Vec2(0, 0), Vec2(1, 0), 0, 70000, 1, open), nullptr);
    EXPECT_EQ(search.getClosestStep(), nullptr);
    // A neighbour function that lists a tile past the right edge must not wrap
    // it onto the next row: on a 5 x 2 map, (5, 0) is no tile and (0, 1) is walled.
    engine::logSink().clear();
    auto wrapping = [](const Vec2& t, std::vector<Vec2>& out) {
        if (t.x < 4) out.emplace_back(t.x + 1, t.y);
        else out.emplace_back(t.x + 1, t.y);  // off the map
    };
    ShortestPathStep* end = search.run(Vec2(3, 0), Vec2(0, 1), 0, 5, 2, wrapping);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(pathOf(end), std::vector<Vec2>{Vec2(4, 0)});
    EXPECT_FALSE(search.reachedTarget());
}

class VillagePathBlockedTest : public villagetest::VillageTest {};

// The search asks one tile at a time what the map's neighbour list tells for
// four: both must agree on every tile, for the hero and for a walking NPC.
TEST_F(VillagePathBlockedTest, TheOneTileTestAgreesWithTheMapsNeighbourList) {
    for (int mapId : {villagetest::kTown, villagetest::kWild}) {
        if (mapId == villagetest::kWild) enterMap(2000301);
        else load(false);
        if (auto* chest = map->getChestAtTileCoord(Vec2(12, 10))) chest->setIsOpened(true);  // opened chests block
        std::vector<VillageSpriteControler*> movers{map->getVillagePlayerControler()};
        if (!map->getNpcMap().empty()) movers.push_back(map->getNpcMap().begin()->second);
        engine::Size size = map->getMapSize();
        for (VillageSpriteControler* mover : movers) {
            int differ = 0;
            for (int y = 0; y < int(size.height); ++y)
                for (int x = 0; x < int(size.width); ++x) {
                    const Vec2 t = Vec2(float(x), float(y));
                    std::vector<Vec2> listed;
                    for (const Vec2& n : map->walkableAdjacentTilesCoordForTileCoord(t, mover)) listed.push_back(n);
                    std::vector<Vec2> asked;
                    for (const Vec2& n : {Vec2(t.x, t.y - 1), Vec2(t.x - 1, t.y), Vec2(t.x, t.y + 1), Vec2(t.x + 1, t.y)})
                        if (!mover->isPathBlockedAtTileCoord(n)) asked.push_back(n);
                    differ += listed != asked;
                }
            EXPECT_EQ(differ, 0) << "map " << mapId << " mover type " << mover->getSpriteType();
        }
    }
}
