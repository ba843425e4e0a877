#include "Data/Prototype/PrototypeDataManager.h"

#include <algorithm>
#include <climits>

#include "Base/Util/HelperFunc.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

PrototypeDataManagerDelegate::~PrototypeDataManagerDelegate() {
    // The store outlives every hub: a load that ends later must not call this one.
    if (PrototypeDataManager::isInstance()) PrototypeDataManager::getInstance()->forgetDelegate(this);
}

PrototypeDataManager* PrototypeDataManager::instance = nullptr;
const PrototypeDataManager::RecordEntry PrototypeDataManager::kNoEntries[1] = {};

namespace {
const char kSkippedTable[] = "Constant";
// Tells apart the loads of one store and of the stores that follow it, so a
// worker that outlives its store or its load reports to nobody.
unsigned g_lastGeneration = 0;

const std::vector<int> kNoKeyIds;
const std::map<std::string, int> kNoColumns;

// A row of the data file read by position. A missing or broken row, or a
// row too short, reads the int -1 for a column the file has.
class FileRowCells : public PrototypeCells {
public:
    FileRowCells(const rapidjson::Value* row, const std::vector<int>& positions)
        : _row(row && row->IsArray() ? row : nullptr), _positions(positions) {}
    PrototypeCell cell(int column, const char*) const override {
        const int at = size_t(column) < _positions.size() ? _positions[size_t(column)] : -1;
        if (at < 0) return PrototypeCell();
        if (!_row || rapidjson::SizeType(at) >= _row->Size()) return PrototypeCell::ofInt(-1);
        return PrototypeDataJson::cellOf((*_row)[rapidjson::SizeType(at)]);
    }

private:
    const rapidjson::Value* _row;
    const std::vector<int>& _positions;
};

struct LoadJob {
    std::unique_ptr<PrototypeDataSource> source;
    std::string path;
    PrototypeDataManager::LoadResult result;
};
}  // namespace

PrototypeDataManager* PrototypeDataManager::getInstance() {
    if (!instance) instance = new PrototypeDataManager();
    return instance;
}

bool PrototypeDataManager::isInstance() { return instance != nullptr; }

void PrototypeDataManager::destoryInstance() {
    if (!instance) return;
    PrototypeDataManager* store = instance;
    instance = nullptr;
    store->release();
}

PrototypeDataManager::PrototypeDataManager()
    : _dataSource(std::make_unique<PrototypeDataJson>()),
      _sourceFactory([] { return std::unique_ptr<PrototypeDataSource>(new PrototypeDataJson()); }) {}

PrototypeDataManager::~PrototypeDataManager() {
    for (auto& table : _dataCache)
        for (PrototypeData* record : table.second.records()) record->release();
    for (PrototypeData* record : _retired) record->release();
}


void PrototypeDataManager::RecordCache::prepare(const std::vector<int>& keyIds) {
    if (keyIds.empty() || !_owned.empty()) return;
    const auto range = std::minmax_element(keyIds.begin(), keyIds.end());
    const uint64_t span = uint64_t(int64_t(*range.second) - int64_t(*range.first)) + 1;
    _base = *range.first;
    // Below the smallest key or above the largest: listed it is not.
    const int unlisted = *range.first > INT_MIN ? *range.first - 1 : *range.second + 1;
    // Keys close together: an array by key of at most four entries a row (and
    // never a large one for a few rows), in a whole power of two.
    if (span <= uint64_t(keyIds.size()) * 4 || span <= 1024) {
        unsigned bits = 0;
        while ((uint64_t(1) << bits) < span) ++bits;
        _multiplier = uint64_t(1) << 32;
        _mask = (uint64_t(1) << bits) - 1;
        _entries.assign(size_t(1) << bits, RecordEntry{unlisted, nullptr});
        return;
    }
    // Keys far apart: eight entries a key, and of a few multipliers the one
    // that gives the fewest keys a home another already has.
    unsigned bits = 0;
    while ((uint64_t(1) << bits) < uint64_t(keyIds.size()) * 8 && bits < 30) ++bits;
    const size_t size = size_t(1) << bits;
    _mask = size - 1;
    std::vector<uint8_t> taken;
    uint64_t best = 0, seed = 0x9E3779B97F4A7C15ull;
    size_t fewest = SIZE_MAX;
    for (int attempt = 0; attempt < 16 && fewest > 0; ++attempt) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        _multiplier = (seed ^ (seed >> 31)) | 1;
        taken.assign(size, 0);
        size_t meet = 0;
        for (int k : keyIds) {
            const size_t at = home(k);
            meet += taken[at];
            taken[at] = 1;
        }
        if (meet < fewest) {
            fewest = meet;
            best = _multiplier;
        }
    }
    _multiplier = best;
    _entries.assign(size, RecordEntry{unlisted, nullptr});
}

void PrototypeDataManager::RecordCache::insert(int keyId, PrototypeData* record) {
    _owned.push_back(record);
    RecordEntry& e = _entries[home(keyId)];
    if (!e.record) e = RecordEntry{keyId, record};
    else _aside.emplace(keyId, record);
}

