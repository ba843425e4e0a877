/*
 * Checks what fighters do in a battle: damage, healing, costs, cool-downs, automatic choices,
 * buffs, changes of form and the handling of absent or damaged files. The first fixture places the
 * fighters, sets their figures by hand and either calls a fighter's method directly or gives it a
 * turn and steps frames until the skill is over. The second lets the computer play both sides and
 * observes through game events and the log. Anything that must shape the battle, such as a
 * passive, a file name or a search path, is set before the battle is built; delayed results are
 * read only after enough frames have been stepped.
 */
#include <gtest/gtest.h>

#include <set>

#include "BattleTestSupport.h"
#include "Control/Battle/BuffsDelegate.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "TestEnv.h"

namespace {

// Tests here call start() with the enemy slots to fill and then fetch fighters by slot with mine()
// and enemy(). The two helpers belong together: orderSkill prepares the skill and the figures, and
// playSkill needs the pointer it returns to recognise that very skill in use.
class BattleActionsTest : public PlacedBattleTest {
protected:
    // The actor, at full energy, ordered to use a new skill; a target that outlasts it on each side
    // (enemy 1 for hits, member 5 hurt for heals).
    HunjiDataManager* orderSkill(RoleController* actor, int skillId, int goalPosition, int camp) {
        HunjiDataManager* skill = HunjiDataManager::create(skillId);
        skill->setOnState(1);
        actor->getRoleDataManager()->addHunji(skill, 0, 0, 0);
        // The maximum is raised before the current value, here and for the health below. The full
        // 1000 is also the base for the expected energy: 990 afterwards means a net cost of 10.
        actor->setMaxEnergy(1000);
        actor->setCurEnergy(1000);
        actor->setOrder(Order{skill->getUId(), goalPosition, camp});
        enemy(1)->setMaxHp(100000);
        enemy(1)->setCurHp(100000);
        mine(5)->setMaxHp(1000);
        // Tests detect a heal by health above exactly this 100, so changing it means changing
        // those comparisons too.
        mine(5)->setCurHp(100);
        return skill;
    }
    // The actor's turn with every other role done: true once the ordered skill has started and ended.
    bool playSkill(RoleController* actor, HunjiDataManager* skill) {
        // The loop marks the actor as done too, which is why fightWaiting(actor) has to come after
        // it.
        for (auto* r : battle()->roles()) r->setRoleAttackState(AttackState_Done);
        battle()->fightWaiting(actor);
        // The actor has no skill in use both before the start and after the end. Remembering that
        // the skill was seen once tells the two apart; without it the wait could succeed on the
        // first check. If the skill does not start and end within the limit of 300, the result is
        // false.
        bool started = false;
        return engine::host::runUntil(
            [&] {
                started = started || actor->getHunjiDataManager() == skill;
                return started && actor->getHunjiDataManager() == nullptr;
            },
            300);
    }
};

// Each case changes one thing against the plain physical hit, whose 90.8 is cut to 90. The two
// rates add their distances from 1 instead of being multiplied: 1.2 and 0.7 give 1 + 0.2 - 0.3 =
// 0.9, so 81, while 0.5 and 0.3 give 1 - 0.5 - 0.7 = -0.2, which the minimum turns into 1. A
// negative hpLoss is health gained.
TEST_F(BattleActionsTest, OneHitWorkedByHand) {
    start({1});
    RoleController* attacker = enemy(1);
    RoleController* target = mine(2);
    HunjiDataManager* skill = attacker->getRoleDataManager()->getHunji(1);  // year level 1: coefficient 1.0
    ASSERT_NE(skill, nullptr);
    struct Case {
        const char* what;
        int attackType;
        float attackRate, attackedRate;
        bool defending;
        int effect, energy;
        int hpLoss, energyAfter, accumulator;
    } cases[] = {
        // P/10 x rate = 20; x (100/100 + 100)/100 = 1.01; x 200 / ((500/50 + 50) / 1.2) = 4; 80.8 + 10 = 90
        {"physical", 1, 1.0f, 1.0f, false, 0, 40, 90, 40, 0},
        {"physical, defending: int(90 x 0.7)", 1, 1.0f, 1.0f, true, 0, 40, 63, 40, 0},
        {"rates 1.2 and 0.7: int(90 x 0.9)", 1, 1.2f, 0.7f, false, 0, 40, 81, 40, 0},
        {"rates 0.5 and 0.3: never a heal, at least 1", 1, 0.5f, 0.3f, false, 0, 40, 1, 40, 0},
        // G/50 x rate = 10; x (100/100 + 50)/100 = 5.1; x (500/50 + 100) / ((500/50 + 50) x 7/100) = 26.19; + 10 = 143.57
        {"soul power", 2, 1.0f, 1.0f, false, 0, 40, 143, 40, 0},
        {"attack type 3 deals nothing", 3, 1.0f, 1.0f, false, 0, 40, 0, 40, 0},
        {"physical reflection", 1, 1.0f, 1.0f, false, 115, 40, 0, 40, 90},
        {"soul power against physical reflection", 2, 1.0f, 1.0f, false, 115, 40, 143, 40, 0},
        {"energy takes it first: 30 energy, 90 damage", 1, 1.0f, 1.0f, false, 117, 30, 60, 0, 0},
        {"energy takes it all", 1, 1.0f, 1.0f, false, 117, 100, 0, 10, 0},
        {"absorption heals instead", 1, 1.0f, 1.0f, false, 118, 40, -90, 40, 0},
    };
    // All inputs are written again in each pass, because suffer changes the target's health and
    // energy and can add to the attacker's accumulator. A value left over from one case would
    // shift the next.
    for (const auto& c : cases) {
        TestSkillRow::Values v;
        v.attackType = c.attackType;
        v.baseDamage = 10;
        // The lent row has to be a named local: it must live until the end of the pass, while
        // suffer works with the skill.
        LentSkillRow lent(skill, v);
        attacker->setHunjiDataManager(skill);
        attacker->setCurPower(200);
        attacker->setSpirit(100);
        attacker->setMaxEnergy(500);
        attacker->setAttackDamageRate(c.attackRate);
        attacker->setWulifansheDamage(0);
        target->removeAllBuffs();
        // These entries are set directly, with no buff behind them, so they are cleared by hand as
        // well as through removeAllBuffs.
        for (int e : {115, 117, 118}) target->changeBuffEffect(e, 0);
        if (c.effect) target->changeBuffEffect(c.effect, 1);
        target->setMaxEnergy(500);
        target->setCurEnergy(c.energy);
        target->setCurDefence(50);
        target->setAttackedDamageRate(c.attackedRate);
        target->setIsDaiji(c.defending);
        // Health starts halfway, which leaves room in both directions: the absorbing case must
        // rise by 90 without meeting the maximum, and the others must lose health without dying.
        target->setMaxHp(10000);
        target->setCurHp(5000);
        // The damage is worked out from the attacker's figures and its skill in use, so both are
        // in place before suffer is called.
        battle()->setNowController(attacker);
        target->suffer(attacker);
        EXPECT_EQ(5000 - target->getCurHp(), c.hpLoss) << c.what;
        EXPECT_EQ(target->getCurEnergy(), c.energyAfter) << c.what;
        EXPECT_EQ(attacker->getWulifansheDamage(), c.accumulator) << c.what;
    }
    attacker->setHunjiDataManager(nullptr);
    battle()->setNowController(nullptr);
}

// Plays the four skills one after another in the same battle. Goal position 21 reaches the enemy
// in slot 1 and 15 the member in slot 5. The healing skill ends at 1000 because 1000 - 20 + 100 is
// held at the maximum; the last skill costs 40 and has to count two hits.
TEST_F(BattleActionsTest, EverySampleSkillRunsThroughItsEffect) {
    start({1});
    RoleController* actor = mine(2);
    struct Case {
        int skillId, goalPosition, camp;
        const char* effect;
        int hits;     // on the enemy at 1
        bool heals;   // the wounded member at 5
        int energyAfter;
    } cases[] = {
        {510001, 21, 2, "skill_1", 1, false, 1000},
        {510002, 21, 2, "skill_2", 1, false, 990},
        {510003, 15, 1, "skill_3", 0, true, 1000},  // pays 20, its own share of the heal gives back 100
        {510004, 21, 2, "skill_4", 2, false, 960},  // a super skill with two passes of hits
    };
    for (const auto& c : cases) {
        HunjiDataManager* skill = orderSkill(actor, c.skillId, c.goalPosition, c.camp);
        // The hit counter keeps running through the battle, so each case compares it with its
        // value just before the skill.
        int times = enemy(1)->getAttackedTimes();
        ASSERT_TRUE(playSkill(actor, skill)) << c.skillId;
        const auto& names = battle()->getEffectNames();
        EXPECT_NE(std::find(names.begin(), names.end(), c.effect), names.end()) << c.skillId;
        EXPECT_EQ(enemy(1)->getAttackedTimes() - times, c.hits) << c.skillId;
        EXPECT_EQ(mine(5)->getCurHp() > 100, c.heals) << c.skillId;
        engine::host::stepFrames(20);  // a heal's energy comes 0.3 s later
        EXPECT_EQ(actor->getCurEnergy(), c.energyAfter) << c.skillId;
        EXPECT_LT(actor->getSlotNode()->getPosition().distance(actor->getRolePos()), 0.01f) << "back on its slot";
        engine::host::stepFrames(2);  // the round that follows resets the orders
    }
}

// For goal code 3 the skill's rate and the user's accuracy add up: 50 and 51 make 101, as certain
// as 101 alone, while 0 and 0 miss each time. Code 7 hits even at 0, so it skips the check. Twenty
// tries at such extremes give a result that does not hang on the random numbers.
TEST_F(BattleActionsTest, TheHitCheckOnlyForHelpingCodes) {
    start({1});
    RoleController* attacker = mine(2);
    RoleController* target = mine(5);
    HunjiDataManager* skill = attacker->getRoleDataManager()->getHunji(1);
    struct Case {
        int goal, attackRate, accuracy;
        bool hit;
    } cases[] = {{3, 101, 0, true}, {3, 0, 0, false}, {3, 50, 51, true}, {7, 0, 0, true}};
    for (const auto& c : cases) {
        TestSkillRow::Values v;
        v.goal = c.goal;
        v.attackRate = c.attackRate;
        LentSkillRow lent(skill, v);
        attacker->setHunjiDataManager(skill);
        attacker->setAccuracy(c.accuracy);
        target->setMaxHp(100000);
        target->setCurHp(50000);
        int times = target->getAttackedTimes();
        battle()->setNowController(attacker);
        for (int i = 0; i < 20; ++i) target->attacked(attacker);
        EXPECT_EQ(target->getAttackedTimes() - times, c.hit ? 20 : 0) << c.goal << " " << c.attackRate;
    }
    attacker->setHunjiDataManager(nullptr);
}

// The second and third numbers of the state are percentages of the target's maximums: 20% of 1000
// health lifts 500 to 700 within the call, and 10% of 100 energy brings 10 some frames later. The
// energy is read twice, since only the first reading shows that it is not given at once.
TEST_F(BattleActionsTest, AHealingSkillRestoresHpAtOnceAndEnergyLater) {
    start({1});
    RoleController* user = mine(2);
    RoleController* target = mine(5);
    HunjiDataManager* heal = HunjiDataManager::create(510003);  // state [4, 20, 10]
    user->setHunjiDataManager(heal);
    target->setMaxHp(1000);
    target->setCurHp(500);
    target->setMaxEnergy(100);
    target->setCurEnergy(0);
    target->add(user);
    EXPECT_EQ(target->getCurHp(), 700);
    EXPECT_EQ(target->getCurEnergy(), 0);
    engine::host::stepFrames(19);
    EXPECT_EQ(target->getCurEnergy(), 10);
    user->setHunjiDataManager(nullptr);
}

// Effect entry 127 is a percentage applied to the skill's cost: 150 makes 20 into 30, 90 makes it
// 18, and 0 makes the skill free. At 100 the cost is unchanged, and the entry is left at that
// value.
TEST_F(BattleActionsTest, EnergyCostFollowsItsEffectEntry) {
    start({1});
    RoleController* r = mine(2);
    HunjiDataManager* skill = HunjiDataManager::create(510003);  // "hunliCost" 20
    r->setHunjiDataManager(skill);
    for (auto c : std::vector<std::pair<int, int>>{{100, 20}, {0, 0}, {150, 30}, {90, 18}}) {
        r->changeBuffEffect(127, c.first);
        EXPECT_EQ(r->hunjiXiaohao(), c.second) << c.first;
    }
    r->changeBuffEffect(127, 100);
    r->setHunjiDataManager(nullptr);
}

// Follows doAi through its fallbacks in turn: a free choice, too little energy, skills cooling
// down, and no opponent left. Each stage builds on the state of the one before, so their order
// matters.
TEST_F(BattleActionsTest, TheAutomaticChoice) {
    start({1, 2});
    RoleController* r = mine(2);
    RoleDataManager* record = r->getRoleDataManager();
    // Three equipped active skills besides the basic attack.
    for (int id : {510002, 510004}) {
        HunjiDataManager* s = HunjiDataManager::create(id);
        s->setOnState(1);
        record->addHunji(s, 0, 0, 0);
    }
    EXPECT_EQ(r->getAiHunjiIndex(), 100);
    r->setMaxEnergy(1000);
    r->setCurEnergy(1000);
    // The set drops repeated ids, so its size can match the queue's length only if each call
    // ordered a different skill.
    std::set<int> read;
    for (int i = 0; i < int(r->getAiSkillList().size()); ++i) {
        r->doAi(true);
        read.insert(r->getOrder().orderId);
    }
    EXPECT_EQ(read.size(), r->getAiSkillList().size()) << "one reading of the queue gives every skill once";

    // An own fighter short of energy falls back on the basic attack; an enemy does not care.
    r->setCurEnergy(0);
    for (auto* s : record->getHunjiList_Active_On(0))
        if (s->getUId() != 1) s->reset();
    // Sets the index back to its starting value, as checked above, so the queue is read from the
    // beginning. One try would prove little, since the queue may offer the basic attack by itself;
    // six in a row must all fall back on uid 1.
    r->setAiHunjiIndex(100);
    for (int i = 0; i < 6; ++i) {
        r->doAi(true);
        EXPECT_EQ(r->getOrder().orderId, 1);
    }
    // A skill still cooling down is replaced by the basic attack.
    r->setCurEnergy(1000);
    // Energy is full again, so only the cool-down can stand in the way. The basic attack is run
    // here as well and is still the one ordered.
    for (auto* s : record->getHunjiList_Active_On(0)) s->hunjiRun();
    for (int i = 0; i < 3; ++i) {
        r->doAi(false);
        EXPECT_EQ(r->getOrder().orderId, 1);
    }
    // With every opponent dead the basic attack turns into stand-by.
    kill(enemy(1));
    kill(enemy(2));
    r->doPutonggongji();
    // Order id -3 is the stand-by order, and the fighter must also report that it is defending,
    // not merely hold the order.
    EXPECT_EQ(r->getOrder(), (Order{-3, 1, 1}));
    EXPECT_TRUE(r->getIsDaiji());
}

// The table is keyed by skill uid, hence the fixed 7. Each update takes one off, and an entry that
// reaches 0 is removed, while asking for it still answers 0. An unknown attribute code, 9 here,
// also answers 0 instead of failing.
TEST_F(BattleActionsTest, CoolDownTable) {
    start({1});
    RoleController* r = mine(2);
    HunjiDataManager* skill = HunjiDataManager::create(510003);  // "cooldown" 2
    skill->setUId(7);
    r->resetHunjiCoolDown(skill);
    EXPECT_EQ(r->getCoolDownByUID(7), 2);
    r->updateHunjiCoolDown();
    EXPECT_EQ(r->getCoolDownByUID(7), 1);
    r->updateHunjiCoolDown();
    EXPECT_EQ(r->getCoolDownByUID(7), 0);
    EXPECT_TRUE(r->getHunjisCoolDown().empty());
    EXPECT_EQ(r->getAttribute(3), r->getPower());
    // Before a buff the two readings could agree by chance of equal values. The buff moves the
    // current power away from the base, which shows that the two getters read different figures.
    r->addBuffByBuffId(1004, 1);
    EXPECT_EQ(r->getAttribute_cur(3), r->getCurPower());
    EXPECT_NE(r->getAttribute(3), r->getAttribute_cur(3));
    EXPECT_EQ(r->getAttribute(9), 0);
}

TEST_F(BattleActionsTest, PassivesSpreadOverTheSidesTheirCodeNames) {
    encounter();
    // A monster carrying the field passive (code 12): "state" to its own side, "state2" to the other.
    PlayerDataManager* side = fight()->getFightPlayer(2);
    RoleDataManager* carrier = side->getRoleMap_Fight().begin()->second;
    // The passive is added between encounter() and occur(), so the fighter already carries it when
    // the battle begins and passives are handed out.
    carrier->addHunji(HunjiDataManager::create(520002), 0, 0, 0);
    occur();
    for (auto* r : battle()->roles()) {
        ASSERT_EQ(r->getPassiveBuffs().size(), 1u) << r->getPlayerid();
        // Buff 1002 goes to side 2, where the carrier stands, and 1001 to the other side.
        EXPECT_EQ(r->getPassiveBuffs().at(0)->getBuffId(), r->getPlayerid() == 2 ? 1002 : 1001);
        EXPECT_TRUE(r->getBuffs().empty()) << "passives are not shown or counted down";
    }
    // The visible buff list is empty, so this reading proves that the passive still changes the
    // fighter's effect entries.
    EXPECT_EQ(battle()->enemyRoles().begin()->second->getBuffEffect(110), 10);
}

// Follows the two skeletons through a change of form and back. getRole() names the one that
// currently represents the fighter, and it has to switch along with the opacity. The state number
// changes at once, to 1 and later to 2, while the skeletons need the stepped frames.
TEST_F(BattleActionsTest, ABeastSoulTakesItsFormAndReturns) {
    hub()->fightWithVillageMapEnemy(3, 20003);  // a soul master whose soul shows a beast, and two monsters
    occur();
    engine::host::step();
    RoleController* master = nullptr;
    for (auto& kv : battle()->enemyRoles())
        if (kv.second->getRoleType() == ROLE_TYPE_HUNSHI) master = kv.second;
    ASSERT_NE(master, nullptr);
    ASSERT_NE(master->getShouAnimation(), nullptr);
    EXPECT_EQ(master->getShouAnimation()->getOpacity(), 0);
    EXPECT_EQ(master->getRole(), master->getAnimation());
    // The cast relies on the search above having accepted only a fighter of type ROLE_TYPE_HUNSHI.
    auto* soul = static_cast<HunshiDataManager*>(master->getRoleDataManager())->getCurrentWuhun()->getWuhunData();
    master->shouhua(soul);
    EXPECT_EQ(master->getIsShouwuhunHuanyuan(), 1);
    EXPECT_TRUE(master->getIsShouHua());
    engine::host::stepFrames(65);
    EXPECT_EQ(master->getAnimation(), nullptr) << "the human form is let go";
    EXPECT_EQ(master->getRole(), master->getShouAnimation());
    EXPECT_EQ(master->getShouAnimation()->getOpacity(), 255);
    master->shouwuhunHuanyuan();
    EXPECT_EQ(master->getIsShouwuhunHuanyuan(), 2);
    engine::host::stepFrames(65);
    // The human skeleton is a new object after the return, so a pointer taken before the change
    // must not be used again. Its parent is checked because a rebuilt skeleton has to be attached
    // to be drawn.
    ASSERT_NE(master->getAnimation(), nullptr) << "rebuilt on its panel";
    EXPECT_EQ(master->getRole(), master->getAnimation());
    EXPECT_NE(master->getAnimation()->getParent(), nullptr);
    EXPECT_EQ(master->getShouAnimation()->getOpacity(), 0);
}

// Three buffs are read four times, 90 frames apart, so the fourth reading is back at the first
// buff. The expected list therefore ends with the third buff's icon followed by the first one's,
// which here have the same name.
TEST_F(BattleActionsTest, TheBuffStripCyclesItsIcons) {
    start({1});
    RoleController* own = mine(2);
    for (int id : {1004, 1001, 1006}) own->addBuffByBuffId(id, 1);
    own->updateShowBuff(false);
    BuffsDelegate* strip = own->getBuffsDelegate();
    ASSERT_NE(strip, nullptr);
    engine::Sprite* back = strip->getBackground();
    EXPECT_EQ(back->getPosition(), engine::Vec2(180, 180));
    // The negative horizontal scale mirrors the strip for an own fighter; the enemy further down
    // has the same size with a positive sign.
    EXPECT_FLOAT_EQ(back->getScaleX(), -1.6f);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(back->getChildByTag(101)->getName());
        engine::host::stepFrames(90);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"buff_guard.png", "buff_poison.png", "buff_guard.png", "buff_guard.png"}));
    // The strip disappears with the last buff, so neither strip nor back is used past this point.
    own->removeAllBuffs();
    EXPECT_EQ(own->getBuffsDelegate(), nullptr);

    RoleController* monster = enemy(1);
    monster->addBuffByBuffId(1001, 1);
    monster->updateShowBuff(false);
    ASSERT_NE(monster->getBuffsDelegate(), nullptr);
    EXPECT_FLOAT_EQ(monster->getBuffsDelegate()->getBackground()->getScaleX(), 1.6f) << "an enemy monster is not mirrored";
}

