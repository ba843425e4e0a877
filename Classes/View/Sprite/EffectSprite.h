/*
 * Callers need only create and a parent for the result; the armature reports back through
 * animationEvent.
 */
#pragma once
#include <string>

#include "engine/Skeleton.h"
#include "engine/Sprite.h"

// Plays one movement of a frame armature and removes itself when it completes.
class EffectSprite : public engine::Sprite {
public:
    // Pass armatureName without an extension, since init adds ".ExportJson" to it.
    static EffectSprite* create(const std::string& armatureName, const std::string& movementName, int blendFrames,
                                int loop);
    using engine::Sprite::init;
    bool init(const std::string& armatureName, const std::string& movementName, int blendFrames, int loop);
    void animationEvent(engine::armature::Armature* armature, engine::armature::MovementEventType type,
                        const std::string& movementName);

    // Order of the armature among this sprite's own children.
    static constexpr int kArmatureZOrder = 100;

protected:
    EffectSprite() = default;
};
