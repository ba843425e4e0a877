/*
 * Creates NodeGrid and Waves objects and autoreleases them; a failed allocation gives null rather
 * than an exception, and the Waves parameters are only stored here.
 */
#include "engine/NodeGrid.h"

namespace engine {

NodeGrid* NodeGrid::create() {
    auto* g = new (std::nothrow) NodeGrid();
    if (g && g->init()) {
        g->autorelease();
        return g;
    }
    // Also reached with g null, where delete does nothing.
    delete g;
    return nullptr;
}

Waves* Waves::create(float duration, const Size& gridSize, unsigned int waves, float amplitude, bool horizontal,
                     bool vertical) {
    auto* w = new (std::nothrow) Waves();
    if (!w) return nullptr;
    w->initWithDuration(duration);
    w->_gridSize = gridSize;
    w->_waves = waves;
    w->_amplitude = amplitude;
    w->_horizontal = horizontal;
    w->_vertical = vertical;
    w->autorelease();
    return w;
}

}  // namespace engine
