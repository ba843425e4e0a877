// The continue road: a saved game (readable JSON, scrambled as the game writes it) loaded by the hub,
// continued on its own map through the loading steps, walked a little and saved; that save loaded
// again and saved once more. Nothing the game wrote may be lost on the way: the two saves are equal.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "Base/Util/Scramble.h"
#include "Control/Session/GameSession.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Hub/DataManager.h"
#include "Data/Save/SaveManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "FuzzTarget.h"
#include "Platform/PaymentManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace {

// The hub of one start: the save loaded, the game entered.
DataManager* startHub() {
    PaymentManager::getInstance()->setUserName("fuzz");
    auto* hub = DataManager::getInstance();
    hub->onPrototypeDataLoaded();
    GameSession::getInstance()->startGame();
    GameSession::getInstance()->enterGame();
    return hub;
}

// The save store's file as the game wrote it, readable.
std::string savedText() {
    auto* fu = engine::FileUtils::getInstance();
    std::string bytes = fu->getStringFromFile(fu->getWritablePath() + SaveManager::getInstance()->getGameFileName());
    return descrambleText(bytes);
}

void logOut() {
    SaveManager::destroyInstance();
    GameSession::end();
    engine::host::step();
}

}  // namespace

SM_FUZZ_TARGET(continued) {
    fuzz::freshRuntime();
    static const bool tables = [] {
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        return true;
    }();
    (void)tables;
    // A fixed day: the two starts must not see a new day between them.
    engine::setWallClock(engine::WallClockMode::Fixed, 1767225600000LL);
    engine::FileUtils::getInstance()->addSearchPath("village/");
    std::string file = scrambleText(fuzz::text(data, size));
    fuzz::writeInput("save_fuzz.data", reinterpret_cast<const uint8_t*>(file.data()), file.size());

    startHub();
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::host::step();
    auto* map = VillageMapControler::getInstance();
    scene->addChild(map);
    for (int step = 1; step <= 6; ++step) {
        map->loadingMapProcess(step);
        engine::host::step();
    }
    for (int face = 1; face <= 4; ++face) {
        map->playerWalk(face);
        engine::host::stepFrames(8);
    }
    map->playerWalkEnd();
    engine::host::stepFrames(2);
    map->setPlayerSaveData();
    SaveManager::getInstance()->saveAllTargets();
    const std::string first = savedText();
    VillageMapControler::destroyInstance();
    VillageSpriteTileDataControler::destroyInstance();
    VillageMapControler::hooks() = VillageMapHooks();
    logOut();

    startHub();
    SaveManager::getInstance()->saveAllTargets();
    const std::string second = savedText();
    logOut();
    PaymentManager::destroyInstance();
    engine::setWallClock(engine::WallClockMode::Real);
    // The same rows and members, in whatever order the store keeps them.
    rapidjson::Document a, b;
    a.Parse(first.c_str());
    b.Parse(second.c_str());
    if (a.HasParseError() != b.HasParseError() || !(a == b)) {
        fprintf(stderr, "continue: the save changed across a load\nfirst:  %s\nsecond: %s\n", first.c_str(),
                second.c_str());
        abort();
    }
    return 0;
}
