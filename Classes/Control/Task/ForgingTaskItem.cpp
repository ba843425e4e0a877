/*
 * Runs a repeatable collect task through its cycle: acceptable, ongoing, reached, submitted, and
 * acceptable again once the cooling time has passed. Submission stamps the game time, and the time
 * left is worked out from that stamp whenever it is asked for. No timer runs here: the task
 * reopens when refreshTaskCoolingState is called. The stamp is saved with the base fields so that
 * cooling carries on after a load.
 */
#include "Control/Task/ForgingTaskItem.h"

#include <algorithm>
#include <new>

#include "Base/Event/RewardEvents.h"
#include "Control/Task/TaskPlayerRules.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

// Collect is the one condition kind accepted; null tells newTaskItemOfRow to log the row and give
// up. The item still needs init.
ForgingTaskItem* ForgingTaskItem::newInstance(ForgingTaskData* data) {
    if (!data || data->getConditionType() != TaskConditionType_Collect) return nullptr;
    return new (std::nothrow) ForgingTaskItemCollect();
}

ForgingTaskItem* ForgingTaskItem::newInstance(int keyId) {
    return newTaskItemOfRow<ForgingTaskItem, ForgingTaskData>("ForgingTask", "forging", keyId);
}

ForgingTaskItem* ForgingTaskItem::create(int keyId) { return autoreleasedTaskItem(newInstance(keyId)); }

bool ForgingTaskItem::init(ForgingTaskData* data) {
    _data = data;
    return initWithRow(taskRowOf(data), TaskState_Acceptable);
}

int64_t ForgingTaskItem::gameTime() const {
    PlayerDataManager* p = player();
    return p ? p->getGameTime() : 0;
}

bool ForgingTaskItem::submitTask(bool) {
    engine::RefGuard keep(this);
    if (_taskState != TaskState_Reached) {
        engine::log("forging task %d is not reached; not submitted", _row.keyId);
        return false;
    }
    // The materials go and the rewards come in one step: a full party bag must not swallow them.
    if (!compareTaskRewardBagNeed()) return false;
    // Costs carry negative counts and rewards positive ones, so a single event can settle both.
    engine::Vector<DropItemDataManager*> drops = getCostItemList();
    for (auto* d : getRewardItemList()) drops.pushBack(d);
    postDrops(drops, Origin_ForgingTask, true);
    // The stamp must precede the state change: that change posts an event, and a listener asking
    // for the cooling time would otherwise get it from the previous submission.
    setSubmitTime(gameTime());
    changeTaskState(TaskState_Submitted);
    // Lets tasks that wait for a submission count this one; rowMatches compares the type with
    // column 0 and the id with column 1.
    postTaskProcess(TaskConditionType_TaskSubmit, {TaskType_Forging, _row.keyId});
    taskhooks::sendAnalytics("锻造任务", _row.name, false);
    return true;
}

bool ForgingTaskItem::giveUpTask() {
    if (!isOnGoing()) return false;
    engine::RefGuard keep(this);
    changeTaskState(TaskState_Acceptable);
    // changeTaskState does not clear the counts on the way to acceptable, so it is done here.
    std::fill(_reachCounts.begin(), _reachCounts.end(), 0);
    return true;
}

int64_t ForgingTaskItem::getLeftCoolingTime() const {
    // The state tells whether it was handed in, not the time: play second 0 is a time like any other,
    // and saves keep writing 0 for a task never handed in.
    if (_taskState != TaskState_Submitted) return 0;
    // Submitted at 10000 and asked at 12000, this gives 7200 - 2000 = 5200; from 17200 on it gives
    // 0.
    int64_t left = kCoolingSeconds - (gameTime() - _submitTime);
    return left < 0 ? 0 : left;
}

void ForgingTaskItem::refreshTaskCoolingState() {
    // Zero time left is also the answer in other states, so without the state test an ongoing task
    // would be reset.
    if (getLeftCoolingTime() == 0 && _taskState == TaskState_Submitted) refreshTask();
}

void ForgingTaskItem::refreshTask() {
    // With data type 0 no recount from possessions takes place, so old counts would survive into
    // the next round. Other types are recounted on acceptance.
    if (_row.dataType == 0) std::fill(_reachCounts.begin(), _reachCounts.end(), 0);
    changeTaskState(TaskState_Acceptable);
}

// Extends a copy of the base list, so other task types do not gain the field. The casts hold
// because this list is handed out by forging tasks alone.
const std::vector<SaveField<TaskItem>>& ForgingTaskItem::saveFields() const {
    static const std::vector<SaveField<TaskItem>> fields = [] {
        std::vector<SaveField<TaskItem>> f = TaskItem::savedTaskFields();
        f.push_back({"submitTime",
                     [](TaskItem& t, const rapidjson::Value& row, const char* who) {
                         savefields::read(row, "submitTime", SaveNeed::Optional, who,
                                          static_cast<ForgingTaskItem&>(t)._submitTime);
                     },
                     [](const TaskItem& t, rapidjson::Value& row, rapidjson::Document& d) {
                         setJsonMember(row, "submitTime", static_cast<const ForgingTaskItem&>(t)._submitTime, d);
                     },
                     [](const TaskItem& t, SaveRowText& row) {
                         row.member("submitTime", static_cast<const ForgingTaskItem&>(t)._submitTime);
                     }});
        return f;
    }();
    return fields;
}

// Calls progressLine directly; progressLines would go through getProgressDescription(int), which
// this class does not override.
std::vector<std::string> ForgingTaskItemCollect::getProgressDescription() {
    std::vector<std::string> lines;
    for (int r = 0; r < int(_reachCounts.size()); ++r) lines.push_back(progressLine(r));
    return lines;
}
