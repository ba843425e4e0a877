/*
 * Plays rounds in which a single combatant uses a battle item, then checks HP, bag count and
 * recorded events. useOn gives everybody else the stand-by order, starts the round and runs the
 * engine until the user's turn is over, so a test only prepares the goal and the bag beforehand.
 * heard compares whole event lines, including the text the listeners add.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/Event/ActionEvents.h"
#include "BattleTestSupport.h"
#include "Control/Battle/BattleOrders.h"

namespace {

// A battle item ordered for a fighter: its effect on the goal and its use event.
class BattleItemUseTest : public PlacedBattleTest {
protected:
    void SetUp() override {
        PlacedBattleTest::SetUp();
        start({1});
        ASSERT_TRUE(engine::host::runUntil([] { return battle()->getIsChooseOrder(); }, 200));
        for (auto& kv : battle()->mineRoles()) fighters.push_back(kv.second);
        ASSERT_GE(fighters.size(), 2u);
        user = fighters.front();
        goal = fighters.back();
        bag = battle()->getPlayerById(1);
        events->listen<UseItemEvent>("UseItemEvent", [](UseItemEvent* e) {
            return std::to_string(e->getItemKid()) + "," + std::to_string(e->getRoleUid());
        });
    }
    // Every other combatant stands by; the user's item goes to the goal's panel.
    void useOn(int item) {
        for (auto* r : battle()->getRoles()) r->setOrder(Order{-3, 0, 0});
        // This must follow the loop, which gave the user the stand-by order too. A goal at
        // position 5 is written as 15, camp 1.
        user->setOrder(Order{item, 10 + goal->getFightPosition(), 1});
        events->clear();
        battle()->battleRoundStart();
        // Waits until the user is done and no longer the current controller. The 30 extra frames,
        // run with a condition that never holds, let the trailing steps finish.
        ASSERT_TRUE(engine::host::runUntil([this] { return user->getRoleAttackState() == AttackState_Done && !acting(); }, 600));
        engine::host::runUntil([] { return false; }, 30);
    }
    // battle() is tested first because it can be null.
    bool acting() const {
        return battle() && battle()->getNowController() == user;
    }
    bool heard(const std::string& line) const {
        return std::find(events->lines.begin(), events->lines.end(), line) != events->lines.end();
    }
    std::vector<RoleController*> fighters;
    RoleController* user = nullptr;
    RoleController* goal = nullptr;
    PlayerDataManager* bag = nullptr;
};

TEST_F(BattleItemUseTest, AHealingItemRestoresItsGoalAndLeavesTheBag) {
    // Adds the difference to 2, so one use must leave exactly 1 whatever the party started with.
    bag->addItem(111002, 2 - bag->getItemCount(111002));
    goal->changeHp(-int(goal->getMaxHp()) / 2);
    int before = goal->getCurHp();
    useOn(111002);
    // The item restores 200 at most: from 150 of 300 HP the fighter ends at 300, not 350.
    EXPECT_EQ(goal->getCurHp(), std::min(before + 200, int(goal->getMaxHp())));
    EXPECT_EQ(bag->getItemCount(111002), 1);
    EXPECT_TRUE(heard("UseItemEvent 111002,0"));
    EXPECT_TRUE(heard("PlotEventTriggerEvent useitem(111002)"));
}

TEST_F(BattleItemUseTest, ARevivalItemRaisesTheFallenAtHalfHp) {
    bag->addItem(111010, 1);
    kill(goal);
    ASSERT_EQ(goal->getRoleLiveState(), LiveState_Dead);
    useOn(111010);
    EXPECT_EQ(goal->getRoleLiveState(), LiveState_Live);
    // Half is rounded down: a maximum of 125 gives 62.
    EXPECT_EQ(goal->getCurHp(), int(goal->getMaxHp()) * 50 / 100);
    EXPECT_EQ(bag->getItemCount(111010), 0);
}

// The record refuses (nothing to heal): the tip, no effect, the item stays.
TEST_F(BattleItemUseTest, ARefusedItemEndsTheTurnAndKeepsTheItem) {
    bag->addItem(111010, 1);
    useOn(111010);  // the goal is alive
    EXPECT_EQ(bag->getItemCount(111010), 1);
    EXPECT_FALSE(heard("UseItemEvent 111010,0"));
}

// The enemy side uses its own bag, through its own event and record.
TEST_F(BattleItemUseTest, AnEnemyUsesItemsFromItsOwnBag) {
    RoleController* foe = enemy(1);
    PlayerDataManager* theirs = fight()->getFightPlayer(2);
    ASSERT_NE(theirs, nullptr);
    theirs->addItem(111002, 1);
    int ours = bag->getItemCount(111002);
    events->listen<NpcUseItemEvent>("NpcUseItemEvent", [](NpcUseItemEvent* e) { return std::to_string(e->getItemKid()); });
    foe->changeHp(-int(foe->getMaxHp()) / 2);
    int before = foe->getCurHp();
    for (auto* r : battle()->getRoles()) r->setOrder(Order{-3, 0, 0});
    // With the foe at position 1 the goal is 11 and the camp 2; the one healed is the foe itself,
    // as the HP check below shows.
    foe->setOrder(Order{111002, 10 + foe->getFightPosition(), 2});
    events->clear();
    battle()->battleRoundStart();
    ASSERT_TRUE(engine::host::runUntil([this] { return heard("NpcUseItemEvent 111002"); }, 600));
    // The event is heard before everything has settled, so 60 more frames run before bag and HP
    // are read.
    engine::host::runUntil([] { return false; }, 60);
    EXPECT_EQ(theirs->getItemCount(111002), 0);
    EXPECT_EQ(bag->getItemCount(111002), ours);
    EXPECT_EQ(foe->getCurHp(), std::min(before + 200, int(foe->getMaxHp())));
    // The plot trigger for a used item belongs to the player's side only.
    EXPECT_FALSE(heard("PlotEventTriggerEvent useitem(111002)"));
}

}  // namespace
