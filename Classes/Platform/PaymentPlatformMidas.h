#pragma once
#include <string>

#include "Platform/PaymentPlatform.h"

// The installed platform: billing closed; WeChat, QQ or guest login.
class PaymentPlatformMidas : public PaymentPlatform {
public:
    enum LoginWay { LoginWay_LoggedOut = -1, LoginWay_Guest = 0, LoginWay_WeChat = 1, LoginWay_QQ = 2 };

    ~PaymentPlatformMidas() override = default;
    void pay(const std::string& orderText) override;
    void init() override {}
    void moreGames() override;
    void login() override;
    virtual int getPlatform() const { return _platform; }
    virtual void setPlatform(int way) { _platform = way; }

    void setUserName(const std::string& name) { _userName = name; }
    const std::string& getUserName() const { return _userName; }
    void logout();
    void logoutWithAndroid() { logout(); }
    // The host reports a log-out: the same without asking the host again, and
    // nothing when a log-out is already under way (the host's answer to ours).
    void logoutReportedByHost();
    bool isAutoLogin();
    void loginSuccess();
    void loginFailed();
    void isFirstRunGame();
    void resetGameData();

    static const char* const kBillingClosedTip;
    static const char* const kFirstRunTip;

private:
    void leaveGame();

    std::string _userName;
    int _platform = LoginWay_Guest;
};
