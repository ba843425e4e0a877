#include "Data/Prototype/PrototypeData.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Base/Util/HelperFunc.h"
#include "engine/DocumentNumber.h"

std::map<std::string, PrototypeData::Creator>* PrototypeData::_prototypeDataClassMap = nullptr;

PrototypeData::~PrototypeData() = default;

PrototypeData* PrototypeData::createDataByTableName(const std::string& tableName, const PrototypeRow& row) {
    if (!_prototypeDataClassMap) initPrototypeDataClassMap();
    auto it = _prototypeDataClassMap->find(tableName);
    return it == _prototypeDataClassMap->end() ? nullptr : it->second(row);
}

const PrototypeTableInfo* PrototypeData::findTableInfo(const std::string& tableName) {
    static const std::map<std::string, const PrototypeTableInfo*> byName = [] {
        std::map<std::string, const PrototypeTableInfo*> m;
        for (const auto& t : getTableManifest()) m.emplace(t.tableName, &t);
        return m;
    }();
    auto it = byName.find(tableName);
    return it == byName.end() ? nullptr : it->second;
}

PrototypeJsonCell::PrototypeJsonCell(const std::string& text) {
    if (text.empty()) return;
    auto holder = std::make_unique<Holder>();
    if (!engine::parseJson(holder->document, text)) return;
    if (!holder->document.IsArray() && !holder->document.IsObject()) return;
    _holder = std::move(holder);
}

const rapidjson::Value& PrototypeJsonCell::root() const {
    static const rapidjson::Value kNull;
    return _holder ? static_cast<const rapidjson::Value&>(_holder->document) : kNull;
}

namespace prototype {

namespace {
const engine::Value* cell(const PrototypeRow& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? nullptr : &it->second;
}

int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

int truncateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT_MAX;
    if (d <= -2147483648.0) return INT_MIN;
    return int(d);
}
}  // namespace

float leadingFloat(const std::string& text) {
    // Decimal forms only: strtof alone would also take hex, "inf" and "nan".
    const char* s = text.c_str();
    size_t i = 0;
    while (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')) ++i;
    const size_t start = i;
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t digits = 0;
    while (s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (s[i] == '.') {
        ++i;
        while (s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0.f;
    if (s[i] == 'e' || s[i] == 'E') {
        size_t j = i + 1;
        if (s[j] == '+' || s[j] == '-') ++j;
        if (s[j] >= '0' && s[j] <= '9') {
            while (s[j] >= '0' && s[j] <= '9') ++j;
            i = j;
        }
    }
    return strtof(std::string(s + start, i - start).c_str(), nullptr);
}

int leadingInt(const std::string& text) {
    errno = 0;
    long long v = strtoll(text.c_str(), nullptr, 10);
    return clampToInt(v);
}

int intFromValue(const engine::Value& v) {
    switch (v.getType()) {
        case engine::Value::Type::INTEGER: return v.asInt();
        case engine::Value::Type::DOUBLE:
        case engine::Value::Type::FLOAT: return truncateToInt(v.asDouble());
        case engine::Value::Type::STRING: return leadingInt(v.asString());
        default: return 0;
    }
}

float floatFromValue(const engine::Value& v) {
    switch (v.getType()) {
        case engine::Value::Type::INTEGER: return float(v.asInt());
        case engine::Value::Type::DOUBLE:
        case engine::Value::Type::FLOAT: return float(v.asDouble());
        case engine::Value::Type::STRING: return leadingFloat(v.asString());
        default: return 0.f;
    }
}

std::string stringFromValue(const engine::Value& v) {
    switch (v.getType()) {
        case engine::Value::Type::STRING: return v.asString();
        case engine::Value::Type::INTEGER: return std::to_string(v.asInt());
        case engine::Value::Type::DOUBLE:
        case engine::Value::Type::FLOAT: {
            // The shortest of the two forms that gives the number back unchanged.
            char buf[40];
            snprintf(buf, sizeof buf, "%.15g", v.asDouble());
            if (strtod(buf, nullptr) != v.asDouble()) snprintf(buf, sizeof buf, "%.17g", v.asDouble());
            return buf;
        }
        default: return std::string();
    }
}

int readInt(const PrototypeRow& row, const char* column) {
    const engine::Value* v = cell(row, column);
    return v ? intFromValue(*v) : 0;
}

float readFloat(const PrototypeRow& row, const char* column) {
    const engine::Value* v = cell(row, column);
    return v ? floatFromValue(*v) : 0.f;
}

std::string readString(const PrototypeRow& row, const char* column) {
    const engine::Value* v = cell(row, column);
    return v ? stringFromValue(*v) : std::string();
}

std::vector<int> readIntList(const PrototypeRow& row, const char* column) {
    std::vector<int> list;
    const engine::Value* v = cell(row, column);
    getIntListSeparateFromString(list, v ? stringFromValue(*v) : std::string());
    return list;
}

PrototypeJsonCell readJson(const PrototypeRow& row, const char* column) {
    const engine::Value* v = cell(row, column);
    return v ? PrototypeJsonCell(stringFromValue(*v)) : PrototypeJsonCell();
}

}  // namespace prototype
