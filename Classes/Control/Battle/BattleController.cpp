/*
 * Runs a battle from set-up through its rounds to the reckoning of rewards. A round goes from
 * battleReset through chooseOrder and fightReady to battleRoundStart; fightRole then picks one
 * actor at a time until nobody is waiting, and detectionBuffEnd schedules the next reset. The
 * _roles list holds the combatants of both sides, while _mine and _enemy map positions to them, so
 * a removal has to touch both. Delayed steps hang on the battle scene and look the single instance
 * up again when they fire. BattleControllerStart creates that instance and BattleControllerEnd
 * takes it down.
 */
#include "Control/Battle/BattleController.h"

#include "Base/Event/BattleEvents.h"
#include "Base/Event/IllustratedProcessEvent.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Battle/BattleFloatingText.h"
#include "Control/Battle/BattleRef.h"
#include "Control/Battle/BattleScreens.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/Formula.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/HunshouDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

BattleController* BattleController::instance = nullptr;

namespace battle {
// Without a battle the call is dropped, not run at once.
void later(float seconds, const std::function<void()>& call) {
    if (auto* c = BattleController::getInstance()) c->delayDo(seconds, call);
}
// True outside a battle, so a notice is held back only when the running battle has already given
// it.
bool firstNotice(const std::string& what) {
    auto* c = BattleController::getInstance();
    return !c || c->firstNoticeOf(what);
}
}  // namespace battle

namespace {
// A step of the flow that runs only while its battle does.
// Pending steps hold combatants; they go while the battle still holds them too,
// so no combatant is freed from inside the engine's action sweep.
void stopActionsIn(engine::Node* node) {
    if (!node) return;
    node->stopAllActions();
    // Goes down the whole tree, so actions on slots and skeletons stop along with the delayed
    // steps on the scene itself.
    for (auto* child : node->getChildren()) stopActionsIn(child);
}

// Binds the method but no controller: the instance is looked up when the step fires, and without
// one nothing happens.
std::function<void()> step(void (BattleController::*member)()) {
    return [member] {
        if (auto* c = BattleController::getInstance()) (c->*member)();
    };
}
}  // namespace

BattleController* BattleController::getInstance() { return instance; }
bool BattleController::isInstance() { return instance != nullptr; }

// The pointer is cleared before the release, so code reached from the destructor already sees that
// no battle runs.
void BattleController::destroyInstance() {
    if (!instance) return;
    BattleController* c = instance;
    instance = nullptr;
    c->release();
}

BattleController::BattleController() {
    GAME_EVENT_LISTEN(BattleResurgenceEvent, this, resurgence);
}

// Combatants leave the battle while the lists still hold them. The listener set up in the
// constructor must go too, or an event could reach a freed controller.
BattleController::~BattleController() {
    engine::log("~BattleController run %d", int(_roles.size()));
    for (auto* r : _roles) r->leaveBattle();
    _mine.clear();
    _enemy.clear();
    _roles.clear();
    GameEvent::removeAllGameEventListener(this);
    removeEffectData();
}

void BattleController::BattleControllerStart(int) {
    auto* fight = FightDataManager::getInstance();
    if (!fight->hasFightRow() || !fight->getFightPlayer(1) || !fight->getFightPlayer(2)) {
        // The fight record refused the set-up; nothing to fight, and a story
        // waiting for the fight's end must still hear it.
        engine::log("BattleController: fight %d of type %d has no row or no sides, it is not fought",
                    fight->getFightId(), fight->getFightType());
        postBattleEndEvent();
        return;
    }
    if (!instance) instance = new BattleController();
    // The sides are built and the scene is filled before the scene is pushed below.
    instance->initBattle(fight->getFightPlayer(1), fight->getFightPlayer(2));
    if (SoundPlayer::isInstance()) {
        SoundPlayer::getInstance()->stopBgMusic();
        SoundPlayer::getInstance()->playBgMusic(fight->getBgmMusicId(), true);
    }
    battleScreens()->pushBattleScene();
}

