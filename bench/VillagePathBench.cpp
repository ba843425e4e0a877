// The field's tile path search on a 200 x 200 map with scattered obstacles, next
// to a textbook binary-heap A* (buffers held between searches) on the same grid
// with the same neighbour source in the same iterations: long paths without a
// bound and at the tap bound of 200 expansions. Without a bound both find paths
// of the same length; ratio is the field search's time over the textbook's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "Control/Village/ShortestPathStep.h"
#include "engine/Random.h"

using engine::Vec2;

namespace {

constexpr int kSize = 200;

struct Grid {
    std::vector<char> wall;
    bool blocked(int x, int y) const { return x < 0 || y < 0 || x >= kSize || y >= kSize || wall[x + y * kSize]; }
    // The map's neighbour order: up, left, down, right.
    void operator()(const Vec2& t, std::vector<Vec2>& out) const {
        int x = int(t.x), y = int(t.y);
        if (!blocked(x, y - 1)) out.emplace_back(t.x, t.y - 1);
        if (!blocked(x - 1, y)) out.emplace_back(t.x - 1, t.y);
        if (!blocked(x, y + 1)) out.emplace_back(t.x, t.y + 1);
        if (!blocked(x + 1, y)) out.emplace_back(t.x + 1, t.y);
    }
};

struct Query {
    Vec2 from, to;
};

// 12 % single-tile obstacles and 300 short walls, seeded; long queries between
// free tiles near opposite edges.
struct Field {
    Grid grid;
    std::vector<Query> queries;
    Field() {
        engine::seedRandom(2026);
        grid.wall.assign(kSize * kSize, 0);
        for (int i = 0; i < kSize * kSize * 12 / 100; ++i) grid.wall[engine::random(0, kSize * kSize - 1)] = 1;
        for (int w = 0; w < 300; ++w) {
            int x = engine::random(0, kSize - 1), y = engine::random(0, kSize - 1), len = engine::random(3, 12);
            bool across = engine::random(0, 1) == 0;
            for (int k = 0; k < len; ++k) {
                int xx = across ? x + k : x, yy = across ? y : y + k;
                if (xx < kSize && yy < kSize) grid.wall[xx + yy * kSize] = 1;
            }
        }
        for (int q = 0; q < 8; ++q) {
            Vec2 a(float(engine::random(0, 20)), float(engine::random(0, kSize - 1)));
            Vec2 b(float(engine::random(kSize - 21, kSize - 1)), float(engine::random(0, kSize - 1)));
            if (q % 2) std::swap(a, b);
            grid.wall[int(a.x) + int(a.y) * kSize] = 0;
            grid.wall[int(b.x) + int(b.y) * kSize] = 0;
            queries.push_back({a, b});
        }
    }
};

double expansionsSeen = 0;
long textbookExpansions = 0;

const Field& field() {
    static Field f;
    return f;
}

// The textbook: a binary heap of (f, tile) with stale entries skipped, g and
// came-from arrays held from search to search and marked by a search number,
// Manhattan distance in tiles; at a bound it ends at the expanded tile nearest
// the target.
struct Textbook {
    std::vector<int> gScore, cameFrom;
    std::vector<unsigned> seen, closed;
    std::vector<std::pair<int, int>> heap;  // f, tile
    std::vector<Vec2> adjacent;
    unsigned search = 0;
    Textbook() : gScore(kSize * kSize), cameFrom(kSize * kSize), seen(kSize * kSize, 0), closed(kSize * kSize, 0) {}

