/*
 * Carries a task from its table row to its submission. The row's conditions form a grid with one
 * line per target count, and notices either add to the reach counts or trigger a recount from the
 * player's possessions. New counts pass through applyReachCount, which tests them and calls
 * changeTaskState; that sets the state, redraws the icons and posts the event, in this order.
 * Loading a save writes state and counts directly and relies on the row already being set. The map
 * icon class adds the marks on field-map actors and the paying hand-in.
 */
#include "Control/Task/TaskItem.h"

#include <algorithm>
#include <cstdio>

#include "Base/Event/RewardEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/TextUtil.h"
#include "Control/Task/TaskPlayerRules.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "engine/Log.h"

// A met target gets code 3, an open one code 1: reach 2 of 5 with text Wolf gives "#1Wolf 2/5#0",
// 5 of 5 gives "#3Wolf 5/5#0". The buffer limits the result to 511 bytes.
std::string formatTaskProgress(int reach, int target, const std::string& text) {
    char buf[512];
    snprintf(buf, sizeof buf, "#%d%s %d/%d#0", reach >= target ? 3 : 1, text.c_str(), reach, target);
    return buf;
}

TaskItem::~TaskItem() = default;

bool TaskItem::initWithRow(TaskRow row, int initialState) {
    _row = std::move(row);
    // Uses the plain setter, not changeTaskState, so that setting up a task draws no icons and
    // posts no event.
    setTaskState(initialState);
    _reachCounts.clear();
    // Here all condition rows feed one counter, whose target is the first count; the other counts
    // are not tested.
    if (hasSharedCounter() && _row.conditionAny == 2) {
        if (!_row.counts.empty()) _reachCounts.push_back(0);
    } else {
        _reachCounts.assign(_row.counts.size(), 0);
    }
    // Six conditions with two counts make 3 columns. Fewer conditions than counts make 0, and then
    // cell() finds nothing and the reach test fails.
    _columns = _row.counts.empty() ? 0 : int(_row.conditions.size() / _row.counts.size());
    if (_columns == 0)
        engine::log("task: %s %d has no usable condition grid; it never progresses", getTableName(), _row.keyId);
    return true;
}

PlayerDataManager* TaskItem::player() const { return taskrules::savedPlayer(); }

void TaskItem::process(int, const std::vector<int>&) {}

// Each count goes through the virtual setter, so it can change the state and show a toast like any
// other progress.
void TaskItem::setReachCounts(const std::vector<int>& counts) {
    for (size_t i = 0; i < counts.size(); ++i) setReachCount(int(i), counts[i]);
}

// The base version never drops a reached task back to ongoing; collect kinds override it to do so.
void TaskItem::setReachCount(int row, int n) { applyReachCount(row, n, false); }

int TaskItem::getReachCount(int row) const {
    return row >= 0 && row < int(_reachCounts.size()) ? _reachCounts[row] : 0;
}

void TaskItem::addReachCount(int row, int delta) { setReachCount(row, getReachCount(row) + delta); }

// The grid is stored row by row: with 3 columns, row 1 column 2 is index 5. The output is not
// written when the cell does not exist.
bool TaskItem::cell(int row, int column, int& value) const {
    if (row < 0 || column < 0 || column >= _columns) return false;
    size_t index = size_t(column) + size_t(row) * size_t(_columns);
    if (index >= _row.conditions.size()) return false;
    value = _row.conditions[index];
    return true;
}

// The fallback stands for a missing cell only; a stored -1 comes back as -1.
int TaskItem::cellOr(int row, int column, int fallback) const {
    int v = fallback;
    return cell(row, column, v) ? v : fallback;
}

int TaskItem::getCondition(int row, int column) const { return cellOr(row, column, 0); }

// A cell of -1 matches anything, even a notice too short to have that parameter, whereas a missing
// cell matches nothing.
bool TaskItem::cellMatches(int row, int column, const std::vector<int>& params, size_t position) const {
    int v = 0;
    if (!cell(row, column, v)) return false;
    if (v == -1) return true;
    return position < params.size() && params[position] == v;
}