// The order matters: timers and actions stop first, while the combatants they refer to still
// exist. The own records are then settled, the combatants leave, and only after that do the scene
// and the controller go.
void BattleController::BattleControllerEnd() {
    if (!instance) return;
    BattleController* c = instance;
    if (SoundPlayer::isInstance()) {
        SoundPlayer::getInstance()->stopBgMusic();
        // A field music id of 0 leaves the field silent.
        if (int music = battleScreens()->getFieldMusicId()) SoundPlayer::getInstance()->playBgMusic(music, true);
    }
    // Removes the timer that battleStart put under this target, so no first round begins after the
    // end.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(c);
    stopActionsIn(battleScreens()->getBattleScene());
    stopActionsIn(battleScreens()->createFieldLayer());
    battleScreens()->popBattleScene();
    c->fightEvaluate();
    for (auto* r : c->_roles) r->leaveBattle();
    battleScreens()->destroyBattleScene();
    destroyInstance();
}

// Adds to far but never clears it, so the two calls together tell whether either side reaches
// beyond position 6. A record that yields no controller is left out of both the map and the list.
void BattleController::addSide(PlayerDataManager* side, int standpoint, bool& far) {
    engine::Map<int, RoleController*>& map = standpoint == STANDPOINT_SELF ? _mine : _enemy;
    for (auto& kv : side->getRoleMap_Fight()) {
        RoleDataManager* record = kv.second;
        RoleController* r = RoleController::create(record, standpoint);
        if (!r) continue;
        map.insert(record->getFightPosition(), r);
        _roles.pushBack(r);
        if (record->getFightPosition() > 6) far = true;
    }
}

void BattleController::initBattle(PlayerDataManager* own, PlayerDataManager* enemy) {
    BattleScreens* screens = battleScreens();
    _background = screens->createFieldLayer();
    if (_background && !_background->getParent()) screens->getBattleScene()->addChild(_background);
    _player1 = own;
    _player2 = enemy;
    bool far = false;
    if (own) addSide(own, STANDPOINT_SELF, far);
    if (enemy) addSide(enemy, STANDPOINT_ENEMY, far);
    // Seeing a HUNSHI enemy records it, its martial souls and its spirits as met, while a HUNSHOU
    // enemy is recorded as owned at once. A member with key id 0 is skipped, though its souls and
    // spirits still count.
    for (auto& kv : _enemy) {
        RoleDataManager* record = kv.second->getRoleDataManager();
        if (record->getRoleType() == ROLE_TYPE_HUNSHI) {
            auto* member = static_cast<HunshiDataManager*>(record);
            if (member->getKeyId() != 0) sendIllustratedProcessEvent(member->getKeyId(), IllustratedStatus_Met);
            for (auto* w : member->getWuhunList()) sendIllustratedProcessEvent(w->getKeyId(), IllustratedStatus_Met);
            for (auto* h : member->getHunlingList())
                sendIllustratedProcessEvent(h->getKeyId(), IllustratedStatus_Met);
        } else if (record->getRoleType() == ROLE_TYPE_HUNSHOU) {
            sendIllustratedProcessEvent(record->getKeyId(), IllustratedStatus_Owned);
        }
    }
    // One combatant at position 7, 8 or 9 on either side is enough to shrink the whole layer to
    // 0.8.
    screens->setLayerScale(far ? 0.8f : 1.0f);
    screens->setMineRoles();
    screens->setEnemyRoles();
    // Comes after both sides are in place, so passives are checked against the full line-up.
    updatePassive();
    delayDo(0.5f, [] {
        if (auto* c = getInstance()) c->battleStart(0);
    });
    delayDo(1.0f, step(&BattleController::checkEnemyQuality));
}

void BattleController::sendIllustratedProcessEvent(int keyId, int status) {
    postGameEvent<IllustratedProcessEvent>([&](IllustratedProcessEvent* e) {
        e->setKeyId(keyId);
        e->setIllustratedType(static_cast<IllustratedStatus>(status));
    });
}

PlayerDataManager* BattleController::getPlayerById(int side) const { return side == 1 ? _player1 : _player2; }

