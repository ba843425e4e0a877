/*
 * Shows the top-up dialogs and hands the chosen way of paying to PaymentManager. Each show removes
 * a former layer, builds a new one through openFor, which keeps the Store kid, and adds it to the
 * running scene. The paying buttons end in payAndClose, the free one in its own freePay call, and
 * both then close the dialog if it still exists.
 */
#include "View/UI/Shop/RechargeConfirmUILayers.h"

#include "Platform/PaymentManager.h"
#include "engine/Director.h"
#include "engine/Log.h"

// ---- shared

void RechargeDialog::openFor(int storeKid) {
    // An existing layer is reused, so building again without remove() changes the row but not the
    // widgets.
    if (!_layer) setLayer(BaseUI::createUiLayer(getScreenLayout()->layoutFile), true);
    _storeKid = storeKid;
    bindButton(recharge::kCloseButton, [this] { closeButtonRespond(); }, recharge::kCloseSound);
}

// Without a running scene the built dialog is not shown; only the log tells of it.
void RechargeDialog::addToScene(engine::Node* root) {
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, recharge::kZOrder);
    else engine::log("%s: no running scene to show store goods %d in", getScreenLayout()->screen, _storeKid);
}

void RechargeDialog::bindWay(const char* button, std::function<void()> respond) {
    bindButton(button, std::move(respond), recharge::kPaySound);
}

// _alive is copied to a local because pay may destroy this object; afterwards only the local may
// be read until it says the dialog still exists.
void RechargeDialog::payAndClose(int method) {
    // The payment front may already have closed the dialog.
    auto alive = _alive;
    PaymentManager::getInstance()->pay(_storeKid, method);
    if (*alive) closeDialog();
}

// ---- two ways

void RechargeConfirmUILayer::show(int storeKid) {
    // Removing first makes openFor load a fresh layout instead of reusing the one on screen.
    remove();
    addToScene(createUiLayer(storeKid));
}

engine::Node* RechargeConfirmUILayer::createUiLayer(int storeKid) {
    openFor(storeKid);
    bindWay(recharge::kTextButton, [this] { textButtonRespond(); });
    bindWay(recharge::kOtherButton, [this] { otherButtonRespond(); });
    return _layer;
}

void RechargeConfirmUILayer::textButtonRespond() { payAndClose(PaymentManager::PayMethod_Sms); }

// "Other" of the two-way dialog is the WeChat code.
void RechargeConfirmUILayer::otherButtonRespond() { payAndClose(PaymentManager::PayMethod_WeChat); }

// ---- three and four ways

void RechargeWaysDialog::show(int storeKid, bool withTextMessage) {
    remove();
    addToScene(createUiLayer(storeKid, withTextMessage));
}

engine::Node* RechargeWaysDialog::createUiLayer(int storeKid, bool withTextMessage) {
    openFor(storeKid);
    if (withTextMessage) {
        bindWay(recharge::kTextButton, [this] { textButtonRespond(); });
    } else if (auto* b = findWidget<engine::ui::Widget>(recharge::kTextButton)) {
        // Without the text-message way its button is neither seen nor touched.
        b->setVisible(false);
        b->setTouchEnabled(false);
    }
    bindWay(recharge::kWeiXinButton, [this] { weiXinButtonRespond(); });
    bindWay(recharge::kAliPayButton, [this] { aliPayButtonRespond(); });
    // Called last, after the shared ways are bound; the base version adds nothing, so the
    // three-way dialog ends here.
    bindMoreWays();
    return _layer;
}

void RechargeWaysDialog::textButtonRespond() { payAndClose(PaymentManager::PayMethod_Sms); }
void RechargeWaysDialog::weiXinButtonRespond() { payAndClose(PaymentManager::PayMethod_WeChat); }
void RechargeWaysDialog::aliPayButtonRespond() { payAndClose(PaymentManager::PayMethod_Alipay); }

void Recharge4ConfirmUILayer::bindMoreWays() { bindWay(recharge::kOtherButton, [this] { otherButtonRespond(); }); }

// The same button name sends PayMethod_Other here but the WeChat code in the two-way dialog, so
// the two handlers are not interchangeable.
void Recharge4ConfirmUILayer::otherButtonRespond() { payAndClose(PaymentManager::PayMethod_Other); }

// ---- free top-up

void RechargeFreeUILayer::show(int storeKid, int times) {
    remove();
    addToScene(createUiLayer(storeKid, times));
}

engine::Node* RechargeFreeUILayer::createUiLayer(int storeKid, int times) {
    openFor(storeKid);
    bindButton(recharge::kConfirmButton, [this] { confirmButtonRespond(); }, recharge::kPaySound);
    if (auto* label = findWidget<engine::ui::TextBMFont>(recharge::kTimesLabel))
        label->setString(std::to_string(times));
    return _layer;
}

void RechargeFreeUILayer::confirmButtonRespond() {
    // Same guard as in payAndClose: freePay may close the dialog before it returns.
    auto alive = _alive;
    PaymentManager::getInstance()->freePay(_storeKid);
    if (*alive) closeDialog();
}
