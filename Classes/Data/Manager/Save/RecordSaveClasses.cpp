/*
 * Ties five save names to the record classes built for them, the arena record included. The
 * strings are lookup keys, so a changed one no longer matches older rows.
 */
#include "Data/Manager/Save/RecordSaveClasses.h"

#include "Data/Manager/Role/HunshiDataManager.h"
#include "Data/Manager/Player/IArenaDataManager.h"
#include "Data/Manager/Player/ItemDataManager.h"
#include "Data/Manager/Player/MoneyDataManager.h"
#include "Data/Manager/Player/PlayerDataManager.h"
#include "Data/Manager/Save/SaveTargetRegistry.h"

void registerRecordSaveClasses() {
    SaveTargetRegistry::registerClass<PlayerDataManager>("Player");
    SaveTargetRegistry::registerClass<HunshiDataManager>("Hunshi");
    SaveTargetRegistry::registerClass<ItemDataManager>("Item");
    SaveTargetRegistry::registerClass<MoneyDataManager>("Money");
    // Registration needs only the public constructor without arguments; create with its id and
    // level is not used here.
    SaveTargetRegistry::registerClass<IArenaDataManager>("IArena");
}