// Maps the grid columns to the notice's parameters for each condition kind. Kinds that are
// recounted instead of counted fall to the default and never match.
bool TaskItem::rowMatches(int row, const std::vector<int>& params) const {
    switch (_row.conditionType) {
        case TaskConditionType_ToArea:
        case TaskConditionType_Talk:
        case TaskConditionType_DestroyObs:
        case TaskConditionType_ToMap:
        case TaskConditionType_Forging:
        case TaskConditionType_BuyItem:
            return cellMatches(row, 0, params, 0);
        case TaskConditionType_Catch: {
            // Column 1 may match any parameter from the third on, while column 2 is compared with
            // the second. Cells {101, 7, -1} accept the notice {101, 5, 9, 7}, because 7 is found
            // in the tail.
            int soul = 0;
            if (!cell(row, 1, soul)) return false;
            bool soulFits = soul == -1;
            for (size_t i = 2; i < params.size() && !soulFits; ++i) soulFits = params[i] == soul;
            return cellMatches(row, 0, params, 0) && soulFits && cellMatches(row, 2, params, 1);
        }
        case TaskConditionType_Fight:
            // All five columns must exist, so a narrower grid never matches, not even with -1 in
            // every cell.
            for (int c = 0; c < 5; ++c)
                if (!cellMatches(row, c, params, size_t(c))) return false;
            return true;
        case TaskConditionType_TaskSubmit:
        case TaskConditionType_Luckydraw:
            return cellMatches(row, 0, params, 0) && cellMatches(row, 1, params, 1);
        default:
            return false;
    }
}

// Notices count only while the task is ongoing, and one notice may advance several rows.
void TaskItem::processEventNotice(int type, const std::vector<int>& params) {
    if (_taskState != TaskState_Ongoing || type != _row.conditionType || _columns == 0) return;
    // Progress can change the state, whose event may lead a listener to release this task while
    // the loop still runs.
    engine::RefGuard keep(this);
    for (int row = 0; row < int(_reachCounts.size()); ++row) {
        if (!rowMatches(row, params)) continue;
        int delta = 1;
        // A purchase adds its amount: {id, 3} adds 3 to the row. Without an amount the delta is 0
        // and the row is skipped.
        if (_row.conditionType == TaskConditionType_BuyItem) delta = params.size() > 1 ? params[1] : 0;
        if (delta != 0) addReachCount(row, delta);
    }
}

// Does not test the state; the recount functions do that themselves.
void TaskItem::processCollectNotice(int type) {
    if (type != _row.conditionType) return;
    engine::RefGuard keep(this);
    setReachCountByStateData();
}

// With conditionAny 1 a single met row is enough, otherwise every counter must reach its target:
// counts 3 and 0 against 3 and 2 pass in the first case only.
bool TaskItem::reachTestPasses() const {
    // Without this test an empty set of counters would compare 0 with 0 and pass at once.
    if (_reachCounts.empty() || _columns == 0) return false;
    int met = 0;
    for (size_t i = 0; i < _reachCounts.size(); ++i)
        if (i < _row.counts.size() && _reachCounts[i] >= _row.counts[i]) ++met;
    if (_row.conditionAny == 1) return met > 0;
    return met == int(_reachCounts.size());
}

