/*
 * Base of the map's actors: it manages the display node, the pose and the tile-by-tile walk.
 * initSprite loads the data, and visibleUpdate borrows a node from the cache while the actor is on
 * screen and returns it afterwards. moveToPosition begins a walk; walkAction runs one step and
 * moveCallBack leads back to it until the path is empty, after which moveOver reports the arrival.
 * stopWalk breaks this chain and sets _interrupted, which callers test after areaProcess.
 */
#include "Control/Village/VillageSpriteControler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>

#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMiniMapSprite.h"
#include "Control/Village/VillageSpriteCache.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/DocumentNumber.h"
#include "engine/Log.h"
#include "engine/Particle.h"

using engine::Vec2;

bool VillageSpriteControler::init() {
    if (!engine::Layer::init()) return false;
    // The size stays zero until initSprite takes it from the tile record.
    setContentSize(engine::Size());
    return true;
}

// Releases what the actor retained. Its display node is simply let go here, not given back to the
// pool as in removeSprite.
VillageSpriteControler::~VillageSpriteControler() {
    if (!_armatureFile.empty())
        engine::armature::ArmatureDataManager::getInstance()->removeArmatureFileInfo(_armatureFile);
    if (_sprite) _sprite->release();
    if (_spriteTileData) _spriteTileData->release();
    if (_childSprite) _childSprite->release();
    if (_shortesStep) _shortesStep->release();
    for (auto& kv : _boneEffects) kv.second->release();
    if (_miniSprite) _miniSprite->release();
}

void VillageSpriteControler::setPosition(const Vec2& p) {
    engine::Layer::setPosition(p);
    updateMiniSpritePosition();
    // An attached actor stands relative to this one: its marker moves too.
    if (_childSprite) _childSprite->updateMiniSpritePosition();
}

void VillageSpriteControler::setVisible(bool v) {
    engine::Layer::setVisible(v);
    if (_miniSprite) _miniSprite->setVisible(v);
}

void VillageSpriteControler::updateMiniSpritePosition() {
    if (_miniSprite) _miniSprite->setPosition(getMapPosition());
}

// Null detaches the marker. A new one is brought up to date with the icons, which may have been
// set on the actor before it had a marker.
void VillageSpriteControler::setMiniSprite(VillageMiniMapSprite* marker) {
    if (marker == _miniSprite) return;
    if (marker) marker->retain();
    if (_miniSprite) _miniSprite->release();
    _miniSprite = marker;
    if (!marker) return;
    if (_defaultFaceIconId >= 1) {
        marker->showDefaultFaceIcon(_defaultFaceIconId);
        if (_defaultFaceIconNode) marker->setDefaultFaceIconVisible(_defaultFaceIconNode->isVisible());
    }
    marker->showTaskIcon(_taskIconId);
}

void VillageSpriteControler::setSpriteTileData(VillageSpriteTileData* d) {
    if (d == _spriteTileData) return;
    if (d) d->retain();
    if (_spriteTileData) _spriteTileData->release();
    _spriteTileData = d;
}

void VillageSpriteControler::setChildSprite(VillageSpriteControler* c) {
    if (c == _childSprite) return;
    if (c) c->retain();
    if (_childSprite) _childSprite->release();
    _childSprite = c;
}

