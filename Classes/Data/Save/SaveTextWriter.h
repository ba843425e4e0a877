#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/AntiCheatingValue.h"

// The compact JSON text of a save, byte for byte as rapidjson's writer gives
// it, with numbers formatted by std::to_chars, on memory kept from save to
// save. Commas between members are the caller's; the value writers put none.
class SaveTextWriter {
public:
    void clear() { _size = 0; }
    // Drops what was written past size.
    void truncate(size_t size) {
        if (size < _size) _size = size;
    }
    const char* data() const { return _buffer.data(); }
    size_t size() const { return _size; }

    void put(char c) { *room(1) = c, ++_size; }
    void raw(const char* text, size_t size);
    // "name": with the name escaped.
    void key(const char* name, size_t size);
    // "123": for a key id.
    void key(int keyId);
    void string(const char* text, size_t size);
    // Any value; a number that is no finite one is written as null, which
    // reads back as a member of the wrong kind instead of breaking the file.
    void value(const rapidjson::Value& v);
    void number(int v);
    void number(int64_t v);
    void number(uint64_t v);
    void number(double v);

    // The text of one value, as value writes it.
    static std::string textOf(const rapidjson::Value& v);

private:
    char* room(size_t size) {
        if (_buffer.size() - _size < size) grow(size);
        return _buffer.data() + _size;
    }
    void grow(size_t size);

    std::vector<char> _buffer;
    size_t _size = 0;
};

// One row object written straight as text, member by member, as the row's
// setJsonMember calls would build it and the writer would then write it: the
// same member order and number forms. Names are not checked for repeats: a
// class whose encode writes a member twice keeps to encode.
class SaveRowText {
public:
    // Opens the object.
    explicit SaveRowText(SaveTextWriter& writer) : _w(writer) { _w.put('{'); }
    // Closes it.
    void end() { _w.put('}'); }
    SaveTextWriter& writer() { return _w; }

    void member(const char* name, int v) { name_(name), _w.number(v); }
    void member(const char* name, float v) { name_(name), _w.number(double(v)); }
    void member(const char* name, long long v) { name_(name), _w.number(int64_t(v)); }
    void member(const char* name, long v) { member(name, (long long)v); }
    void member(const char* name, const std::string& v) { name_(name), _w.string(v.data(), v.size()); }
    void member(const char* name, const char* v) { member(name, std::string(v ? v : "")); }
    void member(const char* name, const ACInt& v) { member(name, v.get()); }
    void member(const char* name, const ACFloat& v) { member(name, v.get()); }
    void member(const char* name, const ACInt64& v) { member(name, v.get()); }
    void member(const char* name, const std::map<int, int>& v) { intMap(name, v); }
    void member(const char* name, const std::map<int, ACInt>& v) { intMap(name, v); }
    void member(const char* name, const std::map<int, float>& v) { floatMap(name, v); }
    void member(const char* name, const std::map<int, ACFloat>& v) { floatMap(name, v); }
    void member(const char* name, const std::vector<int>& v) { intList(name, v); }
    void member(const char* name, const std::vector<ACInt>& v) { intList(name, v); }

    // A nested object under a name or a key id; the caller ends it.
    SaveRowText object(const char* name) { return name_(name), SaveRowText(_w); }
    SaveRowText object(int keyId) {
        if (!_first) _w.put(',');
        _first = false;
        _w.key(keyId);
        return SaveRowText(_w);
    }

private:
    void name_(const char* name) {
        if (!_first) _w.put(',');
        _first = false;
        _w.key(name, std::strlen(name));
    }
    template <class M>
    void intMap(const char* name, const M& m) {
        map(name, m, [this](const auto& v) { _w.number(int(v)); });
    }
    template <class M>
    void floatMap(const char* name, const M& m) {
        map(name, m, [this](const auto& v) { _w.number(double(float(v))); });
    }
    template <class M, class WriteValue>
    void map(const char* name, const M& m, WriteValue&& value) {
        name_(name);
        _w.put('{');
        bool first = true;
        for (const auto& kv : m) {
            if (!first) _w.put(',');
            first = false;
            _w.key(kv.first);
            value(kv.second);
        }
        _w.put('}');
    }
    template <class V>
    void intList(const char* name, const V& list) {
        name_(name);
        _w.put('[');
        bool first = true;
        for (const auto& e : list) {
            if (!first) _w.put(',');
            first = false;
            _w.number(int(e));
        }
        _w.put(']');
    }

    SaveTextWriter& _w;
    bool _first = true;
};
