/*
 * Drives the story's map stage against loaded field maps and checks what a story script would
 * notice: actors, camera, marker, flags and reply events. Both fixtures enter a map first, then
 * install the stage, and uninstall it before their base fixture tears the map down. A test calls
 * the stage, steps host frames where the effect takes time, and reads the replies back as recorded
 * "PlotEventProcessEvent" lines. A step that can't be carried out has to return false, since the
 * script would otherwise wait for a reply that never comes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Village/VillageMoveSupport.h"
#include "Control/Plot/PlotVillageStage.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Plot/TeachMedium.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "Control/Village/VillageNpcControler.h"
#include "Control/Village/VillagePlayerControler.h"

namespace {

// The story's map effects on the sample town, through the field map itself.
class PlotVillageStageTest : public villagetest::VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        enterMap(2000201);
        PlotVillageStage::install();
        stage = PlotMapStage::getStage();
        // The cast is unchecked. It holds because install() has just made a PlotVillageStage the
        // current stage.
        effects = static_cast<PlotVillageStage*>(stage)->getEffects();
    }
    void TearDown() override {
        // The stage goes while the map it works on still stands; the base teardown comes after.
        PlotVillageStage::uninstall();
        VillageTest::TearDown();
    }
    PlotMapStage* stage = nullptr;
    PlotMapEffects* effects = nullptr;
};

TEST_F(PlotVillageStageTest, ActorsOfTheShownMapAreFoundByTypeAndId) {
    // The player is looked up with id 0. An unknown NPC id and a chest this map doesn't have both
    // give null, not some other actor.
    EXPECT_NE(stage->getVillageSprite(SpriteType_Player, 0), nullptr);
    ASSERT_NE(stage->getVillageSprite(SpriteType_Npc, 101), nullptr);
    EXPECT_EQ(stage->getVillageSprite(SpriteType_Npc, 999), nullptr);
    EXPECT_EQ(stage->getVillageSprite(SpriteType_Chest, 1), nullptr);
    EXPECT_EQ(stage->getMapId(), villagetest::kTown);
    EXPECT_EQ(stage->getPlayerTileCoord().x, map->getVillagePlayerControler()->getTileCoord().x);
}

TEST_F(PlotVillageStageTest, APlacedNpcRepliesAndAHiddenOneIsStoredInThePlayersFlags) {
    // The reply carries the actor's type and id, so a script that placed several actors can tell
    // which one has arrived.
    effects->spriteMoveToPosition(SpriteType_Npc, 101, 6, 5, 1.0f, 2, 0, false, true);
    engine::host::step();
    EXPECT_EQ(linesOf("PlotEventProcessEvent"), (std::vector<std::string>{"PlotEventProcessEvent toplace(2,101)"}));
    EXPECT_EQ(map->getNpcMap().at(101)->getTileCoord().x, 6);
    // Hiding has two results: the sprite on the map disappears, and the 0 is kept in the player's
    // NPC states, where it doesn't depend on the sprite.
    effects->setSpriteVisible(SpriteType_Npc, 101, 0);
    EXPECT_FALSE(map->getNpcMap().at(101)->isVisible());
    EXPECT_EQ(player->getNpcState(101), 0);
}

TEST_F(PlotVillageStageTest, ShakesMoveTheFieldMapAndEndWhereTheyBegan) {
    // Read before the shake, because the map's own position is what gets moved and has to come
    // back.
    engine::Vec2 start = map->getPosition();
    effects->showScreenShake(1, 1);
    for (int i = 0; i < 30; ++i) engine::host::step();
    // Thirty steps are enough for the shake to finish, and it must have replied just once by then.
    EXPECT_EQ(linesOf("PlotEventProcessEvent"), (std::vector<std::string>{"PlotEventProcessEvent screenshake()"}));
    EXPECT_NEAR(map->getPosition().y, start.y, 0.01f);
}

// The story's camera, tutorial marker, joystick lesson and area map on the sample wild.
class PlotVillageStageWildTest : public villagetest::VillageMoveTest {
protected:
    void SetUp() override {
        VillageMoveTest::SetUp();
        TeachMedium::installWidgetHooks();
        guide = TeachManager::getInstance();
        enterMap(2000301);
        noEncounters();
        PlotVillageStage::install();
        stage = PlotMapStage::getStage();
    }
    void TearDown() override {
        PlotVillageStage::uninstall();
        VillageAreaMapControler::destroyInstance();
        // The parent callback and the screen hooks are shared by the whole process. The area map
        // test fills them with lambdas that capture the fixture and a local vector, so they must
        // be emptied before either could be called again.
        VillageAreaMapControler::sceneParent() = nullptr;
        VillageMiniMapControler::hooks() = VillageMapScreenHooks();
        VillageMoveTest::TearDown();
        TeachManager::destroyInstance();
    }
    std::vector<std::string> replies() const { return linesOf("PlotEventProcessEvent"); }
    // The camera position that shows the tile one above (x, y) at the centre.
    engine::Vec2 cameraOn(float x, float y) const {
        // The camera test adds the same 32 units to the hero's position, so both resting places
        // are worked out alike.
        return map->viewpointFor(map->positionForTileCoord(tile(x, y)) + engine::Vec2(0, 32));
    }
    // Begins and ends a touch on one point with no frame between, so nothing can move under the
    // finger.
    void tap(const engine::Vec2& p) {
        engine::host::touchBegan(0, p.x, p.y);
        engine::host::touchEnded(0, p.x, p.y);
    }
    PlotMapStage* stage = nullptr;
    TeachManager* guide = nullptr;
};

// Nine tile widths along row 15, within the map's bounds: 0.9 s at speed 1, then the 0.5 s pause.
TEST_F(PlotVillageStageWildTest, TimedCameraMovesReplyAtTheirFrameAndImmediateOnesNever) {
    struct Case { float speed; bool immediately; bool stop; int replyFrame; };  // -1: never
    // At 60 steps a second, speed 1 takes 0.9 + 0.5 = 1.4 s, which is frame 84, and speed 3 takes
    // 0.3 + 0.5 = 0.8 s, which is frame 48.
    const Case cases[] = {
        {1, false, false, 84},
        {3, false, true, 48},
        {0, false, false, 0},  // during the call
        {1, true, false, -1},
        {1, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << (c.immediately ? " immediately" : "")
                                        << (c.stop ? " stop" : ""));
        // Each case starts from the same tile, reached at once, so the nine tiles to travel don't
        // depend on where the case before left the camera.
        ASSERT_TRUE(stage->setViewpoint(tile(20, 15), true, 1, true));
        ASSERT_EQ(map->getTileMap()->getPosition(), cameraOn(20, 15));
        // Cleared before the call under test and not after it, because the speed 0 case replies
        // during the call.
        recorder->clear();
        ASSERT_TRUE(stage->setViewpoint(tile(29, 15), c.stop, c.speed, c.immediately));
        // Both kinds arrive within the call, so the position is checked before any frame is
        // stepped.
        if (c.immediately || c.speed == 0) {
            EXPECT_LT(map->getTileMap()->getPosition().distance(cameraOn(29, 15)), 0.01f);
        }
        // Frame 0 means the reply was there when the call returned, and the loop is then skipped.
        // With no reply it runs all 150 steps, well past the latest expected frame, 84.
        int frame = replies().empty() ? -1 : 0;
        for (int i = 1; i <= 150 && frame < 0; ++i) {  // stops at the reply's frame
            engine::host::step();
            if (!replies().empty()) frame = i;
        }
        EXPECT_EQ(frame, c.replyFrame);
        // Without "stop" the camera goes back to the hero and follows him.
        engine::host::stepFrames(10);
        // Counted after the ten extra frames, so a reply sent twice would show here.
        EXPECT_EQ(replies().size(), c.replyFrame < 0 ? 0u : 1u);
        if (c.replyFrame >= 0) {
            EXPECT_EQ(replies()[0], "PlotEventProcessEvent screenmove()");
        }
        EXPECT_EQ(map->getIsViewpointFollow(), !c.stop);
        engine::Vec2 onHero = map->viewpointFor(hero()->getPosition() + engine::Vec2(0, 32));
        EXPECT_LT(map->getTileMap()->getPosition().distance(c.stop ? cameraOn(29, 15) : onHero), 0.01f);
    }
}

TEST_F(PlotVillageStageWildTest, TheMarkerTakesThePointedTouchAndGoesAgain) {
    // Brings tile (5, 6) into view so that it can be tapped. An immediate move posts no reply, so
    // the list is still empty for the checks below.
    stage->setViewpoint(tile(5, 6), true, 1, true);
    ASSERT_TRUE(stage->addTeachNode(1, "teach_Node", 5, 6));
    engine::Node* marker = map->getTileMap()->getChildByName("teach_Node");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getLocalZOrder(), VillageMapControler::kTeachNodeZOrder);
    EXPECT_EQ(marker->getPosition(), map->positionForTileCoord(tile(5, 6)));
    EXPECT_EQ(guide->getTeachNode("teach_Node"), marker);
    // Worked out after the camera move, since the screen point of a tile depends on where the
    // camera stands.
    engine::Vec2 onMarker = screenOf(tile(5, 6));

    // Pointed at another widget, the guide refuses the marker's touch.
    guide->addTeachNode("bag_Button", engine::Node::create());
    guide->setCurrentTeachNode("bag_Button");
    tap(onMarker);
    EXPECT_TRUE(replies().empty());
    // Pointed at the marker, its touch frees the guide and answers the step.
    guide->setCurrentTeachNode("teach_Node");
    tap(onMarker);
    EXPECT_EQ(replies(), (std::vector<std::string>{"PlotEventProcessEvent button()"}));
    EXPECT_FALSE(guide->isPointing());

    // Put up again in the same frame, the new marker is the one registered.
    ASSERT_TRUE(stage->addTeachNode(1, "teach_Node", 6, 6));
    engine::Node* second = map->getTileMap()->getChildByName("teach_Node");
    EXPECT_NE(second, marker);
    EXPECT_EQ(guide->getTeachNode("teach_Node"), second);
    // One more frame runs after the first marker was replaced. Its going must not take away the
    // entry that the second now holds under the same name.
    engine::host::step();
    EXPECT_EQ(guide->getTeachNode("teach_Node"), second);

    // A first argument of 0 takes down both the node and its entry in the guide.
    ASSERT_TRUE(stage->addTeachNode(0, "teach_Node", 6, 6));
    EXPECT_EQ(map->getTileMap()->getChildByName("teach_Node"), nullptr);
    EXPECT_EQ(guide->getTeachNode("teach_Node"), nullptr);
    EXPECT_TRUE(stage->addTeachNode(0, "teach_Node", 6, 6));  // nothing left to remove
}

TEST_F(PlotVillageStageWildTest, TheJoystickLessonRingsTheTileAndEndsWithTheFieldInputOff) {
    // The target is the tile to the hero's right. It must be free, or the push below could never
    // bring him onto it.
    engine::Vec2 start = hero()->getTileCoord(), target = start + tile(1, 0);
    ASSERT_FALSE(map->isCollideAtTileCoord(target, hero()));
    EXPECT_FALSE(stage->teachJoystickBegin(target));  // no field input layer: no step could answer
    auto* layer = inputLayer(1);
    layer->setIsTouchEnable(false);  // as while a story runs
    ASSERT_TRUE(stage->teachJoystickBegin(target));
    engine::Node* ring = map->getActorLayer()->getChildByName(VillageMapControler::kTeachJoystickTileName);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getPosition(), map->positionForTileCoord(target));
    EXPECT_TRUE(layer->getIsTouchEnable());
    EXPECT_TRUE(hero()->getIsJoystickTeaching());

    // Dragging 40 units to the right pushes the joystick towards the target.
    engine::host::touchBegan(0, 900, 300);
    engine::host::touchMoved(0, 940, 300);
    // Stops as soon as the hero's tile changes, after 40 steps at the most. From tile (10, 8) the
    // reply would read joystick(11,8).
    for (int i = 0; i < 40 && hero()->getTileCoord() == start; ++i) engine::host::step();
    EXPECT_EQ(replies().back(), "PlotEventProcessEvent joystick(" + std::to_string(int(target.x)) + "," +
                                    std::to_string(int(target.y)) + ")");

    // Called with the finger still down, so ending the lesson must itself stop the hero and hide
    // the joystick. The touch is released only at the end of the test.
    stage->teachJoystickEnd();
    EXPECT_EQ(map->getActorLayer()->getChildByName(VillageMapControler::kTeachJoystickTileName), nullptr);
    EXPECT_FALSE(layer->getIsTouchEnable());
    EXPECT_FALSE(layer->isJoystickVisible());
    EXPECT_FALSE(hero()->getIsJoystickTeaching());
    EXPECT_EQ(hero()->getActionState(), ActionState_Stand);
    engine::host::touchEnded(0, 940, 300);
}

// The scroll is the area-map screen's: without the open map and its screen nothing could answer.
TEST_F(PlotVillageStageWildTest, TheAreaMapScrollsOnlyWhenItIsOpen) {
    EXPECT_FALSE(stage->moveAreaMapToCenter(20004, false));
    std::vector<std::string> centred;
    VillageMiniMapControler::hooks().centreAreaMap = [&centred](int parent) {
        centred.push_back(std::to_string(parent) + " centre");
    };
    VillageMiniMapControler::hooks().moveAreaMap = [&centred](int parent, bool now) {
        centred.push_back(std::to_string(parent) + (now ? " now" : " scroll"));
    };
    EXPECT_FALSE(stage->moveAreaMapToCenter(20004, false));
    VillageAreaMapControler::sceneParent() = [this] { return static_cast<engine::Node*>(scene); };
    VillageAreaMapControler::getInstance()->showAreaMap(map->getAreaId());
    // Drops whatever opening the map reported, so that only the two moves below are compared.
    centred.clear();
    ASSERT_TRUE(stage->moveAreaMapToCenter(20004, false));
    ASSERT_TRUE(stage->moveAreaMapToCenter(20004, true));
    // Each move first centres on the parent of the map the player is on and then goes to the
    // target's parent. The flag decides whether that second part scrolls or jumps.
    int here = map->getParentMapId(map->getMapId()), there = map->getParentMapId(20004);
    EXPECT_EQ(centred, (std::vector<std::string>{std::to_string(here) + " centre", std::to_string(there) + " scroll",
                                                 std::to_string(here) + " centre", std::to_string(there) + " now"}));
}

// Leaving an arena goes back to its entry map; one never entered has none to go to.
TEST_F(PlotVillageStageWildTest, LeavingAnArenaNeverEnteredKeepsThePlayerOnHisMap) {
    IArenaDataManager* arena = player->getIArena(1);
    ASSERT_NE(arena, nullptr);
    EXPECT_FALSE(stage->iArenaExit(arena));
    EXPECT_FALSE(map->getIsLoadingMap());
    EXPECT_TRUE(engine::logSink().hasLine("竞技场没有入口地图(0)，留在当前地图"));
    // Handing the arena to the map gives it an entry map, so the same exit call now succeeds and
    // loads the wild.
    map->setIArenaData(arena);
    EXPECT_TRUE(stage->iArenaExit(arena));
    EXPECT_EQ(map->getLoadMapId(), villagetest::kWild);
}

}  // namespace
