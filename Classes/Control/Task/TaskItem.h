#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Data/Manager/Save/SaveDataTarget.h"
#include "engine/Ref.h"

// One task of a task table with its progress; saved under the table's name
// with the task id as key id. Condition checks come with the task screens.
class TaskItem : public engine::Ref, public SaveDataTarget {
public:
    ~TaskItem() override = default;

    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;

    int getTaskId() const { return _taskId; }
    int getTaskState() const { return _taskState; }
    void setTaskState(int state) { _taskState = state; }
    const std::vector<int>& getReachCounts() const { return _reachCounts; }
    void setReachCounts(const std::vector<int>& counts) { _reachCounts = counts; }
    const std::string& getTableName() const { return _tableName; }

protected:
    TaskItem(const char* tableName, int taskId) : _tableName(tableName), _taskId(taskId) {}
    // Null (with a log line) when the table has no row of that id.
    static bool hasRow(const char* tableName, int taskId);

    std::string _tableName;
    int _taskId = 0;
    int _taskState = 0;
    std::vector<int> _reachCounts;
};

// newInstance: a new item carrying one reference for the caller, or null when
// the table has no such row.
class MainTaskItem : public TaskItem {
public:
    static MainTaskItem* newInstance(int taskId);

private:
    explicit MainTaskItem(int taskId) : TaskItem("MainTask", taskId) {}
};

class BranchTaskItem : public TaskItem {
public:
    static BranchTaskItem* newInstance(int taskId);

private:
    explicit BranchTaskItem(int taskId) : TaskItem("BranchTask", taskId) {}
};

class DailyTaskItem : public TaskItem {
public:
    static DailyTaskItem* newInstance(int taskId);

private:
    explicit DailyTaskItem(int taskId) : TaskItem("DailyTask", taskId) {}
};

class ForgingTaskItem : public TaskItem {
public:
    static ForgingTaskItem* newInstance(int taskId);

    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    int64_t getSubmitTime() const { return _submitTime; }
    void setSubmitTime(int64_t seconds) { _submitTime = seconds; }

private:
    explicit ForgingTaskItem(int taskId) : TaskItem("ForgingTask", taskId) {}
    int64_t _submitTime = 0;
};

class AchievementItem : public engine::Ref, public SaveDataTarget {
public:
    static AchievementItem* newInstance(int achievementId);
    ~AchievementItem() override = default;

    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;

    int getAchievementId() const { return _achievementId; }
    int getState() const { return _state; }
    void setState(int state) { _state = state; }
    int getReachCount() const { return _reachCount; }
    void setReachCount(int count) { _reachCount = count; }

private:
    explicit AchievementItem(int achievementId) : _achievementId(achievementId) {}
    int _achievementId = 0;
    int _state = 0;
    int _reachCount = 0;
};
