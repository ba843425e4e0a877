/*
 * Implements a tagged value whose _type says which storage counts: scalars in _n, text in _s,
 * containers behind three owning pointers. Constructors, assignment and reset() change the tag
 * together with the storage, and the as...() readers switch on the tag to convert. Const container
 * readers fall back to shared empty containers, while the non-const ones turn the value into the
 * container asked for. Copies are deep; a moved-from value becomes NONE.
 */
#include "engine/Value.h"

#include <cstdio>
#include <cstdlib>

#include "engine/DocumentNumber.h"

namespace engine {

const Value Value::Null;

namespace {
// The const container readers return references, so they need lasting empty objects to refer to
// when the value holds no such container.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntMap;
std::string fmtInt(long long v) { return std::to_string(v); }
// %g keeps six significant digits and drops trailing zeros: 0.50 gives "0.5" and 1234567.0 gives
// "1.23457e+06".
std::string fmtReal(double v) {
    char buf[64];
    snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}  // namespace

Value::Value() = default;
Value::Value(bool v) : _type(Type::BOOLEAN) { _n.b = v; }
Value::Value(int v) : _type(Type::INTEGER) { _n.i = v; }
Value::Value(unsigned int v) : _type(Type::UNSIGNED) { _n.u = v; }
Value::Value(float v) : _type(Type::FLOAT) { _n.f = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _n.d = v; }
// A null pointer becomes an empty STRING, not NONE; std::string must not be built from null.
Value::Value(const char* v) : _type(Type::STRING), _s(v ? v : "") {}
Value::Value(const std::string& v) : _type(Type::STRING), _s(v) {}
Value::Value(const ValueVector& v) : _type(Type::VECTOR), _vec(new ValueVector(v)) {}
Value::Value(const ValueMap& v) : _type(Type::MAP), _map(new ValueMap(v)) {}
Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP), _imap(new ValueMapIntKey(v)) {}
Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept
    : _type(other._type), _n(other._n), _s(std::move(other._s)), _vec(std::move(other._vec)),
      _map(std::move(other._map)), _imap(std::move(other._imap)) {
    // The container pointers are empty after the move, so the tag has to leave the container
    // types: operator== and getDescription() dereference by tag without a null check.
    other._type = Type::NONE;
}
Value::~Value() = default;

Value& Value::operator=(const Value& other) {
    if (this != &other) copyFrom(other);
    return *this;
}
Value& Value::operator=(Value&& other) noexcept {
    // Without this check a self-move would end with its own tag set to NONE and lose the value.
    if (this != &other) {
        _type = other._type;
        _n = other._n;
        _s = std::move(other._s);
        _vec = std::move(other._vec);
        _map = std::move(other._map);
        _imap = std::move(other._imap);
        other._type = Type::NONE;
    }
    return *this;
}

// Copies each storage member whatever the tag says. Containers are duplicated, so a later change
// to one value does not show in the other.
void Value::copyFrom(const Value& o) {
    _type = o._type;
    _n = o._n;
    _s = o._s;
    _vec.reset(o._vec ? new ValueVector(*o._vec) : nullptr);
    _map.reset(o._map ? new ValueMap(*o._map) : nullptr);
    _imap.reset(o._imap ? new ValueMapIntKey(*o._imap) : nullptr);
}

bool Value::operator==(const Value& o) const {
    // Values of different types are never equal, even if they convert alike: Value(1) and
    // Value(1.0) differ. The casts below rely on both sides having the same storage.
    if (_type != o._type) return false;
    switch (_type) {
        case Type::NONE: return true;
        case Type::BOOLEAN: return _n.b == o._n.b;
        case Type::INTEGER: return _n.i == o._n.i;
        case Type::UNSIGNED: return _n.u == o._n.u;
        case Type::FLOAT: return _n.f == o._n.f;
        case Type::DOUBLE: return _n.d == o._n.d;
        case Type::STRING: return _s == o._s;
        case Type::VECTOR: return *_vec == *o._vec;
        case Type::MAP: return *_map == *o._map;
        case Type::INT_KEY_MAP: return *_imap == *o._imap;
    }
    return false;
}

bool Value::asBool() const {
    switch (_type) {
        case Type::BOOLEAN: return _n.b;
        case Type::INTEGER: return _n.i != 0;
        case Type::UNSIGNED: return _n.u != 0;
        case Type::FLOAT: return _n.f != 0;
        case Type::DOUBLE: return _n.d != 0;
        // Only "", "0" and "false" read as false; "0.0" and "False" are true.
        case Type::STRING: return !(_s.empty() || _s == "0" || _s == "false");
        default: return false;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::BOOLEAN: return _n.b ? 1 : 0;
        case Type::INTEGER: return _n.i;
        case Type::UNSIGNED: return narrowToInt(double(_n.u), "Value::asInt");
        case Type::FLOAT: return narrowToInt(double(_n.f), "Value::asInt");
        case Type::DOUBLE: return narrowToInt(_n.d, "Value::asInt");
        // strtoll stops at the first character that is no digit, so "12px" gives 12 and "px" gives
        // 0.
        case Type::STRING: return narrowToInt(double(strtoll(_s.c_str(), nullptr, 10)), "Value::asInt");
        default: return 0;
    }
}

unsigned int Value::asUnsignedInt() const {
    switch (_type) {
        // Returned directly, since going through asInt() would narrow values above the int range.
        case Type::UNSIGNED: return _n.u;
        case Type::STRING: return unsigned(strtoul(_s.c_str(), nullptr, 10));
        // A negative INTEGER wraps around: -1 becomes 4294967295 with a 32-bit unsigned.
        default: return unsigned(asInt());
    }
}

float Value::asFloat() const { return float(asDouble()); }

double Value::asDouble() const {
    switch (_type) {
        case Type::BOOLEAN: return _n.b ? 1.0 : 0.0;
        case Type::INTEGER: return _n.i;
        case Type::UNSIGNED: return _n.u;
        case Type::FLOAT: return _n.f;
        case Type::DOUBLE: return _n.d;
        case Type::STRING: return atof(_s.c_str());
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::BOOLEAN: return _n.b ? "true" : "false";
        case Type::INTEGER: return fmtInt(_n.i);
        case Type::UNSIGNED: return fmtInt(_n.u);
        case Type::FLOAT: return fmtReal(_n.f);
        case Type::DOUBLE: return fmtReal(_n.d);
        case Type::STRING: return _s;
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return _vec ? *_vec : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return _map ? *_map : kEmptyMap; }
const ValueMapIntKey& Value::asIntKeyMap() const { return _imap ? *_imap : kEmptyIntMap; }
// Asking a non-const value for a container of another type discards what it held: an INTEGER 5
// becomes an empty VECTOR. Read through a const reference to leave it unchanged.
ValueVector& Value::asValueVector() {
    if (_type != Type::VECTOR) { reset(Type::VECTOR); _vec.reset(new ValueVector); }
    return *_vec;
}
ValueMap& Value::asValueMap() {
    if (_type != Type::MAP) { reset(Type::MAP); _map.reset(new ValueMap); }
    return *_map;
}
ValueMapIntKey& Value::asIntKeyMap() {
    if (_type != Type::INT_KEY_MAP) { reset(Type::INT_KEY_MAP); _imap.reset(new ValueMapIntKey); }
    return *_imap;
}

// Leaves a container tag with a null pointer, so the caller must allocate the container straight
// afterwards.
void Value::reset(Type t) {
    _type = t;
    _n = {};
    _s.clear();
    _vec.reset();
    _map.reset();
    _imap.reset();
}

// Builds nested text by recursion: a vector of 1 and "a" gives [1,"a"]. Unlike asString(), it also
// shows containers and writes NONE as null.
std::string Value::getDescription() const {
    switch (_type) {
        case Type::NONE: return "null";
        case Type::STRING: return "\"" + _s + "\"";
        case Type::VECTOR: {
            std::string r = "[";
            for (size_t i = 0; i < _vec->size(); ++i) r += (i ? "," : "") + (*_vec)[i].getDescription();
            return r + "]";
        }
        case Type::MAP: {
            std::string r = "{";
            bool first = true;
            for (auto& kv : *_map) { r += (first ? "" : ",") + ("\"" + kv.first + "\":") + kv.second.getDescription(); first = false; }
            return r + "}";
        }
        case Type::INT_KEY_MAP: {
            std::string r = "{";
            bool first = true;
            for (auto& kv : *_imap) { r += (first ? "" : ",") + (std::to_string(kv.first) + ":") + kv.second.getDescription(); first = false; }
            return r + "}";
        }
        default: return asString();
    }
}

// The result refers to the map's own element or to Value::Null, so it lasts no longer than that
// entry stays in the map.
const Value& valueAt(const ValueMap& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? Value::Null : it->second;
}

}  // namespace engine
