// The hero's steering: joystick frames with probe-and-slide, the walked distance
// that feeds encounters, the path additions and the main-task guide arrow.
#include <algorithm>
#include <cmath>

#include "Base/Event/PlotEvents.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageControler.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Player/PlayerDataManager.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

using engine::Vec2;

// Drops the references this actor took. _guideTarget was never retained and needs no release.
VillagePlayerControler::~VillagePlayerControler() {
    engine::safeRelease(_playerData);
    // The arrow goes with the map, which may be the one being destroyed now.
    engine::safeRelease(_guideNode);
}

bool VillagePlayerControler::init() {
    if (!VillageSpriteControler::init()) return false;
    _controlType = ControlType_Joystick;
    scheduleUpdate();
    return true;
}

// A record set on this actor wins; otherwise the map's player record is used.
PlayerDataManager* VillagePlayerControler::getPlayerDataManager() const {
    return _playerData ? _playerData : VillageMapControler::playerRecord();
}

// The new record is retained before the old one is released; passing the same record again leaves
// the count alone.
void VillagePlayerControler::setPlayerDataManager(PlayerDataManager* player) {
    if (player == _playerData) return;
    if (player) player->retain();
    engine::safeRelease(_playerData);
    _playerData = player;
}

// The first value is the seconds a path step takes per tile width at speed scale 1, the second the
// joystick speed in map units per second. A frame of 0.05 s under the joystick thus covers 16
// units.
void VillagePlayerControler::setMoveSpeed() {
    _moveSpeed = 0.2f;
    _joystickSpeed = kJoystickSpeed;
}

// The arrow's node is a child of the map, not of the hero, so it has to be carried along here.
void VillagePlayerControler::setPosition(const Vec2& p) {
    VillageSpriteControler::setPosition(p);
    if (_guideNode) _guideNode->setPosition(p);
}

void VillagePlayerControler::update(float dt) {
    VillageSpriteControler::update(dt);
    // Every path order sets the path control type first; a tile walk found under the joystick's
    // is still left to its step actions.
    if (_controlType == ControlType_Joystick && _actionState == ActionState_Walk && !getActionByTag(kWalkActionTag))
        walkUpdate(dt);
}

// Starts a joystick walk but moves nothing; update does that frame by frame. A path step still
// running would make update skip walkUpdate, so actions go first. Clearing _interrupted lets
// encounters count again after an earlier stopWalk.
void VillagePlayerControler::playerWalk(int face) {
    stopAllActions();
    clearPath();
    _interrupted = false;
    setActionState(ActionState_Walk, face);
}

// Areas with a type above 0 fire when the walk ends on them. Those with a lower type are handled
// by areaProcess during the walk.
void VillagePlayerControler::playerWalkEnd() {
    stopWalk();
    auto* map = VillageMapControler::current();
    if (!map) return;
    auto* area = map->getAreaSpriteAtTileCoord(getTileCoord());
    if (area && area->getType() > 0) postPlotEventTrigger("toarea", {area->getAreaUId()});
}

