/*
 * Pairs each record name with the class given as template argument, which is why the full class
 * headers are included here; another kind of record joins by one more line.
 */
#include "Data/Save/RecordSaveClasses.h"

#include "Data/Player/IArenaDataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/MoneyDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Save/SaveTargetRegistry.h"

void registerRecordSaveClasses() {
    SaveTargetRegistry::registerClass<PlayerDataManager>("Player");
    SaveTargetRegistry::registerClass<HunshiDataManager>("Hunshi");
    SaveTargetRegistry::registerClass<ItemDataManager>("Item");
    SaveTargetRegistry::registerClass<MoneyDataManager>("Money");
    SaveTargetRegistry::registerClass<IArenaDataManager>("IArena");
}
