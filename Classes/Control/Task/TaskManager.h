#pragma once
#include <map>
#include <string>

#include "Control/Task/TaskItem.h"
#include "engine/Ref.h"

// The task state: the current main task and the branch, forging and daily
// tasks, each item also registered with the save store.
class TaskManager {
public:
    static TaskManager* getInstance();
    static bool isInstance();
    static void destroyInstance();

    // Joins the save store's factories of the four task tables and "Achievement".
    static void registerSaveTables();

    void initMainTask();
    void initBranchTasks();
    void initForgingTasks();
    void initDailyTasks();
    void newGame();

    // By table name, then task id (borrowed items).
    const std::map<int, TaskItem*>& getTasks(const std::string& tableName) const;

private:
    TaskManager() = default;
    ~TaskManager();
    void restore(const std::string& tableName);
    void adopt(TaskItem* item, bool registerWithStore);

    static TaskManager* instance;
    std::map<std::string, std::map<int, TaskItem*>> _tasks;  // one reference each
};

class AchievementManager {
public:
    static AchievementManager* getInstance();
    static bool isInstance();
    static void destroyInstance();

    void initAchievements();
    void newGame();

    const std::map<int, AchievementItem*>& getAchievements() const { return _achievements; }

private:
    AchievementManager() = default;
    ~AchievementManager();
    static AchievementManager* instance;
    std::map<int, AchievementItem*> _achievements;  // one reference each
};
