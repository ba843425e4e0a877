// Capture: a side's whole round spent on one roll to take an enemy party
// member into the player's party.
#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/Shake.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleOrders.h"
#include "Control/Battle/BattleRef.h"
#include "Control/Battle/BattleScreens.h"
#include "Data/Role/HunshiDataManager.h"
#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

const float kShakeSeconds = 2.0f;
const float kShakeStrength = 15.0f;
const float kTipSeconds = 2.0f;

// A percentage compared with a roll from 1 to 100: 30 wins on rolls 1 to 30, 100 wins on any roll,
// and the 0 for other items on none.
int captureChance(int itemId) {
    switch (itemId) {
        case 113001: return 30;
        case 113002: return 60;
        case 113003: return 100;
        default: return 0;
    }
}

void roundGoesOn() {
    if (auto* c = BattleController::getInstance()) c->battleRoundStart();
}

}  // namespace

// Returns true to tell battleRoundStart to stop there; the capture itself takes the round further
// once its animation is over.
bool CaptureOrder::takeSideRound(BattleController& battle, RoleController& holder) const {
    // Copied before the loop, which clears the orders of the whole side, the holder's included.
    Order order = holder.getOrder();
    for (auto& kv : battle.mineRoles()) {
        // battleRoundStart runs again after the roll and would find the same capture order if it
        // were left in place. The Done state keeps the side from acting later in this round.
        kv.second->setOrder(Order{});
        kv.second->setRoleAttackState(AttackState_Done);
    }
    // The goal counts enemy positions from 20, so a goal of 25 means position 5.
    battle.shoufuOrder(order.orderId, order.goalPosition - 20);
    return true;
}

void BattleController::shoufuOrder(int itemId, int position) {
    if (_teachCatchSucceed == 1 || engine::random(1, 100) <= captureChance(itemId)) shoufuSuccess(position);
    else shoufuFailed(position);
}

void BattleController::shoufuFailed(int position) {
    // An empty position gives null here, which leads to the branch without a shake.
    RoleController* target = _enemy.at(position);
    engine::SkeletonAnimation* skeleton = target ? target->getRole() : nullptr;
    engine::Node* shaken = skeleton && skeleton->getParent() ? skeleton->getParent()->getParent() : nullptr;
    // Runs after the two seconds of shaking, when the battle may be over, so the instance is
    // checked first.
    auto after = engine::CallFunc::create([] {
        if (!BattleController::isInstance()) return;
        battleScreens()->showTips("收服失败", kTipSeconds);
        roundGoesOn();
    });
    if (!shaken) {
        engine::log("BattleController: no enemy at position %d to shake, the capture fails", position);
        // The round must go on even with nothing to shake, otherwise the battle would wait for
        // good.
        delayDo(0, [] {
            battleScreens()->showTips("收服失败", kTipSeconds);
            roundGoesOn();
        });
        return;
    }
    shaken->runAction(engine::Sequence::create(Shake::create(kShakeSeconds, kShakeStrength), after));
}

void BattleController::shoufuSuccess(int position) {
    RoleController* target = _enemy.at(position);
    engine::Node* slot = target ? target->getSlotNode() : nullptr;
    auto take = [position] {
        if (auto* c = BattleController::getInstance()) c->takeCaptured(position);
    };
    if (!slot) {
        delayDo(0, take);
        return;
    }
    // The slot shakes for 2 seconds and fades for 1, so the enemy is taken after about 3 seconds.
    slot->runAction(engine::Sequence::create(Shake::create(kShakeSeconds, kShakeStrength), engine::FadeOut::create(1.0f),
                                             engine::CallFunc::create(take)));
}

void BattleController::takeCaptured(int position) {
    if (RoleController* onPanel = _enemy.at(position))
        if (engine::Node* slot = onPanel->getSlotNode()) slot->setVisible(false);
    _enemy.erase(position);
    battleScreens()->showTips("收服成功", kTipSeconds);
    RoleController* caught = nullptr;
    // The panel entry is gone by now, so the combatant is looked up in the full list by side,
    // position and type.
    for (auto* r : _roles) {
        RoleDataManager* record = r->getRoleDataManager();
        if (r->getPlayerid() == 2 && record && record->getFightPositionField() == position &&
            record->getRoleType() == ROLE_TYPE_HUNSHI) {
            caught = r;
            break;
        }
    }
    if (caught) {
        // Freed at the end of the frame, not inside the action that called this.
        caught->retain();
        caught->autorelease();
        if (auto* member = dynamic_cast<HunshiDataManager*>(caught->getRoleDataManager()))
            postGameEvent<CatchHunshiEvent>([member](CatchHunshiEvent* e) { e->setHunshiDM(member); });
        if (engine::Node* skeleton = caught->getRole()) skeleton->removeFromParent();
        _roles.eraseObject(caught);
        // Walks over a copy, because erasing from the map being walked would break the loop.
        for (auto& kv : engine::Map<int, RoleController*>(_enemy)) {
            RoleDataManager* record = kv.second->getRoleDataManager();
            if (record && record->getFightPositionField() == position) _enemy.erase(kv.first);
        }
    }
    // Reached with or without a match. If the last enemy was taken, fightRole finds no living
    // enemy and the battle is won.
    battleRoundStart();
}
