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
//
// Beside the targets it keeps the rows of the file that no target claimed at
// the load (no factory, or one that refused the key id, as when the game's
// tables could not be read), as their text, so that a save writes them back
// as they were. A target added or removed at a kept row's key replaces it.
class SaveTargetTables {
public:
    struct Entry {
        engine::Ref* ref = nullptr;
        SaveDataTarget* target = nullptr;
    };
    using Table = std::unordered_map<int, Entry>;
    using KeptRows = std::map<int, std::string>;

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
    // Replaces a whole table (the entries' references move in) and drops its kept rows.
    void replaceTable(const std::string& tableName, Table table);

    const std::map<std::string, Table>& tables() const { return _tables; }
    size_t targetCount() const;

    // A row no target claimed, as its compact JSON text (an object).
    void keepRow(const std::string& tableName, int keyId, std::string text);
    const std::map<std::string, KeptRows>& keptRows() const { return _kept; }
    size_t keptCount() const;

    // Every table with targets or kept rows in ascending name order; either
    // pointer is null when the table has none of that kind.
    template <class Fn>
    void forEachTable(Fn&& fn) const {
        auto t = _tables.begin();
        auto k = _kept.begin();
        while (t != _tables.end() || k != _kept.end()) {
            if (k == _kept.end() || (t != _tables.end() && t->first < k->first)) {
                fn(t->first, &t->second, static_cast<const KeptRows*>(nullptr));
                ++t;
            } else if (t == _tables.end() || k->first < t->first) {
                fn(k->first, static_cast<const Table*>(nullptr), &k->second);
                ++k;
            } else {
                fn(t->first, &t->second, &k->second);
                ++t;
                ++k;
            }
        }
    }

private:
    static void releaseTable(Table& table);
    void forget(const std::string& tableName, int keyId);
    std::map<std::string, Table> _tables;
    std::map<std::string, KeptRows> _kept;
};
