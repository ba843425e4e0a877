#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Data/Prototype/PrototypeData.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Ref.h"

#define SM_PROTOTYPE_COUNT_TABLE(Table) +1
#define SM_PROTOTYPE_NAME_TABLE(Table) std::string_view(#Table),

// The record tables' names as a table name's words, each at the place its
// name picks, by a multiplier chosen at build time so that no two of them
// pick the same place (a lookup then reads one place only). Kept in step
// with PrototypeDataManager::TableName.
namespace prototype_known {
constexpr size_t kMaxSize = 16;
constexpr unsigned kPlaceBits = 9;
constexpr size_t kPlaceCount = size_t(1) << kPlaceBits;
constexpr size_t kCount = 0 PROTOTYPE_TABLES(SM_PROTOTYPE_COUNT_TABLE);
constexpr std::string_view kNames[kCount] = {PROTOTYPE_TABLES(SM_PROTOTYPE_NAME_TABLE)};
struct Words {
    uint64_t a = 0, b = 0;
    uint32_t size = UINT32_MAX;
};
constexpr uint32_t load4(std::string_view n, size_t i) {
    return uint32_t(uint8_t(n[i])) | uint32_t(uint8_t(n[i + 1])) << 8 | uint32_t(uint8_t(n[i + 2])) << 16 |
           uint32_t(uint8_t(n[i + 3])) << 24;
}
constexpr Words wordsOf(std::string_view n) {
    Words w;
    const size_t size = n.size();
    w.size = uint32_t(size);
    if (size >= 4) {
        const size_t end = size - 4;
        w.a = uint64_t(load4(n, 0)) | uint64_t(load4(n, 4 < end ? 4 : end)) << 32;
        w.b = uint64_t(load4(n, 8 < end ? 8 : end)) | uint64_t(load4(n, 12 < end ? 12 : end)) << 32;
    } else if (size > 0) {
        w.a = uint64_t(uint8_t(n[0])) | uint64_t(uint8_t(n[size / 2])) << 8 | uint64_t(uint8_t(n[size - 1])) << 16;
    }
    return w;
}
struct AllWords {
    Words at[kCount];
};
constexpr AllWords allWords() {
    AllWords all{};
    for (size_t i = 0; i < kCount; ++i) all.at[i] = wordsOf(kNames[i]);
    return all;
}
constexpr AllWords kAllWords = allWords();
constexpr const Words* kWords = kAllWords.at;
constexpr uint64_t mix(uint64_t a, uint64_t b, uint32_t size) { return a ^ ((b << 29) | (b >> 35)) ^ size; }
constexpr size_t firstPlace(uint64_t hash) { return size_t(hash >> (64 - kPlaceBits)); }
constexpr size_t secondPlace(uint64_t hash) { return size_t(hash >> 23) & (kPlaceCount - 1); }
// Of a run of odd multipliers, the first that gives every name a first place
// of its own (else the one that leaves the fewest sharing).
constexpr uint64_t pickMultiplier() {
    uint64_t candidate = 0x9E3779B97F4A7C15ull, best = candidate;
    size_t fewest = SIZE_MAX;
    for (int attempt = 0; attempt < 4096 && fewest > 0; ++attempt) {
        bool taken[kPlaceCount] = {};
        size_t meet = 0;
        for (size_t i = 0; i < kCount; ++i) {
            const Words& w = kWords[i];
            if (w.size > kMaxSize) continue;
            const size_t at = firstPlace(mix(w.a, w.b, w.size) * candidate);
            meet += taken[at];
            taken[at] = true;
        }
        if (meet < fewest) {
            fewest = meet;
            best = candidate;
        }
        candidate = (candidate * 6364136223846793005ull + 1442695040888963407ull) | 1;
    }
    return best;
}
constexpr uint64_t kMultiplier = pickMultiplier();
constexpr uint64_t hashOf(const Words& w) { return mix(w.a, w.b, w.size) * kMultiplier; }
struct Places {
    int16_t at[kPlaceCount] = {};
};
// A name whose first place another took is left to the store's slots.
constexpr Places placesOf() {
    Places p{};
    for (auto& i : p.at) i = -1;
    for (size_t i = 0; i < kCount; ++i) {
        const Words& w = kWords[i];
        if (w.size > kMaxSize) continue;
        const size_t first = firstPlace(hashOf(w));
        if (p.at[first] < 0) p.at[first] = int16_t(i);
    }
    return p;
}
constexpr Places kPlaces = placesOf();
}  // namespace prototype_known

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
// share a map or a document. A load taken over replaces everything an earlier
// one listed or built; records already handed out stay valid.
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
    // Whether the last load's file failed its check value: its tables are not
    // the ones packed.
    bool lastLoadWasDamaged() const { return _lastLoadWasDamaged; }
    // Lookups of records that could not do without their row and found none,
    // counted for the life of the store (each one has its log line).
    void noteMissingRow() { ++_missingRows; }
    unsigned missingRows() const { return _missingRows; }
    // The load under way reports to delegate instead (a new hub after a log-out
    // during the load); false, changing nothing, when no load is under way.
    bool adoptLoad(PrototypeDataManagerDelegate* delegate);
    // Tells delegate nothing more (it is going away).
    void forgetDelegate(PrototypeDataManagerDelegate* delegate);

    // Borrowed record (never retain or release it) or null. A record already
    // built is found here without a call, whichever table was asked before.
    // Always inlined, so that a name written at the call is seen as one.
    __attribute__((always_inline)) PrototypeData* getDataEntity(std::string_view tableName, int keyId) {
        // A name written at the call that is one of the record tables folds
        // into that table's number: the lookup reads the table's form at a
        // fixed place and the record's entry, with no name to compare.
        if (tableName.size() <= TableName::kMaxSize) {
            const TableName name(tableName);
            if (__builtin_constant_p(name.a) && __builtin_constant_p(name.b) && __builtin_constant_p(name.size)) {
                const int known = knownIndexOf(name);
                if (known >= 0) {
                    const KnownTable& t = _known[known];
                    const RecordEntry& e = t.entries[t.home(keyId)];
                    if (__builtin_expect(e.keyId == keyId, 1)) return e.record;
                    return findOrBuildEntity(tableName, keyId);
                }
            }
        }
        return findInSlots(tableName, keyId);
    }
    template <class T>
    __attribute__((always_inline)) T* getDataEntity(std::string_view tableName, int keyId) {
        return static_cast<T*>(getDataEntity(tableName, keyId));
    }
    std::vector<int> getAllDataEntityKeyIdsInTable(std::string_view tableName) const;
    // Whether the last load listed the table (its rows may still be none).
    bool hasTable(std::string_view tableName) const { return _keyIds.find(tableName) != _keyIds.end(); }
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
        bool damaged = false;
    };

