/*
 * Grows a soul spirit in years and prices its year levels in spirit. addYear first notes the old
 * year and level, then grows up to the row's ceiling; the caller reads getJingshenCostUp for the
 * price of the rise and calls yearMax when it cannot be paid. The noted values and the flag live
 * only in memory and are not saved.
 */
#include "Data/Role/HunlingDataManager.h"

#include "Data/Save/SaveTextWriter.h"
#include "Base/Util/HelperFunc.h"
#include "Data/RecordTables.h"

HunlingDataManager* HunlingDataManager::create(int keyId) {
    auto* p = new (std::nothrow) HunlingDataManager();
    if (p && p->init(keyId)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// A missing row does not fail init: the key is kept for saving, and the methods that need the row
// test for it.
bool HunlingDataManager::init(int keyId) {
    _keyId = keyId;
    if (keyId != 0) setHunlingData(recordRowLogged<HunlingData>("Hunling", keyId, "HunlingDataManager"));
    return true;
}

HunlingDataManager::~HunlingDataManager() = default;

HunlingData* HunlingDataManager::getHunlingData() const { return _hunlingData; }
void HunlingDataManager::setHunlingData(HunlingData* data) { _hunlingData = data; }
int HunlingDataManager::getUId() const { return _uId; }
void HunlingDataManager::setUId(int uid) { _uId = uid; }
int HunlingDataManager::getYearLevel() const { return _yearLevel; }
void HunlingDataManager::setYearLevel(int level) { _yearLevel = level; }
int HunlingDataManager::getYear() const { return _year; }
int HunlingDataManager::getWuhunUId() const { return _wuhunUId; }
void HunlingDataManager::setWuhunUId(int uid) { _wuhunUId = uid; }
int HunlingDataManager::getYearLevel_backUp() const { return _yearLevel_backUp; }
void HunlingDataManager::setYearLevel_backUp(int level) { _yearLevel_backUp = level; }
int HunlingDataManager::getYear_backUp() const { return _year_backUp; }
void HunlingDataManager::setYear_backUp(int year) { _year_backUp = year; }
int HunlingDataManager::getYearMaxFlag() const { return _yearMaxFlag; }
void HunlingDataManager::setYearMaxFlag(int flag) { _yearMaxFlag = flag; }

int HunlingDataManager::getKeyId() const { return _hunlingData ? _hunlingData->getKeyId() : 0; }
int HunlingDataManager::keyIdToSave() const { return _hunlingData ? _hunlingData->getKeyId() : _keyId; }

void HunlingDataManager::setYear(int year) {
    _year = year;
    _yearLevel = yearToLevel(year);
}

// The old values are noted even if no growth follows. The caller then sees no rise in cost and no
// change in year.
void HunlingDataManager::addYear(int years) {
    setYear_BackUp();
    // Without a row there is no ceiling to grow against.
    if (!_hunlingData) return;
    int top = _hunlingData->getYearMax();
    if (getYear() >= top) return;
    // Added in 64 bits so that a large gift cannot overflow. With a ceiling of 1000, 900 plus 300
    // gives 1000.
    long long next = (long long)getYear() + years;
    setYear(next > top ? top : int(next));
}

void HunlingDataManager::setYear_BackUp() {
    _yearLevel_backUp = getYearLevel();
    _year_backUp = getYear();
    _yearMaxFlag = 0;
}

// Sets the year from the level below the present one: at year level 4 it asks levelToYearMax for
// level 3. The flag stays 1 until the next setYear_BackUp.
void HunlingDataManager::yearMax() {
    setYear(levelToYearMax(getYearLevel() - 1));
    _yearMaxFlag = 1;
}

// Levels count from 1 and the list from 0, so level 3 reads entry 2. A level outside the list, or
// no row, costs 0.
int HunlingDataManager::getJingshenCost(int level) const {
    if (!_hunlingData) return 0;
    const auto& costs = _hunlingData->getSpiritCost();
    if (level < 1 || level > int(costs.size())) return 0;
    return costs[size_t(level - 1)];
}

int HunlingDataManager::getJingshenCost() const { return getJingshenCost(getYearLevel()); }

// The extra spirit the last growth binds. With costs 10, 25 and 45, a rise from level 1 to 3 gives
// 45 - 10 = 35.
int HunlingDataManager::getJingshenCostUp() const {
    if (getYearLevel_backUp() == getYearLevel()) return 0;
    return getJingshenCost(getYearLevel()) - getJingshenCost(getYearLevel_backUp());
}

// The number of rings owed depends on the year level alone, not on which soul spirit this is.
int HunlingDataManager::getHunhuanCount() const {
    auto* row = recordRowLogged<HunlingLevelData>("HunlingLevel", getYearLevel(), "HunlingDataManager");
    return row ? row->getHunhuanCount() : 0;
}

void HunlingDataManager::decode(const rapidjson::Value& row) {
    init(getJsonMember_Int(row, "keyId"));
    setYear(getJsonMember_Int(row, "year"));
    _wuhunUId = getJsonMember_Int(row, "wuhunUId");
}

void HunlingDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "keyId", keyIdToSave(), document);
    setJsonMember(row, "year", getYear(), document);
    setJsonMember(row, "wuhunUId", getWuhunUId(), document);
}

bool HunlingDataManager::encodeText(SaveRowText& row) {
    row.member("keyId", keyIdToSave());
    row.member("year", getYear());
    row.member("wuhunUId", getWuhunUId());
    return true;
}
