#include "Data/Save/SaveManager.h"

#include <utility>

#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveFileUtil.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace {

// A load waits this long for writes of an earlier session still on their way.
constexpr int kPendingWriteWaitMs = 5000;

std::function<std::string()>& userNameProvider() {
    static std::function<std::string()> provider;
    return provider;
}

void waitForPending(const std::string& path) {
    if (!savefile::waitForWrites(path, kPendingWriteWaitMs))
        engine::log("save: earlier writes of %s still pending, reading anyway", path.c_str());
}

}  // namespace

const char* const SaveManager::kGameFilePrefix = "save_";
const char* const SaveManager::kOrderFilePrefix = "save0_";
const char* const SaveManager::kFileSuffix = ".data";

SaveManager* SaveManager::s_instance = nullptr;

SaveManager* SaveManager::getInstance() {
    if (!s_instance) {
        auto* p = new (std::nothrow) SaveManager();
        if (p && p->init()) s_instance = p;
        else delete p;
    }
    return s_instance;
}

bool SaveManager::isInstance() { return s_instance != nullptr; }

void SaveManager::destroyInstance() {
    SaveManager* p = s_instance;
    s_instance = nullptr;
    if (p) p->release();
}

void SaveManager::setUserNameProvider(std::function<std::string()> provider) {
    userNameProvider() = std::move(provider);
}

std::string SaveManager::currentUserName() {
    const auto& provider = userNameProvider();
    return provider ? provider() : std::string();
}

SaveManager::SaveManager() = default;

SaveManager::~SaveManager() {
    // Completions still queued find the token gone and do nothing.
    _alive.reset();
    _gameTargets.clear();
    _orderTargets.clear();
}

bool SaveManager::init() {
    _alive = std::make_shared<bool>(true);
    return true;
}

void SaveManager::addSaveDataTarget(const std::string& tableName, int keyId, engine::Ref* target) {
    _gameTargets.add(tableName, keyId, target);
}

void SaveManager::removeSaveDataTarget(const std::string& tableName, int keyId) {
    _gameTargets.remove(tableName, keyId);
}

SaveDataTarget* SaveManager::getSaveDataTarget(const std::string& tableName, int keyId) const {
    return _gameTargets.get(tableName, keyId);
}

void SaveManager::getSaveDataTableKeyIds(const std::string& tableName, std::vector<int>& keyIds) const {
    _gameTargets.keyIds(tableName, keyIds);
}

void SaveManager::addOrderTarget(const std::string& tableName, int keyId, engine::Ref* target) {
    _orderTargets.add(tableName, keyId, target);
}

SaveDataTarget* SaveManager::getOrderSaveDataTarget(const std::string& tableName, int keyId) const {
    return _orderTargets.get(tableName, keyId);
}

void SaveManager::clearOrderTarget() { _orderTargets.clear(); }

bool SaveManager::bindFileNames() {
    std::string user = currentUserName();
    _gameFileName = savefile::fileNameFor(kGameFilePrefix, user, kFileSuffix);
    _orderFileName = savefile::fileNameFor(kOrderFilePrefix, user, kFileSuffix);
    if (_gameFileName.empty()) return false;
    _loadedWithoutUser = false;
    _gameJson.bindFile(_gameFileName);
    _orderJson.bindFile(_orderFileName);
    return true;
}

void SaveManager::loadTables(SaveDataJson& document, SaveTargetTables& registry) {
    std::vector<std::string> tableNames;
    document.getSaveTableNames(tableNames);
    for (const auto& tableName : tableNames) {
        std::vector<int> keyIds;
        document.getSaveTableKeyIds(tableName, keyIds);
        SaveTargetTables::Table table;
        int skipped = 0;
        for (int keyId : keyIds) {
            const rapidjson::Value* row = document.getSaveTableColumnValue(tableName, keyId);
            engine::Ref* obj = row ? SaveDataTarget::createSaveDataTarget(tableName, keyId) : nullptr;
            if (!obj) {
                ++skipped;
                continue;
            }
            auto* target = dynamic_cast<SaveDataTarget*>(obj);
            target->decode(*row);
            auto& slot = table[keyId];
            // A key written twice keeps the later row.
            if (slot.ref) slot.ref->release();
            slot.ref = obj;
            slot.target = target;
        }
        if (skipped)
            engine::log("save: %d row(s) of \"%s\" in %s skipped (no factory, unknown id or no row object)", skipped,
                        tableName.c_str(), document.getPath().c_str());
        registry.replaceTable(tableName, std::move(table));
    }
}

bool SaveManager::doLoadSaveData() {
    _keptAsideGame.clear();
    _keptAsideOrder.clear();
    if (!bindFileNames()) {
        _loadedWithoutUser = true;
        engine::log("save: no user logged in, no save read");
        return false;
    }
    waitForPending(_gameJson.getPath());
    waitForPending(_orderJson.getPath());
    _gameJson.initSaveJson(_gameFileName);
    _orderJson.initSaveJson(_orderFileName);
    return finishLoad();
}

bool SaveManager::finishLoad() {
    // Paid orders survive whatever became of the game file.
    if (_orderJson.getReadState() == SaveDataJson::ReadState::Damaged)
        savefile::moveAside(_orderJson.getPath(), &_keptAsideOrder);
    loadTables(_orderJson, _orderTargets);

    if (_gameJson.getReadState() == SaveDataJson::ReadState::Damaged) {
        savefile::moveAside(_gameJson.getPath(), &_keptAsideGame);
        engine::log("save: game file unreadable, a new game starts");
        return false;
    }
    if (!_gameJson.isSaveExsit()) return false;
    loadTables(_gameJson, _gameTargets);
    if (!_gameTargets.get("Player", 10001)) {
        engine::log("save: %s holds no player record, kept aside, a new game starts", _gameJson.getPath().c_str());
        _gameTargets.clear();
        savefile::moveAside(_gameJson.getPath(), &_keptAsideGame);
        return false;
    }
    return true;
}

