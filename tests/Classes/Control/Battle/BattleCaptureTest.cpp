/*
 * Plays whole battle rounds in which the party's fighter orders a capture item against an enemy
 * party member, then reads the outcome from recorded events, the enemy slots and the party's role
 * list. startAgainstMember builds the second side and runs to the order menu, orderCapture writes
 * the orders, and seedFor finds a seed whose first roll has the wanted result. That seed has to be
 * set right before battleRoundStart, because any roll in between would use up the prepared one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Event/SoulItemEvents.h"
#include "BattleTestSupport.h"
#include "Control/Battle/BattleOrders.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Random.h"

namespace {

// The party against an enemy party member (and a monster when asked), stopped
// at the first order menu.
class BattleCaptureTest : public PlacedBattleTest {
protected:
    void startAgainstMember(bool withMonster) {
        encounter();
        PlayerDataManager* side = PlayerDataManager::create();
        side->setPlayerType(PLAYER_TYPE_VILLAGE);
        HunshiDataManager* m = hub()->createHunshi(600004);
        side->addRole(m);
        side->setRoleFight(3, m);
        if (withMonster) {
            RoleDataManager* r = hub()->createVillageEnemyRole(1);
            side->addRole(r);
            side->setRoleFight(1, r);
        }
        // The second side has to be in the fight record before occur(), which starts the battle
        // from it.
        fight()->addFightPlayer(2, side);
        occur();
        engine::host::step();
        ASSERT_TRUE(engine::host::runUntil([] { return battle()->getIsChooseOrder(); }, 200));
        events->listen<CatchHunshiEvent>("CatchHunshiEvent", [](CatchHunshiEvent* e) {
            return std::to_string(e->getHunshiDM()->getKeyId()) + " uid " + std::to_string(e->getHunshiDM()->getUId());
        });
    }
    // Tries seeds from 1 upward until the first roll of 1 to 100 lands on the wanted side of
    // chance. The search ends only if such a roll exists, so a chance of 100 is asked for with
    // caught true only. The generator is left one roll in, so callers seed it again with the
    // result.
    static uint32_t seedFor(int chance, bool caught) {
        for (uint32_t seed = 1;; ++seed) {
            engine::seedRandom(seed);
            if ((engine::random(1, 100) <= chance) == caught) return seed;
        }
    }
    // An enemy slot is ordered as 20 plus its position: slot 3 becomes goal 23, camp 2. The
    // enemies stand by, so only the capture changes the field. Call it before a catch, since a
    // caught member's slot holds null afterwards.
    void orderCapture(int item, int enemyPosition) {
        mine(2)->setOrder(Order{item, 20 + enemyPosition, 2});
        for (auto& kv : battle()->enemyRoles()) kv.second->setOrder(Order{-3, 0, 0});
    }
    PlayerDataManager* party() { return hub()->getPlayerDataManager(); }
};

// One roll for the side: a caught member leaves the field for the party.
TEST_F(BattleCaptureTest, ACaptureTakesTheSidesRoundAndTheCaughtMemberJoinsResting) {
    struct Case {
        const char* name;
        int item;
        int chance;
        bool caught;
    };
    const std::vector<Case> cases = {
        {"a net at its 30 in 100", 113001, 30, true},
        {"a net missing", 113001, 30, false},
        {"a cage at 60", 113002, 60, true},
        {"the rope always holds", 113003, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAgainstMember(true);
        size_t partyBefore = party()->getAllRoles().size();
        orderCapture(c.item, 3);
        events->clear();
        engine::seedRandom(seedFor(c.chance, c.caught));
        battle()->battleRoundStart();
        // The side's roll falls inside battleRoundStart, so on its return every own fighter
        // already has a blank order and counts as having acted.
        for (auto& kv : battle()->mineRoles()) {
            EXPECT_EQ(kv.second->getOrder(), Order{});
            EXPECT_EQ(kv.second->getRoleAttackState(), AttackState_Done);
        }
        // The shake (and the fade) play out, then the enemies act alone.
        ASSERT_TRUE(engine::host::runUntil(
            [] { return battle() && enemy(1) && enemy(1)->getRoleAttackState() == AttackState_Done; }, 400));
        int catches = 0;
        for (const auto& l : events->lines) catches += l.rfind("CatchHunshiEvent", 0) == 0;
        EXPECT_EQ(catches, c.caught ? 1 : 0);
        // The slot's key stays in the map with a null role after a catch, so at(3) does not throw.
        EXPECT_EQ(battle()->enemyRoles().at(3) == nullptr, c.caught);
        EXPECT_EQ(party()->getAllRoles().size(), partyBefore + (c.caught ? 1 : 0));
        if (c.caught) {
            auto* joined = dynamic_cast<HunshiDataManager*>(party()->getAllRoles().back());
            ASSERT_NE(joined, nullptr);
            EXPECT_EQ(joined->getKeyId(), 600004);
            // Position 0 means the member is in the party but not in its line-up.
            EXPECT_EQ(joined->getFightPositionField(), 0);
            EXPECT_EQ(joined->getUId(), int(partyBefore) + 1);
            for (auto* r : battle()->getRoles()) EXPECT_NE(r->getRoleDataManager(), joined);
        }
        // Each case needs a fresh battle, so controller, screens and fight record are all reset
        // before the next startAgainstMember.
        BattleController::BattleControllerEnd();
        destroyBattleScreens();
        installBattleScreens();
        fight()->clearData();
    }
}

TEST_F(BattleCaptureTest, TheTutorialsMarkMakesEveryCaptureSucceed) {
    startAgainstMember(true);
    battle()->setTeach_CatchSucceed(1);
    orderCapture(113001, 3);
    // The first roll is above 30, which makes the same net miss in the case table; here the catch
    // event must come anyway.
    engine::seedRandom(seedFor(30, false));
    battle()->battleRoundStart();
    ASSERT_TRUE(engine::host::runUntil([this] { return indexOf("CatchHunshiEvent") >= 0; }, 400));
}

// An escape order goes first: the capture is dropped with it.
TEST_F(BattleCaptureTest, AnEscapeInTheSameRoundDropsTheCapture) {
    startAgainstMember(true);
    orderCapture(113003, 3);
    RoleController* other = nullptr;
    for (auto& kv : battle()->mineRoles())
        if (kv.first != 2) other = kv.second;
    if (!other) GTEST_SKIP() << "the new game's party has one fighter";
    other->setOrder(Order{-1, 0, 0});
    // A roll of 60 or more makes the escape fail, so the battle is still there to show slot 3
    // occupied.
    engine::seedRandom(seedFor(59, false));
    battle()->battleRoundStart();
    ASSERT_TRUE(engine::host::runUntil(
        [] { return battle() && enemy(1) && enemy(1)->getRoleAttackState() == AttackState_Done; }, 400));
    EXPECT_EQ(indexOf("CatchHunshiEvent"), -1);
    EXPECT_NE(battle()->enemyRoles().at(3), nullptr);
}

// Catching the last enemy wins the battle at the next result check.
TEST_F(BattleCaptureTest, CatchingTheLastEnemyWinsTheBattle) {
    startAgainstMember(false);
    orderCapture(113003, 3);
    battle()->battleRoundStart();
    ASSERT_TRUE(engine::host::runUntil([this] { return indexOf("BattleFightSuccessEvent") >= 0; }, 600));
    EXPECT_LT(indexOf("CatchHunshiEvent"), indexOf("BattleFightSuccessEvent"));
}

}  // namespace
