/*
 * Maps save table names to the factories that build their targets. Registration checks a name
 * against the fixed table list, and create later looks the factory up and checks what it built.
 * The factory map is one static shared by these methods, with no lock of its own.
 */
#include "Data/Save/SaveTargetRegistry.h"

#include <map>

#include "Data/Save/SaveDataTarget.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace {

// Built on first call, so a registration made during static initialisation still finds a
// constructed map.
std::map<std::string, SaveTargetRegistry::Factory>& factories() {
    static std::map<std::string, SaveTargetRegistry::Factory> m;
    return m;
}

}  // namespace

const std::vector<std::string>& SaveTargetRegistry::tableNames() {
    static const std::vector<std::string> names = {
        "Achievement", "AuctionHouse", "BranchTask", "DailyTask", "ForgingTask", "Hunshi", "IArena",
        "Item",        "MainTask",     "Money",      "Order",     "OrderMark",   "Player",      "PlotEvent"};
    return names;
}

SaveTargetRegistry::File SaveTargetRegistry::fileOfTable(const std::string& tableName) {
    // Tested before the list, which also holds "Order" and would answer Game for it. The match is
    // exact, so "OrderMark" is Game.
    if (tableName == "Order") return File::Order;
    for (const auto& n : tableNames())
        if (n == tableName) return File::Game;
    return File::None;
}

bool SaveTargetRegistry::registerFactory(const std::string& tableName, Factory factory) {
    if (fileOfTable(tableName) == File::None) {
        engine::log("save: no save table \"%s\", factory refused", tableName.c_str());
        return false;
    }
    if (!factory) {
        engine::log("save: empty factory for \"%s\" refused", tableName.c_str());
        return false;
    }
    factories()[tableName] = std::move(factory);
    return true;
}

void SaveTargetRegistry::unregisterFactory(const std::string& tableName) { factories().erase(tableName); }

bool SaveTargetRegistry::hasFactory(const std::string& tableName) { return factories().count(tableName) != 0; }

engine::Ref* SaveTargetRegistry::create(const std::string& tableName, int keyId) {
    auto it = factories().find(tableName);
    if (it == factories().end()) return nullptr;
    engine::Ref* obj = it->second(keyId);
    // A null from the factory passes through unlogged; an object of the wrong type gives back its
    // reference here, or it would leak.
    if (obj && !dynamic_cast<SaveDataTarget*>(obj)) {
        engine::log("save: factory of \"%s\" built no save target", tableName.c_str());
        obj->release();
        return nullptr;
    }
    return obj;
}
