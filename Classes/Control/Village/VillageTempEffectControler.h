#pragma once
#include <string>

#include "Control/Village/VillageSpriteControler.h"

// A flash or cloud a story script plays once or loops.
class VillageTempEffectControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillageTempEffectControler)
    std::string getKind() const override { return "VillageTempEffect"; }
    void setAnimation(const std::string& name) override;
    int getAnimationLoop() const { return _animationLoop; }
    void setAnimationLoop(int loop) { _animationLoop = loop; }

protected:
    VillageTempEffectControler() = default;
    int _animationLoop = 0;
};
