/*
 * Wraps an armature in a sprite that lasts as long as its movement. create returns it
 * autoreleased, or null after deleting a failed one; init loads the data, starts the movement and
 * routes the armature's events to animationEvent, which ends the sprite's life.
 */
#include "View/Sprite/EffectSprite.h"

#include <new>

#include "engine/Log.h"

EffectSprite* EffectSprite::create(const std::string& armatureName, const std::string& movementName,
                                   int blendFrames, int loop) {
    auto* s = new (std::nothrow) EffectSprite();
    if (s && s->init(armatureName, movementName, blendFrames, loop)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool EffectSprite::init(const std::string& armatureName, const std::string& movementName, int blendFrames,
                        int loop) {
    if (!engine::Sprite::init()) return false;
    // Must come before Armature::create, which looks the name up in the loaded data.
    engine::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo(armatureName + ".ExportJson");
    auto* armature = engine::armature::Armature::create(armatureName);
    if (!armature) {
        engine::log("EffectSprite: no armature \"%s\"", armatureName.c_str());
        return false;
    }
    armature->getAnimation()->play(movementName, blendFrames, loop);
    addChild(armature, kArmatureZOrder);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](engine::armature::Armature* a, engine::armature::MovementEventType type, const std::string& id) {
            animationEvent(a, type, id);
        });
    return true;
}

void EffectSprite::animationEvent(engine::armature::Armature*, engine::armature::MovementEventType type,
                                  const std::string&) {
    // A looping movement reports LOOP_COMPLETE instead, so a looped effect stays until other code
    // removes it.
    if (type == engine::armature::MovementEventType::COMPLETE) removeFromParentAndCleanup(true);
}
