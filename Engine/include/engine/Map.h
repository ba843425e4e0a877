/*
 * Holds one reference count per stored pointer: insertion and copying retain, removal and
 * destruction release, and moves hand the counts over unchanged. Null is never stored, so values
 * are called through unchecked. An entry is unlinked or overwritten before its release, since that
 * release may delete the object and run code that uses this map again.
 */
#pragma once
#include <map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// Retaining map, iterated in ascending key order.
template <class K, class V>
class Map {
public:
    Map() = default;
    Map(const Map& o) : _data(o._data) { for (auto& kv : _data) kv.second->retain(); }
    Map(Map&& o) noexcept : _data(std::move(o._data)) { o._data.clear(); }
    ~Map() { clear(); }
    Map& operator=(const Map& o) {
        if (this != &o) { for (auto& kv : o._data) kv.second->retain(); clear(); _data = o._data; }
        return *this;
    }
    Map& operator=(Map&& o) noexcept {
        if (this != &o) { clear(); _data = std::move(o._data); o._data.clear(); }
        return *this;
    }

    void insert(const K& key, V obj) {
        if (!obj) return;
        // Retaining before the old value is released lets the same object be stored again under
        // its key: a count of 1 goes to 2 and back to 1, while the reverse order would reach 0 and
        // delete it.
        obj->retain();
        auto it = _data.find(key);
        if (it != _data.end()) { V old = it->second; it->second = obj; old->release(); }
        else _data.emplace(key, obj);
    }
    size_t erase(const K& key) {
        auto it = _data.find(key);
        if (it == _data.end()) return 0;
        V p = it->second;
        _data.erase(it);
        p->release();
        return 1;
    }
    // The map is empty before any value is released, so a release that reaches
    // back into this map finds it consistent.
    void clear() {
        if (_data.empty()) return;
        std::vector<V> old;
        old.reserve(_data.size());
        for (auto& kv : _data) old.push_back(kv.second);
        _data.clear();
        for (V p : old) p->release();
    }
    // Null means the key is absent; no reference is added for the caller.
    V at(const K& key) const {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    bool contains(const K& key) const { return _data.count(key) != 0; }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    // A snapshot, so a loop over it may erase entries without invalidating its own iterator.
    std::vector<K> keys() const {
        std::vector<K> r;
        r.reserve(_data.size());
        for (auto& kv : _data) r.push_back(kv.first);
        return r;
    }
    typename std::map<K, V>::const_iterator begin() const { return _data.begin(); }
    typename std::map<K, V>::const_iterator end() const { return _data.end(); }
    typename std::map<K, V>::const_iterator find(const K& k) const { return _data.find(k); }

private:
    std::map<K, V> _data;
};

}  // namespace engine
