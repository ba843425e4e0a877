#include "Base/Event/TaskEvents.h"

#include "Base/Event/PlotEvents.h"

TaskProcessEvent::TaskProcessEvent() : GameEvent(typeid(TaskProcessEvent)) {}
TaskProcessEvent::~TaskProcessEvent() = default;
void TaskProcessEvent::handle() {}
int TaskProcessEvent::getTaskConditionType() const { return _taskConditionType; }
void TaskProcessEvent::setTaskConditionType(TaskConditionType type) { _taskConditionType = type; }

AchievementProcessEvent::AchievementProcessEvent() : GameEvent(typeid(AchievementProcessEvent)) {}
AchievementProcessEvent::~AchievementProcessEvent() = default;
void AchievementProcessEvent::handle() {}
int AchievementProcessEvent::getAchievementConditionType() const { return _achievementConditionType; }
void AchievementProcessEvent::setAchievementConditionType(AchievementConditionType type) {
    _achievementConditionType = type;
}

TaskStateChangedEvent::TaskStateChangedEvent() : GameEvent(typeid(TaskStateChangedEvent)) {}
TaskStateChangedEvent::~TaskStateChangedEvent() = default;
void TaskStateChangedEvent::handle() {
    // The story only learns which kind of task moved, not which one or where to.
    postPlotEventTrigger("changetaskstate", {_taskType});
}
int TaskStateChangedEvent::getTaskType() const { return _taskType; }
void TaskStateChangedEvent::setTaskType(TaskType type) { _taskType = type; }
int TaskStateChangedEvent::getTaskId() const { return _taskId; }
void TaskStateChangedEvent::setTaskId(int id) { _taskId = id; }
int TaskStateChangedEvent::getTaskState() const { return _taskState; }
void TaskStateChangedEvent::setTaskState(TaskState state) { _taskState = state; }

AchievementStateChangedEvent::AchievementStateChangedEvent() : GameEvent(typeid(AchievementStateChangedEvent)) {}
AchievementStateChangedEvent::~AchievementStateChangedEvent() = default;
void AchievementStateChangedEvent::handle() {}
int AchievementStateChangedEvent::getAchievementState() const { return _achievementState; }
void AchievementStateChangedEvent::setAchievementState(AchievementState state) { _achievementState = state; }

DailyTaskRefreshEvent::DailyTaskRefreshEvent() : GameEvent(typeid(DailyTaskRefreshEvent)) {}
DailyTaskRefreshEvent::~DailyTaskRefreshEvent() = default;
void DailyTaskRefreshEvent::handle() {}

void postTaskProcess(TaskConditionType type, const std::vector<int>& parameters) {
    auto* e = new TaskProcessEvent();
    e->autorelease();
    e->setTaskConditionType(type);
    for (int p : parameters) e->addParameter(p);
    e->happen();
}

void postAchievementProcess(AchievementConditionType type, const std::vector<int>& parameters) {
    auto* e = new AchievementProcessEvent();
    e->autorelease();
    e->setAchievementConditionType(type);
    for (int p : parameters) e->addParameter(p);
    e->happen();
}
