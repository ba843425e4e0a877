/*
 * Keeps the player's tasks at runtime: one current main task, plus maps by id of branch, forging
 * and daily tasks, which are filled for a new game or restored from the save store. A
 * TaskProcessEvent is handed to the main task and then to the items of the three maps, which
 * advance their own counts and states. A state change raises another event, which makes the branch
 * tasks compare their conditions again. Accept, submit and give-up calls delegate to the item and
 * adjust the running totals only when it agrees. The save factories have to be registered before a
 * load, and init has to group the branch ids before chains are counted.
 */
#include "Control/Task/TaskManager.h"

#include <algorithm>

#include "Base/Event/TaskEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Task/AchievementItem.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveManager.h"
#include "Data/Save/SaveTargetRegistry.h"
#include "engine/Log.h"

namespace {
// The save's main tasks the last load could make no item of (their row is gone): the save
// keeps them as they were, so the chain does not start again beside them.
std::vector<int>& savedMainTasksWithoutItem() {
    // Filled by the MainTask factory during a load and read afterwards by initMainTask, so one
    // list has to serve both.
    static std::vector<int> ids;
    return ids;
}
}  // namespace

void TaskManager::registerSaveTables() {
    // Emptied first, so ids noted in an earlier load cannot make initMainTask believe that the
    // next save holds a main task without a row.
    savedMainTasksWithoutItem().clear();
    SaveTargetRegistry::registerFactory("MainTask", [](int id) -> engine::Ref* {
        MainTaskItem* item = MainTaskItem::newInstance(id);
        // The null still goes back to the store; the noted id is what lets initMainTask tell a
        // save with an unusable main task from one with none.
        if (!item) savedMainTasksWithoutItem().push_back(id);
        return item;
    });
    SaveTargetRegistry::registerFactory("BranchTask",
                                        [](int id) -> engine::Ref* { return BranchTaskItem::newInstance(id); });
    SaveTargetRegistry::registerFactory("ForgingTask",
                                        [](int id) -> engine::Ref* { return ForgingTaskItem::newInstance(id); });
    SaveTargetRegistry::registerFactory("DailyTask",
                                        [](int id) -> engine::Ref* { return DailyTaskItem::newInstance(id); });
    SaveTargetRegistry::registerFactory("Achievement",
                                        [](int id) -> engine::Ref* { return AchievementItem::newInstance(id); });
}

TaskManager::TaskManager() {
    GAME_EVENT_LISTEN(TaskProcessEvent, this, process);
    // A change of state in a task of one kind can satisfy a condition of a branch task, so the
    // branch tasks are compared again on each such event.
    GameEvent::addGameEventListener(typeid(TaskStateChangedEvent), this,
                                    [this](engine::EventCustom*) { branchTaskCompareConditions(); });
    GameEvent::addGameEventListener(typeid(DailyTaskRefreshEvent), this,
                                    [this](engine::EventCustom*) { dailyTaskRefresh(); });
    GameEvent::addGameEventListener(typeid(VillageCreateTaskIconEvent), this,
                                    [this](engine::EventCustom*) { createTaskIcon(); });
}

TaskManager::~TaskManager() {
    // Listeners go first, so that no event can reach the manager while its items are being
    // released.
    GameEvent::removeAllGameEventListener(this);
    engine::safeRelease(_mainTaskItem);
    // Each map entry owns one reference, taken in keep, and gives it back here.
    for (auto& kv : _branchTasks) kv.second->release();
    for (auto& kv : _forgingTasks) kv.second->release();
    for (auto& kv : _dailyTasks) kv.second->release();
}

bool TaskManager::init() {
    // Ids are grouped by their hundreds: 301 and 302 both give 3 by integer division and form
    // chain 3. countChains reads these groups, so before this has run its result is 0.
    for (int id : PrototypeDataManager::getInstance()->getKeyIdsInTable("BranchTask"))
        _branchChains[id / 100].push_back(id);
    return true;
}

