#pragma once
#include <functional>
#include <map>
#include <memory>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Data/Prototype/PrototypeData.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Prototype/RecordOffset.h"
#include "engine/Ref.h"

class PrototypeDataManagerDelegate {
public:
    virtual void onPrototypeDataLoaded() = 0;
    // A delegate that goes before its load has ended is forgotten by the store.
    virtual ~PrototypeDataManagerDelegate();
};

// The store of the prototype tables. A load indexes the data file on a worker
// thread and reports on the main thread; afterwards the store answers, on the
// main thread, the key ids of a table in file order and the record of a row,
// built on its first request and kept for the life of the store.
//
// Until the delegate has been told, the store answers from what an earlier
// load left (nothing on the first load): the worker fills a load of its own
// that the main thread takes over on completion, so the two threads never
// share a map or a document.
class PrototypeDataManager : public engine::Ref {
public:
    static PrototypeDataManager* getInstance();
    static bool isInstance();
    static void destoryInstance();

    // Main thread only; returns at once. The delegate is told once, at the
    // next frame pass after the worker has finished.
    void initDataMapBackground(PrototypeDataManagerDelegate* delegate, const std::string& dataFileName);
    // Indexes on the calling thread; no delegate is told.
    void initDataMap(const std::string& dataFileName);
    bool isLoading() const { return _loading; }
    // Whether the last load's file gave any table: false for a file that is
    // missing, empty, cut short or no table file at all.
    bool lastLoadGaveTables() const { return _lastLoadGaveTables; }
    // The load under way reports to delegate instead (a new hub after a log-out
    // during the load); false, changing nothing, when no load is under way.
    bool adoptLoad(PrototypeDataManagerDelegate* delegate);
    // Tells delegate nothing more (it is going away).
    void forgetDelegate(PrototypeDataManagerDelegate* delegate);

    // Borrowed record (never retain or release it) or null. A record already
    // built in the table asked last is found here without a call.
    PrototypeData* getDataEntity(std::string_view tableName, int keyId) {
        // Everything the hit needs lives in this store's own fields (the name
        // in place, the array's base, span and data), so a lookup waits on the
        // record's slot and nothing else.
        if (sameName(tableName)) {
            const size_t at = size_t(uint32_t(keyId) - uint32_t(_last.base));
            if (at < _last.span) {
                if (const int32_t offset = _last.array[at]) return _last.offsets.decode(offset);
            } else if (_last.cache) {
                if (PrototypeData* hit = _last.cache->find(keyId)) return hit;
            }
        }
        return findOrBuildEntity(tableName, keyId);
    }
    template <class T>
    T* getDataEntity(std::string_view tableName, int keyId) {
        return static_cast<T*>(getDataEntity(tableName, keyId));
    }
    std::vector<int> getAllDataEntityKeyIdsInTable(std::string_view tableName) const;
    // Without copying the list; empty for a table that is not indexed.
    const std::vector<int>& getKeyIdsInTable(std::string_view tableName) const;
    int getDataEntityCountInTable(std::string_view tableName) const;
    // Column name to its position in "columnNames"; empty when not indexed.
    const std::map<std::string, int>& getColumnPositions(std::string_view tableName) const;

    // How the store makes its data sources (tests swap in their own).
    using SourceFactory = std::function<std::unique_ptr<PrototypeDataSource>()>;
    void setDataSourceFactory(SourceFactory factory);

    // Result of one indexing pass, filled off the main thread.
    struct LoadResult {
        std::unique_ptr<PrototypeDataSource> source;
        std::vector<std::pair<std::string, std::vector<int>>> keyIds;
        std::vector<std::pair<std::string, std::map<std::string, int>>> columns;
    };

private:
    PrototypeDataManager();
    ~PrototypeDataManager() override;

    static LoadResult doLoadData(std::unique_ptr<PrototypeDataSource> source, const std::string& fullPath);
    void onLoadDataThreadOver(LoadResult result);
    void takeOver(LoadResult result);
    std::string resolvePath(const std::string& dataFileName) const;

    static PrototypeDataManager* instance;

    // How a table's records are built: its class, and for each column of the
    // manifest its position in the file's rows (-1 when the file lacks it).
    struct RecordBuilder {
        PrototypeData::Creator create = nullptr;
        std::vector<int> positions;
        bool listedBySource = false;  // the table's key list came from the current source
    };
    RecordBuilder makeBuilder(const std::string& tableName) const;

