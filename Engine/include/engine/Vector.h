/*
 * Keeps reference-counted objects alive for as long as they are in the list, by pairing a retain
 * on the way in with a release on the way out. Null is refused on entry, so loops can use elements
 * unchecked. Removal takes the pointer out of the list before releasing it, since a release may
 * run a destructor that comes back to this list.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Log.h"
#include "engine/Ref.h"

namespace engine {

// Retaining vector: one reference per element; copies share the references.
template <class T>
class Vector {
public:
    Vector() = default;
    Vector(const Vector& o) : _data(o._data) { for (auto* p : _data) p->retain(); }
    // The references move along with the pointers, so no count changes; the source must end up
    // empty or it would release them again.
    Vector(Vector&& o) noexcept : _data(std::move(o._data)) { o._data.clear(); }
    ~Vector() { clear(); }
    Vector& operator=(const Vector& o) {
        // Retaining before clearing keeps an object found in both lists from dropping to zero in
        // between.
        if (this != &o) { for (auto* p : o._data) p->retain(); clear(); _data = o._data; }
        return *this;
    }
    Vector& operator=(Vector&& o) noexcept {
        if (this != &o) { clear(); _data = std::move(o._data); o._data.clear(); }
        return *this;
    }

    void pushBack(T obj) {
        if (!obj) { assertLog(false, "Vector: pushing a null object is refused"); return; }
        obj->retain();
        _data.push_back(obj);
    }
    void insert(size_t index, T obj) {
        if (!obj) { assertLog(false, "Vector: inserting a null object is refused"); return; }
        // Past the end means append: index 9 in a list of 3 inserts at 3.
        if (index > _data.size()) index = _data.size();
        obj->retain();
        _data.insert(_data.begin() + index, obj);
    }
    void popBack() { if (!_data.empty()) { T p = _data.back(); _data.pop_back(); p->release(); } }
    void eraseObject(T obj, bool all = false) {
        for (auto it = _data.begin(); it != _data.end();) {
            // Removes the first match unless all is set: erasing A from A, B, A leaves B, A, or
            // just B with all.
            if (*it == obj) { T p = *it; it = _data.erase(it); p->release(); if (!all) return; }
            else ++it;
        }
    }
    void erase(size_t index) {
        if (index >= _data.size()) return;
        T p = _data[index];
        _data.erase(_data.begin() + index);
        p->release();
    }
    void clear() {
        std::vector<T> old;
        // The list is already empty when the releases begin, so the loop walks a private copy.
        old.swap(_data);
        for (auto* p : old) p->release();
    }
    void replace(size_t index, T obj) {
        if (index >= _data.size() || !obj) return;
        // Retain first: replacing an element with itself then counts 1, 2, 1 and never reaches 0.
        obj->retain();
        T old = _data[index];
        _data[index] = obj;
        old->release();
    }
    // Both indexes must be below size(); no counts change.
    void swap(size_t a, size_t b) { std::swap(_data[a], _data[b]); }
    void reverse() { std::reverse(_data.begin(), _data.end()); }

    // As no element is null, null here means out of range.
    T at(size_t i) const { return i < _data.size() ? _data[i] : nullptr; }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    bool contains(T obj) const { return std::find(_data.begin(), _data.end(), obj) != _data.end(); }
    long getIndex(T obj) const {
        auto it = std::find(_data.begin(), _data.end(), obj);
        return it == _data.end() ? -1 : long(it - _data.begin());
    }

    // Const iterators, so a loop cannot overwrite a pointer behind the counts.
    typename std::vector<T>::const_iterator begin() const { return _data.begin(); }
    typename std::vector<T>::const_iterator end() const { return _data.end(); }
    const std::vector<T>& data() const { return _data; }

private:
    std::vector<T> _data;
};

}  // namespace engine