// Takes the new total, not an increase. fallsBack says whether a total below the target may reopen
// a reached task.
void TaskItem::applyReachCount(int row, int n, bool fallsBack) {
    if (row < 0 || row >= int(_reachCounts.size())) {
        engine::log("task: %s %d has no reach count %d", getTableName(), _row.keyId, row);
        return;
    }
    int oldCount = _reachCounts[row];
    // Kept because the calls below may change the state, and the toast rule needs both the old and
    // the new one.
    int oldState = _taskState;
    _reachCounts[row] = n;
    if (reachTestPasses()) changeTaskState(TaskState_Reached);
    else if (fallsBack && _taskState != TaskState_Ongoing) changeTaskState(TaskState_Ongoing);
    if (!showsProgressToast()) return;
    // No toast for a task that was reached and still is, nor for a recount that finds the same
    // total. The count that completes the task is still shown.
    if (oldState == TaskState_Reached && _taskState == TaskState_Reached) return;
    if (n == oldCount) return;
    std::string line = getProgressDescription(row);
    if (!line.empty()) taskhooks::taskTips(line);
}

// Replaces the counts with what the player owns now. Once the costs are paid the count must stand
// still: the items are gone, and a recount would send the task back to ongoing.
void TaskItem::recountCollect() {
    if (_row.dataType == 0 || (hasCostsPaidMark() && _costsPaid)) return;
    // In other states a recount could move the task to reached, though it was not accepted or is
    // already submitted.
    if (_taskState != TaskState_Ongoing && _taskState != TaskState_Reached) return;
    PlayerDataManager* p = player();
    if (hasSharedCounter() && _row.conditionAny == 2) {
        // Owning 2 of the first item and 3 of the second gives 5 for the single counter. The loop
        // runs over the targets because there is just one counter.
        int sum = 0;
        for (int r = 0; r < int(_row.counts.size()); ++r)
            sum += taskrules::getDropItemCount(p, cellOr(r, 0, 0), cellOr(r, 1, 0));
        setReachCount(0, sum);
        return;
    }
    for (int r = 0; r < int(_reachCounts.size()); ++r)
        setReachCount(r, taskrules::getDropItemCount(p, cellOr(r, 0, 0), cellOr(r, 1, 0)));
}

// Works under the same conditions as recountCollect, but column 0 holds a status, and the entries
// having it are counted.
void TaskItem::recountIllustrated() {
    if (_row.dataType == 0 || (hasCostsPaidMark() && _costsPaid)) return;
    if (_taskState != TaskState_Ongoing && _taskState != TaskState_Reached) return;
    PlayerDataManager* p = player();
    for (int r = 0; r < int(_reachCounts.size()); ++r)
        setReachCount(r, taskrules::getCountByThisStatus(p, DROP_HUNSHI, cellOr(r, 0, 0)));
}

// Gives the text that names what a row asks for. The illustrated kind comes first because it needs
// no DataManager. Without one the other kinds get an empty text, as do kinds not in the switch.
std::string TaskItem::kindTargetText(int row) const {
    int c0 = cellOr(row, 0, 0), c1 = cellOr(row, 1, 0);
    if (_row.conditionType == TaskConditionType_IllustratedCollect) {
        return TextUtil::getInstance()->getText("illustratedTip" + std::to_string(c0));
    }
    if (!DataManager::isInstance()) return std::string();
    DataManager* hub = DataManager::getInstance();
    switch (_row.conditionType) {
        case TaskConditionType_Collect: return hub->getDropItemDescription(c0, c1);
        case TaskConditionType_Catch: return hub->getDropItemDescription(DROP_HUNSHI, c0);
        case TaskConditionType_Fight: return hub->getTaskFightResultDescription(c1, cellOr(row, 4, 0));
        case TaskConditionType_DestroyObs: return hub->getObstacleDescription(c0);
        case TaskConditionType_ToMap: return hub->getMapDescription(c0);
        case TaskConditionType_TaskSubmit: return hub->getTaskDescription(c0, c1);
        case TaskConditionType_Forging: return hub->getForgingDescription(c0);
        case TaskConditionType_Luckydraw: return hub->getLuckyDrawDescription(c0, c1);
        case TaskConditionType_BuyItem: return hub->getDropItemDescription(DROP_ITEM, c0);
        default: return std::string();
    }
}

