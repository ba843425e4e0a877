/*
 * Turns a ring's year into its level and table row, and reads and writes the ring as one save row.
 * setYear is the centre: it stores the year, derives the level and swaps the row when the level
 * names another one, so a key passed to create or decode holds only until such a year is set. The
 * two encoders read the same getters and have to stay alike.
 */
#include "Data/Role/HunhuanDataManager.h"

#include "Data/Save/SaveTextWriter.h"
#include "Base/Util/HelperFunc.h"
#include "Data/RecordTables.h"

namespace {
// A level is added to this base to get the row key: level 3 reads row 400003.
const int kHunhuanRowBase = 400000;
}

HunhuanDataManager* HunhuanDataManager::create(int keyId) {
    auto* p = new (std::nothrow) HunhuanDataManager();
    if (p && p->init(keyId)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// Key 0 means no row yet, so nothing is looked up. The result is true whatever the lookup gives,
// so create can hand out a ring without a row.
bool HunhuanDataManager::init(int keyId) {
    _keyId = keyId;
    if (keyId != 0) setHunhuanData(recordRowLogged<HunhuanData>("Hunhuan", keyId, "HunhuanDataManager"));
    return true;
}

HunhuanDataManager::~HunhuanDataManager() = default;

HunhuanData* HunhuanDataManager::getHunhuanData() const { return _hunhuanData; }
void HunhuanDataManager::setHunhuanData(HunhuanData* data) { _hunhuanData = data; }
int HunhuanDataManager::getUId() const { return _uId; }
void HunhuanDataManager::setUId(int uid) { _uId = uid; }
int HunhuanDataManager::getPositionId() const { return _positionId; }
void HunhuanDataManager::setPositionId(int position) { _positionId = position; }
int HunhuanDataManager::getLevel() const { return _level; }
void HunhuanDataManager::setLevel(int level) { _level = level; }
int HunhuanDataManager::getYear() const { return _year; }
int HunhuanDataManager::getWuhunUId() const { return _wuhunUId; }
void HunhuanDataManager::setWuhunUId(int uid) { _wuhunUId = uid; }
int HunhuanDataManager::getHunlingUId() const { return _hunlingUId; }
void HunhuanDataManager::setHunlingUId(int uid) { _hunlingUId = uid; }

int HunhuanDataManager::getKeyId() const { return _hunhuanData ? _hunhuanData->getKeyId() : 0; }
int HunhuanDataManager::keyIdToSave() const { return _hunhuanData ? _hunhuanData->getKeyId() : _keyId; }

void HunhuanDataManager::setYear(int year) {
    _year = year;
    setLevel(yearToLevel(year));
    int wanted = kHunhuanRowBase + getLevel();
    // A row already asked for and missing is not asked (and logged) again.
    if (_hunhuanData ? _hunhuanData->getKeyId() == wanted : _keyId == wanted) return;
    // Stored before the lookup, so a key whose row is missing is still remembered as asked for.
    _keyId = wanted;
    setHunhuanData(recordRowLogged<HunhuanData>("Hunhuan", wanted, "HunhuanDataManager"));
}

void HunhuanDataManager::decode(const rapidjson::Value& row) {
    const int saved = getJsonMember_Int(row, "keyId");
    // Has to run before setYear, which keeps this row if the level names the same key and replaces
    // it otherwise.
    init(saved);
    _positionId = getJsonMember_Int(row, "positionId");
    setYear(getJsonMember_Int(row, "year"));
    // Without the row its level names, the ring keeps the key it was saved with.
    if (!_hunhuanData) _keyId = saved;
    _wuhunUId = getJsonMember_Int(row, "wuhunUId");
    _hunlingUId = getJsonMember_Int(row, "hunlingUId");
}

void HunhuanDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "keyId", keyIdToSave(), document);
    setJsonMember(row, "positionId", getPositionId(), document);
    setJsonMember(row, "year", getYear(), document);
    setJsonMember(row, "wuhunUId", getWuhunUId(), document);
    setJsonMember(row, "hunlingUId", getHunlingUId(), document);
}

bool HunhuanDataManager::encodeText(SaveRowText& row) {
    row.member("keyId", keyIdToSave());
    row.member("positionId", getPositionId());
    row.member("year", getYear());
    row.member("wuhunUId", getWuhunUId());
    row.member("hunlingUId", getHunlingUId());
    return true;
}
