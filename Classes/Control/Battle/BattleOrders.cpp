/*
 * Maps an order id to one shared, stateless order object and carries out what that kind does in a
 * turn. BattleOrder::of() searches the range table, and the object found acts on the battle and
 * actor passed in. Turns that do not lead to fightStart() finish with the actor's
 * updateBuffStart().
 */
#include "Control/Battle/BattleOrders.h"

#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleFloatingText.h"
#include "Control/Battle/RoleController.h"
#include "Data/Role/HunjiDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
const NoOrder kNone;
const DefendOrder kDefend;
const EscapeOrder kEscape;
const CaptureOrder kCapture;
const SkillOrder kSkill;
const ItemOrder kItem;

// The capture row must stand before the item row, whose range contains it: 113002 is a capture,
// 113004 an item. Ids in the gaps, such as -2 or 2000, match no row and become no order.
const OrderKindRow kRows[] = {
    {0, 0, &kNone},
    {-1, -1, &kEscape},
    {-3, -3, &kDefend},
    {113001, 113003, &kCapture},
    {1, 1999, &kSkill},
    {100000, 2147483647, &kItem},
};
}  // namespace

const OrderKindRow* orderKindRows(int& count) {
    count = int(sizeof kRows / sizeof kRows[0]);
    return kRows;
}

const BattleOrder& BattleOrder::of(int orderId) {
    for (const auto& row : kRows)
        if (orderId >= row.low && orderId <= row.high) return *row.order;
    return kNone;
}

void NoOrder::turn(BattleController&, RoleController& actor) const {
    engine::log("BattleOrder: order %d is no order, the turn ends", actor.getOrder().orderId);
    actor.updateBuffStart();
}

void DefendOrder::turn(BattleController&, RoleController& actor) const {
    StateText::create("fangyu", actor.getRolePos(), StateTextType_Picture);
    actor.updateBuffStart();
}

bool EscapeOrder::takeSideRound(BattleController& battle, RoleController&) const {
    // Orders are wiped and everyone on the player's side is marked done before the roll, so the
    // attempt costs the whole side its round either way. A roll of 59 escapes, 60 fails.
    for (auto& kv : battle.mineRoles()) {
        kv.second->setOrder(Order{});
        kv.second->setRoleAttackState(AttackState_Done);
    }
    if (engine::random(1, 100) <= 59) battle.escapeSuccess();
    else battle.escapeFailed();
    return true;
}

void EscapeOrder::turn(BattleController&, RoleController& actor) const { actor.updateBuffStart(); }

void ActingOrder::turn(BattleController& battle, RoleController& actor) const {
    // Must run before the skill is fetched on the next line; the skill may still be null, and the
    // log then shows the order id.
    actor.initHunjiDataManager();
    HunjiDataManager* skill = actor.getHunjiDataManager();
    engine::log("camp = %d,position = %d,skillid = %d", actor.getPlayerid(), actor.getFightPosition(),
                skill ? skill->getKeyId() : actor.getOrder().orderId);
    if (actor.giveup() || actor.wulifenyin() || actor.hunlifengyin() || actor.mabi() || actor.bingfeng() ||
        actor.jingu()) {
        StateText::create("wufaxingdong", actor.getRolePos(), StateTextType_Picture);
        actor.updateBuffStart();
        return;
    }
    // Energy is checked for side 1 alone. Energy equal to the cost is enough: with a cost of 30,
    // 30 acts and 29 is refused.
    if (actor.getPlayerid() == 1 && skill && skill->getHunjiData() &&
        actor.getCurEnergy() < skill->getHunjiData()->getHunliCost()) {
        StateText::create("hunlibuzu", actor.getRolePos(), StateTextType_Picture);
        actor.updateBuffStart();
        return;
    }
    battle.fightStart(&actor);
}
