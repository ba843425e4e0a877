// Move orders from touches, random encounters, the camera, path markers and the
// guide arrow, pause-free services (saving the position, shops) and the exit route.
#include <algorithm>
#include <cmath>

#include "Base/Event/PlotEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Plot/TeachMedium.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageControler.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageSpriteTileControler.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/Log.h"
#include "engine/Particle.h"

using engine::Size;
using engine::Vec2;

namespace {
// Handed to moveToPosition for taps on the map; the walk to an exit passes 0 in its place.
constexpr int kTapSearchLimit = 200;
}

// ---- move orders

void VillageMapControler::playerMoveToPosition(const Vec2& location) {
    if (!_tileMap || !_villagePlayerControler) return;
    Vec2 point = _tileMap->convertToNodeSpace(location);
    Vec2 tile = tileCoordForPosition(point);
    // Targets of the previous order are dropped first, or the hero would still carry them on the
    // new walk.
    _villagePlayerControler->removeTargetNpcs();
    // Every NPC covering the tile becomes a target here, whereas spriteAtPosition stops at the
    // first.
    for (auto& kv : _villageNpcControlerMap)
        if (kv.second->isAreaAtTileCoord(tile)) _villagePlayerControler->addTargetNpc(kv.second);
    _villagePlayerControler->setControlType(VillagePlayerControler::ControlType_Path);
    _villagePlayerControler->moveToPosition(point, 1, 0, 0, kTapSearchLimit);
}

// Tests NPCs first, then chests, then areas, and sends the hero to what was hit. The result tells
// the caller whether the tap found anything.
bool VillageMapControler::spriteAtPosition(const Vec2& location) {
    if (!_tileMap || !_villagePlayerControler) return false;
    Vec2 point = _tileMap->convertToNodeSpace(location);
    Vec2 tile = tileCoordForPosition(point);
    _villagePlayerControler->removeTargetNpcs();
    bool hit = false;
    Vec2 target;
    for (auto& kv : _villageNpcControlerMap) {
        if (!kv.second->isAreaAtTileCoord(tile)) continue;
        _villagePlayerControler->addTargetNpc(kv.second);
        // The walk leads to the actor's own position, not to the tapped point.
        target = kv.second->getPosition();
        hit = true;
        break;
    }
    if (!hit)
        for (auto* chest : _villageChestControlerList) {
            if (!chest->isCollideAtTileCoord(tile)) continue;
            target = chest->getPosition();
            hit = true;
            break;
        }
    if (!hit)
        for (auto& kv : _villageAreaControlerMap) {
            // Areas of type 0 or below do not answer to taps.
            if (kv.second->getType() <= 0 || !kv.second->isTileCoordInArea(tile)) continue;
            target = kv.second->getPosition();  // the last area met wins
            hit = true;
        }
    // A miss gives no move order, but the target NPCs have already been cleared above.
    if (!hit) return false;
    _villagePlayerControler->setControlType(VillagePlayerControler::ControlType_Path);
    _villagePlayerControler->moveToPosition(target, 1, 0, 0, kTapSearchLimit);
    return true;
}

void VillageMapControler::playerMoveToExit(VillagePlayerMoveToExit* event) {
    VillageExitControler* exit = getExit(event->getExitId());
    if (!exit || !_villagePlayerControler) return;
    _villagePlayerControler->removeTargetNpcs();
    _villagePlayerControler->setControlType(VillagePlayerControler::ControlType_Path);
    _villagePlayerControler->moveToPosition(exit->getPosition(), 1, 0, 0, 0);
}

void VillageMapControler::playerWalk(int face) {
    if (!_villagePlayerControler) return;
    // Without a direction the hero walks on the way he faces.
    if (face == Face_None) face = _villagePlayerControler->getFaceState();
    _villagePlayerControler->setControlType(VillagePlayerControler::ControlType_Joystick);
    _villagePlayerControler->playerWalk(face);
}

void VillageMapControler::playerWalkEnd() {
    if (_villagePlayerControler) _villagePlayerControler->playerWalkEnd();
}

// ---- random encounters

