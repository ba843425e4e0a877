/*
 * Creates main story tasks by condition kind, hands them in, and works out where the area map and
 * the guide arrow should point. A submission pays the rewards and marks the task submitted before
 * the next task of the chain is accepted. The map queries change nothing in the task: they derive
 * their answer from its state, its row and the current field map. NPC, exit and area ids carry
 * their map, which is id / 100. Several kinds put their own targets ahead of the base rule.
 */
#include "Control/Task/MainTaskItem.h"

#include <new>

#include "Base/Event/RewardEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/TextUtil.h"
#include "Control/Task/TaskManager.h"
#include "Control/Task/TaskPlayerRules.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

// A condition kind outside this switch yields null, which newTaskItemOfRow logs. A new kind
// therefore needs a case here as well as a rule in rowMatches or a recount.
MainTaskItem* MainTaskItem::newInstance(MainTaskData* data) {
    if (!data) return nullptr;
    switch (data->getConditionType()) {
        case TaskConditionType_ToArea: return new (std::nothrow) MainTaskItemToArea();
        case TaskConditionType_Collect: return new (std::nothrow) MainTaskItemCollect();
        case TaskConditionType_Catch: return new (std::nothrow) MainTaskItemCatch();
        case TaskConditionType_Talk: return new (std::nothrow) MainTaskItemTalk();
        case TaskConditionType_Fight: return new (std::nothrow) MainTaskItemFight();
        case TaskConditionType_DestroyObs: return new (std::nothrow) MainTaskItemDestroyObs();
        case TaskConditionType_ToMap: return new (std::nothrow) MainTaskItemToMap();
        case TaskConditionType_TaskSubmit: return new (std::nothrow) MainTaskItemTaskSubmit();
        case TaskConditionType_IllustratedCollect: return new (std::nothrow) MainTaskItemIllustratedCollect();
        default: return nullptr;
    }
}

MainTaskItem* MainTaskItem::newInstance(int keyId) {
    return newTaskItemOfRow<MainTaskItem, MainTaskData>("MainTask", "main", keyId);
}

MainTaskItem* MainTaskItem::create(int keyId) { return autoreleasedTaskItem(newInstance(keyId)); }

bool MainTaskItem::init(MainTaskData* data) {
    _data = data;
    TaskRow row = mapIconTaskRowOf(data);
    // The shared row builder does not fill the next task's id, so it is added before the row is
    // moved away. submitTask reads it later.
    row.nextTaskId = data->getNextTaskId();
    return initWithRow(std::move(row), TaskState_Acceptable);
}

// Runs on each changeTaskState, after the state is set, so the guide arrow is asked to refresh
// with the new state already in place.
void MainTaskItem::pushEvent() {
    TaskItem::pushEvent();
    postGameEvent<VillageCreateMainTaskGuideIcon>();
}

bool MainTaskItem::submitTask(bool noTips) {
    // The hand-over below lets the manager drop us; stay alive until we return.
    engine::RefGuard keep(this);
    // A false result means that the task was not reached and nothing was paid, so the story must
    // not advance either.
    if (!handIn("主线", Origin_MainTask, noTips)) return false;
    postAchievementProcess(AchievementConditionType_MainTask, {_row.keyId});
    taskhooks::sendAnalytics("主线任务", _row.name + std::to_string(_row.keyId), false);
    // Comes after the hand-in, so this task is already submitted when its successor is accepted.
    if (TaskManager::isInstance()) TaskManager::getInstance()->acceptMainTask(_row.nextTaskId);
    taskhooks::tips(TextUtil::getInstance()->getText("mainTaskTip1"), 2.0f);
    return true;
}

// ---- area map and guide arrow ----

int MainTaskItem::parentMapOf(int mapId) {
    // The cast gives null for a missing row as well as for a row of another type; both end as 0,
    // which putMapIcon ignores.
    auto* row = dynamic_cast<VillageMapData*>(PrototypeDataManager::getInstance()->getDataEntity("VillageMap", mapId));
    return row ? row->getParentMapId() : 0;
}