engine::Map<int, RoleController*> BattleController::getRolesByPlayerid(int side) const { return rolesOfSide(side); }

// Any side other than STANDPOINT_SELF counts as the enemy. Returns the live map, whereas
// getRolesByPlayerid hands out a copy that stays valid while the battle changes.
const engine::Map<int, RoleController*>& BattleController::rolesOfSide(int side) const {
    return side == STANDPOINT_SELF ? _mine : _enemy;
}

// Compares the position the controller reports, not the map key, and finds fallen combatants as
// well.
RoleController* BattleController::getPlayerRoleControllerWithPos(int position) const {
    for (auto& kv : _mine)
        if (kv.second->getFightPosition() == position) return kv.second;
    return nullptr;
}

RoleController* BattleController::getEnemyRoleControllerWithPos(int position) const {
    for (auto& kv : _enemy)
        if (kv.second->getFightPosition() == position) return kv.second;
    return nullptr;
}

void BattleController::updatePassive() {
    // A copy, so a passive that adds or removes combatants cannot upset the loop.
    engine::Vector<RoleController*> roles = _roles;
    for (auto* r : roles) r->checkPassive();
}

// Even 0 seconds moves the call off the current call stack and into the scene's actions, which the
// round flow uses to avoid nesting step in step. Without a scene the call is lost, and it is
// skipped if the battle is gone when its time comes.
void BattleController::delayDo(float seconds, const std::function<void()>& call) {
    engine::Node* scene = battleScreens()->getBattleScene();
    if (!scene) return;
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([call] {
        if (BattleController::isInstance()) call();
    })));
}

// Keeps each name once, so removeEffectData unloads each file a single time.
void BattleController::recordEffectName(const std::string& name) {
    for (const auto& n : _effectNames)
        if (n == name) return;
    _effectNames.push_back(name);
}

// The insert succeeds only for a text not seen before in this battle, so the answer is true
// exactly once for each.
bool BattleController::firstNoticeOf(const std::string& what) { return _noticed.insert(what).second; }

void BattleController::removeEffectData() {
    for (const auto& n : _effectNames)
        engine::armature::ArmatureDataManager::getInstance()->removeArmatureFileInfo(n + ".ExportJson");
}

void BattleController::fightEvaluate() {
    for (auto& kv : _mine) kv.second->getRoleDataManager()->makeSureLive();
}

// ---- round flow ----

void BattleController::battleStart(float) {
    auto* fight = FightDataManager::getInstance();
    if (fight->canPlaySoundEffect() && SoundPlayer::isInstance())
        SoundPlayer::getInstance()->playEffectMusic(5041 + engine::random(1, 4));
    for (auto* r : _roles) {
        r->wuhunzhanshi();
        r->getRoleDataManager()->resetHunji();
    }
    // Filed under this controller as target, which is how BattleControllerEnd can cancel it.
    engine::Director::getInstance()->getScheduler()->schedule(
        [](float dt) {
            if (auto* c = getInstance()) c->battleFighting(dt);
        },
        this, 1.0f, 0, 1.5f, false, "battleFighting");
}

void BattleController::battleFighting(float) { battleReset(); }

// Opens each round, the first included. Cooldowns advance for fallen combatants too, and old
// orders must be cleared because chooseOrder asks only for roles whose order id is 0.
void BattleController::battleReset() {
    ++_round;
    for (auto* r : _roles) {
        r->getRoleDataManager()->hunjiCoolDownUpdate();
        r->setRoleAttackState(AttackState_Wait);
        r->setOrder(Order{});
        if (r->getRoleLiveState() == LiveState_Live)
            if (auto* s = r->getRole()) s->setVisible(true);
        r->resetAiData();
    }
    chooseOrder(0);
}

