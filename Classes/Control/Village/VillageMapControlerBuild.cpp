// Building a map's actors from its object groups, one loading step each.
#include <cstdlib>

#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapValues.h"
#include "Control/Village/VillageSpriteTileControler.h"
#include "Control/Village/VillageWorldFlags.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Random.h"

using engine::Value;
using engine::ValueMap;
using engine::Size;
using engine::Vec2;
using namespace villagemap;

namespace {

// An object's place and size inside the map's own bounds: a damaged file's 1e30 or NaN
// would otherwise reach the tile grid, the draw order and the exit markers.
void keepInside(ValueMap& o, int mapId, const Size& pixels) {
    // Each row pairs an object key with its upper limit: x and width are held to the map's pixel
    // width, y and height to its pixel height.
    struct Axis { const char* key; float hi; };
    for (const Axis& a : {Axis{"x", pixels.width}, Axis{"y", pixels.height}, Axis{"width", pixels.width},
                          Axis{"height", pixels.height}}) {
        auto it = o.find(a.key);
        // A key the object lacks stays absent, so the defaults of later reads still apply to it.
        if (it == o.end()) continue;
        float v = it->second.asFloat();
        // NaN fails both comparisons and so falls through to the repair. On a map 960 pixels wide,
        // x = 1e30 becomes 960 and x = -5 becomes 0, while 960 itself passes unchanged.
        if (v >= 0.f && v <= a.hi) continue;
        float used = v > a.hi ? a.hi : 0.f;  // NaN and below: 0
        tellDamaged(engine::formatLine("map %d: object %d \"%s\": %s %g lies outside the map, %g used", mapId,
                                       intOr(o, "id", 0), stringOr(o, "name", "").c_str(), a.key, double(v),
                                       double(used)));
        it->second = Value(used);
    }
}

}  // namespace

// Hands out repaired copies; the group's own objects keep their values. A null group gives an
// empty list, so callers can loop over the result without a test.
std::vector<ValueMap> VillageMapControler::objectsOf(engine::TMXObjectGroup* group) const {
    std::vector<ValueMap> out;
    if (!group) return out;
    for (const Value& v : group->getObjects())
        if (v.getType() == Value::Type::MAP) {
            // The copy goes into the list first and is then repaired in place, so no unrepaired
            // object leaves this method.
            out.push_back(v.asValueMap());
            keepInside(out.back(), _mapId, _mapPixelSize);
        }
    return out;
}

// Two passes over the same group: the first places and animates the carrier nodes, the second
// hangs a wave on the carrier for each object. The order matters because the second pass converts
// into the carrier's space, which depends on where the first pass put it.
void VillageMapControler::createWaveSprites() {
    engine::TMXObjectGroup* group = _tileMap ? _tileMap->getObjectGroup("waveObjLayer") : nullptr;
    if (!group) return;
    for (const ValueMap& o : objectsOf(group)) {
        int type = intOr(o, "waveType", 0);
        // Only types 51 and 52 move and animate a carrier. Objects of other types still get their
        // wave in the second pass, which has no type test.
        if (type != 51 && type != 52) continue;
        engine::Node* carrier = getWaveParentLayer(intOr(o, "waveId", 0));
        if (!carrier) continue;
        carrier->setPosition(Vec2(floatOf(o, "x"), floatOf(o, "y")));
        // Type 51 shrinks to 0.9 in one second and takes five to grow back; type 52 shrinks in
        // five and grows back in one. Both cycles last six seconds.
        float shrink = type == 51 ? 1.0f : 5.0f, grow = type == 51 ? 5.0f : 1.0f;
        carrier->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(shrink, 0.9f), engine::ScaleTo::create(grow, 1.0f))));
    }
    for (const ValueMap& o : objectsOf(group)) {
        engine::Node* carrier = getWaveParentLayer(intOr(o, "waveId", 0));
        if (!carrier) continue;
        auto* wave = VillageWaveSpriteControler::create();
        if (!wave) continue;
        float x = floatOf(o, "x"), y = floatOf(o, "y");
        wave->initWithMapValue(o, x, y);
        // The object's place counts from the map, a child's from its carrier, so the point goes
        // through world space. Half the wave's size is added after the conversion, in the
        // carrier's units.
        wave->setPosition(carrier->convertToNodeSpace(_tileMap->convertToWorldSpace(Vec2(x, y))) +
                          Vec2(wave->getContentSize().width / 2, wave->getContentSize().height / 2));
        carrier->addChild(wave);
    }
}

