/*
 * Turns a "Buff" row into a timed effect on one combatant and takes it back when it ends.
 * createBuffer copies the row's numbers, start() writes the effect into the carrier's effect
 * table, update() counts one turn down, and end() undoes the entry. The carrier's list decides the
 * lifetime, so end() has to be called before a buff is dropped from it.
 */
#include "Control/Battle/BuffController.h"

#include <cmath>

#include "Base/Event/TaskEvents.h"
#include "Control/Battle/RoleController.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Log.h"

BuffController* BuffController::createBuffer(int buffId, RoleController* role, int level) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<BuffData>("Buff", buffId);
    if (!row) {
        engine::log("BuffController: no \"Buff\" row %d, the buff is not added", buffId);
        return nullptr;
    }
    auto* b = new BuffController();
    b->autorelease();
    b->_roleController = role;
    b->_buffId = b->_keyId = buffId;
    b->_pos = role ? role->getPlayerid() : 0;
    b->_level = level;
    b->_round = row->getRound();
    b->_buffType = row->getBufftype();
    const auto& p = row->getParameter();
    b->_buffEffectType = p.empty() ? 0 : p[0];
    b->_hasValue = p.size() >= 2;
    b->_baseValue = b->_hasValue ? p[1] : 0;
    b->_name = row->getName();
    b->_path = row->getPath();
    return b;
}

BuffController::~BuffController() = default;

int BuffController::changeValue(int value) const {
    // Level 3 reads "Hunhuan" row 400003. With a coefficient of 1.5 a value of 10 becomes 15, and
    // -7 becomes -10, since the cut is toward zero.
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunhuanData>("Hunhuan", 400000 + _level);
    // A level without its ring row keeps the plain value.
    float coeff = row ? row->getHunjiCoeff() : 1.0f;
    return int(std::trunc(float(value) * coeff));
}

int BuffController::scaledValue() const { return _hasValue ? changeValue(_baseValue) : 0; }

void BuffController::start() {
    immediatelyAdd();
    if (_roleController && _roleController->getPlayerid() == STANDPOINT_ENEMY)
        postAchievementProcess(AchievementConditionType_StateHit, {_buffEffectType});
}

void BuffController::end() { immediatelyRemove(); }

bool BuffController::update() {
    // A buff of two rounds acts on two updates and reports true on the second; one that starts at
    // 0 rounds is out without acting.
    if (_round <= 0) return true;
    operation();
    return _round <= 0;
}

void BuffController::operation() {
    RoleController* r = _roleController;
    int v = scaledValue();
    // The value is a percentage of the maximum: -5 on a maximum of 2000 HP takes 100.
    if (r && _buffEffectType == BuffEffect_HpOverTime) r->changeHp(r->getMaxHp() * v / 100);
    if (r && _buffEffectType == BuffEffect_EnergyOverTime) r->changeMP(r->getMaxEnergy() * v / 100, true);
    _round -= 1;
}

namespace {
// Effect types whose entry is a sum of buff values, with the attribute to recompute.
void recompute(RoleController* r, int e) {
    switch (e) {
        case BuffEffect_Power: r->gaibianliliang(); break;
        case BuffEffect_Defence: r->gaibianfangyu(); break;
        case BuffEffect_Speed: r->gaibianminjie(); break;
        case BuffEffect_AttackRate: r->gaibiangongjishanghai(); break;
        case BuffEffect_AttackedRate: r->gaibianchengshoushanghai(); break;
        case BuffEffect_Accuracy: r->gaibianmingzhong(); break;
        default: break;
    }
}
bool isSum(int e) {
    return e == 101 || e == 102 || e == 103 || e == 104 || e == 113 || e == 119 || e == 124 || e == 127;
}
bool isFlag(int e) {
    return e == 107 || e == 108 || e == 111 || e == 112 || (e >= 114 && e <= 118) || (e >= 120 && e <= 123) ||
           e == 129 || e == 130;
}
}  // namespace

void BuffController::immediatelyAdd() {
    RoleController* r = _roleController;
    if (!r) return;
    int e = _buffEffectType, v = scaledValue();
    if (isSum(e)) {
        // Sums stack: an entry at 100 with buffs of 20 and -10 reads 110. The attribute derived
        // from it is stale until recompute runs.
        r->changeBuffEffect(e, r->getBuffEffect(e) + v);
        recompute(r, e);
    } else if (isFlag(e)) {
        r->changeBuffEffect(e, 1);
    } else if (e == BuffEffect_Counter1 || e == BuffEffect_Counter2) {
        r->changeBuffEffect(e, v);
    } else if (e == BuffEffect_Lethal) {
        r->zhiming();
    }
}

void BuffController::immediatelyRemove() {
    RoleController* r = _roleController;
    if (!r) return;
    int e = _buffEffectType, v = scaledValue();
    if (isSum(e)) {
        // Subtracts the same scaled value that was added, so level and base value must not change
        // while the buff runs.
        r->changeBuffEffect(e, r->getBuffEffect(e) - v);
        recompute(r, e);
    } else if (isFlag(e) || e == BuffEffect_Counter1 || e == BuffEffect_Counter2) {
        // Flags and counters hold one value, not a sum, so ending one buff clears the entry even
        // if another buff also set it.
        r->changeBuffEffect(e, 0);
    }
}
