/*
 * Brings the game's services up around a loaded player record and takes them down again.
 * startGame() registers the save tables, loads the record, sets up tasks and achievements for a
 * new or continued game, and then prepares the goods on sale. enterGame() starts the play clock
 * and hands over ordered goods, so it needs the data startGame() set up. The session owns the
 * goods, which the payment side reaches through it by key id.
 */
#include "Control/Session/GameSession.h"

#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Task/AchievementManager.h"
#include "Control/Task/TaskManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveManager.h"
#include "Platform/CommodityDataManager.h"
#include "Platform/KTPlayManager.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PaymentManager.h"
#include "engine/Log.h"

// Gives back the one reference that initCommodities() took for each entry.
GameSession::~GameSession() {
    for (auto& kv : _commodities) kv.second->release();
    _commodities.clear();
}

void GameSession::startGame() {
    auto* hub = DataManager::getInstance();
    // A second call after a completed start does nothing.
    if (hub->getIsDataInited()) return;

    // The save store builds these services' objects while it reads the files,
    // and names the file after the channel's user.
    PlotEventManager::registerSaveTable();
    OrderDataManager::registerSaveTable();
    TaskManager::registerSaveTables();
    SaveManager::setUserNameProvider([] { return PaymentManager::getInstance()->getUserName(); });
    // On a failed load the inited flag stays unset, so startGame() can be called again.
    if (!hub->loadPlayer()) return;

    if (hub->getIsNewGame()) newGame();
    else continueGame();
    // Fetched for the side effect alone: the singletons exist from here on, after the tasks and
    // achievements are set up.
    PlotEventManager::getInstance();
    OrderDataManager::getInstance();

    hub->initFightRankPlayerList();
    hub->initAchievementScoreRankPlayerList();
    initCommodities();
    // The goods are collected first, so the payment side finds the list filled when it receives
    // the session.
    PaymentManager::getInstance()->initCommodity(this);
    KTPlayManager::getInstance();
    // Set last, so the flag stands only for a start that ran to its end.
    hub->setIsDataInited(true);
}

void GameSession::continueGame() {
    auto* tasks = TaskManager::getInstance();
    tasks->initMainTask();
    tasks->initBranchTasks();
    tasks->initForgingTasks();
    tasks->initDailyTasks();
    AchievementManager::getInstance()->initAchievements();
}

void GameSession::newGame() {
    TaskManager::getInstance()->newGame();
    AchievementManager::getInstance()->newGame();
}

void GameSession::enterGame() {
    auto* hub = DataManager::getInstance();
    hub->startPlayClock();
    OrderDataManager::getInstance()->giveCommodity();
    hub->showSaveNotice();
}

// After this call the session itself is gone, so no member may be used and callers must not keep a
// pointer to it.
void GameSession::end() {
    // The services first, while the records they were built on still stand.
    TaskManager::destroyInstance();
    AchievementManager::destroyInstance();
    TeachManager::destroyInstance();
    PlotEventManager::destroyInstance();
    OrderDataManager::destroyInstance();
    PaymentManager::destroyInstance();
    KTPlayManager::destroyInstance();
    DataManager::destroyInstance();
    // The goods on sale last: the payment front only borrowed them.
    destroyInstance();
}

void GameSession::initCommodities() {
    engine::log("PLATFORM=%d", DataManager::kPlatform);
    auto* store = PrototypeDataManager::getInstance();
    for (int keyId : store->getKeyIdsInTable("Store")) {
        auto* row = store->getDataEntity<StoreData>("Store", keyId);
        // A row with platform -1 is kept on every platform; any other value must equal kPlatform.
        // With kPlatform at 2, rows marked -1 or 2 stay and a row marked 3 is skipped.
        if (!row || (row->getPlatform() != -1 && row->getPlatform() != DataManager::kPlatform)) continue;
        CommodityDataManager* c = CommodityDataManager::create(keyId);
        if (!c) continue;
        // The map holds one reference per entry. If the key is already there, as when this runs
        // twice, the old object is released and the new one takes its place.
        c->retain();
        auto it = _commodities.find(keyId);
        if (it != _commodities.end()) {
            it->second->release();
            it->second = c;
        } else {
            _commodities.emplace(keyId, c);
        }
    }
}

std::vector<int> GameSession::getPaymentCommodityAllKeys() {
    std::vector<int> keys;
    keys.reserve(_commodities.size());
    for (const auto& kv : _commodities) keys.push_back(kv.first);
    return keys;
}

// The result is borrowed from the session and must not be released by the caller; an unknown key
// gives null.
PaymentCommodity* GameSession::getPaymentCommodity(int keyId) {
    auto it = _commodities.find(keyId);
    return it == _commodities.end() ? nullptr : it->second;
}
