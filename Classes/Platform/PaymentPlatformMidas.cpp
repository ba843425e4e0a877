/*
 * Refuses payment inside the game and passes login and log-out between the host and the scenes.
 * login sends the way held in _platform to the host, and the outcome comes back through
 * loginSuccess or loginFailed, which forward it to the installed hooks. Both log-out roads end in
 * leaveGame, whose LoginWay_LoggedOut mark tells a later host report that the work is done.
 */
#include "Platform/PaymentPlatformMidas.h"

#include "Platform/HostCall.h"
#include "Platform/PaymentManager.h"
#include "Platform/PlatformHooks.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

const char* const PaymentPlatformMidas::kBillingClosedTip = "计费已关闭";
const char* const PaymentPlatformMidas::kFirstRunTip = "单机游戏，数据无法同步到其他设备；卸载游戏会导致数据丢失。";

namespace {
const char* const kFirstGameKey = "firstGame";
}

void PaymentPlatformMidas::pay(const std::string&) {
    platformhooks::tips(kBillingClosedTip);
    // The order is ended only if a manager exists; the waiting layer is hidden either way.
    if (PaymentManager::isInstance()) PaymentManager::getInstance()->endPendingOrder();
    PaymentManager::hideWaitingUI();
}

void PaymentPlatformMidas::moreGames() { hostcall::callVoid("moreGames", "()V"); }

// Sends 0 for guest, 1 for WeChat or 2 for QQ. After a log-out the field holds -1, so setPlatform
// must choose a way before the next login.
void PaymentPlatformMidas::login() { hostcall::callVoid("login", "(I)V", {engine::Value(_platform)}); }

void PaymentPlatformMidas::logout() {
    hostcall::callVoid("logout", "()V");
    leaveGame();
}

void PaymentPlatformMidas::logoutReportedByHost() {
    if (_platform == LoginWay_LoggedOut) {
        engine::log("PaymentPlatformMidas: log-out already under way");
        return;
    }
    leaveGame();
}

void PaymentPlatformMidas::leaveGame() {
    if (platformhooks::endRunningBattle) platformhooks::endRunningBattle();
    if (platformhooks::startLogoutLoading) platformhooks::startLogoutLoading();
    else engine::log("PaymentPlatformMidas: no log-out loading installed");
    // Makes a repeated report harmless: a guest goes from 0 to -1 here, and logoutReportedByHost
    // then returns early.
    _platform = LoginWay_LoggedOut;
}

bool PaymentPlatformMidas::isAutoLogin() { return hostcall::callBool("isAutoLogin", "()Z"); }

void PaymentPlatformMidas::loginSuccess() {
    if (platformhooks::loginSuccess) platformhooks::loginSuccess();
    else engine::log("PaymentPlatformMidas: login succeeded, no title screen to tell");
}

void PaymentPlatformMidas::loginFailed() {
    if (platformhooks::loginFailed) platformhooks::loginFailed();
    else engine::log("PaymentPlatformMidas: login failed, no title screen to tell");
}

void PaymentPlatformMidas::isFirstRunGame() {
    auto* settings = engine::UserDefault::getInstance();
    // A key that was never stored reads as false, which counts as the first run.
    if (settings->getBoolForKey(kFirstGameKey, false)) return;
    platformhooks::tips(kFirstRunTip);
    settings->setBoolForKey(kFirstGameKey, true);
}

void PaymentPlatformMidas::resetGameData() {
    if (platformhooks::resetGameData) platformhooks::resetGameData();
}