// A shared counter has just row 0, so its line names the first condition and shows the total of
// all of them.
std::string TaskItem::progressLine(int row) {
    if (row < 0 || row >= int(_reachCounts.size()) || row >= int(_row.counts.size())) return std::string();
    return formatTaskProgress(_reachCounts[row], _row.counts[row], kindTargetText(row));
}

// Goes through the virtual method for one row, so a subclass's own wording also appears in the
// list.
std::vector<std::string> TaskItem::progressLines() {
    std::vector<std::string> lines;
    for (int r = 0; r < int(_reachCounts.size()); ++r) lines.push_back(getProgressDescription(r));
    return lines;
}

void TaskItem::changeTaskState(int state) {
    engine::RefGuard keep(this);
    // Clears on a step back to ongoing, not on acceptance. Other data types keep their counts
    // because these follow the player's possessions.
    if (state < int(_taskState) && state == TaskState_Ongoing && _row.dataType == 0 && clearsCountsOnFallBack())
        std::fill(_reachCounts.begin(), _reachCounts.end(), 0);
    setTaskState(state);
    // The icons depend on the state, so it must be set first; listeners of the event then find
    // state and icons in agreement.
    addIcons();
    pushEvent();
}

void TaskItem::pushEvent() {
    postGameEvent<TaskStateChangedEvent>([this](TaskStateChangedEvent* e) {
        e->setTaskType(getTaskType());
        e->setTaskId(_row.keyId);
        e->setTaskState(TaskState(int(_taskState)));
    });
}

bool TaskItem::acceptTask() {
    if (_taskState != TaskState_Acceptable) return false;
    engine::RefGuard keep(this);
    changeTaskState(TaskState_Ongoing);
    // Must follow the state change, since recounts ignore a task that is not ongoing or reached. A
    // player who already owns everything goes straight on to reached.
    setReachCountByStateData();
    return true;
}

// Accepts into a chosen state without a recount, for kinds that have nothing to collect.
bool TaskItem::acceptInto(int state) {
    if (_taskState != TaskState_Acceptable) return false;
    changeTaskState(state);
    return true;
}

// Pairs ids and counts by position, and an id of 0 is an empty slot that still uses up its count:
// ids {5, 0, 7} with counts {1, 2, 3} give one of 5 and three of 7. A sign of -1 turns the drops
// into removals.
engine::Vector<DropItemDataManager*> TaskItem::buildDrops(const std::vector<int>& ids, const std::vector<int>& counts,
                                                         int sign) const {
    engine::Vector<DropItemDataManager*> drops;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0) continue;
        if (i >= counts.size()) {
            engine::log("task: %s %d names drop %d without a count; skipped", getTableName(), _row.keyId, ids[i]);
            continue;
        }
        if (auto* d = DropItemDataManager::create(ids[i], sign * counts[i])) drops.pushBack(d);
    }
    return drops;
}

engine::Vector<DropItemDataManager*> TaskItem::getRewardItemList() {
    // A flag is used instead of testing for an empty list, because a task without rewards has a
    // valid empty one.
    if (!_rewardsBuilt) {
        _rewardItems = buildDrops(_row.rewardIds, _row.rewardCounts, 1);
        _rewardsBuilt = true;
    }
    return _rewardItems;
}

engine::Vector<DropItemDataManager*> TaskItem::getCostItemList() {
    if (!_costsBuilt) {
        _costItems = buildDrops(_row.costIds, _row.costCounts, -1);
        _costsBuilt = true;
    }
    return _costItems;
}

int TaskItem::getHunshiCount(const engine::Vector<DropItemDataManager*>& drops) const {
    int n = 0;
    for (auto* d : drops)
        if (d->getItemType() == DROP_HUNSHI) ++n;
    return n;
}

void TaskItem::postDrops(const engine::Vector<DropItemDataManager*>& drops, int origin, bool showTips) {
    // A task without costs or rewards posts no event at all.
    if (drops.empty()) return;
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsShowRewardTips(showTips);
        },
        Origin(origin));
}