// The open field map takes precedence over the map stored with the player; 0 means that neither is
// available.
int MainTaskItem::currentMapId() {
    if (TaskFieldMap* map = TaskFieldMap::current()) return map->getMapId();
    PlayerDataManager* p = taskrules::savedPlayer();
    return p ? p->getCurMapId() : 0;
}

void MainTaskItem::putMapIcon(std::map<int, int>& icons, int mapId, int icon) {
    if (mapId <= 0) return;
    icons.emplace(mapId, icon);  // the first entry for a map stays
}

std::map<int, int> MainTaskItem::plusTen(std::map<int, int> icons) {
    for (auto& kv : icons) kv.second += 10;
    return icons;
}

// An actor id such as 10203 lies on map 102, and the icon goes on that map's parent. Targets are
// entered before hand-in places, so when both share a parent map the target icon 9 stays.
std::map<int, int> MainTaskItem::baseAreaMapIcons() const {
    std::map<int, int> icons;
    auto putActors = [&](const std::vector<int>& ids, int icon) {
        for (int id : ids)
            if (id > 0) putMapIcon(icons, parentMapOf(id / 100), icon);
    };
    if (_taskState == TaskState_Ongoing) putActors(_row.targetNpcs, 9);
    if (_taskState == TaskState_Ongoing || _taskState == TaskState_Reached) {
        // The state number doubles as the icon number: ongoing 3 and reached 4 become 13 and 14
        // after plusTen.
        putActors(_row.submitNpcs, _taskState);
        putActors(_row.submitExits, _taskState);
    }
    return icons;
}

std::map<int, int> MainTaskItem::getAreaMapShowTaskIconMapIds() { return plusTen(baseAreaMapIcons()); }

// emplace never overwrites, so the kind's own icons win. Own {5: 9} with base {5: 3, 6: 3} gives
// {5: 19, 6: 13}.
std::map<int, int> MainTaskItem::withBaseIcons(std::map<int, int> ownIcons) const {
    std::map<int, int> icons = plusTen(std::move(ownIcons));
    for (auto& kv : plusTen(baseAreaMapIcons())) icons.emplace(kv.first, kv.second);
    return icons;
}

// The last positive id decides the map, the last one present on the current map decides the actor.
// With ids 10101 and 10203 while on map 101, the map becomes 102 and the actor stays 10101,
// provided that the map has it.
void MainTaskItem::pointAtNpcs(const std::vector<int>& ids, TaskActor& actor, int& mapId) const {
    TaskFieldMap* map = TaskFieldMap::current();
    for (int id : ids) {
        if (id <= 0) continue;
        mapId = id / 100;
        TaskActor npc{SpriteType_Npc, id};
        if (map && map->hasActor(npc)) actor = npc;
    }
}

// Leaves both outputs as the caller set them, so the caller must initialise them. Kinds without an
// override behave this way.
void MainTaskItem::getTargetSprite(TaskActor&, int&) {}

// ---- condition kinds ----

void MainTaskItemToArea::addTargetIcons(std::vector<TaskActorIcon>& out) { addTargetAndAreaIcons(out); }

std::map<int, int> MainTaskItemToArea::getAreaMapShowTaskIconMapIds() {
    std::map<int, int> icons;
    if (_taskState == TaskState_Ongoing)
        for (int area : _row.conditions)
            if (area > 0) putMapIcon(icons, parentMapOf(area / 100), 9);
    return withBaseIcons(std::move(icons));
}

// In any state but ongoing the outputs stay untouched; without a field map the map id can still be
// set, but no actor.
void MainTaskItemToArea::getTargetSprite(TaskActor& actor, int& mapId) {
    if (_taskState != TaskState_Ongoing) return;
    TaskFieldMap* map = TaskFieldMap::current();
    for (int r = 0; r < int(_reachCounts.size()); ++r) {
        int area = cellOr(r, 0, 0);
        if (area <= 0) continue;
        mapId = area / 100;
        TaskActor a{SpriteType_Area, area};
        if (map && map->hasActor(a)) actor = a;
    }
}

