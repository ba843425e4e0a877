#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The top-up dialogs of the payment front for one "Store" row: each paying
// button hands the row and its pay-method code to the payment front and
// closes; the goods come later through the payment front's result. They
// stand above every screen and pop-up of the running scene.
namespace recharge {
constexpr int kZOrder = 3000;
constexpr int kPaySound = 6007;
constexpr int kCloseSound = 6008;
constexpr const char* kCloseButton = "close_Button";
constexpr const char* kTextButton = "text_Button";
constexpr const char* kWeiXinButton = "weiXin_Button";
constexpr const char* kAliPayButton = "aliPay_Button";
constexpr const char* kOtherButton = "other_Button";
constexpr const char* kConfirmButton = "confirm_Button";
constexpr const char* kTimesLabel = "times_BitmapFontLabel";
}  // namespace recharge

// Two ways: a text message, or WeChat under the name "other".
class RechargeConfirmUILayer : public BaseUI {
    GAME_SINGLETON(RechargeConfirmUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "RechargeConfirmUI.csb";
    static inline const ScreenLayout kScreen{"RechargeConfirmUILayer", kLayoutFile,
                                             {recharge::kCloseButton, recharge::kTextButton, recharge::kOtherButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Replaces a dialog still shown.
    void show(int storeKid);
    // Unused: the dialog is always built for a row.
    engine::Node* createUiLayer() override { return createUiLayer(0); }
    engine::Node* createUiLayer(int storeKid);
    // Closing goes through destroyInstance().
    void destroyUiLayer() override {}
    void closeButtonRespond();
    void textButtonRespond();
    void otherButtonRespond();
    int getStoreKid() const { return _storeKid; }

private:
    RechargeConfirmUILayer() = default;
    int _storeKid = 0;
};

// Three ways: a text message (when offered), WeChat, Alipay.
class Recharge3ConfirmUILayer : public BaseUI {
    GAME_SINGLETON(Recharge3ConfirmUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "Recharge3ConfirmUI.csb";
    static inline const ScreenLayout kScreen{
        "Recharge3ConfirmUILayer",
        kLayoutFile,
        {recharge::kCloseButton, recharge::kTextButton, recharge::kWeiXinButton, recharge::kAliPayButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void show(int storeKid, bool withTextMessage);
    engine::Node* createUiLayer() override { return createUiLayer(0, false); }
    engine::Node* createUiLayer(int storeKid, bool withTextMessage);
    void destroyUiLayer() override {}
    void closeButtonRespond();
    void textButtonRespond();
    void weiXinButtonRespond();
    void aliPayButtonRespond();
    int getStoreKid() const { return _storeKid; }

private:
    Recharge3ConfirmUILayer() = default;
    int _storeKid = 0;
};

// Four ways: a text message (when offered), WeChat, Alipay, another way.
class Recharge4ConfirmUILayer : public BaseUI {
    GAME_SINGLETON(Recharge4ConfirmUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "Recharge4ConfirmUI.csb";
    static inline const ScreenLayout kScreen{"Recharge4ConfirmUILayer",
                                             kLayoutFile,
                                             {recharge::kCloseButton, recharge::kTextButton, recharge::kWeiXinButton,
                                              recharge::kAliPayButton, recharge::kOtherButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void show(int storeKid, bool withTextMessage);
    engine::Node* createUiLayer() override { return createUiLayer(0, false); }
    engine::Node* createUiLayer(int storeKid, bool withTextMessage);
    void destroyUiLayer() override {}
    void closeButtonRespond();
    void textButtonRespond();
    void weiXinButtonRespond();
    void aliPayButtonRespond();
    void otherButtonRespond();
    int getStoreKid() const { return _storeKid; }

private:
    Recharge4ConfirmUILayer() = default;
    int _storeKid = 0;
};

// Confirms a free top-up the player is owed for a row; shows how many are owed.
class RechargeFreeUILayer : public BaseUI {
    GAME_SINGLETON(RechargeFreeUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "RechargeFreeUI.csb";
    static inline const ScreenLayout kScreen{"RechargeFreeUILayer", kLayoutFile,
                                             {recharge::kCloseButton, recharge::kConfirmButton, recharge::kTimesLabel}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void show(int storeKid, int times);
    engine::Node* createUiLayer() override { return createUiLayer(0, 0); }
    engine::Node* createUiLayer(int storeKid, int times);
    void destroyUiLayer() override {}
    void closeButtonRespond();
    void confirmButtonRespond();
    int getStoreKid() const { return _storeKid; }

private:
    RechargeFreeUILayer() = default;
    int _storeKid = 0;
};
