// The battle events and their answers: start and end, orders, results, revival.
// The battle answers once the start-up has installed its screens
// (installBattleScreens); before that the events only reach their listeners.
#include "Base/Event/BattleEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleScreens.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/RoleDataManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Handlers call this before they touch battleScreens() or the controller; on false they return,
// and the log names the event that went unanswered.
bool battleInstalled(const char* who) {
    if (!battleScreensInstalled()) engine::log("%s: no battle is installed", who);
    return battleScreensInstalled();
}

}  // namespace

void postBattleEndEvent() { postGameEvent<BattleEndEvent>(); }

// Each event hands its own typeid to the base, because while the GameEvent constructor runs,
// typeid(*this) would still name GameEvent.
AutoFightEvent::AutoFightEvent(bool isAuto) : GameEvent(typeid(AutoFightEvent)) { _isAuto = isAuto; }
AutoFightEvent::~AutoFightEvent() = default;
void AutoFightEvent::handle() {
    if (!battleInstalled("AutoFightEvent")) return;
    if (auto* c = BattleController::getInstance()) c->setIsAutoFight(getIsAuto());
}

BattleChooseOrderFinishEvent::BattleChooseOrderFinishEvent() : GameEvent(typeid(BattleChooseOrderFinishEvent)) {}
BattleChooseOrderFinishEvent::~BattleChooseOrderFinishEvent() = default;
void BattleChooseOrderFinishEvent::handle() {
    if (!battleInstalled("BattleChooseOrderFinishEvent")) return;
    RoleController* role = getRoleController();
    if (!role) {
        engine::log("BattleChooseOrderFinishEvent: no combatant, the order is dropped");
        return;
    }
    // The order is stored before the catch branch below, which looks at each role's order id to
    // see who still lacks one.
    role->setOrder(Order{getOrderId(), getGoalFightPos(), getCampId()});
    // For a catch order, own roles whose order id is still 0 get order 1 with position and camp 0.
    // Roles that already have an order keep it.
    if (getOrderType() == BattleChooseOrderType_Catch)
        if (auto* c = BattleController::getInstance())
            for (auto& kv : c->mineRoles())
                if (kv.second->getOrder().orderId == 0) kv.second->setOrder(Order{1, 0, 0});
    battleScreens()->setAllPanelClose();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene there is nothing to carry the delay, so chooseOrder(0) is not
    // called.
    if (!scene) return;
    // The callback captures nothing and asks for the controller again, since the battle may be
    // over when the 0.1 seconds have passed.
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([] {
        if (auto* c = BattleController::getInstance()) c->chooseOrder(0);
    })));
}

BattleChooseRoleEvent::BattleChooseRoleEvent() : GameEvent(typeid(BattleChooseRoleEvent)) {}
BattleChooseRoleEvent::~BattleChooseRoleEvent() = default;
void BattleChooseRoleEvent::handle() {
    // -1 marks a position or camp that was not set; either one ends the handler quietly, before
    // the installed check can log.
    if (_fightPos == -1 || _campId == -1) return;
    if (!battleInstalled("BattleChooseRoleEvent")) return;
    if (auto* c = BattleController::getInstance()) c->setChooseRole();
}

BattleEndEvent::BattleEndEvent() : GameEvent(typeid(BattleEndEvent)) {}
BattleEndEvent::~BattleEndEvent() = default;
// Closes the battle in a fixed order: roles are unlocked, the controller ends, the screens clean
// up, and then tasks, plots and achievements are told. The result has to be booked by win() or
// lose() before this runs, because it is just read here.
void BattleEndEvent::handle() {
    if (!battleInstalled("BattleEndEvent")) return;
    auto* fight = FightDataManager::getInstance();
    // Without a DataManager the player comes from the fight data instead, and may be null.
    PlayerDataManager* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager()
                                                          : fight->getFightPlayer(1);
    if (player) player->unLockFightRoles();
    BattleController::BattleControllerEnd();
    battleScreens()->battleEndProcess();
    // The order is the message format: type, result, fight id, map id, slt id. The achievement
    // notice below leaves out the fight id, so its map id is third, not fourth.
    std::vector<int> five{fight->getFightType(), fight->getFightResult(), fight->getFightId(),
                          fight->getFightMapId(), fight->getFightSltId()};
    postTaskProcess(TaskConditionType_Fight, five);
    postPlotEventTrigger("fightover", five);
    postPlotEventProcess("fightover", {fight->getFightResult()});
    postAchievementProcess(AchievementConditionType_Fight, {fight->getFightType(), fight->getFightResult(),
                                                             fight->getFightMapId(), fight->getFightSltId()});
}

