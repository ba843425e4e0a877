/*
 * Checks how the hub turns a map, team, NPC or arena floor into a fight: it builds the enemy side,
 * gives its roles positions and fills the shared fight record with both sides and the ids. Some
 * tests go through the full entry and read the record; others call the side and role builders
 * directly. The refusals differ by entry: a missing team or NPC row leaves the earlier fight
 * standing, while an arena without a usable floor clears the record.
 */
#include <gtest/gtest.h>

#include <set>

#include "Data/Fight/FightDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/HunshouDataManager.h"
#include "DataManagerTestSupport.h"
#include "TableText.h"
#include "engine/Log.h"

namespace {

class DataManagerFightTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        newGame();
    }
    void TearDown() override {
        // The record still refers to the hub's player as a side, so it is emptied before the base
        // fixture's teardown.
        FightDataManager::getInstance()->clearData();
        HubTest::TearDown();
    }
    static FightDataManager* fight() { return FightDataManager::getInstance(); }
    // A set ignores the order of the roles, and two roles on one position would make it smaller
    // than expected.
    static std::set<int> positions(PlayerDataManager* side) {
        std::set<int> out;
        for (RoleDataManager* r : side->getRoleList(false)) out.insert(r->getFightPosition());
        return out;
    }
};

TEST_F(DataManagerFightTest, EachSetUpFillsTheFightRecord) {
    // The cases run on one record without clearing it, so each set-up must overwrite all that the
    // one before left. The arena case passes arena 1 and gets fight id 1, which is the id of the
    // floor's row and not of the arena; at level 9999 the same arena gives id 2.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int fightType, fightId, mapId, sltId, enemyType;
        size_t roles;
    } cases[] = {
        {"encounter", [] { hub()->fightWithVillageMapEnemy(PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", 20002)); },
         1, 1, 20002, 0, PLAYER_TYPE_VILLAGE, 2},
        {"story team", [] { hub()->fightWithVillageMapEnemy(2, 20003); }, 1, 2, 20003, 1, PLAYER_TYPE_VILLAGE, 2},
        {"npc", [] { hub()->fightWithNpc(1, 20003); }, 2, 1, 20003, 1, PLAYER_TYPE_NPC, 2},
        {"arena", [] { hub()->fightWithInfiniteArenaNpc(1, 20002); }, 3, 1, 20002, 0, PLAYER_TYPE_ARENA, 2},
    };
    for (const auto& c : cases) {
        c.setUp();
        EXPECT_EQ(fight()->getFightType(), c.fightType) << c.what;
        EXPECT_EQ(fight()->getFightId(), c.fightId) << c.what;
        EXPECT_EQ(fight()->getFightMapId(), c.mapId) << c.what;
        EXPECT_EQ(fight()->getFightSltId(), c.sltId) << c.what;
        // A new fight has no result until it is won or lost.
        EXPECT_EQ(fight()->getFightResult(), 0) << c.what;
        EXPECT_EQ(fight()->getFightPlayer(1), hub()->getPlayerDataManager()) << c.what;
        PlayerDataManager* enemy = fight()->getFightPlayer(2);
        ASSERT_NE(enemy, nullptr) << c.what;
        EXPECT_EQ(enemy->getPlayerType(), c.enemyType) << c.what;
        EXPECT_EQ(enemy->getRoleList(false).size(), c.roles) << c.what;
    }
}

TEST_F(DataManagerFightTest, GivenPositionsAndFormationLayouts) {
    hub()->fightWithVillageMapEnemy(2, 20003);
    EXPECT_EQ(positions(fight()->getFightPlayer(2)), (std::set<int>{2, 5}));

    // Team 3 names no positions: three enemies take a layout of "FightFormation" 3.
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        // Ten seeds let the random choice fall on different layouts; either is accepted, but a mix
        // of the two is not.
        engine::seedRandom(seed);
        PlayerDataManager* side = hub()->createVillageEnemy(3);
        std::set<int> got = positions(side);
        EXPECT_TRUE(got == (std::set<int>{2, 1, 3}) || got == (std::set<int>{5, 4, 6})) << seed;
        // The lowest position priority takes the layout's first place.
        RoleDataManager* first = nullptr;
        // Each layout holds exactly one of the positions 2 and 5, its first place, so this finds a
        // single role.
        for (RoleDataManager* r : side->getRoleList(false))
            if (r->getFightPosition() == 2 || r->getFightPosition() == 5) first = r;
        ASSERT_NE(first, nullptr);
        for (RoleDataManager* r : side->getRoleList(false)) EXPECT_LE(first->getPositionPri(), r->getPositionPri());
    }
}

