/*
 * Stores the chosen way on the platform and then starts the login, in that order, so the way is
 * already set when login begins. The channellogin functions do the work, and on a platform other
 * than Midas setPlatform does nothing and getPlatform answers logged out.
 */
#include "View/UI/System/LoginWayChooseUI.h"

#include "Platform/PaymentManager.h"
#include "Platform/PaymentPlatformMidas.h"

engine::Node* LoginWayChooseUI::createUiLayer() {
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    bindButton(kQQButton, [this] { touchQQRespon(); });
    bindButton(kWeixinButton, [this] { touchWeixinRespon(); });
    bindButton(kGuestButton, [this] { touchGuestRespon(); });
    return _layer;
}

void LoginWayChooseUI::touchQQRespon() {
    channellogin::setPlatform(2);
    channellogin::login();
}
void LoginWayChooseUI::touchWeixinRespon() {
    channellogin::setPlatform(1);
    channellogin::login();
}
void LoginWayChooseUI::touchGuestRespon() {
    channellogin::setPlatform(0);
    channellogin::login();
}

namespace channellogin {
namespace {
// The cast gives null for another platform and for none at all, so every caller tests the result.
PaymentPlatformMidas* midas() {
    return dynamic_cast<PaymentPlatformMidas*>(PaymentManager::getInstance()->getPlatform());
}
}  // namespace

void setPlatform(int way) {
    if (auto* m = midas()) m->setPlatform(way);
}
int getPlatform() { return midas() ? midas()->getPlatform() : PaymentPlatformMidas::LoginWay_LoggedOut; }
// Goes to the payment manager itself, without the Midas cast.
void login() { PaymentManager::getInstance()->login(); }
bool isAutoLogin() { return midas() && midas()->isAutoLogin(); }
bool hasUser() { return !PaymentManager::getInstance()->getUserName().empty(); }
}  // namespace channellogin
