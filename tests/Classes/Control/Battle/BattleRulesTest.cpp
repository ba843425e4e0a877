/*
 * Checks single battle rules on the controllers, for the most part without playing a whole round:
 * turn order, status checks, buffs, targets, HP and energy limits, escape and the figures shown. A
 * test typically places enemies with start() at the positions it needs, forces speed, HP or orders
 * through setters, calls one method and compares the result with a table of cases.
 * GoalCodeOverride lends a skill another goal code for one scope, so targeting can be tried code
 * by code. In the tables the player's side is 1, with fighters at 2 and 5, and the enemy side is
 * 2.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BattleTestSupport.h"
#include "Control/Battle/BattleFloatingText.h"
#include "Control/Battle/BattleScreens.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "engine/Random.h"

namespace {

// A basic-attack row with another goal code, lent to a skill record for one case.
class GoalRow : public HunjiData {
public:
    GoalRow(const PrototypeRow& row, int goal) : HunjiData(row), _goal(goal) {}
    // Replaces only the goal; everything else still comes from the row given to the constructor.
    int getGoal() const override { return _goal; }

private:
    int _goal;
};

// Exchanges a skill's row for as long as the object lives. The skill gets a bare pointer to _row,
// so the skill has to outlive this object. The destructor puts the old row back before the members
// are destroyed, so the skill is not left with a freed row. The unique_ptr member also rules out
// copies, which would restore twice.
class GoalCodeOverride {
public:
    GoalCodeOverride(HunjiDataManager* skill, int goal) : _skill(skill), _old(skill->getHunjiData()) {
        PrototypeRow row;
        row["keyId"] = engine::Value(510001);
        row["attackType"] = engine::Value(1);
        _row = std::make_unique<GoalRow>(row, goal);
        _skill->setHunjiData(_row.get());
    }
    ~GoalCodeOverride() { _skill->setHunjiData(_old); }

private:
    HunjiDataManager* _skill;
    HunjiData* _old;
    std::unique_ptr<GoalRow> _row;
};

using BattleRulesTest = PlacedBattleTest;

TEST_F(BattleRulesTest, ACombatantAsBuiltFromItsRecord) {
    encounter();
    RoleDataManager* member = hub()->getPlayerDataManager()->getFightRoleByPosId(2);
    // Set on the record before occur(), because the combatant takes its current HP from there when
    // it is built: 30 now, while the maximum stays the attribute's.
    member->setAttribute_cur(ATTR_HP, 30);
    occur();
    engine::host::step();
    for (auto* r : battle()->roles()) {
        EXPECT_FALSE(r->getGuanghuan()->isVisible());
        EXPECT_FALSE(r->getChooseArrow()->isVisible());
        EXPECT_FALSE(r->getMubei()->isVisible());
        EXPECT_TRUE(r->getIsAutoAttack());
        EXPECT_EQ(r->getAiHunjiIndex(), 100);
        // The player's side is mirrored, the enemy side is not.
        EXPECT_FLOAT_EQ(r->getAnimation()->getScaleX(), r->getPlayerid() == 1 ? -1.0f : 1.0f);
        EXPECT_EQ(r->getCurPower(), r->getPower());
        EXPECT_EQ(r->getCurSpeed(), r->getSpeed());
        EXPECT_FLOAT_EQ(r->getAttackDamageRate(), 1.0f);
        EXPECT_EQ(r->getAccuracy(), 0);
        // The slot node, third ancestor of the skeleton, stands at the role position.
        EXPECT_EQ(r->getSlotNode()->getPosition(), r->getRolePos());
    }
    RoleController* wounded = mine(2);
    EXPECT_EQ(wounded->getCurHp(), 30);
    EXPECT_EQ(wounded->getMaxHp(), member->getAttribute(ATTR_HP));

    // The developer text toggles, and stays away while the test state is 1.
    engine::Node* center = battleScreens()->getCenter();
    // The text has no getter used here, so it is recognised by the number of children: one more
    // after the first call, back to the old count after the second.
    size_t children = center->getChildrenCount();
    wounded->showTestText(engine::Vec2());
    EXPECT_EQ(center->getChildrenCount(), children + 1);
    wounded->showTestText(engine::Vec2());
    EXPECT_EQ(center->getChildrenCount(), children);
    battle()->setShowTestState(1);
    wounded->showTestText(engine::Vec2());
    EXPECT_EQ(center->getChildrenCount(), children);
}

TEST_F(BattleRulesTest, SpeedOrderRanksEverySpeedAtEachCallAndKeepsTiesInListOrder) {
    start({1, 4});
    struct Case {
        const char* what;
        // Speeds are named by side and position. In the first case 40, 30, 20 and 10 belong to own
        // 5, enemy 1, enemy 4 and own 2, which is the expected order.
        int own2, own5, enemy1, enemy4;
        std::vector<std::pair<int, int>> order;  // side, position
    } cases[] = {
        {"fastest first", 10, 40, 30, 20, {{1, 5}, {2, 1}, {2, 4}, {1, 2}}},
        {"own side before an enemy of the same speed", 20, 10, 20, 5, {{1, 2}, {2, 1}, {1, 5}, {2, 4}}},
        {"all equal: the list order", 7, 7, 7, 7, {{1, 2}, {1, 5}, {2, 1}, {2, 4}}},
    };
    for (const auto& c : cases) {
        mine(2)->setCurSpeed(c.own2);
        mine(5)->setCurSpeed(c.own5);
        enemy(1)->setCurSpeed(c.enemy1);
        enemy(4)->setCurSpeed(c.enemy4);
        // getExecuteRole does not hand out the same role again until its state is back at waiting.
        // Without this reset the next case would get an empty order, and without that marking the
        // loop below would not end.
        for (auto* r : battle()->roles()) r->setRoleAttackState(AttackState_Wait);
        std::vector<std::pair<int, int>> got;
        while (RoleController* r = battle()->getExecuteRole()) got.push_back({r->getPlayerid(), r->getFightPosition()});
        EXPECT_EQ(got, c.order) << c.what;
    }
    // A speed raised mid-round counts at once for those who have not acted.
    for (auto* r : battle()->roles()) r->setRoleAttackState(AttackState_Wait);
    mine(2)->setCurSpeed(50);
    mine(5)->setCurSpeed(40);
    enemy(1)->setCurSpeed(30);
    enemy(4)->setCurSpeed(20);
    EXPECT_EQ(battle()->getExecuteRole(), mine(2));
    enemy(4)->addBuffByBuffId(1007, 1);  // speed +100 %
    // The buff works from the base speed, not from the 20 set by hand. The next line then forces
    // 45, which beats the 40 of own 5; own 2 with 50 has already had its turn.
    EXPECT_EQ(enemy(4)->getCurSpeed(), enemy(4)->getSpeed() * 2);
    enemy(4)->setCurSpeed(45);
    EXPECT_EQ(battle()->getExecuteRole(), enemy(4));
    // Own 5 would be next with 40, so its death leaves enemy 1 with 30.
    kill(mine(5));
    EXPECT_EQ(battle()->getExecuteRole(), enemy(1)) << "the dead never act";
}

TEST_F(BattleRulesTest, StatusChecksStopTheTurnWithTheirWord) {
    start({1, 4});
    struct Case {
        const char* what;
        int side, buffId, orderId, energy;
        const char* word;  // null: the order goes ahead
    } cases[] = {
        {"defend", 1, 0, -3, 100, "fangyu"},
        {"gives up its turn", 1, 1008, 1, 100, "wufaxingdong"},
        {"frozen", 2, 1009, 1, 100, "wufaxingdong"},
        {"physical skills sealed, basic attack", 1, 1003, 1, 100, "wufaxingdong"},
        {"too little energy on the player's side", 1, 0, 2, 0, "hunlibuzu"},
        {"an enemy acts whatever its energy", 2, 0, 2, 0, nullptr},
        {"nothing in the way", 1, 0, 1, 100, nullptr},
    };
    for (const auto& c : cases) {
        RoleController* actor = c.side == 1 ? mine(2) : enemy(1);
        // The same fighter serves several cases, so the status left by the one before has to go
        // first.
        actor->removeAllBuffs();
        if (c.buffId) actor->addBuffByBuffId(c.buffId, 1);
        // Order 2 names a skill the test gives the fighter: the entangling skill costs 10.
        if (c.orderId == 2 && !actor->getRoleDataManager()->getHunji(2))
            actor->getRoleDataManager()->addHunji(HunjiDataManager::create(510002), 0, 0, 0);
        // Order 2 costs 10, so 0 energy stops it on the player's side, while the enemy goes ahead
        // with the same 0.
        actor->setCurEnergy(c.energy);
        // The goal is written as side and slot: an own fighter aims at 21, enemy slot 1, and an
        // enemy at 12, own slot 2.
        actor->setOrder(Order{c.orderId, c.side == 1 ? 21 : 12, c.side == 1 ? 2 : 1});
        // Words from an earlier case are taken off by name, so whatever is found after fighting()
        // was put there by this case.
        for (const char* w : {"fangyu", "wufaxingdong", "hunlibuzu"})
            battleScreens()->getCenter()->removeChildByName(w);
        battle()->fighting(actor);
        // All three words are checked each time: the expected one must show and the other two must
        // not. A null word expects none, and testing it first keeps a string from being built from
        // null.
        for (const char* w : {"fangyu", "wufaxingdong", "hunlibuzu"})
            EXPECT_EQ(wordShown(w), c.word && std::string(c.word) == w) << c.what << " " << w;
        if (c.buffId == 1008) {
            EXPECT_TRUE(actor->getBuffs().empty()) << "giving up ends the status";
        }
        engine::host::step();
    }
}

TEST_F(BattleRulesTest, BuffListLimitsAndStacking) {
    start({1});
    RoleController* r = mine(2);
    // Lists the ids in list order, since the checks below are about position as well as presence.
    auto ids = [r] {
        std::vector<int> out;
        for (auto* b : r->getBuffs()) out.push_back(b->getBuffId());
        return out;
    };
    // Two power buffs add up in the effect table; removing one takes its share back.
    int power = r->getPower();
    r->addBuffByBuffId(1004, 1);
    r->addBuffByBuffId(1005, 1);
    // The table starts at 100; buff 1004 adds 20 and 1005 adds 30. Removing 1004 leaves 130.
    EXPECT_EQ(r->getBuffEffect(101), 150);
    // The percentage is applied to the base power: 90 becomes 135.
    EXPECT_EQ(r->getCurPower(), power * 150 / 100);
    r->removeBuffById(1004);
    EXPECT_EQ(r->getBuffEffect(101), 130);
    EXPECT_EQ(r->getCurPower(), power * 130 / 100);
    r->removeAllBuffs();
    EXPECT_EQ(r->getBuffEffect(101), 100);

    // A fourth buff of type 1 drops the oldest of type 1; debuffs stay.
    for (int id : {1004, 1001, 1005, 1006, 1007}) r->addBuffByBuffId(id, 1);
    // 1004, 1005, 1006 and 1007 share type 1, so adding 1007 pushes out 1004, the oldest of them.
    // 1001 is a debuff and does not count towards the limit.
    EXPECT_EQ(ids(), (std::vector<int>{1001, 1005, 1006, 1007}));
    // Re-adding a present id moves it to the end with its rounds renewed.
    r->getBuffs().at(1)->setRound(1);
    r->addBuffByBuffId(1005, 1);
    EXPECT_EQ(ids(), (std::vector<int>{1001, 1006, 1007, 1005}));
    // The buff was set to 1 round before it was added again, so 2 shows that the rounds were
    // renewed and not kept.
    EXPECT_EQ(r->getBuffs().back()->getRound(), 2);
    r->removeDebuffs();
    EXPECT_FALSE(r->hasDebuff());
    // Only the debuff 1001 goes; the others keep their order.
    EXPECT_EQ(ids(), (std::vector<int>{1006, 1007, 1005}));
}

TEST_F(BattleRulesTest, ABuffPassThatKillsItsCarrierEndsTheTurnSafely) {
    start({1});
    RoleController* r = mine(2);
    r->setCurHp(50);
    // The order of adding matters: 1011 is the one that kills at 50 HP, and two more buffs wait
    // behind it in the list.
    for (int id : {1011, 1004, 1001}) r->addBuffByBuffId(id, 1);
    // The carrier is made the current one, so that its death has a turn to end.
    battle()->setNowController(r);
    r->updateBuffStart();  // the first buff kills: the others get no update
    EXPECT_EQ(r->getRoleLiveState(), LiveState_Dead);
    // The death empties the list while updateBuffStart is still working through it, so the pass
    // has to stop there. The effect table is back at its starting 100 too.
    EXPECT_TRUE(r->getBuffs().empty());
    EXPECT_EQ(r->getBuffEffect(101), 100);
    // Steps that the death has put off get three frames to run with the carrier already dead.
    engine::host::stepFrames(3);
}

TEST_F(BattleRulesTest, BuffsCountDownOnTheCarriersTurns) {
    start({1});
    RoleController* r = mine(2);
    r->setMaxHp(1000);
    r->setCurHp(1000);
    r->addBuffByBuffId(1001, 2);  // 105 with -5 at ring level 2 (coefficient 1.2): -6 % per turn
    r->getBuffs().at(0)->setRound(2);
    r->addBuffByBuffId(1004, 1);
    r->getBuffs().at(1)->setRound(0);  // ran out already: removed without its operation
    r->updateBuffStart();
    // -5 times 1.2 is -6 percent of 1000, which is 60.
    EXPECT_EQ(r->getCurHp(), 1000 - 60);
    // The buff at 0 rounds is gone and the other has counted from 2 down to 1.
    ASSERT_EQ(r->getBuffs().size(), 1u);
    EXPECT_EQ(r->getBuffs().at(0)->getRound(), 1);
    r->updateBuffStart();
    // The last round still takes effect before the buff is dropped: another 60 are lost, then the
    // list is empty.
    EXPECT_EQ(r->getCurHp(), 1000 - 120);
    EXPECT_TRUE(r->getBuffs().empty());
}

TEST_F(BattleRulesTest, RowsAndColumnsOfASide) {
    start({4, 5, 6, 3, 8});
    // Slots are numbered by rows of three, 1 to 3, 4 to 6 and 7 to 9. The dead one at 5 stays in
    // its slot, so the lookups have to filter by living state.
    kill(enemy(5));
    struct Case {
        int code, position;
        bool around;
        std::vector<int> got;
    } cases[] = {
        {9, 5, true, {4, 6}},       // the row through 5, its dead one left out
        {10, 6, true, {3, 6}},      // the column 3, 6, 9
        {8, 1, false, {3}},         // the first row holding a living one
        {5, 2, false, {4}},         // the first column: 1, 4, 7
        {6, 1, true, {}},           // not a row or column code
        {9, 12, true, {}},          // a position outside 1 to 9
    };
    for (const auto& c : cases)
        EXPECT_EQ(positions(battle()->get3RoleController(2, c.code, c.position, c.around)), c.got)
            << c.code << " " << c.position;
    // Of the living at 3, 4, 6 and 8, the lowest position is taken.
    EXPECT_EQ(battle()->get1RoleController(2)->getFightPosition(), 3);
    // The state is part of the search: slot 5 is found when the dead are asked for and gives null
    // when the living are.
    EXPECT_EQ(battle()->getRoleController(2, 5, LiveState_Dead), enemy(5));
    EXPECT_EQ(battle()->getRoleController(2, 5, LiveState_Live), nullptr);
    // Neither 3 nor 0 is the number of a side; both lookups end at the enemy.
    EXPECT_EQ(battle()->getPlayerById(3), battle()->getPlayer2());
    EXPECT_EQ(battle()->getRolesByPlayerid(0).size(), battle()->enemyRoles().size());
}

TEST_F(BattleRulesTest, EveryGoalCodeHasItsTargets) {
    start({2, 5, 8});
    RoleController* actor = mine(2);
    HunjiDataManager* skill = HunjiDataManager::create(510001);
    struct Case {
        // The units digit is the slot; 12 and 15 are own fighters, 25 and 28 enemies. A bare 5
        // works as slot 5 as well.
        int goal, goalPosition;
        std::vector<std::pair<int, int>> got;
    } cases[] = {
        {1, 12, {{1, 2}}},
        {2, 15, {{1, 5}}},
        {3, 0, {{1, 2}, {1, 5}}},
        {4, 12, {}},
        {5, 12, {}},
        {6, 25, {{2, 5}}},
        {7, 21, {{2, 2}}},  // nobody at 1: the first living enemy
        {8, 28, {{2, 8}}},
        {9, 5, {{2, 5}}},
        {10, 27, {{2, 2}, {2, 5}, {2, 8}}},  // 27 is read as 7: the column 1, 4, 7 is empty
        {11, 0, {{2, 2}, {2, 5}, {2, 8}}},
    };
    for (const auto& c : cases) {
        actor->setHunjiDataManager(skill);
        // Camp is 2 in every case, yet codes 1 to 3 return own fighters: the goal code picks the
        // side here, not the order's camp.
        actor->setOrder(Order{1, c.goalPosition, 2});
        // Lives for one pass of the loop, so each case starts again from the skill's own row.
        GoalCodeOverride override(skill, c.goal);
        std::vector<std::pair<int, int>> got;
        for (auto* r : actor->getGoalRoles()) got.push_back({r->getPlayerid(), r->getFightPosition()});
        EXPECT_EQ(got, c.got) << "goal " << c.goal;
    }
    // A healer's target that died falls back to the first living own fighter.
    kill(mine(5));
    // The goal 15 names the own fighter at 5, who has just died, so the list must hold only the
    // one at 2.
    actor->setOrder(Order{1, 15, 1});
    GoalCodeOverride heal(skill, 2);
    ASSERT_EQ(actor->getGoalRoles().size(), 1u);
    EXPECT_EQ(actor->getGoalRoles().at(0), mine(2));
    // The skill was made for this test alone, so the fighter lets go of it before the end.
    actor->setHunjiDataManager(nullptr);
}

TEST_F(BattleRulesTest, ChoiceChecksMarkWhoMayBeTouched) {
    start({5, 8});
    RoleController* actor = mine(2);
    // Packs side and position into one number: 25 is the enemy at 5.
    auto marks = [] {
        std::vector<int> out;
        for (auto* r : battle()->roles())
            if (r->getChooseState()) out.push_back(r->getPlayerid() * 10 + r->getFightPosition());
        return out;
    };
    actor->checkCanChooseRole(1);  // a near attack: the middle row, not the back
    EXPECT_EQ(marks(), (std::vector<int>{25}));
    kill(mine(5));
    actor->checkCanUseItemRole(111010);  // revival: the dead of the own side
    // The 25 of the check before is gone, so a valid check replaces the old marks and does not add
    // to them.
    EXPECT_EQ(marks(), (std::vector<int>{15}));
    kill(enemy(8));
    actor->checkCanUseItemRole(113001);  // capture: every enemy, dead or alive
    // The enemy at 8 has just been killed and is marked all the same.
    EXPECT_EQ(marks(), (std::vector<int>{25, 28}));
    actor->checkCanChooseRole(0);  // outside 1 to 1999: nothing changes
    EXPECT_EQ(marks(), (std::vector<int>{25, 28}));
}

TEST_F(BattleRulesTest, HpAndEnergyStayInTheirBounds) {
    start({1});
    RoleController* r = mine(2);
    // Collects the figures floating over the field; a leading colon marks a gain, a semicolon a
    // loss.
    auto figures = [] {
        std::vector<std::string> out;
        for (auto* n : battleScreens()->getCenter()->getChildren())
            if (auto* l = dynamic_cast<engine::LabelAtlas*>(n)) out.push_back(l->getString());
        return out;
    };
    struct Case {
        const char* what;
        int hp, maxHp, delta, hpAfter;
        const char* figure;
        int live;
    } cases[] = {
        {"healing stops at the maximum", 90, 100, 50, 100, ":10", LiveState_Live},
        {"no change, no figure", 90, 100, 0, 90, nullptr, LiveState_Live},
        {"a deadly blow shows its whole size", 50, 100, -200, 0, ";200", LiveState_Dead},
    };
    for (const auto& c : cases) {
        // An earlier case may have left the fighter dead, so each one starts by raising it again
        // and then sets its own numbers.
        r->resurgence();
        r->setMaxHp(c.maxHp);
        r->setCurHp(c.hp);
        // Figures still on screen from the case before would be counted too.
        battleScreens()->getCenter()->removeAllChildren();
        r->changeHp(c.delta);
        EXPECT_EQ(r->getCurHp(), c.hpAfter) << c.what;
        // The record follows the combatant at once, not only at the end of the battle.
        EXPECT_EQ(r->getRoleDataManager()->getAttribute_cur(ATTR_HP), c.hpAfter) << c.what;
        // A gain shows what was really added, 10 of the 50 when going from 90 to 100. A loss shows
        // the full blow, 200, although only 50 HP were left.
        EXPECT_EQ(figures(), c.figure ? std::vector<std::string>{c.figure} : std::vector<std::string>{}) << c.what;
        EXPECT_EQ(r->getRoleLiveState(), c.live) << c.what;
    }
    // The last case was the deadly one, so the mubei node now stands in for the hidden figure.
    EXPECT_TRUE(r->getMubei()->isVisible());
    EXPECT_FALSE(r->getAnimation()->isVisible());

    // The tutorial switch keeps a fighter at 1 HP.
    r->resurgence();
    battle()->setTeach_NoDead(1);
    r->changeHp(-100000);
    EXPECT_EQ(r->getCurHp(), 1);
    EXPECT_EQ(r->getRoleLiveState(), LiveState_Live);
    // Switched off again, so that the rest of the test runs under the normal rule.
    battle()->setTeach_NoDead(0);

    // Energy stops at 0; an enemy's is back at its maximum at once.
    r->setMaxEnergy(100);
    r->setCurEnergy(20);
    r->changeMP(-30, true);
    // 20 less 30 would be -10; the value stops at 0.
    EXPECT_EQ(r->getCurEnergy(), 0);
    RoleController* e = enemy(1);
    e->changeMP(-30, true);
    EXPECT_EQ(e->getCurEnergy(), e->getMaxEnergy());
}

TEST_F(BattleRulesTest, AFighterDiesOnceHoweverOftenItIsHitWhenDead) {
    start({1});
    events->clear();
    RoleController* e = enemy(1);
    kill(e);
    e->changeHp(-10);  // a reflection or a poison reaching the fallen
    int deaths = 0;
    // Searching backwards from index 0 is a test for the beginning of the line, so other numbers
    // in the brackets do not matter.
    for (const auto& line : events->lines) deaths += line.rfind("AchievementProcessEvent 9(", 0) == 0;
    // The second hit reaches a fighter who is already dead and must not report the death again.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(e->getCurHp(), 0);
}

TEST_F(BattleRulesTest, AnEscapeTakesTheSidesRoundAndEndsTheBattleUnreckonedWhenItWorks) {
    // One roll of 1 to 100 for the side: 59 or less gets away.
    auto seedFor = [](bool away) {
        // Searches upwards for a seed whose first roll gives the wanted outcome. The roll is spent
        // by the search, so the test seeds again right before the round starts.
        for (uint32_t seed = 1;; ++seed) {
            engine::seedRandom(seed);
            if ((engine::random(1, 100) <= 59) == away) return seed;
        }
    };
    // The failed escape comes first and clears its battle away itself; the successful one ends its
    // own battle, so nothing needs resetting after it.
    for (bool away : {false, true}) {
        start({1});
        ASSERT_TRUE(engine::host::runUntil([] { return battle()->getIsChooseOrder(); }, 200));
        for (auto& kv : battle()->mineRoles()) kv.second->setOrder(Order{-1, 0, 0});
        enemy(1)->setOrder(Order{-3, 0, 0});
        events->clear();
        uint64_t asked = engine::host::frameIndex();
        engine::seedRandom(seedFor(away));
        battle()->battleRoundStart();
        // One roll decides for both fighters, and whichever way it goes their orders are wiped and
        // their turn is spent.
        for (auto& kv : battle()->mineRoles()) {
            EXPECT_EQ(kv.second->getOrder(), Order{}) << away;
            EXPECT_EQ(kv.second->getRoleAttackState(), AttackState_Done) << away;
        }
        if (away) {
            // Two fighters run off 0.3 s apart; the end comes 2 x 0.3 + 0.7 s after the roll.
            ASSERT_TRUE(engine::host::runUntil([this] { return indexOf("BattleEndEvent") >= 0; }, 200));
            // 2 x 0.3 + 0.7 = 1.3 s, which is 78 frames at 60 a second.
            EXPECT_EQ(engine::host::frameIndex() - asked, 78u);
            // Running away is neither a win nor a loss, so no result is booked.
            EXPECT_EQ(fight()->getFightResult(), FightResult_None);
            EXPECT_EQ(indexOf("BattleFightSuccessEvent"), -1);
        } else {
            // The recoil, then the round goes on with the enemies alone.
            ASSERT_TRUE(engine::host::runUntil(
                [] { return battle() && enemy(1)->getRoleAttackState() == AttackState_Done; }, 200));
            EXPECT_EQ(engine::host::frameIndex() - asked, 75u);
            BattleController::BattleControllerEnd();
            destroyBattleScreens();
            installBattleScreens();
            fight()->clearData();
        }
    }
}

TEST_F(BattleRulesTest, LowHpBlinksOnThePlayersSideOnly) {
    start({1});
    RoleController* r = mine(2);
    engine::Node* blink = BattleBackgroundUILayer::getInstance()->getRoleNode(1, 2)->getChildByName("blink_Image");
    // With a maximum of 100 the HP values below read as percentages.
    r->setMaxHp(100);
    // The edge lies at a quarter: 24 blinks and 25 does not. At 0 the fighter is dead, and the
    // blinking stops too.
    for (auto c : std::vector<std::pair<int, bool>>{{24, true}, {25, false}, {0, false}}) {
        r->setCurHp(c.first);
        r->checkHpBlink();
        EXPECT_EQ(blink->isVisible(), c.second) << c.first;
    }
}

// The text and atlas choice need no battle, so this runs without a fixture.
TEST(BattleNumberTest, FiguresAndTheirAtlases) {
    struct Case {
        int value, kind;
        const char* text;
        const char* picture;
    } cases[] = {
        {-123, 1, ";123", "image_number1.png"},
        {40, 1, ":40", "image_number2.png"},
        {-30, 2, ";30", "image_number4.png"},
        {0, 1, ":0", "image_number2.png"},
    };
    for (const auto& c : cases) {
        // The sign becomes the first character, a semicolon below zero and a colon otherwise, so 0
        // counts with the gains. The minus itself is dropped: -123 reads ;123.
        EXPECT_EQ(Number::textOf(c.value), c.text);
        // The picture depends on sign and kind together: the two losses use different atlases
        // because their kinds differ, while 0 and 40 share one.
        EXPECT_EQ(Number::pictureOf(c.value, c.kind), c.picture);
    }
}

}  // namespace