bool SaveManager::loadSaveData() { return doLoadSaveData(); }

void SaveManager::loadSaveDataInBackground(SaveManagerDelegate* delegate) {
    _delegate = delegate;
    _keptAsideGame.clear();
    _keptAsideOrder.clear();
    if (!bindFileNames()) {
        _loadedWithoutUser = true;
        engine::log("save: no user logged in, no save read");
        std::weak_ptr<bool> alive = _alive;
        engine::runOnMainThread([this, alive] {
            if (alive.lock()) onLoadSaveDataThreadOver(false);
        });
        return;
    }
    engine::startDetachedWorker([self = this, alive = std::weak_ptr<bool>(_alive), g = _gameFileName,
                                 o = _orderFileName, gp = _gameJson.getPath(), op = _orderJson.getPath()] {
        loadSaveDataThreadRun(self, alive, g, o, gp, op);
    });
}

void SaveManager::loadSaveDataThreadRun(SaveManager* self, std::weak_ptr<bool> alive, std::string gameName,
                                        std::string orderName, std::string gamePath, std::string orderPath) {
    waitForPending(gamePath);
    waitForPending(orderPath);
    std::string game = SaveDataJson::readWholeFile(gamePath);
    std::string order = SaveDataJson::readWholeFile(orderPath);
    // Parsing and the targets belong to the main thread.
    engine::runOnMainThread([self, alive, gameName, orderName, game = std::move(game), order = std::move(order)] {
        if (!alive.lock()) return;
        self->_gameJson.initSaveJsonFromContent(gameName, game);
        self->_orderJson.initSaveJsonFromContent(orderName, order);
        self->onLoadSaveDataThreadOver(self->finishLoad());
    });
    engine::jni::detachCurrentThread();
}

void SaveManager::onLoadSaveDataThreadOver(bool found) {
    engine::RefGuard guard(this);
    if (_delegate) _delegate->onLoadSaveDataOver(found);
}

void SaveManager::reportSaveOver(bool saved) {
    std::weak_ptr<bool> alive = _alive;
    engine::runOnMainThread([this, alive, saved] {
        if (alive.lock()) onSaveAllTargetsThreadOver(saved);
    });
}

void SaveManager::saveAllTargetsInBackground(SaveManagerDelegate* delegate) {
    _delegate = delegate;
    // After a load without a user, binding now to a user who logged in since would
    // put this store's new game over that user's save.
    if (_gameFileName.empty() && (_loadedWithoutUser || !bindFileNames())) {
        engine::log("save: no user logged in at the load, game not saved");
        reportSaveOver(false);
        return;
    }
    _gameJson.encodeAllTargets(_gameTargets);
    std::string text = _gameJson.renderText();
    std::string path = _gameJson.getPath();
    uint64_t ticket = savefile::reserveWrite(path);
    engine::startDetachedWorker([self = this, alive = std::weak_ptr<bool>(_alive), path = std::move(path), ticket,
                                 text = std::move(text)]() mutable {
        saveAllTargetThreadRun(self, alive, std::move(path), ticket, std::move(text));
    });
}

void SaveManager::saveAllTargetThreadRun(SaveManager* self, std::weak_ptr<bool> alive, std::string path,
                                         uint64_t ticket, std::string text) {
    bool saved = savefile::writeReserved(path, ticket, text);
    engine::runOnMainThread([self, alive, saved] {
        if (alive.lock()) self->onSaveAllTargetsThreadOver(saved);
    });
    engine::jni::detachCurrentThread();
}

void SaveManager::saveOrderAllTargetsInBackground() {
    if (_orderFileName.empty() && (_loadedWithoutUser || !bindFileNames())) {
        engine::log("save: no user logged in at the load, order journal not saved");
        return;
    }
    _orderJson.encodeAllTargets(_orderTargets);
    std::string text = _orderJson.renderText();
    std::string path = _orderJson.getPath();
    uint64_t ticket = savefile::reserveWrite(path);
    engine::startDetachedWorker([path = std::move(path), ticket, text = std::move(text)]() mutable {
        saveOrderAllTargetThreadRun(std::move(path), ticket, std::move(text));
    });
}

void SaveManager::saveOrderAllTargetThreadRun(std::string path, uint64_t ticket, std::string text) {
    savefile::writeReserved(path, ticket, text);
    engine::jni::detachCurrentThread();
}

bool SaveManager::saveAllTargets() {
    if (_gameFileName.empty() && (_loadedWithoutUser || !bindFileNames())) {
        engine::log("save: no user logged in at the load, game not saved");
        return false;
    }
    _gameJson.encodeAllTargets(_gameTargets);
    std::string path = _gameJson.getPath();
    return savefile::writeReserved(path, savefile::reserveWrite(path), _gameJson.renderText());
}

void SaveManager::onSaveAllTargetsThreadOver(bool saved) {
    engine::RefGuard guard(this);
    if (!_delegate) return;
    if (saved) _delegate->onSaveAllTargetsOver();
    else _delegate->onSaveAllTargetsFailed();
}
