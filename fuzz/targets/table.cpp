// The table file: readable tables, packed as the data tool packs them, through the loader's entry point.
// The packed file is whole; the same file without its check value, or with its ending's "=" changed,
// never gives tables that are not flagged as damaged.
#include <cstdlib>

#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveCheck.h"
#include "FuzzTarget.h"

namespace {
struct Load {
    bool damaged, tables;
};
Load load(const std::string& file) {
    fuzz::writeInput("Prototype.data", reinterpret_cast<const uint8_t*>(file.data()), file.size());
    auto* store = PrototypeDataManager::getInstance();
    store->initDataMap("Prototype.data");
    const Load l{store->lastLoadWasDamaged(), store->lastLoadGaveTables()};
    PrototypeDataManager::destoryInstance();
    return l;
}
}  // namespace

SM_FUZZ_TARGET(table) {
    fuzz::freshRuntime();
    const std::string plain = fuzz::text(data, size);
    if (plain.empty()) return 0;  // an empty text packs to no word
    const std::string packed = savecheck::sealedText(plain.data(), plain.size(), true);
    if (load(packed).damaged) abort();
    std::string changed = packed;
    changed[changed.size() - savecheck::kSealSize] = '9';
    for (const std::string& file : {packed.substr(0, packed.size() - savecheck::kSealSize), changed}) {
        const Load l = load(file);
        if (l.tables && !l.damaged) abort();
    }
    return 0;
}
