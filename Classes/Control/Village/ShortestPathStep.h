#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Ref.h"

// One node of a tile path search. G counts tenths of a tile from the start,
// H whole tiles to the target, so equal G goes to the step nearer the target.
class ShortestPathStep : public engine::Ref {
public:
    static ShortestPathStep* createWithPosition(const engine::Vec2& position);
    bool initWithPosition(const engine::Vec2& position);
    ShortestPathStep() = default;

    virtual engine::Vec2 getPosition() const { return _position; }
    virtual void setPosition(engine::Vec2 p) { _position = p; }
    virtual int getGScore() const { return _gScore; }
    virtual void setGScore(int g) { _gScore = g; }
    virtual int getHScore() const { return _hScore; }
    virtual void setHScore(int h) { _hScore = h; }
    virtual ShortestPathStep* getParent() const { return _parent; }
    virtual void setParent(ShortestPathStep* p) { _parent = p; }

    int getFScore() const { return _gScore + _hScore; }
    bool isEqual(const ShortestPathStep* other) const { return other && other->_position == _position; }
    std::string getDescription() const;

private:
    friend class ShortestPathSearch;
    engine::Vec2 _position;
    int _gScore = 0;
    int _hScore = 0;
    ShortestPathStep* _parent = nullptr;  // not owned
};


// The open, closed and closest steps of a search. The open steps pop in the
// order of a list sorted by F where a step goes before every step of equal F
// (newest first). A step costs 10 or 14 and H changes by at most 2 per step, so
// every insertion has an F 9 to 16 above the last one taken out: a ring of
// buckets by F, each a stack, gives that order without the list's linear scans.
// A re-inserted step always pops from its lower F first, so its old entry is
// left to be skipped as closed. The state lives in flat per-tile arrays with a
// ring of padding round the map, marked by a search number so nothing is
// cleared between searches; step objects are made only for the steps handed
// back.
class ShortestPathSearch {
public:
    // Walkable neighbours of a tile in the order up, left, down, right.
    using Neighbours = std::vector<engine::Vec2>;

    // Runs a search over the tiles the neighbour function lists; returns the
    // step to walk to (the target, else the closest step), or null. The result
    // and its parents stay valid until the next run.
    template <class NeighbourFn>
    ShortestPathStep* run(const engine::Vec2& from, const engine::Vec2& to, int limit, int width, int height,
                          NeighbourFn&& neighbours);
    // The same search where blocked(x, y) tells whether a tile of the map
    // cannot be entered; asked at most once per tile and search, neighbours
    // taken up, left, down, right.
    template <class BlockedFn>
    ShortestPathStep* runOnGrid(const engine::Vec2& from, const engine::Vec2& to, int limit, int width, int height,
                                BlockedFn&& blocked);

    ShortestPathStep* getClosestStep() const { return _closest; }
    int getExpansions() const { return _expansions; }
    bool reachedTarget() const { return _reached; }
    // Empties the open and closed steps; steps stay readable until the next run.
    void clearLists();

    static int computeHScoreFromCoordToCoord(const engine::Vec2& a, const engine::Vec2& b);
    static int costToMoveFromStepToAdjacentStep(const ShortestPathStep* a, const ShortestPathStep* b);

private:
    // What a neighbour test reads and writes, on one cache line; H is worked
    // out again where needed.
    struct Tile {
        unsigned mark;  // the search number times 4 plus a state; older numbers read as unknown
        int g;
        int parent;  // padded tile index, -1 for the start
    };
    enum : unsigned { kBlocked = 1, kOpen = 2, kClosed = 3 };
    static constexpr unsigned kBorder = 0xffffffffu;  // the padding: above every mark, never entered
    // Padded tile index in the low half, x and y above it: one word to push and pop.
    using OpenEntry = uint64_t;
    static OpenEntry openEntry(int index, int x, int y) {
        return uint64_t(uint32_t(index)) | uint64_t(uint32_t(x)) << 32 | uint64_t(uint32_t(y)) << 48;
    }
    // A stack that always has room for one more entry.
    struct Bucket {
        std::vector<OpenEntry> slots;
        size_t size = 0;
    };
    // More than the 17 F values that can be open at once.
    static constexpr int kBuckets = 32;
    static constexpr size_t kChunk = 256;
    static constexpr int kMaxSide = 0xfff0;
    static constexpr size_t kMaxTiles = size_t(1) << 26;

