// The settings file, read by the settings store and the sound and control switches.
#include "Base/Util/GameSetDataManager.h"
#include "FuzzTarget.h"
#include "engine/UserDefault.h"

SM_FUZZ_TARGET(settings) {
    fuzz::freshRuntime();
    fuzz::writeInput("UserDefault.json", data, size);
    auto* store = engine::UserDefault::getInstance();
    store->reload();
    auto* set = GameSetDataManager::getInstance();
    set->getIsPlayBg();
    set->getIsPlayEffect();
    set->getControlType();
    store->getFloatForKey("controlType");
    store->getStringForKey("playBg");
    set->saveData();
    GameSetDataManager::destroyInstance();
    return 0;
}
