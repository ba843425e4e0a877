/*
 * Runs an obstacle actor that stands on the field map and blocks tiles around it. The blocked
 * tiles are worked out from the initial position and the tile data's offsets, so both must be set
 * before the tiles are registered and stay unchanged until they are removed. A flag keeps
 * registering and removing in pairs. Target flag 1 greys the actor and frees its tiles, and
 * another value reverses both. Destroying it leaves a smoke effect, frees the tiles and takes the
 * actor off the map.
 */
#include "Control/Village/VillageSpriteTileControler.h"

#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageSpriteCache.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "engine/Action.h"
#include "engine/Skeleton.h"

using engine::Vec2;

bool VillageSpriteTileControler::init() { return VillageSpriteControler::init(); }

void VillageSpriteTileControler::setOpacity(uint8_t o) {
    VillageSpriteControler::setOpacity(o);
    if (_sprite) _sprite->setOpacity(o);
}

void VillageSpriteTileControler::applyTint() {
    // White multiplies to no change, so it restores the picture's own colours.
    if (_sprite) _sprite->setColor(_targetFlag == 1 ? engine::Color3B(166, 166, 166) : engine::Color3B(255, 255, 255));
}

void VillageSpriteTileControler::addSprite() {
    VillageSpriteControler::addSprite();
    // The tint sits on the display node, so a newly added one has to be coloured for the current
    // flag.
    applyTint();
}

void VillageSpriteTileControler::setActionState(int action, int face) {
    if (action == _actionState && face == _faceState) return;
    // Obstacles keep playing their own animation: only the face changes.
    _actionState = ActionState_Stand;
    _faceState = face;
}

void VillageSpriteTileControler::setActionState(int action, int face, const std::string& aniName) {
    setActionState(action, face);
    // Remembered so that resetActionState can start the same animation again.
    _aniName = aniName;
    setAnimation(aniName);
}

void VillageSpriteTileControler::resetActionState() {
    int action = _actionState, face = _faceState;
    // Zeroed so that the call below does not take the saved action and face for unchanged and
    // return early.
    _actionState = 0;
    _faceState = 0;
    _currentAnimation.clear();
    setActionState(action, face, _aniName);
}

void VillageSpriteTileControler::setInitPosition(const Vec2& p) {
    // Kept apart from the node's position, so a later setPosition does not shift the blocked
    // tiles.
    _initPosition = p;
    setPosition(p);
}

std::vector<int> VillageSpriteTileControler::getCollideTileIndex() const {
    std::vector<int> out;
    auto* map = VillageMapControler::current();
    if (!map || !_spriteTileData) return out;
    Vec2 own = map->tileCoordForPosition(_initPosition);
    engine::Size size = map->getMapSize();
    for (const Vec2& o : _spriteTileData->getCollideList()) {
        // Offsets count y upwards while tile rows count downwards, hence the minus. From tile (5,
        // 8), offset (1, 2) gives (6, 6), which is index 126 on a map 20 wide.
        Vec2 t(own.x + o.x, own.y - o.y);
        // Tiles off the map must be dropped: on that map x = -1 in row 6 would give 119, the last
        // tile of row 5.
        if (t.x > -1 && t.x < size.width && t.y > -1 && t.y < size.height) out.push_back(int(t.x + t.y * size.width));
    }
    return out;
}

void VillageSpriteTileControler::setSpriteTileCollide() {
    auto* map = VillageMapControler::current();
    // A second call must not register the tiles twice. Without a map the flag stays unset, so a
    // later call can still do it.
    if (!map || _collideCounted) return;
    _collideCounted = true;
    for (int i : getCollideTileIndex()) map->addSpriteCollideTile(i);
}

void VillageSpriteTileControler::removeSpriteTileCollide() {
    auto* map = VillageMapControler::current();
    // Removes only what was registered before, so it can be called from both setTargetFlag and
    // destroy.
    if (!map || !_collideCounted) return;
    _collideCounted = false;
    for (int i : getCollideTileIndex()) map->removeSpriteCollideTile(i);
}

void VillageSpriteTileControler::setTargetFlag(int flag) {
    if (flag == _targetFlag) return;
    _targetFlag = flag;
    if (flag == 1) removeSpriteTileCollide();
    else setSpriteTileCollide();
    applyTint();
}

void VillageSpriteTileControler::destroy() {
    retain();  // the map's lists may hold the last references
    // Set directly, because setTargetFlag(0) could register the tiles again.
    _targetFlag = 0;
    if (getParent()) {
        // The smoke removes itself when its movement ends.
        engine::armature::ArmatureDataManager::getInstance()->addArmatureFileInfo("effect/yanchen.ExportJson");
        if (auto* smoke = engine::armature::Armature::create("yanchen")) {
            smoke->setPosition(getPosition() + Vec2(0, 42));
            smoke->setScale(2.0f);
            smoke->getAnimation()->setMovementEventCallFunc(
                [](engine::armature::Armature* a, engine::armature::MovementEventType t, const std::string&) {
                    if (t == engine::armature::MovementEventType::COMPLETE) a->runAction(engine::RemoveSelf::create());
                });
            smoke->getAnimation()->play("1", -1, 0);
            // Added to the parent, not to the actor, so the smoke outlives it.
            getParent()->addChild(smoke, 100);
        }
    }
    removeSprite();
    // Its tiles are freed too, or it would leave an invisible wall behind.
    removeSpriteTileCollide();
    if (auto* map = VillageMapControler::current()) map->removeSpriteTile(this);
    removeFromParent();
    // This may drop the last reference, so nothing may touch the actor afterwards.
    release();
}
