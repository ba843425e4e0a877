/*
 * Holds the path search to a slow, plain model of its rules, then walks the hero over maps drawn
 * as text to see a found path become steps, a reply and markers. Both searches read the same
 * seeded grid through the same neighbour function, so a mismatch comes from the searches
 * themselves. The field tests keep one order: loadGrid builds the map, place sets the hero down,
 * the control type is set, and moveToPosition searches and starts the walk. Frames must then be
 * stepped for the hero to move.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "VillageMoveSupport.h"

using namespace villagetest;
using engine::Vec2;

namespace {
// The search as a sorted open list with linear insertion and a linear closed
// list, step for step as the game's rules read; the bucket search must match it.
struct ListSearch {
    // The parent is an index into steps, with -1 for the start. A pointer would go stale when the
    // vector grows.
    struct Step { Vec2 p; int g = 0, h = 0, parent = -1; };
    std::vector<Step> steps;
    // Both hold indices into steps. The open list stays sorted by rising f, so its front is the
    // next step to expand.
    std::vector<int> open, closed;
    int closest = -1, expansions = 0;
    int f(int i) const { return steps[i].g + steps[i].h; }
    // Returns the place within the given list, not the step's index; callers still have to look up
    // list[k].
    int find(const std::vector<int>& list, const Vec2& p) const {
        for (size_t k = 0; k < list.size(); ++k)
            if (steps[list[k]].p == p) return int(k);
        return -1;
    }
    void insert(int i) {
        // The strict comparison puts a new step ahead of those with equal f. With 20, 30, 30 in
        // the list, a new 30 lands at place 1, so the latest of equals is expanded first.
        size_t k = 0;
        while (k < open.size() && f(open[k]) < f(i)) ++k;
        open.insert(open.begin() + k, i);
        // The start has no parent and never counts as closest. Among equal h the step inserted
        // first is kept.
        if (steps[i].parent >= 0 && (closest < 0 || steps[i].h < steps[closest].h)) closest = i;
    }
    std::vector<Vec2> path(int i) const {
        std::vector<Vec2> out;
        // Stops before the start, so the path holds just the tiles to enter and is empty for the
        // start itself.
        for (; i >= 0 && steps[i].parent >= 0; i = steps[i].parent) out.insert(out.begin(), steps[i].p);
        return out;
    }
    template <class N>
    std::vector<Vec2> run(Vec2 from, Vec2 to, int limit, N neighbours) {
        // Counts 1 per tile while a move costs 10: five tiles away gives 5 against a real cost of
        // at least 50. The estimate never exceeds the cost, and g dominates the order.
        auto h = [&](Vec2 p) { return int(std::fabs(to.x - p.x) + std::fabs(to.y - p.y)); };
        steps.push_back({from, 0, 0, -1});
        insert(0);
        while (!open.empty()) {
            int cur = open.front();
            closed.push_back(cur);
            open.erase(open.begin());
            // The target is recognised when it leaves the open list, before the counter goes up,
            // so it is not counted as an expansion.
            if (steps[cur].p == to) return path(cur);
            std::vector<Vec2> ns;
            neighbours(steps[cur].p, ns);
            for (const Vec2& n : ns) {
                if (find(closed, n) >= 0) continue;
                int k = find(open, n);
                if (k < 0) {
                    steps.push_back({n, steps[cur].g + 10, h(n), cur});
                    insert(int(steps.size()) - 1);
                } else if (steps[cur].g + 10 < steps[open[k]].g) {
                    // The index is saved before the erase, after which open[k] names another step.
                    // The step is taken out and inserted anew because its f has changed and the
                    // list must stay sorted.
                    int i = open[k];
                    steps[i].g = steps[cur].g + 10;
                    open.erase(open.begin() + k);
                    insert(i);
                }
            }
            ++expansions;
            // The count is raised before it is compared, so a limit of 30 ends the search after 31
            // expansions. A limit of 0 means no bound.
            if (limit > 0 && expansions > limit) break;
        }
        return closest >= 0 ? path(closest) : std::vector<Vec2>{};
    }
};

struct Grid {
    int w, h;
    std::vector<char> wall;
    // The range tests come first and keep the wall lookup inside the vector.
    bool blocked(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h || wall[x + y * w]; }
    void operator()(const Vec2& t, std::vector<Vec2>& out) const {
        // Up, left, down, right. This order is part of the result: with the newest of equal steps
        // expanded first, a later neighbour wins a tie.
        const Vec2 c[] = {{t.x, t.y - 1}, {t.x - 1, t.y}, {t.x, t.y + 1}, {t.x + 1, t.y}};
        for (const Vec2& n : c)
            if (!blocked(int(n.x), int(n.y))) out.push_back(n);
    }
};
}  // namespace

class ShortestPathSearchTest : public testenv::EngineTest {};

TEST_F(ShortestPathSearchTest, TheBucketSearchTakesTheListSearchsPathAndExpansions) {
    // One searcher serves all runs, so state left over from an earlier search would show up as a
    // mismatch.
    ShortestPathSearch search;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        engine::seedRandom(seed);
        Grid g{30, 24, {}};
        for (int i = 0; i < g.w * g.h; ++i) g.wall.push_back(engine::random(0, 99) < 28);
        Vec2 from(float(engine::random(0, g.w - 1)), float(engine::random(0, g.h - 1)));
        // The start is always opened, while a walled target is left as it is to cover searches
        // that cannot arrive.
        g.wall[int(from.x) + int(from.y) * g.w] = 0;
        Vec2 to(float(engine::random(0, g.w - 1)), float(engine::random(0, g.h - 1)));  // may be a wall
        for (int limit : {0, 30, 200}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " limit " << limit);
            ListSearch ref;
            std::vector<Vec2> expected = ref.run(from, to, limit, g);
            ShortestPathStep* end = search.run(from, to, limit, g.w, g.h, g);
            std::vector<Vec2> got;
            for (ShortestPathStep* s = end; s && s->getParent(); s = s->getParent()) got.insert(got.begin(), s->getPosition());
            EXPECT_EQ(got, expected);
            // Equal counts catch a search that finds the same path by expanding in a different
            // way.
            EXPECT_EQ(search.getExpansions(), ref.expansions);
        }
    }
}

TEST_F(ShortestPathSearchTest, StepsDescribeThemselvesAndScoreStraightAndDiagonalMoves) {
    auto* a = ShortestPathStep::createWithPosition(Vec2(3, 4));
    auto* b = ShortestPathStep::createWithPosition(Vec2(4, 4));
    auto* c = ShortestPathStep::createWithPosition(Vec2(4, 5));
    a->setGScore(20);
    a->setHScore(7);
    EXPECT_EQ(a->getDescription(), "pos=[3;4]  g=20  h=7  f=27");
    EXPECT_EQ(ShortestPathSearch::costToMoveFromStepToAdjacentStep(a, b), 10);
    EXPECT_EQ(ShortestPathSearch::costToMoveFromStepToAdjacentStep(a, c), 14);
    // |4 - 1| + |5 - 9| = 3 + 4 = 7.
    EXPECT_EQ(ShortestPathSearch::computeHScoreFromCoordToCoord(Vec2(1, 9), Vec2(4, 5)), 7);
    EXPECT_TRUE(b->isEqual(ShortestPathStep::createWithPosition(Vec2(4, 4))));
}

class VillagePathTest : public VillageMoveTest {};

TEST_F(VillagePathTest, TheWalkFollowsTheNeighbourOrderAmongEqualPaths) {
    loadGrid({"..........", "..........", "....#.....", "....#.....", "..........", "..........", "..........",
              "..........", "..........", ".........."});
    struct Case { Vec2 from, to; std::vector<Vec2> tiles; };
    // In the first case down and right both have f = 10 + 1 = 11. Right is listed last, goes to
    // the front and becomes the parent of (1, 1). In the last case the way below the wall takes 4
    // steps and the way above it 6.
    const Case cases[] = {
        {{0, 0}, {1, 1}, {{1, 0}, {1, 1}}},                  // right before down
        {{1, 1}, {0, 0}, {{0, 1}, {0, 0}}},                  // left before up
        {{1, 5}, {5, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},  // a straight run
        {{3, 3}, {5, 3}, {{3, 4}, {4, 4}, {5, 4}, {5, 3}}},  // round the wall's foot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        place(c.from);
        hero()->setControlType(VillagePlayerControler::ControlType_Path);
        hero()->moveToPosition(map->positionForTileCoord(c.to), 1, 0, 0, 200);
        EXPECT_EQ(walkedTiles(), c.tiles);
    }
}

TEST_F(VillagePathTest, AnUnreachableOrFarTargetEndsAtTheClosestStepFound) {
    // Row 2 is a wall; the target (8, 2) inside it, the far one beyond the limit.
    loadGrid({"..........................................................", "..........................................................",
              "##########################################################", "..........................................................",
              ".........................................................."});
    noEncounters();
    struct Case { Vec2 from, to; int limit; Vec2 end; bool counted; };
    // In the first two cases the rows below the wall hold fewer than 200 tiles, so the search runs
    // out of tiles before the limit. Of those tiles (8, 3) has the smallest distance to either
    // target: 1 to (8, 2) and 3 to (8, 0).
    const Case cases[] = {
        {{8, 4}, {8, 2}, 200, {8, 3}, true},   // next to the wall tile
        {{2, 3}, {8, 0}, 200, {8, 3}, true},   // across the wall: nearest reachable tile, found first
        {{0, 4}, {50, 4}, 30, {0, 0}, true},   // the limit: somewhere short of the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        place(c.from);
        engine::logSink().clear();
        recorder->clear();
        hero()->setControlType(VillagePlayerControler::ControlType_Path);
        hero()->moveToPosition(map->positionForTileCoord(c.to), 1, 0, 0, c.limit);
        ASSERT_NE(hero()->getShortesStep(), nullptr);
        walkedTiles(4000);
        EXPECT_EQ(engine::logSink().contains("searchCount111="), c.counted);
        if (c.limit == 30) {
            EXPECT_TRUE(engine::logSink().contains("searchCount111=31"));
            // Each expansion reaches at most one tile further, so 31 of them cannot get from
            // column 0 to column 50.
            EXPECT_LT(hero()->getTileCoord().x, 50.f);
            EXPECT_EQ(hero()->getTileCoord(), hero()->getShortesStep()->getPosition());
        } else {
            EXPECT_EQ(hero()->getTileCoord(), c.end);
        }
        EXPECT_EQ(hero()->getActionState(), ActionState_Stand);
        // The reply is sent although the target itself was not reached.
        EXPECT_EQ(linesOf("PlotEventProcessEvent"), std::vector<std::string>{"PlotEventProcessEvent toplace(1,0)"});
    }
}

TEST_F(VillagePathTest, MarkersShowTheRestOfThePathAndGoStepByStep) {
    loadGrid({"..........", "..........", "..........", "..........", ".........."});
    place(Vec2(1, 1));
    hero()->setControlType(VillagePlayerControler::ControlType_Path);
    hero()->moveToPosition(map->positionForTileCoord(Vec2(5, 1)), 1, 0, 0, 200);
    // One marker for each tile to enter, (2, 1) to (5, 1); the start tile gets none.
    ASSERT_EQ(hero()->getPathSprites().size(), 4u);
    EXPECT_EQ(hero()->getPathSprites().at(0)->getParent(), map->getActorLayer());
    EXPECT_EQ(hero()->getPathSprites().at(3)->getParent(), map->getTileMap());  // the end mark above the actors
    EXPECT_EQ(hero()->getPathSprites().at(3)->getLocalZOrder(), map->getActorLayerZOrder() + 1);
    EXPECT_EQ(hero()->getPathSprites().at(3)->getPosition(), map->positionForTileCoord(Vec2(5, 1)));
    engine::host::stepFrames(12);  // one tile
    EXPECT_EQ(hero()->getPathSprites().size(), 3u);
    walkedTiles();
    EXPECT_TRUE(hero()->getPathSprites().empty());
    // While a story runs no marker is placed.
    postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(true); });
    hero()->moveToPosition(map->positionForTileCoord(Vec2(1, 1)), 1, 0, 0, 200);
    // The list may still hold markers, but none may hang in the scene; an empty list passes too.
    for (auto* m : hero()->getPathSprites()) EXPECT_EQ(m->getParent(), nullptr);
}
