#pragma once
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
    unsigned _order = 0;                  // insertion number in the open steps
};

// The open, closed and closest steps of a search. The open steps pop in the
// order of a list sorted by F where a step goes before every step of equal F
// (newest first). A step costs 10 or 14 and H changes by at most 1 per step, so
// every insertion has an F above the last one taken out: a ring of buckets by F,
// each a stack, gives that order without the list's linear scans. Steps live in
// chunks reused from search to search.
class ShortestPathSearch {
public:
    // Walkable neighbours of a tile in the order up, left, down, right.
    using Neighbours = std::vector<engine::Vec2>;

    // Runs a search; returns the step to walk to (the target, else the closest
    // step), or null. The result and its parents stay valid until the next run.
    template <class NeighbourFn>
    ShortestPathStep* run(const engine::Vec2& from, const engine::Vec2& to, int limit, int width, int height,
                          NeighbourFn&& neighbours);

    ShortestPathStep* getClosestStep() const { return _closest; }
    int getExpansions() const { return _expansions; }
    bool reachedTarget() const { return _reached; }
    // Empties the open and closed steps; steps stay readable until the next run.
    void clearLists();

    static int computeHScoreFromCoordToCoord(const engine::Vec2& a, const engine::Vec2& b);
    static int costToMoveFromStepToAdjacentStep(const ShortestPathStep* a, const ShortestPathStep* b);

private:
    struct OpenEntry {
        unsigned order;
        ShortestPathStep* step;
    };
    // Wider than any F step (14 + 1) ahead of the smallest open F.
    static constexpr int kBuckets = 64;
    static constexpr size_t kChunk = 1024;
    // Per tile, kept small for the cache: the search that saw it times 2, plus 1 once closed.
    static unsigned seenMark(unsigned search) { return search << 1; }
    ShortestPathStep* newStep(const engine::Vec2& p);
    void reset(int width, int height);
    void insertInOpenSteps(ShortestPathStep* step);
    ShortestPathStep* popOpenStep();

    std::vector<std::unique_ptr<ShortestPathStep[]>> _chunks;
    size_t _used = 0;
    std::vector<OpenEntry> _buckets[kBuckets];
    size_t _entries = 0;  // in the buckets, stale ones included
    int _cursor = 0;      // the smallest F that may be open
    int _maxF = 0;        // the largest F put in since the buckets were last empty
    std::vector<unsigned> _marks;
    std::vector<ShortestPathStep*> _tileSteps;
    unsigned _search = 0;
    unsigned _order = 0;
    int _width = 0;
    ShortestPathStep* _closest = nullptr;
    int _expansions = 0;
    bool _reached = false;
};

// Inline: they run once per step of a search.
inline ShortestPathStep* ShortestPathSearch::newStep(const engine::Vec2& p) {
    int index = int(p.x) + int(p.y) * _width;
    if (p.x < 0 || p.y < 0 || p.x >= _width || index >= int(_marks.size())) return nullptr;
    if (_used == _chunks.size() * kChunk) _chunks.emplace_back(new ShortestPathStep[kChunk]);
    ShortestPathStep* step = &_chunks[_used / kChunk][_used % kChunk];
    ++_used;
    step->_position = p;
    step->_gScore = 0;
    step->_hScore = 0;
    step->_parent = nullptr;
    _marks[index] = seenMark(_search);
    _tileSteps[index] = step;
    return step;
}

inline void ShortestPathSearch::insertInOpenSteps(ShortestPathStep* step) {
    step->_order = ++_order;
    int f = step->getFScore();
    if (_entries == 0) _cursor = _maxF = f;
    // The start step has H 0, so its neighbours may lie below the window's base.
    int low = std::min(_cursor, f), high = std::max(_maxF, f);
    if (high - low >= kBuckets) {
        // Outside the rules' scores (a cost above 14); the ring cannot hold it in order.
        engine::log("path search: F %d outside the open window %d..%d, step left out", f, _cursor, _maxF);
        return;
    }
    _cursor = low;
    _maxF = high;
    _buckets[f % kBuckets].push_back({step->_order, step});
    ++_entries;
    if (!step->_parent) return;  // the start step never counts as closest
    if (!_closest || step->_hScore < _closest->_hScore) _closest = step;
}

inline ShortestPathStep* ShortestPathSearch::popOpenStep() {
    while (_entries) {
        auto& bucket = _buckets[_cursor % kBuckets];
        if (bucket.empty()) {
            ++_cursor;
            continue;
        }
        OpenEntry top = bucket.back();
        bucket.pop_back();
        --_entries;
        if (top.order != top.step->_order) continue;  // left behind by a re-insert
        return top.step;
    }
    return nullptr;
}

template <class NeighbourFn>
ShortestPathStep* ShortestPathSearch::run(const engine::Vec2& from, const engine::Vec2& to, int limit, int width,
                                          int height, NeighbourFn&& neighbours) {
    reset(width, height);
    ShortestPathStep* start = newStep(from);
    if (!start) return nullptr;
    insertInOpenSteps(start);
    Neighbours adjacent;
    adjacent.reserve(4);
    while (ShortestPathStep* current = popOpenStep()) {
        int ci = int(current->_position.x) + int(current->_position.y) * _width;
        _marks[ci] |= 1u;
        if (current->_position == to) {
            _reached = true;
            return current;
        }
        adjacent.clear();
        neighbours(current->_position, adjacent);
        for (const engine::Vec2& n : adjacent) {
            int ni = int(n.x) + int(n.y) * _width;
            if (ni < 0 || ni >= int(_marks.size())) continue;
            unsigned mark = _marks[ni];
            bool seen = (mark | 1u) == (seenMark(_search) | 1u);
            if (seen && (mark & 1u)) continue;
            int g = current->_gScore +
                    (current->_position.x == n.x || current->_position.y == n.y ? 10 : 14);
            if (!seen) {
                ShortestPathStep* step = newStep(n);
                step->_parent = current;
                step->_gScore = g;
                step->_hScore = computeHScoreFromCoordToCoord(n, to);
                insertInOpenSteps(step);
            } else if (g < _tileSteps[ni]->_gScore) {
                // Re-inserted with its first parent kept.
                ShortestPathStep* step = _tileSteps[ni];
                step->_gScore = g;
                insertInOpenSteps(step);
            }
        }
        ++_expansions;
        if (limit > 0 && _expansions > limit) break;
    }
    return _closest;
}