    // The built records of one table, found in about one memory access: for
    // keys close together (most tables) an array indexed by key of the
    // records' 32-bit offsets, else open addressing over one array of key and
    // record (also for a table whose records are too far apart for offsets).
    class RecordCache {
    public:
        RecordCache() = default;
        RecordCache(const RecordCache&) = delete;  // _array views its own _byKey
        RecordCache& operator=(const RecordCache&) = delete;
        PrototypeData* find(int keyId) const {
            // Kept by key: one compare and one read (the span is 0 otherwise).
            const size_t at = size_t(uint32_t(keyId) - uint32_t(_base));
            if (at < _span) return _array[at] ? _offsets.decode(_array[at]) : nullptr;
            if (_slots.empty()) return nullptr;
            for (size_t at = slotOf(keyId);; at = (at + 1) & _mask) {
                const Slot& s = _slots[at];
                if (!s.record) return nullptr;
                if (s.keyId == keyId) return s.record;
            }
        }
        // Sized for the table's key list.
        void prepare(const std::vector<int>& keyIds);
        // keyId must not be there yet.
        void insert(int keyId, PrototypeData* record);
        // The array's view while direct (a null array and a span of 0 otherwise).
        int base() const { return _base; }
        size_t span() const { return _span; }
        const int32_t* array() const { return _array; }
        const RecordOffset<PrototypeData>& offsets() const { return _offsets; }
        // Every record kept, in the order built; the cache's references are
        // these (offsets are no pointers, for the store or a leak checker).
        const std::vector<PrototypeData*>& records() const { return _owned; }

    private:
        struct Slot {
            int keyId = 0;
            PrototypeData* record = nullptr;  // null: empty
        };
        size_t slotOf(int keyId) const { return size_t((uint32_t(keyId) * 0x9E3779B1u) >> _shift) & _mask; }
        void reserve(size_t n);
        void insertHashed(int keyId, PrototypeData* record);
        void leaveDirect();
        bool _direct = false;
        int _base = 0;
        std::vector<int32_t> _byKey;  // direct: offsets by keyId - _base, 0 for none
        RecordOffset<PrototypeData> _offsets;  // anchored at the first record kept
        const int32_t* _array = nullptr;  // _byKey's data and size while direct
        size_t _span = 0;
        std::vector<Slot> _slots;              // hashed
        size_t _mask = 0;
        unsigned _shift = 32;
        size_t _count = 0;
        std::vector<PrototypeData*> _owned;
    };
    RecordCache* findCache(std::string_view tableName);
    PrototypeData* findOrBuildEntity(std::string_view tableName, int keyId);

    using KeyIndex = std::unordered_set<int>;
    std::string _dataFileName;
    std::map<std::string, RecordCache, std::less<>> _dataCache;
    // The table asked last, copied out of its cache: a table is mostly read
    // through in a row. A name too long for the copy is never taken for it.
    struct LastTable {
        size_t nameSize = size_t(-1);
        uint64_t name[3] = {};  // as sameName reads it
        int base = 0;
        size_t span = 0;
        const int32_t* array = nullptr;
        RecordOffset<PrototypeData> offsets;
        RecordCache* cache = nullptr;
    };
    void rememberLast(const std::string& tableName, RecordCache* cache);
    // A name as three words: seven bytes and a tag (its size below 8, else
    // 0xff), then sixteen more. Called on a literal, the shifts fold into
    // constants, so a short name is told by a single compare.
    static uint64_t nameBytes(std::string_view name, size_t at, size_t count) {
        uint64_t w = 0;
        for (size_t i = 0; i < count && at + i < name.size(); ++i) w |= uint64_t(uint8_t(name[at + i])) << (8 * i);
        return w;
    }
    static uint64_t nameHead(std::string_view name) {
        return nameBytes(name, 0, 7) | (uint64_t(name.size() < 8 ? name.size() : 0xff) << 56);
    }
    bool sameName(std::string_view tableName) const {
        if (nameHead(tableName) != _last.name[0]) return false;
        return tableName.size() < 8 || (tableName.size() == _last.nameSize &&
                                        nameBytes(tableName, 7, 8) == _last.name[1] &&
                                        nameBytes(tableName, 15, 8) == _last.name[2]);
    }
    LastTable _last;
    std::map<std::string, std::vector<int>, std::less<>> _keyIds;
    std::map<std::string, KeyIndex, std::less<>> _keyIndex;
    std::map<std::string, std::map<std::string, int>, std::less<>> _columnPositions;
    std::map<std::string, RecordBuilder, std::less<>> _builders;
    std::set<std::string, std::less<>> _listedBySource;
    PrototypeDataManagerDelegate* _delegate = nullptr;
    std::unique_ptr<PrototypeDataSource> _dataSource;
    SourceFactory _sourceFactory;
    bool _loading = false;
    bool _lastLoadGaveTables = false;
    unsigned _loadGeneration = 0;
};
