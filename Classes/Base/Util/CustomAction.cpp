/*
 * Builds endless movements along a curve through a list of control points. The points come from
 * circlePoints(), borderPoints() or the caller; spline() turns them into one timed round, and the
 * result is repeated forever, either directly or through repeat(), which adds a pause and a
 * callback to the round. Direction is applied in two ways: circles and given points reverse the
 * finished path, while the border walk produces its points in the wanted order from the start.
 */
#include "Base/Util/CustomAction.h"

#include <cmath>

namespace {
// Distance between neighbouring control points on a rectangle's border.
constexpr float kStep = 2.f;
// Indexed by side number: up, right, down, left. The order is clockwise, and the turning
// arithmetic in borderPoints() depends on it.
const engine::Vec2 kSideDirection[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
}  // namespace

// Places 36 points 10 degrees apart. Sine on x and cosine on y put the first point at the top and
// run clockwise: i = 9 is 90 degrees, the rightmost point. The last one lies at 350 degrees.
engine::PointArray CustomAction::circlePoints(const engine::Vec2& centre, float radius) {
    engine::PointArray points;
    for (int i = 0; i < 36; ++i) {
        double a = i * 10.0 * M_PI / 180.0;
        points.emplace_back(centre.x + radius * float(std::sin(a)), centre.y + radius * float(std::cos(a)));
    }
    return points;
}

engine::PointArray CustomAction::borderPoints(const engine::Rect& rect, int direction, int firstSide) {
    bool clockwise = direction >= 0;
    // A side outside 0 to 3 falls back to 0, which keeps the table lookups below in range.
    int side = firstSide < 0 || firstSide > 3 ? 0 : firstSide;
    float x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // Corner where the walk along a side begins, as fractions of width and height. Going up starts
    // at the bottom left when clockwise, but at the bottom right when counter-clockwise.
    static const engine::Vec2 kClockwiseStart[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const engine::Vec2 kCounterStart[4] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    const engine::Vec2& corner = clockwise ? kClockwiseStart[side] : kCounterStart[side];
    engine::Vec2 pos(x + corner.x * w, y + corner.y * h);
    engine::PointArray points;
    for (int turn = 0; turn < 4; ++turn) {
        const engine::Vec2& dir = kSideDirection[side];
        float length = side % 2 == 0 ? h : w;
        engine::Vec2 end = pos + dir * length;
        // Points are set every 2 units, and the corner itself closes the side in place of a last
        // step that would reach or pass it. A length of 5 gives 2, 4 and 5; a length of 4 gives 2
        // and 4, with no double point. A side of length 0 still gives its corner.
        for (float walked = kStep;; walked += kStep) {
            if (walked >= length) {
                points.push_back(end);
                break;
            }
            points.push_back(pos + dir * walked);
        }
        pos = end;
        // Adding 3 modulo 4 steps one side back without going negative: from 0 it goes to 3.
        side = clockwise ? (side + 1) % 4 : (side + 3) % 4;
    }
    return points;
}

engine::ActionInterval* CustomAction::spline(const engine::PointArray& points, float duration, float tension,
                                             bool reversed) {
    auto* path = engine::CardinalSplineTo::create(duration, points, tension);
    if (!reversed) return path;
    return path->reverse();
}

engine::RepeatForever* CustomAction::repeat(engine::ActionInterval* path, float delay, const Callback& callback) {
    // The callback runs after the pause, once per round. An empty function is replaced by one that
    // does nothing, since calling an empty std::function would throw.
    auto* round = engine::Sequence::create(path, engine::DelayTime::create(delay),
                                           engine::CallFunc::create(callback ? callback : Callback([] {})));
    return engine::RepeatForever::create(round);
}

engine::RepeatForever* CustomAction::createWithDot(const engine::Vec2& centre, float radius, float duration,
                                                   int direction, float tension) {
    // A direction below 1 reverses the path, so 0 runs counter-clockwise here, whereas the border
    // walk treats 0 as clockwise.
    return engine::RepeatForever::create(spline(circlePoints(centre, radius), duration, tension, direction < 1));
}

engine::RepeatForever* CustomAction::createWithDot(const engine::Vec2& centre, float radius, float duration,
                                                   int direction, float tension, float delay,
                                                   const Callback& callback) {
    return repeat(spline(circlePoints(centre, radius), duration, tension, direction < 1), delay, callback);
}

engine::RepeatForever* CustomAction::createWithLeftBottomPos(const engine::Rect& rect, float duration, int direction,
                                                             float tension, int firstSide) {
    // The walk already runs in the chosen sense, so nothing is reversed here.
    return engine::RepeatForever::create(
        spline(borderPoints(rect, direction, firstSide), duration, tension, false));
}

engine::RepeatForever* CustomAction::createWithLeftBottomPos(const engine::Rect& rect, float duration, int direction,
                                                             float tension, int firstSide, float delay,
                                                             const Callback& callback) {
    return repeat(spline(borderPoints(rect, direction, firstSide), duration, tension, false), delay, callback);
}

engine::RepeatForever* CustomAction::createWithTriangleWithPointArray(const engine::PointArray& points,
                                                                      float duration, int direction, float tension) {
    return engine::RepeatForever::create(spline(points, duration, tension, direction < 1));
}
