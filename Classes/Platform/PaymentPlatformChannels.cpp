/*
 * Writes a log line, then hands the order to the shared pay.
 */
#include "Platform/PaymentPlatformChannels.h"

#include "engine/Log.h"

void PaymentPlatformMeizu::pay(const std::string& orderText) {
    engine::log("PaymentPlatformMeizu::pay run");
    PaymentPlatformChannel::pay(orderText);
}
