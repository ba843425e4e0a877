#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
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

// The open, closed and closest steps of one actor's searches. The open steps
// pop in the order of a list sorted by F where a step goes before every step of
// equal F (newest first); a heap keyed (F, newest) gives that order without the
// linear scans. Steps live in chunks reused from search to search.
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
    struct HeapEntry {
        int f;
        unsigned order;
        ShortestPathStep* step;
    };
    ShortestPathStep* newStep(const engine::Vec2& p);
    void reset(int width, int height);
    void insertInOpenSteps(ShortestPathStep* step);
    ShortestPathStep* popOpenStep();
    static bool later(const HeapEntry& a, const HeapEntry& b) {
        return a.f != b.f ? a.f > b.f : a.order < b.order;
    }

    std::vector<std::unique_ptr<ShortestPathStep[]>> _chunks;
    size_t _used = 0;
    std::vector<HeapEntry> _open;
    // Per tile: the stamp of the search that saw it, its step, whether closed.
    std::vector<unsigned> _stamp;
    std::vector<ShortestPathStep*> _tileStep;
    std::vector<unsigned char> _closed;
    unsigned _search = 0;
    unsigned _order = 0;
    int _width = 0;
    size_t _openCount = 0;
    ShortestPathStep* _closest = nullptr;
    int _expansions = 0;
    bool _reached = false;
};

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
        _closed[ci] = 1;
        if (current->_position == to) {
            _reached = true;
            return current;
        }
        adjacent.clear();
        neighbours(current->_position, adjacent);
        for (const engine::Vec2& n : adjacent) {
            int ni = int(n.x) + int(n.y) * _width;
            if (ni < 0 || ni >= int(_stamp.size())) continue;
            bool seen = _stamp[ni] == _search;
            if (seen && _closed[ni]) continue;
            int g = current->_gScore +
                    (current->_position.x == n.x || current->_position.y == n.y ? 10 : 14);
            if (!seen) {
                ShortestPathStep* step = newStep(n);
                step->_parent = current;
                step->_gScore = g;
                step->_hScore = computeHScoreFromCoordToCoord(n, to);
                insertInOpenSteps(step);
            } else if (g < _tileStep[ni]->_gScore) {
                // Re-inserted with its first parent kept.
                ShortestPathStep* step = _tileStep[ni];
                step->_gScore = g;
                --_openCount;
                insertInOpenSteps(step);
            }
        }
        ++_expansions;
        if (limit > 0 && _expansions > limit) break;
    }
    return _closest;
}
