#pragma once
#include <functional>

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

// What every top-up dialog shares: the row it is for, its close button, its
// layout loaded once and its place above the running scene.
class RechargeDialog : public BaseUI {
public:
    // Closing goes through destroyInstance().
    void destroyUiLayer() override {}
    void closeButtonRespond() { closeDialog(); }
    int getStoreKid() const { return _storeKid; }

protected:
    // The dialog's own destroyInstance().
    virtual void closeDialog() = 0;
    // Loads the layout on the first call, keeps the row and binds the close button.
    void openFor(int storeKid);
    // Puts root above the running scene; a dialog still shown was removed before it was built.
    void addToScene(engine::Node* root);
    // A paying button, with the paying sound.
    void bindWay(const char* button, std::function<void()> respond);
    // A way chosen: the order goes to the payment layer and the dialog closes.
    void payAndClose(int method);

    int _storeKid = 0;
};

// Two ways: a text message, or WeChat under the name "other".
class RechargeConfirmUILayer : public RechargeDialog {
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
    void textButtonRespond();
    void otherButtonRespond();

private:
    RechargeConfirmUILayer() = default;
    void closeDialog() override { destroyInstance(); }
};

// The dialogs of three or four ways: a text message (when offered), WeChat,
// Alipay, and whatever more ways the dialog binds.
class RechargeWaysDialog : public RechargeDialog {
public:
    // Replaces a dialog still shown.
    void show(int storeKid, bool withTextMessage);
    engine::Node* createUiLayer() override { return createUiLayer(0, false); }
    engine::Node* createUiLayer(int storeKid, bool withTextMessage);
    void textButtonRespond();
    void weiXinButtonRespond();
    void aliPayButtonRespond();

protected:
    virtual void bindMoreWays() {}
};

class Recharge3ConfirmUILayer : public RechargeWaysDialog {
    GAME_SINGLETON(Recharge3ConfirmUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "Recharge3ConfirmUI.csb";
    static inline const ScreenLayout kScreen{
        "Recharge3ConfirmUILayer",
        kLayoutFile,
        {recharge::kCloseButton, recharge::kTextButton, recharge::kWeiXinButton, recharge::kAliPayButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

private:
    Recharge3ConfirmUILayer() = default;
    void closeDialog() override { destroyInstance(); }
};

// The three ways and another one.
class Recharge4ConfirmUILayer : public RechargeWaysDialog {
    GAME_SINGLETON(Recharge4ConfirmUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "Recharge4ConfirmUI.csb";
    static inline const ScreenLayout kScreen{"Recharge4ConfirmUILayer",
                                             kLayoutFile,
                                             {recharge::kCloseButton, recharge::kTextButton, recharge::kWeiXinButton,
                                              recharge::kAliPayButton, recharge::kOtherButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void otherButtonRespond();

private:
    Recharge4ConfirmUILayer() = default;
    void closeDialog() override { destroyInstance(); }
    void bindMoreWays() override;
};

// Confirms a free top-up the player is owed for a row; shows how many are owed.
class RechargeFreeUILayer : public RechargeDialog {
    GAME_SINGLETON(RechargeFreeUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "RechargeFreeUI.csb";
    static inline const ScreenLayout kScreen{"RechargeFreeUILayer", kLayoutFile,
                                             {recharge::kCloseButton, recharge::kConfirmButton, recharge::kTimesLabel}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    void show(int storeKid, int times);
    engine::Node* createUiLayer() override { return createUiLayer(0, 0); }
    engine::Node* createUiLayer(int storeKid, int times);
    void confirmButtonRespond();

private:
    RechargeFreeUILayer() = default;
    void closeDialog() override { destroyInstance(); }
};
