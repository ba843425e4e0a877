#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "Data/Prototype/PrototypeData.h"
#include "engine/Value.h"

// Where the table store reads the prototype tables from.
class PrototypeDataSource {
public:
    virtual void initDataSource(const std::string& filePath) = 0;
    virtual void getTableNames(std::vector<std::string>& out) = 0;
    virtual void getTableRowKeyIds(const std::string& tableName, std::vector<int>& out) = 0;
    virtual void getTableColumnName(const std::string& tableName, std::map<std::string, int>& out) = 0;
    // The typed cell: text, int or double; the int -1 for anything else, for a
    // missing table or row and for a position beyond the row's end.
    virtual engine::Value getTableColumnValue(const std::string& tableName, int keyId, int column) = 0;
    // The row's cells, in "columnNames" order, where they lie (an array, or
    // anything else for a broken row); null for a missing table or row.
    virtual const rapidjson::Value* getTableRow(std::string_view tableName, int keyId) = 0;
    virtual void clearDataSource() = 0;
    // The file failed its check value: what it gives is not what was packed.
    virtual bool isDamaged() const { return false; }
    virtual ~PrototypeDataSource();
};

// The scrambled JSON file: one object of tables, each an object with
// "columnNames" and one array of cells per row named by its key id.
class PrototypeDataJson : public PrototypeDataSource {
public:
    PrototypeDataJson();
    ~PrototypeDataJson() override;

    void initDataSource(const std::string& filePath) override;
    void getTableNames(std::vector<std::string>& out) override;
    void getTableRowKeyIds(const std::string& tableName, std::vector<int>& out) override;
    void getTableColumnName(const std::string& tableName, std::map<std::string, int>& out) override;
    engine::Value getTableColumnValue(const std::string& tableName, int keyId, int column) override;
    const rapidjson::Value* getTableRow(std::string_view tableName, int keyId) override;
    void clearDataSource() override;
    // Tables read from a file that fails its check, or has none: what they
    // give is not what was packed. A file that gives no tables at all is
    // unreadable rather than damaged: nothing of it is used.
    bool isDamaged() const override {
        return _check == Check::Fails || (_check == Check::Missing && _document && _document->MemberCount() > 0);
    }

    // What the file's check value says: the packed word as written, no check
    // value at all, or one the word does not match.
    enum class Check { Holds, Missing, Fails };
    Check check() const { return _check; }

    bool hasDocument() const { return _document != nullptr; }
    // Reads a text that is already plain JSON (tests, the benchmark, the tool).
    void initWithText(const std::string& jsonText);

    // The shared codec's decoding, as the loader runs it; false for a broken
    // end (a lone character after the last group before "=").
    static bool descramble(const std::string& scrambled, std::string& plain);
    // The check of a table file's bytes, as the loader takes it.
    static Check checkOf(const unsigned char* bytes, size_t size);
    // The loader's one pass over a table file: its word decoded into out (size
    // / 4 * 3 + 64 bytes) while its check value is taken; ok false for a broken end.
    static Check decodeChecked(const unsigned char* bytes, size_t size, char* out, size_t* written, bool* ok);
    // True when a row name is a key id written as an int prints.
    static bool isCanonicalKeyName(const char* name, size_t length, int* keyId);
    // The typing of one cell: text, int, double, else the int -1.
    static engine::Value typedCell(const rapidjson::Value& cell);
    // The same typing without a copy: the text is the document's.
    static PrototypeCell cellOf(const rapidjson::Value& cell);

    // Where the document of a parsed text lives. For a large text, anonymous
    // memory the system may back with huge pages (its document would otherwise
    // take a page fault every 4 KiB), sized for the values of the text; for a
    // small one, none: the ordinary heap serves it.
    class DocumentMemory {
    public:
        DocumentMemory() = default;
        explicit DocumentMemory(size_t textLength);
        ~DocumentMemory();
        DocumentMemory(const DocumentMemory&) = delete;
        DocumentMemory& operator=(DocumentMemory&& other) noexcept;
        // Null: the document takes its own allocator.
        rapidjson::MemoryPoolAllocator<>* allocator() const { return _allocator.get(); }

    private:
        void release();
        void* _data = nullptr;
        size_t _size = 0;
        std::unique_ptr<rapidjson::MemoryPoolAllocator<>> _allocator;
    };

private:
    // Key id to row by open addressing: one array for a table, no node per row.
    class RowIndex {
    public:
        void reserve(size_t rows);
        bool insert(int keyId, const rapidjson::Value* row);  // false when the key is there
        const rapidjson::Value* find(int keyId) const;
        // Asks for the key's slot ahead of its insert; the capacity must be reserved.
        void prefetch(int keyId) const {
            if (!_slots.empty()) __builtin_prefetch(&_slots[slotOf(keyId)], 1);
        }

    private:
        struct Slot {
            int keyId = 0;
            const rapidjson::Value* row = nullptr;  // null: free
        };
        size_t slotOf(int keyId) const {
            return size_t((uint64_t(uint32_t(keyId)) * 0x9E3779B97F4A7C15ull) >> 32) & _mask;
        }
        std::vector<Slot> _slots;
        size_t _mask = 0;
        size_t _used = 0;
    };
    struct TableIndex {
        const rapidjson::Value* table = nullptr;
        RowIndex rows;
        std::vector<int> order;  // file order
        bool rowsBuilt = false;
    };
    void ensureDocument();
    bool readFile(const std::string& path, bool decode);
    bool decodeMapped(int fd, size_t size, bool& ok);
    void parseText();
    TableIndex* tableIndex(std::string_view tableName);
    void buildRows(std::string_view tableName, TableIndex& index);

    std::string _filePath;
    std::unique_ptr<char[]> _text;  // the decoded text; the document's strings live in it
    size_t _textLength = 0;
    // Declared before the document, which allocates from it: gone after it.
    DocumentMemory _pool;
    std::unique_ptr<rapidjson::Document> _document;
    std::map<std::string, TableIndex, std::less<>> _tables;
    unsigned char _encoded = 1;
    Check _check = Check::Holds;
};
