/*
 * Writes values into the members of a JSON row and reads them back with their kind checked. The
 * writers go through getJsonMember, which finds or adds the member, and then overwrite it; maps
 * and lists share the write templates. The readers go through findMember and a kind check, and log
 * before they fall back or drop an entry. Nothing is kept between calls. New memory comes from the
 * allocator of the document passed in, so a row must not outlive that document.
 */
#include "Data/Save/SaveDataTarget.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Data/Save/SaveTargetRegistry.h"
#include "engine/Log.h"

namespace {

using rapidjson::Value;

const Value* findMember(const Value& row, const char* name) {
    // FindMember requires an object, so a row of another kind is treated as one that lacks the
    // member. The pointer returned reaches into the row.
    if (!row.IsObject()) return nullptr;
    auto it = row.FindMember(name);
    return it == row.MemberEnd() ? nullptr : &it->value;
}

// Integers may come back from other writers as integral doubles ("3.0").
bool asInt64(const Value& v, long long* out) {
    if (v.IsInt64()) { *out = v.GetInt64(); return true; }
    if (v.IsDouble()) {
        double d = v.GetDouble();
        // The range is tested before the cast, since converting a double outside the target's
        // range is undefined; 9.2e18 lies just inside the 64-bit limit of about 9.223e18. 3.0
        // passes as 3, while 3.5 and infinities are refused.
        if (std::isfinite(d) && d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18) {
            *out = (long long)d;
            return true;
        }
    }
    return false;
}

bool asInt(const Value& v, int* out) {
    long long w;
    // w is set only when asInt64 succeeds, so that call must stay first. 3000000000 is refused
    // here rather than wrapped into a negative int.
    if (!asInt64(v, &w) || w < INT_MIN || w > INT_MAX) return false;
    *out = int(w);
    return true;
}

// A number beyond float's range would read as an infinity.
bool isFloat(const Value& v) {
    // Integers count as numbers too, so 5 is accepted for a float member; 1e39 is a valid double
    // but exceeds FLT_MAX and is refused.
    if (!v.IsNumber()) return false;
    double d = v.GetDouble();
    return std::isfinite(d) && std::fabs(d) <= double(FLT_MAX);
}

void badKind(const char* name, const char* kind) {
    engine::log("save: member \"%s\" is no %s, default used", name, kind);
}

// Adds the member and copies its name straight into the member's own room: a
// short name built in a temporary first and then moved costs the processor a
// stalled reload of bytes it has only just stored.
Value& addNamed(Value& object, const char* name, size_t length, Value value, rapidjson::Document& document) {
    // No search is made for the name, so the caller must know that it is not there yet or a
    // duplicate arises. The reference returned holds until the next member is added to the object,
    // which can move the array.
    Value placeholder(rapidjson::StringRef("", 0));
    object.AddMember(placeholder, value, document.GetAllocator());
    Value::Member& added = *(object.MemberEnd() - 1);
    // This form of SetString copies the characters, so the name may come from a local buffer, as
    // in addKeyed.
    added.name.SetString(name, rapidjson::SizeType(length), document.GetAllocator());
    return added.value;
}

void addKeyed(Value& object, int key, Value value, rapidjson::Document& document) {
    // The longest int, -2147483648, takes 11 characters. The length is passed along, so no
    // terminator is needed.
    char buf[16];
    const size_t n = size_t(std::to_chars(buf, buf + sizeof buf, key).ptr - buf);
    addNamed(object, buf, n, std::move(value), document);
}

template <class M>
void writeIntMap(Value& row, const char* name, const M& m, rapidjson::Document& document) {
    Value& obj = SaveDataTarget::getJsonMember(row, name, Value(rapidjson::kObjectType), document);
    // Drops the old entries, because addKeyed appends without searching: {1:5, 2:6} followed by
    // {1:7} leaves {"1":7}. It also replaces a member that was of another kind.
    obj.SetObject();
    for (const auto& kv : m) addKeyed(obj, kv.first, Value(int(kv.second)), document);
}

template <class M>
void writeFloatMap(Value& row, const char* name, const M& m, rapidjson::Document& document) {
    Value& obj = SaveDataTarget::getJsonMember(row, name, Value(rapidjson::kObjectType), document);
    obj.SetObject();
    // A float widens to double exactly, so casting back to float on reading restores the same
    // value.
    for (const auto& kv : m) addKeyed(obj, kv.first, Value(double(float(kv.second))), document);
}

template <class V>
void writeIntList(Value& row, const char* name, const V& list, rapidjson::Document& document) {
    Value& arr = SaveDataTarget::getJsonMember(row, name, Value(rapidjson::kArrayType), document);
    arr.SetArray();
    arr.Reserve(rapidjson::SizeType(list.size()), document.GetAllocator());
    for (const auto& e : list) arr.PushBack(Value(int(e)), document.GetAllocator());
}

template <class T, class Read>
std::map<int, T> readMap(const Value& row, const char* name, Read read) {
    std::map<int, T> out;
    const Value* obj = findMember(row, name);
    if (!obj) return out;
    if (!obj->IsObject()) {
        badKind(name, "object");
        return out;
    }
    for (auto it = obj->MemberBegin(); it != obj->MemberEnd(); ++it) {
        int key;
        T value;
        // The key is parsed first; if either half fails, this one entry is skipped and the rest of
        // the map is still read.
        if (!SaveDataTarget::parseKeyId(it->name.GetString(), &key) || !read(it->value, &value)) {
            engine::log("save: entry \"%s\" of \"%s\" dropped", it->name.GetString(), name);
            continue;
        }
        // Two names can parse to the same key, and then the later entry wins: {"5":1, "05":2}
        // gives 5 -> 2.
        out[key] = value;
    }
    return out;
}

template <class T>
std::vector<T> readList(const Value& row, const char* name) {
    std::vector<T> out;
    const Value* arr = findMember(row, name);
    if (!arr) return out;
    if (!arr->IsArray()) {
        badKind(name, "array");
        return out;
    }
    out.reserve(arr->Size());
    for (const auto& e : arr->GetArray()) {
        int v;
        // A dropped element leaves no gap, so later ones move up: [1,"x",3] becomes 1, 3. Code
        // that relies on positions has to allow for that.
        if (asInt(e, &v)) out.push_back(T(v));
        else engine::log("save: element of \"%s\" dropped", name);
    }
    return out;
}

}  // namespace

