#pragma once
#include "engine/Geometry.h"

// Where the visible part of the design area lies; read afresh on every call.
class VisibleRect {
public:
    static engine::Rect getVisibleRect();
    static engine::Size getVisibleSize();
    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

private:
    static void lazyInit();
    static engine::Rect s_visibleRect;
};
