// The temporary actors story scripts put on the map and their replies.
#include "Base/Event/PlotEvents.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "engine/Action.h"

using engine::Vec2;

namespace {
// Settles where a temporary actor stands and, through the reference, replaces a face of 0 with the
// player's. Mode 1 reads x and y as an offset from the player's tile. In other modes a nonzero
// face makes them a tile of the map, while face 0 ignores them and takes a tile next to the
// player: from (5, 7) with Face_Up that is (4, 7).
Vec2 tempActorTile(VillagePlayerControler* player, float x, float y, int& face, int positionMode) {
    Vec2 own = player ? player->getTileCoord() : Vec2();
    int playerFace = player ? player->getFaceState() : Face_Down;
    if (positionMode == 1) {
        if (face == 0) face = playerFace;
        return own + Vec2(x, y);
    }
    if (face == 0) {
        face = playerFace;
        switch (face) {
            case Face_Up: return own + Vec2(-1, 0);
            case Face_Down: return own + Vec2(1, 0);
            case Face_Left: return own + Vec2(0, 1);
            case Face_Right: return own + Vec2(0, -1);
            default: return own;
        }
    }
    return Vec2(x, y);
}
}  // namespace

void VillageMapControler::showTempNpc(int id, int spriteId, bool visible, float x, float y, int face,
                                      int positionMode, float speed, bool immediate) {
    if (!visible) {
        if (auto* npc = _villageTempNpcControlerMap.at(id)) {
            npc->removeFromParent();
            _villageTempNpcControlerMap.erase(id);
        }
        if (!immediate) showTempNpcActionOver();
        return;
    }
    // An id already on the map keeps its first actor unchanged and has to be hidden before it can
    // be shown anew. The reply goes out here because no actor is made that could send it later.
    if (_villageTempNpcControlerMap.contains(id) || !_actorLayer) {
        showTempNpcActionOver();
        return;
    }
    auto* npc = VillageTempNpcControler::create();
    npc->initSprite(spriteId, SpriteType_TempNpc);
    npc->setSpriteUId(id);
    // tempActorTile fills in a face of 0, so it has to run before setActionState uses face.
    npc->setPosition(positionForTileCoord(tempActorTile(_villagePlayerControler, x, y, face, positionMode)));
    npc->setActionState(ActionState_Stand, face);
    _actorLayer->addChild(npc);
    _villageTempNpcControlerMap.insert(id, npc);
    if (immediate) return;
    // Speed is a rate: 4 delays the reply by 0.25 seconds. 0 is answered at once, which also keeps
    // it out of the division.
    if (speed == 0) showTempNpcActionOver();
    else npc->runAction(engine::Sequence::create(engine::DelayTime::create(1.f / speed),
                                                 engine::CallFunc::create([this] { showTempNpcActionOver(); })));
}

void VillageMapControler::showTempEffect(int id, int spriteId, bool visible, float x, float y, int face,
                                         int positionMode, float speed, int loop, bool immediate) {
    if (!visible) {
        if (auto* effect = _villageTempEffectControlerMap.at(id)) removeTempEffectSprite(effect);
        if (!immediate) showTempEffectActionOver(nullptr);
        return;
    }
    if (_villageTempEffectControlerMap.contains(id) || !_actorLayer) {
        showTempEffectActionOver(nullptr);
        return;
    }
    auto* effect = VillageTempEffectControler::create();
    effect->initSprite(spriteId, SpriteType_TempEffect);
    effect->setSpriteUId(id);
    effect->setAnimationLoop(loop);
    effect->setPosition(positionForTileCoord(tempActorTile(_villagePlayerControler, x, y, face, positionMode)));
    effect->setActionState(ActionState_Stand, face);
    _actorLayer->addChild(effect);
    _villageTempEffectControlerMap.insert(id, effect);
    if (immediate) return;
    // No effect is passed here, so one with loop 0 stays until it is hidden; the delayed reply
    // below hands the effect over and so gets it removed.
    if (speed == 0) showTempEffectActionOver(nullptr);
    else effect->runAction(engine::Sequence::create(
             engine::DelayTime::create(1.f / speed),
             engine::CallFunc::create([this, effect] { showTempEffectActionOver(effect); })));
}

void VillageMapControler::showTempNpcActionOver() { postPlotEventProcess("tempnpc"); }

void VillageMapControler::showTempEffectActionOver(VillageTempEffectControler* effect) {
    postPlotEventProcess("tempeffect");
    if (effect && effect->getAnimationLoop() == 0) removeTempEffectSprite(effect);
}

void VillageMapControler::removeTempEffectSprite(VillageTempEffectControler* effect) {
    if (!effect) return;
    // Erasing the map entry and leaving the parent can each drop a reference; this extra one keeps
    // the effect valid until both are done.
    effect->retain();
    // An entry under the same id that holds another effect is left alone.
    if (_villageTempEffectControlerMap.at(effect->getSpriteUId()) == effect)
        _villageTempEffectControlerMap.erase(effect->getSpriteUId());
    effect->removeFromParent();
    effect->release();
}
