/*
 * Presents a retained store row through the PaymentCommodity interface, so a caller can read id,
 * price, platform and code and trigger delivery without knowing the row.
 */
#pragma once
#include "Data/Prototype/PrototypeRecords.h"
#include "Platform/PaymentCommodity.h"
#include "engine/Ref.h"

// The commodity of one "Store" row.
class CommodityDataManager : public engine::Ref, public PaymentCommodity {
public:
    static CommodityDataManager* create(int storeKeyId);
    bool init(int storeKeyId);
    ~CommodityDataManager() override;

    virtual StoreData* getStoreData() const { return _storeData; }
    virtual void setStoreData(StoreData* data);
    int getCommodityId() const override;
    int getCommodityPrice() const override;
    int getCommodityPlatform() const override;
    const std::string& getCommodityCode() const override;
    void sendCommodityBuyEvent() override;

protected:
    // Protected so that outside code goes through create, which initialises and autoreleases the
    // object.
    CommodityDataManager() = default;

private:
    StoreData* _storeData = nullptr;  // retained
};
