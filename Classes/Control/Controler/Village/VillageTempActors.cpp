/*
 * Builds the short-lived NPCs and effects that plot events put on the map, and lays out wave
 * sprites along the water's edge. The map controller keeps temporary actors in two maps keyed by
 * id, which decide whether a show call builds a new one and which one a hide call removes. Each
 * show call works out a tile from the player or from fixed coordinates, adds the actor to the
 * actor layer and reports completion with a "tempnpc" or "tempeffect" event. That report comes at
 * once or after a delay, unless the immediate flag asks for none.
 */
#include "Control/Controler/Village/VillageTempActors.h"

#include "Base/Event/PlotEvents.h"
#include "Control/Controler/Village/VillageActors.h"
#include "Control/Controler/Village/VillageMapControler.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"

using engine::Vec2;

// As the actor is autoreleased, the show methods below add it to the layer and the id map in the
// same call that creates it.
#define TEMP_ACTOR_CREATE(T)   \
    T* T::create() {           \
        auto* p = new T();     \
        if (p->init()) {       \
            p->autorelease();  \
            return p;          \
        }                      \
        delete p;              \
        return nullptr;        \
    }

TEMP_ACTOR_CREATE(VillageTempNpcControler)
TEMP_ACTOR_CREATE(VillageTempEffectControler)
TEMP_ACTOR_CREATE(VillageWaveSpriteControler)

void VillageTempNpcControler::initSprite(int spriteId, int spriteType) {
    VillageSpriteControler::initSprite(spriteId, spriteType);
    addShadow();
}

void VillageTempEffectControler::setAnimation(const std::string& name) {
    if (!_sprite || !_spriteData || name == _currentAnimation) return;
    // Only file type 4 can take the effect's own loop value, so it is played here and the base
    // class handles the rest.
    if (_spriteData->getFileType() == 4) {
        static_cast<engine::armature::Armature*>(_sprite)->getAnimation()->play(name, -1, _animationLoop);
        // The base class is bypassed on this path, so the name is recorded here; otherwise the
        // check at the top would let the same animation restart.
        _currentAnimation = name;
        return;
    }
    VillageSpriteControler::setAnimation(name);
}

void VillageWaveSpriteControler::initWithMapValue(const engine::ValueMap& o, float, float) {
    auto get = [&o](const char* k) {
        auto it = o.find(k);
        return it == o.end() ? engine::Value() : it->second;
    };
    float W = get("width").asFloat(), H = get("height").asFloat();
    _waveType = get("waveType").asInt();
    setContentSize(engine::Size(W, H));
    // An odd tens digit gives order 1 and an even one 0: type 31 lies above type 42.
    setLocalZOrder((_waveType / 10) % 2);
    struct Row { int type; const char* picture; Vec2 first; Vec2 step; float rotation; };
    // Each row gives the picture, the first position, the step to the next segment and the
    // rotation in degrees. Strips start 128 in from the edge, half of their 256 step: with W = 512
    // the segments sit at -128 and 128.
    const Row rows[] = {
        {11, "wave7.png", {0, 0}, {0, 0}, 270},   {12, "wave72.png", {0, 0}, {0, 0}, 270},
        {21, "wave8.png", {-W / 2 + 128, 0}, {256, 0}, 180}, {22, "wave8.png", {-W / 2 + 128, 0}, {256, 0}, 0},
        {31, "wave7.png", {0, 0}, {0, 0}, 180},   {32, "wave72.png", {0, 0}, {0, 0}, 180},
        {41, "wave8.png", {0, -H / 2 + 128}, {0, 256}, 270}, {42, "wave8.png", {0, -H / 2 + 128}, {0, 256}, 90},
        {61, "wave8.png", {0, -H / 2 + 128}, {0, 256}, 90},  {62, "wave8.png", {0, -H / 2 + 128}, {0, 256}, 270},
        {71, "wave7.png", {0, 0}, {0, 0}, 0},     {72, "wave72.png", {0, 0}, {0, 0}, 0},
        {81, "wave8.png", {-W / 2 + 128, 0}, {256, 0}, 0},   {82, "wave8.png", {-W / 2 + 128, 0}, {256, 0}, 180},
        {91, "wave7.png", {0, 0}, {0, 0}, 90},    {92, "wave72.png", {0, 0}, {0, 0}, 90},
    };
    const Row* row = nullptr;
    for (const Row& r : rows)
        if (r.type == _waveType) row = &r;
    // A type that is not in the table keeps its size and order but gets no picture.
    if (!row) return;
    auto segment = [this, row](const Vec2& at) {
        auto* s = engine::Sprite::create(row->picture);
        if (!s) s = engine::Sprite::create();  // a missing picture still keeps the layout
        s->setRotation(row->rotation);
        s->setPosition(at);
        addChild(s);
    };
    // Odd tens digits are the single pieces with a zero step, so they get one segment whatever the
    // object's size.
    if ((_waveType / 10) % 2 == 1) {
        segment(row->first);
        return;
    }
    // A strip runs along the axis its step uses, so the length is taken from the same axis.
    float length = row->step.x != 0 ? W : H;
    Vec2 at = row->first;
    // The counter grows by kSegmentLength while the position moves by row->step, so the two must
    // stay equal for the strip to fit. A remainder at the end still gets a full segment, and a
    // length of 0 gets none.
    for (int counter = 0; float(counter) < length; counter += int(kSegmentLength)) {
        segment(at);
        at = at + row->step;
    }
}