// One joystick frame: move, push back out of obstacles, then look at the tile reached. Tile news
// comes first, then an exit, then areas and encounters.
void VillagePlayerControler::walkUpdate(float dt) {
    auto* map = VillageMapControler::current();
    if (!map) return;
    // Stored before the move, so checkEnemy later measures the distance left after the collision
    // fix and not the step attempted.
    _lastPosition = getPosition();
    // The cap takes effect from dt 0.1 s on: a frame of 0.5 s would give 160 units but moves 32,
    // so the probes still look close to where the hero was.
    float step = std::min(_joystickSpeed * dt, kMaxJoystickStep);
    Vec2 p = getPosition();
    switch (_faceState) {
        case Face_Up: p.y += step; break;
        case Face_Down: p.y -= step; break;
        case Face_Left: p.x -= step; break;
        case Face_Right: p.x += step; break;
        default: return;
    }
    setPosition(p);
    // The result is not needed, since a blocked probe has already corrected the position.
    isCollide(_faceState);
    Vec2 tile = getTileCoord();
    // Both calls depend on the tile, so they run on a change of tile and not in each frame.
    if (tile != _lastTile) {
        mainTaskGuideIconUpdate();
        pushTeachJoystickEvent();
        _lastTile = tile;
    }
    VillageExitControler* exit = map->getExitAtTileCoord(tile);
    // An exit works only when walked into in its own direction; crossing its tile sideways does
    // nothing. Taking it skips areas and encounters for this frame.
    if (exit && exit->getFaceState() == _faceState) {
        clearPath();
        engine::log("到达出口");
        exit->pushToExitEvent();
        return;
    }
    areaProcess();
    // areaProcess may have stopped the hero for a talk; an encounter must not follow in the same
    // frame.
    if (!_interrupted && checkEnemy()) stopWalk();
}

// Without a map, or outside its bounds, a point counts as blocked. The bounds are tested before
// the tile is used in the lookups below.
bool VillagePlayerControler::isCollide(const Vec2& point, bool isTile) const {
    auto* map = VillageMapControler::current();
    if (!map) return true;
    Vec2 tile = isTile ? point : map->tileCoordForPosition(point);
    if (!map->isValidTileCoord(tile)) return true;
    auto* self = const_cast<VillagePlayerControler*>(this);
    return map->isCollideAtTileCoord(tile, self) || map->isSpriteTileAtTileCoord(tile, self) ||
           map->isNpcAtTileCoord(tile, SpriteType_Player) || map->isChestAtTileCoord(tile, false);
}

// Probes the middle and both corners of the leading edge and fixes the first one blocked. With 32
// by 32 tiles the reach is 15, so at (100, 100) facing right the points are (115, 100), (115, 115)
// and (115, 85). The missing unit keeps a hero at the centre of his tile from touching its
// neighbours.
bool VillagePlayerControler::isCollide(int face) {
    auto* map = VillageMapControler::current();
    if (!map) return false;
    engine::Size ts = map->getTileSize();
    float w = ts.width / 2 - 1, h = ts.height / 2 - 1;
    Vec2 p = getPosition();
    Vec2 probes[3];
    switch (face) {
        case Face_Up: probes[0] = Vec2(p.x, p.y + h), probes[1] = Vec2(p.x - w, p.y + h), probes[2] = Vec2(p.x + w, p.y + h); break;
        case Face_Down: probes[0] = Vec2(p.x, p.y - h), probes[1] = Vec2(p.x - w, p.y - h), probes[2] = Vec2(p.x + w, p.y - h); break;
        case Face_Left: probes[0] = Vec2(p.x - w, p.y), probes[1] = Vec2(p.x - w, p.y + h), probes[2] = Vec2(p.x - w, p.y - h); break;
        case Face_Right: probes[0] = Vec2(p.x + w, p.y), probes[1] = Vec2(p.x + w, p.y + h), probes[2] = Vec2(p.x + w, p.y - h); break;
        default: return false;
    }
    for (const Vec2& probe : probes) {
        if (!isCollide(probe, false)) continue;
        fixCollide(probe, face);
        return true;
    }
    return false;
}