void TaskManager::setMainTaskItem(MainTaskItem* item) {
    // Setting the current item again must do nothing, or its icons would be taken down with nobody
    // to put them back.
    if (item == _mainTaskItem) return;
    engine::safeRetain(item);
    // The old item takes its icons off the map while it is still alive; after the release below it
    // may be gone.
    if (_mainTaskItem) _mainTaskItem->removeIcons();
    engine::safeRelease(_mainTaskItem);
    _mainTaskItem = item;
}

// ---- building and restoring ----

namespace {
template <class Item>
Item* createItem(int id) {
    // The recount follows creation at once, so a collect task starts with what the player already
    // owns instead of zero. A row that makes no item gives null.
    Item* item = Item::create(id);
    if (item) item->setReachCountByStateData();
    return item;
}

// A new item of the row, registered with the save store; null when the row makes none.
template <class Item>
Item* createRegistered(const char* table, int id) {
    Item* item = createItem<Item>(id);
    if (item) SaveManager::getInstance()->addSaveDataTarget(table, id, item);
    return item;
}

template <class Item>
void keep(std::map<int, Item*>& items, int id, Item* item) {
    // Retained before the old entry is released, so keeping the same item under the same id again
    // cannot destroy it in between. The item must not be null.
    item->retain();
    auto it = items.find(id);
    if (it != items.end()) it->second->release();
    items[id] = item;
}

template <class Item>
Item* addKept(const char* table, std::map<int, Item*>& items, int id) {
    // When the row makes no item, neither the save store nor the map is touched and null is
    // returned.
    Item* item = createRegistered<Item>(table, id);
    if (item) keep(items, id, item);
    return item;
}

// The items as they are now: a visit may add or drop items of the map.
template <class Item>
std::vector<Item*> snapshot(const std::map<int, Item*>& items) {
    std::vector<Item*> out;
    for (auto& kv : items) out.push_back(kv.second);
    return out;
}

// Visits every item, each held for its visit.
template <class Item, class Visit>
void forEachHeld(const std::map<int, Item*>& items, Visit visit) {
    for (auto* item : snapshot(items)) {
        // The guard keeps the item alive until its visit returns, even if the visit makes the map
        // drop it.
        engine::RefGuard keepItem(item);
        visit(item);
    }
}

// The bookkeeping of an item of the book the player takes up: false when it cannot be.
bool countAccepted(TaskItem* item, int id, int& current, int& onGoing) {
    // A refusal leaves the current id and the counter as they were.
    if (!item || !item->acceptTask()) return false;
    current = id;
    ++onGoing;
    return true;
}

// The bookkeeping once an ongoing item's own submission or abandonment has run.
bool countLeft(bool done, int& onGoing, int* doneCount) {
    if (!done) return false;
    // The counter stops at zero. With 2 ongoing and 5 done, a submission leaves 1 and 6; an
    // abandonment passes no doneCount and leaves 1 and 5.
    if (onGoing > 0) --onGoing;
    if (doneCount) ++*doneCount;
    return true;
}
}  // namespace

// Items made by these four are neither registered with the save store nor held by the manager; the
// caller has to do both, as acceptMainTask does.
MainTaskItem* TaskManager::createMainTaskItem(int id) { return createItem<MainTaskItem>(id); }
BranchTaskItem* TaskManager::createBranchTaskItem(int id) { return createItem<BranchTaskItem>(id); }
ForgingTaskItem* TaskManager::createForgingTaskItem(int id) { return createItem<ForgingTaskItem>(id); }
DailyTaskItem* TaskManager::createDailyTaskItem(int id) { return createItem<DailyTaskItem>(id); }

// The new item becomes current but is not accepted yet; callers do that themselves.
MainTaskItem* TaskManager::addMainTaskItem(int id) {
    MainTaskItem* item = createRegistered<MainTaskItem>("MainTask", id);
    if (item) setMainTaskItem(item);
    return item;
}
BranchTaskItem* TaskManager::addBranchTaskItem(int id) { return addKept("BranchTask", _branchTasks, id); }
ForgingTaskItem* TaskManager::addForgingTaskItem(int id) { return addKept("ForgingTask", _forgingTasks, id); }
DailyTaskItem* TaskManager::addDailyTaskItem(int id) { return addKept("DailyTask", _dailyTasks, id); }

