#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Ref;
}
class SaveDataTarget;

// The registry of one save file: table name to the targets by key id. Every
// entry holds one reference; tables iterate in ascending name order.
class SaveTargetTables {
public:
    struct Entry {
        engine::Ref* ref = nullptr;
        SaveDataTarget* target = nullptr;
    };
    using Table = std::unordered_map<int, Entry>;

    SaveTargetTables() = default;
    ~SaveTargetTables();
    SaveTargetTables(const SaveTargetTables&) = delete;
    SaveTargetTables& operator=(const SaveTargetTables&) = delete;

    // Refused with a log line when target is null or implements no SaveDataTarget;
    // an entry already at the key is released and replaced.
    bool add(const std::string& tableName, int keyId, engine::Ref* target);
    void remove(const std::string& tableName, int keyId);
    SaveDataTarget* get(const std::string& tableName, int keyId) const;
    engine::Ref* getRef(const std::string& tableName, int keyId) const;
    // Leaves out untouched when the table is absent.
    void keyIds(const std::string& tableName, std::vector<int>& out) const;
    void clear();
    // Replaces a whole table (the entries' references move in).
    void replaceTable(const std::string& tableName, Table table);

    const std::map<std::string, Table>& tables() const { return _tables; }
    size_t targetCount() const;

private:
    static void releaseTable(Table& table);
    std::map<std::string, Table> _tables;
};
