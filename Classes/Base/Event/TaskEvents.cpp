/*
 * Posts task and achievement progress as events carrying a condition kind and a list of integers.
 * Progress is not judged here: those handlers are empty and listeners do the checking. A task's
 * state change is the exception, as its handler posts a second event for the story.
 */
#include "Base/Event/TaskEvents.h"

#include "Base/Event/PlotEvents.h"

TaskProcessEvent::TaskProcessEvent() : GameEvent(typeid(TaskProcessEvent)) {}
TaskProcessEvent::~TaskProcessEvent() = default;
void TaskProcessEvent::handle() {}

AchievementProcessEvent::AchievementProcessEvent() : GameEvent(typeid(AchievementProcessEvent)) {}
AchievementProcessEvent::~AchievementProcessEvent() = default;
void AchievementProcessEvent::handle() {}

TaskStateChangedEvent::TaskStateChangedEvent() : GameEvent(typeid(TaskStateChangedEvent)) {}
TaskStateChangedEvent::~TaskStateChangedEvent() = default;
// For a branch task the trigger carries the single parameter 2, whatever the task's id or new
// state.
void TaskStateChangedEvent::handle() {
    // The story only learns which kind of task moved, not which one or where to.
    postPlotEventTrigger("changetaskstate", {_taskType});
}

AchievementStateChangedEvent::AchievementStateChangedEvent() : GameEvent(typeid(AchievementStateChangedEvent)) {}
AchievementStateChangedEvent::~AchievementStateChangedEvent() = default;
void AchievementStateChangedEvent::handle() {}

DailyTaskRefreshEvent::DailyTaskRefreshEvent() : GameEvent(typeid(DailyTaskRefreshEvent)) {}
DailyTaskRefreshEvent::~DailyTaskRefreshEvent() = default;
void DailyTaskRefreshEvent::handle() {}

// The integers carry no names, so their meaning rests on the kind and their order, which is kept
// as given.
void postTaskProcess(TaskConditionType type, const std::vector<int>& parameters) {
    postGameEvent<TaskProcessEvent>([&](TaskProcessEvent* e) {
        e->setTaskConditionType(type);
        for (int p : parameters) e->addParameter(p);
    });
}

// Achievement kinds have their own numbers: Talk is 13 here but 4 for a task. The separate enum
// types keep the compiler from accepting one for the other.
void postAchievementProcess(AchievementConditionType type, const std::vector<int>& parameters) {
    postGameEvent<AchievementProcessEvent>([&](AchievementProcessEvent* e) {
        e->setAchievementConditionType(type);
        for (int p : parameters) e->addParameter(p);
    });
}