TEST_F(BattleActionsTest, AMissingEffectOrSkeletonNeverStallsAnAction) {
    start({1});
    // The log is emptied first, so that the message found at the end comes from this test.
    engine::logSink().clear();
    // The special death ending without its effect file still lets the round go on.
    battle()->setIsTeshuDeadEffect(true);
    // The flag set above is what holds up the round. With no effect to play, nothing would reach a
    // normal ending, so the flag must be cleared by the failure path itself; the wait allows 120
    // steps for it.
    enemy(1)->playEffect("no_such_effect", EffectType_TeshuDead, 1);
    ASSERT_TRUE(engine::host::runUntil([] { return !battle()->getIsTeshuDeadEffect(); }, 120));
    EXPECT_TRUE(engine::logSink().contains("no effect \"no_such_effect\""));
}

// An effect or an attack's skeleton without the frame event the skill deals its work on is a damaged
// file, told once under the name it was asked for; the work still comes, at the movement's end.
TEST_F(BattleActionsTest, AFileWithoutTheEventASkillWaitsOnIsToldAndTheSkillStillWorks) {
    struct Case {
        int battle;  // the cases of one battle share its damaged copies
        int skillId, goalPosition, camp;
        std::string file;  // copied without its event, under the name the game asks for; "": the skeleton
        const char* event;
        bool hits, heals;
    };
    const Case cases[] = {
        {1, 510004, 21, 2, "skill_4.ExportJson", "attackEnv", true, false},
        {1, 510003, 15, 1, "skill_3.ExportJson", "addEnv", false, true},
        {2, 510001, 21, 2, "", "attackEnv", true, false},
    };
    auto* files = engine::FileUtils::getInstance();
    // Every member's skeleton: the one that acts is not known before the battle.
    auto filesOf = [](const Case& c) {
        std::set<std::string> names;
        if (!c.file.empty()) names.insert(c.file);
        else
            for (auto& kv : hub()->getPlayerDataManager()->getRoleMap_Fight())
                names.insert(kv.second->getFileName() + ".json");
        return names;
    };
    int battleNo = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skillId);
        // A new battle number means a fresh fixture, made by calling TearDown and SetUp by hand.
        // The first group uses the one the test framework has set up, and the last is left for it
        // to take down, so the calls stay balanced. Cases with the same number must stand next to
        // each other.
        if (c.battle != battleNo) {
            if (battleNo != 0) {
                TearDown();
                SetUp();
            }
            battleNo = c.battle;
            const std::string damaged = testenv::makeTempDir("frame_events") + "/";
            for (const auto& d : cases) {
                if (d.battle != c.battle) continue;
                for (const std::string& name : filesOf(d)) {
                    std::string text = files->getStringFromFile(name);
                    const std::string event = std::string("\"") + d.event + "\"";
                    // If the event were not in the original file, renaming would change nothing
                    // and the case would test an intact copy.
                    ASSERT_NE(text.find(event), std::string::npos) << name;
                    // The quotes are part of the search, so only whole names match. The
                    // replacement does not contain the searched text, which is what lets the loop
                    // end.
                    for (size_t at; (at = text.find(event)) != std::string::npos;)
                        text.replace(at, event.size(), "\"renamedEnv\"");
                    testenv::writeFile(damaged + name, text);
                }
            }
            // The damaged folder comes first, so its copies win over the originals of the same
            // name, and everything not copied is still found in the usual folders. This has to
            // happen before start() loads the files.
            files->setSearchPaths({damaged, "role", "effect", "battle", "ui"});
            start({1});
        }
        RoleController* actor = mine(2);
        const std::string file = c.file.empty() ? actor->getRoleDataManager()->getFileName() + ".json" : c.file;
        HunjiDataManager* skill = orderSkill(actor, c.skillId, c.goalPosition, c.camp);
        int times = enemy(1)->getAttackedTimes();
        // Forgets earlier reports, so the single one expected below must come from this skill.
        engine::forgetDamagedFiles();
        // The lambda that gathers the log runs only if the assertion fails.
        ASSERT_TRUE(playSkill(actor, skill)) << [] { std::string all; for (auto& l : engine::logSink().lines()) all += l + "\n"; return all; }();
        const auto told = engine::damagedFiles();
        ASSERT_EQ(told.size(), 1u) << told[1].file << ": " << told[1].what;
        EXPECT_EQ(told[0].file, file);
        EXPECT_NE(told[0].what.find(std::string("\"") + c.event + "\""), std::string::npos) << told[0].what;
        EXPECT_EQ(enemy(1)->getAttackedTimes() > times, c.hits);
        EXPECT_EQ(mine(5)->getCurHp() > 100, c.heals);
        engine::host::stepFrames(22);  // a heal's energy comes later; the next round resets the orders
    }
    engine::forgetDamagedFiles();
}

