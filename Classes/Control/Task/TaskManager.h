#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Control/Task/BranchTaskItem.h"
#include "Control/Task/DailyTaskItem.h"
#include "Control/Task/ForgingTaskItem.h"
#include "Control/Task/MainTaskItem.h"
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

class TaskProcessEvent;
class TaskStateChangedEvent;
class DailyTaskRefreshEvent;
class VillageCreateTaskIconEvent;

// Owns every task item: the current main task and one branch, forging and
// daily item per table row, each registered with the save store. Hands every
// progress notice to all of them and keeps the counts the screens show.
class TaskManager : public engine::Ref {
public:
    static constexpr int kOnGoingCountMax = 10;

    GAME_SINGLETON_INIT(TaskManager);
    // The save store's factories of the four task tables and "Achievement".
    static void registerSaveTables();

    ~TaskManager() override;
    bool init();

    virtual MainTaskItem* getMainTaskItem() const { return _mainTaskItem; }
    virtual void setMainTaskItem(MainTaskItem* item);
    virtual int getCurBranchTaskId() const { return _curBranchTaskId; }
    virtual void setCurBranchTaskId(int id) { _curBranchTaskId = id; }
    virtual int getBranchTaskMaxCount() const { return _branchTaskMaxCount; }
    virtual void setBranchTaskMaxCount(int n) { _branchTaskMaxCount = n; }
    virtual int getBranchTaskDoneCount() const { return _branchTaskDoneCount; }
    virtual void setBranchTaskDoneCount(int n) { _branchTaskDoneCount = n; }
    virtual int getCurForgingTaskId() const { return _curForgingTaskId; }
    virtual void setCurForgingTaskId(int id) { _curForgingTaskId = id; }
    virtual int getForgingTaskMaxCount() const { return _forgingTaskMaxCount; }
    virtual void setForgingTaskMaxCount(int n) { _forgingTaskMaxCount = n; }
    virtual int getForgingTaskDoneCount() const { return _forgingTaskDoneCount; }
    virtual void setForgingTaskDoneCount(int n) { _forgingTaskDoneCount = n; }
    virtual int getCurDailyTaskId() const { return _curDailyTaskId; }
    virtual void setCurDailyTaskId(int id) { _curDailyTaskId = id; }
    virtual int getDailyTaskMaxCount() const { return _dailyTaskMaxCount; }
    virtual void setDailyTaskMaxCount(int n) { _dailyTaskMaxCount = n; }
    virtual int getDailyTaskDoneCount() const { return _dailyTaskDoneCount; }
    virtual void setDailyTaskDoneCount(int n) { _dailyTaskDoneCount = n; }

    // Building and restoring (after the player's possessions are restored).
    void newGame();
    void initMainTask();
    void initBranchTasks();
    void initForgingTasks();
    void initDailyTasks();
    MainTaskItem* createMainTaskItem(int id);
    BranchTaskItem* createBranchTaskItem(int id);
    ForgingTaskItem* createForgingTaskItem(int id);
    DailyTaskItem* createDailyTaskItem(int id);
    // Null, with a log line, when the row makes no item; nothing is registered then.
    MainTaskItem* addMainTaskItem(int id);
    BranchTaskItem* addBranchTaskItem(int id);
    ForgingTaskItem* addForgingTaskItem(int id);
    DailyTaskItem* addDailyTaskItem(int id);

    // Lookups.
    BranchTaskItem* getBranchTaskItem(int id) const;
    ForgingTaskItem* getForgingTaskItem(int id) const;
    DailyTaskItem* getDailyTaskItem(int id) const;
    BranchTaskItem* getCurBranchTaskItem() const { return getBranchTaskItem(_curBranchTaskId); }
    ForgingTaskItem* getCurForgingTaskItem() const { return getForgingTaskItem(_curForgingTaskId); }
    DailyTaskItem* getCurDailyTaskItem() const { return getDailyTaskItem(_curDailyTaskId); }
    std::map<int, BranchTaskItem*> getBranchTaskList() const { return _branchTasks; }
    const std::map<int, ForgingTaskItem*>& getForgingTaskList() const { return _forgingTasks; }
    const std::map<int, DailyTaskItem*>& getDailyTaskList() const { return _dailyTasks; }
    bool compareMainTaskId(int id, int state) const;
    bool compareBranchTaskId(int id, int state) const;

