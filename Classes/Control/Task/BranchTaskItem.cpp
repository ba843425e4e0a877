#include "Control/Task/BranchTaskItem.h"

#include <new>

#include "Base/Event/RewardEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Task/TaskManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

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
    auto* data = dynamic_cast<BranchTaskData*>(PrototypeDataManager::getInstance()->getDataEntity("BranchTask", keyId));
    if (!data) {
        engine::log("task: table \"BranchTask\" has no row %d", keyId);
        return nullptr;
    }
    BranchTaskItem* item = newInstance(data);
    if (!item) {
        engine::log("task: branch task %d has condition kind %d, which makes no task", keyId,
                    data->getConditionType());
        return nullptr;
    }
    if (!item->init(data)) {
        item->release();
        return nullptr;
    }
    return item;
}

BranchTaskItem* BranchTaskItem::create(int keyId) {
    BranchTaskItem* item = newInstance(keyId);
    if (item) item->autorelease();
    return item;
}

bool BranchTaskItem::init(BranchTaskData* data) {
    _data = data;
    TaskRow row = taskRowOf(data);
    row.dispatchNpcs = data->getDispatchNpcs();
    row.dispatchExits = data->getDispatchExits();
    row.submitNpcs = data->getSubmitNpcs();
    row.submitExits = data->getSubmitExits();
    row.targetNpcs = data->getTargetNpcs();
    row.mainTaskConditions = data->getConditions_mtask();
    row.branchTaskConditions = data->getConditions_btask();
    return initWithRow(std::move(row), TaskState_Locked);
}

namespace {
bool mainHolds(int id, int state) {
    return TaskManager::isInstance() && TaskManager::getInstance()->compareMainTaskId(id, state);
}
bool branchHolds(int id, int state) {
    return TaskManager::isInstance() && TaskManager::getInstance()->compareBranchTaskId(id, state);
}
}  // namespace

bool BranchTaskItem::compareMainTaskConditions() const {
    return taskPrerequisitesHold(_row.mainTaskConditions, mainHolds);
}

bool BranchTaskItem::compareBranchTaskConditions() const {
    return taskPrerequisitesHold(_row.branchTaskConditions, branchHolds);
}

void BranchTaskItem::compareConditions() {
    if (_taskState != TaskState_Locked) return;
    if (compareMainTaskConditions() && compareBranchTaskConditions()) changeTaskState(TaskState_Acceptable);
}

bool BranchTaskItem::submitTask(bool noTips) {
    engine::RefGuard keep(this);
    if (_taskState != TaskState_Reached) {
        engine::log("支线任务%d未完成！！！", _row.keyId);
        return false;
    }
    auto rewards = getRewardItemList();
    postDrops(rewards, Origin_BranchTask, false);
    if (!noTips) taskhooks::storyRewardTips(rewards, 2);
    changeTaskState(TaskState_Submitted);
    postTaskProcess(TaskConditionType_TaskSubmit, {TaskType_Branch, _row.keyId});
    postAchievementProcess(AchievementConditionType_BranchTask, {_row.keyId});
    taskhooks::sendAnalytics("支线任务", _row.name, false);
    return true;
}

void BranchTaskItemToArea::addTargetIcons(std::vector<TaskActorIcon>& out) {
    BranchTaskItem::addTargetIcons(out);
    for (int r = 0; r < int(_reachCounts.size()); ++r) addIcon(out, SpriteType_Area, cellOr(r, 0, 0), 2);
}

bool BranchTaskItemTalk::acceptTask() {
    if (_taskState != TaskState_Acceptable) return false;
    changeTaskState(TaskState_Reached);
    return true;
}
