#include "Control/Task/TaskItem.h"

#include <new>

#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

bool TaskItem::hasRow(const char* tableName, int taskId) {
    if (PrototypeDataManager::getInstance()->getDataEntity(tableName, taskId)) return true;
    engine::log("task: table \"%s\" has no row %d", tableName, taskId);
    return false;
}

void TaskItem::decode(const rapidjson::Value& row) {
    _taskState = getJsonMember_Int(row, "taskState");
    _reachCounts = getJsonMember_ValueVector(row, "reachCounts");
}

void TaskItem::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "taskState", _taskState, document);
    setJsonMember(row, "reachCounts", _reachCounts, document);
}

MainTaskItem* MainTaskItem::newInstance(int taskId) {
    return hasRow("MainTask", taskId) ? new (std::nothrow) MainTaskItem(taskId) : nullptr;
}

BranchTaskItem* BranchTaskItem::newInstance(int taskId) {
    return hasRow("BranchTask", taskId) ? new (std::nothrow) BranchTaskItem(taskId) : nullptr;
}

DailyTaskItem* DailyTaskItem::newInstance(int taskId) {
    return hasRow("DailyTask", taskId) ? new (std::nothrow) DailyTaskItem(taskId) : nullptr;
}

ForgingTaskItem* ForgingTaskItem::newInstance(int taskId) {
    return hasRow("ForgingTask", taskId) ? new (std::nothrow) ForgingTaskItem(taskId) : nullptr;
}

void ForgingTaskItem::decode(const rapidjson::Value& row) {
    TaskItem::decode(row);
    _submitTime = getJsonMember_Int64(row, "submitTime");
}

void ForgingTaskItem::encode(rapidjson::Value& row, rapidjson::Document& document) {
    TaskItem::encode(row, document);
    setJsonMember(row, "submitTime", static_cast<long long>(_submitTime), document);
}

AchievementItem* AchievementItem::newInstance(int achievementId) {
    if (!PrototypeDataManager::getInstance()->getDataEntity("Achievement", achievementId)) {
        engine::log("task: table \"Achievement\" has no row %d", achievementId);
        return nullptr;
    }
    return new (std::nothrow) AchievementItem(achievementId);
}

void AchievementItem::decode(const rapidjson::Value& row) {
    _state = getJsonMember_Int(row, "state");
    _reachCount = getJsonMember_Int(row, "reachCount");
}

void AchievementItem::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "state", _state, document);
    setJsonMember(row, "reachCount", _reachCount, document);
}
