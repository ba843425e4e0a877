/*
 * Takes a village map through leaving one map and building the next, and checks what exists at
 * each stage. A change first sets the target and raises the loading state; the numbered
 * loadingMapProcess steps then do the work. Tests call those steps by hand to look between them,
 * or use load and enterMap to reach a settled state. Results are read from the map's getters, the
 * log sink and the recorder, and the last two are cleared where only the next action should count.
 */
#include <gtest/gtest.h>

#include "VillageTestSupport.h"
#include "engine/NodeGrid.h"
#include "engine/Particle.h"
#include "engine/ui/Widgets.h"
#include "Base/Event/PlotEvents.h"

using namespace villagetest;
using engine::Vec2;

class VillageMapLoadingTest : public VillageTest {};

TEST_F(VillageMapLoadingTest, AChangeBuildsTheMapOverSevenFramesAndIgnoresASecondChange) {
    int pushed = 0;
    // Counts calls of the hook, which tells an accepted change from a dropped one.
    VillageMapControler::hooks().loadingVillageMap = [&pushed] { ++pushed; };
    load(false);  // entering the game: the saved town
    ASSERT_NE(map->getTileMap(), nullptr);
    // The recorder is later compared as a whole list, so nothing from the town's own load may
    // remain in it.
    recorder->clear();

    // The map id stands in front of the last two digits: 2000301 / 100 = 20003, the id in the
    // notices below.
    map->changeMap(2000301);
    EXPECT_EQ(pushed, 1);
    EXPECT_TRUE(map->getIsLoadingMap());
    EXPECT_EQ(map->getLoadMapId(), kWild);
    EXPECT_NE(map->getChildByName(VillageMapControler::kTouchFilterName), nullptr);
    map->changeMap(2000201);  // dropped while loading
    EXPECT_EQ(pushed, 1);
    EXPECT_EQ(map->getLoadMapId(), kWild);

    struct Expect { int step; bool tileMap; size_t tiles; size_t npcs; bool player; };
    // One row per step, giving what must exist after it. Step 0 has already dropped the old tile
    // map, step 1 brings the new one, step 2 its tiles, step 3 the NPC and step 5 the hero. Step 4
    // changes nothing that these getters show.
    const Expect expects[] = {
        {0, false, 0, 0, false}, {1, true, 0, 0, false}, {2, true, 3, 0, false},
        {3, true, 3, 1, false},  {4, true, 3, 1, false}, {5, true, 3, 1, true},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.step);
        map->loadingMapProcess(e.step);
        // A frame runs after each step because the half-built map must survive an update, for
        // example after step 1 with a tile map but no hero.
        engine::host::step();
        EXPECT_EQ(map->getTileMap() != nullptr, e.tileMap);
        EXPECT_EQ(map->getSpriteTileList().size(), e.tiles);
        EXPECT_EQ(map->getNpcMap().size(), e.npcs);
        EXPECT_EQ(map->getVillagePlayerControler() != nullptr, e.player);
        EXPECT_TRUE(map->getIsLoadingMap());
        EXPECT_TRUE(linesOf("VillageChangeMapEvent").empty());
    }
    map->loadingMapProcess(6);
    EXPECT_FALSE(map->getIsLoadingMap());
    EXPECT_EQ(map->getChildByName(VillageMapControler::kTouchFilterName), nullptr);
    EXPECT_NE(map->getChildByName(VillageMapControler::kMapNameNodeName), nullptr);
    // Order matters here, and one extra recorded line would fail the comparison as well.
    const std::vector<std::string> notices{
        "PlotEventTriggerEvent tomap(20003)", "TaskProcessEvent 7(20003)", "VillageChangeMapEvent 2000301",
        "AchievementProcessEvent 15(20003)", "VillageCreateTaskIconEvent", "VillageCreateMainTaskGuideIcon"};
    EXPECT_EQ(recorder->lines, notices);
    EXPECT_EQ(map->getMapId(), kWild);
    EXPECT_EQ(map->getLastMapId(), kTown);
    EXPECT_EQ(map->getAreaId(), 2);
}

