/*
 * Ties a martial soul to its table row by key id and saves nothing but that key. Creating and
 * loading both go through init, which looks the row up. A key whose row is not found is still
 * remembered and written back, so saving does not lose it.
 */
#include "Data/Role/WuhunDataManager.h"

#include "Data/RecordTables.h"
#include "Data/Save/SaveTextWriter.h"

WuhunDataManager* WuhunDataManager::create(int keyId) {
    auto* p = new (std::nothrow) WuhunDataManager();
    if (p && p->init(keyId)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool WuhunDataManager::init(int keyId) {
    _keyId = keyId;
    // Key 0 stands for no row, so no lookup is made for it.
    if (keyId != 0) setWuhunData(recordRowLogged<WuhunData>("Wuhun", keyId, "WuhunDataManager"));
    return true;
}

WuhunDataManager::~WuhunDataManager() = default;

WuhunData* WuhunDataManager::getWuhunData() const { return _wuhunData; }
// Leaves _keyId unchanged; while a row is held, both getKeyId and the save take the key from the
// row.
void WuhunDataManager::setWuhunData(WuhunData* data) { _wuhunData = data; }
int WuhunDataManager::getUId() const { return _uId; }
void WuhunDataManager::setUId(int uid) { _uId = uid; }

int WuhunDataManager::getKeyId() const { return _wuhunData ? _wuhunData->getKeyId() : 0; }
int WuhunDataManager::keyIdToSave() const { return _wuhunData ? _wuhunData->getKeyId() : _keyId; }

std::string WuhunDataManager::getFullSkinName() const {
    return "pi_" + (_wuhunData ? _wuhunData->getSkinName() : std::string());
}

void WuhunDataManager::decode(const rapidjson::Value& row) {
    init(getJsonMember_Int(row, "keyId"));
}

void WuhunDataManager::encode(rapidjson::Value& row, rapidjson::Document& document) {
    setJsonMember(row, "keyId", keyIdToSave(), document);
}

bool WuhunDataManager::encodeText(SaveRowText& row) {
    row.member("keyId", keyIdToSave());
    return true;
}
