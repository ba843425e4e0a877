#pragma once
#include "Platform/PaymentPlatform.h"

// No billing at all: every purchase succeeds at once.
class PaymentPlatformNo : public PaymentPlatform {
public:
    void pay(const std::string& orderText) override;
    void moreGames() override {}
    void logout();
};
