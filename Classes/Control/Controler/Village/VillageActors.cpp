/*
 * Builds and drives the player, NPCs, chests, exits and event areas of the village map on top of
 * VillageSpriteControler. The actors reach their surroundings through
 * VillageMapControler::current(), which gives tile conversion, the area table and the
 * running-event flag. An NPC with a move area cycles between waiting and walking, and the player
 * halts it by adding it to its targets and lets it go when the player's own walk ends. Chests
 * write their opened state to the player record before they post their drops. Exits and areas turn
 * a map object's pixel rectangle into a tile rectangle, so a map must be current before their
 * initWithMapValue runs.
 */
#include "Control/Controler/Village/VillageActors.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "Base/Event/PlayerProgressRules.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Controler/Village/VillageMapControler.h"
#include "Control/Controler/Village/VillageSpriteCache.h"
#include "Control/Controler/Village/VillageSpriteTileData.h"
#include "Data/Manager/Player/DropItemDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/CSLoader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Skeleton.h"

using engine::Vec2;

// The new actor is autoreleased, so the caller has to add it to a parent or retain it to keep it.
// A failed init() deletes the object and gives null.
#define VILLAGE_ACTOR_CREATE(T)        \
    T* T::create() {                   \
        auto* p = new T();             \
        if (p->init()) {               \
            p->autorelease();          \
            return p;                  \
        }                              \
        delete p;                      \
        return nullptr;                \
    }

VILLAGE_ACTOR_CREATE(VillagePlayerControler)
VILLAGE_ACTOR_CREATE(VillageNpcControler)
VILLAGE_ACTOR_CREATE(VillageChestControler)
VILLAGE_ACTOR_CREATE(VillageExitControler)
VILLAGE_ACTOR_CREATE(VillageAreaSpriteControler)

namespace {
// The fallback stands in for a missing key only; a key that is present goes through asInt(),
// whatever its value holds.
int valueInt(const engine::ValueMap& m, const char* key, int fallback) {
    auto it = m.find(key);
    return it == m.end() ? fallback : it->second.asInt();
}
bool has(const engine::ValueMap& m, const char* key) { return m.find(key) != m.end(); }
}  // namespace

// ---- player

void VillagePlayerControler::initSprite(int spriteId, int spriteType) {
    VillageSpriteControler::initSprite(spriteId, spriteType);
    addShadow();
    addSprite();
}

// Both ways a walk can end, here and in stopWalk, let the targeted NPCs go before the base class
// handles the end, so no NPC stays halted after the player's walk.
void VillagePlayerControler::moveOver() {
    removeTargetNpcs();
    VillageSpriteControler::moveOver();
}

void VillagePlayerControler::stopWalk() {
    removeTargetNpcs();
    VillageSpriteControler::stopWalk();
}

void VillagePlayerControler::addTargetNpc(VillageNpcControler* npc) {
    // The duplicate check keeps each NPC in the list once, so one removeTargetNpcs call undoes
    // everything that was added.
    if (!npc || _targetNpcs.contains(npc)) return;
    _targetNpcs.pushBack(npc);
    npc->setTargetFlag(1);
}

// Looks up by the sprite's unique id, not its look id, and gives null when that NPC is not a
// current target.
VillageNpcControler* VillagePlayerControler::getTargetNpc(int npcId) const {
    for (auto* npc : _targetNpcs)
        if (npc->getSpriteUId() == npcId) return npc;
    return nullptr;
}

void VillagePlayerControler::removeTargetNpcs() {
    // The member list is emptied before the first flag changes, so code reached from setTargetFlag
    // already sees a player without targets. The loop therefore needs its own copy.
    auto targets = _targetNpcs;
    _targetNpcs.clear();
    for (auto* npc : targets) npc->setTargetFlag(0);
}

// ---- NPC

void VillageNpcControler::initSprite(int spriteId, int spriteType) {
    VillageSpriteControler::initSprite(spriteId, spriteType);
    addShadow();
}

void VillageNpcControler::moveOver() {
    VillageSpriteControler::moveOver();
    // Only a waiting or walking NPC goes back to waiting with a fresh countdown. One in
    // MoveState_Stop keeps that state until setTargetFlag(0) releases it.
    if (_moveState == MoveState_Wait || _moveState == MoveState_Walk) setMoveState(MoveState_Wait);
}

