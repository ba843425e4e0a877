#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The three ways to log in to the channel, on the title.
class LoginWayChooseUI : public BaseUI {
    GAME_SINGLETON(LoginWayChooseUI);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "LoginWayChooseUI.csb";
    static constexpr const char* kQQButton = "qq_Button";
    static constexpr const char* kWeixinButton = "weixin_Button";
    static constexpr const char* kGuestButton = "guest_Button";
    static inline const ScreenLayout kScreen{"LoginWayChooseUI", kLayoutFile, {kQQButton, kWeixinButton, kGuestButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 102;

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }
    void touchQQRespon();
    void touchWeixinRespon();
    void touchGuestRespon();

private:
    LoginWayChooseUI() = default;
};

// The channel login of the installed Midas platform: the way (0 guest,
// 1 WeChat, 2 QQ, -1 logged out) and the login through the payment manager.
namespace channellogin {
void setPlatform(int way);
int getPlatform();
void login();
bool isAutoLogin();
// A user the channel has named (the payment manager refuses ids unfit for a file name).
bool hasUser();
}  // namespace channellogin
