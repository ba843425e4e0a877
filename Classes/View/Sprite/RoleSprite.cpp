/*
 * Shows a role as a skeleton under a plain sprite. Both create forms end in one init, which loads
 * the skeleton, dresses it, fixes the base scale and starts the standing animation. A skeleton
 * that fails to load gives null, while a missing skin is only logged.
 */
#include "View/Sprite/RoleSprite.h"

#include <new>

#include "Data/Role/RoleDataManager.h"
#include "engine/Log.h"

RoleSprite* RoleSprite::create(RoleDataManager* role, float scale, int facing) {
    if (!role) return nullptr;
    auto* s = new (std::nothrow) RoleSprite();
    if (s && s->init(role->getFileName(), role->getFullSkinName(), role->getFullWeaponName(),
                     role->getWeaponSlotName(), scale, facing)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

RoleSprite* RoleSprite::create(const std::string& fileName, const std::string& skinName,
                               const std::string& attachmentName, float scale, int facing) {
    auto* s = new (std::nothrow) RoleSprite();
    if (s && s->init(fileName, skinName, attachmentName, "", scale, facing)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool RoleSprite::init(const std::string& fileName, const std::string& skinName, const std::string& attachmentName,
                      const std::string& slotName, float scale, int facing) {
    if (!engine::Sprite::init()) return false;
    _skeleton = engine::SkeletonAnimation::createWithJsonFile(fileName + ".json", fileName + ".atlas", 1.0f);
    if (!_skeleton) {
        // Callers branch on null rather than show an empty role.
        engine::log("RoleSprite: no skeleton \"%s\"", fileName.c_str());
        return false;
    }
    addChild(_skeleton);
    if (!skinName.empty() && !_skeleton->setSkin(skinName))
        engine::log("RoleSprite: \"%s\" has no skin \"%s\"", fileName.c_str(), skinName.c_str());
    if (!slotName.empty()) _skeleton->setAttachment(slotName, attachmentName);
    // A scale of 0 counts as not given and becomes 1. This must be set before standAction, which
    // multiplies by it.
    _baseScale = scale != 0 ? scale : 1.0f;
    standAction(facing);
    return true;
}

// Factors apply to the base, not the current scale: with base 0.5, a factor of 2 gives 1.0 however
// often it is called.
void RoleSprite::setRoleScale(float scaleX, float scaleY) { setScale(_baseScale * scaleX, _baseScale * scaleY); }

void RoleSprite::setRoleScale(float scale) { setRoleScale(scale, scale); }

void RoleSprite::standAction(int facing) {
    if (_skeleton) _skeleton->setAnimation(0, "stand", true);
    // Facing 1 mirrors the role and -1 leaves it as drawn; 0 would flatten its width to nothing.
    setRoleScale(float(-facing), 1.0f);
}
