/*
 * Ties four save names to the record classes built for them. The strings are lookup keys, so a
 * changed one would no longer match rows saved under the old name.
 */
#include "Data/Manager/RecordSaveClasses.h"

#include "Data/Manager/HunshiDataManager.h"
#include "Data/Manager/ItemDataManager.h"
#include "Data/Manager/MoneyDataManager.h"
#include "Data/Manager/PlayerDataManager.h"
#include "Data/Manager/SaveTargetRegistry.h"

void registerRecordSaveClasses() {
    SaveTargetRegistry::registerClass<PlayerDataManager>("Player");
    SaveTargetRegistry::registerClass<HunshiDataManager>("Hunshi");
    SaveTargetRegistry::registerClass<ItemDataManager>("Item");
    SaveTargetRegistry::registerClass<MoneyDataManager>("Money");
}