    // The target as the search loops hold it, and the H of a tile toward it.
    template <bool WholeTarget>
    struct Target {
        int x, y;
        float fx, fy;
        int h(int tileX, int tileY) const {
            if (WholeTarget) return std::abs(x - tileX) + std::abs(y - tileY);
            return int(std::fabs(fx - float(tileX)) + std::fabs(fy - float(tileY)));
        }
    };

    bool start(const engine::Vec2& from, const engine::Vec2& to, int width, int height);
    ShortestPathStep* finish(int end);
    template <bool WholeTarget, class AroundFn>
    int expand(int limit, AroundFn&& around);
    template <bool WholeTarget, class NeighbourFn>
    int expandListed(int limit, NeighbourFn& neighbours);
    template <bool WholeTarget, class BlockedFn>
    int expandGrid(int limit, BlockedFn& blocked);
    bool popOpen(size_t& entries, int& cursor, unsigned closedMark, OpenEntry& out);
    void pushOpen(size_t& entries, int f, OpenEntry entry);
    int hScore(int x, int y) const;
    void grow(Bucket& bucket);
    ShortestPathStep* newStep();
    ShortestPathStep* stepsTo(int index);

    std::vector<std::unique_ptr<ShortestPathStep[]>> _chunks;
    size_t _used = 0;
    Bucket _buckets[kBuckets];
    size_t _entries = 0;  // in the buckets, stale ones included
    int _cursor = 0;      // the F of the bucket taken from last
    std::vector<Tile> _tiles;
    std::vector<int> _chain;
    Neighbours _adjacent;
    unsigned _search = 0;
    int _width = 0;
    int _height = 0;
    int _stride = 0;  // the width with its padding
    // The target as whole tiles; a target between tiles is scored as the rules
    // read and never reached.
    int _toX = 0, _toY = 0;
    float _toFx = 0, _toFy = 0;
    bool _wholeTarget = true;
    int _goal = -1;
    int _closestIndex = -1;
    int _startIndex = -1;
    ShortestPathStep* _closest = nullptr;
    int _expansions = 0;
    bool _reached = false;
};

// Inline: they run once per step of a search.
inline int ShortestPathSearch::hScore(int x, int y) const {
    if (_wholeTarget) return Target<true>{_toX, _toY, _toFx, _toFy}.h(x, y);
    return Target<false>{_toX, _toY, _toFx, _toFy}.h(x, y);
}

// The newest step of the lowest F, passing over entries a re-insert left behind.
inline bool ShortestPathSearch::popOpen(size_t& entries, int& cursor, unsigned closedMark, OpenEntry& out) {
    while (entries) {
        Bucket& bucket = _buckets[cursor & (kBuckets - 1)];
        if (!bucket.size) {
            ++cursor;
            continue;
        }
        out = bucket.slots[--bucket.size];
        --entries;
        if (_tiles[uint32_t(out)].mark != closedMark) return true;
    }
    return false;
}

inline void ShortestPathSearch::pushOpen(size_t& entries, int f, OpenEntry entry) {
    Bucket& bucket = _buckets[f & (kBuckets - 1)];
    bucket.slots[bucket.size] = entry;
    if (++bucket.size == bucket.slots.size()) grow(bucket);
    ++entries;
}

template <class NeighbourFn>
ShortestPathStep* ShortestPathSearch::run(const engine::Vec2& from, const engine::Vec2& to, int limit, int width,
                                          int height, NeighbourFn&& neighbours) {
    if (!start(from, to, width, height)) return nullptr;
    return finish(_wholeTarget ? expandListed<true>(limit, neighbours) : expandListed<false>(limit, neighbours));
}

template <class BlockedFn>
ShortestPathStep* ShortestPathSearch::runOnGrid(const engine::Vec2& from, const engine::Vec2& to, int limit,
                                                int width, int height, BlockedFn&& blocked) {
    if (!start(from, to, width, height)) return nullptr;
    return finish(_wholeTarget ? expandGrid<true>(limit, blocked) : expandGrid<false>(limit, blocked));
}