void VillageNpcControler::stopWalk() {
    VillageSpriteControler::stopWalk();
    if (_moveState == MoveState_Wait || _moveState == MoveState_Walk) setMoveState(MoveState_Wait);
}

// Flag 1 halts the NPC and any other value sends it back to waiting. An NPC without a move area
// just records the flag, because setMoveState returns early for it.
void VillageNpcControler::setTargetFlag(int flag) {
    _targetFlag = flag;
    setMoveState(flag == 1 ? MoveState_Stop : MoveState_Wait);
}

void VillageNpcControler::setMoveArea(int areaId) {
    if (areaId <= 0) return;
    // The area has to be stored before setMoveState, which ignores calls while _moveArea is 0. Ids
    // of zero or below leave the NPC standing without a timer.
    _moveArea = areaId;
    setMoveState(MoveState_Wait);
    schedule([this](float dt) { moveUpdate(dt); }, kMoveInterval, "moveUpdate");
}

void VillageNpcControler::setMoveState(int state) {
    if (_moveArea == 0) return;
    // The state is stored before the switch because stopWalk reads it: with MoveState_Stop already
    // in place, stopWalk does not put the NPC back to waiting.
    _moveState = state;
    switch (state) {
        // The countdown is in ticks of kMoveInterval, not seconds. A draw of 3 goes to 2, 1, 0 and
        // the walk starts on the third tick.
        case MoveState_Wait: _moveCountdown = engine::random(3, 7); break;
        case MoveState_Walk:
            // Cleared before moveByArea, which may fall back to MoveState_Wait and draw a new
            // countdown; clearing it afterwards would wipe that draw.
            _moveCountdown = 0;
            moveByArea();
            break;
        case MoveState_Stop: stopWalk(); break;
        default: break;
    }
}

void VillageNpcControler::moveUpdate(float) {
    // A hidden NPC does not count down, so it resumes with the ticks it had left when it is shown
    // again.
    if (!isVisible() || _moveState != MoveState_Wait) return;
    if (--_moveCountdown <= 0) setMoveState(MoveState_Walk);
}

// Picks a tile in the NPC's area and walks there. When there is no map or area, or the player
// stands on the drawn tile, it returns to waiting, so another try follows after a new countdown
// instead of on the next tick.
void VillageNpcControler::moveByArea() {
    auto* map = VillageMapControler::current();
    VillageAreaSpriteControler* area = map ? map->getAreaMap().at(_moveArea) : nullptr;
    if (!area) {
        setMoveState(MoveState_Wait);
        return;
    }
    Vec2 tile = area->getRandomPosition();
    if (map->isPlayerAtTileCoord(tile)) {
        setMoveState(MoveState_Wait);
        return;
    }
    moveToPosition(map->positionForTileCoord(tile), 1, 0, 0, kMoveSearchLimit);
}

// ---- chest

void VillageChestControler::initSprite(int spriteId, int spriteType) {
    VillageSpriteControler::initSprite(spriteId, spriteType);
    addSprite();
    addShadow();
    // Only file type 4 gets the handler that follows the single "open" run with the looping
    // "opened" pose. The cast gives null for a missing sprite or another kind, and then no handler
    // is set.
    if (_spriteData && _spriteData->getFileType() == 4)
        if (auto* a = dynamic_cast<engine::armature::Armature*>(_sprite))
            a->getAnimation()->setMovementEventCallFunc(
                [this](engine::armature::Armature*, engine::armature::MovementEventType t, const std::string& id) {
                    if (t == engine::armature::MovementEventType::COMPLETE && id == "open") setAnimation("opened", true);
                });
}

// Sets the flag and the matching pose without granting anything or touching the player record;
// open() does those.
void VillageChestControler::setIsOpened(bool opened) {
    _isOpened = opened;
    setAnimation(opened ? "opened" : "closed", true);
}