PrototypeData* PrototypeDataManager::RecordCache::findAside(int keyId) const {
    auto it = _aside.find(keyId);
    return it == _aside.end() ? nullptr : it->second;
}

PrototypeDataManager::RecordCache* PrototypeDataManager::findCache(std::string_view tableName) {
    if (tableName.size() <= TableName::kMaxSize)
        if (const TableSlot* slot = slotOf(TableName(tableName))) return slot->cache;
    auto it = _dataCache.find(tableName);
    return it == _dataCache.end() ? nullptr : &it->second;
}

PrototypeDataManager::TableSlot* PrototypeDataManager::slotOf(const TableName& name) {
    const uint64_t hash = name.hash();
    for (size_t at : {TableName::firstPlace(hash), TableName::secondPlace(hash)})
        if (_slots[at].holds(name)) return &_slots[at];
    return nullptr;
}

void PrototypeDataManager::placeTables() {
    for (TableSlot& slot : _slots) slot = TableSlot();
    // The game's tables go first, so each takes the first of its places (the
    // one a lookup reads); other names then fit around them.
    std::vector<std::string_view> names, others;
    for (const auto& entry : _keyIds) {
        if (entry.first.size() > TableName::kMaxSize) continue;
        (knownIndexOf(TableName(entry.first)) >= 0 ? names : others).push_back(entry.first);
    }
    names.insert(names.end(), others.begin(), others.end());
    for (std::string_view tableName : names) {
        // Cuckoo placement: a name takes a free place of its two, else moves
        // the one in its way to that one's other place, a bounded number of times.
        TableName name(tableName);
        size_t at = TableName::firstPlace(name.hash());
        for (int moves = 0; moves < 64 && name.size != UINT32_MAX; ++moves) {
            const uint64_t hash = name.hash();
            const size_t first = TableName::firstPlace(hash), second = TableName::secondPlace(hash);
            if (_slots[first].size() == UINT32_MAX) at = first;
            else if (_slots[second].size() == UINT32_MAX) at = second;
            else at = at == first ? second : first;
            TableSlot& slot = _slots[at];
            const TableName away = slot.name();
            slot = TableSlot();
            slot.a = name.a;
            slot.b = name.b;
            slot.sizeAndBase = name.size;
            name = away;
        }
        if (name.size != UINT32_MAX) engine::log("Prototype tables: one name found no place; its table is looked up the slow way");
    }
}

void PrototypeDataManager::refreshSlot(std::string_view tableName, RecordCache* cache) {
    if (tableName.size() > TableName::kMaxSize) return;
    const TableName name(tableName);
    TableSlot* found = slotOf(name);
    if (!found) return;
    TableSlot& slot = *found;
    slot.sizeAndBase = uint64_t(name.size) | uint64_t(uint32_t(cache->base())) << 32;
    slot.multiplier = cache->multiplier();
    slot.mask = cache->mask();
    slot.entries = cache->entries();
    slot.cache = cache;
}

void PrototypeDataManager::setDataSourceFactory(SourceFactory factory) {
    if (factory) _sourceFactory = std::move(factory);
}

std::string PrototypeDataManager::resolvePath(const std::string& dataFileName) const {
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename(dataFileName);
    return full.empty() ? dataFileName : full;
}

PrototypeDataManager::LoadResult PrototypeDataManager::doLoadData(std::unique_ptr<PrototypeDataSource> source,
                                                                  const std::string& fullPath) {
    LoadResult result;
    source->initDataSource(fullPath);
    result.damaged = source->isDamaged();
    std::vector<std::string> tables;
    source->getTableNames(tables);
    for (const auto& table : tables) {
        if (table == kSkippedTable) continue;
        std::vector<int> keyIds;
        source->getTableRowKeyIds(table, keyIds);
        std::map<std::string, int> columns;
        source->getTableColumnName(table, columns);
        result.keyIds.emplace_back(table, std::move(keyIds));
        result.columns.emplace_back(table, std::move(columns));
    }
    result.source = std::move(source);
    return result;
}

void PrototypeDataManager::initDataMapBackground(PrototypeDataManagerDelegate* delegate,
                                                 const std::string& dataFileName) {
    _dataFileName = dataFileName;
    _delegate = delegate;
    _loading = true;
    const unsigned generation = ++g_lastGeneration;
    _loadGeneration = generation;

    auto job = std::make_shared<LoadJob>();
    job->source = _sourceFactory();
    job->path = resolvePath(dataFileName);
    engine::startDetachedWorker([job, generation] {
        job->result = doLoadData(std::move(job->source), job->path);
        engine::runOnMainThread([job, generation] {
            if (instance && instance->_loadGeneration == generation)
                instance->onLoadDataThreadOver(std::move(job->result));
        });
        engine::jni::detachCurrentThread();
    });
}

bool PrototypeDataManager::adoptLoad(PrototypeDataManagerDelegate* delegate) {
    if (!_loading) return false;
    _delegate = delegate;
    return true;
}

void PrototypeDataManager::forgetDelegate(PrototypeDataManagerDelegate* delegate) {
    if (_delegate == delegate) _delegate = nullptr;
}

