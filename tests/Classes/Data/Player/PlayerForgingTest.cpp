/*
 * Exercises the forging side of a player: level and experience steps, booked forgings, metal
 * experience, recipes and hammers, fusion candidates, fragment synthesis and auction houses. Each
 * test starts from the fresh player that the fixture builds, then calls it directly or posts an
 * event inside a PlayerScope. Results are read back through getters, the event trace, the log or
 * the save manager. Steps within a test share that player, so later expectations build on earlier
 * calls except where a loop resets a field.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <set>

#include "Data/Hub/ActingPlayer.h"
#include "PlayerRecordFixture.h"

namespace {

using PlayerForgingTest = PlayerRecordTest;

TEST_F(PlayerForgingTest, ExperienceRaisesTheLevelUntilNine) {
    struct Case {
        const char* what;
        int level, exp, gain;
        int levelAfter, expAfter, backUp;
    };
    // Level 1 needs 200 and level 2 needs 800. So 150 + 700 = 850 pays 200 and keeps 650, while
    // 1000 pays 200 and 800 and ends at level 3 with 0. At level 8, 3276000 + 1000 - 3276800
    // leaves 200, which stays as the remainder at level 9.
    const Case cases[] = {
        {"one level and the rest", 1, 150, 700, 2, 650, 1},
        {"exactly the need", 1, 0, 200, 2, 0, 1},
        {"two levels in one gain", 1, 0, 1000, 3, 0, 1},
        {"level 8 to the top, the rest stays", 8, 3276000, 1000, 9, 200, 8},
        {"nothing at the top", 9, 5, 1000, 9, 5, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The level goes in before the experience, so a row starts from its own state whatever the
        // row before it left.
        player->setDuanzaoLevelAndCalculateExp(c.level);
        player->setDuanzaoExp_cur(c.exp);
        player->addDuanzaoExp(c.gain);
        EXPECT_EQ(player->getDuanzaoshiLevel(), c.levelAfter);
        EXPECT_EQ(player->getDuanzaoExp_cur(), c.expAfter);
        // The backup is the level before the gain, not the last one passed: a gain from 1 to 3
        // still reports 1.
        EXPECT_EQ(player->getDuanzaoshiLevel_BackUp(), c.backUp);
    }
    // The needs seen in this test, 200, 800 and 3276800 for levels 1, 2 and 8, fit 200 * 4^(level
    // - 1).
    player->setDuanzaoLevelAndCalculateExp(8);
    EXPECT_EQ(player->getDuanzaoExp_max(), 3276800);
}

TEST_F(PlayerForgingTest, AForgingBooksCountExperienceAndMetalByGrade) {
    struct Case { int grade, exp, metal, counted, level, cur; };
    // Recipe 1: exp 100, metal 100, realm 1; grade 3 gives 100 + 100 * 0.6; level 2 needs 200.
    const Case cases[] = {{0, 100, 100, 0, 1, 100}, {-1, 100, 100, 0, 1, 100}, {5, 100, 100, 1, 1, 100},
                          {3, 160, 160, 1, 1, 160}, {1, 220, 220, 1, 2, 20}};
    // The forging counts are not reset between rows, unlike level, experience and metal, so the
    // expected count has to run along: 0, 0, 1, 2, 3.
    int counted = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        player->setDuanzaoLevelAndCalculateExp(1);
        player->setDuanzaoExp_cur(0);
        // Without this the metal amounts would add up over the rows, and their sum of 680 would
        // run into the cap of 500 that this material has.
        player->metalExp().clear();
        player->duanzaoFinished(1, c.grade);
        counted += c.counted;
        EXPECT_EQ(player->getDuanzaoExpAdded(), c.exp);
        EXPECT_EQ(player->getMetalExpAdded(), c.metal);
        EXPECT_EQ(player->getDuanzaoshiLevel(), c.level);
        EXPECT_EQ(player->getDuanzaoExp_cur(), c.cur);
        EXPECT_EQ(player->getMetalExp(150010), c.metal);
        EXPECT_EQ(player->getMetalExp(150099), 0);  // a material without a metal row
        EXPECT_EQ(player->getDuanZaoCountsMap()[1], counted);
    }
    // Another recipe gets its own entry, and the total follows the sum of the entries: 3 + 1 = 4.
    player->duanzaoFinished(2, 4);
    EXPECT_EQ(player->getDuanZaoCountsMap(), (std::map<int, int>{{1, 3}, {2, 1}}));
    EXPECT_EQ(player->getDuanZaoAllTimes(), 4);
    player->duanzaoFinished(99, 5);  // no recipe row: nothing booked
    EXPECT_EQ(player->getDuanZaoAllTimes(), 4);
}

TEST_F(PlayerForgingTest, MetalExperienceIsCappedByItsRow) {
    player->addMetalExp(150010, 480);
    // 480 + 100 would be 580; the surplus of 80 is dropped.
    player->addMetalExp(150010, 100);
    EXPECT_EQ(player->getMetalExp(150010), 500);
    player->addMetalExp(150099, 10);
    // The comparison covers the whole map, so it also shows that the material without a row leaves
    // no entry, not even one at 0.
    EXPECT_EQ(player->getMetalExpMap(), (std::map<int, int>{{150010, 500}}));
}

TEST_F(PlayerForgingTest, RecipesBegunAndTheBestHammer) {
    player->setDuanzaoFinished(2);
    player->setDuanzaoFinished(2);
    EXPECT_EQ(player->duanzaoFinishedIdList(), (std::vector<int>{2}));
    EXPECT_TRUE(player->isDuanZaoFinishByKid(2));
    EXPECT_FALSE(player->isDuanzaoFinished(1));

    struct Step { int item, hammer; };
    // A better hammer replaces the held one and a lesser one does not bring it back. 151009
    // changes nothing either, so a higher item id alone does not decide.
    const Step steps[] = {{151003, 151003}, {151005, 151005}, {151003, 151005}, {151009, 151005}};
    // The event carries only an item and a count; the scope names the player it acts on.
    eventhooks::PlayerScope acting(player);
    for (const auto& s : steps) {
        postGameEvent<AddItemEvent>([&](AddItemEvent* e) { e->setItemKid(s.item); e->setCount(1); });
        EXPECT_EQ(player->getDuanzaoHammerKid(), s.hammer) << s.item;
    }
}

TEST_F(PlayerForgingTest, FusionCandidatesAndTheFirstMatchingRow) {
    HunshiDataManager* lead = join(600001);
    join(600002);
    ASSERT_NE(player->getRongheData(200001, 300001), nullptr);
    EXPECT_EQ(player->getRongheData(200001, 300001)->getKeyId(), 1);
    EXPECT_EQ(player->getRongheData(200001, 300002)->getKeyId(), 2);
    EXPECT_EQ(player->getRongheData(200002, 300001), nullptr);

    for (int id : {130001, 130003, 130009, 111002}) player->addItem(id, 1);
    // A set keeps the order in which the stacks are returned out of the check.
    std::set<int> ids;
    for (auto* stack : player->getCanRongHeHunLingItemListByWuHunKid(200001)) ids.insert(stack->getItemId());
    EXPECT_EQ(ids, (std::set<int>{130001, 130003}));
    EXPECT_TRUE(player->getCanRongHeHunLingItemListByWuHunKid(200002).empty());

    // A member has room for a ring per ten levels; the second member has no martial soul.
    lead->setLevel(9);
    // 9 / 10 gives room for no ring and 10 / 10 for one, so a single level changes the count.
    EXPECT_EQ(player->getHunShiListCanRongHeCount(), 0);
    lead->setLevel(10);
    EXPECT_EQ(player->getHunShiListCanRongHeCount(), 1);
}

TEST_F(PlayerForgingTest, SynthesisTurnsFragmentsIntoOneSoulSpiritItem) {
    player->addItem(130002, 12);
    // Drops the lines caused by adding the fragments, so the search below sees only what the
    // synthesis posts.
    taken();
    player->hunLingHeCheng(130002);
    EXPECT_EQ(player->getItemCount(130002), 2);
    EXPECT_EQ(player->getItemCount(130001), 1);
    auto lines = taken();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AddDropItemsEvent 130001x1"), lines.end());

    player->hunLingHeCheng(130002);  // two held, ten needed
    EXPECT_EQ(player->getItemCount(130002), 2);
    EXPECT_EQ(player->getItemCount(130001), 1);
    EXPECT_TRUE(engine::logSink().contains("2 of fragment 130002 held, 10 needed"));
    // 2 + 8 is exactly the need. A stack that reaches 0 must vanish from both the bag and the save
    // targets rather than stay as an empty record.
    player->addItem(130002, 8);
    player->hunLingHeCheng(130002);
    EXPECT_EQ(player->getItem(130002), nullptr);
    EXPECT_EQ(SaveManager::getInstance()->getSaveDataTarget("Item", 130002), nullptr);
    EXPECT_EQ(player->getItemCount(130001), 2);
}

TEST_F(PlayerForgingTest, AnAuctionHouseIsMadeOnceAndSavedForTheSavedPlayer) {
    AuctionHouseDataManager* house = player->getAuctionHouseData(3);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(player->getAuctionHouseData(3), house);
    EXPECT_EQ(SaveManager::getInstance()->getSaveDataTarget("AuctionHouse", 3), house);
    // This player is never given PLAYER_TYPE_SELF, so its house must stay out of the save manager.
    // Id 4 is used because house 3 is already registered there.
    PlayerDataManager* side = PlayerDataManager::create();
    side->getAuctionHouseData(4);
    EXPECT_EQ(SaveManager::getInstance()->getSaveDataTarget("AuctionHouse", 4), nullptr);
}

}  // namespace
