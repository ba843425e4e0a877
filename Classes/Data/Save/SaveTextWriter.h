#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

// The compact JSON text of a save, byte for byte as rapidjson's writer gives
// it, with numbers formatted by std::to_chars, on memory kept from save to
// save. Commas between members are the caller's; the value writers put none.
class SaveTextWriter {
public:
    void clear() { _size = 0; }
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
