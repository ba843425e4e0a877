/*
 * Checks when a walk starts a fight, and how the camera follows the hero. Loading a map draws a
 * step target from its interval; walking adds up distance, and checkEnemy() compares the whole
 * tiles in it with that target. The fixture records the battle start event, so the tests count
 * fights by its lines. The last test uses the same fixture for the camera only.
 */
#include <gtest/gtest.h>

#include "Base/Event/PlotEvents.h"
#include "Base/Util/VisibleRect.h"
#include "VillageMoveSupport.h"

using namespace villagetest;
using engine::Vec2;

class VillageEncounterTest : public VillageMoveTest {
protected:
    void SetUp() override {
        VillageMoveTest::SetUp();
        recorder->listen<ShowBattleStartEffectEvent>("ShowBattleStartEffectEvent", [](ShowBattleStartEffectEvent*) { return std::string(); });
    }
    // A list cell as the tables write it: "5,8".
    static std::string ints(const std::vector<int>& v) {
        std::string out;
        // The comma goes before each value but the first, and an empty list gives an empty cell.
        for (int i : v) out += (out.empty() ? "" : ",") + std::to_string(i);
        return out;
    }
};

TEST_F(VillageEncounterTest, AnEncounterStartsOnTheStepTheWalkedDistanceGives) {
    engine::logSink().clear();
    // Thirty tiles in a row leave room for the largest target, 20, before the walk's end at tile
    // 29.
    loadGrid({"..............................", "..............................", ".............................."});
    int target = map->getEnemyAppearStepNum();
    ASSERT_GE(target, 10);  // the town's interval [10, 20]
    ASSERT_LE(target, 20);
    EXPECT_TRUE(engine::logSink().contains("敌人出现步数=" + std::to_string(target)));
    place(Vec2(0, 1));
    recorder->clear();
    engine::logSink().clear();
    hero()->setControlType(VillagePlayerControler::ControlType_Path);
    hero()->moveToPosition(map->positionForTileCoord(Vec2(29, 1)), 1, 0, 0, 200);
    std::vector<Vec2> tiles = walkedTiles();
    // The check at the start of each step counts the tile just walked.
    EXPECT_EQ(tiles.size(), size_t(target));
    // He starts in column 0, so a target of 12 leaves him on (12, 1) with 12 tiles walked.
    EXPECT_EQ(hero()->getTileCoord(), Vec2(float(target), 1));
    EXPECT_EQ(linesOf("ShowBattleStartEffectEvent").size(), 1u);
    EXPECT_TRUE(engine::logSink().contains("遇怪了"));
    EXPECT_TRUE(engine::logSink().contains("敌人出现步数="));  // redrawn at once
    EXPECT_EQ(hero()->getMoveDis(), 0.f);
}

TEST_F(VillageEncounterTest, TheStepTargetAndTheTeamListDecideWhetherAnEncounterStarts) {
    load(false);
    struct Case { std::vector<int> teams; std::vector<int> interval; int distance; bool story; bool fires; };
    const Case cases[] = {
        {{1}, {5, 8}, 0, false, false},
        {{1}, {6}, 191, false, false},  // 5 tiles of 32
        {{1}, {6}, 192, false, true},
        {{0}, {6}, 999, false, false},  // a single 0: no enemies
        {{}, {6}, 999, false, false},   // no values at all: no team to pick either
        {{1}, {}, 999, false, false},   // no interval: step target 0
        {{1}, {6}, 999, true, false},   // never during a story
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.teams.size() << " teams, distance " << c.distance);
        VillageMapData row(PrototypeRow{{"keyId", engine::Value(kTown)},
                                        {"enemyTeamIds", engine::Value(ints(c.teams))},
                                        {"enemyProbability", engine::Value(ints(std::vector<int>(c.teams.size(), 1)))},
                                        {"enemyAppearInterval", engine::Value(ints(c.interval))}});
        VillageMapData* sample = map->getMapData();
        map->setMapData(&row);
        // The target must be drawn again after the row is set, or the case would run with the
        // target of the previous one.
        map->setEnemyAppearStepNum();
        postGameEvent<PlotEventRunningEvent>([&c](PlotEventRunningEvent* e) { e->setIsRunning(c.story); });
        recorder->clear();
        // Only whole tiles count: 191 / 32 gives 5 and misses the target 6, 192 / 32 gives 6 and
        // meets it.
        EXPECT_EQ(map->checkEnemy(c.distance), c.fires);
        EXPECT_EQ(linesOf("ShowBattleStartEffectEvent").size(), c.fires ? 1u : 0u);
        postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(false); });
        // The row lives for one pass only, so the sample data goes back before it ends. An ASSERT
        // in this loop would return early and skip that.
        map->setMapData(sample);
    }
}

TEST_F(VillageEncounterTest, ATimedStateOfKindOneKeepsTheWalkedDistanceAtZero) {
    loadGrid({"..............................", "..............................", ".............................."});
    player->addPlayerState(1, 1, 3600);
    ASSERT_NE(player->getPlayerStateDMByKid(1), nullptr);
    place(Vec2(0, 1));
    hero()->setControlType(VillagePlayerControler::ControlType_Path);
    hero()->moveToPosition(map->positionForTileCoord(Vec2(29, 1)), 1, 0, 0, 200);
    walkedTiles();
    // The walk is 29 tiles long and the interval ends at 20, so reaching the last tile means that
    // no fight cut it short.
    EXPECT_EQ(hero()->getTileCoord(), Vec2(29, 1));
    EXPECT_EQ(hero()->getMoveDis(), 0.f);
}

TEST_F(VillageEncounterTest, TheCameraCentresOneTileAboveTheHeroWithinTheMap) {
    // 100 x 50 tiles of 32: a 3200 x 1600 map.
    loadGrid(std::vector<std::string>(50, std::string(100, '.')));
    engine::Rect v = VisibleRect::getVisibleRect();
    Vec2 c(v.origin.x + v.size.width / 2, v.origin.y + v.size.height / 2);
    struct Case { Vec2 hero; Vec2 camera; };
    const Case cases[] = {
        {{2000, 500}, {c.x - 2000, c.y - 532}},
        {{100, 100}, {0, 0}},
        {{3150, 1550}, {2 * c.x - 3200, 2 * c.y - 1600}},
    };
    for (const Case& k : cases) {
        hero()->setPosition(k.hero);
        engine::host::step();  // the map follows each frame
        EXPECT_EQ(map->getMapPosition(), k.camera) << k.hero.x << "," << k.hero.y;
    }
}