bool VillageMapControler::hasEnemy() const {
    if (!_mapData) return false;
    // A list without values is as empty as a single 0: there is no team to pick.
    const auto& teams = _mapData->getEnemyTeamIds();
    return !teams.empty() && !isEmptyList(teams);
}

bool VillageMapControler::checkEnemy(int distance) {
    // A threshold of 0 steps switches encounters off, and none starts while an event is running.
    if (_isEventRunning || !hasEnemy() || _enemyAppearStepNum == 0) return false;
    // The distance is in pixels and counts in whole tiles: 500 pixels with tiles 48 wide are 10
    // steps, enough for a threshold of 10 but not of 11.
    int steps = int(float(distance) / getTileSize().width);
    if (steps < _enemyAppearStepNum) return false;
    engine::log("遇怪了");
    if (DataManager::isInstance()) DataManager::getInstance()->fightWithVillageMapEnemy(_mapData);
    // Sets the threshold for the next encounter, as the old one has just been used up.
    setEnemyAppearStepNum();
    postGameEvent<ShowBattleStartEffectEvent>();
    SoundPlayer::getInstance()->playEffectMusic(6003);
    return true;
}

// ---- lookups

VillageNpcControler* VillageMapControler::getNpc(int npcId) const { return _villageNpcControlerMap.at(npcId); }
// Null when no such exit is registered; playerMoveToExit and searchShortestExit rely on that.
VillageExitControler* VillageMapControler::getExit(int exitId) const { return _villageExitControlerMap.at(exitId); }
VillageAreaSpriteControler* VillageMapControler::getArea(int areaId) const {
    return _villageAreaControlerMap.at(areaId);
}

int VillageMapControler::getParentMapId(int mapId) const {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", mapId);
    if (!row) engine::log("map %d has no \"VillageMap\" row, parent map 0", mapId);
    return row ? row->getParentMapId() : 0;
}

Vec2 VillageMapControler::getMapPosition() const { return _tileMap ? _tileMap->getPosition() : Vec2(); }

// ---- camera

Vec2 VillageMapControler::viewpointFor(const Vec2& target) const {
    // Finds the map position that brings the target to the screen centre without showing space
    // beyond the map's edges. With a 960 by 640 view at origin 0 and a 2000 by 1500 map, target
    // (1800, 100) is limited to (1520, 320), so the map goes to (-1040, 0) before the offset
    // limit.
    engine::Rect visible = VisibleRect::getVisibleRect();
    Vec2 c(visible.origin.x + visible.size.width / 2, visible.origin.y + visible.size.height / 2);
    float W = _mapPixelSize.width, H = _mapPixelSize.height;
    float x = std::trunc(std::max(target.x, c.x)), y = std::trunc(std::max(target.y, c.y));
    // The far edge is applied after the near one and so wins on a map smaller than the screen: 600
    // wide gives x = 600 - 480 = 120.
    if (x > W - c.x) x = std::trunc(W - c.x);
    if (y > H - c.y) y = std::trunc(H - c.y);
    Vec2 p = c - Vec2(x, y);
    // In that small-map case p.x would be 480 - 120 = 360; the map offset is the upper limit for
    // it.
    if (p.x > _mapOffset.x) p.x = _mapOffset.x;
    if (p.y > _mapOffset.y) p.y = _mapOffset.y;
    return p;
}

void VillageMapControler::setViewpoint(const Vec2& tile, bool hold, int speed, bool immediately) {
    if (!_tileMap) return;
    // Following stops first, so that it does not work against the ordered view. It resumes at the
    // end unless hold is set.
    _isViewpointFollow = false;
    _isViewpointHold = hold;
    Vec2 target;
    // Tile (-1, -1) stands for the hero's place, or the map origin when there is no hero.
    if (tile.x == -1 && tile.y == -1) target = _villagePlayerControler ? _villagePlayerControler->getPosition() : Vec2();
    else target = positionForTileCoord(tile);
    Vec2 p = viewpointFor(target + Vec2(0, getTileSize().height));
    if (immediately) {
        // A pan still running would pull the map away again. Stopping it also drops its closing
        // callback, and this branch itself posts no "screenmove".
        _tileMap->stopActionByTag(kViewpointActionTag);
        if (!hold) _isViewpointFollow = true;
        _tileMap->setPosition(p);
        return;
    }
    // Speed 0 jumps and reports the end at once; it also keeps the division below from meeting a
    // zero.
    if (speed == 0) {
        _tileMap->setPosition(p);
        moveScreenOver();
        return;
    }
    // A tenth of a second per tile width at speed 1: 480 pixels with tiles 48 wide take 1 second,
    // at speed 2 half of that.
    float duration = p.distance(_tileMap->getPosition()) / getTileSize().width * 0.1f / float(speed);
    // The end is reported half a second after the map has come to rest.
    auto* seq = engine::Sequence::create(engine::MoveTo::create(duration, p), engine::DelayTime::create(0.5f),
                                         engine::CallFunc::create([this] { moveScreenOver(); }));
    // The tag is how moveScreenOver and an immediate order find this pan to stop it.
    seq->setTag(kViewpointActionTag);
    _tileMap->runAction(seq);
}

