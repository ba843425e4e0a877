#pragma once
#include "engine/Action.h"

// Shakes its target around where it stood, growing to full strength; the
// target is put back when the shake ends or is stopped.
class Shake : public engine::ActionInterval {
public:
    static Shake* create(float duration, float strength);
    static Shake* createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;
    Shake* clone() const override;
    const char* getKind() const override { return "Shake"; }

protected:
    Shake() = default;
    // Offset in [-strength, strength) scaled by factor.
    void shakeBy(float factor);

    float _initialX = 0, _initialY = 0;
    float _strengthX = 0, _strengthY = 0;
};

// The same shake, starting at full strength and dying away.
class FallOffShake : public Shake {
public:
    static FallOffShake* create(float duration, float strength);
    static FallOffShake* createWithStrength(float duration, float strengthX, float strengthY);
    void update(float t) override;
    FallOffShake* clone() const override;
    const char* getKind() const override { return "FallOffShake"; }

protected:
    FallOffShake() = default;
};