TEST_F(VillageMapLoadingTest, LayersStandInTheirZOrderOnBothMaps) {
    load(false);
    auto* town = map->getTileMap();
    ASSERT_NE(town, nullptr);
    // The collision layer is read for its tiles, not drawn.
    EXPECT_FALSE(town->getLayer("collideLayer")->isVisible());
    int front = town->getLayer("frontLayer")->getLocalZOrder();
    EXPECT_EQ(map->getActorLayerZOrder(), front - 1);
    // As a child of the tile map, the actor layer is sorted against the map's own layers, which is
    // what gives its z order a meaning.
    EXPECT_EQ(map->getActorLayer()->getParent(), town);
    EXPECT_EQ(map->getActorLayer()->getLocalZOrder(), front - 1);
    // Drawn below the front layer and the layers after it, above the ones before.
    EXPECT_LT(town->getLayer("ground")->getLocalZOrder(), map->getActorLayerZOrder());
    EXPECT_GT(town->getLayer("roofLayer")->getLocalZOrder(), map->getActorLayerZOrder());
    EXPECT_EQ(map->getChildByName("snowParticle"), nullptr);

    enterMap(2000301);
    auto* wild = map->getTileMap();
    EXPECT_EQ(map->getActorLayerZOrder(), VillageMapControler::kDefaultActorLayerZOrder);
    auto* grid = dynamic_cast<engine::NodeGrid*>(wild->getChildByName("waveGrid"));
    ASSERT_NE(grid, nullptr);
    // The wave layer is moved under a grid node so that a grid action can distort it alone. The
    // grid then holds the wave layer's place in the map's z order.
    EXPECT_EQ(wild->getLayer("waveLayer")->getParent(), grid);
    EXPECT_EQ(grid->getLocalZOrder(), map->getWaveLayerZOrder());
    EXPECT_EQ(grid->getNumberOfRunningActions(), 1u);
    EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(map->getChildByName("snowParticle")), nullptr);
    // Wave carriers hang just below the wave layer; every wave object is also an actor.
    auto* carrier = map->getWaveParentLayer(1);
    EXPECT_EQ(carrier->getParent(), wild);
    EXPECT_EQ(carrier->getLocalZOrder(), map->getWaveLayerZOrder() - 1);
    EXPECT_EQ(carrier->getChildrenCount(), 3u);
    EXPECT_EQ(map->getWaveParentLayer(2)->getChildrenCount(), 1u);
    // Asking again for the same index returns the existing carrier, so the wave objects of one
    // index share a parent.
    EXPECT_EQ(carrier, map->getWaveParentLayer(1));
}

TEST_F(VillageMapLoadingTest, ASmallMapIsCentredAndALargeOneIsNot) {
    load(false);
    EXPECT_EQ(map->getMapPixelSize(), engine::Size(960, 640));
    // Half the space left over on each axis. The numbers fit a 1280 x 720 view: (1280 - 960) / 2 =
    // 160 and (720 - 640) / 2 = 40.
    EXPECT_EQ(map->getMapOffset(), Vec2(160, 40));
    enterMap(2000301);
    EXPECT_EQ(map->getMapOffset(), Vec2(0, 0));
}

