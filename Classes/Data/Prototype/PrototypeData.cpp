/*
 * Turns raw table cells into the typed values that records are built from, and finds the creator
 * function for a table by name. A creator receives its row as PrototypeCells, so the same record
 * code works whatever form the row is stored in. The read functions then convert each cell to the
 * kind its column wants, falling back to a neutral value instead of failing. JSON cells are only
 * kept as text here and are parsed on first access.
 */
#include "Data/Prototype/PrototypeData.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Base/Util/HelperFunc.h"

// Stays null until findCreator first needs it, so lookups should go through that method and not
// use the pointer directly.
std::map<std::string, PrototypeData::Creator>* PrototypeData::_prototypeDataClassMap = nullptr;

PrototypeData::~PrototypeData() = default;

PrototypeData::Creator PrototypeData::findCreator(const std::string& tableName) {
    if (!_prototypeDataClassMap) initPrototypeDataClassMap();
    auto it = _prototypeDataClassMap->find(tableName);
    return it == _prototypeDataClassMap->end() ? nullptr : it->second;
}

PrototypeData* PrototypeData::createDataByTableName(const std::string& tableName, const PrototypeCells& cells) {
    Creator create = findCreator(tableName);
    return create ? create(cells) : nullptr;
}

// The adapter is a temporary that lives only for this call, and so does the text buffer inside it.
// A record must copy what it reads and not keep a cell's text pointer.
PrototypeData* PrototypeData::createDataByTableName(const std::string& tableName, const PrototypeRow& row) {
    return createDataByTableName(tableName, PrototypeRowCells(row));
}

PrototypeCells::~PrototypeCells() = default;

// Looks up by name and ignores the column number. A missing column, or a value of a type not
// handled below, gives a cell of type NONE.
PrototypeCell PrototypeRowCells::cell(int, const char* name) const {
    PrototypeCell c;
    auto it = _row.find(name);
    if (it == _row.end()) return c;
    const engine::Value& v = it->second;
    switch (v.getType()) {
        case engine::Value::Type::INTEGER: return PrototypeCell::ofInt(v.asInt());
        case engine::Value::Type::DOUBLE:
        case engine::Value::Type::FLOAT:
            c.type = PrototypeCell::Type::DOUBLE;
            c.d = v.asDouble();
            return c;
        case engine::Value::Type::STRING:
            // The copy in _text is what the returned pointer refers to, so the next text cell read
            // through this object overwrites it.
            _text = v.asString();
            c.type = PrototypeCell::Type::TEXT;
            c.text = _text.c_str();
            c.length = _text.size();
            return c;
        default: return c;
    }
}

const PrototypeTableInfo* PrototypeData::findTableInfo(const std::string& tableName) {
    // Built once on the first call. The map holds pointers into the manifest, so the manifest must
    // keep its entries in place afterwards. If a table name occurs twice, emplace keeps the first.
    static const std::map<std::string, const PrototypeTableInfo*> byName = [] {
        std::map<std::string, const PrototypeTableInfo*> m;
        for (const auto& t : getTableManifest()) m.emplace(t.tableName, &t);
        return m;
    }();
    auto it = byName.find(tableName);
    return it == byName.end() ? nullptr : it->second;
}

const PrototypeJsonCell::Holder* PrototypeJsonCell::parsed() const {
    if (_parsed) return _holder.get();
    // Set before the parse, so a failure is remembered too: later calls return the null holder
    // without trying again. The swap empties the stored text, which is not needed after this one
    // attempt.
    _parsed = true;
    std::string text;
    text.swap(_text);
    if (text.empty()) return nullptr;
    auto holder = std::make_unique<Holder>();
    // The iterative parser keeps its state on the heap, so deeply nested text does not use up the
    // call stack. Parse copies strings into the document, so the local text may go when this
    // returns.
    holder->document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (holder->document.HasParseError()) return nullptr;
    if (!holder->document.IsArray() && !holder->document.IsObject()) return nullptr;
    // Stored only after the checks, so a holder that is not null always has an array or object as
    // its root.
    _holder = std::move(holder);
    return _holder.get();
}

const rapidjson::Value& PrototypeJsonCell::root() const {
    static const rapidjson::Value kNull;
    const Holder* h = parsed();
    return h ? static_cast<const rapidjson::Value&>(h->document) : kNull;
}