void TaskItem::costTaskItem(bool noTips) {
    engine::RefGuard keep(this);
    // Set before the items go: their removal may prompt a recount, which this mark holds off.
    if (hasCostsPaidMark()) _costsPaid = true;
    auto costs = getCostItemList();
    postDrops(costs, Origin_Other, false);
    if (!noTips) taskhooks::storyRewardTips(costs, 3);
}

// Costs free places that rewards can use: 3 such rewards against 1 such cost need 2 free places.
// Without a player the free count is 0, so the check passes only if nothing extra is needed.
bool TaskItem::compareTaskRewardBagNeed(bool noTips) {
    int need = getHunshiCount(getRewardItemList()) - getHunshiCount(getCostItemList());
    PlayerDataManager* p = player();
    int free = p ? p->getHunshiBagFreeCount() : 0;
    if (free >= need) return true;
    if (!noTips) taskhooks::tips(TextUtil::getInstance()->getText("bracnTaskSubmitTip"), 2.0f);
    return false;
}

// The table may have changed since the save was written. Saved counts {3, 2, 1} for a row with two
// targets become {3, 2}, and {3} becomes {3, 0}.
void TaskItem::fitReachCounts() {
    size_t want = (hasSharedCounter() && _row.conditionAny == 2) ? (_row.counts.empty() ? 0 : 1) : _row.counts.size();
    if (_reachCounts.size() == want) return;
    engine::log("task: saved %s %d has %d reach counts, its row %d; fitted", getTableName(), _row.keyId,
                int(_reachCounts.size()), int(want));
    _reachCounts.resize(want, 0);
}

// saveFields picks these entries by index, so an entry added here does not reach tasks with the
// paid mark by itself.
const std::vector<SaveField<TaskItem>>& TaskItem::savedTaskFields() {
    static const std::vector<SaveField<TaskItem>> fields = {
        saveField("taskState", &TaskItem::_taskState),
        saveField("reachCounts", &TaskItem::_reachCounts),
    };
    return fields;
}

const std::vector<SaveField<TaskItem>>& TaskItem::saveFields() const {
    const auto& plain = savedTaskFields();
    // Older saves lack the mark: their costs read as not paid.
    static const std::vector<SaveField<TaskItem>> withMark = {
        plain[0],
        plain[1],
        {"costsPaid",
         [](TaskItem& t, const rapidjson::Value& row, const char*) {
             t._costsPaid = getJsonMember_Int(row, "costsPaid", 0) != 0;
         },
         [](const TaskItem& t, rapidjson::Value& row, rapidjson::Document& d) {
             setJsonMember(row, "costsPaid", t._costsPaid ? 1 : 0, d);
         },
         [](const TaskItem& t, SaveRowText& row) { row.member("costsPaid", t._costsPaid ? 1 : 0); }},
    };
    // The mark is written just for task types that ask for it; the others keep the two plain
    // fields.
    return savesCostsPaid() ? withMark : plain;
}

// Needs an initialised task, since the log name and the number of counts come from the row. The
// values go straight into the members, so loading posts no state event and draws no icons.
void TaskItem::decode(const rapidjson::Value& row) {
    std::string who = std::string(getTableName()) + " " + std::to_string(_row.keyId);
    readSaveFields(*this, saveFields(), row, who.c_str());
    if (_taskState < TaskState_Unset || _taskState > TaskState_Submitted) {
        engine::log("task: saved %s has state %d; read as acceptable", who.c_str(), int(_taskState));
        _taskState = int(TaskState_Acceptable);
    }
    // Has to run after the fields are read, as they may have resized the counts.
    fitReachCounts();
}

void TaskItem::encode(rapidjson::Value& row, rapidjson::Document& document) {
    writeSaveFields(*this, saveFields(), row, document);
}

// Uses the same field list as encode, so both forms carry the same members.
bool TaskItem::encodeText(SaveRowText& row) {
    return writeSaveFieldsText(*this, saveFields(), row);
}