// A missing row or tile record is logged and tolerated: the actor then has scale 1 and no picture,
// or no size and no tiles. No display node is attached here. Subclasses add the shadow after this
// call because its radius comes from the size set here.
void VillageSpriteControler::initSprite(int spriteId, int spriteType) {
    _spriteType = spriteType;
    _spriteId = spriteId;
    _spriteData = PrototypeDataManager::getInstance()->getDataEntity<VillageSpriteData>("VillageSprite", spriteId);
    setSpriteTileData(VillageSpriteTileDataControler::getInstance()->getVillageSpriteTileData(spriteId));
    int mapId = VillageMapControler::current() ? VillageMapControler::current()->getMapId() : 0;
    if (!_spriteData)
        engine::log("map %d: actor type %d look %d has no \"VillageSprite\" row, shown as nothing", mapId,
                    spriteType, spriteId);
    if (!_spriteTileData)
        engine::log("map %d: actor type %d look %d has no \"spriteTile.json\" record, no size and no tiles",
                    mapId, spriteType, spriteId);
    _scale = _spriteData ? _spriteData->getScale() : 1.f;
    // Kept apart: the row may be gone when the actor is released.
    if (_spriteData && _spriteData->getFileType() == 4) _armatureFile = _spriteData->getFileName() + ".ExportJson";
    // Builds one node ahead for this actor's look, so that showing it later finds the pool filled.
    VillageSpriteCache::getInstance()->addSprite(_spriteData);
    setSpriteContentSize();
    setMoveSpeed();
}

void VillageSpriteControler::setSpriteContentSize() {
    setContentSize(_spriteTileData ? _spriteTileData->getBoundingBox().size : engine::Size());
}

// Does nothing if a node is already attached or the look has no row; if the cache yields none,
// _sprite stays null.
void VillageSpriteControler::addSprite() {
    if (_sprite || !_spriteData) return;
    engine::Node* node = VillageSpriteCache::getInstance()->getSprite(_spriteData);
    if (!node) return;
    // The cache hands out an autoreleased node, so this reference keeps it until removeSprite.
    node->retain();
    _sprite = node;
    _sprite->setPosition(_spriteTileData ? _spriteTileData->getPositionOffset() : Vec2());
    addChild(_sprite, kSpriteZOrder);
    // setAnimation finds the timeline by its tag on the node, so it must be running before a pose
    // is set.
    if (_spriteData->getFileType() == 2) runCSBAction();
    if (_spriteData->getFileType() == 3) static_cast<engine::SkeletonAnimation*>(_sprite)->setSkin(_spriteData->getSkin());
    _sprite->setScale(_scale);
    addBodyEffect();
}

// The cache takes its reference before the parent and this actor drop theirs; in another order the
// node could be destroyed on the way. _spriteData must still be the row the node came from.
void VillageSpriteControler::removeSprite() {
    if (!_sprite) return;
    VillageSpriteCache::getInstance()->setSprite(_spriteData, _sprite);
    _sprite->removeFromParentAndCleanup(false);
    _sprite->release();
    _sprite = nullptr;
}

void VillageSpriteControler::runCSBAction() {
    if (!_sprite || !_spriteData) return;
    // Nodes return to the pool without cleanup, so a reused one may still carry its earlier
    // timeline.
    _sprite->stopActionByTag(kTimelineActionTag);
    if (auto* timeline = engine::CSLoader::createTimeline(_spriteData->getFileName())) {
        timeline->setTag(kTimelineActionTag);
        _sprite->runAction(timeline);
    }
}

// Attaches or gives back the display node as the actor's box enters or leaves the visible
// rectangle. Without a tile record the box has no size and sits at the actor's origin.
void VillageSpriteControler::visibleUpdate() {
    const engine::Rect box = _spriteTileData ? _spriteTileData->getBoundingBox() : engine::Rect();
    Vec2 origin = convertToWorldSpace(box.origin);
    engine::Rect world(origin.x, origin.y, box.size.width * getScaleX(), box.size.height * getScaleY());
    bool onScreen = world.intersectsRect(VisibleRect::getVisibleRect());
    if (onScreen && !_sprite) {
        addSprite();
        // A node from the pool may show another actor's last pose, so this actor's own is played
        // again.
        resetActionState();
    } else if (!onScreen && _sprite) {
        removeSprite();
    }
}

