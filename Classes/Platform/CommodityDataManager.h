#pragma once
#include "Data/Prototype/PrototypeRecords.h"
#include "Platform/PaymentCommodity.h"
#include "engine/Ref.h"

// The commodity of one "Store" row.
class CommodityDataManager : public engine::Ref, public PaymentCommodity {
public:
    static CommodityDataManager* create(int storeKeyId);
    bool init(int storeKeyId);
    ~CommodityDataManager() override = default;

    int getCommodityId() const override;
    int getCommodityPrice() const override;
    int getCommodityPlatform() const override;
    std::string getCommodityCode() const override;
    void sendCommodityBuyEvent() override;

    StoreData* getStoreData() const { return _storeData; }

protected:
    CommodityDataManager() = default;

private:
    int _keyId = 0;
    StoreData* _storeData = nullptr;  // borrowed from the table store
};
