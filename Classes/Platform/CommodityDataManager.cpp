#include "Platform/CommodityDataManager.h"

#include <new>

#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

CommodityDataManager* CommodityDataManager::create(int storeKeyId) {
    auto* p = new (std::nothrow) CommodityDataManager();
    if (p && p->init(storeKeyId)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool CommodityDataManager::init(int storeKeyId) {
    _keyId = storeKeyId;
    _storeData = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", storeKeyId);
    if (!_storeData) {
        engine::log("CommodityDataManager: no \"Store\" row %d", storeKeyId);
        return false;
    }
    return true;
}

int CommodityDataManager::getCommodityId() const { return _keyId; }
int CommodityDataManager::getCommodityPrice() const { return _storeData ? _storeData->getCostCount() : 0; }
int CommodityDataManager::getCommodityPlatform() const { return _storeData ? _storeData->getPlatform() : 0; }
std::string CommodityDataManager::getCommodityCode() const { return _storeData ? _storeData->getCode() : std::string(); }

// The goods themselves are handed out by the store-goods event, which comes with the shop.
void CommodityDataManager::sendCommodityBuyEvent() { engine::log("CommodityDataManager: commodity %d bought", _keyId); }