void VillageChestControler::setAnimation(const std::string& name, bool loop) {
    // Asking for the animation already recorded does nothing, so repeated calls do not restart it.
    // Without a sprite or its data the name is not recorded either, and a later call can still
    // apply it.
    if (!_sprite || !_spriteData || name == _currentAnimation) return;
    switch (_spriteData->getFileType()) {
        case 2:
            if (auto* t = dynamic_cast<engine::timeline::ActionTimeline*>(_sprite->getActionByTag(kTimelineActionTag)))
                t->play(name, true);
            break;
        case 3: {
            auto* sk = static_cast<engine::SkeletonAnimation*>(_sprite);
            // A skeleton without the wanted animation shows "stand", yet the wanted name is what
            // gets recorded below.
            if (!sk->findAnimation(name)) sk->setAnimation(0, "stand", loop);
            else sk->setAnimation(0, name, loop);
            break;
        }
        case 4: static_cast<engine::armature::Armature*>(_sprite)->getAnimation()->play(name, -1, loop ? 1 : 0); break;
        default: break;
    }
    _currentAnimation = name;
}

void VillageChestControler::open() {
    if (_isOpened) return;
    // Set first, so a second call on this actor returns at once. The stored state checked below
    // covers a chest actor built anew for the same id.
    _isOpened = true;
    setAnimation("open", false);
    PlayerDataManager* player = VillageMapControler::playerRecord();
    // A stored 1 means the items went out before: never twice.
    if (playerprogress::getChestState(player, _spriteUId) == 1) return;
    // Stored before the row is looked up, so a chest without a row also counts as opened. The drop
    // event and the achievement step are still posted for it, with an empty list.
    playerprogress::setChestState(player, _spriteUId, 1);
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<VillageChestData>("VillageChest", _spriteUId);
    engine::Vector<DropItemDataManager*> drops;
    if (!row) {
        int mapId = VillageMapControler::current() ? VillageMapControler::current()->getMapId() : 0;
        engine::log("map %d: chest %d has no \"VillageChest\" row, nothing granted", mapId, _spriteUId);
    } else {
        const auto& ids = row->getItemIds();
        const auto& counts = row->getItemCounts();
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == 0) continue;
            // Ids and counts are paired by index, and a missing count reads as 0. Ids {11, 0, 12}
            // with counts {2, 5} ask for 2 of item 11, skip the empty slot and ask for 0 of item
            // 12. A null from create is left out.
            int count = i < counts.size() ? counts[i] : 0;
            if (auto* drop = DropItemDataManager::create(ids[i], count)) drops.pushBack(drop);
        }
    }
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsShowRewardTips(true);
        },
        Origin_Chest);
    postAchievementProcess(AchievementConditionType_OpenChest);
}

// ---- exit

VillageExitControler::~VillageExitControler() {
    // Balances the retain() done for each marker in initWithMapValue. The markers are children of
    // the layer passed in there, not of this node.
    for (auto* m : _markers) m->release();
}

void VillageExitControler::initSprite(int spriteId, int spriteType) {
    // The base initSprite is not called: an exit shows itself through its markers, so only the
    // look's data and scale are prepared. This has to run before initWithMapValue, which creates
    // markers only when _spriteData is set.
    _spriteType = spriteType;
    _spriteId = spriteId;
    _spriteData = PrototypeDataManager::getInstance()->getDataEntity<VillageSpriteData>("VillageSprite", spriteId);
    setSpriteTileData(VillageSpriteTileDataControler::getInstance()->getVillageSpriteTileData(spriteId));
    if (!_spriteData) engine::log("exit look %d has no \"VillageSprite\" row, no markers", spriteId);
    _scale = _spriteData ? _spriteData->getScale() : 1.f;
}

