/*
 * Loads a JSON text into a document and answers lookups by table and entry name. initWithJsonFile
 * reads the bytes, descrambles them while encoding is on, keeps the text and parses it; a step
 * that fails has the file told damaged and leaves the root an empty object. Lookups by name go
 * through member, which turns a missing name or a holder that is no object into null, so callers
 * need not check first that a load worked. The encoded switch has to be set before loading, where
 * it takes effect.
 */
#include "Base/Util/JsonFileReader.h"

#include "Base/Util/Scramble.h"
#include "engine/DamagedFile.h"
#include "engine/DocumentNumber.h"
#include "engine/Log.h"

JsonFileReader::JsonFileReader() { _document.SetObject(); }

JsonFileReader::~JsonFileReader() { _document.SetObject(); }

const rapidjson::Value* JsonFileReader::member(const rapidjson::Value& holder, const char* name) {
    // FindMember needs an object, so numbers, arrays and null are turned away first.
    if (!holder.IsObject()) return nullptr;
    auto it = holder.FindMember(name);
    return it == holder.MemberEnd() ? nullptr : &it->value;
}

void JsonFileReader::initWithJsonFile(const std::string& fileName) {
    // Cleared first, so after a failed reload isFileExsit answers false instead of speaking for
    // the previous file.
    _text.clear();
    std::string bytes;
    // Missing, a folder, unreadable or empty: told by the engine's reader of needed files.
    if (engine::readNeededFile(fileName, bytes, "JsonFileReader")) {
        if (_encoded) {
            bool ok = false;
            _text = descrambleText(bytes, &ok);
            // Bytes that are none of the alphabet descramble to nothing: no text is there either.
            if (!ok || _text.empty()) {
                _text.clear();
                engine::tellDamagedFile(fileName,
                                        engine::formatLine("JsonFileReader: %s does not descramble", fileName.c_str()));
            }
        } else {
            _text = std::move(bytes);
        }
    }
    if (!_text.empty()) {
        std::string why;
        if (!engine::parseJson(_document, _text, &why)) {
            engine::tellDamagedFile(fileName, engine::formatLine("JsonFileReader: %s is no JSON document (%s)",
                                                                 fileName.c_str(), why.c_str()));
            // Drops whatever a broken parse left, so lookups find an empty object; the text itself
            // is kept.
            _document.SetObject();
        } else {
            // Read as it stands: only the text holding the byte is garbled.
            engine::checkUtf8(fileName, _text, "JsonFileReader");
        }
    } else {
        _document.SetObject();
    }
}

void JsonFileReader::clearJsonFile() {
    rapidjson::Document fresh;
    fresh.SetObject();
    // The swap hands the old values and their allocator to fresh, which frees them on return. The
    // text stays.
    _document.Swap(fresh);
}

void JsonFileReader::getTableNames(std::vector<std::string>& out) const {
    if (!_document.IsObject()) return;
    for (auto it = _document.MemberBegin(); it != _document.MemberEnd(); ++it)
        out.emplace_back(it->name.GetString(), it->name.GetStringLength());
}

void JsonFileReader::getTableColumnNames(const std::string& tableName, std::vector<std::string>& out) const {
    const rapidjson::Value* table = member(_document, tableName.c_str());
    if (!table || !table->IsObject()) return;
    for (auto it = table->MemberBegin(); it != table->MemberEnd(); ++it)
        out.emplace_back(it->name.GetString(), it->name.GetStringLength());
}

engine::Value JsonFileReader::getValue(const std::string& tableName, const std::string& entryName) const {
    const rapidjson::Value* table = member(_document, tableName.c_str());
    const rapidjson::Value* v = table ? member(*table, entryName.c_str()) : nullptr;
    if (!v) return engine::Value(-1);
    if (v->IsInt()) return engine::Value(v->GetInt());
    // Reached by integers too big for int: 3000000000 comes back as a double. Above 2^53 a double
    // can no longer hold every integer exactly.
    if (v->IsInt64()) return engine::Value(double(v->GetInt64()));
    if (v->IsUint64()) return engine::Value(double(v->GetUint64()));
    if (v->IsDouble()) return engine::Value(v->GetDouble());
    if (v->IsString()) return engine::Value(std::string(v->GetString(), v->GetStringLength()));
    return engine::Value(-1);
}