// Handles one role per call. It stops at the first living own role without an order and shows the
// panel for it; a later call passes over roles that have one. Once nobody is left, or at once in
// auto fight, the round moves on to fightReady.
void BattleController::chooseOrder(float) {
    _isChooseOrder = true;
    battleScreens()->setAllPanelOpen();
    if (!_isAutoFight) {
        for (int p = 1; p <= 9; ++p) {
            RoleController* r = _mine.at(p);
            if (!r || r->getOrder().orderId != 0) continue;
            if (r->getRoleLiveState() == LiveState_Live) {
                _chooseRole = r;
                setChooseRole();
                battleScreens()->showBattleUILayer(r, _chooseIndex);
                // Counts the panels shown in this round; fightReady sets it back to 1 for the
                // next.
                _chooseIndex += 1;
                return;
            }
            // Any id other than 0 marks the fallen role as dealt with, so it does not hold up the
            // choice.
            r->setOrder(Order{-3, 0, 0});
            r->setIsDaiji(true);
        }
    }
    _isChooseOrder = false;
    fightReady();
}

void BattleController::setChooseRole() { resetFrame(); }

void BattleController::fightReady() {
    _chooseIndex = 1;
    resetFrame();
    // Runs after the player's choices are complete. In auto fight the own side gets its orders
    // here as well.
    doAi();
    detectionBuffStart();
}

void BattleController::doAi() {
    if (_isAutoFight)
        for (auto& kv : _mine) kv.second->doAi(true);
    for (auto& kv : _enemy)
        if (kv.second->getIsAutoAttack()) kv.second->doAi(false);
}

void BattleController::detectionBuffStart() { battleRoundStart(); }

// Also entered again after a failed escape or capture, so the order that took the round has to be
// gone by then.
void BattleController::battleRoundStart() {
    // An escape goes before a capture; either takes the whole side's round.
    for (OrderKind kind : {OrderKind::Escape, OrderKind::Capture})
        for (int p = 1; p <= 9; ++p) {
            RoleController* r = _mine.at(p);
            if (!r) continue;
            const BattleOrder& order = BattleOrder::of(r->getOrder().orderId);
            // A taken round ends the search; the order then carries the flow on by itself.
            if (order.kind() == kind && order.takeSideRound(*this, *r)) return;
        }
    battleRoleStart();
}

void BattleController::battleRoleStart() { fightRole(); }

// Starts at most one actor; battleRoleEnd leads back here for the next, and with nobody waiting
// the round ends.
void BattleController::fightRole() {
    if (_showTestState == 1) _showTestState = 0;
    // Returns without scheduling anything, so the flow rests until this is called again.
    if (_isTeshuDeadEffect) return;
    // Tested before each actor, so a battle decided in mid-round does not play out the remaining
    // turns.
    if (checkBattleResult()) return;
    for (auto* r : _roles)
        if (auto* s = r->getRole()) s->setColor(engine::Color3B(255, 255, 255));
    if (RoleController* actor = getExecuteRole()) fightWaiting(actor);
    else battleRoundEnd();
}

// Ranks anew on each call, so a speed changed during the round counts for those still waiting.
RoleController* BattleController::getExecuteRole() {
    std::vector<RoleController*> ranking;
    ranking.reserve(_roles.size());
    for (auto* c : _roles) {
        // Inserts in falling order of speed. Equal speeds keep their order in _roles: 50, 80, 50
        // gives the second, the first, then the third. The own side was added first, so it wins
        // ties.
        auto at = ranking.begin();
        while (at != ranking.end() && (*at)->getCurSpeed() >= c->getCurSpeed()) ++at;
        ranking.insert(at, c);
    }
    for (auto* r : ranking)
        if (r->getRoleAttackState() == AttackState_Wait && r->getRoleLiveState() == LiveState_Live) {
            // Marked before the turn is played, so no later call in this round can pick the same
            // role.
            r->setRoleAttackState(AttackState_Done);
            return r;
        }
    return nullptr;
}

void BattleController::fightWaiting(RoleController* actor) {
    battleScreens()->setIsShowSuper(false);
    _nowController = actor;
    if (engine::Node* slot = actor->getSlotNode()) {
        // Lifts the actor above the others for its turn. battleRoleEnd takes the same 1000 off, so
        // the two must stay paired or the slot's order drifts.
        if (engine::Node* parent = slot->getParent()) parent->reorderChild(slot, slot->getLocalZOrder() + 1000);
        engine::log("zorder = %d", slot->getLocalZOrder());
    }
    for (auto* r : _roles)
        if (r->getRoleLiveState() == LiveState_Live)
            if (auto* s = r->getRole()) s->setVisible(true);
    BattleRef<RoleController> hold(actor);
    delayDo(0, [hold] {
        if (auto* c = getInstance()) c->fighting(hold.get());
    });
}

