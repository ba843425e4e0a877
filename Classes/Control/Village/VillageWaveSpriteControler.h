/*
 * Declares the sprite that builds its water as child pictures when it is initialised from a map
 * object's values.
 */
#pragma once
#include <string>

#include "Control/Village/VillageSpriteControler.h"
#include "engine/Value.h"

// Shore water of a "waveObjLayer" object, laid from pictures.
class VillageWaveSpriteControler : public VillageSpriteControler {
public:
    ENGINE_CREATE_FUNC(VillageWaveSpriteControler)
    std::string getKind() const override { return "VillageWave"; }
    // The layout table's steps of 256 and half-picture offsets of 128 are written out by hand, so
    // they must change together with this length.
    static constexpr float kSegmentLength = 256;
    void initWithMapValue(const engine::ValueMap& object, float x, float y);
    int getWaveType() const { return _waveType; }

protected:
    VillageWaveSpriteControler() = default;
    int _waveType = 0;
};
