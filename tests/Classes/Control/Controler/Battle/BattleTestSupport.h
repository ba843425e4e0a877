/*
 * Fixtures that run battles frame by frame and note which events were heard, and when. BattleTest
 * sets up the tables, a new game, a scene and the battle screens, then subscribes its log to
 * battle, task, plot and achievement events. After encounter() and occur(), runBattle() keeps
 * answering the order menu until the log holds "end" and the controller is gone. PlacedBattleTest
 * registers its own enemy side before the battle starts, and LentSkillRow swaps a skill's numbers
 * for a scope.
 */
#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../../Data/Manager/DataManagerTestSupport.h"
#include "Base/Event/BattleEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Controler/Battle/BattleController.h"
#include "Data/Manager/Role/HunjiDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Manager/Fight/FightDataManager.h"
#include "View/UI/Battle/BattleStandIns.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "Control/Controler/Battle/BattleScreens.h"
#include "Data/Manager/Player/PlayerDataManager.h"

// A skill row of the test's own values, lent to a skill record while it lives.
class TestSkillRow : public HunjiData {
public:
    // The defaults make a complete row, so a test changes just the fields it is about.
    struct Values {
        int goal = 6, attackType = 1, baseDamage = 0, attackRate = 95, attackPos = 3, effectLevel = 1;
        float hunjiRate = 1.0f;
        std::string effectName = "skill_1", attackedEffectName = "hit";
        std::vector<int> state{0}, state2{0};
    };
    // Only the key goes to the base class; the values come from _v, a copy taken here.
    TestSkillRow(const Values& v) : HunjiData(PrototypeRow{{"keyId", engine::Value(510001)}}), _v(v) {}
    int getGoal() const override { return _v.goal; }
    int getAttackType() const override { return _v.attackType; }
    int getBaseDamage() const override { return _v.baseDamage; }
    int getAttackRate() const override { return _v.attackRate; }
    int getAttackPos() const override { return _v.attackPos; }
    int getEffectLevel() const override { return _v.effectLevel; }
    float getHunjiRate() const override { return _v.hunjiRate; }
    // Returned by reference into _v, as the vectors below are, so a caller must not keep it past
    // the row's life.
    const std::string& getEffectName() const override { return _v.effectName; }
    const std::string& getAttackedEffectName() const override { return _v.attackedEffectName; }
    const std::vector<int>& getState() const override { return _v.state; }
    const std::vector<int>& getState2() const override { return _v.state2; }

private:
    Values _v;
};

// A scope guard: the record points at the test's row from construction to destruction. The old
// pointer is read before the swap and restored before _row is freed. Keep the record alive longer
// than the guard, and end nested guards on one record innermost first, or a stale row is put back.
class LentSkillRow {
public:
    LentSkillRow(HunjiDataManager* skill, const TestSkillRow::Values& v)
        : _skill(skill), _old(skill->getHunjiData()), _row(new TestSkillRow(v)) {
        _skill->setHunjiData(_row.get());
    }
    ~LentSkillRow() { _skill->setHunjiData(_old); }

private:
    HunjiDataManager* _skill;
    HunjiData* _old;
    std::unique_ptr<TestSkillRow> _row;
};

// Names of the heard events, in order, with the frame each was heard on.
class BattleEventLog {
public:
    template <class E>
    void listen(const char* name) {
        // The callback captures this, so the log must stay at one address while it listens. It
        // also keeps name as a bare pointer, which must outlive the listener; string literals do.
        GameEvent::addGameEventListener(typeid(E), this, [this, name](engine::EventCustom*) {
            names.push_back(name);
            frames.push_back(engine::host::frameIndex());
        });
    }
    // Drops every listener registered with this object as its target, so no callback can reach the
    // log after it is gone.
    ~BattleEventLog() { GameEvent::removeAllGameEventListener(this); }
    int indexOf(const std::string& name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return int(i);
        return -1;
    }
    // The two lists grow together: names[i] was heard on frame frames[i].
    std::vector<std::string> names;
    std::vector<uint64_t> frames;
};