TEST_F(DataManagerFightTest, NpcSideCarriesItsItems) {
    PlayerDataManager* side = hub()->createNpc(1);
    EXPECT_GT(side->getItemCount(111002), 0);
    EXPECT_EQ(positions(side), (std::set<int>{2, 5}));
    EXPECT_EQ(hub()->createNpc(2)->getItemMap().size(), 0u);
}

TEST_F(DataManagerFightTest, RolledEnemiesAndNpcRoles) {
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        engine::seedRandom(seed);
        // The cast gives null for a role of another kind, so the check after it also tests which
        // kind was built.
        auto* rolled = dynamic_cast<HunshiDataManager*>(hub()->createVillageEnemyRole(3));
        ASSERT_NE(rolled, nullptr);
        EXPECT_EQ(rolled->getLevel_max(), 49);
        EXPECT_GE(rolled->getHunshiType(), 1);
        EXPECT_LE(rolled->getHunshiType(), 5);
        // A rolled role stands for no row of its own and keeps key 0, unlike the fixed one below
        // with 600004.
        EXPECT_EQ(rolled->getKeyId(), 0);
        EXPECT_EQ(rolled->getHunjiList().at(0)->getKeyId(), DataManager::kBasicHunjiId);
    }
    auto* typed = dynamic_cast<HunshiDataManager*>(hub()->createVillageEnemyRole(4));
    ASSERT_NE(typed, nullptr);
    // Row 4 names its type, so no seed is needed here.
    EXPECT_EQ(typed->getHunshiType(), 3);

    auto* npc = dynamic_cast<HunshiDataManager*>(hub()->createNpcRole(1));
    ASSERT_NE(npc, nullptr);
    EXPECT_EQ(npc->getLevel_max(), 100);
    auto* beast = dynamic_cast<HunshouDataManager*>(hub()->createNpcRole(2));
    ASSERT_NE(beast, nullptr);
    EXPECT_EQ(beast->getYear(), 200);
    EXPECT_EQ(beast->getKeyId(), 700001);
    auto* fixed = dynamic_cast<HunshiDataManager*>(hub()->createNpcRole(3));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->getKeyId(), 600004);
}

TEST_F(DataManagerFightTest, ArenaPoolsAndYears) {
    // Row 2 spans levels 11 to 9999: roleLevel 1000, 100 a level above 11.
    struct Case {
        // Level 20 is 9 above 11, so the year is 1000 + 9 * 100 = 1900; level 11 itself gives the
        // plain 1000.
        int level;
        size_t roles;
        int year;
    } cases[] = {{20, 3, 1900}, {15, 3, 1400}, {17, 3, 1600}, {11, 3, 1000}};
    for (const auto& c : cases) {
        // The caller works out the distance from the row's first level and passes it along with
        // the level.
        PlayerDataManager* side = hub()->createInfiniteArenaNpc(2, c.level, c.level - 11);
        ASSERT_EQ(side->getRoleList(false).size(), c.roles) << c.level;
        for (RoleDataManager* r : side->getRoleList(false)) {
            auto* b = dynamic_cast<HunshouDataManager*>(r);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->getYear(), c.year) << c.level;
            EXPECT_GE(r->getFightPosition(), 1);
        }
    }
}

