/*
 * Moves a node by random offsets around its starting position for the length of an action.
 * startWithTarget records that position, each update sets a new offset from it through shakeBy,
 * and stop restores it. The two classes differ in the factor: Shake uses its progress,
 * FallOffShake the share of time left.
 */
#include "Base/Util/Shake.h"

#include <cstdlib>
#include <new>

#include "engine/Node.h"

namespace {
// lrand48 is seeded with the shared generator, so shakes replay in tests.
float randomBetweenMinusOneAndOne() { return float(lrand48()) / 2147483648.0f * 2.0f - 1.0f; }
}  // namespace

Shake* Shake::create(float duration, float strength) { return createWithStrength(duration, strength, strength); }

Shake* Shake::createWithStrength(float duration, float strengthX, float strengthY) {
    auto* a = new (std::nothrow) Shake();
    if (a && a->initWithDuration(duration, strengthX, strengthY)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    _strengthX = strengthX;
    _strengthY = strengthY;
    return true;
}

void Shake::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // Read at the start, not at creation, so one action can be made ahead and the node moved
    // before it runs.
    _initialX = target->getPositionX();
    _initialY = target->getPositionY();
}

void Shake::stop() {
    // Needs _target, so it comes before the base class's stop.
    if (_target) _target->setPosition(_initialX, _initialY);
    engine::ActionInterval::stop();
}

void Shake::shakeBy(float factor) {
    float dx = randomBetweenMinusOneAndOne() * _strengthX * factor;
    float dy = randomBetweenMinusOneAndOne() * _strengthY * factor;
    // Offsets are added to the start, not the current position, so they never add up to a drift.
    // Strength 10 with factor 0.5 stays within 5 either way.
    _target->setPosition(_initialX + dx, _initialY + dy);
}

void Shake::update(float t) {
    if (_target) shakeBy(t);
}

Shake* Shake::clone() const { return createWithStrength(_duration, _strengthX, _strengthY); }

FallOffShake* FallOffShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

FallOffShake* FallOffShake::createWithStrength(float duration, float strengthX, float strengthY) {
    auto* a = new (std::nothrow) FallOffShake();
    if (a && a->initWithDuration(duration, strengthX, strengthY)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

void FallOffShake::update(float t) {
    if (!_target) return;
    // With a duration of 2 s and 0.5 s gone the factor is 0.75. A zero duration would divide by
    // zero, so it gives 0.
    float factor = _duration > 0 ? (_duration - getElapsed()) / _duration : 0.f;
    shakeBy(factor < 0 ? 0.f : factor);
}

FallOffShake* FallOffShake::clone() const { return createWithStrength(_duration, _strengthX, _strengthY); }
