// The table file: readable tables, scrambled as the build does, through the loader's entry point.
#include "Base/Util/Scramble.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "FuzzTarget.h"

SM_FUZZ_TARGET(table) {
    fuzz::freshRuntime();
    std::string file = scrambleText(fuzz::text(data, size));
    fuzz::writeInput("Prototype.data", reinterpret_cast<const uint8_t*>(file.data()), file.size());
    PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
    PrototypeDataManager::destoryInstance();
    return 0;
}