// ---- icons ----

MapIconTaskItem::~MapIconTaskItem() = default;

void MapIconTaskItem::addIcon(std::vector<TaskActorIcon>& out, int spriteType, int id, int kind) {
    if (id <= 0) return;
    TaskActorIcon icon;
    icon.actor = {spriteType, id};
    icon.kind = kind;
    // With a base of 10, a reached task's hand-in icon is 10 + 4 = 14 and a target icon is 19 in
    // any state.
    icon.iconId = kind == 1 ? iconBase() + _taskState : iconBase() + 9;
    out.push_back(icon);
}

void MapIconTaskItem::addIcons(std::vector<TaskActorIcon>& out, const std::vector<int>& npcs,
                               const std::vector<int>& exits) {
    for (int id : npcs) addIcon(out, SpriteType_Npc, id, 1);
    for (int id : exits) addIcon(out, SpriteType_Exit, id, 1);
}

void MapIconTaskItem::addTargetIcons(std::vector<TaskActorIcon>& out) {
    for (int id : _row.targetNpcs) addIcon(out, SpriteType_Npc, id, 2);
}

void MapIconTaskItem::addTargetAndAreaIcons(std::vector<TaskActorIcon>& out) {
    // The class name is required: MainTaskItemToArea overrides addTargetIcons to call this method,
    // so a virtual call would recurse without end.
    MapIconTaskItem::addTargetIcons(out);
    for (int r = 0; r < int(_reachCounts.size()); ++r) addIcon(out, SpriteType_Area, cellOr(r, 0, 0), 2);
}

// Pays the rewards and closes the task, but takes no costs; that is costTaskItem's part.
// Afterwards the state is submitted, so a second call is refused. The caller must keep the task
// alive, as the state event may release it.
bool MapIconTaskItem::handIn(const char* kindName, int origin, bool noTips) {
    if (_taskState != TaskState_Reached) {
        engine::log("%s任务%d未完成！！！", kindName, _row.keyId);
        return false;
    }
    auto rewards = getRewardItemList();
    postDrops(rewards, origin, false);
    if (!noTips) taskhooks::storyRewardTips(rewards, 2);
    changeTaskState(TaskState_Submitted);
    return true;
}

// An acceptable task marks its givers, an ongoing one the hand-in places and the targets, a
// reached one the hand-in places alone. Other states mark nothing.
std::vector<TaskActorIcon> MapIconTaskItem::getActorIcons() {
    std::vector<TaskActorIcon> out;
    if (_taskState == TaskState_Acceptable) {
        addIcons(out, _row.dispatchNpcs, _row.dispatchExits);
    } else if (_taskState == TaskState_Ongoing || _taskState == TaskState_Reached) {
        addIcons(out, _row.submitNpcs, _row.submitExits);
        if (_taskState == TaskState_Ongoing) addTargetIcons(out);
    }
    return out;
}

// Works from the remembered icons, because the state has already changed and getActorIcons would
// give the new set. Without a map the list is simply forgotten.
void MapIconTaskItem::removeIcons() {
    TaskFieldMap* map = TaskFieldMap::current();
    if (map)
        for (auto& icon : _shownIcons) map->removeTaskIcon(icon.actor, getTaskType(), _row.keyId, icon.kind);
    _shownIcons.clear();
}

void MapIconTaskItem::addIcons() {
    // Comes before the map test, so that the remembered list is emptied even when no map is there.
    removeIcons();
    TaskFieldMap* map = TaskFieldMap::current();
    if (!map) return;
    for (auto& icon : getActorIcons()) {
        if (!map->hasActor(icon.actor)) continue;  // it gets its icon when its map is entered
        map->addTaskIcon(icon.actor, getTaskType(), _row.keyId, icon.kind, icon.iconId);
        // Remembers just what was really put on the map, so removeIcons takes away exactly that.
        _shownIcons.push_back(icon);
    }
}