namespace prototype {

namespace {
// The pointer refers into the row and is good only while the row exists unchanged.
const engine::Value* cell(const PrototypeRow& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? nullptr : &it->second;
}

int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

// Converting a NaN or an out-of-range double to int is undefined in C++, so those are caught
// before the cast. Within range the fraction is cut towards zero: -2.9 gives -2.
int truncateToInt(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT_MAX;
    if (d <= -2147483648.0) return INT_MIN;
    return int(d);
}
// The shortest of the two forms that gives the number back unchanged.
std::string numberText(double d) {
    // 0.1 prints as "0.1" with 15 digits and reads back equal. The sum 0.1 + 0.2 prints as "0.3",
    // which reads back as a different number, so it is printed again with 17 digits, enough for
    // any double.
    char buf[40];
    snprintf(buf, sizeof buf, "%.15g", d);
    if (strtod(buf, nullptr) != d) snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}
}  // namespace

float leadingFloat(const std::string& text) { return leadingFloat(text.c_str()); }

// Finds the end of the number by hand and converts only that slice: "12.5abc" gives 12.5, and
// "0x10" gives 0 because the slice stops at the x.
float leadingFloat(const char* s) {
    // Decimal forms only: strtof alone would also take hex, "inf" and "nan".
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
        // The exponent is taken only if a digit follows, so "3e+" reads as 3.
        size_t j = i + 1;
        if (s[j] == '+' || s[j] == '-') ++j;
        if (s[j] >= '0' && s[j] <= '9') {
            while (s[j] >= '0' && s[j] <= '9') ++j;
            i = j;
        }
    }
    return strtof(std::string(s + start, i - start).c_str(), nullptr);
}

int leadingInt(const std::string& text) { return leadingInt(text.c_str()); }

// strtoll stops at its own limits on overflow and clampToInt narrows the rest, so "3000000000"
// gives 2147483647.
int leadingInt(const char* text) {
    errno = 0;
    long long v = strtoll(text, nullptr, 10);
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

// Numbers become text that reads back as the same value; types not listed give an empty string.
std::string stringFromValue(const engine::Value& v) {
    switch (v.getType()) {
        case engine::Value::Type::STRING: return v.asString();
        case engine::Value::Type::INTEGER: return std::to_string(v.asInt());
        case engine::Value::Type::DOUBLE:
        case engine::Value::Type::FLOAT: return numberText(v.asDouble());
        default: return std::string();
    }
}

int readInt(const PrototypeCell& c) {
    switch (c.type) {
        case PrototypeCell::Type::INT: return c.i;
        case PrototypeCell::Type::DOUBLE: return truncateToInt(c.d);
        case PrototypeCell::Type::TEXT: return leadingInt(c.text);
        default: return 0;
    }
}

float readFloat(const PrototypeCell& c) {
    switch (c.type) {
        case PrototypeCell::Type::INT: return float(c.i);
        case PrototypeCell::Type::DOUBLE: return float(c.d);
        case PrototypeCell::Type::TEXT: return leadingFloat(c.text);
        default: return 0.f;
    }
}

std::string readString(const PrototypeCell& c) {
    switch (c.type) {
        case PrototypeCell::Type::INT: return std::to_string(c.i);
        case PrototypeCell::Type::DOUBLE: return numberText(c.d);
        // Uses the length, so a text with a NUL inside is kept whole, whereas the number readers
        // stop at the NUL.
        case PrototypeCell::Type::TEXT: return std::string(c.text, c.length);
        default: return std::string();
    }
}

// Goes through text, so a cell stored as a plain number is split like a list with one entry.
std::vector<int> readIntList(const PrototypeCell& c) {
    std::vector<int> list;
    getIntListSeparateFromString(list, readString(c));
    return list;
}

PrototypeJsonCell readJson(const PrototypeCell& c) {
    if (c.type == PrototypeCell::Type::TEXT) return PrototypeJsonCell(c.text, c.length);
    if (c.type == PrototypeCell::Type::NONE) return PrototypeJsonCell();
    // A numeric cell becomes text such as "5", whose root is neither array nor object, so it ends
    // up reading as null.
    return PrototypeJsonCell(readString(c));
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
    // A missing column still calls the splitter with an empty text, so it gives the same list as
    // an empty cell.
    getIntListSeparateFromString(list, v ? stringFromValue(*v) : std::string());
    return list;
}

PrototypeJsonCell readJson(const PrototypeRow& row, const char* column) {
    const engine::Value* v = cell(row, column);
    return v ? PrototypeJsonCell(stringFromValue(*v)) : PrototypeJsonCell();
}

}  // namespace prototype