// Builds the obstacle tiles in two passes: tiles without a parent first, then the child tiles, so
// that a child finds its parent even when the map lists the child earlier.
void VillageMapControler::createSpriteTile() {
    if (!_tileMap || !_actorLayer) return;
    Size ts = getTileSize();
    PlayerDataManager* player = playerRecord();
    // The player's stored state wins. -1 stands for nothing stored and falls back to the object's
    // own "state", which is again -1 when absent.
    auto startState = [player](int uid, const ValueMap& o) {
        int state = villageflags::getSpriteTileState(player, uid);
        return state == -1 ? intOr(o, "state", -1) : state;
    };
    // State 0 hides the tile and leaves it without collision. Every other state makes it block, -1
    // included, but only state 1 touches the visibility then.
    auto applyState = [](VillageSpriteTileControler* tile, int state) {
        if (state == 0) tile->setVisible(false);
        else tile->setSpriteTileCollide();
        if (state == 1) tile->setVisible(true);
    };
    // The tile's look and its cell centre, or null when the object is no obstacle.
    auto build = [this, &ts](const ValueMap& o, const char* defaultAni) -> VillageSpriteTileControler* {
        int gid = intOr(o, "gid", 0);
        if (gid == 0) return nullptr;
        ValueMap props = _tileMap->getPropertiesForGID(gid);
        int spriteId = intOr(props, "spriteId", 0);
        // The hundred-thousands digit tells the kind of sprite: 512345 / 100000 = 5 is an obstacle
        // tile, 300012 / 100000 = 3 is not and yields null.
        if (spriteId == 0 || spriteId / 100000 != 5) return nullptr;
        auto* tile = VillageSpriteTileControler::create();
        tile->initSprite(spriteId, SpriteType_SpriteTile);
        tile->setSpriteUId(nameId(o));
        tile->setObsType(intOr(props, "obsType", 0));
        tile->setActionState(ActionState_Stand, Face_Down, stringOr(o, "aniName", defaultAni));
        // Half a tile is added to the object's corner: with tiles of 48 by 48, an object at (96,
        // 144) is placed at (120, 168).
        tile->setInitPosition(Vec2(floatOf(o, "x") + ts.width / 2, floatOf(o, "y") + ts.height / 2));
        tile->showDefaultFaceIcon(intOr(o, "defaultFace", -1));
        return tile;
    };
    std::vector<ValueMap> children;
    for (const ValueMap& o : objectsOf(_spriteTileGroup)) {
        if (intOr(o, "gid", 0) == 0) continue;
        // Child tiles wait for the second pass. The sprite test of build is made here too, so that
        // objects of another kind are not queued.
        if (intOr(o, "parentId", 0) >= 1) {
            ValueMap props = _tileMap->getPropertiesForGID(intOr(o, "gid", 0));
            int spriteId = intOr(props, "spriteId", 0);
            if (spriteId != 0 && spriteId / 100000 == 5) children.push_back(o);
            continue;
        }
        auto* tile = build(o, "standdown");
        if (!tile) continue;
        _actorLayer->addChild(tile);
        // This list holds the parentless tiles only, with or without an id;
        // spriteTileOpacityUpdate walks it. Child tiles go to a list of their own.
        _villageSpriteTileControlerList.pushBack(tile);
        int uid = tile->getSpriteUId();
        // Without an id of at least 1 the tile is not entered in the map, so no child can name it,
        // and no state is looked up: it simply blocks.
        if (uid < 1) {
            tile->setSpriteTileCollide();
            continue;
        }
        _villageSpriteTileControlerMap.insert(uid, tile);
        applyState(tile, startState(uid, o));
    }
    for (const ValueMap& o : children) {
        auto* tile = build(o, "stand");
        if (!tile) continue;
        int parentId = intOr(o, "parentId", 0);
        // Earlier children are in the map as well, so a child may hang on another child, provided
        // that one comes first in the group.
        VillageSpriteTileControler* parent = _villageSpriteTileControlerMap.at(parentId);
        int uid = tile->getSpriteUId();
        if (!parent) {
            // Unattached, it is never shown: it must not block either.
            tellDamaged(engine::formatLine(
                "map %d: obstacle tile %d names parent %d that is no tile, not shown and not blocking", _mapId, uid,
                parentId));
            continue;
        }
        tile->addSprite();
        tile->resetActionState();
        // build placed the tile in actor layer coordinates. As a child it counts from its parent,
        // so the place is converted through world space.
        Vec2 inParent = parent->convertToNodeSpace(_actorLayer->convertToWorldSpace(tile->getPosition()));
        tile->setPosition(inParent);
        parent->addChildSprite(tile);
        _villageChildSpriteControlerList.pushBack(tile);
        if (uid < 1) {
            tile->setSpriteTileCollide();
            continue;
        }
        _villageSpriteTileControlerMap.insert(uid, tile);
        applyState(tile, startState(uid, o));
    }
    engine::log("spriteTile数量===================%ld", long(_villageSpriteTileControlerList.size()));
}

