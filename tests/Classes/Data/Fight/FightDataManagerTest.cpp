/*
 * Drives the fight record singleton and checks what a fight leaves behind: the result, at most one
 * drop, the arena's level and the events sent on the way. Each test sets up a fight through the
 * fixture's setUp, most then end it with win or lose, and the recorder's lines must match exactly,
 * order included. The player and its arena 2 live through a whole test, so cases in one loop build
 * on each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Control/Actions/RoadFixture.h"
#include "Data/Fight/FightDataManager.h"
#include "engine/Log.h"

using Lines = std::vector<std::string>;

namespace {

class FightDataManagerTest : public eventtest::RoadTest {
protected:
    void SetUp() override {
        eventtest::RoadTest::SetUp();
        // Level 3 is the number the tests count from: a win takes it to 4, a loss to 1, and the
        // floor label sent on a win names floor 3.
        player->getIArena(2)->setLevel(3);
        fight = FightDataManager::getInstance();
        fight->clearData();
    }
    void TearDown() override {
        // The singleton holds the fixture's player as a side, so it goes before the base fixture
        // is taken down.
        FightDataManager::destroyInstance();
        eventtest::RoadTest::TearDown();
    }
    // Clearing first keeps the result, drop and sides of the previous case out of this one. The
    // type goes in before the id because an id has a meaning only within a type: id 1 is a village
    // team in one case and an arena floor in another.
    void setUp(FightType type, int id) {
        fight->clearData();
        fight->addFightPlayer(STANDPOINT_SELF, player);
        fight->setFightType(type);
        fight->setFightId(id);
        fight->setFightMapId(10102);
    }

    FightDataManager* fight = nullptr;
};

struct WinCase {
    const char* name;
    FightType type;
    int id;
    Lines expected;
    // The drop list as text, empty when nothing dropped: 900001x250 is 250 of item 900001.
    std::string drops;
};

// The weights of the rows leave no room for chance: 0 and 100.
TEST_F(FightDataManagerTest, WinHandsOutAtMostOneDrop) {
    const std::vector<WinCase> cases = {
        {"a team whose only weight is 0", FightType_VillageMap, 1, {}, ""},
        {"the draw lands on id 0", FightType_VillageMap, 2, {}, ""},
        {"a team drop goes the road with origin 1",
         FightType_VillageMap,
         3,
         {"gained 金币产出 250 from 1", "TaskProcessEvent 2()", "AchievementProcessEvent 20()", "AddMoneyEvent 900001,250",
          "AddDropItemsEvent 900001x250"},
         "900001x250"},
        {"weight, id and count lists of different lengths give no drop", FightType_VillageMap, 4, {}, ""},
        {"an NPC fight of type 2 without a drop", FightType_Npc, 10, {}, ""},
        {"an NPC fight drop has origin 11",
         FightType_Npc,
         11,
         {"TaskProcessEvent 2()", "AchievementProcessEvent 2()", "AddItemEvent 111002,2", "AddDropItemsEvent 111002x2"},
         "111002x2"},
        {"an arena floor: label of the floor cleared, then the win, then the drop",
         FightType_IArenaNpc,
         1,
         {"analytics 魂灵塔 第3层", "TaskProcessEvent 2()", "AchievementProcessEvent 2()",
          "AddItemEvent 111002,6", "AddDropItemsEvent 111002x6"},
         "111002x6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(c.type, c.id);
        // Cleared after the set-up, so the lines compared below come from win alone.
        recorder->clear();
        fight->win();
        EXPECT_EQ(fight->getFightResult(), FightResult_Win);
        EXPECT_EQ(recorder->lines, c.expected);
        EXPECT_EQ(eventtest::dropsText(fight->getDropItemList()), c.drops);
    }
    // The log is not cleared between the cases, so the line about fight 4 is still there after the
    // loop. That fight counts as won all the same; the mismatched lists cost it only the drop.
    EXPECT_TRUE(engine::logSink().contains("FightDataManager: fight 4 has 2 drop weights but 1 ids and 2 counts"));
    // One of the seven cases is an arena win: the level moves from 3 to 4, while the highest level
    // is the 3 just beaten.
    EXPECT_EQ(player->getIArena(2)->getLevel(), 4);
    EXPECT_EQ(player->getIArena(2)->getLevelHighest(), 3);
    EXPECT_EQ(player->getIArena(2)->getState(), 1);
    // Only the type-2 row is booked as won, drop or not.
    EXPECT_TRUE(player->getNpcFightState(10));
    EXPECT_FALSE(player->getNpcFightState(11));
}

// An NPC loss leaves the arena at level 3; an arena loss throws it back to level 1 and state 0.
// The recorder is not cleared in between, so the set-ups must be silent too.
TEST_F(FightDataManagerTest, LoseBooksTheArenaOnly) {
    setUp(FightType_Npc, 10);
    fight->lose();
    EXPECT_EQ(fight->getFightResult(), FightResult_Lose);
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_EQ(player->getIArena(2)->getLevel(), 3);
    setUp(FightType_IArenaNpc, 1);
    fight->lose();
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_EQ(player->getIArena(2)->getLevel(), 1);
    EXPECT_EQ(player->getIArena(2)->getState(), 0);
}

// An arena level in no row's interval leaves the set-up with fight id 0.
TEST_F(FightDataManagerTest, FightWithoutItsRowIsRefusedAndNeverRead) {
    const std::vector<std::pair<FightType, int>> missing = {
        {FightType_IArenaNpc, 0}, {FightType_IArenaNpc, 99}, {FightType_Npc, 77}, {FightType_VillageMap, 55}};
    for (auto [type, id] : missing) {
        SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(id));
        // Cleared before the set-up, so the single line counted below is the refusal itself.
        engine::logSink().clear();
        setUp(type, id);
        EXPECT_EQ(fight->getFightId(), 0);
        EXPECT_FALSE(fight->hasFightRow());
        EXPECT_EQ(engine::logSink().lines().size(), 1u);
        recorder->clear();
        // Both endings are called on the same refused fight: the result still follows the later
        // call, but no event and no drop comes of either.
        fight->win();
        fight->lose();
        EXPECT_EQ(fight->getFightResult(), FightResult_Lose);
        EXPECT_TRUE(recorder->lines.empty());
        EXPECT_TRUE(fight->getDropItemList().empty());
        // Without a row the music falls back on the type alone, 302 for the arena and 301
        // otherwise, and the permissions are granted.
        EXPECT_EQ(fight->getBgmMusicId(), type == FightType_IArenaNpc ? 302 : 301);
        EXPECT_TRUE(fight->canResurrection());
        EXPECT_TRUE(fight->canPlaySoundEffect());
    }
    // A refusal does not stick: the next valid id finds its row.
    setUp(FightType_IArenaNpc, 1);
    EXPECT_TRUE(fight->hasFightRow());
}

struct RuleCase {
    FightType type;
    int id;
    float exp;
    int bgm;
    bool run, catchable, revive, sound;
};

TEST_F(FightDataManagerTest, RulesFollowTheFightType) {
    // The two NPC rows share the factor 1.5 and the ban on running and catching, but differ in
    // music, revival and sound, so those three depend on the row and not just on the type.
    const std::vector<RuleCase> cases = {
        {FightType_None, 0, 1.0f, 301, true, true, true, true},
        {FightType_VillageMap, 3, 1.0f, 301, true, true, true, true},
        {FightType_Npc, 10, 1.5f, 305, false, false, false, false},
        {FightType_Npc, 11, 1.5f, 306, false, false, true, true},
        {FightType_IArenaNpc, 1, 0.1f, 302, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        setUp(c.type, c.id);
        EXPECT_FLOAT_EQ(fight->getExpAddition(), c.exp);
        EXPECT_EQ(fight->getBgmMusicId(), c.bgm);
        EXPECT_EQ(fight->canRunAway(), c.run);
        EXPECT_EQ(fight->canCatch(), c.catchable);
        EXPECT_EQ(fight->canResurrection(), c.revive);
        EXPECT_EQ(fight->canPlaySoundEffect(), c.sound);
    }
}

TEST_F(FightDataManagerTest, SidesAreReplacedAndClearedWithTheRest) {
    auto* first = PlayerDataManager::create();
    auto* second = PlayerDataManager::create();
    // This extra reference keeps the first side alive after the fight lets go of it, so its count
    // can still be read.
    first->retain();
    fight->addFightPlayer(STANDPOINT_ENEMY, first);
    // Read while the fight holds the side; replacing it must give back exactly one reference.
    unsigned held = first->getReferenceCount();
    fight->addFightPlayer(STANDPOINT_ENEMY, second);
    EXPECT_EQ(fight->getFightPlayer(STANDPOINT_ENEMY), second);
    EXPECT_EQ(second->getFightPosition(), 2);
    EXPECT_EQ(first->getReferenceCount(), held - 1);
    first->release();

    // Fight 11 has music 306, forbids running away and yields a drop when won, so the defaults
    // checked after clearData can only come from the clearing.
    setUp(FightType_Npc, 11);
    fight->setFightSltId(4);
    fight->win();
    fight->clearData();
    EXPECT_EQ(fight->getFightPlayer(STANDPOINT_SELF), nullptr);
    EXPECT_EQ(fight->getFightPlayer(STANDPOINT_ENEMY), nullptr);
    EXPECT_EQ(fight->getFightType(), 0);
    EXPECT_EQ(fight->getFightResult(), 0);
    EXPECT_EQ(fight->getFightId(), 0);
    EXPECT_EQ(fight->getFightMapId(), 0);
    EXPECT_EQ(fight->getFightSltId(), 0);
    EXPECT_TRUE(fight->getDropItemList().empty());
    EXPECT_TRUE(fight->canRunAway());
    EXPECT_EQ(fight->getBgmMusicId(), 301);
}

}  // namespace
