#pragma once
#include <string>

#include "Control/Village/VillageSpriteControler.h"

// A figure a story script puts on the map for one scene.
class VillageTempNpcControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillageTempNpcControler)
    std::string getKind() const override { return "VillageTempNpc"; }
    void initSprite(int spriteId, int spriteType) override;

protected:
    VillageTempNpcControler() = default;
};
