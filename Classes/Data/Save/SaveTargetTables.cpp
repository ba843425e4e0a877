/*
 * Holds the live targets of one save file by table name and key id, with one reference to each,
 * and beside them rows kept as text. Adding, removing or replacing a target drops the kept text
 * for the same key, so a stale row cannot stand beside it. Targets are released only after the
 * maps have let go of them, because a destructor may call back in.
 */
#include "Data/Save/SaveTargetTables.h"

#include "Data/Save/SaveDataTarget.h"
#include "engine/Log.h"
#include "engine/Ref.h"

SaveTargetTables::~SaveTargetTables() { clear(); }

bool SaveTargetTables::add(const std::string& tableName, int keyId, engine::Ref* target) {
    SaveDataTarget* t = target ? dynamic_cast<SaveDataTarget*>(target) : nullptr;
    if (!t) {
        engine::log("save: (\"%s\", %d) is no save target, not registered", tableName.c_str(), keyId);
        return false;
    }
    // Retained before the old one is released, so adding the object already stored under this key
    // does not destroy it.
    target->retain();
    forget(tableName, keyId);
    Entry& e = _tables[tableName][keyId];
    engine::Ref* old = e.ref;
    e.ref = target;
    e.target = t;
    // Released last: the old target's destructor may call back into the registry.
    if (old) old->release();
    return true;
}

void SaveTargetTables::remove(const std::string& tableName, int keyId) {
    forget(tableName, keyId);
    auto it = _tables.find(tableName);
    if (it == _tables.end()) return;
    auto e = it->second.find(keyId);
    if (e == it->second.end()) return;
    engine::Ref* old = e->second.ref;
    // Erased before the release, so a destructor that calls back finds no entry, and the iterator
    // is not used afterwards.
    it->second.erase(e);
    old->release();
}

SaveDataTarget* SaveTargetTables::get(const std::string& tableName, int keyId) const {
    auto it = _tables.find(tableName);
    if (it == _tables.end()) return nullptr;
    auto e = it->second.find(keyId);
    return e == it->second.end() ? nullptr : e->second.target;
}

engine::Ref* SaveTargetTables::getRef(const std::string& tableName, int keyId) const {
    auto it = _tables.find(tableName);
    if (it == _tables.end()) return nullptr;
    auto e = it->second.find(keyId);
    return e == it->second.end() ? nullptr : e->second.ref;
}

void SaveTargetTables::keyIds(const std::string& tableName, std::vector<int>& out) const {
    auto it = _tables.find(tableName);
    // An unknown table leaves out as it was, while a known table with no rows left empties it.
    if (it == _tables.end()) return;
    out.clear();
    out.reserve(it->second.size());
    for (const auto& kv : it->second) out.push_back(kv.first);
}

void SaveTargetTables::releaseTable(Table& table) {
    Table old;
    // Swapped into a local so that callbacks during the releases cannot disturb the loop.
    old.swap(table);
    for (auto& kv : old) kv.second.ref->release();
}

void SaveTargetTables::clear() {
    _kept.clear();
    std::map<std::string, Table> old;
    old.swap(_tables);
    for (auto& kv : old) releaseTable(kv.second);
}

// Takes over the references the incoming table holds, without retaining again; the caller must not
// release them.
void SaveTargetTables::replaceTable(const std::string& tableName, Table table) {
    _kept.erase(tableName);
    Table old;
    old.swap(_tables[tableName]);
    _tables[tableName] = std::move(table);
    releaseTable(old);
}

size_t SaveTargetTables::targetCount() const {
    size_t n = 0;
    for (const auto& kv : _tables) n += kv.second.size();
    return n;
}

void SaveTargetTables::keepRow(const std::string& tableName, int keyId, std::string text) {
    _kept[tableName][keyId] = std::move(text);
}

size_t SaveTargetTables::keptCount() const {
    size_t n = 0;
    for (const auto& kv : _kept) n += kv.second.size();
    return n;
}

void SaveTargetTables::forget(const std::string& tableName, int keyId) {
    if (_kept.empty()) return;
    auto it = _kept.find(tableName);
    if (it == _kept.end()) return;
    it->second.erase(keyId);
    // Empty inner maps go too, so the early return above works again once the last kept row is
    // gone.
    if (it->second.empty()) _kept.erase(it);
}