// Common end of a pan and of a jump at speed 0: following resumes unless the view is held, and the
// plot is told that the move is over.
void VillageMapControler::moveScreenOver() {
    if (_tileMap) _tileMap->stopActionByTag(kViewpointActionTag);
    if (!_isViewpointHold) _isViewpointFollow = true;
    postPlotEventProcess("screenmove");
}

// ---- draw order

void VillageMapControler::reorderSprite(VillageSpriteControler* actor) {
    // Only direct children of the actor layer are sorted here; an actor attached elsewhere, such
    // as a child tile, is left alone.
    if (!_actorLayer || !actor || actor->getParent() != _actorLayer) return;
    // The tile row is the draw order, so an actor in row 9 is drawn over one in row 8.
    _actorLayer->reorderChild(actor, int(tileCoordForPosition(actor->getPosition()).y));
}

void VillageMapControler::reorderExit(VillageExitControler* exit) {
    if (!exit) return;
    // Markers are sorted within whatever parent they hang on, each by its own row, and the exit
    // actor after them.
    for (engine::Node* marker : exit->getSpriteList())
        if (marker->getParent())
            marker->getParent()->reorderChild(marker, int(tileCoordForPosition(marker->getPosition()).y));
    reorderSprite(exit);
}

// An obstacle tile over the hero turns see-through; written only when it changes.
void VillageMapControler::spriteTileOpacityUpdate() {
    if (!_villagePlayerControler) return;
    Vec2 p = tileCoordForPosition(_villagePlayerControler->getPosition());
    for (auto* tile : _villageSpriteTileControlerList) {
        bool over = tile->isAreaAtTileCoord(p);
        if (tile->getOpacity() == 255 && over) tile->setOpacity(kSeeThroughOpacity);
        else if (tile->getOpacity() != 255 && !over) tile->setOpacity(255);
    }
}

// ---- markers, guide arrow, saving, shops

void VillageMapControler::addWalkPath(engine::Node* marker, const Vec2& tile, int mode) {
    if (_isEventRunning || !marker || !_tileMap) return;
    marker->setPosition(positionForTileCoord(tile));
    // Mode 1 lays the marker above the whole actor layer, mode 2 puts it among the actors. With
    // another mode it is attached nowhere.
    if (mode == 1) _tileMap->addChild(marker, _actorLayerZOrder + 1);
    else if (mode == 2 && _actorLayer) _actorLayer->addChild(marker);
}

void VillageMapControler::addMainTaskGuideIcon(engine::Node* arrow) {
    // One level above the path markers of mode 1, so they do not cover the arrow.
    if (_tileMap && arrow) _tileMap->addChild(arrow, _actorLayerZOrder + 2);
}

void VillageMapControler::setPlayerSaveData() {
    PlayerDataManager* player = playerRecord();
    if (!player || !_villagePlayerControler || _keepsSavedPlace) return;
    // Map, position and face are written together, because a position only means something on its
    // own map.
    player->setCurMapId(_mapId);
    player->setCurPosition(_villagePlayerControler->getPosition());
    player->setCurFaceState(_villagePlayerControler->getFaceState());
}

