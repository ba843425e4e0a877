/*
 * Gives the edges, corners and centre of the visible area as points. Each accessor first refills
 * the shared rectangle from the director, then combines its minimum, middle or maximum x and y.
 * With origin (0, 60) and size 640 x 1000, top() is (320, 1060) and center() is (320, 560).
 */
#include "Base/Util/VisibleRect.h"

#include "engine/Director.h"

engine::Rect VisibleRect::s_visibleRect;

// Stores nothing for reuse: the rectangle is overwritten on each call, so a change in the
// director's view shows at the next accessor.
void VisibleRect::lazyInit() {
    auto* director = engine::Director::getInstance();
    engine::Vec2 origin = director->getVisibleOrigin();
    engine::Size size = director->getVisibleSize();
    s_visibleRect = engine::Rect(origin.x, origin.y, size.width, size.height);
}

engine::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return s_visibleRect;
}

engine::Size VisibleRect::getVisibleSize() {
    lazyInit();
    return s_visibleRect.size;
}

engine::Vec2 VisibleRect::left() {
    lazyInit();
    return {s_visibleRect.getMinX(), s_visibleRect.getMidY()};
}
engine::Vec2 VisibleRect::right() {
    lazyInit();
    return {s_visibleRect.getMaxX(), s_visibleRect.getMidY()};
}
engine::Vec2 VisibleRect::top() {
    lazyInit();
    // Y grows upwards, so the top edge is the maximum y and the bottom edge the minimum.
    return {s_visibleRect.getMidX(), s_visibleRect.getMaxY()};
}
engine::Vec2 VisibleRect::bottom() {
    lazyInit();
    return {s_visibleRect.getMidX(), s_visibleRect.getMinY()};
}
engine::Vec2 VisibleRect::center() {
    lazyInit();
    return {s_visibleRect.getMidX(), s_visibleRect.getMidY()};
}
engine::Vec2 VisibleRect::leftTop() {
    lazyInit();
    return {s_visibleRect.getMinX(), s_visibleRect.getMaxY()};
}
engine::Vec2 VisibleRect::rightTop() {
    lazyInit();
    return {s_visibleRect.getMaxX(), s_visibleRect.getMaxY()};
}
engine::Vec2 VisibleRect::leftBottom() {
    lazyInit();
    return {s_visibleRect.getMinX(), s_visibleRect.getMinY()};
}
engine::Vec2 VisibleRect::rightBottom() {
    lazyInit();
    return {s_visibleRect.getMaxX(), s_visibleRect.getMinY()};
}
