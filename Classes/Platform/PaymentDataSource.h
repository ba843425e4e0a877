#pragma once
#include <vector>

class PaymentCommodity;

// Where the payment front takes its commodities from (the game session).
class PaymentDataSource {
public:
    virtual ~PaymentDataSource() = default;
    virtual std::vector<int> getPaymentCommodityAllKeys() = 0;
    virtual PaymentCommodity* getPaymentCommodity(int keyId) = 0;
};