void TaskManager::newGame() {
    // The main task is the one accepted outright; the others are just created and keep their
    // initial state until a check or the player moves them.
    if (MainTaskItem* first = addMainTaskItem(1)) first->acceptTask();
    else engine::log("TaskManager: no main task 1; the game has no main story task");
    auto* store = PrototypeDataManager::getInstance();
    for (int id : store->getKeyIdsInTable("BranchTask")) addBranchTaskItem(id);
    for (int id : store->getKeyIdsInTable("ForgingTask")) addForgingTaskItem(id);
    for (int id : store->getKeyIdsInTable("DailyTask")) addDailyTaskItem(id);
    // Has to follow the filling of the map, since it visits the items found there. The totals are
    // read last so that they include whatever this check changed.
    branchTaskCompareConditions();
    _branchTaskMaxCount = getBranchTaskAllCount();
    _branchTaskDoneCount = getBranchTaskSubmitCount();
    _forgingTaskMaxCount = getForgingTaskAllCount();
    _forgingTaskDoneCount = getForgingTaskSubmitCount();
    _dailyTaskMaxCount = getDailyTaskAllCount();
    _dailyTaskDoneCount = getDailyTaskSubmitCount();
}

void TaskManager::initMainTask() {
    std::vector<int> ids;
    auto* store = SaveManager::getInstance();
    store->getSaveDataTableKeyIds("MainTask", ids);
    // Each usable item becomes current in turn, so with several saved main tasks the last one
    // listed wins.
    for (int id : ids) {
        auto* item = dynamic_cast<MainTaskItem*>(store->getSaveDataTarget("MainTask", id));
        if (!item) continue;
        item->setReachCountByStateData();
        setMainTaskItem(item);
    }
    // With ids 4 and 5 saved and 5 made current, row 4 is dropped. Without a current item nothing
    // is removed, so the rows in the save survive.
    if (ids.size() > 1 && _mainTaskItem) {
        // The save store keeps exactly the current task.
        for (int id : ids)
            if (id != _mainTaskItem->getKeyId()) store->removeSaveDataTarget("MainTask", id);
    }
    // Reached without a current item in two cases: a saved task that has no row leaves the game
    // without a main task, while a save with no main task starts the chain at task 1.
    if (!_mainTaskItem && !savedMainTasksWithoutItem().empty()) {
        engine::log("TaskManager: the save's main task %d has no row; the save keeps it and the game goes on "
                    "without a main story task",
                    savedMainTasksWithoutItem().back());
    } else if (!_mainTaskItem) {
        engine::log("TaskManager: the save holds no main task; the chain starts again at task 1");
        if (MainTaskItem* first = addMainTaskItem(1)) first->acceptTask();
    }
}

// Walks the ids of the prototype table, not those of the save, so a saved task whose row no longer
// exists does not enter the map. The member pointer lets a new row take the same registered path
// as in a new game.
template <class Item>
void TaskManager::restoreTable(const char* table, std::map<int, Item*>& items, int& onGoing,
                               Item* (TaskManager::*add)(int)) {
    // The ongoing total is not saved as such but rebuilt from the restored states, starting at
    // zero so that a second load does not add to the first.
    onGoing = 0;
    auto* store = SaveManager::getInstance();
    for (int id : PrototypeDataManager::getInstance()->getKeyIdsInTable(table)) {
        auto* item = dynamic_cast<Item*>(store->getSaveDataTarget(table, id));
        if (item) {
            item->setReachCountByStateData();
            keep(items, id, item);
            if (item->isOnGoing()) ++onGoing;
        } else {
            (this->*add)(id);  // a row added after the save starts fresh
        }
    }
}

void TaskManager::initBranchTasks() {
    restoreTable("BranchTask", _branchTasks, _branchTaskOnGoingCount, &TaskManager::addBranchTaskItem);
    // Conditions may have been met by the restored states, so they are compared once the whole map
    // is back and before the totals are read.
    branchTaskCompareConditions();
    _branchTaskMaxCount = getBranchTaskAllCount();
    _branchTaskDoneCount = getBranchTaskSubmitCount();
}

