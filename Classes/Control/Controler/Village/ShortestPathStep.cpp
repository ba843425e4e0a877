#include "Control/Controler/Village/ShortestPathStep.h"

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

int ShortestPathSearch::costToMoveFromStepToAdjacentStep(const ShortestPathStep* a, const ShortestPathStep* b) {
    Vec2 p = a->getPosition(), q = b->getPosition();
    return p.x == q.x || p.y == q.y ? 10 : 14;
}

namespace {
constexpr size_t kChunk = 1024;
}

void ShortestPathSearch::reset(int width, int height) {
    clearLists();
    _used = 0;
    _closest = nullptr;
    _expansions = 0;
    _reached = false;
    _order = 0;
    _width = std::max(width, 1);
    size_t tiles = size_t(_width) * size_t(std::max(height, 1));
    if (_marks.size() != tiles) {
        _marks.assign(tiles, 0);
        _tileSteps.assign(tiles, nullptr);
        _search = 0;
    }
    if (++_search >= (1u << 31)) {  // the marks wrapped: start them afresh
        std::fill(_marks.begin(), _marks.end(), 0);
        _search = 1;
    }
}

void ShortestPathSearch::clearLists() {
    if (_entries)
        for (auto& bucket : _buckets) bucket.clear();
    _entries = 0;
    _cursor = 0;
}

ShortestPathStep* ShortestPathSearch::newStep(const Vec2& p) {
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

void ShortestPathSearch::insertInOpenSteps(ShortestPathStep* step) {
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

ShortestPathStep* ShortestPathSearch::popOpenStep() {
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
