#pragma once
#include <cstdint>

#include "Control/Task/MainTaskItem.h"

// A repeatable commission of the forging house (table and save table
// "ForgingTask"): a collect task that cools down for two hours of play after
// each submission.
class ForgingTaskItem : public TaskItem {
public:
    static constexpr int64_t kCoolingSeconds = 7200;

    static ForgingTaskItem* create(int keyId);
    static ForgingTaskItem* newInstance(int keyId);
    static ForgingTaskItem* newInstance(ForgingTaskData* data);
    bool init(ForgingTaskData* data);

    virtual int64_t getSubmitTime() const { return _submitTime; }
    virtual void setSubmitTime(int64_t seconds) { _submitTime = seconds; }

    bool submitTask(bool noTips) override;
    bool submitTask() { return submitTask(false); }
    // Only an ongoing task can be given up.
    virtual bool giveUpTask();
    // Both always tell the player.
    void costTaskItem(bool) override { TaskItem::costTaskItem(false); }
    void costTaskItem() { costTaskItem(false); }
    bool compareTaskRewardBagNeed(bool) override { return TaskItem::compareTaskRewardBagNeed(false); }
    bool compareTaskRewardBagNeed() { return compareTaskRewardBagNeed(false); }

    void refreshTaskCoolingState();
    // The cooling left while the task is handed in; 0 in every other state.
    int64_t getLeftCoolingTime() const;
    void refreshTask();

    ForgingTaskData* getForgingTaskData() const { return _data; }
    TaskType getTaskType() const override { return TaskType_Forging; }
    const char* getTableName() const override { return "ForgingTask"; }

protected:
    bool showsProgressToast() const override { return false; }
    bool clearsCountsOnFallBack() const override { return false; }
    int64_t gameTime() const;
    // A save without "submitTime" reads 0: a handed-in task then cools from play second 0.
    const std::vector<SaveField<TaskItem>>& saveFields() const override;

    ForgingTaskData* _data = nullptr;
    ACInt64 _submitTime = 0;
};

class ForgingTaskItemCollect : public ForgingTaskItem {
public:
    TASK_COLLECT_KIND_PROCESS
    void setReachCount(int row, int n) override { applyReachCount(row, n, true); }
    void setReachCountByStateData() override { recountCollect(); }
    std::vector<std::string> getProgressDescription() override;
};