void TaskManager::initForgingTasks() {
    restoreTable("ForgingTask", _forgingTasks, _forgingTaskOnGoingCount, &TaskManager::addForgingTaskItem);
    _forgingTaskMaxCount = getForgingTaskAllCount();
    _forgingTaskDoneCount = getForgingTaskSubmitCount();
}

void TaskManager::initDailyTasks() {
    restoreTable("DailyTask", _dailyTasks, _dailyTaskOnGoingCount, &TaskManager::addDailyTaskItem);
    _dailyTaskMaxCount = getDailyTaskAllCount();
    _dailyTaskDoneCount = getDailyTaskSubmitCount();
}

// ---- lookups ----

namespace {
template <class Item>
Item* find(const std::map<int, Item*>& items, int id) {
    // An unknown id gives null, which the callers below turn into a plain false.
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second;
}
}  // namespace

BranchTaskItem* TaskManager::getBranchTaskItem(int id) const { return find(_branchTasks, id); }
ForgingTaskItem* TaskManager::getForgingTaskItem(int id) const { return find(_forgingTasks, id); }
DailyTaskItem* TaskManager::getDailyTaskItem(int id) const { return find(_dailyTasks, id); }

bool TaskManager::compareMainTaskId(int id, int state) const {
    if (!_mainTaskItem) return false;
    int current = _mainTaskItem->getKeyId();
    // Only the current task has an item; the others are judged by id order. With task 5 current,
    // task 3 matches Submitted alone and task 8 matches Acceptable alone, while task 5 is asked
    // for its real state.
    if (current == id) return _mainTaskItem->getTaskState() == state;
    if (current > id) return state == TaskState_Submitted;
    return state == TaskState_Acceptable;
}

bool TaskManager::compareBranchTaskId(int id, int state) const {
    BranchTaskItem* item = getBranchTaskItem(id);
    return item && item->getTaskState() == state;
}

// ---- counts ----

namespace {
template <class Item>
int countInState(const std::map<int, Item*>& items, int state) {
    int n = 0;
    for (auto& kv : items)
        if (kv.second->getTaskState() == state) ++n;
    return n;
}
}  // namespace

// Chains whose every task is in the state and, given ids, among them.
int TaskManager::countChains(int state, const std::vector<int>* ids) const {
    int n = 0;
    for (auto& chain : _branchChains) {
        // A chain without tasks never counts, nor does one with a task that has no item.
        bool all = !chain.second.empty();
        for (int id : chain.second) {
            BranchTaskItem* item = getBranchTaskItem(id);
            if (!item || item->getTaskState() != state) all = false;
            // With 301 and 302 both submitted, the list {301} leaves chain 3 out and {301, 302}
            // counts it.
            if (ids && std::find(ids->begin(), ids->end(), id) == ids->end()) all = false;
        }
        if (all) ++n;
    }
    return n;
}

// Branch totals are in chains, not tasks: a chain with two of its three tasks submitted adds
// nothing. Forging and daily totals count single items.
int TaskManager::getBranchTaskSubmitCount() const { return countChains(TaskState_Submitted, nullptr); }
int TaskManager::getBranchTaskCompleteedCount() const { return countChains(TaskState_Reached, nullptr); }
int TaskManager::getForgingTaskSubmitCount() const { return countInState(_forgingTasks, TaskState_Submitted); }
int TaskManager::getDailyTaskSubmitCount() const { return countInState(_dailyTasks, TaskState_Submitted); }
int TaskManager::getForgingTaskCompleteedCount() const { return countInState(_forgingTasks, TaskState_Reached); }
int TaskManager::getDailyTaskCompleteedCount() const { return countInState(_dailyTasks, TaskState_Reached); }

int TaskManager::getBranchTaskSubmitedCountByConditions(const std::vector<int>& ids) const {
    // A -1 anywhere in the list lifts the restriction to the listed ids. An empty list is no such
    // wildcard and gives 0.
    bool any = std::find(ids.begin(), ids.end(), -1) != ids.end();
    return countChains(TaskState_Submitted, any ? nullptr : &ids);
}

