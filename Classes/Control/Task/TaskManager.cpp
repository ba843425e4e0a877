#include "Control/Task/TaskManager.h"

#include "Data/Manager/Save/SaveManager.h"
#include "Data/Manager/Save/SaveTargetRegistry.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

TaskManager* TaskManager::instance = nullptr;
AchievementManager* AchievementManager::instance = nullptr;

namespace {
TaskItem* newTaskItem(const std::string& tableName, int id) {
    if (tableName == "MainTask") return MainTaskItem::newInstance(id);
    if (tableName == "BranchTask") return BranchTaskItem::newInstance(id);
    if (tableName == "ForgingTask") return ForgingTaskItem::newInstance(id);
    if (tableName == "DailyTask") return DailyTaskItem::newInstance(id);
    return nullptr;
}
const char* const kTaskTables[] = {"MainTask", "BranchTask", "ForgingTask", "DailyTask"};
}  // namespace

TaskManager* TaskManager::getInstance() {
    if (!instance) instance = new TaskManager();
    return instance;
}

bool TaskManager::isInstance() { return instance != nullptr; }

void TaskManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

TaskManager::~TaskManager() {
    for (auto& table : _tasks)
        for (auto& kv : table.second) kv.second->release();
}

void TaskManager::registerSaveTables() {
    for (const char* table : kTaskTables) {
        std::string name = table;
        SaveTargetRegistry::registerFactory(name, [name](int keyId) -> engine::Ref* { return newTaskItem(name, keyId); });
    }
    SaveTargetRegistry::registerFactory("Achievement",
                                        [](int keyId) -> engine::Ref* { return AchievementItem::newInstance(keyId); });
}

void TaskManager::adopt(TaskItem* item, bool registerWithStore) {
    auto& slot = _tasks[item->getTableName()][item->getTaskId()];
    if (slot) slot->release();
    slot = item;
    if (registerWithStore) SaveManager::getInstance()->addSaveDataTarget(item->getTableName(), item->getTaskId(), item);
}

void TaskManager::restore(const std::string& tableName) {
    std::vector<int> ids;
    SaveManager::getInstance()->getSaveDataTableKeyIds(tableName, ids);
    for (int id : ids) {
        auto* item = dynamic_cast<TaskItem*>(SaveManager::getInstance()->getSaveDataTarget(tableName, id));
        if (!item) continue;
        item->retain();
        adopt(item, false);
    }
}

void TaskManager::initMainTask() { restore("MainTask"); }
void TaskManager::initBranchTasks() { restore("BranchTask"); }
void TaskManager::initForgingTasks() { restore("ForgingTask"); }
void TaskManager::initDailyTasks() { restore("DailyTask"); }

void TaskManager::newGame() {
    auto* store = PrototypeDataManager::getInstance();
    const auto& mainIds = store->getKeyIdsInTable("MainTask");
    if (!mainIds.empty()) {
        if (TaskItem* item = newTaskItem("MainTask", mainIds.front())) adopt(item, true);
    } else {
        engine::log("TaskManager: no main task in the tables");
    }
    for (const char* table : {"BranchTask", "ForgingTask", "DailyTask"}) {
        for (int id : store->getKeyIdsInTable(table))
            if (TaskItem* item = newTaskItem(table, id)) adopt(item, true);
    }
}

const std::map<int, TaskItem*>& TaskManager::getTasks(const std::string& tableName) const {
    static const std::map<int, TaskItem*> none;
    auto it = _tasks.find(tableName);
    return it == _tasks.end() ? none : it->second;
}

AchievementManager* AchievementManager::getInstance() {
    if (!instance) instance = new AchievementManager();
    return instance;
}

bool AchievementManager::isInstance() { return instance != nullptr; }

void AchievementManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

AchievementManager::~AchievementManager() {
    for (auto& kv : _achievements) kv.second->release();
}

void AchievementManager::initAchievements() {
    std::vector<int> ids;
    SaveManager::getInstance()->getSaveDataTableKeyIds("Achievement", ids);
    for (int id : ids) {
        auto* item = dynamic_cast<AchievementItem*>(SaveManager::getInstance()->getSaveDataTarget("Achievement", id));
        if (!item || _achievements.count(id)) continue;
        item->retain();
        _achievements[id] = item;
    }
}

void AchievementManager::newGame() {
    for (int id : PrototypeDataManager::getInstance()->getKeyIdsInTable("Achievement")) {
        if (_achievements.count(id)) continue;
        AchievementItem* item = AchievementItem::newInstance(id);
        if (!item) continue;
        _achievements[id] = item;
        SaveManager::getInstance()->addSaveDataTarget("Achievement", id, item);
    }
}
