// The table store: the whole load of a data file against an in-place parse of
// the same plain text, the first lookup of a record against a hand-written fill
// of the same members from the same cells, and cached lookups (in one table,
// and switching between the sample tables) against flat key-to-record tables.
// Each pair runs inside one benchmark, so its ratio shares the machine's
// moment; figures are the medians over repetitions.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <sys/mman.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "Base/Util/HelperFunc.h"
#include "Base/Util/Scramble.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveCheck.h"

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Party members (19 columns: texts, numbers, int-list and JSON texts) up to
// the size, and soul spirits (10 columns) as the sample writes them.
std::string plainTables(size_t megabytes, int spirits) {
    std::string s =
        "{\"Sound\":{\"columnNames\":[\"name\",\"keyId\"],\"101\":[\"BGM_101.mp3\",101]},"
        "\"Hunling\":{\"columnNames\":[\"skinName\",\"des\",\"attributeBase\",\"attributeUp\",\"name\",\"fileName\","
        "\"star\",\"yearMax\",\"keyId\",\"spiritCost\"]";
    for (int i = 1; i <= spirits; ++i) {
        const std::string id = std::to_string(300000 + i);
        s += ",\"" + id + "\":[\"pi_1\",\"霜与焰的魂灵。\",\"[[1,1,1,1,1,1],[2,2,2,2,2,2]]\",\"[[0.5,0.5,0.5,0.5,0.5,0.5]]\",\"霜焰灵" +
             std::to_string(i) + "\",\"hunling_1\"," + std::to_string(i % 5 + 1) + ",9999," + id + ",\"5,10,15,20,25,30\"]";
    }
    s += "},\"Hunshi\":{\"columnNames\":[\"skinName\",\"soundLive\",\"des\",\"hunli\",\"attributeUp\",\"hunhuanDatas\","
         "\"hunjiDatas\",\"attributeBase\",\"attributeVar\",\"shopId\",\"hunlingDatas\",\"name\",\"soundDead\","
         "\"fileName\",\"hunshiType\",\"levelMax\",\"mainRole\",\"wuhunIds\",\"keyId\"]";
    for (int i = 1; s.size() < megabytes * 1024 * 1024; ++i) {
        const std::string id = std::to_string(600000 + i);
        s += ",\"" + id + "\":[\"pi_1\",\"live_" + std::to_string(i % 10) + ".mp3\",\"魂师" + std::to_string(i) +
             "，来自青石村。\"," + std::to_string(i % 1000) +
             ",\"5,3,2,2,1,2\",\"[[[400002,100,1],[400003,1200,2]]]\",\"[[[510002,100,1]]]\","
             "\"100,50,20,15,10,20\",\"10,5,2,2,1,2\",0,\"[[[300001,100]]]\",\"名字" +
             std::to_string(i) + "\",\"dead_1.mp3\",\"hunshi_1\"," + std::to_string(i % 5 + 1) + ",60,0,\"200001\"," +
             id + "]";
    }
    return s + "}}";
}

// A data file packed as the data tool packs it (scrambled, with its check
// value) that lives as long as the benchmark using it.
struct DataFile {
    DataFile(size_t megabytes, int spirits) : plain(plainTables(megabytes, spirits)) {
        path = "/tmp/soulbench_prototype_" + std::to_string(getpid()) + ".data";
        std::ofstream(path, std::ios::binary) << savecheck::sealedText(plain.data(), plain.size(), true);
    }
    ~DataFile() { std::remove(path.c_str()); }
    std::string plain;
    std::string path;
};

// Holds a field read from a looked-up record in a register. DoNotOptimize may
// take a memory operand instead, and GCC then hands over the value without
// ever loading it.
inline void keep(int field) { asm volatile("" : : "r"(field) : "memory"); }
inline void keep(unsigned field) { asm volatile("" : : "r"(field) : "memory"); }

