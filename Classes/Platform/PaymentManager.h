#pragma once
#include <map>
#include <string>
#include <vector>

#include "Base/Util/Singleton.h"
#include "Platform/PaymentCommodity.h"
#include "Platform/PaymentPlatformMidas.h"
#include "engine/Ref.h"

// The payment front: the commodities, the installed platform, the purchase
// and its result, and the login relay between the game and the platform.
class PaymentManager : public engine::Ref {
public:
    enum PayMethod { PayMethod_Sms = 1, PayMethod_WeChat = 2, PayMethod_Alipay = 3, PayMethod_Other = 4 };
    // Store row key id minus this is the free order id.
    static constexpr int kFreeOrderOffset = 19000;
    static constexpr size_t kMaxUserNameLength = 128;

    GAME_SINGLETON_INIT(PaymentManager);
    ~PaymentManager() override;
    bool init();

    void initCommodity(PaymentDataSource* source);
    void addCommodity(PaymentCommodity* commodity);
    int getKeyIdByCode(const std::string& code) const;
    PaymentCommodity* getCommodityByKeyId(int keyId) const;
    // Registered key ids, ascending.
    std::vector<int> getCommodityKeys() const;

    void pay(int keyId);
    // Hands an order to the platform; while the save store writes no game save
    // (damaged game data) no order starts and the player is told why, as the
    // top-up dialogs' openers do.
    void pay(int keyId, int payMethod);
    void showRechargeConfirmUI(int keyId);
    void showRecharge3ConfirmUI(int keyId);
    void showRecharge4ConfirmUI(int keyId);
    void freePay(int keyId);
    void onPaymentFinishCallBack(bool success, const std::string& code, const std::string& error);

    static void showWaitingUI();
    static void hideWaitingUI();

    void moreGames();
    void login();
    PaymentPlatform* getPlatform() const { return _platform; }
    void setUserName(const std::string& name);
    // The Midas platform's user name; empty with any other platform.
    std::string getUserName() const;
    void loginSuccess();
    void loginFailed();
    // The host's log-out report.
    void logout();
    void isFirstGame();

    // Channel-specific entries of other builds.
    void ucpay(int) {}
    void oppoPay(int) {}
    void pengYouWanPay(int) {}
    void xiMaLaYaPay(int) {}
    void jinLiPay(int) {}
    void piKaPay(int) {}

    // The order text handed to the platform: "code,method,name,price".
    static std::string orderText(const std::string& code, int payMethod, const std::string& name, int price);
    // The oldest purchase waiting for its result, 0 when none.
    int getPendingKeyId() const { return _pendingKeyIds.empty() ? 0 : _pendingKeyIds.front(); }
    // Installs another platform (tests and other builds); takes one reference.
    void setPlatform(PaymentPlatform* platform);
    // A billing-closed platform ends the purchase at once.
    void endPendingOrder() {
        if (!_pendingKeyIds.empty()) _pendingKeyIds.pop_back();
    }

private:
    PaymentManager();
    PaymentPlatformMidas* midas() const { return dynamic_cast<PaymentPlatformMidas*>(_platform); }
    void deliver(int keyId, bool journalled);
    // True, with the toast, when no paid order may start now.
    static bool refusedWhileSavesHeld(int keyId);

    PaymentPlatform* _platform = nullptr;
    std::map<int, PaymentCommodity*> _commodities;  // borrowed from the game session
    // Purchases handed to the platform and not answered yet, oldest first.
    std::vector<int> _pendingKeyIds;
};
