#pragma once
#include <string>
#include <vector>

// One purchasable commodity as the payment layer sees it.
class PaymentCommodity {
public:
    virtual ~PaymentCommodity() = default;
    virtual int getCommodityId() const = 0;
    // Price in hundredths of the platform's currency.
    virtual int getCommodityPrice() const = 0;
    virtual int getCommodityPlatform() const = 0;
    virtual std::string getCommodityCode() const = 0;
    // Hands the bought goods to the player.
    virtual void sendCommodityBuyEvent() = 0;
};

// Where the payment layer reads its goods from.
class PaymentDataSource {
public:
    virtual ~PaymentDataSource() = default;
    virtual std::vector<int> getPaymentCommodityAllKeys() = 0;
    virtual PaymentCommodity* getPaymentCommodity(int keyId) = 0;
};
