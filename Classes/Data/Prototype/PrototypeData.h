#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "engine/Ref.h"
#include "engine/Value.h"

// One row of a table as the store hands it to a record constructor: column
// name to the typed cell (text, int or double).
using PrototypeRow = std::unordered_map<std::string, engine::Value>;

enum class PrototypeColumnKind { INT, FLOAT, STRING, INT_LIST, JSON };

struct PrototypeColumnInfo {
    const char* name;
    PrototypeColumnKind kind;
};

struct PrototypeTableInfo {
    const char* tableName;
    const char* className;
    std::vector<PrototypeColumnInfo> columns;  // getter order
};

// One cell as a record reads it: missing, or the cell typed as an int, a
// double or a text. A text is borrowed from the row it was read from.
struct PrototypeCell {
    enum class Type { NONE, INT, DOUBLE, TEXT };
    Type type = Type::NONE;
    int i = 0;
    double d = 0;
    const char* text = "";  // NUL-terminated after length bytes
    size_t length = 0;

    static PrototypeCell ofInt(int v) {
        PrototypeCell c;
        c.type = Type::INT;
        c.i = v;
        return c;
    }
};

// The cells of one row in the manifest's column order, read where they lie: in
// the data file's row by position, or in a row by column name.
class PrototypeCells {
public:
    virtual ~PrototypeCells();
    // column counts the table's manifest columns from 0; name is its name.
    // A text stays valid until the next call.
    virtual PrototypeCell cell(int column, const char* name) const = 0;
};

// A row by column name, as tests and tools build it.
class PrototypeRowCells : public PrototypeCells {
public:
    explicit PrototypeRowCells(const PrototypeRow& row) : _row(row) {}
    PrototypeCell cell(int column, const char* name) const override;

private:
    const PrototypeRow& _row;
    mutable std::string _text;
};

// A JSON cell parsed into a document the record owns, on the first request
// for it (main thread): most JSON columns of a record are never read. A text
// that does not parse, or whose root is neither an array nor an object, holds
// no document and its root reads as the JSON null.
class PrototypeJsonCell {
public:
    PrototypeJsonCell() = default;
    explicit PrototypeJsonCell(const std::string& text) : _text(text) {}
    PrototypeJsonCell(const char* text, size_t length) : _text(text, length) {}
    PrototypeJsonCell(PrototypeJsonCell&&) noexcept = default;
    PrototypeJsonCell& operator=(PrototypeJsonCell&&) noexcept = default;

    const rapidjson::Value& root() const;
    bool isNull() const { return !parsed(); }

private:
    struct Holder {
        // A small chunk: most cells are a few dozen bytes and the default
        // chunk would cost 64 KB per cell.
        rapidjson::MemoryPoolAllocator<> allocator{512};
        rapidjson::Document document{&allocator};
    };
    const Holder* parsed() const;

    mutable std::string _text;  // emptied once parsed
    mutable std::unique_ptr<Holder> _holder;
    mutable bool _parsed = false;
};

// Conversions of a cell by its column's kind. A cell missing from the row
// reads as the kind's none: 0, 0.0, "", the list 0, the null document.
namespace prototype {
int readInt(const PrototypeRow& row, const char* column);
float readFloat(const PrototypeRow& row, const char* column);
std::string readString(const PrototypeRow& row, const char* column);
std::vector<int> readIntList(const PrototypeRow& row, const char* column);
PrototypeJsonCell readJson(const PrototypeRow& row, const char* column);

int readInt(const PrototypeCell& c);
float readFloat(const PrototypeCell& c);
std::string readString(const PrototypeCell& c);
std::vector<int> readIntList(const PrototypeCell& c);
PrototypeJsonCell readJson(const PrototypeCell& c);

int intFromValue(const engine::Value& v);
float floatFromValue(const engine::Value& v);
std::string stringFromValue(const engine::Value& v);
// Leading decimal integer of a text (blanks, sign, digits), 0 without digits;
// clamped to the int range.
int leadingInt(const std::string& text);
int leadingInt(const char* text);
// Leading decimal number of a text (blanks, sign, digits, fraction, exponent),
// 0 without one.
float leadingFloat(const std::string& text);
float leadingFloat(const char* text);
}  // namespace prototype

// Base of the read-only record of one table row.
class PrototypeData : public engine::Ref {
public:
    using Creator = PrototypeData* (*)(const PrototypeCells& cells);

    ~PrototypeData() override;
    virtual void logDescription() = 0;

    // A new record (one reference, the caller's) or null for a table without a
    // record class; the name is compared exactly.
    static PrototypeData* createDataByTableName(const std::string& tableName, const PrototypeRow& row);
    static PrototypeData* createDataByTableName(const std::string& tableName, const PrototypeCells& cells);
    // Null for a table without a record class.
    static Creator findCreator(const std::string& tableName);
    static void initPrototypeDataClassMap();

    // Every table with a record class, in factory order, with its columns.
    static const std::vector<PrototypeTableInfo>& getTableManifest();
    // Null for a table without a record class.
    static const PrototypeTableInfo* findTableInfo(const std::string& tableName);

protected:
    PrototypeData() = default;

private:
    static std::map<std::string, Creator>* _prototypeDataClassMap;
};
