#pragma once
#include "Control/Task/MainTaskItem.h"

// A side task (table and save table "BranchTask"): locked until its
// prerequisite main and branch task states hold.
class BranchTaskItem : public MapIconTaskItem {
public:
    static BranchTaskItem* create(int keyId);
    static BranchTaskItem* newInstance(int keyId);
    static BranchTaskItem* newInstance(BranchTaskData* data);
    bool init(BranchTaskData* data);

    // Unlocks a locked task whose prerequisites hold.
    virtual void compareConditions();
    bool compareMainTaskConditions() const;
    bool compareBranchTaskConditions() const;
    bool submitTask(bool noTips) override;

    BranchTaskData* getBranchTaskData() const { return _data; }
    TaskType getTaskType() const override { return TaskType_Branch; }
    const char* getTableName() const override { return "BranchTask"; }

protected:
    bool hasCostsPaidMark() const override { return true; }
    bool savesCostsPaid() const override { return true; }
    int iconBase() const override { return 20; }

    BranchTaskData* _data = nullptr;
};

class BranchTaskItemToArea : public BranchTaskItem {
public:
    TASK_EVENT_KIND_PROCESS

protected:
    void addTargetIcons(std::vector<TaskActorIcon>& out) override;
};

class BranchTaskItemCollect : public BranchTaskItem {
public:
    TASK_COLLECT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
    void setReachCount(int row, int n) override { applyReachCount(row, n, true); }
    void setReachCountByStateData() override { recountCollect(); }
};

class BranchTaskItemCatch : public BranchTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
};

class BranchTaskItemTalk : public BranchTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    bool acceptTask() override;
};

class BranchTaskItemFight : public BranchTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
};

class BranchTaskItemDestroyObs : public BranchTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
};

class BranchTaskItemToMap : public BranchTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
};

class BranchTaskItemTaskSubmit : public BranchTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
};

class BranchTaskItemIllustratedCollect : public BranchTaskItem {
public:
    TASK_COLLECT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
    void setReachCountByStateData() override { recountIllustrated(); }
};

// Whether every (id, state) pair holds by the given question; fewer than two numbers hold.
bool taskPrerequisitesHold(const std::vector<int>& pairs, bool (*holds)(int id, int state));
// The questions of the prerequisite lists: whether the main or branch task holds the state (no manager: no).
bool mainTaskStateHolds(int id, int state);
bool branchTaskStateHolds(int id, int state);