// The order id selects the BattleOrder, which plays the turn; this class does not branch on kinds
// of order here.
void BattleController::fighting(RoleController* actor) {
    BattleOrder::of(actor->getOrder().orderId).turn(*this, *actor);
}

void BattleController::fightStart(RoleController* actor) {
    BattleRef<RoleController> hold(actor);
    // Deferred by one step; an actor with hunji data shows its flash first, the others go straight
    // to their order.
    delayDo(0, [hold] {
        if (hold->getHunjiDataManager()) hold->showFlashlight();
        else hold->executeOrder();
    });
}

void BattleController::battleRoleEnd(RoleController* actor) {
    if (engine::Node* slot = actor->getSlotNode())
        if (engine::Node* parent = slot->getParent()) parent->reorderChild(slot, slot->getLocalZOrder() - 1000);
    battleRoleStart();
}

void BattleController::battleRoundEnd() { detectionBuffEnd(); }

// Goes through delayDo so that the next round starts on a fresh call stack; called directly, every
// round would nest inside the one before.
void BattleController::detectionBuffEnd() { delayDo(0, step(&BattleController::battleReset)); }

void BattleController::shouwuhunHuanyuan() {
    for (auto& kv : _mine) kv.second->shouwuhunHuanyuan();
}

void BattleController::qiwuhunZhanshi() {
    for (auto& kv : _mine) {
        RoleDataManager* record = kv.second->getRoleDataManager();
        if (record->getRoleType() != ROLE_TYPE_HUNSHI) continue;
        WuhunDataManager* soul = static_cast<HunshiDataManager*>(record)->getCurrentWuhun();
        if (!soul || !soul->getWuhunData()) continue;
        // The skin name is compared as text; souls with other values, and members without a
        // current soul, are passed over.
        const std::string& code = soul->getWuhunData()->getWuhunSkinName();
        if (code == "3" || code == "2") kv.second->wuhunzhanshi();
    }
}

// ---- result and reckoning ----

bool BattleController::checkMineRoleState() const {
    for (auto& kv : _mine)
        if (kv.second->getRoleLiveState() == LiveState_Live) return true;
    return false;
}

bool BattleController::checkEnemyRoleState() const {
    for (auto& kv : _enemy)
        if (kv.second->getRoleLiveState() == LiveState_Live) return true;
    return false;
}

// True means the end is already scheduled, 1.5 seconds away, and the caller must not continue the
// round. The own side is tested first, so if nobody lives on either side the battle is lost.
bool BattleController::checkBattleResult() {
    engine::Node* scene = battleScreens()->getBattleScene();
    if (!checkMineRoleState()) {
        scene->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::CallFunc::create([] {
            if (auto* c = getInstance()) c->battleEnd(false);
        })));
        return true;
    }
    if (checkEnemyRoleState()) return false;
    shouwuhunHuanyuan();
    qiwuhunZhanshi();
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::CallFunc::create([] {
        if (auto* c = getInstance()) c->battleEnd(true);
    })));
    return true;
}

void BattleController::battleEnd(bool win) {
    std::map<int, RoleDataManager*> roles;
    for (auto& kv : _mine) {
        RoleDataManager* record = kv.second->getRoleDataManager();
        // Records without a positive id are left out of the map that the result events carry.
        if (record->getUId() > 0) roles[record->getFightPosition()] = record;
    }
    if (win) {
        engine::log("i am win");
        // Comes before the event, so its listeners see records that already hold the gains.
        battleCalculation();
        postGameEvent<BattleFightSuccessEvent>([&](BattleFightSuccessEvent* e) { e->setRoleMap(roles); });
    } else {
        engine::log("i am lose");
        postGameEvent<BattleFightFailedEvent>([&](BattleFightFailedEvent* e) { e->setRoleMap(roles); });
    }
}

