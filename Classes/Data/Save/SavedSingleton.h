#pragma once
#include "Base/Util/Singleton.h"
#include "Data/Save/SaveManager.h"

// A singleton that is also a save target: getInstance() takes the object the
// save store decoded (or makes one and hands it to the store), then init():
//
//   class PlotEventManager : public engine::Ref, public SaveDataTarget {
//       GAME_SAVED_SINGLETON(PlotEventManager, "PlotEvent", 10001);
#define GAME_SAVED_SINGLETON(Class, table, keyId)                                          \
    GAME_SINGLETON_MADE(Class, savedSingletonOf(table, keyId), instance->init())           \
private:                                                                                   \
    static Class* savedSingletonOf(const char* tableName, int key) {                       \
        auto* store = SaveManager::getInstance();                                          \
        if (auto* loaded = dynamic_cast<Class*>(store->getSaveDataTarget(tableName, key))) { \
            loaded->retain();                                                              \
            return loaded;                                                                 \
        }                                                                                  \
        auto* made = new Class();                                                          \
        store->addSaveDataTarget(tableName, key, made);                                    \
        return made;                                                                       \
    }                                                                                      \
                                                                                           \
public:
