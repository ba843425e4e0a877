/*
 * Builds daily tasks from their rows and gives them a cycle that can be repeated: acceptable,
 * accepted, reached, submitted, then back to acceptable by refreshTask. The prerequisite check is
 * shared with the side tasks, but the hand-in is the class's own.
 */
#include "Control/Task/DailyTaskItem.h"

#include <algorithm>
#include <new>

#include "Base/Event/RewardEvents.h"
#include "Base/Util/TextUtil.h"
#include "Control/Task/BranchTaskItem.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

// Covers the side tasks' kinds and three more: forging, the lucky draw and buying. An unknown kind
// gives null.
DailyTaskItem* DailyTaskItem::newInstance(DailyTaskData* data) {
    if (!data) return nullptr;
    switch (data->getConditionType()) {
        case TaskConditionType_ToArea: return new (std::nothrow) DailyTaskItemToArea();
        case TaskConditionType_Collect: return new (std::nothrow) DailyTaskItemCollect();
        case TaskConditionType_Catch: return new (std::nothrow) DailyTaskItemCatch();
        case TaskConditionType_Talk: return new (std::nothrow) DailyTaskItemTalk();
        case TaskConditionType_Fight: return new (std::nothrow) DailyTaskItemFight();
        case TaskConditionType_DestroyObs: return new (std::nothrow) DailyTaskItemDestroyObs();
        case TaskConditionType_ToMap: return new (std::nothrow) DailyTaskItemToMap();
        case TaskConditionType_TaskSubmit: return new (std::nothrow) DailyTaskItemTaskSubmit();
        case TaskConditionType_IllustratedCollect: return new (std::nothrow) DailyTaskItemIllustratedCollect();
        case TaskConditionType_Forging: return new (std::nothrow) DailyTaskItemForging();
        case TaskConditionType_Luckydraw: return new (std::nothrow) DailyTaskItemLuckydraw();
        case TaskConditionType_BuyItem: return new (std::nothrow) DailyTaskItemBuyItem();
        default: return nullptr;
    }
}

DailyTaskItem* DailyTaskItem::newInstance(int keyId) {
    return newTaskItemOfRow<DailyTaskItem, DailyTaskData>("DailyTask", "daily", keyId);
}

DailyTaskItem* DailyTaskItem::create(int keyId) { return autoreleasedTaskItem(newInstance(keyId)); }

// Starts as acceptable, unlike a side task. The prerequisites are copied all the same, for
// compareConditions, which matters only to a task whose state is locked.
bool DailyTaskItem::init(DailyTaskData* data) {
    _data = data;
    TaskRow row = taskRowOf(data);
    row.mainTaskConditions = data->getConditions_mtask();
    row.branchTaskConditions = data->getConditions_btask();
    return initWithRow(std::move(row), TaskState_Acceptable);
}

void DailyTaskItem::compareConditions() {
    if (_taskState != TaskState_Locked) return;
    if (taskPrerequisitesHold(_row.mainTaskConditions, mainTaskStateHolds) &&
        taskPrerequisitesHold(_row.branchTaskConditions, branchTaskStateHolds))
        changeTaskState(TaskState_Acceptable);
}

// Opens the task again whatever its state. With data type 0 the counts restart from 0; with any
// other type they are kept.
void DailyTaskItem::refreshTask() {
    if (_row.dataType == 0) std::fill(_reachCounts.begin(), _reachCounts.end(), 0);
    setTaskState(TaskState_Acceptable);
}

// Takes no notice of the tips argument. A task that is not reached is logged and refused, with no
// drops and no change of state.
bool DailyTaskItem::submitTask(bool) {
    engine::RefGuard keep(this);
    if (_taskState != TaskState_Reached) {
        engine::log("每日任务%d未完成！！！", _row.keyId);
        return false;
    }
    postDrops(getRewardItemList(), Origin_BranchTask, true);
    changeTaskState(TaskState_Submitted);
    // Sent after the state is submitted, so tasks that count submissions hear of a finished one.
    postTaskProcess(TaskConditionType_TaskSubmit, {TaskType_Daily, _row.keyId});
    taskhooks::sendAnalytics("每日任务", _row.name, false);
    return true;
}

// With data type 0 the talk must still take place after accepting; with any other type accepting
// is enough to reach the goal.
bool DailyTaskItemTalk::acceptTask() { return acceptInto(_row.dataType == 0 ? TaskState_Ongoing : TaskState_Reached); }

std::string DailyTaskItemTalk::getProgressDescription(int row) {
    // The counts kept and the counts in the row are separate lists, so the index is checked
    // against both; a row outside either gives an empty text.
    if (row < 0 || row >= int(_reachCounts.size()) || row >= int(_row.counts.size())) return std::string();
    return formatTaskProgress(_reachCounts[row], _row.counts[row], TextUtil::getInstance()->getText("taskTip17"));
}
