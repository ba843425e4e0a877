#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Data/Prototype/PrototypeData.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "Data/Prototype/PrototypeRecords.h"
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
    // The load under way reports to delegate instead (a new hub after a log-out
    // during the load); false, changing nothing, when no load is under way.
    bool adoptLoad(PrototypeDataManagerDelegate* delegate);
    // Tells delegate nothing more (it is going away).
    void forgetDelegate(PrototypeDataManagerDelegate* delegate);

    // Borrowed record (never retain or release it) or null. A record already
    // built in the table asked last is found here without a call.
    PrototypeData* getDataEntity(std::string_view tableName, int keyId) {
        if (tableName == _lastTableName && _lastCache)
            if (PrototypeData* hit = _lastCache->find(keyId)) return hit;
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
    // keys close together (most tables) an array indexed by key, else open
    // addressing over one array of key and record.
    class RecordCache {
    public:
        RecordCache() = default;
        RecordCache(const RecordCache&) = delete;  // _array views its own _records
        RecordCache& operator=(const RecordCache&) = delete;
        PrototypeData* find(int keyId) const {
            // Kept by key: one compare and one read (the span is 0 otherwise).
            const size_t at = size_t(uint32_t(keyId) - uint32_t(_base));
            if (at < _span) return _array[at];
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
        template <class F>
        void forEach(F f) const {
            for (size_t i = 0; i < _records.size(); ++i)
                if (_records[i]) f(int(uint32_t(_base) + uint32_t(i)), _records[i]);
            for (const Slot& s : _slots)
                if (s.record) f(s.keyId, s.record);
        }

    private:
        struct Slot {
            int keyId = 0;
            PrototypeData* record = nullptr;  // null: empty
        };
        size_t slotOf(int keyId) const { return size_t((uint32_t(keyId) * 0x9E3779B1u) >> _shift) & _mask; }
        void reserve(size_t n);
        void insertHashed(int keyId, PrototypeData* record);
        bool _direct = false;
        int _base = 0;
        std::vector<PrototypeData*> _records;  // direct: by keyId - _base
        PrototypeData* const* _array = nullptr;  // _records' data and size while direct
        size_t _span = 0;
        std::vector<Slot> _slots;              // hashed
        size_t _mask = 0;
        unsigned _shift = 32;
        size_t _count = 0;
    };
    RecordCache* findCache(std::string_view tableName);
    PrototypeData* findOrBuildEntity(std::string_view tableName, int keyId);

    using KeyIndex = std::unordered_set<int>;
    std::string _dataFileName;
    std::map<std::string, RecordCache, std::less<>> _dataCache;
    // The table asked last (its name viewing the cache's key): a table is
    // mostly read through in a row.
    std::string_view _lastTableName;
    RecordCache* _lastCache = nullptr;
    std::map<std::string, std::vector<int>, std::less<>> _keyIds;
    std::map<std::string, KeyIndex, std::less<>> _keyIndex;
    std::map<std::string, std::map<std::string, int>, std::less<>> _columnPositions;
    std::map<std::string, RecordBuilder, std::less<>> _builders;
    std::set<std::string, std::less<>> _listedBySource;
    PrototypeDataManagerDelegate* _delegate = nullptr;
    std::unique_ptr<PrototypeDataSource> _dataSource;
    SourceFactory _sourceFactory;
    bool _loading = false;
    unsigned _loadGeneration = 0;
};
