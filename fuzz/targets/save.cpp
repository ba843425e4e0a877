// The game's save: readable JSON, scrambled as the game writes it, loaded by the hub as at start-up.
#include "Base/Util/Scramble.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveManager.h"
#include "FuzzTarget.h"
#include "Platform/PaymentManager.h"
#include "engine/HostHooks.h"

SM_FUZZ_TARGET(save) {
    fuzz::freshRuntime();
    // The sample tables once; they outlive every input.
    static const bool tables = [] {
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        return true;
    }();
    (void)tables;
    PaymentManager::getInstance()->setUserName("fuzz");
    std::string file = scrambleText(fuzz::text(data, size));
    fuzz::writeInput("save_fuzz.data", reinterpret_cast<const uint8_t*>(file.data()), file.size());
    auto* hub = DataManager::getInstance();
    hub->onPrototypeDataLoaded();
    GameSession::getInstance()->startGame();
    GameSession::getInstance()->enterGame();
    engine::host::stepFrames(2);
    SaveManager::getInstance()->saveAllTargets();
    // The loading scene's log-out steps.
    SaveManager::destroyInstance();
    GameSession::end();
    engine::host::step();
    PaymentManager::destroyInstance();
    return 0;
}