// Lookups per timed stretch, read from a shuffled order that wraps around by a
// compare (a division per lookup would cost more than the lookup).
constexpr size_t kBatch = 4096;
class Cursor {
public:
    explicit Cursor(size_t size) : _size(size) {}
    size_t next() {
        const size_t at = _at;
        if (++_at == _size) _at = 0;
        return at;
    }

private:
    size_t _size, _at = 0;
};

PrototypeDataManager* loadedStore(const std::string& path) {
    PrototypeDataManager::destoryInstance();
    auto* store = PrototypeDataManager::getInstance();
    store->initDataMap(path);
    return store;
}

// This thread's processor time, its own kernel time (page faults) included: a
// shared machine's other work does not count against either side.
double threadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// This thread's minor page faults so far.
long threadFaults() {
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

// A text buffer in memory the system may back with huge pages, as the load's
// decoded text is.
struct HugeText {
    explicit HugeText(size_t size) : size((size + kHuge - 1) & ~(kHuge - 1)) {
        data = static_cast<char*>(std::aligned_alloc(kHuge, this->size));
        ::madvise(data, this->size, MADV_HUGEPAGE);
    }
    ~HugeText() { std::free(data); }
    static constexpr size_t kHuge = 2u << 20;
    size_t size;
    char* data;
};

// Whole load (read, check and descramble in one pass, parse in place, index
// every row) over an in-place parse of the plain text already in memory, the
// parse's copy not timed. The baseline's document takes its memory the way the
// load's does (huge pages, made for each parse); the same parse on the
// ordinary heap is shown beside it. Each side's minor page faults are counted.
void BM_TableLoad_OverInPlaceParse(benchmark::State& state) {
    DataFile file(size_t(state.range(0)), 0);
    HugeText buffer(file.plain.size() + 1);
    double parse = 0, heapParse = 0, load = 0;
    long parseFaults = 0, heapParseFaults = 0, loadFaults = 0;
    for (auto _ : state) {
        std::memcpy(buffer.data, file.plain.c_str(), file.plain.size() + 1);
        {
            const long f0 = threadFaults();
            const double t0 = threadSeconds();
            PrototypeDataJson::DocumentMemory memory(file.plain.size());
            rapidjson::Document d(memory.allocator());
            d.ParseInsitu(buffer.data);
            benchmark::DoNotOptimize(d.IsObject());
            parse += threadSeconds() - t0;
            parseFaults += threadFaults() - f0;
        }
        std::memcpy(buffer.data, file.plain.c_str(), file.plain.size() + 1);
        {
            const long f0 = threadFaults();
            const double t0 = threadSeconds();
            rapidjson::Document d;
            d.ParseInsitu(buffer.data);
            benchmark::DoNotOptimize(d.IsObject());
            heapParse += threadSeconds() - t0;
            heapParseFaults += threadFaults() - f0;
        }
        PrototypeDataManager::destoryInstance();
        const long f0 = threadFaults();
        const double t0 = threadSeconds();
        PrototypeDataManager::getInstance()->initDataMap(file.path);
        benchmark::DoNotOptimize(PrototypeDataManager::getInstance()->getDataEntityCountInTable("Hunshi"));
        load += threadSeconds() - t0;
        loadFaults += threadFaults() - f0;
        PrototypeDataManager::destoryInstance();
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = load / parse;
    state.counters["ratio_over_heap_parse"] = load / heapParse;
    state.counters["parse_ms"] = parse * 1e3 / n;
    state.counters["heap_parse_ms"] = heapParse * 1e3 / n;
    state.counters["load_ms"] = load * 1e3 / n;
    state.counters["load_ms_per_MB"] = load * 1e3 / n / double(state.range(0));
    state.counters["load_faults"] = double(loadFaults) / n;
    state.counters["parse_faults"] = double(parseFaults) / n;
    state.counters["heap_parse_faults"] = double(heapParseFaults) / n;
}
BENCHMARK(BM_TableLoad_OverInPlaceParse)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a record of ten columns holds, filled by hand from the file's cells.
struct SpiritByHand {
    std::string skinName, des, name, fileName;
    PrototypeJsonCell attributeBase, attributeUp;
    int star = 0, yearMax = 0, keyId = 0;
    std::vector<int> spiritCost;
};

// First lookup of every soul spirit (a record of ten columns: four texts, two
// JSON texts, three ints, an int list), in microseconds per record, over the
// same members filled by hand from the same cells of the parsed file (JSON
// texts are kept for their first use in both).
void BM_RecordFirstLookup_OverHandFill(benchmark::State& state) {
    const int spirits = 20000;
    DataFile file(1, spirits);
    rapidjson::Document doc;
    std::vector<char> text(file.plain.begin(), file.plain.end());
    text.push_back(0);
    doc.ParseInsitu(text.data());
    const rapidjson::Value& table = doc["Hunling"];
    double store = 0, hand = 0;
    for (auto _ : state) {
        auto* s = loadedStore(file.path);
        const std::vector<int> keys = s->getKeyIdsInTable("Hunling");
        auto t0 = Clock::now();
        for (int k : keys) benchmark::DoNotOptimize(s->getDataEntity("Hunling", k));
        store += since(t0);
        std::vector<SpiritByHand> filled(keys.size());
        t0 = Clock::now();
        size_t i = 0;
        for (auto it = table.MemberBegin(); it != table.MemberEnd(); ++it) {
            if (std::strcmp(it->name.GetString(), "columnNames") == 0) continue;
            const rapidjson::Value& c = it->value;
            SpiritByHand& r = filled[i++];
            r.skinName.assign(c[0].GetString(), c[0].GetStringLength());
            r.des.assign(c[1].GetString(), c[1].GetStringLength());
            r.attributeBase = PrototypeJsonCell(c[2].GetString(), c[2].GetStringLength());
            r.attributeUp = PrototypeJsonCell(c[3].GetString(), c[3].GetStringLength());
            r.name.assign(c[4].GetString(), c[4].GetStringLength());
            r.fileName.assign(c[5].GetString(), c[5].GetStringLength());
            r.star = c[6].GetInt();
            r.yearMax = c[7].GetInt();
            r.keyId = c[8].GetInt();
            getIntListSeparateFromString(r.spiritCost, std::string(c[9].GetString(), c[9].GetStringLength()));
        }
        hand += since(t0);
        benchmark::DoNotOptimize(filled.data());
        state.PauseTiming();
        filled.clear();
        PrototypeDataManager::destoryInstance();
        state.ResumeTiming();
    }
    const double records = double(state.iterations()) * spirits;
    state.counters["us_per_record"] = store * 1e6 / records;
    state.counters["hand_us_per_record"] = hand * 1e6 / records;
    state.counters["ratio"] = store / hand;
}
BENCHMARK(BM_RecordFirstLookup_OverHandFill)->Unit(benchmark::kMillisecond)->Iterations(5);

// Cached lookups in a shuffled order over the first `range` rows (1,024: a hot
// set; 0: every row of a 20 MB file), each reading a field of the record it
// finds, over a flat key-to-record table of the same records. The records are
// built in file order, as a game reads a table through; each structure is read
// in its own shuffled order, so neither reads what the other has just brought
// into the cache.
void BM_CachedLookup_OverFlatTable(benchmark::State& state) {
    static DataFile file(20, 0);
    auto* s = loadedStore(file.path);
    std::vector<int> rows = s->getKeyIdsInTable("Hunshi");
    if (state.range(0) > 0) rows.resize(std::min(rows.size(), size_t(state.range(0))));
    const int first = *std::min_element(rows.begin(), rows.end());
    const int last = *std::max_element(rows.begin(), rows.end());
    std::vector<PrototypeData*> flat(size_t(last - first + 1), nullptr);
    for (int k : rows) flat[size_t(k - first)] = s->getDataEntity("Hunshi", k);
    std::vector<int> storeKeys = rows, flatKeys = rows;
    std::shuffle(storeKeys.begin(), storeKeys.end(), std::mt19937(7));
    std::shuffle(flatKeys.begin(), flatKeys.end(), std::mt19937(11));
    Cursor storeAt(storeKeys.size()), flatAt(flatKeys.size());
    double store = 0, table = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (size_t j = 0; j < kBatch; ++j)
            keep(static_cast<HunshiData*>(s->getDataEntity("Hunshi", storeKeys[storeAt.next()]))->getLevelMax());
        store += since(t0);
        t0 = Clock::now();
        for (size_t j = 0; j < kBatch; ++j)
            keep(static_cast<HunshiData*>(flat[size_t(flatKeys[flatAt.next()] - first)])->getLevelMax());
        table += since(t0);
    }
    const double lookups = double(state.iterations()) * kBatch;
    state.counters["rows"] = double(rows.size());
    state.counters["ns_per_lookup"] = store * 1e9 / lookups;
    state.counters["flat_ns_per_lookup"] = table * 1e9 / lookups;
    state.counters["ratio"] = store / table;
    PrototypeDataManager::destoryInstance();
}
BENCHMARK(BM_CachedLookup_OverFlatTable)->Arg(1024)->Arg(16384)->Arg(0)->Unit(benchmark::kMicrosecond);

// The sample tables with a record class, every record built, each with a flat
// key-to-record table of the same records and two shuffled orders of its keys
// (one for the store, one for the flat table).
struct SampleTables {
    struct Table {
        std::string name;
        int first = 0;
        std::vector<PrototypeData*> flat;
        std::vector<int> storeKeys, flatKeys;
        Cursor storeAt{1}, flatAt{1};
        PrototypeData* flatRecord(int keyId) const { return flat[size_t(int64_t(keyId) - first)]; }
    };
    // In manifest order; a table without rows stays empty.
    std::vector<Table> tables;
    size_t rows = 0, filled = 0;
    PrototypeDataManager* store = nullptr;

    SampleTables() : store(loadedStore(std::string(SM_BENCH_RESOURCES) + "/Prototype.data")) {
        unsigned seed = 1;
        for (const PrototypeTableInfo& info : PrototypeData::getTableManifest()) {
            Table t;
            t.name = info.tableName;
            const std::vector<int>& keys = store->getKeyIdsInTable(info.tableName);
            if (!keys.empty() && store->getDataEntity(info.tableName, keys.front())) {
                t.first = *std::min_element(keys.begin(), keys.end());
                const int last = *std::max_element(keys.begin(), keys.end());
                t.flat.assign(size_t(int64_t(last) - t.first + 1), nullptr);
                for (int k : keys) t.flat[size_t(int64_t(k) - t.first)] = store->getDataEntity(info.tableName, k);
                t.storeKeys = t.flatKeys = keys;
                std::shuffle(t.storeKeys.begin(), t.storeKeys.end(), std::mt19937(seed++));
                std::shuffle(t.flatKeys.begin(), t.flatKeys.end(), std::mt19937(seed++));
                t.storeAt = t.flatAt = Cursor(keys.size());
                rows += keys.size();
                ++filled;
            }
            tables.push_back(std::move(t));
        }
    }
    ~SampleTables() { PrototypeDataManager::destoryInstance(); }
};

// One lookup in every sample table after another, as game code asks them (by
// the table's name written at the call), each reading a field of the record
// and each table's keys in a shuffled order; over the same turn through the
// flat tables.
void BM_AlternatingTableLookup_OverFlatTables(benchmark::State& state) {
    SampleTables sample;
    if (sample.filled == 0) {
        state.SkipWithError("the sample tables hold no records");
        return;
    }
    PrototypeDataManager* s = sample.store;
    double store = 0, table = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 64; ++turn) {
            auto t0 = Clock::now();
            SampleTables::Table* t = sample.tables.data();
#define SM_STORE_LOOKUP(Table)                                                            \
    if (!t->storeKeys.empty())                                                            \
        keep(s->getDataEntity(#Table, t->storeKeys[t->storeAt.next()])->getReferenceCount()); \
    ++t;
            PROTOTYPE_TABLES(SM_STORE_LOOKUP)
#undef SM_STORE_LOOKUP
            store += since(t0);
            t0 = Clock::now();
            t = sample.tables.data();
#define SM_FLAT_LOOKUP(Table)                                                            \
    if (!t->flatKeys.empty()) keep(t->flatRecord(t->flatKeys[t->flatAt.next()])->getReferenceCount()); \
    ++t;
            PROTOTYPE_TABLES(SM_FLAT_LOOKUP)
#undef SM_FLAT_LOOKUP
            table += since(t0);
        }
    }
    const double n = double(state.iterations()) * 64 * double(sample.filled);
    state.counters["tables"] = double(sample.filled);
    state.counters["rows"] = double(sample.rows);
    state.counters["ns_per_lookup"] = store * 1e9 / n;
    state.counters["flat_ns_per_lookup"] = table * 1e9 / n;
    state.counters["ratio"] = store / table;
}
BENCHMARK(BM_AlternatingTableLookup_OverFlatTables)->Unit(benchmark::kMicrosecond);

// As above, in one shuffled order over every row of every sample table, so
// nearly every lookup asks another table than the one before, by a name the
// caller holds as a text. Two baselines: the flat table picked by the table's
// number (no name to read: the floor), and the flat table found from the same
// held name through a hash map of the names (the same job as the store's).
void BM_AlternatingTableLookupByHeldName_OverFlatTables(benchmark::State& state) {
    SampleTables sample;
    struct Lookup {
        uint32_t table;
        int keyId;
    };
    std::vector<Lookup> lookups;
    for (size_t i = 0; i < sample.tables.size(); ++i)
        for (int k : sample.tables[i].storeKeys) lookups.push_back({uint32_t(i), k});
    if (lookups.empty()) {
        state.SkipWithError("the sample tables hold no records");
        return;
    }
    PrototypeDataManager* s = sample.store;
    std::vector<Lookup> storeOrder = lookups, flatOrder = lookups, namedOrder = lookups;
    std::shuffle(storeOrder.begin(), storeOrder.end(), std::mt19937(7));
    std::shuffle(flatOrder.begin(), flatOrder.end(), std::mt19937(11));
    std::shuffle(namedOrder.begin(), namedOrder.end(), std::mt19937(13));
    Cursor storeAt(storeOrder.size()), flatAt(flatOrder.size()), namedAt(namedOrder.size());
    std::unordered_map<std::string_view, const SampleTables::Table*> byName;
    for (const SampleTables::Table& t : sample.tables) byName.emplace(t.name, &t);
    double store = 0, table = 0, named = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (size_t j = 0; j < kBatch; ++j) {
            const Lookup& l = storeOrder[storeAt.next()];
            keep(s->getDataEntity(sample.tables[l.table].name, l.keyId)->getReferenceCount());
        }
        store += since(t0);
        t0 = Clock::now();
        for (size_t j = 0; j < kBatch; ++j) {
            const Lookup& l = flatOrder[flatAt.next()];
            keep(sample.tables[l.table].flatRecord(l.keyId)->getReferenceCount());
        }
        table += since(t0);
        t0 = Clock::now();
        for (size_t j = 0; j < kBatch; ++j) {
            const Lookup& l = namedOrder[namedAt.next()];
            keep(byName.find(sample.tables[l.table].name)->second->flatRecord(l.keyId)->getReferenceCount());
        }
        named += since(t0);
    }
    size_t switches = 0;
    for (size_t i = 1; i < storeOrder.size(); ++i) switches += storeOrder[i].table != storeOrder[i - 1].table;
    const double n = double(state.iterations()) * kBatch;
    state.counters["rows"] = double(lookups.size());
    state.counters["switch_pct"] = 100.0 * double(switches) / double(storeOrder.size() - 1);
    state.counters["ns_per_lookup"] = store * 1e9 / n;
    state.counters["flat_ns_per_lookup"] = table * 1e9 / n;
    state.counters["named_flat_ns_per_lookup"] = named * 1e9 / n;
    state.counters["ratio"] = store / table;
    state.counters["ratio_by_name"] = store / named;
}
BENCHMARK(BM_AlternatingTableLookupByHeldName_OverFlatTables)->Unit(benchmark::kMicrosecond);

}  // namespace
