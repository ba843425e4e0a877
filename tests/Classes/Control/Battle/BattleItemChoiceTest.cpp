/*
 * Lets one fighter of the player's side choose a battle item by itself and reads the order it ends
 * up with. SetUp stops at the order menu and empties the bag of use type 3 stacks, so the items a
 * test adds are the only candidates. A flag per kind says whether the actor may still try that
 * kind: onlyKind sets the flags, doItem chooses, and a kind that was tried is closed afterwards.
 * When nothing fits, the order becomes a skill or standing by.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleTestSupport.h"
#include "Control/Battle/BattleOrders.h"
#include "Data/Player/ItemDataManager.h"
#include "engine/Random.h"

namespace {

// Which battle item an automatically played fighter of the player's side picks.
class BattleItemChoiceTest : public PlacedBattleTest {
protected:
    void SetUp() override {
        PlacedBattleTest::SetUp();
        start({1});
        ASSERT_TRUE(engine::host::runUntil([] { return battle()->getIsChooseOrder(); }, 200));
        bag = battle()->getPlayerById(1);
        // The list is copied first, so removing stacks cannot disturb the iteration.
        for (auto* stack : engine::Vector<ItemDataManager*>(bag->getItemListByUseType(3))) bag->removeItem(stack);
        for (auto& kv : battle()->mineRoles()) fighters.push_back(kv.second);
        actor = fighters.front();
        actor->resetAiData();
    }
    // Leaves one kind open and closes the other four; 0 closes all five.
    void onlyKind(int kind) {
        actor->setIsCanUseFuhuoyao(kind == 1);
        actor->setIsCanUseJinghuayao(kind == 2);
        actor->setIsCanUseHuifuyao(kind == 3);
        actor->setIsCanUseHuihunyao(kind == 4);
        actor->setIsCanUseDahuiyao(kind == 5);
    }
    // Integer division rounds down: 60 percent of 131 gives 78.
    static void hpShare(RoleController* r, int percent) { r->setCurHp(r->getMaxHp() * percent / 100); }
    PlayerDataManager* bag = nullptr;
    std::vector<RoleController*> fighters;
    RoleController* actor = nullptr;
};

TEST_F(BattleItemChoiceTest, ARevivalGoesToTheDeadAllyWithOneOfTheRevivalItems) {
    ASSERT_GE(fighters.size(), 2u);
    RoleController* fallen = fighters.back();
    kill(fallen);
    bag->addItem(111010, 1);
    bag->addItem(111011, 1);
    // Either item may be picked, so several seeds are tried and both ids accepted, while goal and
    // camp must be the same each time. The order and the flag are set again on every pass because
    // doItem closes the kind.
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        engine::seedRandom(seed);
        actor->setOrder(Order{});
        onlyKind(1);
        actor->doItem(true);
        Order o = actor->getOrder();
        EXPECT_TRUE(o.orderId == 111010 || o.orderId == 111011) << o.orderId;
        // The automatic choice stores the bare position and names the side by camp, without a tens
        // digit for the side.
        EXPECT_EQ(o.goalPosition, fallen->getFightPosition());
        EXPECT_EQ(o.camp, 1);
        EXPECT_FALSE(actor->getIsCanUseFuhuoyao());
    }
}

// Nothing fits: the kinds tried hand back to the automatic choice, which ends in a skill.
TEST_F(BattleItemChoiceTest, RevivalItemsWithoutADeadAllyEndInASkill) {
    bag->addItem(111010, 2);
    for (uint32_t seed : {5u, 6u, 7u}) {
        SCOPED_TRACE(seed);
        engine::seedRandom(seed);
        actor->resetAiData();
        actor->setOrder(Order{});
        actor->doItem(true);
        int id = actor->getOrder().orderId;
        // Orders 1 to 1999 are skills and -3 is standing by, so any item id fails here.
        EXPECT_TRUE((id >= 1 && id <= 1999) || id == -3) << id;
    }
}

TEST_F(BattleItemChoiceTest, AnHpItemOfTypeOneGoesToAFighterBelowEightyPercent) {
    ASSERT_GE(fighters.size(), 2u);
    bag->addItem(111002, 1);
    RoleController* hurt = fighters.back();
    for (auto* f : fighters) hpShare(f, 100);
    hpShare(hurt, 60);
    onlyKind(3);
    actor->doItem(true);
    EXPECT_EQ(actor->getOrder(), (Order{111002, hurt->getFightPosition(), 1}));
    EXPECT_FALSE(actor->getIsCanUseHuifuyao());

    // Nobody below 80: no HP order; the energy item is asked next, then the choice starts over.
    hpShare(hurt, 85);
    actor->resetAiData();
    actor->setOrder(Order{});
    onlyKind(3);
    actor->doItem(true);
    EXPECT_NE(actor->getOrder().orderId, 111002);
}

TEST_F(BattleItemChoiceTest, AnEnergyItemOfTypeTwoOnlyGoesBelowHalf) {
    ASSERT_GE(fighters.size(), 2u);
    bag->addItem(111003, 1);
    RoleController* tired = fighters.back();
    for (auto* f : fighters) f->setCurEnergy(f->getMaxEnergy());
    tired->setCurEnergy(tired->getMaxEnergy() * 60 / 100);
    onlyKind(3);
    actor->doItem(true);
    EXPECT_NE(actor->getOrder().orderId, 111003);  // between 50 and 80: not for a type 2 item
    // 40 percent is below the half that a type 2 item asks for. The flags and the order are reset
    // first, since the refused try above has used them up.
    tired->setCurEnergy(tired->getMaxEnergy() * 40 / 100);
    actor->resetAiData();
    actor->setOrder(Order{});
    onlyKind(3);
    actor->doItem(true);
    EXPECT_EQ(actor->getOrder(), (Order{111003, tired->getFightPosition(), 1}));
}

TEST_F(BattleItemChoiceTest, TheBigRestorerWantsThreeFightersBelowHalf) {
    bag->addItem(111005, 1);
    // Everybody is at 40 percent, so the party's size alone decides: three fighters meet the
    // condition, two do not. The kind is closed in both cases.
    for (auto* f : fighters) hpShare(f, 40);
    onlyKind(5);
    actor->doItem(true);
    if (fighters.size() >= 3) {
        EXPECT_EQ(actor->getOrder().orderId, 111005);
    } else {
        EXPECT_NE(actor->getOrder().orderId, 111005);
    }
    EXPECT_FALSE(actor->getIsCanUseDahuiyao());
}

TEST_F(BattleItemChoiceTest, WithEveryKindTriedTheChoiceGoesBackAtOnce) {
    bag->addItem(111002, 1);
    onlyKind(0);
    actor->setOrder(Order{});
    // The bag does hold a usable item, so the fallback comes from the closed flags and not from an
    // empty list.
    actor->useItem(bag->getItemListByUseType(3), true);
    int id = actor->getOrder().orderId;
    EXPECT_TRUE((id >= 1 && id <= 1999) || id == -3) << id;
}

}  // namespace
