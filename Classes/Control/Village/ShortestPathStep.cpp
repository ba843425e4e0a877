/*
 * Prepares a tile search and turns its result into step objects, while the loops between the two
 * run in the header's templates. start checks the map, takes a new search number and files the
 * first open tile; the loop then leaves G and parent indices in the tile array, and finish follows
 * them back. Tiles, buckets and step chunks are reused, so a new start invalidates the steps
 * handed out before.
 */
#include "Control/Village/ShortestPathStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"

using engine::Vec2;

ShortestPathStep* ShortestPathStep::createWithPosition(const Vec2& position) {
    auto* p = new ShortestPathStep();
    p->initWithPosition(position);
    p->autorelease();
    return p;
}

bool ShortestPathStep::initWithPosition(const Vec2& position) {
    _position = position;
    return true;
}

std::string ShortestPathStep::getDescription() const {
    char buf[96];
    snprintf(buf, sizeof buf, "pos=[%.0f;%.0f]  g=%d  h=%d  f=%d", _position.x, _position.y, _gScore, _hScore,
             getFScore());
    return buf;
}

int ShortestPathSearch::computeHScoreFromCoordToCoord(const Vec2& a, const Vec2& b) {
    return int(std::fabs(b.x - a.x) + std::fabs(b.y - a.y));
}

// Only meaningful for adjacent tiles: (2,3) to (2,4) shares x and costs 10, (2,3) to (3,4) shares
// neither and costs 14.
int ShortestPathSearch::costToMoveFromStepToAdjacentStep(const ShortestPathStep* a, const ShortestPathStep* b) {
    Vec2 p = a->getPosition(), q = b->getPosition();
    return p.x == q.x || p.y == q.y ? 10 : 14;
}


bool ShortestPathSearch::start(const Vec2& from, const Vec2& to, int width, int height) {
    clearLists();
    _used = 0;
    _closest = nullptr;
    _closestIndex = -1;
    _expansions = 0;
    _reached = false;
    width = std::max(width, 1);
    height = std::max(height, 1);
    size_t tiles = size_t(width + 2) * size_t(height + 2);
    // The side limit keeps x and y within the 16 bits each has in an open entry.
    if (width > kMaxSide || height > kMaxSide || tiles > kMaxTiles) {
        engine::log("path search: map %dx%d too large", width, height);
        return false;
    }
    if (from.x < 0 || from.y < 0 || int(from.x) >= width || int(from.y) >= height) return false;
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        _stride = width + 2;
        _tiles.assign(tiles, Tile{0, 0, -1});
        _search = 0;
    }
    // The last number used is 2^30 - 2, whose closed mark 0xfffffffb still lies below kBorder; one
    // more would make the two equal.
    if (++_search >= (1u << 30) - 1) {  // the marks would wrap: start them afresh
        for (Tile& t : _tiles) t.mark = 0;
        _search = 1;
    }
    // Number 1 follows either a resize or a restart, and both have wiped the padding's marks.
    if (_search == 1) {
        for (int x = 0; x < _stride; ++x) _tiles[size_t(x)].mark = _tiles[tiles - 1 - size_t(x)].mark = kBorder;
        for (int y = 0; y < height + 2; ++y)
            _tiles[size_t(y) * size_t(_stride)].mark = _tiles[size_t(y) * size_t(_stride) + size_t(_stride) - 1].mark =
                kBorder;
    }
    _toFx = to.x;
    _toFy = to.y;
    _toX = int(to.x);
    _toY = int(to.y);
    _wholeTarget = float(_toX) == to.x && float(_toY) == to.y;
    bool goalOnMap = _wholeTarget && _toX >= 0 && _toY >= 0 && _toX < width && _toY < height;
    // With width 10 the stride is 12, so tile (0,0) has index 13. The -1 matches no tile, and the
    // search then ends with the closest step.
    _goal = goalOnMap ? (_toX + 1) + (_toY + 1) * _stride : -1;

    int fx = int(from.x), fy = int(from.y), start = (fx + 1) + (fy + 1) * _stride;
    _tiles[size_t(start)] = {(_search << 2) + kOpen, 0, -1};
    _startIndex = start;
    // The start has F 0 whatever its H, yet its neighbours lie 9 to 16 above
    // its H: it is filed there, alone, so the ring starts at the right F.
    _cursor = hScore(fx, fy) + 9;
    pushOpen(_entries, _cursor, openEntry(start, fx, fy));
    return true;
}

ShortestPathStep* ShortestPathSearch::finish(int end) {
    _reached = end >= 0;
    // Stays null when no neighbour was ever offered, since the start itself is never recorded as
    // closest.
    if (_closestIndex >= 0) _closest = stepsTo(_closestIndex);
    if (end < 0) return _closest;
    return end == _closestIndex ? _closest : stepsTo(end);
}

void ShortestPathSearch::clearLists() {
    for (Bucket& bucket : _buckets) {
        bucket.size = 0;
        // pushOpen writes before it checks for room, and grow doubles the size, so no bucket may
        // be left with zero slots.
        if (bucket.slots.empty()) bucket.slots.resize(64);
    }
    _entries = 0;
    _cursor = 0;
}

void ShortestPathSearch::grow(Bucket& bucket) { bucket.slots.resize(bucket.slots.size() * 2); }

ShortestPathStep* ShortestPathSearch::newStep() {
    // Growing the vector moves only the chunk pointers, so parent links between steps stay valid.
    // Step number 256 opens the second chunk.
    if (_used == _chunks.size() * kChunk) _chunks.emplace_back(new ShortestPathStep[kChunk]);
    ShortestPathStep* step = &_chunks[_used / kChunk][_used % kChunk];
    ++_used;
    return step;
}

ShortestPathStep* ShortestPathSearch::stepsTo(int index) {
    _chain.clear();
    for (int i = index; i >= 0; i = _tiles[size_t(i)].parent) _chain.push_back(i);
    ShortestPathStep* parent = nullptr;
    // Built from the start outwards, so each step's parent already exists.
    for (auto it = _chain.rbegin(); it != _chain.rend(); ++it) {
        // Undoes the padding: index 30 with stride 12 gives x 5 and y 1.
        int x = *it % _stride - 1, y = *it / _stride - 1;
        ShortestPathStep* step = newStep();
        step->_position = Vec2(float(x), float(y));
        step->_gScore = _tiles[size_t(*it)].g;
        step->_hScore = *it == _startIndex ? 0 : hScore(x, y);  // the start step is made with H 0
        step->_parent = parent;
        parent = step;
    }
    return parent;
}