void PrototypeDataManager::initDataMap(const std::string& dataFileName) {
    _dataFileName = dataFileName;
    takeOver(doLoadData(_sourceFactory(), resolvePath(dataFileName)));
}

void PrototypeDataManager::onLoadDataThreadOver(LoadResult result) {
    takeOver(std::move(result));
    _loading = false;
    if (_delegate) {
        PrototypeDataManagerDelegate* delegate = _delegate;
        _delegate = nullptr;
        delegate->onPrototypeDataLoaded();
    }
}

void PrototypeDataManager::takeOver(LoadResult result) {
    // A load starts from nothing: lists, positions or records of an earlier
    // file would answer for rows this one may no longer have. Records already
    // built keep the document they came from in their own members, so the old
    // source may go; the records themselves stay for whoever still holds one.
    _dataSource = std::move(result.source);
    forgetToldWeights();
    _lastLoadGaveTables = !result.keyIds.empty();
    _lastLoadWasDamaged = result.damaged;
    for (auto& table : _dataCache)
        _retired.insert(_retired.end(), table.second.records().begin(), table.second.records().end());
    _dataCache.clear();
    _builders.clear();
    _keyIds.clear();
    _columnPositions.clear();
    for (auto& entry : result.keyIds) _keyIds.emplace(entry.first, std::move(entry.second));
    for (auto& entry : result.columns) {
        if (_columnPositions.find(entry.first) != _columnPositions.end()) continue;
        if (const PrototypeTableInfo* info = PrototypeData::findTableInfo(entry.first)) {
            for (const auto& column : info->columns)
                if (entry.second.find(column.name) == entry.second.end())
                    engine::log("Prototype table %s lacks the column %s; it reads as none", entry.first.c_str(),
                                column.name);
        }
        _columnPositions.emplace(entry.first, std::move(entry.second));
    }
    // Every listed table's entries are placed now, so a lookup never meets a
    // table without them.
    for (const auto& entry : _keyIds) _dataCache[entry.first].prepare(entry.second);
    placeTables();
    for (auto& table : _dataCache) refreshSlot(table.first, &table.second);
    refreshKnown();
}

void PrototypeDataManager::refreshKnown() {
    for (size_t i = 0; i < prototype_known::kCount; ++i) {
        KnownTable& known = _known[i];
        known = KnownTable();
        auto it = _dataCache.find(prototype_known::kNames[i]);
        if (it == _dataCache.end()) continue;
        const RecordCache& cache = it->second;
        known.multiplier = cache.multiplier();
        known.base = uint32_t(cache.base());
        known.mask = uint32_t(cache.mask());
        known.entries = cache.entries();
    }
}


PrototypeData* PrototypeDataManager::findOrBuildEntity(std::string_view tableName, int keyId) {
    // Every listed table has its cache; a cached record is a listed row.
    RecordCache* cache = findCache(tableName);
    if (!cache) return nullptr;
    if (PrototypeData* hit = cache->find(keyId)) return hit;
    auto keys = _keyIds.find(tableName);
    if (keys == _keyIds.end() || !_dataSource) return nullptr;
    // The source's rows are the listed ones.
    const rapidjson::Value* row = _dataSource->getTableRow(tableName, keyId);
    if (!row) return nullptr;
    auto builder = _builders.find(tableName);
    if (builder == _builders.end()) builder = _builders.emplace(keys->first, makeBuilder(keys->first)).first;
    if (!builder->second.create) return nullptr;
    PrototypeData* record = builder->second.create(FileRowCells(row, builder->second.positions));
    if (!record) return nullptr;
    cache->insert(keyId, record);  // the factory's reference is the cache's
    return record;
}

// Positions are fixed by the load that lists the table.
PrototypeDataManager::RecordBuilder PrototypeDataManager::makeBuilder(const std::string& tableName) const {
    RecordBuilder builder;
    builder.create = PrototypeData::findCreator(tableName);
    const PrototypeTableInfo* info = PrototypeData::findTableInfo(tableName);
    if (!builder.create || !info) return builder;
    const std::map<std::string, int>& columns = getColumnPositions(tableName);
    for (const auto& column : info->columns) {
        auto at = columns.find(column.name);
        builder.positions.push_back(at == columns.end() ? -1 : at->second);
    }
    return builder;
}

const std::vector<int>& PrototypeDataManager::getKeyIdsInTable(std::string_view tableName) const {
    auto it = _keyIds.find(tableName);
    return it == _keyIds.end() ? kNoKeyIds : it->second;
}

std::vector<int> PrototypeDataManager::getAllDataEntityKeyIdsInTable(std::string_view tableName) const {
    return getKeyIdsInTable(tableName);
}

int PrototypeDataManager::getDataEntityCountInTable(std::string_view tableName) const {
    return int(getKeyIdsInTable(tableName).size());
}

const std::map<std::string, int>& PrototypeDataManager::getColumnPositions(std::string_view tableName) const {
    auto it = _columnPositions.find(tableName);
    return it == _columnPositions.end() ? kNoColumns : it->second;
}
