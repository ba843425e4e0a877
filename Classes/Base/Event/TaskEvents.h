/*
 * Sets the shared vocabulary of tasks and achievements: condition kinds, task types, states, and
 * the events that carry them. Progress events go out with a kind and integers, and state events
 * report what came of it. Tasks and achievements run on parallel but separate enums and classes,
 * so their numbers must not be mixed.
 */
#pragma once
#include "Base/Event/EventParameterList.h"
#include "Base/Event/GameEvent.h"

// Task condition kinds; -1 in a condition row matches any value.
enum TaskConditionType {
    TaskConditionType_None = 0,
    TaskConditionType_ToArea = 1,
    TaskConditionType_Collect = 2,
    TaskConditionType_Catch = 3,
    TaskConditionType_Talk = 4,
    TaskConditionType_Fight = 5,
    TaskConditionType_DestroyObs = 6,
    TaskConditionType_ToMap = 7,
    TaskConditionType_TaskSubmit = 8,
    TaskConditionType_IllustratedCollect = 9,
    TaskConditionType_Forging = 10,
    TaskConditionType_Luckydraw = 11,
    TaskConditionType_BuyItem = 12,
};

// Achievement kinds; 12 and 20 are posted but no achievement checks them.
enum AchievementConditionType {
    // The numbers have gaps (3 is followed by 6, and 6 by 9), so each value is written out;
    // leaving one to count on from its neighbour could change a kind's number.
    AchievementConditionType_None = 0,
    AchievementConditionType_CollectHunshi = 1,
    AchievementConditionType_CollectItemKind = 2,
    AchievementConditionType_Catch = 3,
    AchievementConditionType_UseItem = 6,
    AchievementConditionType_DefeatRole = 9,
    AchievementConditionType_StateHit = 10,
    AchievementConditionType_Fight = 11,
    AchievementConditionType_DestroyObs = 12,
    AchievementConditionType_Talk = 13,
    AchievementConditionType_OpenChest = 14,
    AchievementConditionType_ToMap = 15,
    AchievementConditionType_MainTask = 16,
    AchievementConditionType_BranchTask = 17,
    AchievementConditionType_Cost = 18,
    AchievementConditionType_InShop = 19,
    AchievementConditionType_MoneyChanged = 20,
    AchievementConditionType_LevelClear = 21,
    AchievementConditionType_GameTime = 22,
    AchievementConditionType_Save = 23,
    AchievementConditionType_IllustratedCollect = 24,
};

// The number itself is sent to the story as the parameter of "changetaskstate", so renumbering a
// type changes what the trigger carries.
enum TaskType { TaskType_None = 0, TaskType_Main = 1, TaskType_Branch = 2, TaskType_Forging = 3, TaskType_Daily = 4 };

// Unset is 0, the starting value of the event's state field, and so differs from Locked, which is
// a real state.
enum TaskState {
    TaskState_Unset = 0,
    TaskState_Locked = 1,
    TaskState_Acceptable = 2,
    TaskState_Ongoing = 3,
    TaskState_Reached = 4,
    TaskState_Submitted = 5,
};

// Numbered apart from TaskState: Reached is 2 here and 4 for a task, so raw integers of the two
// cannot be compared.
enum AchievementState {
    AchievementState_Unset = 0,
    AchievementState_Ongoing = 1,
    AchievementState_Reached = 2,
    AchievementState_Rewarded = 3,
};

// Progress of a task condition; every task item checks it against its own.
class TaskProcessEvent : public GameEvent, public EventParameterList {
public:
    TaskProcessEvent();
    ~TaskProcessEvent() override;
    void handle() override;
    // Starts as 0, the None kind, until the poster sets it; postTaskProcess does so before adding
    // the parameters.
    GAME_EVENT_FIELD_AS(int, TaskConditionType, TaskConditionType, _taskConditionType, 0);
};

// A class of its own beside TaskProcessEvent, so an action that counts for both a task and an
// achievement needs two posts.
class AchievementProcessEvent : public GameEvent, public EventParameterList {
public:
    AchievementProcessEvent();
    ~AchievementProcessEvent() override;
    void handle() override;
    GAME_EVENT_FIELD_AS(int, AchievementConditionType, AchievementConditionType, _achievementConditionType, 0);
};

// A task changed state; its handler wakes the story with the task's type.
class TaskStateChangedEvent : public GameEvent {
public:
    TaskStateChangedEvent();
    ~TaskStateChangedEvent() override;
    void handle() override;
    // Held as an int, which the handler puts straight into the trigger's integer list.
    GAME_EVENT_FIELD_AS(int, TaskType, TaskType, _taskType, 0);
    // The id and the new state are for listeners; the handler passes on neither.
    GAME_EVENT_FIELD(int, TaskId, _taskId, 0);
    GAME_EVENT_FIELD_AS(int, TaskState, TaskState, _taskState, 0);
};

// Carries the new state but no achievement id, so a listener cannot tell from the event which
// achievement moved. Unlike a task's change, it posts nothing to the story.
class AchievementStateChangedEvent : public GameEvent {
public:
    AchievementStateChangedEvent();
    ~AchievementStateChangedEvent() override;
    void handle() override;
    GAME_EVENT_FIELD_AS(int, AchievementState, AchievementState, _achievementState, 0);
};

// The daily tasks are due for their reset.
class DailyTaskRefreshEvent : public GameEvent {
public:
    DailyTaskRefreshEvent();
    ~DailyTaskRefreshEvent() override;
    // Does no reset itself; the event has no fields, and its arrival is the whole message.
    void handle() override;
};

// Posting helpers for the progress notices the action events send.
void postTaskProcess(TaskConditionType type, const std::vector<int>& parameters = {});
// Without a list the event goes out with the kind alone. The default stands in this declaration
// and must not be repeated in the definition, which C++ rejects.
void postAchievementProcess(AchievementConditionType type, const std::vector<int>& parameters = {});
