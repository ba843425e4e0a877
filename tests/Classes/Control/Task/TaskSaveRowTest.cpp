// Task save rows: written and read back the same; older or damaged rows read
// with their fallbacks.
#include "TaskTestSupport.h"

namespace tasktest {
namespace {

// Works on save rows without starting a game. Registering the save tables in SetUp lets
// createSaveDataTarget make a task item from a table name and a key.
class TaskSaveRowTest : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        TaskManager::registerSaveTables();
    }
    // Decodes the row into the item and encodes it again, so the result shows what the item really
    // kept. The document d is declared before out and so outlives it, as out may hold memory from
    // d's allocator.
    template <class Item>
    std::string roundTrip(Item* item, const char* row) {
        rapidjson::Document d;
        d.Parse(row);
        item->decode(d);
        rapidjson::Value out(rapidjson::kObjectType);
        item->encode(out, d);
        return rowJson(out);
    }
};

TEST_F(TaskSaveRowTest, RowsReadBackAsWrittenOrFitted) {
    struct {
        const char* table;
        int id;
        const char* row;
        // Row 2101 has one condition, so [1,5,6] is cut to [1]; a missing list is filled to [0].
        // The unknown state 12 falls back to 2. The time 90000000000 does not fit in 32 bits and
        // must come back whole.
        const char* written;
    } cases[] = {
        {"MainTask", 3, R"({"taskState":3,"reachCounts":[1],"costsPaid":1})",
         R"({"taskState":3,"reachCounts":[1],"costsPaid":1})"},
        // Older saves have no mark: the costs read as not paid.
        {"BranchTask", 2101, R"({"taskState":4,"reachCounts":[2]})", R"({"taskState":4,"reachCounts":[2],"costsPaid":0})"},
        // Reach counts fitted to the row's length.
        {"BranchTask", 2101, R"({"taskState":3,"reachCounts":[1,5,6]})",
         R"({"taskState":3,"reachCounts":[1],"costsPaid":0})"},
        {"DailyTask", 3001, R"({"taskState":3})", R"({"taskState":3,"reachCounts":[0]})"},
        {"DailyTask", 3001, R"({"taskState":12,"reachCounts":[4]})", R"({"taskState":2,"reachCounts":[4]})"},
        {"ForgingTask", 4001, R"({"taskState":5,"reachCounts":[2],"submitTime":90000000000})",
         R"({"taskState":5,"reachCounts":[2],"submitTime":90000000000})"},
        {"ForgingTask", 4001, R"({"taskState":5,"reachCounts":[2]})", R"({"taskState":5,"reachCounts":[2],"submitTime":0})"},
    };
    for (auto& c : cases) {
        // The caller owns the reference it gets here and gives it back at the end of the loop.
        engine::Ref* made = SaveDataTarget::createSaveDataTarget(c.table, c.id);
        ASSERT_NE(made, nullptr) << c.table;
        auto* item = dynamic_cast<TaskItem*>(made);
        EXPECT_EQ(roundTrip(item, c.row), c.written) << c.table << " " << c.row;
        made->release();
    }
}

TEST_F(TaskSaveRowTest, RowsWhoseKindMakesNoItemAreRefused) {
    // Main 5, branch 2201 and forging 4003 are in the tables but of kinds that make no item; main
    // 4 and daily 9999 are not there at all. Both cases give null, so callers must check the
    // result.
    for (auto [table, id] : {std::pair<const char*, int>{"MainTask", 5}, {"MainTask", 4}, {"BranchTask", 2201},
                             {"ForgingTask", 4003}, {"DailyTask", 9999}, {"Achievement", 9}})
        EXPECT_EQ(SaveDataTarget::createSaveDataTarget(table, id), nullptr) << table << " " << id;
}

TEST_F(TaskSaveRowTest, ARestoreWithoutMainTaskStartsTheChainAgainAndNewRowsStartFresh) {
    auto* store = SaveManager::getInstance();
    engine::Ref* branch = SaveDataTarget::createSaveDataTarget("BranchTask", 2101);
    rapidjson::Document d;
    d.Parse(R"({"taskState":3,"reachCounts":[1]})");
    dynamic_cast<SaveDataTarget*>(branch)->decode(d);
    // The store keeps its own reference, so ours can be released right after.
    store->addSaveDataTarget("BranchTask", 2101, branch);
    branch->release();
    auto* tasks = TaskManager::getInstance();
    tasks->initMainTask();
    tasks->initBranchTasks();
    tasks->initForgingTasks();
    tasks->initDailyTasks();
    ASSERT_NE(tasks->getMainTaskItem(), nullptr);
    EXPECT_EQ(tasks->getMainTaskItem()->getKeyId(), 1);
    EXPECT_EQ(tasks->getMainTaskItem()->getTaskState(), TaskState_Ongoing);
    // The same object is found again: the init calls fill in missing rows and leave restored ones
    // alone.
    EXPECT_EQ(tasks->getBranchTaskItem(2101), branch);
    // Counted from the restored state 3, as no accept call was made here.
    EXPECT_EQ(tasks->getBranchTaskOnGoingCount(), 1);
    EXPECT_EQ(tasks->getBranchTaskItem(2001)->getTaskState(), TaskState_Locked);
    EXPECT_EQ(tasks->getForgingTaskItem(4001)->getTaskState(), TaskState_Acceptable);
}

}  // namespace
}  // namespace tasktest