// Tests derived from this run a whole battle in one call and look at the result, the log or the
// saved effect names afterwards.
class AutoBattleTest : public BattleTest {
protected:
    // Two members against two monsters, both sides chosen by the computer.
    void fightAutomatically() {
        encounter();
        occur();
        battle()->setIsAutoFight(true);
        // The effect names belong to the battle and are copied while it still exists. Both endings
        // are listened to, because either side may win.
        GameEvent::addGameEventListener(typeid(BattleFightSuccessEvent), this,
                                        [this](engine::EventCustom*) { effects = battle()->getEffectNames(); });
        GameEvent::addGameEventListener(typeid(BattleFightFailedEvent), this,
                                        [this](engine::EventCustom*) { effects = battle()->getEffectNames(); });
        ASSERT_TRUE(runBattle());
        GameEvent::removeAllGameEventListener(this);
    }
    std::vector<std::string> effects;
};

// Either result is accepted; the test asks only that the battle ends, that a skill and a hit
// effect were played, and that no movement or effect was cut short for want of its file.
TEST_F(AutoBattleTest, TwoAgainstTwoRunsToItsEndThroughRealSkills) {
    engine::logSink().clear();
    fightAutomatically();
    EXPECT_NE(fight()->getFightResult(), FightResult_None);
    for (const char* e : {"skill_1", "hit"})
        EXPECT_NE(std::find(effects.begin(), effects.end(), e), effects.end()) << e;
    EXPECT_FALSE(engine::logSink().contains("ends at once")) << "every sample file is there";
}

