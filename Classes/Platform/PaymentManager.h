#pragma once
#include <map>
#include <string>
#include <vector>

#include "Platform/PaymentCommodity.h"

// The installed payment platform; the Java side tells it the user id.
class PaymentPlatformMidas {
public:
    std::string getUserName() const { return _userName; }
    void setUserId(const std::string& userId) { _userName = userId; }

private:
    std::string _userName;
};

// The payment front: the registered commodities and the platform.
class PaymentManager {
public:
    static PaymentManager* getInstance();
    static bool isInstance();
    static void destroyInstance();

    void initCommodity(PaymentDataSource* source);
    PaymentPlatformMidas* getPlatform() { return &_platform; }

    // Registered commodity key ids, ascending (borrowed commodities).
    std::vector<int> getCommodityKeys() const;
    PaymentCommodity* getCommodity(int keyId) const;

private:
    PaymentManager() = default;
    static PaymentManager* instance;

    PaymentPlatformMidas _platform;
    std::map<int, PaymentCommodity*> _commodities;
};

// Native callback of the Java side.
void setUserId(const std::string& userId);
