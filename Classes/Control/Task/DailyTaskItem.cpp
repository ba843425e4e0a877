#include "Control/Task/DailyTaskItem.h"

#include <algorithm>
#include <new>

#include "Base/Event/RewardEvents.h"
#include "Base/Util/TextUtil.h"
#include "Control/Task/BranchTaskItem.h"
#include "Control/Task/TaskManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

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
    auto* data = dynamic_cast<DailyTaskData*>(PrototypeDataManager::getInstance()->getDataEntity("DailyTask", keyId));
    if (!data) {
        engine::log("task: table \"DailyTask\" has no row %d", keyId);
        return nullptr;
    }
    DailyTaskItem* item = newInstance(data);
    if (!item) {
        engine::log("task: daily task %d has condition kind %d, which makes no task", keyId, data->getConditionType());
        return nullptr;
    }
    if (!item->init(data)) {
        item->release();
        return nullptr;
    }
    return item;
}

DailyTaskItem* DailyTaskItem::create(int keyId) {
    DailyTaskItem* item = newInstance(keyId);
    if (item) item->autorelease();
    return item;
}

bool DailyTaskItem::init(DailyTaskData* data) {
    _data = data;
    TaskRow row = taskRowOf(data);
    row.mainTaskConditions = data->getConditions_mtask();
    row.branchTaskConditions = data->getConditions_btask();
    return initWithRow(std::move(row), TaskState_Acceptable);
}

void DailyTaskItem::compareConditions() {
    if (_taskState != TaskState_Locked) return;
    auto mainHolds = [](int id, int state) {
        return TaskManager::isInstance() && TaskManager::getInstance()->compareMainTaskId(id, state);
    };
    auto branchHolds = [](int id, int state) {
        return TaskManager::isInstance() && TaskManager::getInstance()->compareBranchTaskId(id, state);
    };
    if (taskPrerequisitesHold(_row.mainTaskConditions, mainHolds) &&
        taskPrerequisitesHold(_row.branchTaskConditions, branchHolds))
        changeTaskState(TaskState_Acceptable);
}

void DailyTaskItem::refreshTask() {
    if (_row.dataType == 0) std::fill(_reachCounts.begin(), _reachCounts.end(), 0);
    setTaskState(TaskState_Acceptable);
}

void DailyTaskItem::costTaskItem(bool) {
    engine::RefGuard keep(this);
    auto costs = getCostItemList();
    postDrops(costs, Origin_Other, false);
    taskhooks::storyRewardTips(costs, 3);
}

bool DailyTaskItem::compareTaskRewardBagNeed(bool) { return TaskItem::compareTaskRewardBagNeed(false); }

bool DailyTaskItem::submitTask(bool) {
    engine::RefGuard keep(this);
    if (_taskState != TaskState_Reached) {
        engine::log("每日任务%d未完成！！！", _row.keyId);
        return false;
    }
    postDrops(getRewardItemList(), Origin_BranchTask, true);
    changeTaskState(TaskState_Submitted);
    postTaskProcess(TaskConditionType_TaskSubmit, {TaskType_Daily, _row.keyId});
    taskhooks::sendAnalytics("每日任务", _row.name, false);
    return true;
}

bool DailyTaskItemTalk::acceptTask() {
    if (_taskState != TaskState_Acceptable) return false;
    changeTaskState(_row.dataType == 0 ? TaskState_Ongoing : TaskState_Reached);
    return true;
}

std::string DailyTaskItemTalk::getProgressDescription(int row) {
    if (row < 0 || row >= int(_reachCounts.size()) || row >= int(_row.counts.size())) return std::string();
    return formatTaskProgress(_reachCounts[row], _row.counts[row], TextUtil::getInstance()->getText("taskTip17"));
}
