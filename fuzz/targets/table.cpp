// The table file: readable tables, packed as the data tool packs them, through the loader's entry point.
// The packed file is whole; the same file without its check value, or with its ending's "=" changed, is
// always damaged.
#include <cstdlib>

#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveCheck.h"
#include "FuzzTarget.h"

namespace {
bool loadIsDamaged(const std::string& file) {
    fuzz::writeInput("Prototype.data", reinterpret_cast<const uint8_t*>(file.data()), file.size());
    PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
    const bool damaged = PrototypeDataManager::getInstance()->lastLoadWasDamaged();
    PrototypeDataManager::destoryInstance();
    return damaged;
}
}  // namespace

SM_FUZZ_TARGET(table) {
    fuzz::freshRuntime();
    const std::string plain = fuzz::text(data, size);
    const std::string packed = savecheck::sealedText(plain.data(), plain.size(), true);
    if (loadIsDamaged(packed) != plain.empty()) abort();  // an empty text packs to no word
    if (plain.empty()) return 0;
    if (!loadIsDamaged(packed.substr(0, packed.size() - savecheck::kSealSize))) abort();
    std::string changed = packed;
    changed[changed.size() - savecheck::kSealSize] = '9';
    if (!loadIsDamaged(changed)) abort();
    return 0;
}