// Asking for the current name again does not restart it. Without a node the name is not stored
// either; the pose is played when one is attached.
void VillageSpriteControler::setAnimation(const std::string& name) {
    if (!_sprite || !_spriteData || name == _currentAnimation) return;
    switch (_spriteData->getFileType()) {
        case 2:
            if (auto* t = dynamic_cast<engine::timeline::ActionTimeline*>(_sprite->getActionByTag(kTimelineActionTag)))
                t->play(name, true);
            break;
        case 3: {
            auto* sk = static_cast<engine::SkeletonAnimation*>(_sprite);
            // A skeleton lacking the animation falls back to "stand". The requested name is still
            // remembered, so the search is not repeated on each call.
            if (!sk->findAnimation(name) || !sk->setAnimation(0, name, true)) sk->setAnimation(0, "stand", true);
            break;
        }
        case 4: static_cast<engine::armature::Armature*>(_sprite)->getAnimation()->play(name); break;
        default: break;
    }
    _currentAnimation = name;
}

// Repeating the same action and face costs nothing. Actions other than stand and walk are ignored
// and change no state.
void VillageSpriteControler::setActionState(int action, int face) {
    if (action == _actionState && face == _faceState) return;
    if (action == ActionState_Stand) stand(face);
    else if (action == ActionState_Walk) walk(face);
}

namespace {
// Indexed by face, 1 to 4. Left and right share one animation, and the mirrored scale tells them
// apart.
const char* kStandNames[] = {"", "standup", "standdown", "standleft", "standleft"};
const char* kWalkNames[] = {"", "walkup", "walkdown", "walkleft", "walkleft"};
}  // namespace

// Action and face are stored even when the face is outside 1 to 4; only the picture then stays as
// it was. With a scale of 0.8, left shows 0.8 and right -0.8, while up and down keep the last
// mirroring.
void VillageSpriteControler::stand(int face) {
    _actionState = ActionState_Stand;
    _faceState = face;
    if (face < 1 || face > 4) return;
    if (face == Face_Left) setSpriteScaleX(_scale);
    if (face == Face_Right) setSpriteScaleX(-_scale);
    setAnimation(kStandNames[face]);
}

// Changes the picture only; the movement comes from the step actions or the joystick frames.
void VillageSpriteControler::walk(int face) {
    _actionState = ActionState_Walk;
    _faceState = face;
    if (face < 1 || face > 4) return;
    if (face == Face_Left) setSpriteScaleX(_scale);
    if (face == Face_Right) setSpriteScaleX(-_scale);
    setAnimation(kWalkNames[face]);
}

// Only the display node is mirrored, so the shadow and an attached actor keep their orientation.
void VillageSpriteControler::setSpriteScaleX(float sx) {
    if (_sprite) _sprite->setScaleX(sx);
}

// Clears the stored state first, as setActionState and setAnimation would otherwise see no change
// and return.
void VillageSpriteControler::resetActionState() {
    int action = _actionState, face = _faceState;
    _actionState = 0;
    _faceState = 0;
    _currentAnimation.clear();
    setActionState(action, face);
}

int VillageSpriteControler::reverseFace(int face) {
    switch (face) {
        case Face_Up: return Face_Down;
        case Face_Down: return Face_Up;
        case Face_Left: return Face_Right;
        case Face_Right: return Face_Left;
        default: return 0;
    }
}

int VillageSpriteControler::reverseFaceState() const { return reverseFace(_faceState); }

// With _faceReversed at 1 the actor walks backwards: moving right, it shows the left face.
int VillageSpriteControler::getMoveFace(int face) const { return _faceReversed == 1 ? reverseFace(face) : face; }

// Works in tiles, where y grows downwards. From (4, 4) to (6, 5) the gaps are 2 and 1, so it faces
// right. Equal gaps go to the vertical, and its own tile gives up.
int VillageSpriteControler::faceToPosition(const Vec2& tile) const {
    Vec2 own = getTileCoord();
    float dx = std::fabs(tile.x - own.x), dy = std::fabs(tile.y - own.y);
    if (dy < dx) return own.x < tile.x ? Face_Right : Face_Left;
    return own.y < tile.y ? Face_Down : Face_Up;
}

