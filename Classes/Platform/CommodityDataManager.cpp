/*
 * Wraps one row of the "Store" table as a purchasable commodity. create looks the row up through
 * init, the getters read it on each call, and sendCommodityBuyEvent posts a store purchase with
 * the row's key id. The row may be missing, so each access tests _storeData first.
 */
#include "Platform/CommodityDataManager.h"

#include <new>

#include "Base/Event/StoreEvents.h"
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

CommodityDataManager::~CommodityDataManager() { engine::safeRelease(_storeData); }

bool CommodityDataManager::init(int storeKeyId) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", storeKeyId);
    // Without its row the commodity answers 0 and empty texts and delivers nothing.
    if (!row) engine::log("CommodityDataManager: no \"Store\" row %d", storeKeyId);
    setStoreData(row);
    // A missing row still counts as success, so a non-null result of create is no proof of a row.
    return true;
}

void CommodityDataManager::setStoreData(StoreData* data) {
    if (data == _storeData) return;
    // Retained before the old row is released, so the new one cannot vanish in between; null
    // clears the row.
    engine::safeRetain(data);
    engine::safeRelease(_storeData);
    _storeData = data;
}

int CommodityDataManager::getCommodityId() const { return _storeData ? _storeData->getKeyId() : 0; }
int CommodityDataManager::getCommodityPrice() const { return _storeData ? _storeData->getCostCount() : 0; }
int CommodityDataManager::getCommodityPlatform() const { return _storeData ? _storeData->getPlatform() : 0; }

const std::string& CommodityDataManager::getCommodityCode() const {
    // Static because the getter returns a reference, which would dangle with a local string.
    static const std::string kNone;
    return _storeData ? _storeData->getCode() : kNone;
}

void CommodityDataManager::sendCommodityBuyEvent() {
    if (!_storeData) {
        engine::log("CommodityDataManager: a commodity without its row delivers nothing");
        return;
    }
    postBuyStoreGoods(_storeData->getKeyId(), BuyStoreGoodsEvent::Type_Purchase, false);
}
