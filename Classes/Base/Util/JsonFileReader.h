#pragma once
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/Value.h"

// Reads one JSON file of the resources, descrambled while the encoded switch is
// on (the default). A text that does not parse leaves an empty root object. The file is
// one the game needs: missing or damaged, it is told damaged; a caller for whom it may be
// missing by design asks FileUtils::isFileExist first.
class JsonFileReader {
public:
    JsonFileReader();
    ~JsonFileReader();

    void initWithJsonFile(const std::string& fileName);
    bool isFileExsit() const { return !_text.empty(); }
    void clearJsonFile();

    void getTableNames(std::vector<std::string>& out) const;
    void getTableColumnNames(const std::string& tableName, std::vector<std::string>& out) const;
    // int, then 64-bit int (as double), double, string; anything else is the int -1.
    engine::Value getValue(const std::string& tableName, const std::string& entryName) const;

    void setEncoded(bool encoded) { _encoded = encoded; }
    bool isEncoded() const { return _encoded; }
    const std::string& getText() const { return _text; }
    rapidjson::Document& getDocument() { return _document; }
    const rapidjson::Document& getDocument() const { return _document; }

    // The member of an object, or null when absent or the holder is no object.
    static const rapidjson::Value* member(const rapidjson::Value& holder, const char* name);

private:
    std::string _text;
    rapidjson::Document _document;
    bool _encoded = true;
};
