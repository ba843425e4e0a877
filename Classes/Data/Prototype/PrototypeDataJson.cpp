#include <cstring>
#include <fstream>
#include <sstream>

#include <rapidjson/error/en.h>

#include "Base/Util/Scramble.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "engine/Log.h"

PrototypeDataSource::~PrototypeDataSource() = default;

PrototypeDataJson::PrototypeDataJson() = default;

PrototypeDataJson::~PrototypeDataJson() { clearDataSource(); }

namespace {
const char kColumnNames[] = "columnNames";

// Read directly: the engine's file lookup keeps a cache that only the main
// thread may touch, and this runs on the loader's worker.
bool readWholeFile(const std::string& path, std::string& out) {
    if (path.empty()) return false;
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

bool PrototypeDataJson::isCanonicalKeyName(const char* name, size_t length, int* keyId) {
    size_t i = 0;
    bool negative = false;
    if (i < length && name[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == length) return false;
    if (name[i] == '0' && (length - i > 1 || negative)) return false;  // leading zeros, "-0"
    long long v = 0;
    for (; i < length; ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        v = v * 10 + (name[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    if (keyId) *keyId = int(v);
    return true;
}

engine::Value PrototypeDataJson::typedCell(const rapidjson::Value& cell) {
    if (cell.IsString()) return engine::Value(std::string(cell.GetString(), cell.GetStringLength()));
    if (cell.IsInt()) return engine::Value(cell.GetInt());
    if (cell.IsDouble()) return engine::Value(cell.GetDouble());
    return engine::Value(-1);
}

void PrototypeDataJson::initDataSource(const std::string& filePath) {
    if (_document) clearDataSource();
    _filePath = filePath;
    _document = std::make_unique<rapidjson::Document>();
    std::string bytes;
    if (!readWholeFile(filePath, bytes) || bytes.empty()) {
        engine::log("GetParseError prototype data file \"%s\" is missing or empty", filePath.c_str());
        _document->SetObject();
        return;
    }
    if (!_encoded) {
        parseText(bytes.data(), bytes.size());
        return;
    }
    unsigned char* decoded = nullptr;
    int length = base64DecodeWithExternalAlphabet(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  unsigned(bytes.size()), &decoded, kScrambleAlphabet);
    std::string().swap(bytes);
    if (!decoded || length <= 0) {
        delete[] decoded;
        engine::log("GetParseError prototype data file \"%s\" does not decode", filePath.c_str());
        _document->SetObject();
        return;
    }
    parseText(reinterpret_cast<const char*>(decoded), size_t(length));
    delete[] decoded;
}

void PrototypeDataJson::initWithText(const std::string& jsonText) {
    if (_document) clearDataSource();
    _document = std::make_unique<rapidjson::Document>();
    parseText(jsonText.data(), jsonText.size());
}

void PrototypeDataJson::parseText(const char* text, size_t length) {
    _document->Parse(text, length);
    if (_document->HasParseError()) {
        engine::log("GetParseError %s (offset %zu)", rapidjson::GetParseError_En(_document->GetParseError()),
                    _document->GetErrorOffset());
        _document->SetObject();
    } else if (!_document->IsObject()) {
        engine::log("GetParseError the prototype data is no object of tables");
        _document->SetObject();
    }
}

void PrototypeDataJson::clearDataSource() {
    _tables.clear();
    _document.reset();
}

void PrototypeDataJson::ensureDocument() {
    if (!_document) initDataSource(_filePath);
}

void PrototypeDataJson::getTableNames(std::vector<std::string>& out) {
    ensureDocument();
    for (auto it = _document->MemberBegin(); it != _document->MemberEnd(); ++it)
        out.emplace_back(it->name.GetString(), it->name.GetStringLength());
}

PrototypeDataJson::TableIndex* PrototypeDataJson::tableIndex(const std::string& tableName) {
    auto found = _tables.find(tableName);
    if (found != _tables.end()) return &found->second;
    auto member = _document->FindMember(rapidjson::StringRef(tableName.data(), rapidjson::SizeType(tableName.size())));
    if (member == _document->MemberEnd()) return nullptr;
    if (!member->value.IsObject()) {
        engine::log("Prototype table %s is no object; it has no rows", tableName.c_str());
        return nullptr;
    }
    TableIndex& index = _tables[tableName];
    index.table = &member->value;
    return &index;
}

void PrototypeDataJson::buildRows(const std::string& tableName, TableIndex& index) {
    if (index.rowsBuilt) return;
    index.rowsBuilt = true;
    for (auto it = index.table->MemberBegin(); it != index.table->MemberEnd(); ++it) {
        const char* name = it->name.GetString();
        size_t length = it->name.GetStringLength();
        if (length == sizeof kColumnNames - 1 && std::memcmp(name, kColumnNames, length) == 0) continue;
        int keyId = 0;
        if (!isCanonicalKeyName(name, length, &keyId)) {
            engine::log("Prototype table %s: row name \"%s\" is no key id; row skipped", tableName.c_str(), name);
            continue;
        }
        if (!index.rows.emplace(keyId, &it->value).second) {
            engine::log("Prototype table %s: row %d appears twice; the first one is used", tableName.c_str(), keyId);
            continue;
        }
        if (!it->value.IsArray())
            engine::log("Prototype table %s: row %d is no array of cells", tableName.c_str(), keyId);
        index.order.push_back(keyId);
    }
}

void PrototypeDataJson::getTableRowKeyIds(const std::string& tableName, std::vector<int>& out) {
    ensureDocument();
    TableIndex* index = tableIndex(tableName);
    if (!index) return;
    buildRows(tableName, *index);
    out.insert(out.end(), index->order.begin(), index->order.end());
}

void PrototypeDataJson::getTableColumnName(const std::string& tableName, std::map<std::string, int>& out) {
    ensureDocument();
    TableIndex* index = tableIndex(tableName);
    if (!index) return;
    auto names = index->table->FindMember(kColumnNames);
    if (names == index->table->MemberEnd() || !names->value.IsArray()) {
        engine::log("Prototype table %s has no \"columnNames\" array", tableName.c_str());
        return;
    }
    const auto& list = names->value;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        if (!list[i].IsString()) continue;
        out.emplace(std::string(list[i].GetString(), list[i].GetStringLength()), int(i));
    }
}

engine::Value PrototypeDataJson::getTableColumnValue(const std::string& tableName, int keyId, int column) {
    ensureDocument();
    TableIndex* index = tableIndex(tableName);
    if (!index) return engine::Value(-1);
    buildRows(tableName, *index);
    auto row = index->rows.find(keyId);
    if (row == index->rows.end()) return engine::Value(-1);
    const rapidjson::Value& cells = *row->second;
    if (!cells.IsArray() || column < 0 || rapidjson::SizeType(column) >= cells.Size()) return engine::Value(-1);
    return typedCell(cells[rapidjson::SizeType(column)]);
}