// Reads exits, NPCs and chests from one group. An object without a gid is an exit; for the rest
// the sprite id decides between NPC and chest. NPCs that name a master are built last.
void VillageMapControler::createSprite() {
    if (!_tileMap || !_actorLayer) return;
    Size ts = getTileSize();
    PlayerDataManager* player = playerRecord();
    // Values other than 0 and 1, such as the -1 for "no state", leave the visibility as it is.
    auto applyVisible = [](VillageNpcControler* npc, int v) {
        if (v == 0) npc->setVisible(false);
        else if (v == 1) npc->setVisible(true);
    };
    // Builds the NPC but does not attach it; the callers settle the visibility first and then pass
    // it to enter.
    auto buildNpc = [&](const ValueMap& o, int spriteId) {
        int npcId = nameId(o);
        auto* npc = VillageNpcControler::create();
        npc->initSprite(spriteId, SpriteType_Npc);
        npc->setSpriteUId(npcId);
        int face = intOr(o, "face", 0);
        // Only a face that is written in the object and out of range is reported. An absent one
        // raises no message.
        if (has(o, "face") && (face < Face_Up || face > Face_Right))
            tellDamaged(engine::formatLine("map %d: NPC %d has face %d, a random one instead", _mapId, npcId, face));
        if (face < Face_Up || face > Face_Right) face = engine::random(1, 4);
        npc->setActionState(ActionState_Stand, face);
        npc->setPosition(Vec2(floatOf(o, "x") + ts.width / 2, floatOf(o, "y") + ts.height / 2));
        npc->setSoundState(intOr(o, "sound", 1));
        npc->showDefaultFaceIcon(intOr(o, "defaultFace", -1));
        npc->setMoveArea(intOr(o, "move", -1));
        npc->setTalk(intOr(o, "talk", 0) != 0);
        return npc;
    };
    auto enter = [this](VillageNpcControler* npc) {
        _actorLayer->addChild(npc);
        int id = npc->getSpriteUId();
        if (id == 0) engine::assertLog(false, "无效的npcId:" + std::to_string(id));
        // The duplicate test has to come before the insert, after which the id would be found
        // every time.
        if (_villageNpcControlerMap.contains(id)) engine::assertLog(false, "重复的npcId:" + std::to_string(id));
        _villageNpcControlerMap.insert(id, npc);
    };
    // Each entry keeps a copy of the object and the sprite id already read from its gid, so the
    // second loop needs no tile properties.
    std::vector<std::pair<ValueMap, int>> withMaster;
    for (const ValueMap& o : objectsOf(_spriteGroup)) {
        int gid = intOr(o, "gid", 0);
        float x = floatOf(o, "x"), y = floatOf(o, "y");
        if (gid == 0) {
            auto* exit = VillageExitControler::create();
            exit->initSprite(400001, SpriteType_Exit);
            if (!exit->initWithMapValue(o, x, y, _actorLayer)) {
                // The exit itself is not on the layer yet, but its markers may already hang on a
                // parent, so a rejected exit has to take them out one by one.
                for (auto* m : exit->getSpriteList()) m->removeFromParent();
                continue;
            }
            int to = exit->getToExitId();
            // An exit is dropped only when its single target is set, has no row, and no list of
            // other targets exists. A target of 0 passes. A dropped exit is not registered, so
            // getExit does not find it.
            if (to != 0 && exit->getToExits().empty() &&
                !PrototypeDataManager::getInstance()->getDataEntity("VillageExit", to)) {
                engine::log("map %d: exit %d leads to exit %d that has no \"VillageExit\" row, not built", _mapId,
                            exit->getSpriteUId(), to);
                for (auto* m : exit->getSpriteList()) m->removeFromParent();
                continue;
            }
            _actorLayer->addChild(exit);
            _villageExitControlerMap.insert(exit->getSpriteUId(), exit);
            continue;
        }
        ValueMap props = _tileMap->getPropertiesForGID(gid);
        int spriteId = intOr(props, "spriteId", 0);
        // 200017 / 100000 = 2 is an NPC and 300005 / 100000 = 3 a chest; other kinds are skipped.
        int kind = spriteId / 100000;
        if (spriteId == 0 || (kind != 2 && kind != 3)) continue;
        if (kind == 2) {
            if (intOr(o, "master", 0) >= 1) {
                // The master may come later in the group, so its visibility cannot be read yet.
                withMaster.emplace_back(o, spriteId);
                continue;
            }
            auto* npc = buildNpc(o, spriteId);
            int v = villageflags::getNpcState(player, npc->getSpriteUId());
            if (v == -1) {
                // Drawn at every build, never stored.
                if (has(o, "appear")) v = engine::random(0, 99) < intOr(o, "appear", 0) ? 1 : 0;
                else v = intOr(o, "state", -1);
            }
            applyVisible(npc, v);
            enter(npc);
            continue;
        }
        int chestId = nameId(o);
        auto* chest = VillageChestControler::create();
        chest->initSprite(spriteId, SpriteType_Chest);
        chest->setSpriteUId(chestId);
        chest->setPosition(Vec2(x + ts.width / 2, y + ts.height / 2));
        int state = villageflags::getChestState(player, chestId);
        if (state == -1) state = intOr(o, "state", -1);
        // Only state 1 means opened; with neither a stored state nor a "state" of its own, the
        // chest starts closed.
        chest->setIsOpened(state == 1);
        _actorLayer->addChild(chest);
        if (chestId == 0) engine::assertLog(false, "无效的chestId:" + std::to_string(chestId));
        if (!PrototypeDataManager::getInstance()->getDataEntity("VillageChest", chestId))
            engine::log("map %d: chest %d has no \"VillageChest\" row, it will grant nothing", _mapId, chestId);
        _villageChestControlerList.pushBack(chest);
    }
    for (auto& [o, spriteId] : withMaster) {
        int masterId = intOr(o, "master", 0);
        if (masterId == 0) continue;
        auto* npc = buildNpc(o, spriteId);
        // enter registers each NPC as this loop goes on, so a master that has a master itself is
        // found if it comes earlier in the list.
        if (VillageNpcControler* master = _villageNpcControlerMap.at(masterId)) {
            // With its master present, the NPC copies the master's visibility, and its own stored
            // state and "state" are not consulted.
            npc->setVisible(master->isVisible());
        } else {
            tellDamaged(engine::formatLine("map %d: NPC %d names master %d that is not on the map, its own state used",
                                           _mapId, npc->getSpriteUId(), masterId));
            int v = villageflags::getNpcState(player, npc->getSpriteUId());
            if (v == -1) v = intOr(o, "state", -1);
            applyVisible(npc, v);
        }
        enter(npc);
    }
}