// Catches the first two losses of health in an automatic battle and compares them with figures
// worked out by hand. The choice of skills and targets comes from the seeded random numbers, so an
// additional random draw earlier in the battle can change which hits are seen here.
TEST_F(AutoBattleTest, TheFirstHitsOfTheSeededBattleAsWorkedByHand) {
    struct Hit {
        int side, power, spirit, attackerEnergy, maxEnergy, defence, loss;
        std::string skill;
    };
    std::vector<Hit> hits;
    std::map<RoleController*, int> hp;
    // Only the address matters: it identifies this listener, apart from those that
    // fightAutomatically registers and removes under its own fixture.
    int owner = 0;
    GameEvent::addGameEventListener(typeid(HpAndEnergyChangedEvent), &owner, [&](engine::EventCustom* ev) {
        RoleController* t = static_cast<HpAndEnergyChangedEvent*>(ev)->getRoleController();
        RoleController* a = battle() ? battle()->getNowController() : nullptr;
        // A fighter seen for the first time is taken to have been at full health. The stored value
        // is updated before the filter below, so heals and skipped events also keep the next
        // difference right.
        if (!hp.count(t)) hp[t] = t->getMaxHp();
        int loss = hp[t] - t->getCurHp();
        hp[t] = t->getCurHp();
        // The event also reports changes of energy and gains of health, which give a loss of 0 or
        // less and are passed over.
        if (loss <= 0 || !a || !a->getHunjiDataManager() || hits.size() >= 2) return;
        hits.push_back({a->getPlayerid(), a->getCurPower(), a->getSpirit(), a->getMaxEnergy(), t->getMaxEnergy(), t->getCurDefence(), loss,
                        a->getHunjiDataManager()->getHunjiData()->getName()});
    });
    fightAutomatically();
    // The listener holds references to local variables, so it is removed before they go out of
    // scope.
    GameEvent::removeAllGameEventListener(&owner);
    ASSERT_EQ(hits.size(), 2u);
    // A wolf's basic attack (rate 1.0, base 0, ring coefficient 1.0), P 24, S 16 on E 53, D 20:
    // 24/10 = 2.4; x (16/100 + 100)/100 = 2.40384; x 24 / ((53/50 + 20) / 1.2) = 3.287; 3.
    EXPECT_EQ(hits[0].skill, "普通攻击");
    EXPECT_EQ((std::vector<int>{hits[0].side, hits[0].power, hits[0].spirit, hits[0].maxEnergy, hits[0].defence}),
              (std::vector<int>{2, 24, 16, 53, 20}));
    EXPECT_EQ(hits[0].loss, 3);
    // Its entangling (soul power, rate 1.2, base 5), G 23, S 18 on E 53, D 20:
    // 23/50 x 1.2 = 0.552; x (18/100 + 50)/100 = 0.27699; x (23/50 + 18) / ((53/50 + 20) x 7/100) = 3.468; + 5 = 8.468; 8.
    EXPECT_EQ(hits[1].skill, "缠绕");
    // A soul power hit is worked out from the attacker's maximum energy, 23, where the physical
    // one used its power, so a different set of fields is compared.
    EXPECT_EQ((std::vector<int>{hits[1].attackerEnergy, hits[1].spirit, hits[1].maxEnergy, hits[1].defence}),
              (std::vector<int>{23, 18, 53, 20}));
    EXPECT_EQ(hits[1].loss, 8);
}