TEST_F(DataManagerFightTest, MissingRowsSetUpNoFight) {
    // A valid fight goes in first, so the refused ones have something they could wrongly change.
    hub()->fightWithNpc(1, 20003);
    hub()->fightWithNpc(99, 20003);
    hub()->fightWithVillageMapEnemy(99, 20003);
    // The earlier fight stays as it was.
    EXPECT_EQ(fight()->getFightType(), 2);
    EXPECT_EQ(fight()->getFightId(), 1);
    // A map whose only team weight is 0 draws no team.
    hub()->fightWithVillageMapEnemy(PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", 20004));
    EXPECT_EQ(fight()->getFightId(), 1);
    EXPECT_EQ(hub()->createVillageEnemyRole(99), nullptr);
}

// Past the last floor the entry is refused: no fight is left to start, neither
// an empty one nor the floor fought before.
TEST_F(DataManagerFightTest, ArenaBeyondItsLastFloorSetsUpNoFight) {
    PlayerDataManager* player = hub()->getPlayerDataManager();
    // 9999 is the last level inside row 2, so this entry still works and gives fight id 2.
    player->getIArena(1)->setLevel(9999);
    hub()->fightWithInfiniteArenaNpc(1, 20002);
    EXPECT_EQ(fight()->getFightId(), 2);
    EXPECT_TRUE(player->getIArena(1)->isNextFloorHeld());

    // The win moves the level to 10000, which no row's interval holds.
    player->getIArena(1)->win();
    EXPECT_FALSE(player->getIArena(1)->isNextFloorHeld());
    engine::logSink().clear();
    hub()->fightWithInfiniteArenaNpc(1, 20002);
    EXPECT_EQ(fight()->getFightType(), 0);
    EXPECT_EQ(fight()->getFightId(), 0);
    // Both the record's ids and its sides are gone, so floor 9999 cannot be fought again by
    // starting what was left.
    EXPECT_EQ(fight()->getFightPlayer(1), nullptr);
    EXPECT_FALSE(fight()->hasFightRow());
    EXPECT_TRUE(engine::logSink().contains("no arena floor holds level 10000 of arena 1"));
    // The refusal leaves the player's progress alone: the level is not set back.
    EXPECT_EQ(player->getIArena(1)->getLevel(), 10000);
}

// A damaged arena table (the floor's row gone, or its level interval empty)
// starts no fight, not the one set up before, and says why.
TEST_F(DataManagerFightTest, DamagedArenaFloorRowSetsUpNoFight) {
    // An NPC fight stands in the record beforehand, so a type of 0 after the first case shows that
    // it was removed.
    hub()->fightWithNpc(1, 20003);
    ASSERT_EQ(fight()->getFightType(), 2);
    // The floor's row stands in the arena's list of floors but reads as missing or empty.
    struct Case {
        const char* what;
        const char* interval;
    } cases[] = {{"an empty interval", ""}, {"a single level", "1"}};
    for (const auto& c : cases) {
        // The map row 20002 stays usable and the floor still belongs to arena 1, so only its
        // interval is at fault. An interval needs two ends: neither an empty text nor a lone 1
        // gives a range to find the level in.
        std::string tables = R"({"VillageMap": {"columnNames": ["keyId","name","sltId"], "20002": [20002,"x",0]},
"IArenaNpc": {"columnNames": ["keyId","arenaId","levelInterval"], "1": [1,1,")" + std::string(c.interval) + R"("]}})";
        testenv::loadTableText(tables);
        engine::logSink().clear();
        hub()->fightWithInfiniteArenaNpc(1, 20002);
        EXPECT_EQ(fight()->getFightType(), 0) << c.what;
        EXPECT_EQ(fight()->getFightPlayer(2), nullptr) << c.what;
        EXPECT_TRUE(engine::logSink().contains("arena 1")) << c.what;
    }
}

}  // namespace
