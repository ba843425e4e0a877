/*
 * Sets up the figure through the base class, then adds its shadow.
 */
#include "Control/Village/VillageTempNpcControler.h"




void VillageTempNpcControler::initSprite(int spriteId, int spriteType) {
    VillageSpriteControler::initSprite(spriteId, spriteType);
    addShadow();
}
