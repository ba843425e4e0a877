// Condition kinds: per kind a table of notices, the reach counts and the state
// they leave, the state notice and the progress toast.
#include "TaskTestSupport.h"

namespace tasktest {
namespace {

// Gives notices to branch, daily and main task items built from one-row prototypes, and checks the
// counts, the state and the traced events. The table tests share run, which puts each item into
// the ongoing state before its first notice. The collect tests step one item by hand, since their
// counts come from what the player owns and not from the notice. In the tables, state 3 is ongoing
// and 4 is reached. Records stay with the fixture until teardown, and items are released by the
// code that made them.
struct Case {
    const char* conditions;
    const char* counts;
    int conditionAny;
    std::vector<std::vector<int>> notices;
    std::vector<int> reach;
    int state;
};

class TaskConditionTest : public TaskTest {
protected:
    void TearDown() override {
        for (auto* r : records) r->release();
        TaskTest::TearDown();
    }
    // The record is stored as a PrototypeData pointer, so callers cast records.back() back to the
    // same Data type right after this call. Every record has key id 77, which the expected state
    // events contain. The dataType matters for the collect kinds: with 0 they do not recount.
    template <class Data>
    Data* record(int kind, const Case& c, int dataType = 0) {
        PrototypeRow row;
        row["keyId"] = engine::Value(77);
        row["name"] = engine::Value("测试");
        row["conditionType"] = engine::Value(kind);
        row["conditions"] = engine::Value(c.conditions);
        row["counts"] = engine::Value(c.counts);
        row["conditionAny"] = engine::Value(c.conditionAny);
        row["dataType"] = engine::Value(dataType);
        row["costIds"] = engine::Value("0");
        row["rewardIds"] = engine::Value("0");
        auto* data = new Data(row);
        records.push_back(data);
        return data;
    }
    // An ongoing item of the kind given each notice in turn.
    template <class Item, class Data>
    void run(int kind, const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            // Adds the conditions and counts to each failure message, as all cases fail on the
            // same lines.
            SCOPED_TRACE(std::string(c.conditions) + " / " + c.counts);
            Item* item = Item::newInstance(record<Data>(kind, c));
            ASSERT_NE(item, nullptr);
            item->init(static_cast<Data*>(records.back()));
            // Items take notices only while ongoing. The trace is cleared after this, so the event
            // of this change is not taken for one caused by a notice.
            item->setTaskState(TaskState_Ongoing);
            trace().clear();
            for (const auto& n : c.notices) item->process(kind, n);
            EXPECT_EQ(item->getReachCounts(), c.reach);
            EXPECT_EQ(item->getTaskState(), c.state);
            auto states = only("TaskStateChangedEvent");
            if (c.state == TaskState_Reached) {
                ASSERT_FALSE(states.empty());
                // Only the last event has to be the reached one, so earlier state events are
                // allowed. A case that ends ongoing must have posted none, which also rules out
                // being reached and falling back in between.
                EXPECT_EQ(states.back(), "TaskStateChangedEvent " + joined({item->getTaskType(), 77, 4}));
            } else {
                EXPECT_TRUE(states.empty());
            }
            // Judged by the final counts: one nonzero count is enough to expect a progress toast,
            // and counts that are all 0 must have shown none.
            bool moved = false;
            for (int r : c.reach) moved = moved || r != 0;
            // A changed count shows its line, unless the kind has none.
            if (kind != TaskConditionType_ToArea && kind != TaskConditionType_Talk)
                EXPECT_EQ(!only("taskTips").empty(), moved);
            else
                EXPECT_TRUE(only("taskTips").empty());
            item->release();
        }
    }
    std::vector<PrototypeData*> records;
};

TEST_F(TaskConditionTest, ToArea) {
    // Another area and an empty notice both leave 0. With -1 each area counts, so 5 and 6 together
    // meet the target of 2.
    run<BranchTaskItem, BranchTaskData>(TaskConditionType_ToArea, {
        {"2000351", "1", 0, {{2000351}}, {1}, 4},
        {"2000351", "1", 0, {{2000352}, {}}, {0}, 3},
        {"-1", "2", 0, {{5}, {6}}, {2}, 4},
    });
}

TEST_F(TaskConditionTest, Catch) {
    // A notice holds the key id, the level, then the uids. In the first case soul 7 is found at
    // the last place; without uids nothing can match it. For the condition level 10, the member of
    // level 9 is passed over and the one of level 10 counts. In the last case one match of two
    // leaves the task ongoing.
    run<BranchTaskItem, BranchTaskData>(TaskConditionType_Catch, {
        // key id, martial soul among the uids from place 2 on, level
        {"-1,7,-1", "1", 0, {{600001, 10, 3, 7}}, {1}, 4},
        {"-1,7,-1", "1", 0, {{600001, 10}}, {0}, 3},
        {"-1,-1,10", "1", 0, {{600001, 9, 7}, {600002, 10}}, {1}, 4},
        {"600001,-1,-1", "2", 0, {{600001, 1}, {600002, 1}}, {1}, 3},
    });
}

TEST_F(TaskConditionTest, TalkCountsOnlyWhenPutBackToOngoing) {
    // The item is set to ongoing by run itself, so the matching talk counts here; another id
    // changes nothing.
    run<BranchTaskItem, BranchTaskData>(TaskConditionType_Talk, {
        {"2000201", "1", 0, {{2000201}}, {1}, 4},
        {"2000201", "1", 0, {{2000202}}, {0}, 3},
    });
}

TEST_F(TaskConditionTest, Fight) {
    // Five places are compared. The first case leaves the third and fifth open, so both fights
    // count. In the second, one notice fails on place two and the other on place one. When every
    // place is -1, even an empty notice counts.
    run<BranchTaskItem, BranchTaskData>(TaskConditionType_Fight, {
        {"1,1,-1,20003,-1", "2", 0, {{1, 1, 8, 20003, 0}, {1, 1, 9, 20003, 1}}, {2}, 4},
        {"1,1,-1,20003,-1", "2", 0, {{1, 2, 8, 20003, 0}, {3, 1, 8, 20003, 0}}, {0}, 3},
        // A notice lacking the map id matches only a -1 there.
        {"1,1,-1,20003,-1", "1", 0, {{1, 1, 8}}, {0}, 3},
        {"-1,-1,-1,-1,-1", "1", 0, {{}}, {1}, 4},
    });
}

TEST_F(TaskConditionTest, DestroyObsAndToMap) {
    run<BranchTaskItem, BranchTaskData>(TaskConditionType_DestroyObs, {
        {"3", "2", 0, {{3}, {4}, {3}}, {2}, 4},
    });
    // Two targets make two rows, each with its own condition and count. With conditionAny 0 both
    // rows must be full, so 1,0 stays ongoing; with 1 a single full row is enough and 0,1 is
    // reached. The order of the visits does not matter.
    run<BranchTaskItem, BranchTaskData>(TaskConditionType_ToMap, {
        {"20003,20004", "1,1", 0, {{20003}}, {1, 0}, 3},
        {"20003,20004", "1,1", 1, {{20004}}, {0, 1}, 4},
        {"20003,20004", "1,1", 0, {{20004}, {20003}}, {1, 1}, 4},
        // Branch tasks have no shared counter: 2 needs every row.
        {"20003,20004", "1,1", 2, {{20004}}, {0, 1}, 3},
    });
}

TEST_F(TaskConditionTest, TaskSubmit) {
    // Both the task type and the id must match in the same notice: of {2, 306} and {3, 305}, each
    // has one place right for 2,305 and neither counts.
    run<DailyTaskItem, DailyTaskData>(TaskConditionType_TaskSubmit, {
        {"4,-1", "2", 0, {{4, 3001}, {4, 3002}}, {2}, 4},
        {"2,305", "1", 0, {{2, 306}, {3, 305}}, {0}, 3},
        {"3,12", "1", 0, {{3, 12}}, {1}, 4},
    });
}

TEST_F(TaskConditionTest, DailyForgingLuckyDrawAndBuyItem) {
    run<DailyTaskItem, DailyTaskData>(TaskConditionType_Forging, {
        {"-1", "2", 0, {{7}, {8}}, {2}, 4},
        {"7", "1", 0, {{8}}, {0}, 3},
    });
    // The first place is compared exactly, so the draw {1, 101} is left out of the count for 2,-1
    // and the total is 2.
    run<DailyTaskItem, DailyTaskData>(TaskConditionType_Luckydraw, {
        {"2,-1", "2", 0, {{2, 201}, {1, 101}, {2, 202}}, {2}, 4},
        {"1,101", "1", 0, {{1, 102}}, {0}, 3},
    });
    // The second place is an amount that is added to the count: 5 of 10 leaves the task ongoing,
    // while with -1 the amounts 3 and 2 of different items add up to 5. A notice without an amount
    // adds nothing.
    run<DailyTaskItem, DailyTaskData>(TaskConditionType_BuyItem, {
        {"111002", "10", 0, {{111002, 5}, {150010, 5}}, {5}, 3},
        {"-1", "5", 0, {{111002, 3}, {150010, 2}}, {5}, 4},
        {"111002", "1", 0, {{111002}}, {0}, 3},
    });
}

TEST_F(TaskConditionTest, BadGridsNeverProgress) {
    // Fewer conditions than rows: no columns at all.
    run<BranchTaskItem, BranchTaskData>(TaskConditionType_ToMap, {
        {"20003", "1,1", 0, {{20003}, {0}}, {0, 0}, 3},
    });
    // A catch grid of one column lacks the cells the kind compares.
    run<BranchTaskItem, BranchTaskData>(TaskConditionType_Catch, {
        {"-1", "1", 0, {{600001, 1, 7}}, {0}, 3},
    });
}

TEST_F(TaskConditionTest, MainCatchComparesKeyIdAndLevelAndMainKeepsOneSharedCounter) {
    // Level 4 falls short of 5. The first notice names no map at all and still counts, since that
    // column is not compared.
    run<MainTaskItem, MainTaskData>(TaskConditionType_Catch, {
        // column 2 names the map of the capture: not compared
        {"600001,5,20003", "1", 0, {{600001, 5}}, {1}, 4},
        {"600001,5,20003", "1", 0, {{600001, 4, 7}}, {0}, 3},
    });
    // The visit to 20004 matches only the second row and is lost. The two visits to 20003 bring
    // the single counter to 2, the first target, and the second target of 9 plays no part.
    run<MainTaskItem, MainTaskData>(TaskConditionType_ToMap, {
        // one counter, compared on row 0 against the first target
        {"20003,20004", "2,9", 2, {{20004}, {20003}, {20003}}, {2}, 4},
    });
}

TEST_F(TaskConditionTest, ANoticeOfAnotherTypeOrOutsideOngoingChangesNothing) {
    // Only the conditions and counts of this case are used, to build the record; its expected
    // values are not read.
    Case c{"20003", "1", 0, {}, {0}, 3};
    BranchTaskItem* item = BranchTaskItem::newInstance(record<BranchTaskData>(TaskConditionType_ToMap, c));
    item->init(static_cast<BranchTaskData*>(records.back()));
    // The parameter matches in each of these states, so the state alone must keep the count at 0.
    for (int state : {TaskState_Locked, TaskState_Acceptable, TaskState_Reached, TaskState_Submitted}) {
        item->setTaskState(state);
        item->process(TaskConditionType_ToMap, {20003});
        EXPECT_EQ(item->getReachCount(0), 0) << state;
    }
    item->setTaskState(TaskState_Ongoing);
    // Now the state is right and the parameter is the same, but the type differs from the item's
    // own.
    item->process(TaskConditionType_ToArea, {20003});
    EXPECT_EQ(item->getReachCount(0), 0);
    item->release();
}

// ---- collect kinds: counts follow the possessions ----

class CollectTest : public TaskConditionTest {};

TEST_F(CollectTest, RecountsFromPossessionsAndFallsBackWhenTheyShrink) {
    struct Step {
        int gain;
        int reach;
        int state;
    };
    Case c{"1,150010", "2", 0, {}, {}, 0};
    auto* item = BranchTaskItem::newInstance(record<BranchTaskData>(TaskConditionType_Collect, c, 1));
    item->init(static_cast<BranchTaskData*>(records.back()));
    item->setTaskState(TaskState_Ongoing);
    // The gains add up to 1, 2, 5 and 1 owned, and the count follows without stopping at the
    // target of 2. Dropping from 5 to 1 puts the reached task back to ongoing.
    const Step steps[] = {{1, 1, 3}, {1, 2, 4}, {3, 5, 4}, {-4, 1, 3}};
    for (const auto& s : steps) {
        player->addItem(150010, s.gain);
        trace().clear();
        item->process(TaskConditionType_Collect, {});
        EXPECT_EQ(item->getReachCount(0), s.reach) << s.gain;
        EXPECT_EQ(item->getTaskState(), s.state) << s.gain;
    }
    // Once paid, a collect task no longer recounts.
    player->addItem(150010, 1);
    item->process(TaskConditionType_Collect, {});
    ASSERT_EQ(item->getTaskState(), TaskState_Reached);
    // Marks the costs as paid. Without that mark the loss and the notice that follow would send
    // the task back to ongoing, as the step of -4 did.
    item->costTaskItem(true);
    player->addItem(150010, -2);
    item->process(TaskConditionType_Collect, {});
    EXPECT_EQ(item->getTaskState(), TaskState_Reached);
    item->release();
}

TEST_F(CollectTest, DataTypeZeroNeverRecountsAndFallingBackClearsItsCounts) {
    Case c{"1,150010", "2", 0, {}, {}, 0};
    auto* item = BranchTaskItem::newInstance(record<BranchTaskData>(TaskConditionType_Collect, c, 0));
    item->init(static_cast<BranchTaskData*>(records.back()));
    item->setTaskState(TaskState_Ongoing);
    player->addItem(150010, 5);
    // Five are owned, but with dataType 0 the notice does not look at them.
    item->process(TaskConditionType_Collect, {});
    EXPECT_EQ(item->getReachCount(0), 0);
    // Setting the count by hand to the target is enough to reach the task, with no notice
    // involved.
    item->setReachCount(0, 2);
    EXPECT_EQ(item->getTaskState(), TaskState_Reached);
    trace().clear();
    // Going back to ongoing empties the count, as this task cannot recount it, and posts exactly
    // one event, with task type 2, key id 77 and state 3.
    item->changeTaskState(TaskState_Ongoing);  // the story's "taskstate"
    EXPECT_EQ(item->getReachCount(0), 0);
    EXPECT_EQ(only("TaskStateChangedEvent"), (std::vector<std::string>{"TaskStateChangedEvent 2,77,3"}));
    item->release();
}

TEST_F(CollectTest, ProgressLinesAndToasts) {
    Case c{"1,150010", "2", 0, {}, {}, 0};
    auto* item = BranchTaskItem::newInstance(record<BranchTaskData>(TaskConditionType_Collect, c, 1));
    item->init(static_cast<BranchTaskData*>(records.back()));
    item->setTaskState(TaskState_Ongoing);
    player->addItem(150010, 1);
    item->process(TaskConditionType_Collect, {});
    // The line starts with #1 while the target is open and with #3 once it is met, as the toast
    // for 2/2 shows.
    EXPECT_EQ(only("taskTips"), (std::vector<std::string>{"taskTips #1玄铁 1/2#0"}));
    trace().clear();
    // The recount gives 1 again, so nothing is shown. The next toast in the trace therefore
    // belongs to the second piece.
    item->process(TaskConditionType_Collect, {});  // the same count: no toast
    player->addItem(150010, 1);
    item->process(TaskConditionType_Collect, {});
    EXPECT_EQ(only("taskTips"), (std::vector<std::string>{"taskTips #3玄铁 2/2#0"}));
    trace().clear();
    player->addItem(150010, 1);
    item->process(TaskConditionType_Collect, {});  // stays reached: no toast
    EXPECT_TRUE(only("taskTips").empty());
    // The description shows the count as it is, 3 of 2, even though passing the target raised no
    // toast.
    EXPECT_EQ(item->getProgressDescription(), (std::vector<std::string>{"#3玄铁 3/2#0"}));
    item->release();
}

TEST_F(CollectTest, IllustratedCollectCountsHandbookEntriesAtTheStatus) {
    Case c{"2", "2", 0, {}, {}, 0};
    auto* item = DailyTaskItem::newInstance(record<DailyTaskData>(TaskConditionType_IllustratedCollect, c, 1));
    item->init(static_cast<DailyTaskData*>(records.back()));
    item->setTaskState(TaskState_Ongoing);
    player->illustrated()[600001] = 2;
    player->illustrated()[600002] = 1;
    player->illustrated()[200001] = 2;  // a martial soul, not a member
    // Only 600001 counts: 600002 is still at status 1, and 200001 has the status but is no member.
    // Raising 600002 to 2 makes the second entry and meets the target.
    item->process(TaskConditionType_IllustratedCollect, {});
    EXPECT_EQ(item->getReachCount(0), 1);
    player->illustrated()[600002] = 2;
    item->process(TaskConditionType_IllustratedCollect, {});
    EXPECT_EQ(item->getTaskState(), TaskState_Reached);
    item->release();
}

}  // namespace
}  // namespace tasktest
