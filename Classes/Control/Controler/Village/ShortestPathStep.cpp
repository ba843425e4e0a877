#include "Control/Controler/Village/ShortestPathStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    if (_stamp.size() != tiles) {
        _stamp.assign(tiles, 0);
        _tileStep.assign(tiles, nullptr);
        _closed.assign(tiles, 0);
        _search = 0;
    }
    if (++_search == 0) {  // the stamps wrapped: start them afresh
        std::fill(_stamp.begin(), _stamp.end(), 0);
        _search = 1;
    }
}

void ShortestPathSearch::clearLists() {
    _open.clear();
    _openCount = 0;
}

ShortestPathStep* ShortestPathSearch::newStep(const Vec2& p) {
    int index = int(p.x) + int(p.y) * _width;
    if (p.x < 0 || p.y < 0 || p.x >= _width || index >= int(_stamp.size())) return nullptr;
    if (_used == _chunks.size() * kChunk) _chunks.emplace_back(new ShortestPathStep[kChunk]);
    ShortestPathStep* step = &_chunks[_used / kChunk][_used % kChunk];
    ++_used;
    step->_position = p;
    step->_gScore = 0;
    step->_hScore = 0;
    step->_parent = nullptr;
    _stamp[index] = _search;
    _tileStep[index] = step;
    _closed[index] = 0;
    return step;
}

void ShortestPathSearch::insertInOpenSteps(ShortestPathStep* step) {
    step->_order = ++_order;
    _open.push_back({step->getFScore(), step->_order, step});
    std::push_heap(_open.begin(), _open.end(), later);
    ++_openCount;
    if (!step->_parent) return;  // the start step never counts as closest
    if (!_closest || step->_hScore < _closest->_hScore) _closest = step;
}

ShortestPathStep* ShortestPathSearch::popOpenStep() {
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), later);
        HeapEntry top = _open.back();
        _open.pop_back();
        if (top.order != top.step->_order) continue;  // left behind by a re-insert
        --_openCount;
        return top.step;
    }
    return nullptr;
}
