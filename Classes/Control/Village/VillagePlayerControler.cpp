#include "Control/Village/VillagePlayerControler.h"

#include "Control/Village/VillageNpcControler.h"


void VillagePlayerControler::initSprite(int spriteId, int spriteType) {
    VillageSpriteControler::initSprite(spriteId, spriteType);
    addShadow();
    addSprite();
}

void VillagePlayerControler::moveOver() {
    removeTargetNpcs();
    VillageSpriteControler::moveOver();
}

void VillagePlayerControler::addTargetNpc(VillageNpcControler* npc) {
    if (!npc || _targetNpcs.contains(npc)) return;
    _targetNpcs.pushBack(npc);
    npc->setTargetFlag(1);
}

VillageNpcControler* VillagePlayerControler::getTargetNpc(int npcId) const {
    for (auto* npc : _targetNpcs)
        if (npc->getSpriteUId() == npcId) return npc;
    return nullptr;
}

void VillagePlayerControler::removeTargetNpcs() {
    auto targets = _targetNpcs;
    _targetNpcs.clear();
    for (auto* npc : targets) npc->setTargetFlag(0);
}
