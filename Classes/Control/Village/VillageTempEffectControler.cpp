/*
 * Changes the effect's animation, playing file type 4 as an armature with this object's loop
 * setting and leaving other types to the base class.
 */
#include "Control/Village/VillageTempEffectControler.h"

#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Skeleton.h"


void VillageTempEffectControler::setAnimation(const std::string& name) {
    // Asking again for the running animation does not restart it.
    if (!_sprite || !_spriteData || name == _currentAnimation) return;
    if (_spriteData->getFileType() == 4) {
        static_cast<engine::armature::Armature*>(_sprite)->getAnimation()->play(name, -1, _animationLoop);
        _currentAnimation = name;
        return;
    }
    VillageSpriteControler::setAnimation(name);
}
