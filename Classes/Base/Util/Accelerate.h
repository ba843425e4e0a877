/*
 * Declares a MoveBy variant whose speed grows steadily; it overrides the start and update steps
 * and keeps its own start point and acceleration for them.
 */
#pragma once
#include "engine/Action.h"

struct Vec3f {
    float x = 0, y = 0, z = 0;
};

// Rises by the delta's y from rest with constant acceleration; x and z stay.
class Accelerate : public engine::MoveBy {
public:
    static Accelerate* create(float duration, const engine::Vec2& delta);
    static Accelerate* create(float duration, const Vec3f& delta);
    bool initWithDuration(float duration, const engine::Vec2& delta);
    bool initWithDuration(float duration, const Vec3f& delta);

    Accelerate* clone() const override;
    Accelerate* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    const char* getKind() const override { return "Accelerate"; }

protected:
    Accelerate() = default;

    Vec3f _delta;
    Vec3f _start;
    Vec3f _previous;
    // Carries the sign of the y delta, so a negative delta makes the node speed up downwards.
    float _acceleration = 0;
};
