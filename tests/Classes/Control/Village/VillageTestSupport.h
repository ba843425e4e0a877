#pragma once
// The sample tables, a player record on the town, a running scene holding the
// field map, and a fixed seed.
#include <string>
#include <vector>

#include "Base/Event/RewardEvents.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageSpriteCache.h"
#include "Control/Village/VillageSpriteTileControler.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/IArenaDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "EventRecorder.h"
#include "TestEnv.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace villagetest {

constexpr int kTown = 20002;
constexpr int kWild = 20003;

class VillageTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        engine::seedRandom(20261227);
        // The game's start-up adds the field's folder to the search folders.
        engine::FileUtils::getInstance()->addSearchPath("village/");
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        player = PlayerDataManager::create();
        player->retain();
        player->setSpriteId(100001);
        player->setCurMapId(kTown);
        player->setCurPosition(engine::Vec2(176, 464));  // tile (5, 5) of the town
        player->setCurFaceState(2);
        VillageMapControler::setPlayerRecord(player);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::host::step();
        map = VillageMapControler::getInstance();
        scene->addChild(map);
        recorder = std::make_unique<eventtest::EventRecorder>();
        recorder->listen<AddDropItemsEvent>("AddDropItemsEvent", [](AddDropItemsEvent* e) {
            std::string s;
            for (auto* d : e->getDropItemList()) s += (s.empty() ? "" : ",") + std::to_string(d->getItemId()) + "x" + std::to_string(d->getItemCount());
            return s;
        });
    }
    void TearDown() override {
        recorder.reset();
        if (TaskManager::isInstance()) TaskManager::destroyInstance();
        VillageMapControler::destroyInstance();
        VillageSpriteTileDataControler::destroyInstance();
        VillageMapControler::hooks() = VillageMapHooks();
        VillageMapControler::setPlayerRecord(nullptr);
        player->release();
        PrototypeDataManager::destoryInstance();
        testenv::EngineTest::TearDown();
    }

    // The loading scene's road: one step per frame, step 0 only on a change.
    void load(bool change = true) {
        for (int step = change ? 0 : 1; step <= 6; ++step) {
            map->loadingMapProcess(step);
            engine::host::step();
        }
        recorder->clear();  // the arrival notices have tests of their own
    }
    void enterMap(int exitId) {
        map->changeMap(exitId);
        load(true);
    }
    // Only the lines of one event class.
    std::vector<std::string> linesOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    static engine::Vec2 tile(float x, float y) { return engine::Vec2(x, y); }
    // Puts a map file of the test's own in front of the sample one of that name.
    void overrideMapFile(const std::string& name, const std::string& text) {
        std::string folder = writable() + "override/";
        engine::FileUtils::getInstance()->createDirectory(folder + "village/");
        testenv::writeFile(folder + name, text);
        engine::FileUtils::getInstance()->addSearchPath(folder, true);
    }

    PlayerDataManager* player = nullptr;
    engine::Scene* scene = nullptr;
    VillageMapControler* map = nullptr;
    std::unique_ptr<eventtest::EventRecorder> recorder;
};

}  // namespace villagetest