namespace {
template <class Item>
std::vector<Item*> showList(const std::map<int, Item*>& items, bool onGoingOnly) {
    std::vector<Item*> out;
    for (auto& kv : items)
        if (!onGoingOnly || kv.second->isOnGoing()) out.push_back(kv.second);
    std::sort(out.begin(), out.end(), [](Item* a, Item* b) { return a->getKeyId() < b->getKeyId(); });
    return out;
}
}  // namespace

std::vector<BranchTaskItem*> TaskManager::getShowBranchTaskItemList() const { return showList(_branchTasks, true); }
std::vector<ForgingTaskItem*> TaskManager::getShowForgingTaskItemList() const {
    return showList(_forgingTasks, true);
}
// Daily tasks are listed whatever their state, unlike branch and forging tasks, which appear only
// while ongoing or reached.
std::vector<DailyTaskItem*> TaskManager::getShowDailyTaskItemList() const { return showList(_dailyTasks, false); }

std::map<int, int64_t> TaskManager::getForgingTaskCoolingTimeList() const {
    std::map<int, int64_t> out;
    for (auto& kv : _forgingTasks) out[kv.first] = kv.second->getLeftCoolingTime();
    return out;
}

// ---- operations ----

bool TaskManager::acceptMainTask(int id) {
    // The next item exists before the old one goes, so there is always a current task.
    // Id 0 is how the sample chain marks its last task: no row to look for.
    MainTaskItem* next = id != 0 ? createMainTaskItem(id) : nullptr;
    if (!next) {
        engine::log("TaskManager: the main chain ends at task %d (no task %d); it stays current",
                    _mainTaskItem ? _mainTaskItem->getKeyId() : 0, id);
        return false;
    }
    // Nothing else is sure to hold the new item until setMainTaskItem retains it, so the guard
    // covers the exchange in the save store.
    engine::RefGuard keepNext(next);
    auto* store = SaveManager::getInstance();
    // The old row goes before the new one is added; in the other order, accepting the id that is
    // already current would remove the fresh row.
    if (_mainTaskItem) store->removeSaveDataTarget("MainTask", _mainTaskItem->getKeyId());
    store->addSaveDataTarget("MainTask", id, next);
    setMainTaskItem(next);
    // The new task is already current here, so a false means that it refused acceptance, not that
    // the old one stayed.
    return next->acceptTask();
}

bool TaskManager::submitMainTask(bool noTips) {
    if (!_mainTaskItem) {
        engine::log("TaskManager: no current main task to submit");
        return false;
    }
    return _mainTaskItem->submitTask(noTips);
}

bool TaskManager::changeMainTaskState(int id, int state) {
    // Tasks other than the current one have no item to change, so their ids are refused.
    if (!_mainTaskItem || _mainTaskItem->getKeyId() != id) return false;
    _mainTaskItem->changeTaskState(state);
    return true;
}

bool TaskManager::acceptBranchTask(int id) {
    return countAccepted(getBranchTaskItem(id), id, _curBranchTaskId, _branchTaskOnGoingCount);
}

bool TaskManager::submitBranchTask(int id, bool noTips) {
    BranchTaskItem* item = getBranchTaskItem(id);
    if (!item) return false;
    // Cleared before the item submits, so a branch task accepted during the submission keeps its
    // id as current. It stays cleared if the submission is refused.
    _curBranchTaskId = 0;
    return countLeft(item->submitTask(noTips), _branchTaskOnGoingCount, &_branchTaskDoneCount);
}

bool TaskManager::changeBranchTaskState(int id, int state) {
    BranchTaskItem* item = getBranchTaskItem(id);
    if (!item) return false;
    item->changeTaskState(state);
    return true;
}

bool TaskManager::acceptForgingTask(int id) {
    return countAccepted(getForgingTaskItem(id), id, _curForgingTaskId, _forgingTaskOnGoingCount);
}

bool TaskManager::submitForgingTask(int id) {
    ForgingTaskItem* item = getForgingTaskItem(id);
    if (!item) return false;
    bool done = item->submitTask();
    // Here the id is still set while the item submits, and is cleared afterwards whatever the
    // result.
    _curForgingTaskId = 0;
    return countLeft(done, _forgingTaskOnGoingCount, &_forgingTaskDoneCount);
}

