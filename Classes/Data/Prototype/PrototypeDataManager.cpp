#include "Data/Prototype/PrototypeDataManager.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

PrototypeDataManagerDelegate::~PrototypeDataManagerDelegate() {
    // The store outlives every hub: a load that ends later must not call this one.
    if (PrototypeDataManager::isInstance()) PrototypeDataManager::getInstance()->forgetDelegate(this);
}

PrototypeDataManager* PrototypeDataManager::instance = nullptr;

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
}

void PrototypeDataManager::RecordCache::prepare(const std::vector<int>& keyIds) {
    if (keyIds.empty() || _count > 0) return;
    const auto range = std::minmax_element(keyIds.begin(), keyIds.end());
    const uint64_t span = uint64_t(int64_t(*range.second) - int64_t(*range.first)) + 1;
    // An array of at most four slots a row, and never a large one for a few rows.
    if (span <= uint64_t(keyIds.size()) * 4 || span <= 1024) {
        _direct = true;
        _base = *range.first;
        _byKey.assign(size_t(span), 0);
        _array = _byKey.data();
        _span = _byKey.size();
    } else {
        reserve(keyIds.size());
    }
}

void PrototypeDataManager::RecordCache::reserve(size_t n) {
    size_t want = 16;
    while (want < n * 2) want *= 2;
    if (want <= _slots.size()) return;
    std::vector<Slot> old;
    old.swap(_slots);
    _slots.assign(want, Slot());
    _mask = want - 1;
    _shift = 32;
    for (size_t w = want; w > 1; w >>= 1) --_shift;
    _count = 0;
    for (const Slot& s : old)
        if (s.record) insertHashed(s.keyId, s.record);
}

void PrototypeDataManager::RecordCache::insert(int keyId, PrototypeData* record) {
    _owned.push_back(record);
    if (_direct) {
        const size_t at = size_t(uint32_t(keyId) - uint32_t(_base));
        if (at < _byKey.size()) {
            if (_count == 0) _offsets = RecordOffset<PrototypeData>(record);
            int32_t offset = 0;
            if (_offsets.encode(record, offset)) {
                _byKey[at] = offset;
                ++_count;
                return;
            }
        }
        // A key outside the table's first list, or a record too far from the
        // others: every record moves to the hashed form.
        leaveDirect();
    }
    insertHashed(keyId, record);
}

void PrototypeDataManager::RecordCache::leaveDirect() {
    std::vector<int32_t> byKey;
    byKey.swap(_byKey);
    _direct = false;
    _array = nullptr;
    _span = 0;
    const size_t count = _count;
    _count = 0;
    reserve(count + 1);
    for (size_t i = 0; i < byKey.size(); ++i)
        if (byKey[i]) insertHashed(int(uint32_t(_base) + uint32_t(i)), _offsets.decode(byKey[i]));
}

void PrototypeDataManager::RecordCache::insertHashed(int keyId, PrototypeData* record) {
    if ((_count + 1) * 2 > _slots.size()) reserve(_count + 1);
    size_t at = slotOf(keyId);
    while (_slots[at].record) at = (at + 1) & _mask;
    _slots[at].keyId = keyId;
    _slots[at].record = record;
    ++_count;
}

PrototypeDataManager::RecordCache* PrototypeDataManager::findCache(std::string_view tableName) {
    if (_last.cache && sameName(tableName)) return _last.cache;
    auto it = _dataCache.find(tableName);
    if (it == _dataCache.end()) return nullptr;
    rememberLast(it->first, &it->second);
    return &it->second;
}

void PrototypeDataManager::rememberLast(const std::string& tableName, RecordCache* cache) {
    _last = LastTable();
    if (tableName.size() > 23) return;
    _last.name[0] = nameHead(tableName);
    _last.name[1] = nameBytes(tableName, 7, 8);
    _last.name[2] = nameBytes(tableName, 15, 8);
    _last.nameSize = tableName.size();
    _last.base = cache->base();
    _last.span = cache->span();
    _last.array = cache->array();
    _last.offsets = cache->offsets();
    _last.cache = cache;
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
    // Records already built keep the document they came from in their own
    // members, so the old source may go.
    _dataSource = std::move(result.source);
    _lastLoadGaveTables = !result.keyIds.empty();
    // Lists kept from an earlier load need the check against the list itself.
    _listedBySource.clear();
    for (auto& builder : _builders) builder.second.listedBySource = false;
    for (auto& entry : result.keyIds) {
        if (_keyIds.find(entry.first) != _keyIds.end()) continue;
        _listedBySource.insert(entry.first);
        _keyIds.emplace(entry.first, std::move(entry.second));
    }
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
}

PrototypeData* PrototypeDataManager::findOrBuildEntity(std::string_view tableName, int keyId) {
    // A cached record is a listed row: key lists only ever grow.
    RecordCache* cache = findCache(tableName);
    if (cache)
        if (PrototypeData* hit = cache->find(keyId)) return hit;
    auto keys = _keyIds.find(tableName);
    if (keys == _keyIds.end() || !_dataSource) return nullptr;
    auto builder = _builders.find(tableName);
    if (builder == _builders.end()) builder = _builders.emplace(keys->first, makeBuilder(keys->first)).first;
    const rapidjson::Value* row = _dataSource->getTableRow(tableName, keyId);
    if (builder->second.listedBySource) {
        if (!row) return nullptr;  // the source's rows are the listed ones
    } else {
        // The set of a table's key ids is made on its first miss, on the main
        // thread, so a load does not pay for tables nobody reads.
        auto index = _keyIndex.find(tableName);
        if (index == _keyIndex.end())
            index = _keyIndex.emplace(keys->first, KeyIndex(keys->second.begin(), keys->second.end())).first;
        if (index->second.find(keyId) == index->second.end()) return nullptr;
    }
    if (!cache) {
        cache = &_dataCache[keys->first];
        cache->prepare(keys->second);  // no growing while a table is read through
    }
    if (!builder->second.create) return nullptr;
    PrototypeData* record = builder->second.create(FileRowCells(row, builder->second.positions));
    if (!record) return nullptr;
    cache->insert(keyId, record);  // the factory's reference is the cache's
    rememberLast(keys->first, cache);  // an insert may have changed the cache's form
    return record;
}

// Positions are fixed by the first load that lists the table.
PrototypeDataManager::RecordBuilder PrototypeDataManager::makeBuilder(const std::string& tableName) const {
    RecordBuilder builder;
    builder.listedBySource = _listedBySource.count(tableName) > 0;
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