// With conditionAny 2 the listed items are interchangeable, and one cost amount is spread over
// them. A cost of 5 with 3 of the first and 4 of the second owned takes 3 and then 2. Other rows
// use the plain pairing of ids and counts.
engine::Vector<DropItemDataManager*> MainTaskItemCollect::getCostItemList() {
    if (_row.conditionAny != 2) return MainTaskItem::getCostItemList();
    if (!_costsBuilt) {
        // One shared counter: take the first cost count from the listed ids in order.
        int remaining = _row.costCounts.empty() ? 0 : _row.costCounts.front();
        PlayerDataManager* p = player();
        for (int id : _row.costIds) {
            if (remaining < 1) break;
            if (id == 0) continue;
            // The item type is the id without its last five digits: 300012 gives 3.
            int owned = taskrules::getDropItemCount(p, id / 100000, id);
            if (owned == 0) continue;
            int take = owned < remaining ? owned : remaining;
            // The negative count makes this drop a removal.
            if (auto* d = DropItemDataManager::create(id, -take)) _costItems.pushBack(d);
            remaining -= take;
        }
        _costsBuilt = true;
    }
    return _costItems;
}

void MainTaskItemCollect::getTargetSprite(TaskActor& actor, int& mapId) { pointAtNpcs(_row.submitNpcs, actor, mapId); }

// Replaces the base rule for captures, which reads the columns differently. A cell of -1 accepts
// any value.
bool MainTaskItemCatch::rowMatches(int row, const std::vector<int>& params) const {
    return cellMatches(row, 0, params, 0) && cellMatches(row, 1, params, 1);
}

// Column 2 already holds a map id, so it is not divided by 100; cells of 0 or -1 place no icon.
std::map<int, int> MainTaskItemCatch::getAreaMapShowTaskIconMapIds() {
    std::map<int, int> icons;
    if (_taskState == TaskState_Ongoing)
        for (int r = 0; r < int(_reachCounts.size()); ++r)
            if (cellOr(r, 2, 0) > 0) putMapIcon(icons, parentMapOf(cellOr(r, 2, 0)), 9);
    return withBaseIcons(std::move(icons));
}

// While ongoing, a map id of 0 means there is no other map to go to: the capture map is the
// current one or is not named. On map 101, rows naming 101 and 102 give 102. Once reached, the
// arrow turns to the hand-in NPCs.
void MainTaskItemCatch::getTargetSprite(TaskActor& actor, int& mapId) {
    if (_taskState == TaskState_Reached) {
        pointAtNpcs(_row.submitNpcs, actor, mapId);
        return;
    }
    mapId = 0;
    if (_taskState != TaskState_Ongoing) return;
    int here = currentMapId();
    for (int r = 0; r < int(_reachCounts.size()); ++r) {
        int m = cellOr(r, 2, -1);
        if (m != -1 && m != here) mapId = m;
    }
}

// Skips the ongoing state: the talk takes place at the hand-in, so nothing is left to count and
// processEventNotice, which needs an ongoing task, does nothing.
bool MainTaskItemTalk::acceptTask() { return acceptInto(TaskState_Reached); }

void MainTaskItemTalk::getTargetSprite(TaskActor& actor, int& mapId) { pointAtNpcs(_row.submitNpcs, actor, mapId); }

// The arrow follows the state: first the NPCs to fight, then those who take the hand-in. In other
// states the outputs are left alone.
void MainTaskItemFight::getTargetSprite(TaskActor& actor, int& mapId) {
    if (_taskState == TaskState_Ongoing) pointAtNpcs(_row.targetNpcs, actor, mapId);
    else if (_taskState == TaskState_Reached) pointAtNpcs(_row.submitNpcs, actor, mapId);
}

// The conditions are map ids themselves, so their parent is looked up without dividing by 100.
std::map<int, int> MainTaskItemToMap::getAreaMapShowTaskIconMapIds() {
    std::map<int, int> icons;
    if (_taskState == TaskState_Ongoing)
        for (int m : _row.conditions)
            if (m > 0) putMapIcon(icons, parentMapOf(m), 9);
    return withBaseIcons(std::move(icons));
}

// Sets the map in every state and never an actor. When several rows name a map, the last one wins.
void MainTaskItemToMap::getTargetSprite(TaskActor&, int& mapId) {
    mapId = 0;
    for (int r = 0; r < int(_reachCounts.size()); ++r) {
        int m = cellOr(r, 0, -1);
        if (m != -1) mapId = m;
    }
}