// ---- the controller's temporary actors

namespace {
// Finds the tile for a temporary actor and may change face, so callers must use face only after
// this call. Without a player, tile (0, 0) and Face_Down stand in for the player's own.
Vec2 tempActorTile(VillagePlayerControler* player, float x, float y, int& face, int positionMode) {
    Vec2 own = player ? player->getTileCoord() : Vec2();
    int playerFace = player ? player->getFaceState() : Face_Down;
    // Mode 1 reads x and y as an offset: with the player at (10, 5), (2, -1) gives (12, 4).
    if (positionMode == 1) {
        if (face == 0) face = playerFace;
        return own + Vec2(x, y);
    }
    // In the other modes, face 0 ignores x and y and puts the actor at the player's left hand,
    // looking the same way. A player at (10, 5) facing up gives (9, 5). With a face given, x and y
    // are the tile itself.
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
        // Hiding an id that is not shown skips the removal but still reports, so a plot step does
        // not hang on it.
        if (auto* npc = _villageTempNpcControlerMap.at(id)) {
            npc->removeFromParent();
            _villageTempNpcControlerMap.erase(id);
        }
        if (!immediate) showTempNpcActionOver();
        return;
    }
    // An id already in use keeps its present NPC, and the call reports as done without building a
    // second one.
    if (_villageTempNpcControlerMap.contains(id) || !_actorLayer) {
        showTempNpcActionOver();
        return;
    }
    auto* npc = VillageTempNpcControler::create();
    npc->initSprite(spriteId, SpriteType_TempNpc);
    npc->setSpriteUId(id);
    // The tile is worked out before setActionState because tempActorTile replaces a face of 0 with
    // the player's.
    npc->setPosition(positionForTileCoord(tempActorTile(_villagePlayerControler, x, y, face, positionMode)));
    npc->setActionState(ActionState_Stand, face);
    _actorLayer->addChild(npc);
    _villageTempNpcControlerMap.insert(id, npc);
    if (immediate) return;
    // Speed 0 reports at once, which also avoids dividing by it. Otherwise the wait is 1 / speed
    // seconds, so 0.5 waits 2 seconds. The timer runs on the NPC and ends if the NPC is removed
    // first.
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
    // setAnimation hands the loop value to the armature when it starts playing, so it has to be
    // set before setActionState.
    effect->setAnimationLoop(loop);
    effect->setPosition(positionForTileCoord(tempActorTile(_villagePlayerControler, x, y, face, positionMode)));
    effect->setActionState(ActionState_Stand, face);
    _actorLayer->addChild(effect);
    _villageTempEffectControlerMap.insert(id, effect);
    if (immediate) return;
    // Null reports completion without removing anything, so an effect with speed 0 stays until it
    // is hidden. The delayed report passes the effect on, so that one that does not loop can be
    // taken away.
    if (speed == 0) showTempEffectActionOver(nullptr);
    else effect->runAction(engine::Sequence::create(
             engine::DelayTime::create(1.f / speed),
             engine::CallFunc::create([this, effect] { showTempEffectActionOver(effect); })));
}

void VillageMapControler::showTempNpcActionOver() { postPlotEventProcess("tempnpc"); }

void VillageMapControler::showTempEffectActionOver(VillageTempEffectControler* effect) {
    postPlotEventProcess("tempeffect");
    // Loop 0 marks an effect that plays once and goes after its report. Other values stay until a
    // hide call.
    if (effect && effect->getAnimationLoop() == 0) removeTempEffectSprite(effect);
}

void VillageMapControler::removeTempEffectSprite(VillageTempEffectControler* effect) {
    if (!effect) return;
    // Taking the effect out of the map and off its parent may drop its last references, so one is
    // held until both are done.
    effect->retain();
    // The entry is erased only if it still holds this very effect, so another one stored under the
    // same id is left in place.
    if (_villageTempEffectControlerMap.at(effect->getSpriteUId()) == effect)
        _villageTempEffectControlerMap.erase(effect->getSpriteUId());
    effect->removeFromParent();
    effect->release();
}