    // Counts.
    int getBranchTaskAllCount() const { return int(_branchChains.size()); }
    int getForgingTaskAllCount() const { return int(_forgingTasks.size()); }
    int getDailyTaskAllCount() const { return int(_dailyTasks.size()); }
    int getBranchTaskSubmitCount() const;
    int getForgingTaskSubmitCount() const;
    int getDailyTaskSubmitCount() const;
    int getBranchTaskCompleteedCount() const;
    int getForgingTaskCompleteedCount() const;
    int getDailyTaskCompleteedCount() const;
    // Chains all submitted whose ids are all in ids (-1 names every id).
    int getBranchTaskSubmitedCountByConditions(const std::vector<int>& ids) const;
    int getBranchTaskOnGoingCount() const { return _branchTaskOnGoingCount; }
    int getForgingTaskOnGoingCount() const { return _forgingTaskOnGoingCount; }
    int getDailyTaskOnGoingCount() const { return _dailyTaskOnGoingCount; }
    bool isBranchTaskOnGoingCountMax() const { return _branchTaskOnGoingCount >= kOnGoingCountMax; }
    bool isForgingTaskOnGoingCountMax() const { return _forgingTaskOnGoingCount >= kOnGoingCountMax; }

    // The task book.
    std::vector<BranchTaskItem*> getShowBranchTaskItemList() const;
    std::vector<ForgingTaskItem*> getShowForgingTaskItemList() const;
    std::vector<DailyTaskItem*> getShowDailyTaskItemList() const;
    std::map<int, int64_t> getForgingTaskCoolingTimeList() const;

    // Operations; true when the item's own operation succeeded.
    bool acceptMainTask(int id);
    bool submitMainTask(bool noTips);
    bool changeMainTaskState(int id, int state);
    bool acceptBranchTask(int id);
    bool submitBranchTask(int id, bool noTips);
    bool changeBranchTaskState(int id, int state);
    bool acceptForgingTask(int id);
    bool submitForgingTask(int id);
    bool giveUpForgingTask(int id);
    void refreshForgingTasksCoolingState();
    bool acceptDailyTask(int id);
    bool submitDailyTask(int id);

    // What the field map asks: the icon ids over one of its actors (main task
    // first), the guide arrow's target (false: no arrow) and the area-map icons.
    std::vector<int> getActorTaskIcons(const TaskActor& actor) const;
    bool getMainTaskGuideTarget(TaskActor& actor, int& mapId) const;
    std::map<int, int> getAreaMapShowTaskIconMapIds() const;

    // Listeners.
    void process(TaskProcessEvent* event);
    void branchTaskCompareConditions();
    void dailyTaskRefresh();
    void createTaskIcon();

private:
    TaskManager();
    template <class Item>
    void restoreTable(const char* table, std::map<int, Item*>& items, int& onGoing, Item* (TaskManager::*add)(int));
    int countChains(int state, const std::vector<int>* ids) const;

    MainTaskItem* _mainTaskItem = nullptr;
    std::map<int, BranchTaskItem*> _branchTasks;    // one reference each
    std::map<int, ForgingTaskItem*> _forgingTasks;  // one reference each
    std::map<int, DailyTaskItem*> _dailyTasks;      // one reference each
    std::map<int, std::vector<int>> _branchChains;  // key id / 100 to ids in table order
    int _branchTaskOnGoingCount = 0, _forgingTaskOnGoingCount = 0, _dailyTaskOnGoingCount = 0;
    int _curBranchTaskId = 0, _curForgingTaskId = 0, _curDailyTaskId = 0;
    int _branchTaskMaxCount = 0, _forgingTaskMaxCount = 0, _dailyTaskMaxCount = 0;
    int _branchTaskDoneCount = 0, _forgingTaskDoneCount = 0, _dailyTaskDoneCount = 0;
};