private:
    PrototypeData* findInSlots(std::string_view tableName, int keyId) {
        // Every listed table has a slot of its own, the game's tables each at
        // the first of its name's two places, so a lookup reads the name, one
        // slot and the record's entry, and nothing else. A name the slot does
        // not hold (one in its second place, or longer than a slot's: its
        // size tells it apart) goes the slow way.
        const TableName name = TableName::anySize(tableName);
        const TableSlot& slot = _slots[TableName::firstPlace(name.hash())];
        if (__builtin_expect(slot.holds(name), 1)) {
            // An entry not yet filled holds a key the table does not list.
            const RecordEntry& e = slot.entries[slot.home(keyId)];
            if (__builtin_expect(e.keyId == keyId, 1)) return e.record;
        }
        return findOrBuildEntity(tableName, keyId);
    }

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
    };
    RecordBuilder makeBuilder(const std::string& tableName) const;

    // A built record's place in its table; until it is built, a key the
    // table does not list (so finding it there rightly answers null).
    struct RecordEntry {
        int keyId = 0;
        PrototypeData* record = nullptr;
    };
    // The records of one table, found in one memory access: every key of the
    // table's list has a home entry, by the same sum for every table: bits 32
    // and up of (key - base) times a multiplier, masked to the entries. Keys
    // close together take 2^32 (the entries are then an array by key), others
    // a multiplier that spreads them apart. A key whose home another holds is
    // kept aside and found by a second look.
    class RecordCache {
    public:
        RecordCache() = default;
        RecordCache(const RecordCache&) = delete;
        RecordCache& operator=(const RecordCache&) = delete;
        // Placed for the table's key list, before the first insert.
        void prepare(const std::vector<int>& keyIds);
        PrototypeData* find(int keyId) const {
            const RecordEntry& e = _entries[home(keyId)];
            if (e.keyId == keyId) return e.record;
            return _aside.empty() ? nullptr : findAside(keyId);
        }
        // keyId must be listed and not be there yet.
        void insert(int keyId, PrototypeData* record);
        size_t home(int keyId) const {
            return size_t(((uint64_t(uint32_t(keyId) - uint32_t(_base)) * _multiplier) >> 32) & _mask);
        }
        int base() const { return _base; }
        uint64_t multiplier() const { return _multiplier; }
        uint64_t mask() const { return _mask; }
        const RecordEntry* entries() const { return _entries.data(); }
        // Every record kept, in the order built; the cache's references are these.
        const std::vector<PrototypeData*>& records() const { return _owned; }

    private:
        PrototypeData* findAside(int keyId) const;
        int _base = 0;
        uint64_t _multiplier = 0;
        uint64_t _mask = 0;
        std::vector<RecordEntry> _entries = std::vector<RecordEntry>(1);
        std::unordered_map<int, PrototypeData*> _aside;
        std::vector<PrototypeData*> _owned;
    };
    RecordCache* findCache(std::string_view tableName);
    PrototypeData* findOrBuildEntity(std::string_view tableName, int keyId);

    std::string _dataFileName;
    std::map<std::string, RecordCache, std::less<>> _dataCache;
    // Records of earlier loads: nobody is answered them any more, but a caller
    // may still hold one, so they go with the store.
    std::vector<PrototypeData*> _retired;

    // A table name of up to kMaxSize bytes (a longer one is found through
    // the map) as two words and its size, so two names are told apart by one
    // compare. The words are four loads of four bytes, each at most at the
    // name's end less four: no branch on the size (names of 4 to 16 bytes
    // alternate in the game), never a byte past the end, and every byte read.
    // A literal folds into constants.
    struct TableName {
        static constexpr size_t kMaxSize = prototype_known::kMaxSize;
        uint64_t a = 0, b = 0;
        uint32_t size = UINT32_MAX;  // no name's: a free slot

        TableName() = default;
        __attribute__((always_inline)) explicit TableName(std::string_view name) : size(uint32_t(name.size())) {
            fill(name.data(), name.size());
        }
        __attribute__((always_inline)) void fill(const char* p, size_t n) {
            if (n >= 4) {
                const size_t end = n - 4;
                a = uint64_t(load4(p)) | uint64_t(load4(p + (4 < end ? 4 : end))) << 32;
                b = uint64_t(load4(p + (8 < end ? 8 : end))) | uint64_t(load4(p + (12 < end ? 12 : end))) << 32;
            } else if (n > 0) {
                a = uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[n / 2])) << 8 | uint64_t(uint8_t(p[n - 1])) << 16;
            }
        }
        // Of a name of any size: one longer than kMaxSize gets words of only
        // some of its bytes and a size no name that fits has.
        __attribute__((always_inline)) static TableName anySize(std::string_view name) {
            TableName n;
            n.size = uint32_t(std::min(name.size(), kMaxSize + 1));
            n.fill(name.data(), name.size());
            return n;
        }
        bool operator==(const TableName& o) const { return ((a ^ o.a) | (b ^ o.b) | uint64_t(size ^ o.size)) == 0; }
        bool operator!=(const TableName& o) const { return !(*this == o); }
        static constexpr unsigned kPlaceBits = prototype_known::kPlaceBits;
        __attribute__((always_inline)) uint64_t hash() const {
            return prototype_known::mix(a, b, size) * prototype_known::kMultiplier;
        }
        __attribute__((always_inline)) static size_t firstPlace(uint64_t hash) { return prototype_known::firstPlace(hash); }
        __attribute__((always_inline)) static size_t secondPlace(uint64_t hash) { return prototype_known::secondPlace(hash); }

    private:
        __attribute__((always_inline)) static uint32_t load4(const char* p) {
            uint32_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        }
    };
    // The record table's number for a name, or -1 for another name.
    __attribute__((always_inline)) static int knownIndexOf(const TableName& n) {
        using namespace prototype_known;
        const int first = kPlaces.at[TableName::firstPlace(n.hash())];
        if (first >= 0 && kWords[first].a == n.a && kWords[first].b == n.b && kWords[first].size == n.size) return first;
        return -1;
    }
    // A record table's form, copied from its cache; an unlisted table's
    // answers every key from the slow way.
    struct KnownTable {
        uint64_t multiplier = 0;
        uint32_t base = 0;
        uint32_t mask = 0;
        const RecordEntry* entries = kNoEntries;
        __attribute__((always_inline)) size_t home(int keyId) const {
            return size_t(((uint64_t(uint32_t(keyId) - base) * multiplier) >> 32) & mask);
        }
    };
    KnownTable _known[prototype_known::kCount];
    void refreshKnown();

    // Pairs of 32-bit fields read together share a word: a lookup is as many
    // loads as words.
    struct alignas(64) TableSlot {
        uint64_t a = 0, b = 0;               // the name's words
        uint64_t sizeAndBase = UINT32_MAX;   // the name's size (none: a free slot), the cache's base above
        uint64_t multiplier = 0;
        uint64_t mask = 0;
        const RecordEntry* entries = kNoEntries;
        RecordCache* cache = nullptr;

        uint32_t size() const { return uint32_t(sizeAndBase); }
        TableName name() const {
            TableName n;
            n.a = a;
            n.b = b;
            n.size = size();
            return n;
        }
        bool holds(const TableName& n) const {
            return ((a ^ n.a) | (b ^ n.b) | uint64_t(uint32_t(sizeAndBase) ^ n.size)) == 0;
        }
        size_t home(int keyId) const {
            return size_t(((uint64_t(uint32_t(keyId) - uint32_t(sizeAndBase >> 32)) * multiplier) >> 32) & mask);
        }
    };
    static const RecordEntry kNoEntries[1];
    // Places every listed table in one of its two slots; a name that finds
    // no room (never with the game's tables) is looked up through the map.
    void placeTables();
    TableSlot* slotOf(const TableName& name);
    // Copies the cache's form into its table's slot.
    void refreshSlot(std::string_view tableName, RecordCache* cache);
    // In the store itself: a slot's address is the store's plus a constant.
    TableSlot _slots[size_t(1) << TableName::kPlaceBits];

    std::map<std::string, std::vector<int>, std::less<>> _keyIds;
    std::map<std::string, std::map<std::string, int>, std::less<>> _columnPositions;
    std::map<std::string, RecordBuilder, std::less<>> _builders;
    PrototypeDataManagerDelegate* _delegate = nullptr;
    std::unique_ptr<PrototypeDataSource> _dataSource;
    SourceFactory _sourceFactory;
    bool _loading = false;
    bool _lastLoadGaveTables = false;
    bool _lastLoadWasDamaged = false;
    unsigned _missingRows = 0;
    unsigned _loadGeneration = 0;
};