// The sample tables, a new game, the battle's stand-in screens and a field encounter.
class BattleTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"role", "effect", "battle", "ui"});
        newGame();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        installBattleScreens();
        // Set for each test, so a value chosen by an earlier test does not carry over.
        ResurgenceUILayer::setAutoDecline(-1);
        log.listen<BattleOccurEvent>("occur");
        log.listen<BattleFightSuccessEvent>("success");
        log.listen<BattleFightFailedEvent>("failed");
        log.listen<BattleResurgenceEvent>("resurgence");
        log.listen<BattleEndEvent>("end");
        log.listen<TaskProcessEvent>("task");
        log.listen<PlotEventTriggerEvent>("trigger");
        log.listen<PlotEventProcessEvent>("reply");
        log.listen<AchievementProcessEvent>("achievement");
    }
    void TearDown() override {
        // Ending the controller comes before its screens and the fight data are cleared. The log
        // is a fixture member, so it still listens here and goes only when the fixture is
        // destroyed.
        BattleController::BattleControllerEnd();
        destroyBattleScreens();
        FightDataManager::getInstance()->clearData();
        HubTest::TearDown();
    }
    static FightDataManager* fight() { return FightDataManager::getInstance(); }
    static BattleController* battle() { return BattleController::getInstance(); }
    static void encounter() { hub()->fightWithVillageMapEnemy(1, 20002); }
    static void occur() {
        auto* e = new BattleOccurEvent();
        // The autorelease pool owns the event from here on, so nothing in this function deletes
        // it.
        e->autorelease();
        e->happen();
    }
    // Feeds the open order menu a basic attack on the first living enemy.
    static void feedOrders() {
        auto* c = battle();
        if (!c || !c->getIsChooseOrder()) return;
        RoleController* who = BattleUiLayer::getInstance()->getSelectedRole();
        // A nonzero order id means this role has been answered already; returning here avoids
        // sending a second order on a later check.
        if (!who || who->getOrder().orderId != 0) return;
        RoleController* target = c->get1RoleController(2);
        // A target at position 2 is sent as 20 + 2 = 22; with no target the number falls back to
        // 21.
        BattleUiLayer::getInstance()->sendBattleChooseOrderFinishEvent(2, 2, 1, target ? 20 + target->getFightPosition() : 21);
    }
    // Runs frames, answering menus, until the battle has ended or the limit passes.
    bool runBattle(int maxFrames = 60 * 600) {
        // The condition also does the work: it feeds orders each time it is checked. Names stay in
        // the log, so after a first battle "end" is already found and the instance check alone
        // decides.
        return engine::host::runUntil(
            [this] {
                feedOrders();
                return log.indexOf("end") >= 0 && !BattleController::isInstance();
            },
            maxFrames, 120.0);
    }
    BattleEventLog log;
};

// A battle of the party against monsters placed by hand, stopped before its first round.
class PlacedBattleTest : public BattleTest {
protected:
    // Builds the enemy side by hand, one new role for each position, and registers it as number 2
    // before occur() starts the battle. One frame is then stepped, so mine() and enemy() are meant
    // to be used after this call.
    void start(const std::vector<int>& enemyPositions) {
        encounter();
        PlayerDataManager* side = PlayerDataManager::create();
        side->setPlayerType(PLAYER_TYPE_VILLAGE);
        for (int p : enemyPositions) {
            RoleDataManager* r = hub()->createVillageEnemyRole(1);
            side->addRole(r);
            side->setRoleFight(p, r);
        }
        fight()->addFightPlayer(2, side);
        occur();
        engine::host::step();
    }
    static RoleController* mine(int p) { return battle()->mineRoles().at(p); }
    static RoleController* enemy(int p) { return battle()->enemyRoles().at(p); }
    // Keeps the list's own order, so a test can check sorting as well as membership.
    static std::vector<int> positions(const engine::Vector<RoleController*>& list) {
        std::vector<int> out;
        for (auto* r : list) out.push_back(r->getFightPosition());
        return out;
    }
    // The change is the negated current HP, so the amount fits whatever the role has left.
    static void kill(RoleController* r) { r->changeHp(-r->getCurHp()); }
    static bool wordShown(const std::string& word) {
        return battleScreens()->getCenter()->getChildByName(word) != nullptr;
    }
};