// Reads the exit's id, destinations and area from a map object, then places its markers. It
// returns false without a current map or when the object's name does not yield a nonzero id.
bool VillageExitControler::initWithMapValue(const engine::ValueMap& object, float x, float y,
                                            engine::Node* parentLayer) {
    auto* map = VillageMapControler::current();
    if (!map) return false;
    auto w = object.find("width"), h = object.find("height");
    float width = w == object.end() ? 0 : w->second.asFloat();
    float height = h == object.end() ? 0 : h->second.asFloat();
    auto name = object.find("name");
    int exitId = name == object.end() ? 0 : atoi(name->second.asString().c_str());
    setSpriteUId(exitId);
    int face = valueInt(object, "face", 0);
    // A single "toExit" wins over a "toExits" list. The list "12,,15" becomes {12, 15}, since
    // empty parts are skipped, and _toExitId then holds the exit's own id.
    if (has(object, "toExit")) {
        _toExitId = valueInt(object, "toExit", 0);
    } else if (has(object, "toExits")) {
        std::stringstream ss(object.at("toExits").asString());
        std::string part;
        while (std::getline(ss, part, ','))
            if (!part.empty()) _toExits.push_back(atoi(part.c_str()));
        _toExitId = exitId;
    }
    _aniSpriteId = valueInt(object, "aniSpriteId", 0);
    engine::Size tile = map->getTileSize();
    setContentSize(engine::Size(width, height));
    _exitSize = engine::Size(width / tile.width, height / tile.height);
    setPosition(Vec2(x + width / 2, y + height / 2));
    // The half-tile shift samples the middle of the lower left tile, away from tile borders where
    // rounding could pick a neighbour.
    Vec2 corner = map->tileCoordForPosition(Vec2(x + tile.width / 2, y + tile.height / 2));
    float tw = width / tile.width, th = height / tile.height;
    // Tile rows count downwards, so the top row lies th - 1 above the sampled one. With 3 by 2
    // tiles and corner (5, 9), the rectangle starts at (5, 8) and covers columns 5 to 7 and rows 8
    // to 9.
    _area = engine::Rect(corner.x, corner.y - th + 1, tw, th);
    int n = 0;
    Vec2 step;
    if (face == Face_Up || face == Face_Down) {
        n = int(_exitSize.width);
        step = Vec2(2 * tile.width, 0);
    } else if (face == Face_Left || face == Face_Right) {
        n = int(_exitSize.height);
        step = Vec2(0, 2 * tile.height);
    }
    // One marker for every two tiles along the exit, and at least one. An exit 6 tiles wide gets n
    // = 3 and start = -2 tiles, so the markers sit at -2, 0 and 2 tiles. An unknown face keeps a
    // zero step and gets a single marker.
    n = std::max(1, n / 2);
    Vec2 start = step * ((1.f - float(n)) / 2.f);
    for (int i = 0; parentLayer && _spriteData && i < n; ++i) {
        engine::Node* marker = VillageSpriteCache::createSprite(_spriteData);
        if (!marker) break;
        // The conversion uses this node's own position, so setPosition must come before the loop.
        Vec2 world = convertToWorldSpace(start + step * float(i));
        // The markers hang on the actor layer, in its space.
        marker->setPosition(parentLayer->convertToNodeSpace(world));
        marker->setScale(_scale);
        parentLayer->addChild(marker);
        marker->retain();
        _markers.push_back(marker);
    }
    setActionState(ActionState_Stand, face);
    if (exitId == 0) {
        engine::log("map %d: exit object without an exit id, not built", map->getMapId());
        return false;
    }
    return true;
}

void VillageExitControler::setAnimation(const std::string& name) {
    // A recorded name returns early, so markers have to be in the list before the first call or
    // they would miss the animation.
    if (name == _currentAnimation) return;
    for (auto* m : _markers) {
        if (auto* sk = dynamic_cast<engine::SkeletonAnimation*>(m)) {
            if (!sk->findAnimation(name) || !sk->setAnimation(0, name, true)) sk->setAnimation(0, "stand", true);
        } else if (auto* a = dynamic_cast<engine::armature::Armature*>(m)) {
            a->getAnimation()->play(name);
        }
    }
    _currentAnimation = name;
}

void VillageExitControler::setSpriteScaleX(float sx) {
    // The markers are not children of this node and do not inherit its scale, so each one is set
    // directly.
    for (auto* m : _markers) m->setScaleX(sx);
}

bool VillageExitControler::isTileCoordInArea(const Vec2& t) const {
    // The upper bounds are exclusive: with a rectangle from x 5 and width 3, column 7 is inside
    // and column 8 is not. Neighbouring areas thus share no tile.
    return _area.getMinX() <= t.x && t.x < _area.getMaxX() && _area.getMinY() <= t.y && t.y < _area.getMaxY();
}

void VillageExitControler::pushToExitEvent() {
    // The trigger goes out before any running-event check, so if it starts a plot event at once,
    // the checks here and in changeMap hold the map change back.
    postPlotEventTrigger("toexit", {_spriteUId});
    auto* map = VillageMapControler::current();
    if (_toExits.empty()) {
        changeMap(_toExitId);
        return;
    }
    if (map && map->getIsEventRunning()) return;
    if (auto& hook = VillageMapControler::hooks().showMapSelect) hook(_spriteUId);
}