// Has to run after createSprite, because the closing check looks the named NPCs up in the map
// which that method fills.
void VillageMapControler::createAreaSprite() {
    if (!_actorLayer || !_eventGroup) return;
    for (const ValueMap& o : objectsOf(_eventGroup)) {
        int areaId = nameId(o);
        auto* area = VillageAreaSpriteControler::create();
        area->initSprite(0, SpriteType_Area);
        area->initWithMapValue(o, floatOf(o, "x"), floatOf(o, "y"));
        area->setSpriteUId(areaId);
        area->setNpcId(intOr(o, "npcId", 0));
        _actorLayer->addChild(area);
        if (areaId == 0) engine::assertLog(false, "无效的areaId:" + std::to_string(areaId));
        _villageAreaControlerMap.insert(areaId, area);
    }
    // Areas come after the NPCs, so the NPC an area names can be looked up now.
    for (auto& kv : _villageAreaControlerMap) {
        int npcId = kv.second->getNpcId();
        // An npcId of 0 means the area names no NPC and is not reported.
        if (npcId > 0 && !_villageNpcControlerMap.contains(npcId))
            tellDamaged(engine::formatLine("map %d: area %d names NPC %d that is not on the map, it starts no talk",
                                           _mapId, kv.first, npcId));
    }
}

