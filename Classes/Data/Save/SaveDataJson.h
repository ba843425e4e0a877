#pragma once
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Data/Save/SaveTextWriter.h"
#include "engine/Value.h"

class SaveDataTarget;
class SaveTargetTables;

// One save file as a JSON document: save table -> key id (decimal) -> row object.
// The file is the compact JSON text, scrambled, as one word without a line end,
// sealed with its check value (Data/Save/SaveCheck.h). A word that fails its
// check, or text after the word, is damage; a word without the check is a file
// from before it and reads as it always did.
class SaveDataJson {
public:
    enum class ReadState {
        Absent,   // no file, or nothing but white space
        Loaded,   // decoded and parsed into an object
        Damaged,  // something is there, but it is no save of ours
    };

    SaveDataJson();
    ~SaveDataJson();
    SaveDataJson(const SaveDataJson&) = delete;
    SaveDataJson& operator=(const SaveDataJson&) = delete;

    // Binds the file in the writable folder and reads it.
    void initSaveJson(const std::string& fileName);
    // Binds without reading.
    void bindFile(const std::string& fileName);
    // Binds and takes content as the file's bytes (read elsewhere, e.g. on a worker).
    void initSaveJsonFromContent(const std::string& fileName, const std::string& content);
    // Binds; the file is there but could not be read (a folder, an I/O error): damaged.
    void initSaveJsonUnreadable(const std::string& fileName, const std::string& error);
    // Never throws: false with the reason when the file is there but cannot be read;
    // an absent file reads as empty.
    static bool readWholeFile(const std::string& path, std::string* content, std::string* error);
    const std::string& getPath() const { return _path; }

    bool isSaveExsit() const { return !_text.empty(); }
    ReadState getReadState() const { return _readState; }
    const std::string& getText() const { return _text; }

    void getSaveTableNames(std::vector<std::string>& out) const;
    // Member names that are no decimal int are skipped with a log line.
    void getSaveTableKeyIds(const std::string& tableName, std::vector<int>& out) const;
    void getSaveTableColumnNames(const std::string& tableName, std::vector<std::string>& out) const;
    // Null when the table or row is missing or is no object.
    const rapidjson::Value* getSaveTableColumnValue(const std::string& tableName, int keyId) const;
    // int as int, 64-bit int and fractions as double, string as text, anything else -1.
    engine::Value getSaveValue(const std::string& tableName, int keyId, const std::string& memberName) const;

    void clearSaveDataJson();
    void saveTargetIntoJsonObj(const std::string& tableName, int keyId, SaveDataTarget* target);
    // Clears the document and encodes every target of the registry into it.
    void encodeAllTargets(const SaveTargetTables& registry);
    // The finished file text of the document.
    std::string renderText() const;
    // The text encodeAllTargets and renderText give, streamed one row at a time
    // without building the whole document: linear in the rows, whatever their number.
    std::string renderAllTargets(const SaveTargetTables& registry);
    // The text of one target's row as renderAllTargets writes it: straight from
    // its encodeText when it has one and direct is set, else through encode.
    static std::string rowText(SaveDataTarget& target, bool direct);
    // Whether renderAllTargets takes the classes' encodeText (on by default);
    // off, every row goes through encode.
    void setDirectRows(bool direct) { _directRows = direct; }
    // encodeAllTargets, then writes the file on the calling thread.
    bool saveAllTargets(const SaveTargetTables& registry);
    // Writes the document to the bound file, crash-safe; the name is historical.
    bool saveJsonObjToUserDefault();

    void setEncoded(bool encoded) { _encoded = encoded; }
    bool isEncoded() const { return _encoded; }
    rapidjson::Document& getDocument() { return _document; }
    const rapidjson::Document& getDocument() const { return _document; }

    // Decodes a file's text as initSaveJson does; text receives the JSON text,
    // why (when given) the reason a damaged file is no save, sealed (when given)
    // whether the word carried its check value.
    static ReadState readFileText(const std::string& content, bool encoded, std::string* text,
                                  rapidjson::Document* document, std::string* why = nullptr,
                                  bool* sealed = nullptr);
    // Whether the file read last carried its check value.
    bool wasSealed() const { return _sealed; }
    // A file that read, but holds what the game never writes: damaged, with a line.
    void markDamaged(const std::string& why);

private:
    // The memory the last encoding used, for the next one to start on.
    std::vector<char> _pool;
    std::unique_ptr<rapidjson::MemoryPoolAllocator<>> _allocator;
    // One row's document while streaming, on memory kept from row to row.
    std::vector<char> _rowPool;
    std::unique_ptr<rapidjson::MemoryPoolAllocator<>> _rowAllocator;
    SaveTextWriter _writer;
    rapidjson::Document _document;
    std::string _path;
    std::string _text;
    ReadState _readState = ReadState::Absent;
    bool _sealed = false;
    bool _encoded = true;
    bool _directRows = true;
};
