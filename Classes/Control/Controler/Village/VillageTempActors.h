#pragma once
#include <string>

#include "Control/Controler/Village/VillageSpriteControler.h"
#include "engine/Value.h"

// A figure a story script puts on the map for one scene.
class VillageTempNpcControler : public VillageSpriteControler {
public:
    static VillageTempNpcControler* create();
    std::string getKind() const override { return "VillageTempNpc"; }
    void initSprite(int spriteId, int spriteType) override;

protected:
    VillageTempNpcControler() = default;
};

// A flash or cloud a story script plays once or loops.
class VillageTempEffectControler : public VillageSpriteControler {
public:
    static VillageTempEffectControler* create();
    std::string getKind() const override { return "VillageTempEffect"; }
    void setAnimation(const std::string& name) override;
    int getAnimationLoop() const { return _animationLoop; }
    void setAnimationLoop(int loop) { _animationLoop = loop; }

protected:
    VillageTempEffectControler() = default;
    int _animationLoop = 0;
};

// Shore water of a "waveObjLayer" object, laid from pictures.
class VillageWaveSpriteControler : public VillageSpriteControler {
public:
    static VillageWaveSpriteControler* create();
    std::string getKind() const override { return "VillageWave"; }
    static constexpr float kSegmentLength = 256;
    void initWithMapValue(const engine::ValueMap& object, float x, float y);
    int getWaveType() const { return _waveType; }

protected:
    VillageWaveSpriteControler() = default;
    int _waveType = 0;
};
