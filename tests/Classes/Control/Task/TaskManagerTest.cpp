// The task manager: new game, the main chain's hand-over and its end, icons
// and guidance for the field map, branch prerequisites and forging tasks.
#include <algorithm>

#include "TaskTestSupport.h"

namespace tasktest {
namespace {

using Lines = std::vector<std::string>;

// Fixture for the manager's own tests. Each test calls newGame() itself, moves tasks along with
// notice() or direct state changes, then reads back items, counters, saved keys and the trace. The
// static helpers ask for the manager on each call, so a test keeps no pointer to it between steps.
class TaskManagerTest : public TaskTest {
protected:
    static TaskManager* tasks() { return TaskManager::getInstance(); }
    static MainTaskItem* mainTask() { return tasks()->getMainTaskItem(); }
    // Lists the keys the save store holds for a table. The ids are sorted, so a comparison does
    // not depend on the order in which the store hands them over.
    static Lines keysOf(const char* table) {
        std::vector<int> ids;
        SaveManager::getInstance()->getSaveDataTableKeyIds(table, ids);
        Lines out;
        std::sort(ids.begin(), ids.end());
        for (int id : ids) out.push_back(std::to_string(id));
        return out;
    }
    // The hand-over's lines whose order counts: the main tasks' state changes, the hand-in
    // achievement and the toast.
    Lines handOver() {
        // The rfind calls with position 0 are starts-with checks. The comma after
        // "TaskStateChangedEvent 1" limits the match to main tasks, forging tasks being posted as
        // 3, and "tips " at the start leaves out "taskTips" and "storyTips" lines.
        Lines out;
        for (auto& l : trace())
            if (l.rfind("TaskStateChangedEvent 1,", 0) == 0 || l.rfind("AchievementProcessEvent 16", 0) == 0 || l.rfind("tips ", 0) == 0)
                out.push_back(l);
        return out;
    }
    // Not in use until a test passes it to TaskFieldMap::setCurrent. TearDown clears that pointer
    // before this member is destroyed.
    FakeFieldMap map;
};

TEST_F(TaskManagerTest, NewGameAcceptsMainTaskOneAndBuildsEveryUsableRow) {
    tasks()->newGame();
    ASSERT_NE(mainTask(), nullptr);
    EXPECT_EQ(mainTask()->getKeyId(), 1);
    EXPECT_EQ(mainTask()->getTaskState(), TaskState_Ongoing);
    EXPECT_EQ(keysOf("MainTask"), (Lines{"1"}));
    // Rows whose kind makes no item are skipped, never registered.
    EXPECT_EQ(keysOf("BranchTask"), (Lines{"2001", "2002", "2101"}));
    EXPECT_EQ(keysOf("ForgingTask"), (Lines{"4001", "4002"}));
    EXPECT_EQ(keysOf("DailyTask"), (Lines{"3001", "3002", "3003"}));
    // Row 2001 asks for "1,5", main task 1 in state 5, and main task 1 has only just been
    // accepted.
    EXPECT_EQ(tasks()->getBranchTaskItem(2001)->getTaskState(), TaskState_Locked);
    EXPECT_EQ(tasks()->getBranchTaskItem(2101)->getTaskState(), TaskState_Acceptable);  // no prerequisites
    // A chain is the key divided by 100: 2001 and 2002 share chain 20. Chain 22 holds just row
    // 2201, which makes no item, yet it is counted here.
    EXPECT_EQ(tasks()->getBranchTaskMaxCount(), 3);  // chains 20, 21, 22
    // Row 4003 makes no item and is left out, so 2 and not 3; the branch maximum above treats such
    // a row differently.
    EXPECT_EQ(tasks()->getForgingTaskMaxCount(), 2);
    EXPECT_EQ(tasks()->getDailyTaskMaxCount(), 3);
    EXPECT_EQ(tasks()->getBranchTaskDoneCount(), 0);
}

TEST_F(TaskManagerTest, CompareMainTaskIdByPlaceInTheChain) {
    tasks()->newGame();
    // Accepts task 3 directly, without handing in 1 or 2; the manager takes any usable row as the
    // new current task.
    tasks()->acceptMainTask(3);
    struct {
        int id, state;
        // With task 3 current and ongoing, tasks before it answer as submitted (5) and tasks after
        // it as acceptable (2). The match is exact, not "at least": {1, 2} is false although task
        // 1 is well past state 2.
        bool answer;
    } cases[] = {{3, 3, true}, {3, 4, false}, {1, 5, true}, {1, 2, false}, {5, 2, true}, {5, 5, false}};
    for (auto& c : cases) EXPECT_EQ(tasks()->compareMainTaskId(c.id, c.state), c.answer) << c.id << "," << c.state;
}

TEST_F(TaskManagerTest, HandOverPostsTheOldStateTheAchievementTheNewStatesThenTheToast) {
    tasks()->newGame();
    // Row 1 is a go-to-map task for 20003 with a count of 1, so this one notice reaches it.
    notice(TaskConditionType_ToMap, {20003});
    ASSERT_EQ(mainTask()->getTaskState(), TaskState_Reached);
    MainTaskItem* old = mainTask();
    // Our own reference keeps the pointer valid after the manager moves on to task 2. The
    // autorelease pool is cleared before the count is read, since a release still pending there
    // would make it higher than 1.
    old->retain();
    trace().clear();
    EXPECT_TRUE(tasks()->submitMainTask(false));
    // Task 1 goes to state 5 first, then achievement kind 16 is told of id 1, and only then does
    // task 2 appear. Task 2 is a talk task and shows up directly in state 4, with no line for
    // state 3. Listeners that look at the current task depend on this order.
    EXPECT_EQ(handOver(), (Lines{"TaskStateChangedEvent 1,1,5", "AchievementProcessEvent 16(1)", "TaskStateChangedEvent 1,2,4", "tips 主线任务完成！"}));
    EXPECT_EQ(only("AddDropItemsEvent"), (Lines{"AddDropItemsEvent 900001x100"}));
    EXPECT_EQ(only("storyTips"), (Lines{"storyTips 2 900001x100"}));
    EXPECT_EQ(only("analytics"), (Lines{"analytics 主线任务 初出茅庐1"}));
    EXPECT_EQ(mainTask()->getKeyId(), 2);
    EXPECT_EQ(keysOf("MainTask"), (Lines{"2"}));
    // The old item was let go by the manager; only our reference is left.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(old->getReferenceCount(), 1u);
    old->release();
    // A submission outside state 4 is refused.
    tasks()->changeMainTaskState(2, TaskState_Ongoing);
    trace().clear();
    EXPECT_FALSE(tasks()->submitMainTask(false));
    EXPECT_TRUE(trace().empty());
}

TEST_F(TaskManagerTest, TheEndOfTheChainKeepsTheSubmittedTaskCurrent) {
    tasks()->newGame();
    EXPECT_FALSE(tasks()->acceptMainTask(4));  // no such row: nothing changes
    EXPECT_EQ(mainTask()->getKeyId(), 1);
    ASSERT_TRUE(tasks()->acceptMainTask(3));
    // Row 3 wants two fights matching 1,1,-1,20003,-1. The 9 and the 0 fall on the -1 places,
    // which accept any value, so both notices count and the task reaches 2 of 2.
    notice(TaskConditionType_Fight, {1, 1, 9, 20003, 0});
    notice(TaskConditionType_Fight, {1, 1, 9, 20003, 0});
    // The hand-in succeeds even though no follower can be made. Task 3 then stays as the current
    // item in state 5, so getMainTaskItem() does not turn null at the end of the chain.
    ASSERT_TRUE(tasks()->submitMainTask(true));  // next is 5, whose kind makes no task
    ASSERT_NE(mainTask(), nullptr);
    EXPECT_EQ(mainTask()->getKeyId(), 3);
    EXPECT_EQ(mainTask()->getTaskState(), TaskState_Submitted);
    EXPECT_EQ(keysOf("MainTask"), (Lines{"3"}));
    EXPECT_TRUE(tasks()->compareMainTaskId(3, TaskState_Submitted));
    TaskActor actor;
    int mapId = 0;
    // A submitted task has nowhere left to lead: no guide target and no area map icon.
    EXPECT_FALSE(tasks()->getMainTaskGuideTarget(actor, mapId));
    EXPECT_TRUE(tasks()->getAreaMapShowTaskIconMapIds().empty());
    // A second hand-in is refused because the state is 5, not 4, so the reward cannot be collected
    // twice.
    EXPECT_FALSE(tasks()->submitMainTask(true));
}

TEST_F(TaskManagerTest, IconsOverTheActorsOfTheCurrentMapFollowTheState) {
    // Npc 2000201 and exit 2000201 share an id and differ only by sprite type, so both parts of
    // TaskActor must take part in the lookup.
    map.actors = {{SpriteType_Npc, 2000201}, {SpriteType_Exit, 2000201}, {SpriteType_Npc, 2000202}};
    // Set before newGame(), so that the icons for the first task are put on this map as the task
    // is accepted.
    TaskFieldMap::setCurrent(&map);
    tasks()->newGame();
    // Ongoing: the hand-in actor shows 13; the target stands on another map.
    EXPECT_EQ(map.iconsOf(SpriteType_Npc, 2000202), (std::vector<int>{13}));
    EXPECT_TRUE(map.iconsOf(SpriteType_Npc, 2000201).empty());
    // Asked directly, the manager answers for an actor that is not on the current map; only the
    // drawing of icons depends on hasActor.
    EXPECT_EQ(tasks()->getActorTaskIcons({SpriteType_Npc, 2000301}), (std::vector<int>{19}));

    // Going back to acceptable moves the icon from the hand-in actor to both dispatch actors. The
    // empty result for 2000202 shows that the old entry is removed as well as new ones added.
    tasks()->changeMainTaskState(1, TaskState_Acceptable);
    EXPECT_EQ(map.iconsOf(SpriteType_Npc, 2000201), (std::vector<int>{12}));
    EXPECT_EQ(map.iconsOf(SpriteType_Exit, 2000201), (std::vector<int>{12}));
    EXPECT_TRUE(map.iconsOf(SpriteType_Npc, 2000202).empty());
    // The dispatch actors carry icon 12 on the field map, but an acceptable main task puts nothing
    // on the area map.
    EXPECT_TRUE(tasks()->getAreaMapShowTaskIconMapIds().empty());

    tasks()->changeMainTaskState(1, TaskState_Reached);
    EXPECT_EQ(map.iconsOf(SpriteType_Npc, 2000202), (std::vector<int>{14}));
    // The map comes from the actor's id divided by 100: hand-in actor 2000202 gives map 20002.
    EXPECT_EQ(tasks()->getAreaMapShowTaskIconMapIds(), (std::map<int, int>{{20002, 14}}));

    // Entering the target's map: its actors get their icons from the map-change notice.
    tasks()->changeMainTaskState(1, TaskState_Ongoing);
    // Writing to the fake map's fields tells nobody. The icon for 2000301 appears only when the
    // event below is posted, which makes the manager look at the map again.
    map.actors = {{SpriteType_Npc, 2000301}};
    map.mapId = 20003;
    eventtest_post<VillageCreateTaskIconEvent>();
    EXPECT_EQ(map.iconsOf(SpriteType_Npc, 2000301), (std::vector<int>{19}));
    // A map holding both a target and a hand-in actor shows the target.
    EXPECT_EQ(tasks()->getAreaMapShowTaskIconMapIds(), (std::map<int, int>{{20002, 13}, {20003, 19}}));
}

TEST_F(TaskManagerTest, GuideArrowTargets) {
    TaskFieldMap::setCurrent(&map);
    tasks()->newGame();
    TaskActor actor;
    int mapId = 0;
    // To a map: the map, no actor.
    EXPECT_TRUE(tasks()->getMainTaskGuideTarget(actor, mapId));
    // Row 1 also names target actor 2000301, but for a go-to-map task the answer is the map alone.
    EXPECT_EQ(actor.actorId, 0);
    EXPECT_EQ(mapId, 20003);
    // A fight: its target actor, pointed at once it stands on the current map.
    tasks()->acceptMainTask(3);
    // The current map is 20002 and has no actors, so the answer is the map taken from the target,
    // 2000301 / 100 = 20003, with actor id 0.
    tasks()->getMainTaskGuideTarget(actor, mapId);
    EXPECT_EQ(mapId, 20003);
    EXPECT_EQ(actor.actorId, 0);
    map.actors = {{SpriteType_Npc, 2000301}};
    tasks()->getMainTaskGuideTarget(actor, mapId);
    EXPECT_EQ(actor, (TaskActor{SpriteType_Npc, 2000301}));
    // A capture named for the current map leads nowhere; from elsewhere it leads there.
    tasks()->acceptMainTask(6);
    map.mapId = 20002;
    EXPECT_FALSE(tasks()->getMainTaskGuideTarget(actor, mapId));
    map.mapId = 20003;
    EXPECT_TRUE(tasks()->getMainTaskGuideTarget(actor, mapId));
    EXPECT_EQ(mapId, 20002);
}

TEST_F(TaskManagerTest, BranchChainUnlocksAcceptsSubmitsAndCounts) {
    map.actors = {{SpriteType_Npc, 2000203}};
    TaskFieldMap::setCurrent(&map);
    tasks()->newGame();
    // The same item object serves the task through all its states, so this pointer can be read
    // again after each step.
    BranchTaskItem* first = tasks()->getBranchTaskItem(2001);
    // Handing in main task 1 meets the "1,5" prerequisite of 2001. No branch call is made: the
    // main hand-in alone turns the branch task acceptable and draws icon 22.
    notice(TaskConditionType_ToMap, {20003});
    tasks()->submitMainTask(true);
    EXPECT_EQ(first->getTaskState(), TaskState_Acceptable);
    EXPECT_EQ(map.iconsOf(SpriteType_Npc, 2000203), (std::vector<int>{22}));

    ASSERT_TRUE(tasks()->acceptBranchTask(2001));  // a talk task: reached at once
    EXPECT_EQ(first->getTaskState(), TaskState_Reached);
    EXPECT_EQ(map.iconsOf(SpriteType_Npc, 2000203), (std::vector<int>{24}));
    EXPECT_EQ(tasks()->getBranchTaskOnGoingCount(), 1);
    EXPECT_EQ(tasks()->getBranchTaskCompleteedCount(), 0);  // its chain still has 2002 to do
    trace().clear();
    ASSERT_TRUE(tasks()->submitBranchTask(2001, false));
    EXPECT_EQ(only("AddDropItemsEvent"), (Lines{"AddDropItemsEvent 111002x1"}));
    EXPECT_EQ(only("storyTips"), (Lines{"storyTips 2 111002x1"}));
    // Achievement kind 17 carries the branch task's id, as kind 16 does for main tasks.
    EXPECT_EQ(only("AchievementProcessEvent 17"), (Lines{"AchievementProcessEvent 17(2001)"}));
    // Row 2002 waits for "2001,5", so the hand-in of 2001 opens it at once.
    EXPECT_EQ(tasks()->getBranchTaskItem(2002)->getTaskState(), TaskState_Acceptable);
    EXPECT_EQ(tasks()->getBranchTaskOnGoingCount(), 0);
    EXPECT_EQ(tasks()->getBranchTaskDoneCount(), 1);
    EXPECT_EQ(tasks()->getCurBranchTaskId(), 0);

    ASSERT_TRUE(tasks()->acceptBranchTask(2002));
    notice(TaskConditionType_ToMap, {20004});
    ASSERT_TRUE(tasks()->submitBranchTask(2002, true));
    // Two tasks are submitted but the count is 1, because it counts finished chains. In the calls
    // below -1 takes in every chain, 2001 alone counts nothing, and adding 2002, the last task of
    // the chain, gives 1.
    EXPECT_EQ(tasks()->getBranchTaskSubmitCount(), 1);
    EXPECT_EQ(tasks()->getBranchTaskSubmitedCountByConditions({-1}), 1);
    EXPECT_EQ(tasks()->getBranchTaskSubmitedCountByConditions({2001}), 0);
    EXPECT_EQ(tasks()->getBranchTaskSubmitedCountByConditions({2001, 2002}), 1);
    EXPECT_FALSE(tasks()->acceptBranchTask(2201));  // no item: no counter moves
    EXPECT_FALSE(tasks()->submitBranchTask(2201, true));
    EXPECT_EQ(tasks()->getBranchTaskOnGoingCount(), 0);
}

TEST_F(TaskManagerTest, BranchCostsPaidBeforeSubmission) {
    tasks()->newGame();
    ASSERT_TRUE(tasks()->acceptBranchTask(2101));
    player->addItem(150010, 2);
    // The notice names no item. Row 2101 is judged by what the player holds, so the items must be
    // in the bag before it is posted: 2 held against 2 wanted.
    notice(TaskConditionType_Collect);
    BranchTaskItem* task = tasks()->getBranchTaskItem(2101);
    ASSERT_EQ(task->getTaskState(), TaskState_Reached);
    ASSERT_TRUE(task->compareTaskRewardBagNeed(false));
    trace().clear();
    // Takes the costs ahead of the hand-in. The player then holds 0 of the 2 wanted, and a recount
    // would drop the task out of reached; the paid mark prevents that, so the submission below
    // still passes.
    task->costTaskItem(false);
    EXPECT_EQ(player->getItemCount(150010), 0);
    EXPECT_EQ(task->getTaskState(), TaskState_Reached);  // paid: no recount any more
    // Taken items appear with a negative count and tip kind 3, where rewards use kind 2.
    EXPECT_EQ(only("storyTips"), (Lines{"storyTips 3 150010x-2"}));
    EXPECT_TRUE(tasks()->submitBranchTask(2101, true));
}

// Forging tasks can be done again after a cooling time of 7200 play seconds, counted from the
// hand-in. Play time is whatever setGameTime last said, so the tests step through it without
// waiting.
class ForgingTest : public TaskManagerTest {
protected:
    ForgingTaskItem* task(int id) { return tasks()->getForgingTaskItem(id); }
};

TEST_F(ForgingTest, GivingUpActsOnlyOnAnOngoingTask) {
    tasks()->newGame();
    EXPECT_FALSE(tasks()->giveUpForgingTask(4001));  // acceptable: nothing to give up
    // The refused call must leave the counter at 0 and not take it to -1.
    EXPECT_EQ(tasks()->getForgingTaskOnGoingCount(), 0);
    ASSERT_TRUE(tasks()->acceptForgingTask(4001));
    player->addItem(150010, 2);
    notice(TaskConditionType_Collect);
    ASSERT_EQ(task(4001)->getTaskState(), TaskState_Reached);
    trace().clear();
    // The task is reached here, not merely ongoing, and giving up still works. It returns to state
    // 2 with its count cleared to 0, although the player keeps the 2 items.
    EXPECT_TRUE(tasks()->giveUpForgingTask(4001));
    EXPECT_EQ(only("TaskStateChangedEvent"), (Lines{"TaskStateChangedEvent 3,4001,2"}));
    EXPECT_EQ(task(4001)->getReachCounts(), (std::vector<int>{0}));
    EXPECT_EQ(tasks()->getForgingTaskOnGoingCount(), 0);
    EXPECT_FALSE(tasks()->giveUpForgingTask(4001));
    EXPECT_EQ(tasks()->getForgingTaskOnGoingCount(), 0);
}

TEST_F(ForgingTest, SubmissionTakesMaterialsGivesRewardsAndCoolsInPlayTime) {
    tasks()->newGame();
    player->addItem(150010, 2);
    trace().clear();
    ASSERT_TRUE(tasks()->acceptForgingTask(4001));  // materials owned: 3 then 4
    // With 2 of 2 materials already held, acceptance passes through state 3 and on to 4 within one
    // call. Both changes are posted, in that order, and no task toast is shown.
    EXPECT_EQ(only("TaskStateChangedEvent"), (Lines{"TaskStateChangedEvent 3,4001,3", "TaskStateChangedEvent 3,4001,4"}));
    EXPECT_TRUE(only("taskTips").empty());
    // The hand-in is stamped with this play time, so cooling ends at 1000 + 7200 = 8200.
    player->setGameTime(1000);
    trace().clear();
    ASSERT_TRUE(tasks()->submitForgingTask(4001));
    // Costs and rewards travel in one event, the costs as negative counts, so the player's items
    // and money change together.
    EXPECT_EQ(only("AddDropItemsEvent"), (Lines{"AddDropItemsEvent 150010x-2,900001x500 tips"}));
    EXPECT_EQ(player->getItemCount(150010), 0);
    EXPECT_EQ(player->getMoneyCount(900001), 500);
    EXPECT_EQ(tasks()->getForgingTaskOnGoingCount(), 0);
    EXPECT_EQ(tasks()->getForgingTaskDoneCount(), 1);
    EXPECT_EQ(tasks()->getCurForgingTaskId(), 0);
    EXPECT_FALSE(tasks()->acceptForgingTask(4001));  // submitted: refused, counters kept
    EXPECT_EQ(tasks()->getForgingTaskOnGoingCount(), 0);

    struct {
        int64_t at, left;
        // At 8199 one second is left and the task stays submitted; at 8200 nothing is left and the
        // refresh makes it acceptable. The times must rise, since the same item is carried from
        // case to case.
        int stateAfterRefresh;
    } cases[] = {{1000, 7200, 5}, {8199, 1, 5}, {8200, 0, 2}};
    for (auto& c : cases) {
        player->setGameTime(c.at);
        EXPECT_EQ(tasks()->getForgingTaskCoolingTimeList()[4001], c.left) << c.at;
        // The state changes only through this call. Reading the time left, even when it is 0, does
        // not reopen the task.
        tasks()->refreshForgingTasksCoolingState();
        EXPECT_EQ(task(4001)->getTaskState(), c.stateAfterRefresh) << c.at;
    }
    EXPECT_EQ(tasks()->getForgingTaskCoolingTimeList()[4002], 0);  // never submitted
}

// A hand-in at play second 0 cools like any other.
TEST_F(ForgingTest, AHandInAtPlaySecondZeroCools) {
    tasks()->newGame();
    player->addItem(150010, 2);
    player->setGameTime(0);
    ASSERT_TRUE(tasks()->acceptForgingTask(4001));
    ASSERT_TRUE(tasks()->submitForgingTask(4001));
    struct Case { int64_t at, left; int stateAfterRefresh; };
    // A stored time of 0 is a real hand-in time here: 0 + 7200 - 7199 leaves 1 second. Treating 0
    // as "never handed in" would end the cooling at once.
    const Case cases[] = {{0, 7200, 5}, {7199, 1, 5}, {7200, 0, 2}};
    for (const Case& c : cases) {
        player->setGameTime(c.at);
        EXPECT_EQ(tasks()->getForgingTaskCoolingTimeList()[4001], c.left) << c.at;
        tasks()->refreshForgingTasksCoolingState();
        EXPECT_EQ(task(4001)->getTaskState(), c.stateAfterRefresh) << c.at;
    }
}

// Saves wrote 0 for a task never handed in, and the same 0 for one handed in at play second 0.
TEST_F(ForgingTest, SavedRowsWithATimeOfZeroReadByTheirState) {
    struct Case { const char* row; int64_t left; };
    // The state decides whether the time counts. At play second 100, state 5 with time 0 or no
    // time gives 0 + 7200 - 100 = 7100, and time 50 gives 7150. States 2 and 3 give 0 whatever
    // time is stored.
    const Case cases[] = {{R"({"taskState":2,"reachCounts":[0],"submitTime":0})", 0},
                          {R"({"taskState":3,"reachCounts":[1],"submitTime":0})", 0},
                          {R"({"taskState":5,"reachCounts":[4],"submitTime":0})", 7100},
                          {R"({"taskState":5,"reachCounts":[4]})", 7100},
                          {R"({"taskState":5,"reachCounts":[4],"submitTime":50})", 7150},
                          {R"({"taskState":2,"reachCounts":[0],"submitTime":50})", 0}};
    player->setGameTime(100);
    for (const Case& c : cases) {
        // Made on its own, without newGame() or the save store, so decode() alone sets the state
        // and time being read.
        auto* item = ForgingTaskItem::create(4001);
        ASSERT_NE(item, nullptr);
        rapidjson::Document d;
        d.Parse(c.row);
        item->decode(d);
        EXPECT_EQ(item->getLeftCoolingTime(), c.left) << c.row;
    }
}

TEST_F(ForgingTest, AFullPartyBagRefusesTheSubmission) {
    tasks()->newGame();
    // Item 111002 is both the goal and the cost of row 4002, so one of it makes the task reached
    // on acceptance. Nothing here fills the party bag: the bench's new player already has no room
    // for the reward 600001.
    player->addItem(111002, 1);
    ASSERT_TRUE(tasks()->acceptForgingTask(4002));
    ASSERT_EQ(task(4002)->getTaskState(), TaskState_Reached);
    trace().clear();
    // Room is checked before anything is taken. The task stays reached, the item stays with the
    // player and the on-going count stays at 1, so the hand-in can be tried again later.
    EXPECT_FALSE(tasks()->submitForgingTask(4002));
    EXPECT_EQ(task(4002)->getTaskState(), TaskState_Reached);
    EXPECT_TRUE(only("AddDropItemsEvent").empty());
    EXPECT_EQ(only("tips"), (Lines{"tips 魂师背包已满，请先整理背包"}));
    EXPECT_EQ(player->getItemCount(111002), 1);
    EXPECT_EQ(tasks()->getForgingTaskOnGoingCount(), 1);
}

}  // namespace
}  // namespace tasktest
