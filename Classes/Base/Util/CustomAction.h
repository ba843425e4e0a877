/*
 * Offers static builders for endless paths; there is no instance state, so what shapes a movement
 * comes in through the arguments. The caller runs the returned action on a node. Overloads with a
 * delay and a callback pause after a round and then call back, the shorter ones loop without a
 * break.
 */
#pragma once
#include <functional>

#include "engine/Action.h"

// Endless spline paths: around a circle, a rectangle's border or given points.
class CustomAction {
public:
    using Callback = std::function<void()>;

    // A direction of 1 or more runs clockwise from the top of the circle, 0 or less the other way.
    static engine::RepeatForever* createWithDot(const engine::Vec2& centre, float radius, float duration,
                                                int direction, float tension);
    static engine::RepeatForever* createWithDot(const engine::Vec2& centre, float radius, float duration,
                                                int direction, float tension, float delay, const Callback& callback);
    // firstSide: 0 up, 1 right, 2 down, 3 left; direction >= 0 clockwise.
    static engine::RepeatForever* createWithLeftBottomPos(const engine::Rect& rect, float duration, int direction,
                                                          float tension, int firstSide);
    static engine::RepeatForever* createWithLeftBottomPos(const engine::Rect& rect, float duration, int direction,
                                                          float tension, int firstSide, float delay,
                                                          const Callback& callback);
    // Takes any list of points, not just three; a direction below 1 follows them in reverse.
    static engine::RepeatForever* createWithTriangleWithPointArray(const engine::PointArray& points, float duration,
                                                                   int direction, float tension);

    // The control points of the border walk.
    static engine::PointArray borderPoints(const engine::Rect& rect, int direction, int firstSide);
    static engine::PointArray circlePoints(const engine::Vec2& centre, float radius);

private:
    // One round of the path; the public builders add the repetition.
    static engine::ActionInterval* spline(const engine::PointArray& points, float duration, float tension,
                                          bool reversed);
    static engine::RepeatForever* repeat(engine::ActionInterval* path, float delay, const Callback& callback);
};