// An attached actor's position is relative to its parent, so the parent's is added, one level
// deep.
Vec2 VillageSpriteControler::getMapPosition() const {
    Vec2 p = getPosition();
    if (_isChildSprite && getParent()) p = p + getParent()->getPosition();
    return p;
}

// Without a map the result is (0, 0), which cannot be told from the real tile of that number.
Vec2 VillageSpriteControler::getTileCoord() const {
    auto* map = VillageMapControler::current();
    return map ? map->tileCoordForPosition(getMapPosition()) : Vec2();
}

namespace {
bool coversTile(const std::vector<Vec2>& offsets, const Vec2& own, const Vec2& tile) {
    for (const Vec2& o : offsets)
        if (own.x + o.x == tile.x && own.y - o.y == tile.y) return true;
    return false;
}
}  // namespace

// A hidden actor blocks no tile, nor does one without a tile record.
bool VillageSpriteControler::isCollideAtTileCoord(const Vec2& tile) const {
    if (!isVisible() || !_spriteTileData) return false;
    return coversTile(_spriteTileData->getCollideList(), getTileCoord(), tile);
}

bool VillageSpriteControler::isAreaAtTileCoord(const Vec2& tile) const {
    if (!isVisible() || !_spriteTileData) return false;
    return coversTile(_spriteTileData->getAreaList(), getTileCoord(), tile);
}

// Only adds up the distance and stops nobody; the hero's override decides on encounters.
bool VillageSpriteControler::checkEnemy() {
    _moveDis += getPosition().distance(_lastPosition);
    return false;
}

// Takes a position, converts it to a tile and walks there, with speed scale 0 meaning a jump. The
// cases that need no walk still end in moveOver, so whoever waits for the arrival hears of it.
void VillageSpriteControler::moveToPosition(const Vec2& target, int speedScale, int arrivalFace, int faceReversed,
                                            int searchLimit) {
    // A new order may come in the middle of a step. The part already walked is counted before
    // _lastPosition is overwritten, and an encounter cancels the order.
    if (_actionState == ActionState_Walk && checkEnemy()) {
        stopWalk();
        return;
    }
    _lastPosition = getPosition();
    _interrupted = false;
    _speedScale = speedScale;
    _arrivalFace = arrivalFace;
    _faceReversed = faceReversed;
    stopActionByTag(kWalkActionTag);
    clearPath();
    // The area underfoot is handled before leaving it. _interrupted was cleared above, so when set
    // now it means this call stopped the actor.
    areaProcess();
    if (_interrupted) return;
    auto* map = VillageMapControler::current();
    if (speedScale == 0 || !map) {
        setPosition(target);
        setActionState(ActionState_Stand, getMoveOverFace());
        moveOver();
        return;
    }
    Vec2 from = getTileCoord(), to = map->tileCoordForPosition(target);
    if (from == to) {
        setActionState(ActionState_Stand, getMoveOverFace());
        moveOver();
        if (auto* exit = map->getExitAtTileCoord(to)) {
            clearPath();
            engine::log("到达出口");
            exit->pushToExitEvent();
        }
        return;
    }
    // No path within the limit also counts as the end of the move, which among other things
    // returns a wandering NPC to its wait.
    if (!searchShortestPath(from, to, searchLimit)) {
        setActionState(ActionState_Stand, getMoveOverFace());
        moveOver();
    }
}

