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

// The channel login as the title needs it, until the payment platforms exist:
// the way (0 guest, 1 WeChat, 2 QQ), the Java call and the natives it answers with.
namespace channellogin {
void setPlatform(int way);
int getPlatform();
// Asks the Java side to log in with the current way.
void login();
bool isAutoLogin();
// The user id an answer may name: 1 to 64 of letters, digits and "_-.@".
bool isUsableUserId(const std::string& userId);
// setUserId, loginSuccess and loginFailed; each queues its work on the main thread.
void registerNatives();
}  // namespace channellogin
