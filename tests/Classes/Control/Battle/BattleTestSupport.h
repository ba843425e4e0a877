/*
 * Fixtures that play whole battles with no one at the controls. BattleTest prepares the tables, a
 * new game, a scene and the battle screens, then records battle events as text lines. A test calls
 * encounter() and then occur(); runBattle() steps frames, with feedOrders() answering the order
 * menu, until the end event is heard and the controller is gone. PlacedBattleTest puts in a
 * hand-built enemy side between those two calls. LentSkillRow gives a skill chosen numbers for the
 * length of a scope.
 */
#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../Data/Hub/DataManagerTestSupport.h"
#include "Base/Event/BattleEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleScreens.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunjiDataManager.h"
#include "BattleEndTaps.h"
#include "EventRecorder.h"
#include "View/UI/Battle/GameBattleScreens.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

// A skill row of the test's own values, lent to a skill record while it lives.
class TestSkillRow : public HunjiData {
public:
    struct Values {
        int goal = 6, attackType = 1, baseDamage = 0, attackRate = 95, attackPos = 3, effectLevel = 1;
        float hunjiRate = 1.0f;
        std::string effectName = "skill_1", attackedEffectName = "hit";
        std::vector<int> state{0}, state2{0};
    };
    // The base gets a row holding nothing but a key. The numbers a test sets reach callers through
    // the overridden getters, which read this object's own copy of v, so changing v afterwards has
    // no effect.
    TestSkillRow(const Values& v) : HunjiData(PrototypeRow{{"keyId", engine::Value(510001)}}), _v(v) {}
    int getGoal() const override { return _v.goal; }
    int getAttackType() const override { return _v.attackType; }
    int getBaseDamage() const override { return _v.baseDamage; }
    int getAttackRate() const override { return _v.attackRate; }
    int getAttackPos() const override { return _v.attackPos; }
    int getEffectLevel() const override { return _v.effectLevel; }
    float getHunjiRate() const override { return _v.hunjiRate; }
    // The string and vector getters return references into _v, so their results are valid only
    // while this row lives.
    const std::string& getEffectName() const override { return _v.effectName; }
    const std::string& getAttackedEffectName() const override { return _v.attackedEffectName; }
    const std::vector<int>& getState() const override { return _v.state; }
    const std::vector<int>& getState2() const override { return _v.state2; }

private:
    Values _v;
};

// Swaps the record's row in the constructor and puts the old one back in the destructor. The
// destructor body runs before _row is freed, so the record is not left pointing at a deleted row.
// The record must outlive this object, and two lends on one record must end in reverse order, as
// locals do.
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

// The sample tables, a new game, the battle's stand-in screens and a field encounter.
class BattleTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"role", "effect", "battle", "ui"});
        newGame();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        installBattleScreens();
        // After the engine's reset, which forgets earlier listeners.
        events = std::make_unique<eventtest::EventRecorder>();
        events->listen<BattleOccurEvent>("BattleOccurEvent", nullptr);
        events->listen<BattleFightSuccessEvent>("BattleFightSuccessEvent", nullptr);
        events->listen<BattleFightFailedEvent>("BattleFightFailedEvent", nullptr);
        // The returned text tells the two outcomes apart in the log. names() cuts a line at its
        // first space, so a lookup by class name works with or without such text.
        events->listen<BattleResurgenceEvent>("BattleResurgenceEvent", [](BattleResurgenceEvent* e) {
            return std::string(e->getResurgence() ? "true" : "false");
        });
        events->listen<BattleEndEvent>("BattleEndEvent", nullptr);
    }
    void TearDown() override {
        // The controller ends first, while the screens and the fight data still exist; the base
        // fixture is torn down last.
        BattleController::BattleControllerEnd();
        RoleLevelUpUILayer::destroyInstance();
        destroyBattleScreens();
        events.reset();
        FightDataManager::getInstance()->clearData();
        HubTest::TearDown();
    }
    static FightDataManager* fight() { return FightDataManager::getInstance(); }
    static BattleController* battle() { return BattleController::getInstance(); }
    static void encounter() { hub()->fightWithVillageMapEnemy(1, 20002); }
    static void occur() {
        postGameEvent<BattleOccurEvent>();
    }
    // Feeds the open order menu a basic attack on the first living enemy.
    static void feedOrders() {
        // Does nothing without an open menu, without a selected role, or when that role already
        // has an order, so it can be called over and over. The target number is 20 plus the
        // position: an enemy at position 3 is sent as 23, and 21 is sent when no target is found.
        auto* c = battle();
        if (!c || !c->getIsChooseOrder()) return;
        RoleController* who = BattleUiLayer::getInstance()->getSelectedRoleController();
        if (!who || who->getOrder().orderId != 0) return;
        RoleController* target = c->get1RoleController(2);
        BattleUiLayer::getInstance()->sendBattleChooseOrderFinishEvent(2, 2, 1, target ? 20 + target->getFightPosition() : 21);
    }
    // Runs frames, answering menus and tapping through the end, until the battle has ended or the limit passes.
    bool runBattle(int maxFrames = 60 * 600) {
        // Needs both the end event and the controller's removal, since either alone could be seen
        // before the other. The default limit is 60 * 600 = 36000 frames.
        return engine::host::runUntil(
            [this] {
                feedOrders();
                battletest::tapThroughTheEnd();
                return indexOf("BattleEndEvent") >= 0 && !BattleController::isInstance();
            },
            maxFrames, 120.0);
    }
    // The heard events' class names, in delivery order (an event is heard
    // after its own handle(), so what it posts comes first).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // A line without a space gives npos, and substr then keeps the whole line.
        for (const auto& l : events->lines) out.push_back(l.substr(0, l.find(' ')));
        return out;
    }
    // Position of the first match, or -1 if the event was not heard. Comparing two results shows
    // which event came first.
    int indexOf(const std::string& name) const {
        std::vector<std::string> n = names();
        for (size_t i = 0; i < n.size(); ++i)
            if (n[i] == name) return int(i);
        return -1;
    }
    // The last count lines.
    std::vector<std::string> last(size_t count) const {
        const auto& l = events->lines;
        // The min keeps the start inside the list: asking for 5 of 3 lines returns all 3.
        return std::vector<std::string>(l.end() - long(std::min(count, l.size())), l.end());
    }
    // Held by pointer because it must be built inside SetUp(), not together with the fixture.
    std::unique_ptr<eventtest::EventRecorder> events;
};

// A battle of the party against monsters placed by hand, stopped before its first round.
class PlacedBattleTest : public BattleTest {
protected:
    // The side is registered as number 2 after encounter() and before occur(), so it is in place
    // when the battle begins. Each listed position gets its own new role, and the single frame
    // step lets the battle open.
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
    static std::vector<int> positions(const engine::Vector<RoleController*>& list) {
        std::vector<int> out;
        for (auto* r : list) out.push_back(r->getFightPosition());
        return out;
    }
    // Takes away exactly the current HP: a role with 120 left gets a change of -120.
    static void kill(RoleController* r) { r->changeHp(-r->getCurHp()); }
    // Looks for a node by its name, not by any text it displays.
    static bool wordShown(const std::string& word) {
        return battleScreens()->getCenter()->getChildByName(word) != nullptr;
    }
};