// Pays out in one of two ways: years for spirits when the fight has a slt id above 0, otherwise
// experience. Both count the enemies still in _enemy, fallen ones included, while a captured one
// has been erased and adds nothing.
void BattleController::battleCalculation() {
    auto* fight = FightDataManager::getInstance();
    if (fight->getFightSltId() > 0) {
        int sum = 0;
        for (auto& kv : _enemy) {
            RoleDataManager* record = kv.second->getRoleDataManager();
            if (record->getRoleType() == ROLE_TYPE_HUNSHI)
                sum += static_cast<HunshiDataManager*>(record)->getHunshouYearWithLevel();
            else if (record->getRoleType() == ROLE_TYPE_HUNSHOU)
                sum += static_cast<HunshouDataManager*>(record)->getYear();
        }
        int years = Formula_HunlingGetYear(sum);
        for (auto& kv : _mine) {
            RoleDataManager* record = kv.second->getRoleDataManager();
            if (record->getRoleType() != ROLE_TYPE_HUNSHI) continue;
            // Each living member gets the full number of years, not a share of it; a fallen one
            // gets 0.
            static_cast<HunshiDataManager*>(record)->addHunlingYear(record->isLive() ? years : 0);
        }
        return;
    }
    int n = int(_mine.size());
    // Guards the division below.
    if (n == 0) return;
    int levels = 0;
    for (auto& kv : _mine) levels += kv.second->getRoleDataManager()->getLevel();
    // Whole-number average: levels 10, 11 and 13 make 34, and 34 / 3 gives 11.
    int avg = levels / n;
    int total = 0;
    for (auto& kv : _enemy) {
        RoleDataManager* e = kv.second->getRoleDataManager();
        total += Formula_RoleGetExp(e->getLevel(), fight->getExpAddition(), e->getStar(), avg, n);
    }
    for (auto& kv : _mine) {
        RoleDataManager* record = kv.second->getRoleDataManager();
        if (record->getRoleType() != ROLE_TYPE_HUNSHI) continue;
        // As with the years, the total is not divided among the living; only the formula above
        // takes the size of the side into account.
        static_cast<HunshiDataManager*>(record)->addHunli(record->isLive() ? total : 0, 0);
    }
}

// Brings the own side back and goes on with a new round, unless the check finds the battle decided
// after all.
void BattleController::resurgence(BattleResurgenceEvent* event) {
    if (!event->getResurgence()) return;
    for (auto& kv : _mine) kv.second->resurgence();
    // Auto fight is switched off, so the player gives the orders in the next round.
    _isAutoFight = false;
    if (!checkBattleResult()) detectionBuffEnd();
    if (SoundPlayer::isInstance()) {
        SoundPlayer::getInstance()->stopBgMusic();
        SoundPlayer::getInstance()->playBgMusic(FightDataManager::getInstance()->getBgmMusicId(), true);
    }
}

void BattleController::checkEnemyQuality() {
    if (!FightDataManager::getInstance()->canCatch()) return;
    for (auto& kv : _enemy) {
        RoleDataManager* record = kv.second->getRoleDataManager();
        if (record->getRoleType() != ROLE_TYPE_HUNSHI) continue;
        int star = record->getStar();
        // One match is enough: the tip shows once, however many such enemies there are.
        if (star >= 3 && star <= 5) {
            battleScreens()->showTips("出现紫色以上品质魂师！赶紧收复其成为伙伴吧！", 2.0f);
            return;
        }
    }
}