void VillageMapControler::createPlayer() {
    if (!_actorLayer) return;
    PlayerDataManager* player = playerRecord();
    auto* hero = VillagePlayerControler::create();
    hero->initSprite(player ? player->getSpriteId() : 0, SpriteType_Player);
    hero->setActionState(ActionState_Stand, Face_Down);
    // A provisional place: setPlayerPositionByExit moves the hero afterwards, and he stays here
    // when the arrival exit is missing.
    hero->setPosition(positionForTileCoord(Vec2(7, 6)));
    _actorLayer->addChild(hero);
    // Must precede the assignment below, which overwrites the only pointer this class keeps to the
    // former hero.
    clearPlayer();
    // The field holds a reference of its own besides the layer's, so the hero stays valid even
    // when taken off the layer. It needs a matching release.
    hero->retain();
    _villagePlayerControler = hero;
}

// Needs the hero from createPlayer and the exits from createSprite. Exit 0 or a return from the
// arena means the saved place; other ids name the arrival exit.
void VillageMapControler::setPlayerPositionByExit(int exitId) {
    if (!_villagePlayerControler) return;
    if (_isArenaReturn || exitId == 0) {
        // The flag serves one arrival; left set, it would send the next one to the saved place
        // too.
        _isArenaReturn = false;
        if (isValidTileCoord(tileCoordForPosition(_savedPosition))) {
            _villagePlayerControler->setPosition(_savedPosition);
            _villagePlayerControler->setActionState(ActionState_Stand, _savedFaceState);
            _isViewpointFollow = true;
            return;
        }
        // A damaged save, or a map that has shrunk since: the arrival of the map's first exit.
        exitId = _mapId * 100 + 1;
        engine::log("map %d: the saved place (%g, %g) is not on the map, the player arrives by exit %d", _mapId,
                    double(_savedPosition.x), double(_savedPosition.y), exitId);
    }
    if (VillageExitControler* exit = _villageExitControlerMap.at(exitId)) {
        _villagePlayerControler->setPosition(exit->getPosition());
        _villagePlayerControler->setActionState(ActionState_Stand, exit->reverseFaceState());
    } else {
        engine::log("map %d: arrival exit %d is not on the map, the player stands at tile (7, 6)", _mapId, exitId);
    }
    _isViewpointFollow = true;
}