// Only the player's own members lose their skeletons, and the name is changed on their records
// before the fighters are built from them. A movement that cannot be played has to end at once, or
// the turn would wait for it without end.
TEST_F(AutoBattleTest, FightersWithoutSkeletonsOrEffectsStillFightToTheEnd) {
    for (auto& kv : hub()->getPlayerDataManager()->getRoleMap_Fight()) kv.second->setFileName("no_such_skeleton");
    engine::logSink().clear();
    fightAutomatically();
    EXPECT_NE(fight()->getFightResult(), FightResult_None);
    EXPECT_TRUE(engine::logSink().contains("no skeleton \"no_such_skeleton\""));
    EXPECT_TRUE(engine::logSink().contains("has no movement \"attack\", it ends at once"));
}

TEST_F(AutoBattleTest, WithoutAnyEffectFileTheHitsStillLand) {
    // Leaves out the "effect" folder before the battle loads anything. Hits normally come from an
    // event inside an effect, so the battle can finish only if damage is also dealt without one.
    engine::FileUtils::getInstance()->setSearchPaths({"role", "battle", "ui"});
    engine::logSink().clear();
    fightAutomatically();
    EXPECT_NE(fight()->getFightResult(), FightResult_None);
    EXPECT_TRUE(engine::logSink().contains("no effect \"chanrao\" with \"Animation1\", it ends at once"));
}