// Living roles run off one after another from position 9 down, 0.3 seconds apart; the fallen take
// up no time. With three alive they start at 0, 0.3 and 0.6 seconds.
void BattleController::escapeSuccess() {
    int count = 0;
    for (int p = 9; p >= 1; --p) {
        RoleController* r = _mine.at(p);
        if (!r || r->getRoleLiveState() != LiveState_Live) continue;
        BattleRef<RoleController> hold(r);
        delayDo(float(count) * 0.3f, [hold] {
            if (engine::Node* slot = hold->getSlotNode())
                slot->runAction(engine::MoveBy::create(0.5f, engine::Vec2(-1000, 0)));
            if (auto* s = hold->getRole()) s->setScaleX(1.0f);
        });
        count += 1;
    }
    // Waits for the last run of 0.5 seconds and a little more: with three runners the battle ends
    // 0.9 + 0.7 = 1.6 seconds after the start.
    delayDo(float(count) * 0.3f + 0.5f + 0.2f, [] {
        if (auto* c = getInstance())
            for (int p = 1; p <= 9; ++p)
                if (RoleController* r = c->_mine.at(p))
                    if (auto* s = r->getRole()) s->stopAllActions();
        postBattleEndEvent();
    });
}

// Each slot jerks 100 to the left and back, so it ends where it began, and 1.25 seconds after the
// start the round resumes.
void BattleController::escapeFailed() {
    for (int p = 1; p <= 9; ++p) {
        RoleController* r = _mine.at(p);
        if (!r) continue;
        if (engine::Node* slot = r->getSlotNode())
            slot->runAction(engine::Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(-100, 0)),
                                                     engine::MoveBy::create(0.15f, engine::Vec2(100, 0))));
    }
    delayDo(0.1f + 0.15f + 1.0f, step(&BattleController::battleRoundStart));
}

// ---- targets ----

RoleController* BattleController::getRoleController(int side, int position, int liveState) const {
    // Position and live state must both match, so a fallen role at the position does not hide a
    // living one there.
    for (auto& kv : rolesOfSide(side))
        if (kv.second->getFightPosition() == position && kv.second->getRoleLiveState() == liveState) return kv.second;
    return nullptr;
}

// The lowest living position wins; null means the side has nobody left.
RoleController* BattleController::get1RoleController(int side) const {
    for (int p = 1; p <= 9; ++p)
        if (RoleController* r = getRoleController(side, p, LiveState_Live)) return r;
    return nullptr;
}

// Collects the living roles of one line of the 3 by 3 field. Codes 4, 8 and 9 use runs such as 1,
// 2, 3; codes 5 and 10 use every third position, such as 1, 4, 7. Other codes give an empty list.
engine::Vector<RoleController*> BattleController::get3RoleController(int side, AttackType code, int position,
                                                                    bool around) const {
    engine::Vector<RoleController*> out;
    std::vector<std::vector<int>> groups;
    if (code == 4 || code == 8 || code == 9) groups = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    else if (code == 5 || code == 10) groups = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}};
    else return out;
    auto take = [&](const std::vector<int>& g) {
        for (int p : g)
            if (RoleController* r = getRoleController(side, p, LiveState_Live)) out.pushBack(r);
    };
    if (around) {
        // Keeps the group index below within 0 to 2.
        if (position < 1 || position > 9) return out;
        bool row = code == 4 || code == 8 || code == 9;
        // Picks the line containing the position. For 5 the index is 1 either way, giving 4, 5, 6
        // or 2, 5, 8; for 9 the remainder is 0, which stands for the third line, 3, 6, 9.
        take(row ? groups[size_t((position - 1) / 3)] : groups[size_t(position % 3 == 0 ? 2 : position % 3 - 1)]);
        return out;
    }
    // Without a centre, the first line with anyone alive is taken, so a line further back is
    // reached only when those before it are empty.
    for (const auto& g : groups) {
        take(g);
        if (!out.empty()) break;
    }
    return out;
}

// Puts the markers of both sides back to their resting state, before a role is chosen and again
// before the fighting starts.
void BattleController::resetFrame() {
    for (auto* r : _roles) {
        r->setChooseState(true);
        if (auto* s = r->getYingzi()) s->setVisible(true);
        if (auto* s = r->getGuanghuan()) s->setVisible(false);
        if (auto* s = r->getChooseArrow()) {
            s->setVisible(false);
            s->stopAllActions();
        }
    }
}

void BattleController::hideRole() {
    for (auto* r : _roles)
        if (engine::Node* slot = r->getSlotNode()) slot->setVisible(false);
}