// Starts a single step, or finishes the walk if none is left.
void VillageSpriteControler::walkAction() {
    auto* map = VillageMapControler::current();
    if (!map) return;
    Vec2 own = getTileCoord();
    if (!_pathSteps.empty()) {
        Vec2 next = _pathSteps.front()->getPosition();
        // For the hero, an NPC or a chest on the next tile ends the walk one tile short. Both
        // sides of a talk turn to each other, and the talk is posted after moveOver has closed the
        // walk.
        if (_spriteType == SpriteType_Player) {
            if (auto* npc = map->getNpcAtTileCoord(next, _spriteType)) {
                setActionState(ActionState_Stand, faceToPosition(next));
                npc->setActionState(ActionState_Stand, npc->faceToPosition(own));
                clearPath();
                moveOver();
                engine::log("对话111");
                pushTalkEvent(npc->getSpriteUId());
                return;
            }
            if (auto* chest = map->getChestAtTileCoord(next)) {
                setActionState(ActionState_Stand, faceToPosition(next));
                clearPath();
                moveOver();
                chest->open();
                engine::log("捡到宝箱");
                return;
            }
        }
        // Tested between steps, while _lastPosition still marks the start of the one just
        // finished.
        if (checkEnemy()) {
            stopWalk();
            return;
        }
        float dx = next.x - own.x, dy = next.y - own.y;
        int dir = std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? Face_Right : Face_Left) : (dy > 0 ? Face_Down : Face_Up);
        setActionState(ActionState_Walk, getMoveFace(dir));
        _lastPosition = getPosition();
        Vec2 dest = map->positionForTileCoord(next);
        // Keeps the speed even for any distance. With 0.2 s per tile, speed scale 2 and 32-wide
        // tiles, a step of 32 units takes 0.1 s and one of 16 takes 0.05 s.
        float duration = (_moveSpeed / float(_speedScale)) * (getPosition().distance(dest) / map->getTileSize().width);
        auto* seq = engine::Sequence::create(engine::MoveTo::create(duration, dest),
                                             engine::CallFunc::create([this] { moveCallBack(); }));
        // The tag lets moveToPosition cancel the step and the hero's update notice that one is
        // running.
        seq->setTag(kWalkActionTag);
        runAction(seq);
        _pathSteps.erase(0);
        return;
    }
    setActionState(ActionState_Stand, getMoveOverFace());
    moveOver();
    if (_spriteType == SpriteType_Player) {
        // The hero's arrival while a map is loading must not trigger its areas or exits.
        if (map->getIsLoadingMap()) return;
        auto* area = map->getAreaSpriteAtTileCoord(own);
        // An area with a type above 0 takes precedence: an exit on the same tile is then not
        // entered.
        if (area && area->getType() > 0) {
            postPlotEventTrigger("toarea", {area->getAreaUId()});
            return;
        }
        if (auto* exit = map->getExitAtTileCoord(own)) {
            clearPath();
            engine::log("到达出口");
            exit->pushToExitEvent();
            return;
        }
    }
    // Counts the last step; the actor already stands, so the result is not used.
    checkEnemy();
}

void VillageSpriteControler::moveCallBack() {
    // Runs first because it may start a talk and clear the path, in which case no further step may
    // follow.
    areaProcess();
    if (_interrupted) return;
    removePathSprite();
    walkAction();
}

void VillageSpriteControler::moveOver() {
    setMainUIVisible(true);
    postPlotEventProcess("toplace", {_spriteType, _spriteUId});
}

// The actions go first, or the step's callback would start another one. This posts no arrival;
// callers that want one call moveOver as well.
void VillageSpriteControler::stopWalk() {
    stopAllActions();
    clearPath();
    _interrupted = true;
    setActionState(ActionState_Stand, _faceState);
}

