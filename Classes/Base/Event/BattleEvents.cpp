/*
 * Routes battle events to the one installed responder. GameEvent::happen() calls handle(), which
 * looks the responder up and passes it the event, or calls a method without arguments where the
 * event carries no data; listeners are told afterwards, even if no responder was found. A few
 * events skip the responder and reach listeners only. The success and failure events also keep the
 * party records referenced through BattleRoleMap and can post a separate BattleEndEvent.
 */
#include "Base/Event/BattleEvents.h"

#include "Data/Role/RoleDataManager.h"
#include "engine/Log.h"

namespace {
// Borrowed pointer: nothing here deletes it, so the battle must install nullptr or a successor
// before its responder goes away.
BattleEventResponder* g_responder = nullptr;

// May return null, after logging which event came without a battle; callers must test the result.
BattleEventResponder* responderFor(const char* who) {
    if (!g_responder) engine::log("%s: no battle is installed", who);
    return g_responder;
}
}  // namespace

void setBattleEventResponder(BattleEventResponder* responder) { g_responder = responder; }
BattleEventResponder* getBattleEventResponder() { return g_responder; }

void postBattleEndEvent() { postGameEvent<BattleEndEvent>(); }

AutoFightEvent::AutoFightEvent(bool isAuto) : GameEvent(typeid(AutoFightEvent)) { _isAuto = isAuto; }
AutoFightEvent::~AutoFightEvent() = default;
void AutoFightEvent::handle() {
    if (auto* r = responderFor("AutoFightEvent")) r->autoFight(this);
}

BattleChooseOrderFinishEvent::BattleChooseOrderFinishEvent() : GameEvent(typeid(BattleChooseOrderFinishEvent)) {}
BattleChooseOrderFinishEvent::~BattleChooseOrderFinishEvent() = default;
void BattleChooseOrderFinishEvent::handle() {
    if (auto* r = responderFor("BattleChooseOrderFinishEvent")) r->chooseOrderFinish(this);
}

BattleChooseRoleEvent::BattleChooseRoleEvent() : GameEvent(typeid(BattleChooseRoleEvent)) {}
BattleChooseRoleEvent::~BattleChooseRoleEvent() = default;
void BattleChooseRoleEvent::handle() {
    // -1 in either field means no fighter was hit: position 3 with camp -1 stops here, without a
    // log line. Unset fields are 0 and pass. Listeners still hear the event, as it is not refused.
    if (_fightPos == -1 || _campId == -1) return;
    if (auto* r = responderFor("BattleChooseRoleEvent")) r->chooseRole(this);
}

BattleEndEvent::BattleEndEvent() : GameEvent(typeid(BattleEndEvent)) {}
BattleEndEvent::~BattleEndEvent() = default;
void BattleEndEvent::handle() {
    if (auto* r = responderFor("BattleEndEvent")) r->battleEnd();
}

// _roles is empty at this point, so set() only retains. A member-wise copy would take no
// references, yet both destructors would release them.
BattleRoleMap::BattleRoleMap(const BattleRoleMap& other) { set(other._roles); }
BattleRoleMap& BattleRoleMap::operator=(const BattleRoleMap& other) {
    if (this != &other) set(other._roles);
    return *this;
}
// Setting an empty map releases each record still held.
BattleRoleMap::~BattleRoleMap() { set({}); }
void BattleRoleMap::set(const std::map<int, RoleDataManager*>& roles) {
    // New records are retained before old ones are released: a record in both maps with a count of
    // 1 goes to 2 and back to 1, while the reverse order would reach 0 and free it. Null records
    // stay in the map uncounted.
    for (auto& kv : roles)
        if (kv.second) kv.second->retain();
    for (auto& kv : _roles)
        if (kv.second) kv.second->release();
    _roles = roles;
}

BattleFightSuccessEvent::BattleFightSuccessEvent() : GameEvent(typeid(BattleFightSuccessEvent)) {}
BattleFightSuccessEvent::~BattleFightSuccessEvent() = default;
void BattleFightSuccessEvent::handle() {
    if (auto* r = responderFor("BattleFightSuccessEvent")) r->fightSuccess(this);
}
// The post is synchronous: the responder's battleEnd() has already run when this returns.
void BattleFightSuccessEvent::sendBattleEndEvent() { postBattleEndEvent(); }

BattleFightFailedEvent::BattleFightFailedEvent() : GameEvent(typeid(BattleFightFailedEvent)) {}
BattleFightFailedEvent::~BattleFightFailedEvent() = default;
void BattleFightFailedEvent::handle() {
    if (auto* r = responderFor("BattleFightFailedEvent")) r->fightFailed(this);
}
void BattleFightFailedEvent::sendBattleEndEvent() { postBattleEndEvent(); }

BattleOccurEvent::BattleOccurEvent() : GameEvent(typeid(BattleOccurEvent)) {}
BattleOccurEvent::~BattleOccurEvent() = default;
void BattleOccurEvent::handle() {
    if (auto* r = responderFor("BattleOccurEvent")) r->battleOccur();
}

BattleResurgenceEvent::BattleResurgenceEvent() : GameEvent(typeid(BattleResurgenceEvent)) {}
BattleResurgenceEvent::~BattleResurgenceEvent() = default;
void BattleResurgenceEvent::handle() {
    if (auto* r = responderFor("BattleResurgenceEvent")) r->resurgence(this);
}

HpAndEnergyChangedEvent::HpAndEnergyChangedEvent(RoleController* role) : GameEvent(typeid(HpAndEnergyChangedEvent)) {
    _roleController = role;
}
HpAndEnergyChangedEvent::~HpAndEnergyChangedEvent() = default;
void HpAndEnergyChangedEvent::handle() {}

HunjiCartoonEvent::HunjiCartoonEvent(bool isShow) : GameEvent(typeid(HunjiCartoonEvent)) { _isShow = isShow; }
HunjiCartoonEvent::~HunjiCartoonEvent() = default;
void HunjiCartoonEvent::handle() {}

BattleAfterAttackEndEvent::BattleAfterAttackEndEvent() : GameEvent(typeid(BattleAfterAttackEndEvent)) {}
BattleAfterAttackEndEvent::~BattleAfterAttackEndEvent() = default;
void BattleAfterAttackEndEvent::handle() { engine::log("BattleAfterAttackEndEvent run"); }

BattlePreviousAttackEndEvent::BattlePreviousAttackEndEvent() : GameEvent(typeid(BattlePreviousAttackEndEvent)) {}
BattlePreviousAttackEndEvent::~BattlePreviousAttackEndEvent() = default;
void BattlePreviousAttackEndEvent::handle() { engine::log("BattlePreviousAttackEndEvent run"); }

BattleBuffUpdateEndEvent::BattleBuffUpdateEndEvent() : GameEvent(typeid(BattleBuffUpdateEndEvent)) {}
BattleBuffUpdateEndEvent::~BattleBuffUpdateEndEvent() = default;
void BattleBuffUpdateEndEvent::handle() {}
int BattleBuffUpdateEndEvent::getPos() const { return _pos; }
