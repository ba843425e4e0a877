/*
 * Checks the player record as the holder of members, battle positions, items and money, and as a
 * save row of its own. Many tests look at both sides of a change: what the player reports, and
 * whether SaveManager holds a matching row. Later tests start a new game, decode an older row and
 * take a whole game through save and load. The fixture's player is of type PLAYER_TYPE_SELF; tests
 * that need another kind of owner create a second one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/MoneyDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Save/RecordSaveClasses.h"
#include "PlayerRecordFixture.h"

namespace {

// Every registered row of the player's tables, in key order, as text: the
// store keeps no order of rows within a table, so files are compared by this.
std::string savedRows() {
    std::string out;
    // Only these four tables are compared; a difference in another one would go unnoticed here.
    for (const char* table : {"Player", "Hunshi", "Item", "Money"}) {
        std::vector<int> ids;
        SaveManager::getInstance()->getSaveDataTableKeyIds(table, ids);
        std::sort(ids.begin(), ids.end());
        for (int id : ids)
            out += std::string(table) + "/" + std::to_string(id) + "=" +
                   rowText(SaveManager::getInstance()->getSaveDataTarget(table, id)) + "\n";
    }
    return out;
}

class PlayerDataManagerTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        player = PlayerDataManager::create();
        player->retain();
        // The type comes before the first member or item, since it decides whether what the player
        // holds gets save rows.
        player->setPlayerType(PLAYER_TYPE_SELF);
    }
    void TearDown() override {
        player->release();
        // The provider is static and would outlive the test that installs it.
        SaveManager::setUserNameProvider(nullptr);
        RecordTest::TearDown();
    }
    HunshiDataManager* join(int hunshiId) {
        HunshiDataManager* m = HunshiDataManager::createWithHunshiId(hunshiId);
        player->addRole(m);
        return m;
    }
    bool saved(const char* table, int key) { return SaveManager::getInstance()->getSaveDataTarget(table, key); }

    PlayerDataManager* player = nullptr;
};

}  // namespace

TEST_F(PlayerDataManagerTest, UidsAreNeverReusedAndTheLeadStays) {
    HunshiDataManager* lead = join(600001);
    HunshiDataManager* second = join(600001);
    EXPECT_EQ(lead->getUId(), 1);
    EXPECT_TRUE(saved("Hunshi", 2));
    // Removing uid 2 takes its save row along, and the next member gets 3. Handing out 2 again
    // would let anything that still refers to the old member find a new one.
    player->removeRole(2);
    EXPECT_FALSE(saved("Hunshi", 2));
    EXPECT_EQ(join(600001)->getUId(), 3);
    // Uid 1 is the lead, and a request to remove it is ignored.
    player->removeRole(1);
    EXPECT_EQ(player->getRoleWithUId(1), lead);
    (void)second;
}

TEST_F(PlayerDataManagerTest, PlacingTakesTheHolderOffAndRefusesLeftMembers) {
    HunshiDataManager* a = join(600001);
    HunshiDataManager* b = join(600001);
    player->setRoleFight(3, b);
    // Position 0 means off the field. Placing a on 3 sends b there, and placing nullptr empties
    // the position.
    player->setRoleFight(3, a);
    EXPECT_EQ(b->getFightPosition(), 0);
    EXPECT_EQ(a->getFightPosition(), 3);
    player->setRoleFight(3, nullptr);
    EXPECT_EQ(a->getFightPosition(), 0);

    b->setLeaveState(1);
    player->setRoleFight(4, b);
    EXPECT_EQ(b->getFightPosition(), 0);
    // The member who left no longer counts in the list, so only a remains.
    EXPECT_EQ(player->getRoleListCount(), 1);
}

TEST_F(PlayerDataManagerTest, SomeoneAlwaysTakesTheField) {
    HunshiDataManager* lead = join(600001);
    // A lead with attribute 1 at zero is still chosen, placed at 2 and raised to 1.
    lead->setAttribute_cur(1, 0.0f);
    player->makeSureSomeRoleFight();
    EXPECT_EQ(lead->getFightPosition(), 2);
    EXPECT_EQ(lead->getAttribute_cur(1), 1);

    // Without a usable uid 1 the first open member that has not left goes.
    PlayerDataManager* side = PlayerDataManager::create();
    HunshiDataManager* gone = HunshiDataManager::createWithHunshiId(600001);
    HunshiDataManager* locked = HunshiDataManager::createWithHunshiId(600002);  // shop member, not open
    HunshiDataManager* ready = HunshiDataManager::createWithHunshiId(600001);
    // The order matters: gone comes first and takes uid 1, but has left; locked comes next but is
    // not open; so the choice falls to ready, the third.
    for (auto* m : {gone, locked, ready}) side->addRole(m);
    gone->setLeaveState(1);
    side->makeSureSomeRoleFight();
    EXPECT_EQ(gone->getFightPosition(), 0);
    EXPECT_EQ(ready->getFightPosition(), 2);
    // The skin goes to the member now in the field, not to the first one added.
    side->changeSkin(100002, "f", "s");
    EXPECT_EQ(ready->getSkinName(), "s");
}

TEST_F(PlayerDataManagerTest, StoryLocksReplaceTheFormationUntilLifted) {
    HunshiDataManager* a = join(600001);
    player->setRoleFight(1, a);
    // The map is keyed by position. While a lock exists it holds the locked role alone, at 2, and
    // a at position 1 is hidden; lifting the locks brings a back without placing it again.
    player->lockFightRole(2, 600002);
    auto locked = player->getRoleMap_Fight();
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_EQ(locked.at(2)->getKeyId(), 600002);
    EXPECT_EQ(player->getRoleWithHunshiId(600002), nullptr);  // built, not added
    player->unLockFightRoles();
    auto normal = player->getRoleMap_Fight();
    EXPECT_EQ(normal.at(1), a);
}

TEST_F(PlayerDataManagerTest, ItemStacksComeAndGoWithTheirSaveRows) {
    // Adding 0 creates no stack. A negative amount takes items away, and at 0 both the stack and
    // its save row go.
    player->addItem(111002, 0);
    EXPECT_EQ(player->getItem(111002), nullptr);
    player->addItem(111002, 2);
    EXPECT_TRUE(saved("Item", 111002));
    player->addItem(111002, -2);
    EXPECT_EQ(player->getItemCount(111002), 0);
    EXPECT_FALSE(saved("Item", 111002));

    PlayerDataManager* enemy = PlayerDataManager::create();
    // An NPC can hold items, but they never reach the save.
    enemy->setPlayerType(PLAYER_TYPE_NPC);
    enemy->addItem(120001, 3);
    EXPECT_FALSE(saved("Item", 120001));
}

TEST_F(PlayerDataManagerTest, ItemUseNeedsAnExistingMember) {
    HunshiDataManager* member = join(600001);
    const int full = member->getAttribute(ATTR_HP);
    // The gap of 80 is wider than the 50 of one use, so a second effect would show: one use ends
    // at full - 30, two would fill the gap.
    member->setAttribute_cur(ATTR_HP, float(full - 80));
    player->addItem(111002, 2);
    // There is no member 99, so the item must not be consumed.
    player->useItem(111002, 99);
    EXPECT_EQ(player->getItemCount(111002), 2);
    player->useItem(111002, 1);
    EXPECT_EQ(player->getItemCount(111002), 1);
    player->useItem(111002);  // a member item without a member: consumed, no effect
    EXPECT_EQ(player->getItemCount(111002), 0);
    player->addItem(140001, 1);
    player->useItem(140001, 1);  // a chest used on a member is not opened
    EXPECT_EQ(member->getAttribute_cur(ATTR_HP), full - 30);  // one use, 50 points
    EXPECT_EQ(player->getMoneyCount(900001), 0);
}

TEST_F(PlayerDataManagerTest, ItemsByUseContext) {
    for (int id : {111002, 140001, 120001, 150001}) player->addItem(id, 1);
    EXPECT_EQ(player->getItemListByUseType(0).size(), 1u);
    EXPECT_EQ(player->getItemListByUseType(3).size(), 2u);
    // -1 stands for every type and returns all four items.
    EXPECT_EQ(player->getItemListByType(-1).size(), 4u);
    EXPECT_EQ(player->getItemListByType(1).size(), 2u);
}

TEST_F(PlayerDataManagerTest, MoneyIsCappedAndBagRoomCounted) {
    // Unlike an item, a currency first added with 0 gets an entry and a save row. Adding 0 once
    // more leaves it at 0, and that removes it.
    player->addMoney(900004, 0);
    EXPECT_TRUE(saved("Money", 900004));
    player->addMoney(900004, 0);  // held at 0: removed
    EXPECT_FALSE(saved("Money", 900004));
    player->addMoney(900004, 95);
    // 95 + 10 stops at the maximum of 100. The cap applies when a held amount grows: after the
    // removal below, a first add of 150 is kept whole.
    player->addMoney(900004, 10);
    EXPECT_EQ(player->getMoneyCount(900004), 100);
    EXPECT_TRUE(player->isMoneyCountMax(900004));
    player->removeMoney(900004);
    player->addMoney(900004, 150);
    EXPECT_EQ(player->getMoneyCount(900004), 150);

    // A currency that was never added counts as 0. Having exactly the amount asked for is enough,
    // as 50 against 50 shows.
    EXPECT_FALSE(player->isMoneyEnough(900005, 1));
    player->addGold(50);
    EXPECT_TRUE(player->isMoneyEnough(900001, 50));
    EXPECT_FALSE(player->isMoneyEnough(900001, 51));

    player->removeMoney(900004);
    player->addHunshiBagBoxCount(5);
    for (int i = 0; i < 7; ++i) join(600001);
    EXPECT_EQ(player->getHunshiBagFreeCount(), 0);
    EXPECT_TRUE(player->isHunshiBagFull());
}

TEST_F(PlayerDataManagerTest, NewGameFromTheInitRow) {
    player->newGame();
    EXPECT_EQ(player->getSpriteId(), 100001);
    EXPECT_EQ(player->getItemCount(111002), 5);
    EXPECT_EQ(player->getGold(), 1000);
    ASSERT_EQ(player->getRoleListCount(), 1);  // the shop member is not open
    EXPECT_EQ(player->getRoleWithUId(1)->getFightPosition(), 2);
    // The second member is given position 5 even though the list count leaves it out.
    EXPECT_EQ(player->getRoleWithUId(2)->getFightPosition(), 5);
    EXPECT_EQ(player->getFightPosCountBefore8(), 6);
    EXPECT_EQ(player->getDuanzaoExp_max(), 200);

    rapidjson::Document row;
    row.Parse(rowText(player).c_str());
    // A new game writes version 6 at once. A row with version 5 loses its login progress when
    // decoded, as the next test shows.
    EXPECT_EQ(row["loginRewardVersion"].GetInt(), 6);
    EXPECT_EQ(row["giftBagRewardVersion"].GetInt(), 6);
    EXPECT_EQ(row["curMapId"].GetInt(), 20002);
    EXPECT_EQ(row["curPosX"].GetDouble(), 512.0);
    EXPECT_EQ(row["curFaceState"].GetInt(), 2);
}

TEST_F(PlayerDataManagerTest, PlayerRowUpgradesAndOldTimes) {
    rapidjson::Document row;
    // The old loginRewardVersion clears the login days, time and claimed list and raises the
    // version to 6. The bought ids come back sorted and without the duplicate, and 3600.9 is cut
    // to 3600. The illustrated keys are written in numeric order, 3 before 20, where text order
    // would put 20 first. A draw time missing from the row reads as 0.
    row.Parse(R"({"playerType":1,"roleUId":3,"loginDays":4,"loginTime":1700000000,"loginRewardVersion":5,
        "loginReward":[1,2],"giftBagRewardVersion":5,"buyedStoreIds":[19204,5,19204],"gameTime":3600.9,
        "illustrated":{"20":2,"3":1}})");
    PlayerDataManager* p = PlayerDataManager::create();
    p->decode(row);
    EXPECT_EQ(p->getContinuousLoginDays(), 0);
    EXPECT_EQ(p->getLoginTime(), 0);
    EXPECT_EQ(p->getLoginRewardVersion(), 6);
    EXPECT_TRUE(p->loginReward().empty());
    EXPECT_EQ(p->buyedStoreIds(), (std::vector<int>{5, 19204}));
    EXPECT_EQ(p->getGameTime(), 3600);
    EXPECT_EQ(p->getLastDrawTime(), 0);
    EXPECT_NE(rowText(p).find(R"("illustrated":{"3":1,"20":2})"), std::string::npos);
}

TEST_F(PlayerDataManagerTest, WholeGameSavesAndLoadsBackIdentically) {
    // Loading has to build objects from the rows of each table, so the classes are registered
    // first.
    registerRecordSaveClasses();
    SaveManager::setUserNameProvider([] { return std::string("records"); });
    player->newGame();
    // Members, items and money register themselves as they are added, but the player has to be
    // registered by hand.
    SaveManager::getInstance()->addSaveDataTarget("Player", PlayerDataManager::kSaveKeyId, player);
    // This is 25769803776, whose low 32 bits are all zero, so a cut to 32 bits anywhere on the way
    // would read back as 0.
    player->setGameTime(int64_t(3) << 33);  // past 2038 in seconds
    ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
    const std::string before = savedRows();

    // A new instance starts without targets, so what is found after loading can only come from the
    // save. The fixture's reference keeps the original player alive for the comparison below.
    SaveManager::destroyInstance();
    ASSERT_TRUE(SaveManager::getInstance()->loadSaveData());
    auto* loaded = dynamic_cast<PlayerDataManager*>(
        SaveManager::getInstance()->getSaveDataTarget("Player", PlayerDataManager::kSaveKeyId));
    ASSERT_NE(loaded, nullptr);
    // The loaded rows are handed to the player by these three calls, and continueGame() runs once
    // they are in place.
    loaded->initRoles();
    loaded->initItems();
    loaded->initMoneys();
    loaded->continueGame();
    EXPECT_EQ(loaded->getGameTime(), int64_t(3) << 33);
    EXPECT_EQ(loaded->getItemCount(111002), 5);
    EXPECT_EQ(loaded->getGold(), 1000);
    ASSERT_NE(loaded->getRoleWithUId(1), nullptr);
    EXPECT_EQ(loaded->getRoleWithUId(1)->getAttribute(1), player->getRoleWithUId(1)->getAttribute(1));
    // Loading and continuing must leave the rows as they were, or each load would alter the save.
    EXPECT_EQ(savedRows(), before);
}

TEST_F(PlayerDataManagerTest, DropNamesAndTexts) {
    DropItemDataManager* gold = DropItemDataManager::create(900001, 5);
    EXPECT_EQ(gold->getItemType(), 9);
    EXPECT_EQ(gold->getName(), "金币");
    DropItemDataManager* cost = DropItemDataManager::create(111002, -3);
    // The sign of the count is dropped: -3 reads as +3.
    EXPECT_NE(cost->getDescription().find("#1回血丹+3"), std::string::npos);
    DropItemDataManager* zero = DropItemDataManager::create(111002, 0);
    EXPECT_NE(zero->getDescription().find("+0"), std::string::npos);
    DropItemDataManager* skill = DropItemDataManager::create(510002, 1);
    skill->setHunshiName("林晨");
    EXPECT_EQ(skill->getName(), "");
    // A result of 0 from rfind(text, 0) means that the description starts with the name, while
    // getName() stays empty for this drop.
    EXPECT_EQ(skill->getDescription().rfind("林晨", 0), 0u);
    EXPECT_EQ(DropItemDataManager::create(300001, 1)->getDescription(), "");
    EXPECT_EQ(DropItemDataManager::create(600001, 1)->getName(), "林晨");
}

TEST_F(PlayerDataManagerTest, NewGameFromTheSampleData) {
    // The fixture's small tables are dropped first, so the values below come from the data file
    // alone.
    PrototypeDataManager::destoryInstance();
    PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
    // Stops the test here if the file was not loaded, before newGame() needs its Init row.
    ASSERT_NE(PrototypeDataManager::getInstance()->getDataEntity("Init", 1), nullptr);
    player->newGame();
    EXPECT_EQ(player->getItemCount(111002), 5);
    EXPECT_EQ(player->getGold(), 1000);
    ASSERT_NE(player->getRoleWithUId(1), nullptr);
    EXPECT_EQ(player->getRoleWithUId(1)->getKeyId(), 600001);
    EXPECT_EQ(player->getFightRoleByPosId(2), player->getRoleWithUId(1));
    // Only a positive value is asked for, so the figures in the data may change without breaking
    // the test.
    EXPECT_GT(player->getRoleWithUId(1)->getAttribute(1), 0);
    EXPECT_TRUE(player->isFightPosOpend(6));
}
