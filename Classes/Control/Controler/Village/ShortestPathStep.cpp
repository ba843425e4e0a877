/*
 * Creates and describes path steps, scores distances and moves, and prepares the search state
 * between runs. Each run begins with reset, which empties the open buckets through clearLists and
 * takes a new search number. Tile marks left by earlier runs then no longer match, so they need no
 * wiping.
 */
#include "Control/Controler/Village/ShortestPathStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"

using engine::Vec2;

// The step is autoreleased, so a caller that keeps it must retain it.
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
    // From (1, 2) to (4, 6) this gives 3 + 4 = 7.
    return int(std::fabs(b.x - a.x) + std::fabs(b.y - a.y));
}

int ShortestPathSearch::costToMoveFromStepToAdjacentStep(const ShortestPathStep* a, const ShortestPathStep* b) {
    Vec2 p = a->getPosition(), q = b->getPosition();
    return p.x == q.x || p.y == q.y ? 10 : 14;
}


void ShortestPathSearch::reset(int width, int height) {
    clearLists();
    // Chunks stay allocated and are refilled from the first step, which overwrites the previous
    // run's result.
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
        // The increment below makes this 1, whose mark of 2 cannot match the zeroed tiles.
        _search = 0;
    }
    if (++_search >= (1u << 31)) {  // the marks wrapped: start them afresh
        std::fill(_marks.begin(), _marks.end(), 0);
        _search = 1;
    }
}

void ShortestPathSearch::clearLists() {
    // With no entries every bucket is already empty, so the walk is skipped.
    if (_entries)
        for (auto& bucket : _buckets) bucket.clear();
    _entries = 0;
    _cursor = 0;
}