void VillageExitControler::changeMap(int exitId) {
    auto* map = VillageMapControler::current();
    if (!map || map->getIsEventRunning()) return;
    // Id 0 and an id without a row both lead to the world map, but only the second is logged, as 0
    // is the ordinary way to say there is no destination.
    if (exitId == 0 || !PrototypeDataManager::getInstance()->getDataEntity("VillageExit", exitId)) {
        // No destination on the field: the world map takes over.
        if (exitId != 0)
            engine::log("map %d: exit %d leads to exit %d that has no \"VillageExit\" row, world map instead",
                        map->getMapId(), _spriteUId, exitId);
        if (auto& hook = VillageMapControler::hooks().showWorldMap) hook(_spriteUId);
        return;
    }
    map->changeMap(exitId);
}

// ---- event area

void VillageAreaSpriteControler::initSprite(int spriteId, int spriteType) {
    // Only records the ids; the look of an area depends on its type, which is not known until
    // initWithMapValue.
    _spriteId = spriteId;
    _spriteType = spriteType;
}

void VillageAreaSpriteControler::visibleUpdate() {
    // Types 1 and 2 are the only ones given sprite data, so the other areas skip the visibility
    // handling.
    if (_type == 1 || _type == 2) VillageSpriteControler::visibleUpdate();
}

void VillageAreaSpriteControler::initWithMapValue(const engine::ValueMap& object, float x, float y) {
    auto* map = VillageMapControler::current();
    if (!map) return;
    auto w = object.find("width"), h = object.find("height");
    float width = w == object.end() ? 0 : w->second.asFloat();
    float height = h == object.end() ? 0 : h->second.asFloat();
    // The engine names an object's class "type"; an empty one reads 0.
    _type = valueInt(object, "type", 0);
    // Areas start with an empty size, and only types 1 and 2 get one from their sprite below. Hit
    // tests use _area, not the node size.
    setContentSize(engine::Size());
    setPosition(Vec2(x + width / 2, y + height / 2));
    engine::Size tile = map->getTileSize();
    Vec2 corner = map->tileCoordForPosition(Vec2(x + tile.width / 2, y + tile.height / 2));
    float tw = width / tile.width, th = height / tile.height;
    _area = engine::Rect(corner.x, corner.y - th + 1, tw, th);
    if (_type == 1 || _type == 2) {
        // Type 1 uses look 600001 and type 2 look 600002, replacing whatever initSprite stored.
        _spriteId = 600000 + _type;
        _spriteData = PrototypeDataManager::getInstance()->getDataEntity<VillageSpriteData>("VillageSprite", _spriteId);
        setSpriteTileData(VillageSpriteTileDataControler::getInstance()->getVillageSpriteTileData(_spriteId));
        _scale = _spriteData ? _spriteData->getScale() : 1.f;
        VillageSpriteCache::getInstance()->addSprite(_spriteData);
        setSpriteContentSize();
        setActionState(ActionState_Stand, Face_Down);
    }
}

// Types 1, 2 and 9 answer with a fixed id, so two areas of the same such type cannot be told apart
// by it. Other types use their own sprite id.
int VillageAreaSpriteControler::getAreaUId() const {
    switch (_type) {
        case 1: return 10191;
        case 2: return 10192;
        case 9: return 10199;
        default: return _spriteUId;
    }
}

bool VillageAreaSpriteControler::isTileCoordInArea(const Vec2& t) const {
    return _area.getMinX() <= t.x && t.x < _area.getMaxX() && _area.getMinY() <= t.y && t.y < _area.getMaxY();
}

Vec2 VillageAreaSpriteControler::getRandomPosition() const {
    auto draw = [](float lo, float hi) {
        // An area one tile wide or less has no span to draw from and gives its lower bound, which
        // also keeps random() from getting a reversed range.
        if (hi <= lo) return lo;
        return std::floor(engine::random(lo, hi));
    };
    return Vec2(draw(_area.getMinX(), _area.getMaxX() - 1), draw(_area.getMinY(), _area.getMaxY() - 1));
}
