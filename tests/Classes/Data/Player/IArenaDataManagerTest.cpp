/*
 * Checks an arena's progress record: how the player hands it out, how wins and losses move its
 * level, which floor the level selects, and how its save row is read and written. Most tests go
 * through the fixture's player, whose arenas also land in SaveManager under "IArena"; the others
 * build a loose record with create(id, level).
 */
#include <gtest/gtest.h>

#include "Data/Player/IArenaDataManager.h"
#include "PlayerRecordFixture.h"

namespace {

using IArenaDataManagerTest = PlayerRecordTest;

TEST_F(IArenaDataManagerTest, AnArenaAskedAboutExistsAtFloorOneAndOnlyTheSavedPlayerSavesIt) {
    IArenaDataManager* arena = player->getIArena(1);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->getLevel(), 1);
    EXPECT_EQ(arena->getState(), 0);
    EXPECT_EQ(arena->getLevelHighest(), 0);
    ASSERT_NE(arena->getArenaData(), nullptr);
    EXPECT_EQ(SaveManager::getInstance()->getSaveDataTarget("IArena", 1), arena);
    // A second request must return the same object, or progress made through one pointer would be
    // missing from the other and from the save.
    EXPECT_EQ(player->getIArena(1), arena);

    player->setIArenaState(2, 5);  // an arena without a row still keeps its progress
    EXPECT_EQ(player->getIArena(2)->getState(), 5);
    EXPECT_NE(SaveManager::getInstance()->getSaveDataTarget("IArena", 2), nullptr);

    PlayerDataManager* side = PlayerDataManager::create();
    // The type is set before the arena is requested, because that request is what would register
    // the record.
    side->setPlayerType(PLAYER_TYPE_ARENA);
    side->getIArena(3);
    EXPECT_EQ(SaveManager::getInstance()->getSaveDataTarget("IArena", 3), nullptr);
}

TEST_F(IArenaDataManagerTest, WinsClimbAndRaiseTheBestLossesFallBack) {
    struct Case { int level, highest, levelAfter, highestAfter; };
    // The best becomes the floor just beaten, not the one reached: winning at 6 with best 5 gives
    // level 7 and best 6, while winning at 3 leaves 5 alone.
    const Case cases[] = {{3, 5, 4, 5}, {6, 5, 7, 6}, {1, 0, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        IArenaDataManager* a = IArenaDataManager::create(1, c.level);
        a->setLevelHighest(c.highest);
        a->win();
        EXPECT_EQ(a->getLevel(), c.levelAfter);
        EXPECT_EQ(a->getLevelHighest(), c.highestAfter);
        EXPECT_EQ(a->getState(), 1);
    }
    IArenaDataManager* a = player->getIArena(1);
    // Three wins from level 1 lead to level 4 with best 3. The loss then drops straight to 1 and
    // clears the state, but the best and the map id stay.
    for (int i = 0; i < 3; ++i) a->win();
    a->setInMapId(20003);
    a->lose();
    EXPECT_EQ(a->getLevel(), 1);
    EXPECT_EQ(a->getState(), 0);
    EXPECT_EQ(a->getLevelHighest(), 3);
    EXPECT_EQ(a->getInMapId(), 20003);

    a->setState(1);
    player->addIArena(1, 7);  // an existing arena changes its level only
    EXPECT_EQ(a->getLevel(), 7);
    EXPECT_EQ(a->getState(), 1);
    EXPECT_EQ(a->getLevelHighest(), 3);
}

TEST_F(IArenaDataManagerTest, TheNextFloorIsTheFirstRowHoldingTheLevel) {
    struct Case { int level, npcId; };
    // 0 means that no row holds the level, which happens both above the last row (6) and below the
    // first (0).
    const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 0}, {0, 0}};
    IArenaDataManager* a = player->getIArena(1);
    for (const auto& c : cases) {
        a->setLevel(c.level);
        EXPECT_EQ(a->getFloorNpcId(), c.npcId) << c.level;
        EXPECT_EQ(a->isNextFloorHeld(), c.npcId != 0) << c.level;
    }
}

TEST_F(IArenaDataManagerTest, RowsReadTheEntryPlaceOnlyWithItsMapAndSaveTheSameTextAgain) {
    struct Case {
        const char* row;
        int level, mapId;
        float x;
        int face;
        bool logged;
    };
    // The second row has inPosX and inFace but no inMapId, so both are dropped. A missing or
    // non-numeric level leaves 1 and is logged.
    const Case cases[] = {
        {R"({"level":4,"state":1,"levelHighest":6,"inMapId":20003,"inPosX":48.5,"inPosY":96.0,"inFace":3})", 4, 20003,
         48.5f, 3, false},
        {R"({"level":4,"state":1,"levelHighest":6,"inPosX":48.5,"inFace":3})", 4, 0, 0.f, 0, false},
        {R"({"state":1,"levelHighest":6})", 1, 0, 0.f, 0, true},
        {R"({"level":"x","state":1,"levelHighest":6})", 1, 0, 0.f, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        engine::logSink().clear();
        rapidjson::Document row;
        row.Parse(c.row);
        IArenaDataManager* a = IArenaDataManager::create(1, 1);
        a->decode(row);
        EXPECT_EQ(a->getLevel(), c.level);
        EXPECT_EQ(a->getInMapId(), c.mapId);
        EXPECT_FLOAT_EQ(a->getInPosition().x, c.x);
        EXPECT_EQ(a->getInFace(), c.face);
        EXPECT_EQ(!engine::logSink().lines().empty(), c.logged);

        // The second text is compared with the first, not with the source row, since decoding may
        // drop fields of the source.
        const std::string first = rowText(a);
        IArenaDataManager* again = IArenaDataManager::create(1, 1);
        rapidjson::Document reread;
        reread.Parse(first.c_str());
        again->decode(reread);
        EXPECT_EQ(rowText(again), first);
    }
}

}  // namespace
