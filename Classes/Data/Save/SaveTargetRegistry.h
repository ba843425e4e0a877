#pragma once
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace engine {
class Ref;
}

// The save tables and the factories that their owners join. A factory returns a
// fresh object (one reference for the caller) that also implements SaveDataTarget,
// or null when it refuses the key id. Registration is by explicit call from the
// owning subsystem's start-up, not by static objects, which a static library drops.
class SaveTargetRegistry {
public:
    using Factory = std::function<engine::Ref*(int keyId)>;

    enum class File { None, Game, Order };

    // "Order" belongs to the order file, the other twelve tables to the game file.
    static File fileOfTable(const std::string& tableName);
    static const std::vector<std::string>& tableNames();

    // Refused, with a log line, for a name outside the save tables or an empty factory.
    // A second registration for a table replaces the first.
    static bool registerFactory(const std::string& tableName, Factory factory);
    static void unregisterFactory(const std::string& tableName);
    static bool hasFactory(const std::string& tableName);

    static engine::Ref* create(const std::string& tableName, int keyId);

    // For classes built with their constructor alone.
    template <class T>
    static bool registerClass(const std::string& tableName) {
        return registerFactory(tableName, [](int) -> engine::Ref* { return new (std::nothrow) T(); });
    }
};
