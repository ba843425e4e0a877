/*
 * Sets up the hero's look and keeps the list of NPCs he is heading for. An NPC on that list has
 * target flag 1, which halts its wandering, until the hero arrives or his path walk is stopped and
 * removeTargetNpcs hands it back.
 */
#include "Control/Village/VillagePlayerControler.h"

#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageNpcControler.h"
#include "Control/Village/VillageSpriteCache.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Log.h"

void VillagePlayerControler::initSprite(int spriteId, int spriteType) {
    VillageSpriteControler::initSprite(spriteId, spriteType);
    addShadow();
    addSprite();
}

// An unknown look is logged and leaves the old one untouched.
void VillagePlayerControler::changeSprite(int spriteId) {
    auto* data = PrototypeDataManager::getInstance()->getDataEntity<VillageSpriteData>("VillageSprite", spriteId);
    if (!data) {
        int mapId = VillageMapControler::current() ? VillageMapControler::current()->getMapId() : 0;
        engine::log("map %d: the hero's new look %d has no \"VillageSprite\" row, he keeps look %d", mapId, spriteId,
                    _spriteId);
        return;
    }
    // Must come before _spriteData changes: the node goes back to the pool of the row it was taken
    // from, and addSprite below does nothing while a node is still attached.
    removeSprite();
    _spriteId = spriteId;
    _spriteData = data;
    setSpriteTileData(VillageSpriteTileDataControler::getInstance()->getVillageSpriteTileData(spriteId));
    _scale = data->getScale();
    VillageSpriteCache::getInstance()->addSprite(_spriteData);
    setSpriteContentSize();
    addSprite();
    // The new node has no animation yet, so the current action and face are played again on it.
    resetActionState();
}

void VillagePlayerControler::moveOver() {
    removeTargetNpcs();
    VillageSpriteControler::moveOver();
}

// Null and repeated NPCs are ignored, so each one is listed and flagged once.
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

// The flags are dropped from a copy, with the member list already empty by then.
void VillagePlayerControler::removeTargetNpcs() {
    auto targets = _targetNpcs;
    _targetNpcs.clear();
    for (auto* npc : targets) npc->setTargetFlag(0);
}
