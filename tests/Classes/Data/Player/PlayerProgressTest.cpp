/*
 * Exercises the progress a player collects: state flags, places reached, fights won, stores
 * bought, play time, handbook statuses and the counts that tasks and achievements ask for. Most
 * checks set a value and read it back at once, often in a table of steps where the outcome of one
 * step is the start of the next. Events reach the player through a PlayerScope. The last test
 * fills a wide range of these fields, saves them to a row, loads the row into a second player and
 * compares the two texts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Base/Event/IllustratedProcessEvent.h"
#include "Base/Event/VillageEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "PlayerRecordFixture.h"

namespace {

using PlayerProgressTest = PlayerRecordTest;

TEST_F(PlayerProgressTest, StateFlagsTellNeverStoredFromStored) {
    // Binds a setter and its getter, so that one loop can put the four stores through the same
    // steps. The last field is what the getter returns for an id that was never stored.
    struct Flag {
        const char* name;
        std::function<void(int, int)> set;
        std::function<int(int)> get;
        int never;
    };
    // A data member cannot be captured by name in a lambda, so the pointer is copied to a local
    // first.
    PlayerDataManager* p = player;
    // For the first three stores -1 keeps "never stored" apart from a stored 0. Function states
    // return 0 for both, so a reader cannot tell them apart there.
    const Flag flags[] = {
        {"npc", [p](int id, int s) { p->setNpcState(id, s); }, [p](int id) { return p->getNpcState(id); }, -1},
        {"chest", [p](int id, int s) { p->setChestState(id, s); }, [p](int id) { return p->getChestState(id); }, -1},
        {"tile", [p](int id, int s) { p->setSpriteTileState(id, s); }, [p](int id) { return p->getSpriteTileState(id); }, -1},
        {"function", [p](int id, int s) { p->setFunctionState(id, s); }, [p](int id) { return p->getFunctionState(id); }, 0},
    };
    for (const auto& f : flags) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.get(2000302), f.never);
        f.set(2000302, 0);  // stored 0 hides, unlike the map file's default
        EXPECT_EQ(f.get(2000302), 0);
        f.set(2000302, 1);
        EXPECT_EQ(f.get(2000302), 1);
        // Storing one id must not make an entry for its neighbour.
        EXPECT_EQ(f.get(2000303), f.never);
    }
}

TEST_F(PlayerProgressTest, ListsHoldAnIdOnce) {
    player->setMapReached(20002);
    player->setMapReached(20002);
    player->setAreaReached(200);
    player->addBuyedStoreId(19204);
    player->addBuyedStoreId(19204);
    EXPECT_EQ(player->reachedMap().size(), 1u);
    EXPECT_TRUE(player->isMapReached(20002));
    EXPECT_FALSE(player->isMapReached(20003));
    EXPECT_TRUE(player->isAreaReached(200));
    EXPECT_EQ(player->buyedStoreIds(), (std::vector<int>{19204}));
    EXPECT_TRUE(player->isStoreIdBuyed(19204));

    struct Step { int id, state; bool won; size_t size; };
    // Only state 1 counts as won. Winning twice adds nothing, and a later state 2 takes the id out
    // again: after 5 and 6 are won the list holds two, and {5, 2} brings it back to one.
    const Step steps[] = {{5, 0, false, 0}, {5, 1, true, 1}, {5, 1, true, 1}, {6, 1, true, 2}, {5, 2, false, 1}};
    for (const auto& s : steps) {
        player->setNpcFightState(s.id, s.state);
        EXPECT_EQ(player->getNpcFightState(s.id), s.won) << s.id << "/" << s.state;
        EXPECT_EQ(player->npcFightWin().size(), s.size) << s.id << "/" << s.state;
    }
}

TEST_F(PlayerProgressTest, ExitsMarkTheirMapAndAreaAndPlayMinutesCount) {
    eventhooks::PlayerScope acting(player);
    // Exit 0 must leave no mark, so the single map found afterwards comes from exit 2000201, which
    // marks map 20002 and its area 200.
    for (int exit : {0, 2000201}) postGameEvent<VillageChangeMapEvent>([&](VillageChangeMapEvent* e) { e->setExitId(exit); });
    EXPECT_EQ(player->reachedMap().size(), 1u);
    EXPECT_TRUE(player->isMapReached(20002));
    EXPECT_TRUE(player->isAreaReached(200));
    EXPECT_FALSE(player->isMapReached(0));

    struct Case { int64_t seconds, minutes; };
    // Minutes are whole and rounded down, so 119 seconds give 1. The last case has 32 zero low
    // bits: if the seconds were cut to 32 bits anywhere on the way, the result would be 0 instead
    // of 429496729.
    for (const auto& c : {Case{0, 0}, Case{59, 0}, Case{119, 1}, Case{int64_t(3) << 33, (int64_t(3) << 33) / 60}}) {
        player->setGameTime(c.seconds);
        EXPECT_EQ(player->getGameTimeMinite(), c.minutes) << c.seconds;
    }
}

TEST_F(PlayerProgressTest, HandbookStatusesOnlyRise) {
    struct Step { int keyId, set, after; };
    // An entry stored as 0 stays 0: only an id without an entry takes a first status.
    const Step steps[] = {{200001, 2, 2}, {200001, 1, 2}, {200002, 1, 1}, {200002, 2, 2}, {600001, 0, 0}, {600001, 1, 0}};
    for (const auto& s : steps) {
        player->setIllustratedStatus(s.keyId, s.set);
        EXPECT_EQ(player->getIllustratedStatus(s.keyId), s.after) << s.keyId << "<-" << s.set;
    }
    // An id without an entry also reads as 0, so the getter alone cannot tell it from an entry
    // stored as 0, although the two behave differently when a status is set.
    EXPECT_EQ(player->getIllustratedStatus(700001), 0);
}

TEST_F(PlayerProgressTest, HandbookCountsByKindAndStatus) {
    player->setIllustratedStatus(200001, 1);
    player->setIllustratedStatus(200002, 2);
    player->setIllustratedStatus(600001, 2);
    struct Case { int kind, status, count; };
    // The status is a lower bound: kind 2 has one entry at 1 and one at 2, so asking for 1 counts
    // both and asking for 2 counts one. A kind without entries gives 0 even for status 0.
    for (const auto& c : {Case{2, 1, 2}, Case{2, 2, 1}, Case{6, 1, 1}, Case{7, 0, 0}}) {
        EXPECT_EQ(player->getCountByThisStatus(c.kind, c.status), c.count) << c.kind << "/" << c.status;
    }
    // This overload takes the status first and the kind second, the reverse of the one above.
    // Status 1 with kind -1 counts all three entries; status 2 with kind 2 leaves out 600001,
    // which has the status but not the kind.
    EXPECT_EQ(player->getCountByThisStatus(1, -1, 0), 3);
    EXPECT_EQ(player->getCountByThisStatus(2, 2, 0), 1);

    // The handbook event reports a first meeting and always the collection progress.
    eventhooks::PlayerScope acting(player);
    taken();
    postGameEvent<IllustratedProcessEvent>([](IllustratedProcessEvent* e) {
        e->setKeyId(200001);
        e->setIllustratedType(IllustratedStatus_Owned);
    });
    EXPECT_EQ(player->getIllustratedStatus(200001), 2);
    // 200001 already had status 1, so this is no first meeting and only the two progress events
    // appear.
    EXPECT_EQ(taken(), (std::vector<std::string>{"TaskProcessEvent 9()", "AchievementProcessEvent 24()"}));
}

TEST_F(PlayerProgressTest, PossessionCountsForTasksAndAchievements) {
    HunshiDataManager* lead = join(600001);
    join(600001);
    join(600002);
    lead->setLevel(12);
    player->addItem(111002, 4);
    player->addItem(130001, 1);
    player->addItem(130003, 2);
    // A second player that is not the saved one, for the money row at the end of the table.
    PlayerDataManager* side = PlayerDataManager::create();
    side->setPlayerType(PLAYER_TYPE_NPC);

    struct Case {
        const char* what;
        std::function<int()> count;
        int expected;
    };
    // -1 leaves a condition out, and the given ones must all hold. The level is an inclusive
    // minimum: the lead at 12 passes 12. Item kinds count stacks, not pieces, so 4 + 1 + 2 items
    // are 3 kinds. The first argument of getDropItemCount chooses what is counted, such as 1 for
    // items, 2 for martial souls and 6 for member rows.
    const Case cases[] = {
        {"every member", [&] { return player->getHunshiCountByConditions(-1, -1, -1); }, 3},
        {"members of a row", [&] { return player->getHunshiCountByConditions(600001, -1, -1); }, 2},
        {"members with a martial soul", [&] { return player->getHunshiCountByConditions(-1, 200001, -1); }, 2},
        {"members of level 10 or more", [&] { return player->getHunshiCountByConditions(-1, -1, 10); }, 1},
        {"all three", [&] { return player->getHunshiCountByConditions(600001, 200001, 12); }, 1},
        {"item kinds", [&] { return player->getItemKindCountByConditions(-1); }, 3},
        {"soul-spirit item kinds", [&] { return player->getItemKindCountByConditions(3); }, 2},
        {"held items", [&] { return player->getDropItemCount(1, 111002); }, 4},
        {"members by martial soul", [&] { return player->getDropItemCount(2, 200001); }, 2},
        {"members by row", [&] { return player->getDropItemCount(6, 600002); }, 1},
        {"soul spirits, skills and monsters are not counted", [&] {
             return player->getDropItemCount(3, 300001) + player->getDropItemCount(5, 510001) +
                    player->getDropItemCount(7, 700001);
         }, 0},
        {"a side's money", [&] { return side->getDropItemCount(9, 900001); }, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.count(), c.expected) << c.what;

    // Asking for a currency never held makes it, at 0, from then on.
    EXPECT_EQ(player->getMoney(900001) != nullptr, true);
    // Removed first, so that the count below has to deal with a currency that is not held.
    player->removeMoney(900001);
    EXPECT_EQ(player->getDropItemCount(9, 900001, 0, 0), 0);
    EXPECT_NE(SaveManager::getInstance()->getSaveDataTarget("Money", 900001), nullptr);
}

// Every record of these operations goes through the row and comes back the same.
TEST_F(PlayerProgressTest, EveryFlagSavesLoadsAndSavesTheSameText) {
    // A stored 0 is the telling value here: if saving dropped it, the loaded player would answer
    // -1, the value for never stored.
    player->setNpcState(2000302, 0);
    player->setChestState(2000401, 1);
    player->setSpriteTileState(5, 0);
    // Set in descending order on purpose: the row must keep the order of arrival, as the last
    // check shows.
    player->setMapReached(20003);
    player->setMapReached(20002);
    player->setAreaReached(200);
    player->setFunctionState(10, 1);
    player->setNpcFightState(3, 1);
    player->addBuyedStoreId(19204);
    player->setIllustratedStatus(600001, 2);
    // Set after 600001 but expected before it in the row, since handbook entries are written in
    // ascending order of id.
    player->setIllustratedStatus(20, 1);
    player->setContinuousLoginDays(3);
    player->setLoginTime(local(0, 8));
    player->setLoginRewardVersion(6);
    player->setGiftBagRewardVersion(6);
    player->loginReward().push_back(ACInt(2));
    player->setContinuousTopUpDays(2);
    player->setTopUpTime(local(0, 9));
    player->setTopUpReachedToday(1);
    player->setTopUpMoneyCount(700);
    // Two top-up days with day 1 already taken leave one to receive, which is checked after
    // loading.
    player->topUpReward().push_back(ACInt(1));
    player->setLuckyDrawTimesToday(4);
    player->setLastDrawTime(local(0, 10));
    player->setLuckyDrawFreeTime(30);
    player->setDailyTaskRefreshTime(local(0, 0, 0, 1));
    player->setDuanzaoLevelAndCalculateExp(2);
    player->addDuanzaoExp(150);
    player->addMetalExp(150010, 40);
    player->duanzaoFinished(2, 3);
    player->setDuanzaoFinished(2);
    player->setDuanzaoHammerKid(151003);
    player->setGameTime(3601);

    const std::string first = rowText(player);
    rapidjson::Document row;
    row.Parse(first.c_str());
    PlayerDataManager* loaded = PlayerDataManager::create();
    loaded->decode(row);
    // Loading takes two steps: decode fills the player from the row, then continueGame runs before
    // anything is compared.
    loaded->continueGame();
    // Equal texts show that what the row holds survives a round trip. The getters after it check
    // that the loaded values also mean the same to the game.
    EXPECT_EQ(rowText(loaded), first);
    EXPECT_EQ(loaded->getNpcState(2000302), 0);
    EXPECT_EQ(loaded->getDuanzaoExp_max(), player->getDuanzaoExp_max());
    EXPECT_TRUE(loaded->isLoginRewardReceived(2));
    EXPECT_EQ(loaded->getTopUpCanReceiveDays(), 1);
    EXPECT_NE(first.find(R"("illustrated":{"20":1,"600001":2})"), std::string::npos);
    EXPECT_NE(first.find(R"("reachedMap":[20003,20002])"), std::string::npos);
}

}  // namespace