    // Neighbours from the list the grid writes, or (onGrid) from its blocked test.
    int pathLength(const Grid& g, const Query& q, int limit, bool onGrid) {
        ++search;
        heap.clear();
        auto h = [&](int t) { return std::abs(t % kSize - int(q.to.x)) + std::abs(t / kSize - int(q.to.y)); };
        auto push = [&](int f, int t) {
            heap.emplace_back(f, t);
            std::push_heap(heap.begin(), heap.end(), std::greater<>());
        };
        int start = int(q.from.x) + int(q.from.y) * kSize, goal = int(q.to.x) + int(q.to.y) * kSize;
        gScore[start] = 0;
        cameFrom[start] = -1;
        seen[start] = search;
        push(h(start), start);
        int best = start, expansions = 0;
        bool reached = false;
        while (!heap.empty()) {
            int t = heap.front().second;
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            heap.pop_back();
            if (closed[t] == search) continue;
            closed[t] = search;
            if (h(t) < h(best)) best = t;
            if (t == goal) {
                reached = true;
                break;
            }
            auto relax = [&](int u) {
                if (closed[u] == search) return;
                int ng = gScore[t] + 1;
                if (seen[u] != search || ng < gScore[u]) {
                    seen[u] = search;
                    gScore[u] = ng;
                    cameFrom[u] = t;
                    push(ng + h(u), u);
                }
            };
            int x = t % kSize, y = t / kSize;
            if (onGrid) {
                const int dx[] = {0, -1, 0, 1}, dy[] = {-1, 0, 1, 0};
                for (int k = 0; k < 4; ++k)
                    if (!g.blocked(x + dx[k], y + dy[k])) relax(t + dx[k] + dy[k] * kSize);
            } else {
                adjacent.clear();
                g(Vec2(float(x), float(y)), adjacent);
                for (const Vec2& a : adjacent) relax(int(a.x) + int(a.y) * kSize);
            }
            ++expansions;
            if (limit > 0 && expansions > limit) break;
        }
        textbookExpansions += expansions;
        int length = 0;
        for (int t = reached ? goal : best; cameFrom[t] >= 0; t = cameFrom[t]) ++length;
        return length;
    }
};

int fieldPathLength(ShortestPathSearch& search, const Grid& g, const Query& q, int limit, bool onGrid) {
    ShortestPathStep* end = onGrid ? search.runOnGrid(q.from, q.to, limit, kSize, kSize,
                                                      [&g](int x, int y) { return g.blocked(x, y); })
                                   : search.run(q.from, q.to, limit, kSize, kSize, g);
    int length = 0;
    for (ShortestPathStep* s = end; s && s->getParent(); s = s->getParent()) ++length;
    search.clearLists();
    expansionsSeen += search.getExpansions();
    return length;
}

void BM_TilePathSearch(benchmark::State& state) {
    const int limit = int(state.range(0));
    const bool onGrid = state.range(1) != 0;
    const Field& f = field();
    ShortestPathSearch search;
    Textbook heapSearch;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, textbook{};
    long searches = 0;
    double tiles = 0;
    for (auto _ : state) {
        for (const Query& q : f.queries) {
            auto t0 = Clock::now();
            int a = fieldPathLength(search, f.grid, q, limit, onGrid);
            auto t1 = Clock::now();
            int b = heapSearch.pathLength(f.grid, q, limit, onGrid);
            auto t2 = Clock::now();
            ours += t1 - t0;
            textbook += t2 - t1;
            ++searches;
            tiles += a;
            if (limit == 0 && a != b) {
                state.SkipWithError("the two searches found paths of different lengths");
                return;
            }
            benchmark::DoNotOptimize(a + b);
        }
    }
    using us = std::chrono::duration<double, std::micro>;
    state.counters["ratio"] = us(ours).count() / us(textbook).count();
    state.counters["field_us"] = us(ours).count() / double(searches);
    state.counters["textbook_us"] = us(textbook).count() / double(searches);
    state.counters["path_tiles"] = tiles / double(searches);
    state.counters["field_expanded"] = expansionsSeen / double(searches);
    state.counters["textbook_expanded"] = double(textbookExpansions) / double(searches);
    expansionsSeen = 0;
    textbookExpansions = 0;
}

}  // namespace

// grid 0: both searches take the neighbour list the map's function writes;
// grid 1: both ask a per-tile blocked test.
BENCHMARK(BM_TilePathSearch)->ArgsProduct({{0, 200}, {0, 1}})->ArgNames({"limit", "grid"});
