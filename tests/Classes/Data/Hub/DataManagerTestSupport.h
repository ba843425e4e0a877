#pragma once
#include <string>
#include <vector>

#include "Base/Util/TextUtil.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveManager.h"
#include "Platform/PaymentManager.h"
#include "TestEnv.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Random.h"

// The sample tables loaded through the hub, a fixed seed and a logged-in user.
class HubTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        engine::setWorkerMode(engine::WorkerMode::Inline);
        engine::seedRandom(20261227);
        PaymentManager::getInstance()->setUserName("tester");
        loadTables();
    }
    void TearDown() override {
        logOut();
        if (PaymentManager::isInstance()) PaymentManager::destroyInstance();
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
        engine::setWorkerMode(engine::WorkerMode::Threaded);
        testenv::EngineTest::TearDown();
    }
    static DataManager* hub() { return DataManager::getInstance(); }
    static void loadTables() {
        hub()->initPrototypeData();
        ASSERT_TRUE(engine::host::runUntil([] { return hub()->getIsPrototypeDataInited(); }, 10));
    }
    // The loading scene's log-out steps: the save store first, then the session.
    static void logOut() {
        if (SaveManager::isInstance()) SaveManager::destroyInstance();
        GameSession::end();
        engine::host::step();
    }
    static void newGame() {
        GameSession::getInstance()->startGame();
        ASSERT_TRUE(hub()->getIsDataInited());
        ASSERT_NE(hub()->getPlayerDataManager(), nullptr);
    }
    // A kill, then a start as the game makes one: the hub and the save store go without
    // writing anything more, and the tables are read again from the file found now.
    static void restart() {
        logOut();
        PaymentManager::getInstance()->setUserName("tester");
        PrototypeDataManager::destoryInstance();
        loadTables();
        newGame();
    }
    // The game data the next table load reads: a file in the writable folder
    // found before the sample one.
    void damageGameData(const std::string& bytes) const {
        testenv::writeFile(writable() + "Prototype.data", bytes);
        auto* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        if (paths.empty() || paths.front() != writable()) {
            paths.insert(paths.begin(), writable());
            files->setSearchPaths(paths);
        }
    }
    // The sample game data with one byte changed: it fails its check value.
    static std::string sampleGameDataChanged() {
        std::string bytes = testenv::readFile(testenv::sampleResources() + "/Prototype.data");
        if (!bytes.empty()) bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'A' ? 'B' : 'A';
        return bytes;
    }
    // A new game for the screens: their layouts on the search path, the writable folder before
    // everything, an empty running scene.
    void newGameOnScene() {
        newGame();
        auto* files = engine::FileUtils::getInstance();
        files->addSearchPath("ui");
        std::vector<std::string> paths = files->getSearchPaths();
        paths.insert(paths.begin(), writable());
        files->setSearchPaths(paths);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::host::step();
    }
};
