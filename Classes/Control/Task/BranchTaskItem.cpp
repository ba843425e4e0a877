/*
 * Builds side tasks from their rows and adds what sets them apart from the shared task code: the
 * lock and the hand-in. A task starts locked, compareConditions opens it once its main and branch
 * prerequisites hold, and submitTask closes it and tells the other tasks and the achievements.
 */
#include "Control/Task/BranchTaskItem.h"

#include <new>

#include "Base/Event/RewardEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Task/TaskManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

// The list is read as id and state in turn: {12, 3, 15, 3} asks whether task 12 holds state 3 and
// task 15 holds state 3, and stops at the first no. An empty list asks nothing and holds.
bool taskPrerequisitesHold(const std::vector<int>& pairs, bool (*holds)(int id, int state)) {
    if (pairs.size() < 2) return true;
    if (pairs.size() % 2) engine::log("task: a prerequisite list of odd length; its last number is ignored");
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (!holds(pairs[i], pairs[i + 1])) return false;
    return true;
}

BranchTaskItem* BranchTaskItem::newInstance(BranchTaskData* data) {
    if (!data) return nullptr;
    switch (data->getConditionType()) {
        case TaskConditionType_ToArea: return new (std::nothrow) BranchTaskItemToArea();
        case TaskConditionType_Collect: return new (std::nothrow) BranchTaskItemCollect();
        case TaskConditionType_Catch: return new (std::nothrow) BranchTaskItemCatch();
        case TaskConditionType_Talk: return new (std::nothrow) BranchTaskItemTalk();
        case TaskConditionType_Fight: return new (std::nothrow) BranchTaskItemFight();
        case TaskConditionType_DestroyObs: return new (std::nothrow) BranchTaskItemDestroyObs();
        case TaskConditionType_ToMap: return new (std::nothrow) BranchTaskItemToMap();
        case TaskConditionType_TaskSubmit: return new (std::nothrow) BranchTaskItemTaskSubmit();
        case TaskConditionType_IllustratedCollect: return new (std::nothrow) BranchTaskItemIllustratedCollect();
        default: return nullptr;
    }
}

BranchTaskItem* BranchTaskItem::newInstance(int keyId) {
    return newTaskItemOfRow<BranchTaskItem, BranchTaskData>("BranchTask", "branch", keyId);
}

BranchTaskItem* BranchTaskItem::create(int keyId) { return autoreleasedTaskItem(newInstance(keyId)); }

bool BranchTaskItem::init(BranchTaskData* data) {
    _data = data;
    // The prerequisite lists are filled in before the row is moved into the task, as the compare
    // methods read them from _row.
    TaskRow row = mapIconTaskRowOf(data);
    row.mainTaskConditions = data->getConditions_mtask();
    row.branchTaskConditions = data->getConditions_btask();
    return initWithRow(std::move(row), TaskState_Locked);
}

bool mainTaskStateHolds(int id, int state) {
    return TaskManager::isInstance() && TaskManager::getInstance()->compareMainTaskId(id, state);
}
bool branchTaskStateHolds(int id, int state) {
    return TaskManager::isInstance() && TaskManager::getInstance()->compareBranchTaskId(id, state);
}

bool BranchTaskItem::compareMainTaskConditions() const {
    return taskPrerequisitesHold(_row.mainTaskConditions, mainTaskStateHolds);
}

bool BranchTaskItem::compareBranchTaskConditions() const {
    return taskPrerequisitesHold(_row.branchTaskConditions, branchTaskStateHolds);
}

// Acts on a locked task alone, so it can be called after any task change without setting back one
// already accepted. A task with no prerequisites opens at the first call.
void BranchTaskItem::compareConditions() {
    if (_taskState != TaskState_Locked) return;
    if (compareMainTaskConditions() && compareBranchTaskConditions()) changeTaskState(TaskState_Acceptable);
}

bool BranchTaskItem::submitTask(bool noTips) {
    // Handing in may set off listeners that release the task, while _row is still read below.
    engine::RefGuard keep(this);
    // A refused hand-in ends here, so no submission is reported for it.
    if (!handIn("支线", Origin_BranchTask, noTips)) return false;
    postTaskProcess(TaskConditionType_TaskSubmit, {TaskType_Branch, _row.keyId});
    postAchievementProcess(AchievementConditionType_BranchTask, {_row.keyId});
    taskhooks::sendAnalytics("支线任务", _row.name, false);
    return true;
}

void BranchTaskItemToArea::addTargetIcons(std::vector<TaskActorIcon>& out) { addTargetAndAreaIcons(out); }

// Accepting a talk task already makes it reached; what remains is the hand-in.
bool BranchTaskItemTalk::acceptTask() { return acceptInto(TaskState_Reached); }