// Maps each shop type to the id of an exit on this map that leads to such a shop.
std::map<int, int> VillageMapControler::getShopList() const {
    std::map<int, int> shops;
    auto* store = PrototypeDataManager::getInstance();
    for (auto& kv : _villageExitControlerMap) {
        auto* row = store->getDataEntity<VillageMapData>("VillageMap", kv.second->getToExitId() / 100);
        // emplace keeps the first entry, so with two exits to shops of one type the one met first
        // stays. Target exit 1201 / 100 reads map 12.
        if (row && row->getShopType() > 0) shops.emplace(row->getShopType(), kv.first);
    }
    return shops;
}

// ---- tutorial joystick lesson

void VillageMapControler::teachJoystickBegin() {
    // Touches are let through for the lesson; teachJoystickEnd blocks them again and hides the
    // joystick.
    if (VillageControler::isInstance()) VillageControler::getInstance()->setIsTouchEnable(true);
    if (_villagePlayerControler) _villagePlayerControler->setIsJoystickTeaching(true);
}

void VillageMapControler::teachJoystickEnd() {
    if (VillageControler::isInstance()) {
        VillageControler::getInstance()->setIsTouchEnable(false);
        VillageControler::getInstance()->setJoystickVisible(false);
    }
    if (_villagePlayerControler) {
        _villagePlayerControler->setIsJoystickTeaching(false);
        // Ends a walk that is still going on when the lesson closes.
        _villagePlayerControler->stopWalk();
    }
}

void VillageMapControler::addTeachJoystickTile(const Vec2& tile) {
    if (!_actorLayer) return;
    // The former ring goes first, so at most one lies on the map.
    removeTeachJoystickTile();
    auto* ring = engine::ParticleSystemQuad::create("guangquan.plist");
    if (!ring) {
        engine::log("map %d: no \"guangquan.plist\", no ring for the joystick lesson", _mapId);
        return;
    }
    ring->setPosition(positionForTileCoord(tile));
    // The name is the only handle on the ring: removeTeachJoystickTile finds it by that, no
    // pointer is kept.
    _actorLayer->addChild(ring, 0, kTeachJoystickTileName);
}

void VillageMapControler::removeTeachJoystickTile() {
    if (_actorLayer) _actorLayer->removeChildByName(kTeachJoystickTileName);
}

// The guide lets go of the marker at once: a marker still held by this frame's
// pool would keep its name registered until the frame ends.
void VillageMapControler::removeTeachNode(const std::string& name) {
    engine::Node* marker = _tileMap && !name.empty() ? _tileMap->getChildByName(name) : nullptr;
    if (!marker) return;
    // The guide has to be told while the marker is still alive, since removeChild may drop its
    // last reference.
    TeachMedium::getInstance()->removeTeachNode(marker);
    _tileMap->removeChild(marker);
}

void VillageMapControler::addTeachNode(int kind, const std::string& name, int x, int y) {
    if (!_tileMap) return;
    // Kind 1 puts a marker up; every other kind takes the marker of that name down.
    if (kind != 1) {
        removeTeachNode(name);
        return;
    }
    if (name.empty()) {
        engine::log("map %d: a tutorial marker without a name is not put up", _mapId);
        return;
    }
    engine::Node* layout = engine::CSLoader::createNode(kTeachNodeFile);
    engine::Node* panel = layout ? layout->getChildByName("root_Panel") : nullptr;
    if (!panel) {
        engine::log("map %d: no \"root_Panel\" in \"%s\", no tutorial marker", _mapId, kTeachNodeFile);
        return;
    }
    // A second marker of the name replaces the first, which the guide would otherwise keep pointing at.
    removeTeachNode(name);
    // The panel may be owned by its layout alone. Without this extra reference, leaving the layout
    // would destroy it before the map takes it over.
    engine::RefGuard keep(panel);
    // Without cleanup, actions already set on the panel survive the change of parent.
    panel->removeFromParentAndCleanup(false);
    panel->setPosition(positionForTileCoord(Vec2(float(x), float(y))));
    // removeTeachNode looks the marker up on the map by this name, so it must equal the one given
    // to the guide.
    panel->setName(name);
    _tileMap->addChild(panel, kTeachNodeZOrder, name);
    TeachMedium::getInstance()->addTeachNode(name, panel);
}
