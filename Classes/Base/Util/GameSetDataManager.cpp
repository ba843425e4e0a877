/*
 * Keeps two sound switches and the control type in memory and mirrors them in the UserDefault
 * store. init() sets the defaults and then loads over them; the first start finds no marker and
 * writes the defaults out instead. Setters change memory only, so a save method has to follow for
 * a change to outlast the run. saveData() writes everything, the numbered variants a single
 * setting.
 */
#include "Base/Util/GameSetDataManager.h"

#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {
const char* const kFileExist = "fileExist";
const char* const kPlayBg = "playBg";
const char* const kPlayEffect = "playEffect";
const char* const kControlType = "controlType";
}  // namespace

bool GameSetDataManager::init() {
    // The defaults must be in place before loadData(), which uses the current members both as the
    // values to write on a first start and as fallbacks for missing keys.
    _isPlayBg = true;
    _isPlayEffect = true;
    _controlType = 1;
    loadData();
    return true;
}

void GameSetDataManager::loadData() {
    auto* store = engine::UserDefault::getInstance();
    // The marker tells a first start from a store that already holds settings.
    if (!store->getBoolForKey(kFileExist)) {
        saveData();
        return;
    }
    // A setting a salvaged file lost keeps the first start's default.
    _isPlayBg = store->getBoolForKey(kPlayBg, _isPlayBg);
    _isPlayEffect = store->getBoolForKey(kPlayEffect, _isPlayEffect);
    _controlType = store->getIntegerForKey(kControlType, _controlType);
    // An unknown type is corrected in memory only; the stored number stays until the control type
    // is saved again.
    if (_controlType != 0 && _controlType != 1) {
        engine::log("settings: control type %d is unknown, the joystick is used", _controlType);
        _controlType = 1;
    }
}

void GameSetDataManager::saveData() {
    auto* store = engine::UserDefault::getInstance();
    // Only this method sets the marker; the single-setting saves rely on loadData() having run
    // before.
    store->setBoolForKey(kFileExist, true);
    store->setBoolForKey(kPlayBg, _isPlayBg);
    store->setBoolForKey(kPlayEffect, _isPlayEffect);
    store->setIntegerForKey(kControlType, _controlType);
    store->flush();
}

void GameSetDataManager::saveData1() {
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kPlayBg, _isPlayBg);
    store->flush();
}

void GameSetDataManager::saveData2() {
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kPlayEffect, _isPlayEffect);
    store->flush();
}

void GameSetDataManager::saveData3() {
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kControlType, _controlType);
    store->flush();
}

bool GameSetDataManager::getIsPlayBg() const { return _isPlayBg; }
void GameSetDataManager::setIsPlayBg(bool on) { _isPlayBg = on; }
bool GameSetDataManager::getIsPlayEffect() const { return _isPlayEffect; }
void GameSetDataManager::setIsPlayEffect(bool on) { _isPlayEffect = on; }
int GameSetDataManager::getControlType() const { return _controlType; }
void GameSetDataManager::setControlType(int type) { _controlType = type; }
