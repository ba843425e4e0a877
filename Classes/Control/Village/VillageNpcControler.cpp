/*
 * An NPC with a move area alternates between waiting and walking. setMoveArea arms a one-second
 * tick, moveUpdate counts down and enters the walk state, and moveByArea picks a random tile to go
 * to; moveOver or stopWalk then brings back the wait. A target flag of 1 puts it in the stop
 * state, which those two leave alone.
 */
#include "Control/Village/VillageNpcControler.h"

#include "Control/Village/VillageAreaSpriteControler.h"
#include "Control/Village/VillageMapControler.h"
#include "engine/Random.h"

using engine::Vec2;

void VillageNpcControler::initSprite(int spriteId, int spriteType) {
    VillageSpriteControler::initSprite(spriteId, spriteType);
    addShadow();
}

void VillageNpcControler::moveOver() {
    VillageSpriteControler::moveOver();
    if (_moveState == MoveState_Wait || _moveState == MoveState_Walk) setMoveState(MoveState_Wait);
}

void VillageNpcControler::stopWalk() {
    VillageSpriteControler::stopWalk();
    if (_moveState == MoveState_Wait || _moveState == MoveState_Walk) setMoveState(MoveState_Wait);
}

void VillageNpcControler::setTargetFlag(int flag) {
    _targetFlag = flag;
    setMoveState(flag == 1 ? MoveState_Stop : MoveState_Wait);
}

void VillageNpcControler::setMoveArea(int areaId) {
    if (areaId <= 0) return;
    _moveArea = areaId;
    setMoveState(MoveState_Wait);
    schedule([this](float dt) { moveUpdate(dt); }, kMoveInterval, "moveUpdate");
}

// Without a move area this does nothing, so a fixed NPC keeps state 0. The state is stored before
// the switch because moveByArea can finish at once and set Wait again, and stopWalk must already
// see Stop or it would restart the wait.
void VillageNpcControler::setMoveState(int state) {
    if (_moveArea == 0) return;
    _moveState = state;
    switch (state) {
        case MoveState_Wait: _moveCountdown = engine::random(3, 7); break;
        case MoveState_Walk:
            _moveCountdown = 0;
            moveByArea();
            break;
        case MoveState_Stop: stopWalk(); break;
        default: break;
    }
}

// Only visible, waiting ticks count: a drawn 3 goes 2, 1, 0 and the walk starts on the third.
void VillageNpcControler::moveUpdate(float) {
    if (!isVisible() || _moveState != MoveState_Wait) return;
    if (--_moveCountdown <= 0) setMoveState(MoveState_Walk);
}

void VillageNpcControler::moveByArea() {
    auto* map = VillageMapControler::current();
    VillageAreaSpriteControler* area = map ? map->getAreaMap().at(_moveArea) : nullptr;
    if (!area) {
        setMoveState(MoveState_Wait);
        return;
    }
    Vec2 tile = area->getRandomPosition();
    // A tile under the player is given up for a fresh wait; no second tile is tried in the same
    // tick.
    if (map->isPlayerAtTileCoord(tile)) {
        setMoveState(MoveState_Wait);
        return;
    }
    moveToPosition(map->positionForTileCoord(tile), 1, 0, 0, kMoveSearchLimit);
}
