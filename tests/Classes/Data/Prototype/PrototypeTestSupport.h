#pragma once
#include <string>

#include "Base/Util/Scramble.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveCheck.h"
#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/MainThread.h"

// A fresh table store per test, and a way to give it a data file of its own.
class PrototypeStoreTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        PrototypeDataManager::destoryInstance();
    }
    void TearDown() override {
        // A worker still running would report into the next test.
        engine::host::runUntil([] { return engine::liveWorkers() == 0; }, 100000000);
        PrototypeDataManager::destoryInstance();
        engine::setWorkerMode(engine::WorkerMode::Threaded);
        testenv::EngineTest::TearDown();
    }
    // Packed as the data tool packs the tables: scrambled, with the check value.
    static std::string packed(const std::string& json) {
        return savecheck::sealedText(json.data(), json.size(), true);
    }
    // A scrambled word that is no packed text, with the check value of its bytes.
    static std::string sealedWord(std::string word) {
        savecheck::appendSeal(word, word.size());
        return word;
    }
    std::string writeData(const std::string& json, const std::string& name = "Prototype.data") {
        std::string path = writable() + name;
        testenv::writeFile(path, packed(json));
        return path;
    }
    PrototypeDataManager* loadText(const std::string& json) {
        auto* store = PrototypeDataManager::getInstance();
        store->initDataMap(writeData(json));
        return store;
    }
};

struct CountingDelegate : PrototypeDataManagerDelegate {
    int calls = 0;
    void onPrototypeDataLoaded() override { ++calls; }
};
