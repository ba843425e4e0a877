/*
 * Declares a family of tasks in which the base class holds the table record, the task type and the
 * save table name, while subclasses decide how progress is measured. Kinds built on the event
 * macro add up matching notices; the two collect kinds take a notice merely as a prompt to recount
 * what the player has. Both ways end in TaskItem's applyReachCount, which moves the task to
 * reached.
 */
#pragma once
#include "Control/Task/MainTaskItem.h"

// A task reset and accepted again every day (table and save table "DailyTask").
class DailyTaskItem : public TaskItem {
public:
    static DailyTaskItem* create(int keyId);
    static DailyTaskItem* newInstance(int keyId);
    static DailyTaskItem* newInstance(DailyTaskData* data);
    bool init(DailyTaskData* data);

    // Daily tasks are never locked; kept for the shared prerequisite check.
    virtual void compareConditions();
    // The silent daily reset.
    void refreshTask();
    bool submitTask(bool noTips) override;
    bool submitTask() { return submitTask(false); }
    // Both always tell the player.
    void costTaskItem(bool) override { TaskItem::costTaskItem(false); }
    void costTaskItem() { costTaskItem(false); }
    bool compareTaskRewardBagNeed(bool) override { return TaskItem::compareTaskRewardBagNeed(false); }
    bool compareTaskRewardBagNeed() { return compareTaskRewardBagNeed(false); }

    DailyTaskData* getDailyTaskData() const { return _data; }
    TaskType getTaskType() const override { return TaskType_Daily; }
    const char* getTableName() const override { return "DailyTask"; }

protected:
    DailyTaskData* _data = nullptr;
};

class DailyTaskItemToArea : public DailyTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
};

// Counts may fall here: applyReachCount gets true, so a reached task with 4 of 5 items left goes
// back to ongoing.
class DailyTaskItemCollect : public DailyTaskItem {
public:
    TASK_COLLECT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
    void setReachCount(int row, int n) override { applyReachCount(row, n, true); }
    void setReachCountByStateData() override { recountCollect(); }
};

class DailyTaskItemCatch : public DailyTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
};

class DailyTaskItemTalk : public DailyTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    bool acceptTask() override;
    std::vector<std::string> getProgressDescription() override { return progressLines(); }
    // progressLines() builds its list by calling this per row, so a change here also changes the
    // list form.
    std::string getProgressDescription(int row) override;
};

// These kinds need no code of their own because TaskItem::rowMatches selects the columns by the
// row's condition type, not by the class.
#define DAILY_EVENT_KIND(Name)   \
    class Name : public DailyTaskItem { \
    public:                      \
        TASK_EVENT_KIND_PROCESS  \
        TASK_PROGRESS_TEXTS      \
    };
DAILY_EVENT_KIND(DailyTaskItemFight)
DAILY_EVENT_KIND(DailyTaskItemDestroyObs)
DAILY_EVENT_KIND(DailyTaskItemToMap)
DAILY_EVENT_KIND(DailyTaskItemTaskSubmit)
DAILY_EVENT_KIND(DailyTaskItemForging)
DAILY_EVENT_KIND(DailyTaskItemLuckydraw)
DAILY_EVENT_KIND(DailyTaskItemBuyItem)
#undef DAILY_EVENT_KIND

class DailyTaskItemIllustratedCollect : public DailyTaskItem {
public:
    // setReachCount is not overridden, so a falling count leaves a reached task reached.
    TASK_COLLECT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
    void setReachCountByStateData() override { recountIllustrated(); }
};