// Handles the hero's passage over areas of a type below 1; the others wait until his walk ends. If
// the area names an NPC he is heading for, the two face each other and talk.
void VillageSpriteControler::areaProcess() {
    if (_spriteType != SpriteType_Player) return;
    auto* map = VillageMapControler::current();
    if (!map) return;
    Vec2 own = getTileCoord();
    auto* area = map->getAreaSpriteAtTileCoord(own);
    if (!area || area->getType() >= 1) return;
    postPlotEventTrigger("toarea", {area->getAreaUId()});
    postTaskProcess(TaskConditionType_ToArea, {area->getSpriteUId()});
    if (area->getNpcId() <= 0) return;
    auto* player = dynamic_cast<VillagePlayerControler*>(this);
    // Looked up before stopWalk, which may empty the target list.
    VillageNpcControler* npc = player ? player->getTargetNpc(area->getNpcId()) : nullptr;
    if (!npc) return;
    // Turned before stopWalk, since that keeps the face it finds.
    setActionState(ActionState_Stand, faceToPosition(npc->getTileCoord()));
    npc->setActionState(ActionState_Stand, npc->faceToPosition(own));
    stopWalk();
    moveOver();
    engine::log("对话222");
    pushTalkEvent(npc->getSpriteUId());
}

void VillageSpriteControler::pushTalkEvent(int npcUId) {
    postPlotEventTrigger("talk", {npcUId});
    postTaskProcess(TaskConditionType_Talk, {npcUId});
    postAchievementProcess(AchievementConditionType_Talk);
}

// Needs the content size to be set. A width of 60 gives a radius of 30, flattened by the vertical
// scale to an ellipse 60 by 30.
void VillageSpriteControler::addShadow() {
    if (_shadow) return;
    auto* draw = engine::DrawNode::create();
    draw->drawSolidCircle(Vec2(), getContentSize().width / 2, 0, 36, 1.0f, 0.5f, engine::Color4F(0, 0, 0, 0.5f));
    _shadow = draw;
    addChild(draw, kShadowZOrder);
}

// Applies to skeletons with keys from 220100 up to, but not including, 300000. The flag is set
// only past these tests, and update is scheduled so the effects can follow their bones.
void VillageSpriteControler::addBodyEffect() {
    if (_bodyEffectAdded || !_spriteData || !_sprite) return;
    int key = _spriteData->getKeyId();
    if (key < 220100 || key >= 300000 || _spriteData->getFileType() != 3) return;
    _bodyEffectAdded = true;
    static_cast<engine::SkeletonAnimation*>(_sprite)->setEventListener(
        [this](int, engine::SkeletonEvent* e) { skeletonEvent(e); });
    scheduleUpdate();
}

// The event's name is the bone, its number the z order and its string the particle file. Bone
// "hand" with 5 becomes "hand,5", and a repeat of that event in a looping animation adds nothing.
void VillageSpriteControler::skeletonEvent(engine::SkeletonEvent* e) {
    std::string key = e->name + "," + std::to_string(e->intValue);
    if (_boneEffects.count(key)) return;
    if (auto* p = engine::ParticleSystemQuad::create(e->stringValue)) {
        p->retain();
        _boneEffects[key] = p;
    }
}

// Splits "hand,5" at the comma, places the effect on bone "hand" and, if it has no parent yet,
// adds it at z order 5. Without a skeleton on display it does nothing.
void VillageSpriteControler::update(float) {
    auto* sk = dynamic_cast<engine::SkeletonAnimation*>(_sprite);
    if (!sk) return;
    for (auto& kv : _boneEffects) {
        auto comma = kv.first.find(',');
        if (auto* bone = sk->findBone(kv.first.substr(0, comma))) kv.second->setPosition(bone->worldX, bone->worldY);
        if (!kv.second->getParent()) sk->addChild(kv.second, engine::textToInt(kv.first.c_str() + comma + 1, "bone z order"));
    }
}

void VillageSpriteControler::addChildSprite(VillageSpriteControler* child) {
    if (!child) return;
    // Marked as a child so that getMapPosition adds this actor's position to its own.
    child->setIsChildSprite(true);
    setChildSprite(child);
    addChild(child, 100);
}

// Just above the actor in its parent's coordinates: at (100, 50) with height 80 this is (100,
// 130).
Vec2 VillageSpriteControler::getBubbleDialogNodePosition() const {
    return getPosition() + Vec2(0, getContentSize().height);
}