// A battle may be ended by a listener while one of its own fighters is still inside a call. Its
// objects have to outlive that call and be gone some frames later, which is checked for a hit and
// for a death.
TEST_F(AutoBattleTest, ABattleEndedInsideAHitFreesItsCombatantsOnlyAfterTheCallbacks) {
    for (const char* what : {"hit", "death"}) {
        encounter();
        occur();
        battle()->setIsAutoFight(true);
        bool ended = false;
        int owner = 0;
        // Ends the battle from inside the first hit of the first round (an effect's
        // frame event) or the first death (inside the buff-clearing of a dying fighter).
        GameEvent::addGameEventListener(typeid(HpAndEnergyChangedEvent), &owner, [&](engine::EventCustom* ev) {
            auto* r = static_cast<HpAndEnergyChangedEvent*>(ev)->getRoleController();
            bool now = std::string(what) == "hit" ? r->getCurHp() < r->getMaxHp() : r->getCurHp() <= 0;
            if (ended || !battle() || battle()->getRound() < 1 || !now) return;
            // Set before the battle is ended, so that further health events raised on the way out
            // do not end it a second time.
            ended = true;
            BattleController::BattleControllerEnd();
        });
        ASSERT_TRUE(engine::host::runUntil([&] { return ended; }, 60 * 300, 60.0)) << what;
        engine::host::stepFrames(120);
        EXPECT_FALSE(BattleController::isInstance()) << what;
        // owner and ended are new in each pass, so the listener must go before the pass ends. The
        // screens are then rebuilt to give the second battle a clean start.
        GameEvent::removeAllGameEventListener(&owner);
        destroyBattleScreens();
        installBattleScreens();
    }
}

}  // namespace