// Puts the hero back in line with the last free tile and, where a way round exists, slides him
// towards it. Tile y grows downwards while position y grows upwards, hence the back step of +1 for
// Face_Up. Facing right into tile (5, 3), v is (4, 3), side 1 is (5, 2) with (4, 2), and side 2 is
// (5, 4) with (4, 4).
void VillagePlayerControler::fixCollide(const Vec2& point, int face) {
    auto* map = VillageMapControler::current();
    if (!map) return;
    Vec2 u = map->tileCoordForPosition(point);
    bool vertical = face == Face_Up || face == Face_Down;
    Vec2 back = face == Face_Up ? Vec2(0, 1) : face == Face_Down ? Vec2(0, -1) : face == Face_Left ? Vec2(1, 0) : Vec2(-1, 0);
    Vec2 v = u + back;
    Vec2 m = map->positionForTileCoord(v);
    Vec2 p = getPosition();
    if (vertical) p.y = m.y;
    else p.x = m.x;
    // Side 1 is left (walking up or down) or upper (walking left or right); side 2 the other.
    Vec2 side = vertical ? Vec2(1, 0) : Vec2(0, 1);
    Vec2 a1 = u - side, b1 = v - side, a2 = u + side, b2 = v + side;
    // A side is open only if both the tile beside the hero and the one diagonally ahead are free;
    // otherwise the slide would end against another obstacle.
    auto open = [this](const Vec2& a, const Vec2& b) { return !isCollide(a, true) && !isCollide(b, true); };
    // The side he already leans to is tried first. Exactly in the middle, side 2 goes first; with
    // neither open he is only set back.
    bool firstPreferred = vertical ? p.x < m.x : p.y > m.y;
    int chosen = 0;
    if (firstPreferred) chosen = open(a1, b1) ? 1 : open(a2, b2) ? 2 : 0;
    else chosen = open(a2, b2) ? 2 : open(a1, b1) ? 1 : 0;
    if (chosen == 1) {
        Vec2 c = map->positionForTileCoord(a1);
        // Each blocked frame slides at most 8 units and stops at the side tile's position. With
        // rows 32 apart and a hero walking right 10 above the middle, the offset goes 18, 26, 32,
        // and then the way ahead is free.
        if (vertical) p.x = std::max(p.x - kSlideStep, c.x);
        else p.y = std::min(p.y + kSlideStep, c.y);
    } else if (chosen == 2) {
        Vec2 c = map->positionForTileCoord(a2);
        if (vertical) p.x = std::min(p.x + kSlideStep, c.x);
        else p.y = std::max(p.y - kSlideStep, c.y);
    }
    setPosition(p);
}

// Adds the distance since _lastPosition, so callers must store that before moving. A hero pressed
// against a wall gathers nothing. Player state 1 discards the sum; otherwise the map decides on
// the whole units, 99.9 counting as 99, and a hit restarts from zero.
bool VillagePlayerControler::checkEnemy() {
    float d = _lastPosition.distance(getPosition());
    if (d == 0) return false;
    _moveDis += d;
    PlayerDataManager* player = getPlayerDataManager();
    if (player && player->getPlayerStateDMByKid(1)) {
        _moveDis = 0;
        return false;
    }
    auto* map = VillageMapControler::current();
    if (map && map->checkEnemy(int(_moveDis))) {
        _moveDis = 0;
        return true;
    }
    return false;
}

// Ends one path step. Under joystick control it goes on by hand with areaProcess and the next
// step, leaving out removePathSprite.
void VillagePlayerControler::moveCallBack() {
    if (_controlType == ControlType_Path) {
        VillageSpriteControler::moveCallBack();
    } else {
        areaProcess();
        if (!_interrupted) walkAction();
    }
    if (!(_interrupted && _controlType == ControlType_Joystick)) mainTaskGuideIconUpdate();
}

// Both branches halt actions and path and set _interrupted. Only the path branch lets the target
// NPCs go back to waiting.
void VillagePlayerControler::stopWalk() {
    if (_controlType == ControlType_Path) {
        removeTargetNpcs();
        VillageSpriteControler::stopWalk();
    } else {
        stopAllActions();
        clearPath();
        _interrupted = true;
        setActionState(ActionState_Stand, _faceState);
    }
    setMainUIVisible(true);
}

// A running map event keeps control of the HUD, so requests made meanwhile are dropped, not
// stored. The hook may be unset.
void VillagePlayerControler::setMainUIVisible(bool visible) {
    auto* map = VillageMapControler::current();
    if (map && map->getIsEventRunning()) return;
    if (auto& hook = VillageControler::hooks().setHudVisible) hook(visible);
}

