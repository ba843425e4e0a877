#include <gtest/gtest.h>

#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "DataManagerTestSupport.h"

namespace {

class DataManagerRewardRoadTest : public HubTest {};

// The hub wires the reward road to its own player, so a drop posted in play reaches the saved record.
TEST_F(DataManagerRewardRoadTest, DropsPostedInPlayReachTheHubsPlayer) {
    newGame();
    PlayerDataManager* player = hub()->getPlayerDataManager();
    const int gold = player->getGold();
    const int potions = player->getItemCount(111002);
    engine::Vector<DropItemDataManager*> drops;
    drops.pushBack(DropItemDataManager::create(900001, 50));
    drops.pushBack(DropItemDataManager::create(111002, 2));
    auto* e = new AddDropItemsEvent(Origin_Other);
    e->autorelease();
    e->setDropItemList(drops);
    e->happen();
    EXPECT_EQ(player->getGold(), gold + 50);
    EXPECT_EQ(player->getItemCount(111002), potions + 2);
}

TEST_F(DataManagerRewardRoadTest, WithoutAHubTheRoadChangesNothing) {
    newGame();
    logOut();
    engine::Vector<DropItemDataManager*> drops;
    drops.pushBack(DropItemDataManager::create(900001, 50));
    auto* e = new AddDropItemsEvent(Origin_Other);
    e->autorelease();
    e->setDropItemList(drops);
    e->happen();  // logs that there is no player and grants nothing
    EXPECT_TRUE(engine::logSink().contains("no player record"));
}

}  // namespace
