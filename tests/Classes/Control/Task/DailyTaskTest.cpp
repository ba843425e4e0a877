// Daily tasks: reset and accepted again on the first clock tick and on the
// first check after each midnight at UTC+8.
#include "TaskTestSupport.h"
#include "engine/Clock.h"

namespace tasktest {
namespace {

using Lines = std::vector<std::string>;

// A midnight at UTC+8, in seconds.
constexpr int64_t kMidnight = int64_t(86400) * 20500 - 28800;

class DailyTaskTest : public TaskTest {
protected:
    void TearDown() override {
        engine::setWallClock(engine::WallClockMode::Real);
        TaskTest::TearDown();
    }
    static TaskManager* tasks() { return TaskManager::getInstance(); }
    static void clockAt(int64_t seconds) { engine::setWallClock(engine::WallClockMode::Fixed, seconds * 1000); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) player->update(1.0f);
    }
    int state(int id) { return tasks()->getDailyTaskItem(id)->getTaskState(); }
};

TEST_F(DailyTaskTest, RefreshOnTheFirstTickAndAgainAfterMidnight) {
    tasks()->newGame();
    clockAt(kMidnight - 60);  // 23:59:00
    ticks(1);
    EXPECT_EQ(only("TaskStateChangedEvent 4,"), (Lines{"TaskStateChangedEvent 4,3001,3", "TaskStateChangedEvent 4,3002,3", "TaskStateChangedEvent 4,3003,3"}));

    notice(TaskConditionType_BuyItem, {111002, 10});
    notice(TaskConditionType_Talk, {2000201});
    ASSERT_EQ(state(3001), TaskState_Reached);
    ASSERT_TRUE(tasks()->submitDailyTask(3003));
    EXPECT_EQ(tasks()->getDailyTaskDoneCount(), 1);
    trace().clear();

    // The check on the 61st tick still falls on the same day.
    clockAt(kMidnight - 5);
    ticks(60);
    EXPECT_TRUE(only("TaskStateChangedEvent 4,").empty());
    EXPECT_EQ(state(3001), TaskState_Reached);
    EXPECT_EQ(state(3003), TaskState_Submitted);

    // The next check is after midnight: every daily task starts again.
    clockAt(kMidnight + 5);
    ticks(59);
    EXPECT_TRUE(only("TaskStateChangedEvent 4,").empty());
    ticks(1);
    EXPECT_EQ(only("TaskStateChangedEvent 4,"), (Lines{"TaskStateChangedEvent 4,3001,3", "TaskStateChangedEvent 4,3002,3", "TaskStateChangedEvent 4,3003,3"}));
    EXPECT_EQ(tasks()->getDailyTaskItem(3001)->getReachCounts(), (std::vector<int>{0}));
    EXPECT_EQ(state(3003), TaskState_Ongoing);
    EXPECT_EQ(tasks()->getDailyTaskDoneCount(), 1);  // the counters are kept
}

TEST_F(DailyTaskTest, CollectTasksKeepTheirCountsAndAreReachedAgainAtOnce) {
    tasks()->newGame();
    player->addItem(150010, 1);
    clockAt(kMidnight - 60);
    ticks(1);
    EXPECT_EQ(state(3002), TaskState_Reached);
    clockAt(kMidnight + 3600);
    ticks(60);
    EXPECT_EQ(state(3002), TaskState_Reached);
    EXPECT_EQ(tasks()->getDailyTaskItem(3002)->getReachCounts(), (std::vector<int>{1}));
}

TEST_F(DailyTaskTest, SubmissionShowsTheDropToastsAndPostsTheSubmitNotice) {
    tasks()->newGame();
    clockAt(kMidnight);
    ticks(1);
    notice(TaskConditionType_BuyItem, {-5, 3});  // another item
    notice(TaskConditionType_BuyItem, {111002, 10});
    trace().clear();
    EXPECT_FALSE(tasks()->submitDailyTask(3003));  // not reached
    ASSERT_TRUE(tasks()->submitDailyTask(3001));
    EXPECT_EQ(only("AddDropItemsEvent"), (Lines{"AddDropItemsEvent 900001x300 tips"}));
    EXPECT_EQ(only("TaskProcessEvent 8"), (Lines{"TaskProcessEvent 8(4,3001)"}));
    EXPECT_TRUE(only("AchievementProcessEvent 16").empty());
    EXPECT_TRUE(only("AchievementProcessEvent 17").empty());
    EXPECT_TRUE(only("storyTips").empty());
}

}  // namespace
}  // namespace tasktest