TEST_F(VillageMapLoadingTest, TheMapNameStaysTwoSecondsFadesOneAndGoes) {
    load(false);
    auto* banner = map->getChildByName(VillageMapControler::kMapNameNodeName);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getLocalZOrder(), VillageMapControler::kMapNameZOrder);
    EXPECT_EQ(banner->getPosition(), Vec2(640, 720));
    auto* text = dynamic_cast<engine::ui::Text*>(banner->seekByName("name_Text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "青石村");
    // The checks stay clear of the exact edges: 1.9 s is before the fade, 2.5 s is half way
    // through it, and 3.1 s is past its end at 3 s.
    engine::host::stepSeconds(1.9);
    EXPECT_EQ(banner->getOpacity(), 255);
    engine::host::stepSeconds(0.6);
    // Has to be fatal: the next line reads through the old banner pointer, which is valid only
    // while the map still holds the node.
    ASSERT_NE(map->getChildByName(VillageMapControler::kMapNameNodeName), nullptr);
    EXPECT_LT(banner->getOpacity(), 255);
    engine::host::stepSeconds(0.6);
    EXPECT_EQ(map->getChildByName(VillageMapControler::kMapNameNodeName), nullptr);
}

TEST_F(VillageMapLoadingTest, AChangeBeforeTheBannerEndsRemovesItInStepZero) {
    load(false);
    map->changeMap(2000301);
    // The banner is a child of the map controller, not of the tile map, so dropping the tile map
    // does not take it along.
    map->loadingMapProcess(0);
    EXPECT_EQ(map->getChildByName(VillageMapControler::kMapNameNodeName), nullptr);
    EXPECT_TRUE(VillageSpriteCache::getInstance()->getPoolSize(100001) == 0);
}

TEST_F(VillageMapLoadingTest, AMapWithoutRowOrFileLogsAndBuildsNothing) {
    load(false);
    overrideMapFile("village/map_20004.tmx", "no tile map");  // a damaged file before the sample one
    // Cleared so that the message found below can only come from this change.
    engine::logSink().clear();
    enterMap(2000401);
    EXPECT_TRUE(engine::logSink().contains("map 20004: \"village/map_20004.tmx\" is not a usable tile map"));
    EXPECT_EQ(map->getTileMap(), nullptr);
    EXPECT_EQ(map->getVillagePlayerControler(), nullptr);
    // The flag must fall even when nothing was built. A change is dropped while it is up, so a
    // flag left standing would block later changes.
    EXPECT_FALSE(map->getIsLoadingMap());
    EXPECT_FALSE(map->createMap(99999));
    EXPECT_TRUE(engine::logSink().contains("map 99999: no \"VillageMap\" row"));
    // The field still works: the next change builds a real map.
    enterMap(2000201);
    EXPECT_NE(map->getTileMap(), nullptr);
}

TEST_F(VillageMapLoadingTest, AStoryHidesTheIconsAndStopsTheHeroAndTheWanderers) {
    load(false);
    auto* npc = map->getNpcMap().at(101);
    auto* face = map->getSpriteTileMap().at(6)->getDefaultFaceIconNode();
    ASSERT_NE(face, nullptr);
    auto* hero = map->getVillagePlayerControler();
    // The hero has to be walking when the story starts, or the stand check below would prove
    // nothing.
    hero->moveToPosition(map->positionForTileCoord(Vec2(5, 9)), 1, 0, 0, 0);
    auto post = [](bool running) {
        postGameEvent<PlotEventRunningEvent>([running](PlotEventRunningEvent* e) { e->setIsRunning(running); });
    };
    post(true);
    EXPECT_TRUE(map->getIsEventRunning());
    EXPECT_EQ(hero->getActionState(), ActionState_Stand);
    EXPECT_FALSE(face->isVisible());
    EXPECT_EQ(npc->getMoveState(), VillageNpcControler::MoveState_Stop);
    post(false);
    EXPECT_FALSE(map->getIsEventRunning());
    EXPECT_TRUE(face->isVisible());
    // The wanderer goes back to waiting, not straight into a walk.
    EXPECT_EQ(npc->getMoveState(), VillageNpcControler::MoveState_Wait);
}

TEST_F(VillageMapLoadingTest, APauseFreezesTheHeroAndTheNpcsOnly) {
    load(false);
    auto* npc = map->getNpcMap().at(101);
    auto* hero = map->getVillagePlayerControler();
    hero->moveToPosition(map->positionForTileCoord(Vec2(5, 9)), 1, 0, 0, 0);
    postGameEvent<VillagePauseEvent>([](VillagePauseEvent* e) { e->setState(1); });
    EXPECT_TRUE(map->isPaused());
    EXPECT_TRUE(npc->isPaused());
    EXPECT_TRUE(hero->isPaused());
    ASSERT_FALSE(map->getExitMap().empty());
    // The pause is applied actor by actor: exits and sprite tiles keep running although the map
    // node itself is paused.
    EXPECT_FALSE(map->getExitMap().begin()->second->isPaused());
    ASSERT_FALSE(map->getSpriteTileList().empty());
    EXPECT_FALSE(map->getSpriteTileList().at(0)->isPaused());
    // A story's timed temporary actors still reply while a screen stands over the field.
    recorder->clear();
    map->showTempNpc(7, 200001, true, 0, 0, 0, 0, 2, false);
    map->showTempEffect(8, 500002, true, 0, 0, 0, 0, 2, 1, false);
    EXPECT_FALSE(map->getTempNpcMap().at(7)->isPaused());
    engine::host::stepSeconds(1);
    EXPECT_EQ(linesOf("PlotEventProcessEvent"),
              (std::vector<std::string>{"PlotEventProcessEvent tempnpc()", "PlotEventProcessEvent tempeffect()"}));
    // Both values are taken during the pause, so any countdown or walk still running would show
    // after the ten seconds.
    int countdown = npc->getMoveCountdown();
    Vec2 at = hero->getPosition();
    engine::host::stepSeconds(10);
    EXPECT_EQ(npc->getMoveCountdown(), countdown);
    EXPECT_EQ(hero->getPosition(), at);
    postGameEvent<VillagePauseEvent>([](VillagePauseEvent* e) { e->setState(0); });
    EXPECT_FALSE(npc->isPaused());
    engine::host::stepSeconds(1.5);
    // The pause stopped the walk for good: the hero stands where it was.
    EXPECT_EQ(hero->getPosition(), at);
    EXPECT_EQ(hero->getActionState(), ActionState_Stand);
}
