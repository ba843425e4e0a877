/*
 * Moves a node up or down from rest under constant acceleration. Both create() overloads end in
 * initWithDuration(), which derives the acceleration from the y delta and the duration.
 * startWithTarget() then records where the node stands, and update() computes the position from
 * that start and the elapsed time, so rounding does not build up from frame to frame.
 */
#include "Base/Util/Accelerate.h"

#include <new>

#include "engine/Node.h"

Accelerate* Accelerate::create(float duration, const engine::Vec2& delta) {
    return create(duration, Vec3f{delta.x, delta.y, 0});
}

Accelerate* Accelerate::create(float duration, const Vec3f& delta) {
    auto* a = new (std::nothrow) Accelerate();
    if (a && a->initWithDuration(duration, delta)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

bool Accelerate::initWithDuration(float duration, const engine::Vec2& delta) {
    return initWithDuration(duration, Vec3f{delta.x, delta.y, 0});
}

bool Accelerate::initWithDuration(float duration, const Vec3f& delta) {
    if (!engine::MoveBy::initWithDuration(duration, engine::Vec2(delta.x, delta.y))) return false;
    _delta = delta;
    // Solves distance = a * t * t / 2 for a: a y delta of 100 over 2 seconds gives 50. A duration
    // of 0 would divide by zero, so it gets no acceleration.
    _acceleration = duration > 0 ? 2.0f * delta.y / (duration * duration) : 0.f;
    return true;
}

Accelerate* Accelerate::clone() const { return create(_duration, _delta); }

Accelerate* Accelerate::reverse() const { return create(_duration, Vec3f{-_delta.x, -_delta.y, -_delta.z}); }

void Accelerate::startWithTarget(engine::Node* target) {
    engine::MoveBy::startWithTarget(target);
    _start = Vec3f{target->getPositionX(), target->getPositionY(), 0};
    _previous = _start;
}

void Accelerate::update(float t) {
    if (!_target) return;
    // t is the finished share of the duration. With 100 over 2 seconds, t = 0.5 is 1 second and a
    // rise of 25; t = 1 gives the full 100.
    double time = double(_duration) * t;
    double rise = 0.5 * double(_acceleration) * time * time;
    _target->setPosition(_start.x, float(double(_start.y) + rise));
    _previous = Vec3f{_start.x, float(double(_start.y) + rise), _start.z};
}