// The loop both searches share: the best open tile is taken until the goal or
// the limit, and `around` offers its neighbours with their G. Inlined into each
// search so that its locals stay in registers.
template <bool WholeTarget, class AroundFn>
__attribute__((always_inline)) inline int ShortestPathSearch::expand(int limit, AroundFn&& around) {
    const int goal = _goal;
    const Target<WholeTarget> target{_toX, _toY, _toFx, _toFy};
    const unsigned closed = (_search << 2) + kClosed;
    Tile* tiles = _tiles.data();
    size_t entries = _entries;
    int cursor = _cursor, closestH = INT32_MAX, closest = -1, expansions = 0, end = -1;
    auto offer = [&](int ni, int nx, int ny, int g) {
        int h = target.h(nx, ny), f = g + h;
        if (unsigned(f - cursor) >= unsigned(kBuckets)) {
            // Only a tile that is no neighbour can score outside the ring.
            engine::log("path search: F %d of (%d,%d) outside the open window from %d, left out", f, nx, ny,
                        cursor);
            return;
        }
        pushOpen(entries, f, openEntry(ni, nx, ny));
        if (h < closestH) {
            closest = ni;
            closestH = h;
        }
    };
    OpenEntry entry;
    while (popOpen(entries, cursor, closed, entry)) {
        const int ci = int(uint32_t(entry)), cx = int(uint16_t(entry >> 32)), cy = int(uint16_t(entry >> 48));
        Tile& current = tiles[ci];
        current.mark = closed;
        if (ci == goal) {
            end = ci;
            break;
        }
        around(ci, cx, cy, current.g, offer);
        ++expansions;
        if (limit > 0 && expansions > limit) break;
    }
    _entries = entries;
    _cursor = cursor;
    _expansions = expansions;
    _closestIndex = closest;
    return end;
}

template <bool WholeTarget, class NeighbourFn>
__attribute__((noinline)) int ShortestPathSearch::expandListed(int limit, NeighbourFn& neighbours) {
    const int width = _width, height = _height, stride = _stride;
    const unsigned base = _search << 2, open = base + kOpen;
    Tile* tiles = _tiles.data();
    Neighbours& adjacent = _adjacent;
    return expand<WholeTarget>(limit, [&](int ci, int cx, int cy, int cg, auto& offer) {
        adjacent.clear();
        neighbours(engine::Vec2(float(cx), float(cy)), adjacent);
        for (const engine::Vec2& n : adjacent) {
            int nx = int(n.x), ny = int(n.y);
            if (unsigned(nx) >= unsigned(width) || unsigned(ny) >= unsigned(height)) continue;
            int ni = (nx + 1) + (ny + 1) * stride;
            Tile& t = tiles[ni];
            int g = cg + 10 + 4 * int((nx != cx) & (ny != cy));
            unsigned mark = t.mark;
            if (mark == open) {
                if (g >= t.g) continue;
                t.g = g;  // re-inserted with its first parent kept
            } else if (mark < base) {
                t = {open, g, ci};
            } else {
                continue;  // closed
            }
            offer(ni, nx, ny, g);
        }
    });
}

template <bool WholeTarget, class BlockedFn>
__attribute__((noinline)) int ShortestPathSearch::expandGrid(int limit, BlockedFn& blocked) {
    const int stride = _stride;
    const unsigned base = _search << 2, open = base + kOpen;
    Tile* tiles = _tiles.data();
    return expand<WholeTarget>(limit, [&](int ci, int cx, int cy, int cg, auto& offer) {
        const int g = cg + 10;
        // The padding is never unknown, so a tile across the edge is never asked about.
        auto visit = [&](int ni, int nx, int ny) {
            Tile& t = tiles[ni];
            unsigned mark = t.mark;
            if (mark < base) {  // first sight this search: a free tile goes straight in
                if (blocked(nx, ny)) {
                    t.mark = base + kBlocked;
                    return;
                }
                t = {open, g, ci};
            } else if (mark == open && g < t.g) {
                t.g = g;  // re-inserted with its first parent kept
            } else {
                return;
            }
            offer(ni, nx, ny, g);
        };
        visit(ci - stride, cx, cy - 1);
        visit(ci - 1, cx - 1, cy);
        visit(ci + stride, cx, cy + 1);
        visit(ci + 1, cx + 1, cy);
    });
}
