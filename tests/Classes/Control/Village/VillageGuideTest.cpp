/*
 * Checks what guides the player through the village: the exit to take for another map, the arrow
 * at the hero, the saved position, the shop list, the joystick lesson, and the mini map with its
 * area map. Most tests load the sample town or a small grid, call the map or hero directly and
 * read the state back. The screen tests replace static hooks with lambdas that note the calls, and
 * their fixture puts the hooks back afterwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "Base/Event/PlotEvents.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "VillageMoveSupport.h"

using namespace villagetest;
using engine::Vec2;

class VillageGuideTest : public VillageMoveTest {};

// Town 20002 has the exit 2000201 to the wild 20003, whose exits 2000301 and
// 2000302 lead back and on to the shop 20004, and the exits 2000221 and 2000222
// to its shops 20005 and 20006; the last is the nearest to the hero at (5, 5).
TEST_F(VillageGuideTest, TheExitRouteCountsMapChangesFromTheNearestFirstExit) {
    load(false);
    struct Case { int target; bool found; int firstExit; };
    const Case cases[] = {
        {kTown, true, 2000222},   // the current map: its nearest exit
        {kWild, true, 2000201},
        {20005, true, 2000221},
        {20006, true, 2000222},
        {20004, true, 2000201},   // two changes away
        {99999, false, 0},        // no chain of exits reaches it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(map->searchShortestExit(c.target), c.found);
        // The search leaves its result in the map. The last case runs after one that found
        // 2000201, so its 0 also shows that a failed search clears the old exit.
        EXPECT_EQ(map->getShortesExitId(), c.firstExit);
    }
}

TEST_F(VillageGuideTest, TheArrowPointsAlongTheLargerDistanceAndBobs) {
    load(false);
    auto* target = map->getExit(2000201);
    ASSERT_NE(target, nullptr);
    hero()->createMainTaskGuideIcon(target);
    ASSERT_NE(hero()->getGuideNode(), nullptr);
    EXPECT_EQ(hero()->getGuideNode()->getParent(), map->getTileMap());
    // The arrow hangs on the tile map, beside the actor layer and two orders above it, so actors
    // don't cover it.
    EXPECT_EQ(hero()->getGuideNode()->getLocalZOrder(), map->getActorLayerZOrder() + 2);
    Vec2 t = target->getPosition();
    // The offset is the hero's place seen from the exit, so the arrow points the opposite way: at
    // (-100, 10) he stands to the left and it points right. With no offset it takes the exit's own
    // facing, and the rotation -1 means that the angle isn't checked.
    struct Case { Vec2 offset; int dir; float rotation; };
    const Case cases[] = {
        {{-100, 10}, Face_Right, 0},
        {{100, -10}, Face_Left, 180},
        {{10, -100}, Face_Up, 270},
        {{-20, 20}, Face_Down, 90},  // equal distances point up or down
        {{0, 0}, target->getFaceState(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        hero()->setPosition(t + c.offset);
        hero()->mainTaskGuideIconUpdate();
        EXPECT_EQ(hero()->getGuideDirection(), c.dir);
        EXPECT_EQ(hero()->getGuideNode()->getPosition(), hero()->getPosition());  // it follows the hero
        auto* arrow = hero()->getGuideNode()->getChildByTag(VillagePlayerControler::kGuideArrowTag);
        ASSERT_NE(arrow, nullptr);
        if (c.rotation >= 0) {
            EXPECT_EQ(arrow->getRotation(), c.rotation);
        }
        // The same tag marks the arrow among the children and the bobbing action that runs on it.
        EXPECT_NE(arrow->getActionByTag(VillagePlayerControler::kGuideArrowTag), nullptr);
    }
    hero()->removeMainTaskGuideIcon();
    EXPECT_EQ(hero()->getGuideNode(), nullptr);
}

TEST_F(VillageGuideTest, SavingTakesTheHerosMapPositionAndFacingAndShopsComeByExit) {
    load(false);
    place(Vec2(8, 12), Face_Left);
    map->setPlayerSaveData();
    EXPECT_EQ(player->getCurMapId(), kTown);
    // The position is saved in map points, not as a tile.
    EXPECT_EQ(player->getCurPosition(), map->positionForTileCoord(Vec2(8, 12)));
    EXPECT_EQ(player->getCurFaceState(), Face_Left);
    // Shop type to exit, for the town's two shops; the exit to the wild leads to none.
    EXPECT_EQ(map->getShopList(), (std::map<int, int>{{2, 2000222}, {3, 2000221}}));
}

TEST_F(VillageGuideTest, TwoExitsToShopsOfOneTypeGiveOneEntry) {
    // Builds a map object for one exit. The value of toExit is the exit at the other end, whose id
    // begins with its map's id: 2000401 lies in map 20004.
    auto exit = [](int id, int x, int to) {
        return "<object id=\"" + std::to_string(id) + "\" name=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
               "\" y=\"0\" width=\"32\" height=\"32\"><properties><property name=\"face\" type=\"int\" value=\"1\"/>"
               "<property name=\"toExit\" type=\"int\" value=\"" + std::to_string(to) + "\"/></properties></object>";
    };
    loadGrid(std::vector<std::string>(10, ".........."),
             exit(2000211, 64, 2000401) + exit(2000212, 160, 2000401) + exit(2000213, 256, 2000301));
    // All three exits must have loaded, or the single shop entry below would prove nothing.
    ASSERT_EQ(map->getExitMap().size(), 3u);
    auto shops = map->getShopList();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops.begin()->first, 1);  // the shop 20004
    // Either exit may stand for the shop; the test leaves open which one.
    EXPECT_TRUE(shops.begin()->second == 2000211 || shops.begin()->second == 2000212) << shops.begin()->second;
}

TEST_F(VillageGuideTest, TheJoystickLessonRepliesWithEachNewTile) {
    loadGrid(std::vector<std::string>(10, ".........."));
    place(Vec2(2, 5), Face_Right);
    map->teachJoystickBegin();
    // Cleared before the walk, so the first reply, for the starting tile (2, 5), comes from the
    // walk itself.
    recorder->clear();
    map->playerWalk(Face_Right);
    // He starts at x 80, the centre of tile 2, and ends near 154.7. Tile 5 begins at 160, so a
    // 15th frame could bring a fourth reply.
    for (int i = 0; i < 14; ++i) engine::host::step();  // 74.7 units: into tile 4
    EXPECT_EQ(linesOf("PlotEventProcessEvent"),
              (std::vector<std::string>{"PlotEventProcessEvent joystick(2,5)", "PlotEventProcessEvent joystick(3,5)",
                                        "PlotEventProcessEvent joystick(4,5)"}));
    map->teachJoystickEnd();
    EXPECT_EQ(hero()->getActionState(), ActionState_Stand);
}

class VillageMapScreenTest : public VillageMoveTest {
protected:
    void TearDown() override {
        VillageAreaMapControler::destroyInstance();
        VillageAreaMapControler::sceneParent() = nullptr;
        // The hooks are static and hold references to a test's local variables, so they must not
        // outlive it. The same goes for sceneParent, which captures the fixture.
        VillageMiniMapControler::hooks() = VillageMapScreenHooks();
        VillageMoveTest::TearDown();
    }
};

TEST_F(VillageMapScreenTest, TheMiniMapSlidesOutAndBackAndHidesDuringAStory) {
    load(false);
    int built = 0;
    VillageMiniMapControler::hooks().createMiniMap = [&built](engine::Node*) { ++built; };
    inputLayer(1);
    auto* mini = VillageMiniMapControler::getInstance();
    EXPECT_EQ(mini->getParent(), VillageControler::getInstance());
    EXPECT_EQ(mini->getLocalZOrder(), VillageControler::kMiniMapZOrder);
    // Hidden means moved 168 to the right and 168 up.
    Vec2 shown = mini->getShownPosition(), hidden = shown + Vec2(168, 168);
    EXPECT_EQ(mini->getHiddenPosition(), hidden);
    // The argument picks the manner: 0 slides over several frames, 1 jumps at once, and 2 changes
    // nothing in the call below.
    mini->miniMapDisappear(0);
    engine::host::stepFrames(6);  // halfway, then back from there
    Vec2 half = mini->getPosition();
    EXPECT_GT(half.x, shown.x);
    EXPECT_LT(half.x, hidden.x);
    mini->miniMapAppear(0);
    // A whole slide takes about 12 frames, as 6 were halfway; one more lets it finish.
    engine::host::stepFrames(13);
    EXPECT_EQ(mini->getPosition(), shown);
    mini->miniMapDisappear(1);
    EXPECT_EQ(mini->getPosition(), hidden);
    mini->miniMapAppear(2);
    EXPECT_EQ(mini->getPosition(), hidden);
    mini->miniMapAppear(1);
    EXPECT_EQ(mini->getPosition(), shown);
    enterMap(2000301);  // each arrival rebuilds it
    // The first load came before the hook was set, so only this arrival is counted.
    EXPECT_EQ(built, 1);
    postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(true); });
    EXPECT_FALSE(mini->isVisible());
    mini->showAreaMap();  // hidden: nothing
    EXPECT_FALSE(VillageAreaMapControler::isInstance());
    postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(false); });
    EXPECT_TRUE(mini->isVisible());
}

TEST_F(VillageMapScreenTest, TouchingTheMiniMapOpensTheAreaMapOfTheMapsArea) {
    load(false);
    inputLayer(1);
    // Neither value is a real id, so a hook that isn't called shows up as -1.
    int areaShown = -1, centred = -1;
    VillageMiniMapControler::hooks().createAreaMap = [&areaShown](engine::Node*, int area, int) { areaShown = area; };
    VillageMiniMapControler::hooks().centreAreaMap = [&centred](int parent) { centred = parent; };
    VillageAreaMapControler::sceneParent() = [this]() -> engine::Node* { return scene; };
    auto* mini = VillageMiniMapControler::getInstance();
    // Area 0 means that the map belongs to no area, and the touch opens nothing.
    map->setAreaId(0);
    mini->showAreaMap();
    EXPECT_FALSE(VillageAreaMapControler::isInstance());
    map->setAreaId(1);
    mini->showAreaMap();
    ASSERT_TRUE(VillageAreaMapControler::isInstance());
    EXPECT_FALSE(mini->isVisible());
    EXPECT_EQ(VillageAreaMapControler::getInstance()->getParent(), scene);
    EXPECT_EQ(VillageAreaMapControler::getInstance()->getLocalZOrder(), VillageAreaMapControler::kZOrder);
    EXPECT_EQ(areaShown, 1);
    EXPECT_EQ(centred, 101);  // the town's tile on its area map
    VillageAreaMapControler::getInstance()->removeAreaMap();
    EXPECT_FALSE(VillageAreaMapControler::isInstance());
}
