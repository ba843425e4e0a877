/*
 * Reads single members of a JSON save row into typed fields, with the value already in a field
 * serving as its default. The read overload is picked by the field's type; for numbers and
 * strings, SaveNeed then decides between a required reader, which goes through present and so logs
 * a missing member, and the plain SaveDataTarget getter. Nothing is remembered between calls, so
 * fields can be read in any order.
 */
#include "Data/Save/SaveFields.h"

#include <cmath>

#include "engine/Log.h"

namespace savefields {

using rapidjson::Value;

bool present(const Value& row, const char* name, const char* who) {
    if (row.HasMember(name)) return true;
    engine::log("%s save row: member \"%s\" is missing, default kept", who, name);
    return false;
}

int requiredInt(const Value& row, const char* name, int fallback, const char* who) {
    return present(row, name, who) ? SaveDataTarget::getJsonMember_Int(row, name, fallback) : fallback;
}

std::string requiredString(const Value& row, const char* name, const std::string& fallback, const char* who) {
    return present(row, name, who) ? SaveDataTarget::getJsonMember_String(row, name, fallback) : fallback;
}

float requiredFloat(const Value& row, const char* name, float fallback, const char* who) {
    return present(row, name, who) ? SaveDataTarget::getJsonMember_Float(row, name, fallback) : fallback;
}

long long requiredTime(const Value& row, const char* name, long long fallback, const char* who) {
    if (!present(row, name, who)) return fallback;
    const Value& v = row[name];
    // Whole numbers are taken before the double branch because a double is exact only up to 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    if (v.IsInt64()) return v.GetInt64();
    if (v.IsNumber()) {
        double d = v.GetDouble();
        // The bounds lie just inside the range of long long, about 9.22e18 either way, because
        // converting a double beyond it, or a NaN, is undefined in C++. 1500.9 becomes 1500 and
        // -1.5 becomes -1.
        if (std::isfinite(d) && d > -9.2e18 && d < 9.2e18) return (long long)d;
    }
    engine::log("%s save row: member \"%s\" is no time, default kept", who, name);
    return fallback;
}

void read(const Value& row, const char* name, SaveNeed need, const char* who, ACInt& out) {
    // out.get() is read before the assignment, so the fallback is whatever the object held before
    // this row.
    out = need == SaveNeed::Required ? requiredInt(row, name, out.get(), who)
                                     : SaveDataTarget::getJsonMember_Int(row, name, out.get());
}

void read(const Value& row, const char* name, SaveNeed need, const char* who, ACInt64& out) {
    out = need == SaveNeed::Required ? requiredTime(row, name, out.get(), who)
                                     : SaveDataTarget::getJsonMember_Int64(row, name, out.get());
}

void read(const Value& row, const char* name, SaveNeed need, const char* who, float& out) {
    out = need == SaveNeed::Required ? requiredFloat(row, name, out, who)
                                     : SaveDataTarget::getJsonMember_Float(row, name, out);
}

void read(const Value& row, const char* name, SaveNeed need, const char* who, std::string& out) {
    out = need == SaveNeed::Required ? requiredString(row, name, out, who)
                                     : SaveDataTarget::getJsonMember_String(row, name, out);
}

// Lists and maps read as empty when missing, without a line.
void read(const Value& row, const char* name, SaveNeed, const char*, std::map<int, ACInt>& out) {
    out = SaveDataTarget::getJsonMember_AntValueMap(row, name);
}

void read(const Value& row, const char* name, SaveNeed, const char*, std::vector<int>& out) {
    out = SaveDataTarget::getJsonMember_ValueVector(row, name);
}

void read(const Value& row, const char* name, SaveNeed, const char*, std::vector<ACInt>& out) {
    out = SaveDataTarget::getJsonMember_AntValueVector(row, name);
}

}  // namespace savefields
