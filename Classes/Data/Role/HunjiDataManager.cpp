/*
 * Keeps one skill's saved state and its cool-down in battle. A year sets the year level here but
 * does not choose another row, so the key given to init stays. In battle hunjiRun starts the
 * cool-down, coolDownUpdate takes one off per call and isCanUse tells whether it has reached zero.
 * The cool-down is not part of the save row.
 */
#include "Data/Role/HunjiDataManager.h"

#include "Data/Save/SaveTextWriter.h"
#include "Base/Util/HelperFunc.h"
#include "Data/RecordTables.h"

HunjiDataManager* HunjiDataManager::create(int keyId) {
    auto* p = new (std::nothrow) HunjiDataManager();
    if (p && p->init(keyId)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// Returns true even when the lookup finds no row; the key is kept so that keyIdToSave can still
// write it.
bool HunjiDataManager::init(int keyId) {
    _keyId = keyId;
    if (keyId != 0) setHunjiData(recordRowLogged<HunjiData>("Hunji", keyId, "HunjiDataManager"));
    return true;
}

HunjiDataManager::~HunjiDataManager() = default;

HunjiData* HunjiDataManager::getHunjiData() const { return _hunjiData; }
void HunjiDataManager::setHunjiData(HunjiData* data) { _hunjiData = data; }
int HunjiDataManager::getUId() const { return _uId; }
void HunjiDataManager::setUId(int uid) { _uId = uid; }
int HunjiDataManager::getYear() const { return _year; }
int HunjiDataManager::getYearLevel() const { return _yearLevel; }
void HunjiDataManager::setYearLevel(int level) { _yearLevel = level; }
int HunjiDataManager::getWuhunUId() const { return _wuhunUId; }
void HunjiDataManager::setWuhunUId(int uid) { _wuhunUId = uid; }
int HunjiDataManager::getHunlingUId() const { return _hunlingUId; }
void HunjiDataManager::setHunlingUId(int uid) { _hunlingUId = uid; }
int HunjiDataManager::getHunhuanUId() const { return _hunhuanUId; }
void HunjiDataManager::setHunhuanUId(int uid) { _hunhuanUId = uid; }
int HunjiDataManager::getOnState() const { return _onState; }
void HunjiDataManager::setOnState(int state) { _onState = state; }
int HunjiDataManager::getCoolDown() const { return _coolDown; }
void HunjiDataManager::setCoolDown(int rounds) { _coolDown = rounds; }

int HunjiDataManager::getKeyId() const { return _hunjiData ? _hunjiData->getKeyId() : 0; }
int HunjiDataManager::keyIdToSave() const { return _hunjiData ? _hunjiData->getKeyId() : _keyId; }
int HunjiDataManager::getSkillType() const { return _hunjiData ? _hunjiData->getType() : 0; }

void HunjiDataManager::setYear(int year) {
    _year = year;
    setYearLevel(yearToLevel(year));
}

void HunjiDataManager::reset() { _coolDown = 0; }
bool HunjiDataManager::isCanUse() const { return _coolDown == 0; }
// Without a row the cool-down becomes 0, so isCanUse stays true after the skill has run.
void HunjiDataManager::hunjiRun() { _coolDown = _hunjiData ? _hunjiData->getCooldown() : 0; }
// Stops at 0, so a count of 2 runs 2, 1, 0, 0. The stop matters because isCanUse tests for exactly
// 0.
void HunjiDataManager::coolDownUpdate() { _coolDown = _coolDown > 0 ? _coolDown - 1 : 0; }

// The row does not hold the skill's own uid. The owner takes that from the item's name in its save
// row and sets it before calling this.
void HunjiDataManager::decode(const rapidjson::Value& row) {
    init(getJsonMember_Int(row, "keyId"));
    setYear(getJsonMember_Int(row, "year"));
    _wuhunUId = getJsonMember_Int(row, "wuhunUId");
    _hunlingUId = getJsonMember_Int(row, "hunlingUId");
    _hunhuanUId = getJsonMember_Int(row, "hunhuanUId");
    _onState = getJsonMember_Int(row, "onState");
}

// A member added here also needs its place in encodeText and a line in decode.
void HunjiDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "keyId", keyIdToSave(), document);
    setJsonMember(row, "year", getYear(), document);
    setJsonMember(row, "wuhunUId", getWuhunUId(), document);
    setJsonMember(row, "hunlingUId", getHunlingUId(), document);
    setJsonMember(row, "hunhuanUId", getHunhuanUId(), document);
    setJsonMember(row, "onState", getOnState(), document);
}

bool HunjiDataManager::encodeText(SaveRowText& row) {
    row.member("keyId", keyIdToSave());
    row.member("year", getYear());
    row.member("wuhunUId", getWuhunUId());
    row.member("hunlingUId", getHunlingUId());
    row.member("hunhuanUId", getHunhuanUId());
    row.member("onState", getOnState());
    return true;
}
