#pragma once
#include <string>

#include "Platform/PaymentDataSource.h"

// One purchasable commodity as the payment front sees it.
class PaymentCommodity {
public:
    virtual ~PaymentCommodity() = default;
    virtual int getCommodityId() const = 0;
    virtual int getCommodityPrice() const = 0;
    virtual int getCommodityPlatform() const = 0;
    // The code the channel knows it by.
    virtual const std::string& getCommodityCode() const = 0;
    // Delivers one purchase of it.
    virtual void sendCommodityBuyEvent() = 0;
};