// ---- main-task guide arrow

void VillagePlayerControler::createMainTaskGuideIcon(VillageSpriteControler* target) {
    auto* map = VillageMapControler::current();
    if (!map || !target) return;
    // There is one arrow at a time, so the former one leaves the map before its pointer is
    // overwritten.
    removeMainTaskGuideIcon();
    _guideNode = engine::Node::create();
    _guideNode->retain();
    if (auto* arrow = engine::ui::ImageView::create("guideIcon.png")) _guideNode->addChild(arrow, 1, kGuideArrowTag);
    else engine::log("map %d: no \"guideIcon.png\", the guide arrow is empty", map->getMapId());
    _guideNode->setPosition(getPosition());
    map->addMainTaskGuideIcon(_guideNode);
    // Kept without a reference, so the arrow has to be removed before this actor is freed.
    _guideTarget = target;
    // No direction chosen below equals 0, so the update cannot return early and the arrow gets its
    // place.
    _guideDirection = 0;
    mainTaskGuideIconUpdate();
    _guideNode->setVisible(!map->getIsEventRunning());
}

void VillagePlayerControler::removeMainTaskGuideIcon() {
    if (_guideNode) _guideNode->removeFromParent();
    engine::safeRelease(_guideNode);
    _guideTarget = nullptr;
}

void VillagePlayerControler::setMainTaskGuideIconVisible(bool visible) {
    if (_guideNode) _guideNode->setVisible(visible);
}

// Points along the longer axis: from (100, 100) to (300, 150) the gaps are 200 and 50, giving
// right. Equal gaps choose the vertical. Standing exactly on the target shows the target's own
// face.
void VillagePlayerControler::mainTaskGuideIconUpdate() {
    auto* map = VillageMapControler::current();
    if (!_guideNode || !_guideTarget || !map) return;
    Vec2 own = getPosition(), target = _guideTarget->getMapPosition();
    float dx = std::fabs(own.x - target.x), dy = std::fabs(own.y - target.y);
    int dir;
    if (dx == 0 && dy == 0) dir = _guideTarget->getFaceState();
    else if (dx > dy) dir = own.x < target.x ? Face_Right : Face_Left;
    else dir = own.y < target.y ? Face_Up : Face_Down;
    // An unchanged direction leaves the running bob alone instead of restarting it at each new
    // tile.
    if (dir == _guideDirection) return;
    _guideDirection = dir;
    engine::Node* arrow = _guideNode->getChildByTag(kGuideArrowTag);
    if (!arrow) return;
    engine::Size ts = map->getTileSize();
    float rotation = 0;
    Vec2 at, bob;
    switch (dir) {
        case Face_Up: rotation = 270, at = Vec2(0, 2 * ts.height), bob = Vec2(0, 17); break;
        case Face_Down: rotation = 90, at = Vec2(0, -2 * ts.height), bob = Vec2(0, -17); break;
        case Face_Left: rotation = 180, at = Vec2(-2 * ts.width, 0), bob = Vec2(-17, 0); break;
        case Face_Right: rotation = 0, at = Vec2(2 * ts.width, 0), bob = Vec2(17, 0); break;
        default: return;
    }
    arrow->setRotation(rotation);
    // The bob is made of relative moves, so the place must be set anew, or an offset from an
    // interrupted bob would stay. With tiles 32 wide, right means x = 64, swinging to 81 and back
    // within a second.
    arrow->setPosition(at);
    arrow->stopActionByTag(kGuideArrowTag);
    auto* action = engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(0.5f, bob), engine::MoveBy::create(0.5f, Vec2() - bob)));
    action->setTag(kGuideArrowTag);
    arrow->runAction(action);
}

void VillagePlayerControler::pushTeachJoystickEvent() {
    if (!_isJoystickTeaching) return;
    Vec2 tile = getTileCoord();
    postPlotEventProcess("joystick", {int(tile.x), int(tile.y)});
}
