#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/Event/TaskEvents.h"
#include "Base/Util/AntiCheatingValue.h"
#include "Control/Task/TaskHooks.h"
#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveFields.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

#include "Data/Player/DropItemDataManager.h"
class PlayerDataManager;

// The columns the four task tables share, copied from the row's record.
struct TaskRow {
    int keyId = 0;
    std::string name;
    int conditionType = 0;
    std::vector<int> conditions;
    std::vector<int> counts;
    int conditionAny = 0;
    int dataType = 0;
    std::vector<int> costIds, costCounts, rewardIds, rewardCounts;
    std::vector<int> dispatchNpcs, dispatchExits, submitNpcs, submitExits, targetNpcs;
    int nextTaskId = 0;
    std::vector<int> mainTaskConditions, branchTaskConditions;  // (id, state) pairs
};

// One icon a task wants over a field-map actor.
struct TaskActorIcon {
    TaskActor actor;
    int kind = 0;  // 1 giver or hand-in, 2 target
    int iconId = 0;
};

// What the four task kinds share: the state, the condition grid and its reach
// counts, matching of progress notices, costs, rewards, progress lines and the
// save row. The kinds differ in the hooks below; the condition kinds are the
// subclasses of each task class.
class TaskItem : public engine::Ref, public SaveDataTarget {
public:
    ~TaskItem() override;

    virtual int getTaskState() const { return _taskState; }
    virtual void setTaskState(int state) { _taskState = state; }
    // One progress notice; the base ignores it.
    virtual void process(int type, const std::vector<int>& params);
    virtual void setReachCounts(const std::vector<int>& counts);
    virtual void setReachCount(int row, int n);
    virtual int getReachCount(int row) const;
    // Recounts from the player's possessions; only the collect kinds do.
    virtual void setReachCountByStateData() {}
    virtual void addReachCount(int row, int delta);
    // 0 outside the grid.
    virtual int getCondition(int row, int column) const;
    virtual bool acceptTask();
    virtual bool submitTask(bool noTips) = 0;
    virtual void costTaskItem(bool noTips);
    virtual engine::Vector<DropItemDataManager*> getRewardItemList();
    virtual engine::Vector<DropItemDataManager*> getCostItemList();
    virtual int getHunshiCount(const engine::Vector<DropItemDataManager*>& drops) const;
    virtual bool compareTaskRewardBagNeed(bool noTips);
    virtual bool isOnGoing() const { return _taskState == TaskState_Ongoing || _taskState == TaskState_Reached; }
    virtual void pushEvent();
    virtual void addIcons() {}
    virtual std::vector<std::string> getProgressDescription() { return {}; }
    virtual std::string getProgressDescription(int row) { return std::string(); }

    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    bool encodeText(SaveRowText& row) override;

    // Every state change the game must see goes through here.
    void changeTaskState(int state);

    virtual TaskType getTaskType() const = 0;
    virtual const char* getTableName() const = 0;
    const TaskRow& getRow() const { return _row; }
    int getKeyId() const { return _row.keyId; }
    int getTaskId() const { return _row.keyId; }
    const std::vector<int>& getReachCounts() const { return _reachCounts; }
    int getColumnCount() const { return _columns; }
    bool getCostsPaid() const { return _costsPaid; }

protected:
    TaskItem() = default;
    bool initWithRow(TaskRow row, int initialState);

    // Kind differences.
    virtual bool hasSharedCounter() const { return false; }  // conditionAny 2 as one counter
    virtual bool hasCostsPaidMark() const { return false; }
    virtual bool showsProgressToast() const { return true; }
    virtual bool clearsCountsOnFallBack() const { return true; }
    virtual bool savesCostsPaid() const { return false; }
    // The members of the save row, in the order they are written.
    virtual const std::vector<SaveField<TaskItem>>& saveFields() const;
    static const std::vector<SaveField<TaskItem>>& savedTaskFields();

    // Condition kinds, shared by the subclasses of every task class.
    void processEventNotice(int type, const std::vector<int>& params);
    void processCollectNotice(int type);
    virtual bool rowMatches(int row, const std::vector<int>& params) const;
    // The cell, or false outside the grid.
    bool cell(int row, int column, int& value) const;
    int cellOr(int row, int column, int fallback) const;
    // -1 matches anything; a missing notice integer matches nothing else.
    bool cellMatches(int row, int column, const std::vector<int>& params, size_t position) const;
    void applyReachCount(int row, int n, bool fallsBack);
    bool reachTestPasses() const;
    void recountCollect();
    void recountIllustrated();
    std::string kindTargetText(int row) const;
    std::string progressLine(int row);
    std::vector<std::string> progressLines();
    void fitReachCounts();
    engine::Vector<DropItemDataManager*> buildDrops(const std::vector<int>& ids, const std::vector<int>& counts,
                                                    int sign) const;
    void postDrops(const engine::Vector<DropItemDataManager*>& drops, int origin, bool showTips);
    // The accepting of a kind that skips ahead: false unless acceptable, else into the state.
    bool acceptInto(int state);
    PlayerDataManager* player() const;

    TaskRow _row;
    ACInt _taskState = int(TaskState_Unset);
    std::vector<int> _reachCounts;
    int _columns = 0;
    bool _costsPaid = false;
    bool _rewardsBuilt = false;
    bool _costsBuilt = false;
    engine::Vector<DropItemDataManager*> _rewardItems;
    engine::Vector<DropItemDataManager*> _costItems;
};

// Main and branch tasks: icons over field-map actors.
class MapIconTaskItem : public TaskItem {
public:
    ~MapIconTaskItem() override;
    void addIcons() override;
    // The icons the task wants now, whatever map is loaded (the map's pull query).
    std::vector<TaskActorIcon> getActorIcons();
    virtual void removeIcons();

protected:
    virtual int iconBase() const = 0;  // 10 main, 20 branch
    void addIcons(std::vector<TaskActorIcon>& out, const std::vector<int>& npcs, const std::vector<int>& exits);
    virtual void addTargetIcons(std::vector<TaskActorIcon>& out);
    void addIcon(std::vector<TaskActorIcon>& out, int spriteType, int id, int kind);
    // The target icons of the to-area kinds: the base ones and one over each area of the grid.
    void addTargetAndAreaIcons(std::vector<TaskActorIcon>& out);
    // The story hand-in: false, logged as the kind ("主线", "支线"), unless reached; else
    // the rewards (their story tips unless noTips) and the submitted state.
    bool handIn(const char* kindName, int origin, bool noTips);

    std::vector<TaskActorIcon> _shownIcons;  // pushed to the current map
};

// Shared text of a progress line.
std::string formatTaskProgress(int reach, int target, const std::string& text);