engine::Ref* SaveDataTarget::createSaveDataTarget(const std::string& tableName, int keyId) {
    return SaveTargetRegistry::create(tableName, keyId);
}

rapidjson::Value& SaveDataTarget::getJsonMember(rapidjson::Value& row, const char* name, rapidjson::Value initial,
                                                rapidjson::Document& document) {
    // A row of another kind loses its value and becomes an empty object, as the member search
    // below needs one.
    if (!row.IsObject()) row.SetObject();
    // The name is measured once (the library would count it byte by byte for the
    // search and again for the copy) and members are told apart by length first.
    const size_t length = std::strlen(name);
    // A member that is found is returned whatever its kind, and initial is then unused; that is
    // why the container writers reset it themselves.
    for (auto it = row.MemberBegin(); it != row.MemberEnd(); ++it)
        if (it->name.GetStringLength() == length && std::memcmp(it->name.GetString(), name, length) == 0)
            return it->value;
    return addNamed(row, name, length, std::move(initial), document);
}

rapidjson::Value& SaveDataTarget::getKeyedJsonMember(rapidjson::Value& row, int keyId, rapidjson::Value initial,
                                                     rapidjson::Document& document) {
    // to_chars writes no terminator, but getJsonMember measures the name with strlen, so the last
    // byte is held back for one. The buffer may end with this call because a new name is copied.
    char key[16];
    *std::to_chars(key, key + sizeof key - 1, keyId).ptr = '\0';
    return getJsonMember(row, key, std::move(initial), document);
}

void SaveDataTarget::setJsonMember(Value& row, const char* name, int value, rapidjson::Document& document) {
    // A new member starts as null and SetInt replaces whatever is there, so a member that held a
    // string or a list turns into a number.
    getJsonMember(row, name, Value(), document).SetInt(value);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, float value, rapidjson::Document& document) {
    getJsonMember(row, name, Value(), document).SetDouble(double(value));
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, long long value, rapidjson::Document& document) {
    getJsonMember(row, name, Value(), document).SetInt64(int64_t(value));
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const std::string& value,
                                   rapidjson::Document& document) {
    // Copies the text with its length, so value need not outlive the call and a zero character
    // inside it is kept.
    getJsonMember(row, name, Value(), document)
        .SetString(value.data(), rapidjson::SizeType(value.size()), document.GetAllocator());
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const char* value, rapidjson::Document& document) {
    // A null pointer is written as an empty string, as std::string cannot be built from null.
    setJsonMember(row, name, std::string(value ? value : ""), document);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const ACInt& value, rapidjson::Document& document) {
    setJsonMember(row, name, value.get(), document);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const ACFloat& value,
                                   rapidjson::Document& document) {
    setJsonMember(row, name, value.get(), document);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const ACInt64& value,
                                   rapidjson::Document& document) {
    setJsonMember(row, name, value.get(), document);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const std::map<int, int>& value,
                                   rapidjson::Document& document) {
    // Plain and ACInt maps share one template, which converts each value with int().
    writeIntMap(row, name, value, document);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const std::map<int, ACInt>& value,
                                   rapidjson::Document& document) {
    writeIntMap(row, name, value, document);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const std::map<int, float>& value,
                                   rapidjson::Document& document) {
    writeFloatMap(row, name, value, document);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const std::map<int, ACFloat>& value,
                                   rapidjson::Document& document) {
    writeFloatMap(row, name, value, document);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const std::vector<int>& value,
                                   rapidjson::Document& document) {
    writeIntList(row, name, value, document);
}
void SaveDataTarget::setJsonMember(Value& row, const char* name, const std::vector<ACInt>& value,
                                   rapidjson::Document& document) {
    writeIntList(row, name, value, document);
}