// _roles starts empty here, so set() retains the copied roles and has nothing to release.
BattleRoleMap::BattleRoleMap(const BattleRoleMap& other) { set(other._roles); }
BattleRoleMap& BattleRoleMap::operator=(const BattleRoleMap& other) {
    if (this != &other) set(other._roles);
    return *this;
}
// Setting an empty map releases each role this one retained.
BattleRoleMap::~BattleRoleMap() { set({}); }
// Retains the new roles before releasing the old ones. A role in both maps whose sole reference is
// held here goes from 1 to 2 and back to 1; the other way round it would reach 0 and be destroyed
// while still needed.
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
    if (!battleInstalled("BattleFightSuccessEvent")) return;
    // Booked before either path, so the end event and the calculation screen both come after the
    // win.
    FightDataManager::getInstance()->win();
    // With no roles to show a calculation for, the battle ends at once; otherwise the end event is
    // not posted from here.
    if (roleMap().empty()) {
        sendBattleEndEvent();
        return;
    }
    battleScreens()->showCalculation(roleMap(), FightResult_Win);
}
void BattleFightSuccessEvent::sendBattleEndEvent() { postBattleEndEvent(); }

BattleFightFailedEvent::BattleFightFailedEvent() : GameEvent(typeid(BattleFightFailedEvent)) {}
BattleFightFailedEvent::~BattleFightFailedEvent() = default;
void BattleFightFailedEvent::handle() {
    if (!battleInstalled("BattleFightFailedEvent")) return;
    auto* fight = FightDataManager::getInstance();
    // Revival is offered when there are roles to show and the fight data allows it. The loss is
    // not booked on this path: BattleResurgenceEvent does that if the offer is declined.
    if (!roleMap().empty() && fight->canResurrection()) {
        battleScreens()->showResurgence();
        battleScreens()->showCalculation(roleMap(), FightResult_Lose);
        return;
    }
    // No offer to decline: the loss is booked here, so the end's notices carry result 2.
    fight->lose();
    sendBattleEndEvent();
}
void BattleFightFailedEvent::sendBattleEndEvent() { postBattleEndEvent(); }

BattleOccurEvent::BattleOccurEvent() : GameEvent(typeid(BattleOccurEvent)) {}
BattleOccurEvent::~BattleOccurEvent() = default;
// The type is read once, so the plot trigger and the controller get the same value; the screens
// follow after the controller has started.
void BattleOccurEvent::handle() {
    if (!battleInstalled("BattleOccurEvent")) return;
    int type = FightDataManager::getInstance()->getFightType();
    postPlotEventTrigger("fight", {type});
    BattleController::BattleControllerStart(type);
    battleScreens()->battleOccurProcess();
}

BattleResurgenceEvent::BattleResurgenceEvent() : GameEvent(typeid(BattleResurgenceEvent)) {}
BattleResurgenceEvent::~BattleResurgenceEvent() = default;
void BattleResurgenceEvent::handle() {
    if (!battleInstalled("BattleResurgenceEvent")) return;
    // Accepting needs no booking here; declining records the loss that BattleFightFailedEvent left
    // open.
    if (!getResurgence()) FightDataManager::getInstance()->lose();
}
HpAndEnergyChangedEvent::HpAndEnergyChangedEvent(RoleController* role) : GameEvent(typeid(HpAndEnergyChangedEvent)) {
    _roleController = role;
}
HpAndEnergyChangedEvent::~HpAndEnergyChangedEvent() = default;
// No answer of its own: the event just carries the role to its listeners.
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
