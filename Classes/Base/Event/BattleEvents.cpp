#include "Base/Event/BattleEvents.h"

#include "Data/Manager/Role/RoleDataManager.h"
#include "engine/Log.h"

namespace {
BattleEventResponder* g_responder = nullptr;

BattleEventResponder* responderFor(const char* who) {
    if (!g_responder) engine::log("%s: no battle is installed", who);
    return g_responder;
}
}  // namespace

void setBattleEventResponder(BattleEventResponder* responder) { g_responder = responder; }
BattleEventResponder* getBattleEventResponder() { return g_responder; }

void postBattleEndEvent() {
    auto* e = new BattleEndEvent();
    e->autorelease();
    e->happen();
}

AutoFightEvent::AutoFightEvent(bool isAuto) : GameEvent(typeid(AutoFightEvent)), _isAuto(isAuto) {}
AutoFightEvent::~AutoFightEvent() = default;
void AutoFightEvent::handle() {
    if (auto* r = responderFor("AutoFightEvent")) r->autoFight(this);
}
bool AutoFightEvent::getIsAuto() const { return _isAuto; }
void AutoFightEvent::setIsAuto(bool isAuto) { _isAuto = isAuto; }

BattleChooseOrderFinishEvent::BattleChooseOrderFinishEvent() : GameEvent(typeid(BattleChooseOrderFinishEvent)) {}
BattleChooseOrderFinishEvent::~BattleChooseOrderFinishEvent() = default;
void BattleChooseOrderFinishEvent::handle() {
    if (auto* r = responderFor("BattleChooseOrderFinishEvent")) r->chooseOrderFinish(this);
}
BattleChooseOrderType BattleChooseOrderFinishEvent::getOrderType() const { return _orderType; }
void BattleChooseOrderFinishEvent::setOrderType(BattleChooseOrderType type) { _orderType = type; }
int BattleChooseOrderFinishEvent::getCampId() const { return _campId; }
void BattleChooseOrderFinishEvent::setCampId(int camp) { _campId = camp; }
int BattleChooseOrderFinishEvent::getOrderId() const { return _orderId; }
void BattleChooseOrderFinishEvent::setOrderId(int orderId) { _orderId = orderId; }
int BattleChooseOrderFinishEvent::getGoalFightPos() const { return _goalFightPos; }
void BattleChooseOrderFinishEvent::setGoalFightPos(int position) { _goalFightPos = position; }
RoleController* BattleChooseOrderFinishEvent::getRoleController() const { return _roleController; }
void BattleChooseOrderFinishEvent::setRoleController(RoleController* role) { _roleController = role; }

BattleChooseRoleEvent::BattleChooseRoleEvent() : GameEvent(typeid(BattleChooseRoleEvent)) {}
BattleChooseRoleEvent::~BattleChooseRoleEvent() = default;
void BattleChooseRoleEvent::handle() {
    if (_fightPos == -1 || _campId == -1) return;
    if (auto* r = responderFor("BattleChooseRoleEvent")) r->chooseRole(this);
}
int BattleChooseRoleEvent::getFightPos() const { return _fightPos; }
void BattleChooseRoleEvent::setFightPos(int position) { _fightPos = position; }
int BattleChooseRoleEvent::getCampId() const { return _campId; }
void BattleChooseRoleEvent::setCampId(int camp) { _campId = camp; }

BattleEndEvent::BattleEndEvent() : GameEvent(typeid(BattleEndEvent)) {}
BattleEndEvent::~BattleEndEvent() = default;
void BattleEndEvent::handle() {
    if (auto* r = responderFor("BattleEndEvent")) r->battleEnd();
}

BattleRoleMap::BattleRoleMap(const BattleRoleMap& other) { set(other._roles); }
BattleRoleMap& BattleRoleMap::operator=(const BattleRoleMap& other) {
    if (this != &other) set(other._roles);
    return *this;
}
BattleRoleMap::~BattleRoleMap() { set({}); }
void BattleRoleMap::set(const std::map<int, RoleDataManager*>& roles) {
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
bool BattleResurgenceEvent::getResurgence() const { return _resurgence; }
void BattleResurgenceEvent::setResurgence(bool resurgence) { _resurgence = resurgence; }

HpAndEnergyChangedEvent::HpAndEnergyChangedEvent(RoleController* role)
    : GameEvent(typeid(HpAndEnergyChangedEvent)), _roleController(role) {}
HpAndEnergyChangedEvent::~HpAndEnergyChangedEvent() = default;
void HpAndEnergyChangedEvent::handle() {}
RoleController* HpAndEnergyChangedEvent::getRoleController() const { return _roleController; }
void HpAndEnergyChangedEvent::setRoleController(RoleController* role) { _roleController = role; }

HunjiCartoonEvent::HunjiCartoonEvent(bool isShow) : GameEvent(typeid(HunjiCartoonEvent)), _isShow(isShow) {}
HunjiCartoonEvent::~HunjiCartoonEvent() = default;
void HunjiCartoonEvent::handle() {}
bool HunjiCartoonEvent::getIsShow() const { return _isShow; }
void HunjiCartoonEvent::setIsShow(bool isShow) { _isShow = isShow; }
std::string HunjiCartoonEvent::getPath() const { return _path; }
void HunjiCartoonEvent::setPath(const std::string& path) { _path = path; }
std::string HunjiCartoonEvent::getName() const { return _name; }
void HunjiCartoonEvent::setName(const std::string& name) { _name = name; }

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