int SaveDataTarget::getJsonMember_Int(const Value& row, const char* name, int fallback) {
    const Value* v = findMember(row, name);
    if (!v) return fallback;
    int out;
    // 3 and 3.0 both give 3; the string "3", 3.5 and 3000000000 give the fallback with a log line.
    if (asInt(*v, &out)) return out;
    badKind(name, "int");
    return fallback;
}

long long SaveDataTarget::getJsonMember_Int64(const Value& row, const char* name, long long fallback) {
    const Value* v = findMember(row, name);
    if (!v) return fallback;
    long long out;
    if (asInt64(*v, &out)) return out;
    badKind(name, "64-bit int");
    return fallback;
}

float SaveDataTarget::getJsonMember_Float(const Value& row, const char* name, float fallback) {
    const Value* v = findMember(row, name);
    if (!v) return fallback;
    if (isFloat(*v)) return float(v->GetDouble());
    badKind(name, "finite float");
    return fallback;
}

std::string SaveDataTarget::getJsonMember_String(const Value& row, const char* name, const std::string& fallback) {
    const Value* v = findMember(row, name);
    if (!v) return fallback;
    if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
    badKind(name, "string");
    return fallback;
}

const rapidjson::Value* SaveDataTarget::getJsonMember_Object(const Value& row, const char* name) {
    const Value* v = findMember(row, name);
    if (!v) return nullptr;
    // The nested object still belongs to the row, so the pointer must not be used once the row has
    // changed or gone.
    if (v->IsObject()) return v;
    badKind(name, "object");
    return nullptr;
}

std::map<int, int> SaveDataTarget::getJsonMember_ValueMap(const Value& row, const char* name) {
    return readMap<int>(row, name, [](const Value& v, int* out) { return asInt(v, out); });
}

std::map<int, ACInt> SaveDataTarget::getJsonMember_AntValueMap(const Value& row, const char* name) {
    return readMap<ACInt>(row, name, [](const Value& v, ACInt* out) {
        // asInt fills a plain int, so the number is checked there before it is assigned to the
        // ACInt.
        int i;
        if (!asInt(v, &i)) return false;
        *out = i;
        return true;
    });
}

std::map<int, ACFloat> SaveDataTarget::getJsonMember_AntFloatValueMap(const Value& row, const char* name) {
    return readMap<ACFloat>(row, name, [](const Value& v, ACFloat* out) {
        if (!isFloat(v)) return false;
        *out = float(v.GetDouble());
        return true;
    });
}

std::vector<int> SaveDataTarget::getJsonMember_ValueVector(const Value& row, const char* name) {
    return readList<int>(row, name);
}

std::vector<ACInt> SaveDataTarget::getJsonMember_AntValueVector(const Value& row, const char* name) {
    return readList<ACInt>(row, name);
}

bool SaveDataTarget::parseKeyId(const char* text, int* out) {
    if (!text || !*text) return false;
    const char* p = text;
    if (*p == '-') ++p;
    // strtoll would skip leading white space and take a plus sign; asking for a digit here refuses
    // " 5", "+5" and a lone "-".
    if (*p < '0' || *p > '9') return false;
    // strtoll sets errno on overflow but does not reset it on success, so an older error would
    // otherwise refuse a good key.
    errno = 0;
    char* end = nullptr;
    long long v = strtoll(text, &end, 10);
    // Each test catches its own case: errno a number too long for 64 bits, *end trailing text as
    // in "12a", and the range a value such as 3000000000. out is left untouched on failure.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    *out = int(v);
    return true;
}
