/*
 * Checks the actors that story and tasks put on the built town map: temporary NPCs and effects,
 * emotion faces and task icons. The tests call the map or an actor directly, step the engine by
 * frames or seconds, and then read two things: the state of the actor and the reply events the
 * recorder has collected. Replies are counted over a whole test, so each expected number includes
 * the earlier ones. The last two tests go through the task side, which reaches the map as a
 * TaskFieldMap.
 */
#include <gtest/gtest.h>

#include <functional>

#include "VillageTestSupport.h"
#include "Control/Task/BranchTaskItem.h"
#include "Control/Task/MainTaskItem.h"
#include "Control/Task/TaskManager.h"

using namespace villagetest;
using engine::Vec2;

class VillageTempActorsTest : public VillageTest {
protected:
    // The base set-up makes the map and load builds it, so the hero can be fetched only after
    // both. The recorder is cleared last to drop whatever placing the hero sent.
    void SetUp() override {
        VillageTest::SetUp();
        load(false);
        hero = map->getVillagePlayerControler();
        hero->setPosition(map->positionForTileCoord(Vec2(10, 10)));
        recorder->clear();
    }
    VillagePlayerControler* hero = nullptr;
};

TEST_F(VillageTempActorsTest, ATempNpcStandsBesideTheHeroAndRepliesAfterItsDelay) {
    // In mode 0 a zero xy means beside the hero: at (10, 10) facing up it gives (9, 10), facing
    // right (10, 9). Any other xy there is the tile itself, as with (4, 4). Mode 1 adds xy to the
    // hero's tile, so (2, -1) gives (12, 9) and zero gives the hero's own tile. Face 0 copies the
    // hero's facing; in the other cases 1 shows Face_Up and 3 Face_Left.
    struct Case { int heroFace; int mode; Vec2 xy; int face; Vec2 tile; int shownFace; };
    const Case cases[] = {
        {Face_Up, 0, {0, 0}, 0, {9, 10}, Face_Up},   {Face_Right, 0, {0, 0}, 0, {10, 9}, Face_Right},
        {Face_Down, 1, {0, 0}, 0, {10, 10}, Face_Down}, {Face_Down, 1, {2, -1}, 3, {12, 9}, Face_Left},
        {Face_Down, 0, {4, 4}, 1, {4, 4}, Face_Up},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        hero->setActionState(ActionState_Stand, c.heroFace);
        map->showTempNpc(id, 200001, true, c.xy.x, c.xy.y, c.face, c.mode, 0, true);
        auto* npc = map->getTempNpcMap().at(id);
        ASSERT_NE(npc, nullptr);
        EXPECT_EQ(npc->getTileCoord(), c.tile);
        EXPECT_EQ(npc->getFaceState(), c.shownFace);
        ++id;
    }
    EXPECT_TRUE(linesOf("PlotEventProcessEvent").empty());  // immediate: no replies

    map->showTempNpc(50, 200001, true, 0, 0, 0, 0, 2, false);
    // A delay of 2 runs out on the thirtieth frame, so 29 frames must stay silent and one more
    // step brings the single reply.
    engine::host::stepFrames(29);
    EXPECT_TRUE(linesOf("PlotEventProcessEvent").empty());
    engine::host::step();
    EXPECT_EQ(linesOf("PlotEventProcessEvent"), std::vector<std::string>{"PlotEventProcessEvent tempnpc()"});
    // A second show replies at once and moves nothing; hiding removes it.
    Vec2 at = map->getTempNpcMap().at(50)->getPosition();
    map->showTempNpc(50, 200001, true, 3, 3, 1, 1, 0, false);
    EXPECT_EQ(map->getTempNpcMap().at(50)->getPosition(), at);
    map->showTempNpc(50, 200001, false, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(map->getTempNpcMap().at(50), nullptr);
    // The three replies are the delayed first show, the repeated show and the hiding.
    EXPECT_EQ(linesOf("PlotEventProcessEvent").size(), 3u);
}

TEST_F(VillageTempActorsTest, ANonLoopingEffectGoesWithItsReplyAndALoopingOneStays) {
    map->showTempEffect(1, 500002, true, 0, 0, 0, 0, 4, 0, false);
    map->showTempEffect(2, 500002, true, 0, 0, 0, 0, 4, 1, false);
    engine::host::stepFrames(15);
    EXPECT_EQ(map->getTempEffectMap().at(1), nullptr);
    EXPECT_NE(map->getTempEffectMap().at(2), nullptr);
    // Both effects have replied by now, so looping decides only whether the effect stays on the
    // map, not whether it answers.
    EXPECT_EQ(linesOf("PlotEventProcessEvent").size(), 2u);
    map->showTempEffect(2, 500002, false, 0, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(map->getTempEffectMap().at(2), nullptr);
    map->showTempEffect(3, 500002, false, 0, 0, 0, 0, 0, 0, true);  // nothing shown, immediate: no reply
    EXPECT_EQ(linesOf("PlotEventProcessEvent").size(), 3u);
}

// ---- icons

TEST_F(VillageTempActorsTest, TaskIconsPreferMainTasksTargetsAndTheFurtherBranchTask) {
    auto* npc = map->getNpcMap().at(101);
    MainTaskItem* main = MainTaskItem::newInstance(1);
    BranchTaskItem* first = BranchTaskItem::newInstance(2001);
    BranchTaskItem* second = BranchTaskItem::newInstance(2002);
    ASSERT_TRUE(main && first && second);
    // The steps build on each other on one NPC. With kind 1 the icon is the task's state plus 10
    // for a main task and plus 20 for a branch task: state 3 gives 13, state 2 gives 22. Kind 2
    // marks a target, and a branch target shows 29 once no main task covers it, ahead of the
    // branch tasks still registered. An icon id of 0 goes with no node.
    struct Step { const char* what; std::function<void()> act; int icon; };
    const Step steps[] = {
        {"an acceptable branch task", [&] { first->setTaskState(2); npc->addBranchTaskIcon(first, 1); }, 22},
        {"a reached one wins", [&] { second->setTaskState(4); npc->addBranchTaskIcon(second, 1); }, 24},
        {"equal states: the smaller id", [&] { second->setTaskState(2); npc->addBranchTaskIcon(second, 1); }, 22},
        {"an ongoing main task wins", [&] { main->setTaskState(3); npc->addMainTaskIcon(main, 1); }, 13},
        {"its state renews the icon", [&] { main->setTaskState(4); npc->addMainTaskIcon(main, 1); }, 14},
        {"a branch target under a main task", [&] { npc->addBranchTaskIcon(first, 2); }, 14},
        {"the main task gone: the target mark", [&] { npc->removeMainTaskIcon(main, 1); }, 29},
        {"all gone", [&] {
             npc->removeBranchTaskIcon(first, 2);
             npc->removeBranchTaskIcon(first, 1);
             npc->removeBranchTaskIcon(second, 1);
         }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(npc->getTaskIconId(), step.icon);
        EXPECT_EQ(npc->getTaskIconNode() != nullptr, step.icon != 0);
        if (step.icon) {
            EXPECT_EQ(npc->getTaskIconNode()->getPosition(), Vec2(0, npc->getContentSize().height));
        }
    }
    // The steps above registered the main task with kind 1 only; here kind 2 has to hide the
    // branch task as well.
    npc->addMainTaskIcon(main, 2);
    npc->addBranchTaskIcon(first, 1);
    EXPECT_EQ(npc->getCurrentBranchTaskItem(), nullptr);  // any main icon hides the branch tasks
    EXPECT_EQ(npc->getCurrentBranchTaskIconId(), 0);
    main->release();
    first->release();
    second->release();
}

TEST_F(VillageTempActorsTest, AnEmotionIconRepliesOnceAfterTwoSecondsUnlessHidden) {
    auto* npc = map->getNpcMap().at(101);  // it wanders meanwhile: only "face" replies count
    npc->showFaceIcon(3);
    ASSERT_NE(npc->getChildByTag(VillageSpriteControler::kFaceIconTag), nullptr);
    // 1.9 and then 2.1 seconds enclose the two-second limit without depending on the exact frame.
    // The later waits show that neither an expired nor a hidden icon leaves a timer that replies
    // again.
    engine::host::stepSeconds(1.9);
    EXPECT_TRUE(linesOf("PlotEventProcessEvent face").empty());
    engine::host::stepSeconds(0.2);
    EXPECT_EQ(linesOf("PlotEventProcessEvent face"), std::vector<std::string>{"PlotEventProcessEvent face(2,101)"});
    EXPECT_EQ(npc->getChildByTag(VillageSpriteControler::kFaceIconTag), nullptr);
    engine::host::stepSeconds(3);
    EXPECT_EQ(linesOf("PlotEventProcessEvent face").size(), 1u);
    npc->showFaceIcon(1);
    npc->hideFaceIcon();
    engine::host::stepSeconds(3);
    EXPECT_EQ(linesOf("PlotEventProcessEvent face").size(), 1u);
}

TEST_F(VillageTempActorsTest, DefaultFaceEightHidesForAWonFight) {
    auto* npc = map->getNpcMap().at(104);  // the map gives it face 8
    EXPECT_EQ(npc->getDefaultFaceIconId(), 8);
    ASSERT_NE(npc->getDefaultFaceIconNode(), nullptr);
    EXPECT_TRUE(npc->getDefaultFaceIconNode()->isVisible());
    // The fight is stored under the NPC id times ten plus one, here 1041. The icon is brought in
    // line by the visibility call, which must keep it hidden although true is passed.
    player->setNpcFightState(104 * 10 + 1, 1);
    npc->setDefaultFaceIconVisible(true);
    EXPECT_FALSE(npc->getDefaultFaceIconNode()->isVisible());
    npc->showDefaultFaceIcon(-1);  // -1 leaves it as it is
    EXPECT_EQ(npc->getDefaultFaceIconId(), 8);
}

TEST_F(VillageTempActorsTest, TheTasksSeeTheBuiltMapAndMarkItsActors) {
    ASSERT_EQ(TaskFieldMap::current(), map);
    EXPECT_EQ(TaskFieldMap::current()->getMapId(), kTown);
    // An actor is found by type and id together, so an id under the wrong type counts as absent.
    struct Case { TaskActor actor; bool there; };
    for (const Case& c : {Case{{SpriteType_Npc, 101}, true}, Case{{SpriteType_Exit, 2000201}, true},
                          Case{{SpriteType_Area, 2}, true}, Case{{SpriteType_Npc, 999}, false},
                          Case{{SpriteType_Chest, 1}, false}})
        EXPECT_EQ(map->hasActor(c.actor), c.there) << c.actor.spriteType << "/" << c.actor.actorId;
    map->addTaskIcon({SpriteType_Exit, 2000201}, TaskType_Main, 1001, 2, 19);
    map->addTaskIcon({SpriteType_Npc, 101}, TaskType_Branch, 2001, 1, 22);
    EXPECT_EQ(map->getExitMap().at(2000201)->getTaskIconId(), 19);
    EXPECT_EQ(map->getNpcMap().at(101)->getTaskIconId(), 22);
    map->addTaskIcon({SpriteType_Npc, 101}, TaskType_Branch, 2001, 1, 24);  // the same task renews its icon
    EXPECT_EQ(map->getNpcMap().at(101)->getTaskIconId(), 24);
    map->removeTaskIcon({SpriteType_Npc, 101}, TaskType_Branch, 2001, 1);
    EXPECT_EQ(map->getNpcMap().at(101)->getTaskIconId(), 0);
    map->addTaskIcon({SpriteType_Npc, 999}, TaskType_Main, 1001, 1, 13);  // no such actor: nothing
    map->changeMap(2000301);
    // Step 0 of a map change is run alone, and already after it the tasks must find no current
    // map.
    map->loadingMapProcess(0);
    EXPECT_EQ(TaskFieldMap::current(), nullptr);
}

TEST_F(VillageTempActorsTest, TheSampleMainTaskMarksItsNpcAndFollowsItsState) {
    // Creating the task manager here needs no clean-up in the test, since the base TearDown
    // destroys it if it exists.
    auto* tasks = TaskManager::getInstance();
    tasks->newGame();
    auto* giver = map->getNpcMap().at(101);  // gives and takes back the sample's main tasks
    EXPECT_EQ(giver->getTaskIconId(), 13);
    tasks->changeMainTaskState(1, TaskState_Reached);
    EXPECT_EQ(giver->getTaskIconId(), 14);
    // A rebuilt map gets its icons again from the arrival notices.
    enterMap(2000201);
    // The NPC is fetched again because entering a map rebuilds its actors, and the earlier giver
    // pointer must not be used after that.
    EXPECT_EQ(map->getNpcMap().at(101)->getTaskIconId(), 14);
}
