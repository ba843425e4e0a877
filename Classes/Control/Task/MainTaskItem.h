#pragma once
#include <map>

#include "Control/Task/TaskItem.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/RecordTables.h"
#include "engine/Log.h"

// Overrides the condition-kind subclasses share: event kinds count matching
// notices, collect kinds recount from possessions, both may show progress lines.
#define TASK_EVENT_KIND_PROCESS \
    void process(int type, const std::vector<int>& params) override { processEventNotice(type, params); }
#define TASK_COLLECT_KIND_PROCESS \
    void process(int type, const std::vector<int>&) override { processCollectNotice(type); }
#define TASK_PROGRESS_TEXTS                                                                   \
    std::vector<std::string> getProgressDescription() override { return progressLines(); } \
    std::string getProgressDescription(int row) override { return progressLine(row); }

// The current task of the main story chain (table and save table "MainTask").
class MainTaskItem : public MapIconTaskItem {
public:
    static MainTaskItem* create(int keyId);
    // One reference for the caller; the save store decodes into it.
    static MainTaskItem* newInstance(int keyId);
    static MainTaskItem* newInstance(MainTaskData* data);
    bool init(MainTaskData* data);

    bool submitTask(bool noTips) override;
    void pushEvent() override;
    // Map id to icon id for the area and world maps: 19 target maps, 13 or 14 the hand-in map.
    virtual std::map<int, int> getAreaMapShowTaskIconMapIds();
    // The guide arrow's target: an actor of the current map (id 0: none) and the map where it lies.
    virtual void getTargetSprite(TaskActor& actor, int& mapId);

    MainTaskData* getMainTaskData() const { return _data; }
    TaskType getTaskType() const override { return TaskType_Main; }
    const char* getTableName() const override { return "MainTask"; }

    // The parent map of a map id (table "VillageMap"), 0 without a row.
    static int parentMapOf(int mapId);

protected:
    bool hasSharedCounter() const override { return true; }
    bool hasCostsPaidMark() const override { return true; }
    bool savesCostsPaid() const override { return true; }
    int iconBase() const override { return 10; }
    // The hand-in and target maps of the base rule, before the +10.
    std::map<int, int> baseAreaMapIcons() const;
    static void putMapIcon(std::map<int, int>& icons, int mapId, int icon);
    static std::map<int, int> plusTen(std::map<int, int> icons);
    // A kind's own icons raised by 10, then those of the base rule for maps it leaves free.
    std::map<int, int> withBaseIcons(std::map<int, int> ownIcons) const;
    // Ids in turn set the map id (id / 100); ids on the current map set the actor.
    void pointAtNpcs(const std::vector<int>& ids, TaskActor& actor, int& mapId) const;
    static int currentMapId();

    MainTaskData* _data = nullptr;
};

class MainTaskItemToArea : public MainTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    std::map<int, int> getAreaMapShowTaskIconMapIds() override;
    void getTargetSprite(TaskActor& actor, int& mapId) override;

protected:
    void addTargetIcons(std::vector<TaskActorIcon>& out) override;
};

class MainTaskItemCollect : public MainTaskItem {
public:
    TASK_COLLECT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
    void setReachCount(int row, int n) override { applyReachCount(row, n, true); }
    void setReachCountByStateData() override { recountCollect(); }
    engine::Vector<DropItemDataManager*> getCostItemList() override;
    void getTargetSprite(TaskActor& actor, int& mapId) override;
};

class MainTaskItemCatch : public MainTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
    std::map<int, int> getAreaMapShowTaskIconMapIds() override;
    void getTargetSprite(TaskActor& actor, int& mapId) override;

protected:
    // Key id and level; column 2 names the map of the capture, which the notice does not carry.
    bool rowMatches(int row, const std::vector<int>& params) const override;
};

class MainTaskItemTalk : public MainTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    bool acceptTask() override;
    void getTargetSprite(TaskActor& actor, int& mapId) override;
};

class MainTaskItemFight : public MainTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
    void getTargetSprite(TaskActor& actor, int& mapId) override;
};

class MainTaskItemDestroyObs : public MainTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
};

class MainTaskItemToMap : public MainTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
    std::map<int, int> getAreaMapShowTaskIconMapIds() override;
    void getTargetSprite(TaskActor& actor, int& mapId) override;
};

class MainTaskItemTaskSubmit : public MainTaskItem {
public:
    TASK_EVENT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
};

class MainTaskItemIllustratedCollect : public MainTaskItem {
public:
    TASK_COLLECT_KIND_PROCESS
    TASK_PROGRESS_TEXTS
    void setReachCountByStateData() override { recountIllustrated(); }
};

// The shared columns of a task record.
template <class Data>
TaskRow taskRowOf(Data* d) {
    TaskRow r;
    r.keyId = d->getKeyId();
    r.name = d->getName();
    r.conditionType = d->getConditionType();
    r.conditions = d->getConditions();
    r.counts = d->getCounts();
    r.conditionAny = d->getConditionAny();
    r.dataType = d->getDataType();
    r.costIds = d->getCostIds();
    r.costCounts = d->getCostCounts();
    r.rewardIds = d->getRewardIds();
    r.rewardCounts = d->getRewardCounts();
    return r;
}

// The shared columns and those of the field-map icons (main and branch records).
template <class Data>
TaskRow mapIconTaskRowOf(Data* d) {
    TaskRow r = taskRowOf(d);
    r.dispatchNpcs = d->getDispatchNpcs();
    r.dispatchExits = d->getDispatchExits();
    r.submitNpcs = d->getSubmitNpcs();
    r.submitExits = d->getSubmitExits();
    r.targetNpcs = d->getTargetNpcs();
    return r;
}

// The item of row keyId of the table, of its condition kind and initialised;
// null, logged, when the row is missing or makes no item. kind names it in the log.
// A missing row counts among the game data's gaps: a saved task without one is told.
template <class Item, class Data>
Item* newTaskItemOfRow(const char* table, const char* kind, int keyId) {
    auto* data = recordRowLogged<Data>(table, keyId, "task");
    if (!data) return nullptr;
    Item* item = Item::newInstance(data);
    if (!item) {
        engine::log("task: %s task %d has condition kind %d, which makes no task", kind, keyId,
                    data->getConditionType());
        return nullptr;
    }
    if (!item->init(data)) {
        item->release();
        return nullptr;
    }
    return item;
}

// create(): newInstance handed to the autorelease pool.
template <class Item>
Item* autoreleasedTaskItem(Item* item) {
    if (item) item->autorelease();
    return item;
}
