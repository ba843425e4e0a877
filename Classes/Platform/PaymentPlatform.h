#pragma once
#include <string>

#include "engine/Ref.h"

// The game's side of one distribution channel. The channel's SDK lives on the
// host's Java side; results come back through the native callbacks.
class PaymentPlatform : public engine::Ref {
public:
    ~PaymentPlatform() override = default;
    virtual void pay(const std::string& orderText) = 0;
    virtual void init() {}
    virtual void moreGames() {}
    virtual void login() {}
};