bool TaskManager::giveUpForgingTask(int id) {
    ForgingTaskItem* item = getForgingTaskItem(id);
    if (!item) return false;
    bool done = item->giveUpTask();
    _curForgingTaskId = 0;
    // An abandoned task leaves the ongoing total but does not count as done, hence the null.
    return countLeft(done, _forgingTaskOnGoingCount, nullptr);
}

void TaskManager::refreshForgingTasksCoolingState() {
    forEachHeld(_forgingTasks, [](ForgingTaskItem* item) { item->refreshTaskCoolingState(); });
}

bool TaskManager::acceptDailyTask(int id) {
    return countAccepted(getDailyTaskItem(id), id, _curDailyTaskId, _dailyTaskOnGoingCount);
}

bool TaskManager::submitDailyTask(int id) {
    DailyTaskItem* item = getDailyTaskItem(id);
    if (!item) return false;
    _curDailyTaskId = 0;
    return countLeft(item->submitTask(), _dailyTaskOnGoingCount, &_dailyTaskDoneCount);
}

// ---- field map ----

std::vector<int> TaskManager::getActorTaskIcons(const TaskActor& actor) const {
    std::vector<int> icons;
    auto collect = [&](MapIconTaskItem* item) {
        // Asks what each task wants now rather than what it has pushed to a map, so the answer
        // does not depend on the map that is loaded.
        for (auto& icon : item->getActorIcons())
            if (icon.actor == actor) icons.push_back(icon.iconId);
    };
    // The main task's icons come first, then those of the branch tasks in id order. An icon wanted
    // by two tasks is listed twice.
    if (_mainTaskItem) collect(_mainTaskItem);
    for (auto& kv : _branchTasks) collect(kv.second);
    return icons;
}

bool TaskManager::getMainTaskGuideTarget(TaskActor& actor, int& mapId) const {
    // Both results are reset first, so a caller never reads leftovers when there is no target.
    actor = TaskActor();
    mapId = 0;
    if (!_mainTaskItem) return false;
    _mainTaskItem->getTargetSprite(actor, mapId);
    // Either half is enough: a target with a map but no actor id still counts.
    return actor.actorId != 0 || mapId != 0;
}

std::map<int, int> TaskManager::getAreaMapShowTaskIconMapIds() const {
    return _mainTaskItem ? _mainTaskItem->getAreaMapShowTaskIconMapIds() : std::map<int, int>();
}

// ---- listeners ----

void TaskManager::process(TaskProcessEvent* event) {
    // A notice can set off game logic that releases the manager, and the loops below still need
    // its maps.
    engine::RefGuard keepSelf(this);
    int type = event->getTaskConditionType();
    std::vector<int> params = event->getParameters();
    // The pointer is read once: if this notice hands the chain over, the next main task does not
    // receive the same notice.
    if (MainTaskItem* main = _mainTaskItem) {
        engine::RefGuard keepMain(main);  // a story reply may hand the chain over meanwhile
        main->process(type, params);
    }
    auto notify = [&](TaskItem* item) { item->process(type, params); };
    forEachHeld(_branchTasks, notify);
    forEachHeld(_forgingTasks, notify);
    forEachHeld(_dailyTasks, notify);
}

void TaskManager::branchTaskCompareConditions() {
    // If a visit itself raises a state change, this runs again inside the loop, and each run walks
    // its own snapshot.
    forEachHeld(_branchTasks, [](BranchTaskItem* item) { item->compareConditions(); });
}

void TaskManager::dailyTaskRefresh() {
    forEachHeld(_dailyTasks, [](DailyTaskItem* item) {
        // Refreshing comes before accepting, so that acceptance is judged on the refreshed state.
        // A refusal is ignored and the loop goes on.
        item->refreshTask();
        item->acceptTask();
    });
}

void TaskManager::createTaskIcon() {
    // Each item decides for itself which icons it wants now; the manager passes on the request,
    // main task first.
    if (_mainTaskItem) _mainTaskItem->addIcons();
    for (auto* item : snapshot(_branchTasks)) item->addIcons();
}
