/*
 * Settles a purchase without the host: the text before the first comma, or all of it when there is
 * none, is reported back as paid.
 */
#include "Platform/PaymentPlatformNo.h"

#include "Platform/PaymentManager.h"
#include "Platform/PlatformHooks.h"

void PaymentPlatformNo::pay(const std::string& orderText) {
    // The order text starts with the commodity code.
    std::string code = orderText.substr(0, orderText.find(','));
    PaymentManager::getInstance()->onPaymentFinishCallBack(true, code, "");
}

void PaymentPlatformNo::logout() {
    if (platformhooks::startLogoutLoading) platformhooks::startLogoutLoading();
}
