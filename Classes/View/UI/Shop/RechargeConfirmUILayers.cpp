#include "View/UI/Shop/RechargeConfirmUILayers.h"

#include "Platform/PaymentManager.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Detaches a root still shown, so a second show replaces the first.
void dropShown(BaseUI* ui) { ui->remove(); }

void addToScene(engine::Node* root, const char* who, int storeKid) {
    if (auto* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(root, recharge::kZOrder);
    else engine::log("%s: no running scene to show store goods %d in", who, storeKid);
}

void loadOnce(BaseUI* ui, const char* file) {
    if (!ui->getLayer()) ui->setLayer(BaseUI::createUiLayer(file), true);
}

// Without the text-message way its button is neither seen nor touched.
void hideTextButton(BaseUI* ui) {
    if (auto* b = ui->findWidget<engine::ui::Widget>(recharge::kTextButton)) {
        b->setVisible(false);
        b->setTouchEnabled(false);
    }
}

// A way chosen: the order goes to the payment layer and the dialog closes.
template <class Dialog>
void payAndClose(int storeKid, int method) {
    PaymentManager::getInstance()->pay(storeKid, method);
    Dialog::destroyInstance();
}

}  // namespace

// ---- two ways

void RechargeConfirmUILayer::show(int storeKid) {
    dropShown(this);
    addToScene(createUiLayer(storeKid), "RechargeConfirmUILayer", storeKid);
}

engine::Node* RechargeConfirmUILayer::createUiLayer(int storeKid) {
    loadOnce(this, kLayoutFile);
    _storeKid = storeKid;
    bindButton(recharge::kCloseButton, [this] { closeButtonRespond(); }, recharge::kCloseSound);
    bindButton(recharge::kTextButton, [this] { textButtonRespond(); }, recharge::kPaySound);
    bindButton(recharge::kOtherButton, [this] { otherButtonRespond(); }, recharge::kPaySound);
    return _layer;
}

void RechargeConfirmUILayer::closeButtonRespond() { destroyInstance(); }

void RechargeConfirmUILayer::textButtonRespond() {
    payAndClose<RechargeConfirmUILayer>(_storeKid, PaymentManager::PayMethod_Sms);
}

// "Other" of the two-way dialog is the WeChat code.
void RechargeConfirmUILayer::otherButtonRespond() {
    payAndClose<RechargeConfirmUILayer>(_storeKid, PaymentManager::PayMethod_WeChat);
}

// ---- three ways

void Recharge3ConfirmUILayer::show(int storeKid, bool withTextMessage) {
    dropShown(this);
    addToScene(createUiLayer(storeKid, withTextMessage), "Recharge3ConfirmUILayer", storeKid);
}

engine::Node* Recharge3ConfirmUILayer::createUiLayer(int storeKid, bool withTextMessage) {
    loadOnce(this, kLayoutFile);
    _storeKid = storeKid;
    bindButton(recharge::kCloseButton, [this] { closeButtonRespond(); }, recharge::kCloseSound);
    if (withTextMessage) bindButton(recharge::kTextButton, [this] { textButtonRespond(); }, recharge::kPaySound);
    else hideTextButton(this);
    bindButton(recharge::kWeiXinButton, [this] { weiXinButtonRespond(); }, recharge::kPaySound);
    bindButton(recharge::kAliPayButton, [this] { aliPayButtonRespond(); }, recharge::kPaySound);
    return _layer;
}

void Recharge3ConfirmUILayer::closeButtonRespond() { destroyInstance(); }

void Recharge3ConfirmUILayer::textButtonRespond() {
    payAndClose<Recharge3ConfirmUILayer>(_storeKid, PaymentManager::PayMethod_Sms);
}

void Recharge3ConfirmUILayer::weiXinButtonRespond() {
    payAndClose<Recharge3ConfirmUILayer>(_storeKid, PaymentManager::PayMethod_WeChat);
}

void Recharge3ConfirmUILayer::aliPayButtonRespond() {
    payAndClose<Recharge3ConfirmUILayer>(_storeKid, PaymentManager::PayMethod_Alipay);
}

// ---- four ways

void Recharge4ConfirmUILayer::show(int storeKid, bool withTextMessage) {
    dropShown(this);
    addToScene(createUiLayer(storeKid, withTextMessage), "Recharge4ConfirmUILayer", storeKid);
}

engine::Node* Recharge4ConfirmUILayer::createUiLayer(int storeKid, bool withTextMessage) {
    loadOnce(this, kLayoutFile);
    _storeKid = storeKid;
    bindButton(recharge::kCloseButton, [this] { closeButtonRespond(); }, recharge::kCloseSound);
    if (withTextMessage) bindButton(recharge::kTextButton, [this] { textButtonRespond(); }, recharge::kPaySound);
    else hideTextButton(this);
    bindButton(recharge::kWeiXinButton, [this] { weiXinButtonRespond(); }, recharge::kPaySound);
    bindButton(recharge::kAliPayButton, [this] { aliPayButtonRespond(); }, recharge::kPaySound);
    bindButton(recharge::kOtherButton, [this] { otherButtonRespond(); }, recharge::kPaySound);
    return _layer;
}

void Recharge4ConfirmUILayer::closeButtonRespond() { destroyInstance(); }

void Recharge4ConfirmUILayer::textButtonRespond() {
    payAndClose<Recharge4ConfirmUILayer>(_storeKid, PaymentManager::PayMethod_Sms);
}

void Recharge4ConfirmUILayer::weiXinButtonRespond() {
    payAndClose<Recharge4ConfirmUILayer>(_storeKid, PaymentManager::PayMethod_WeChat);
}

void Recharge4ConfirmUILayer::aliPayButtonRespond() {
    payAndClose<Recharge4ConfirmUILayer>(_storeKid, PaymentManager::PayMethod_Alipay);
}

void Recharge4ConfirmUILayer::otherButtonRespond() {
    payAndClose<Recharge4ConfirmUILayer>(_storeKid, PaymentManager::PayMethod_Other);
}

// ---- free top-up

void RechargeFreeUILayer::show(int storeKid, int times) {
    dropShown(this);
    addToScene(createUiLayer(storeKid, times), "RechargeFreeUILayer", storeKid);
}

engine::Node* RechargeFreeUILayer::createUiLayer(int storeKid, int times) {
    loadOnce(this, kLayoutFile);
    _storeKid = storeKid;
    bindButton(recharge::kCloseButton, [this] { closeButtonRespond(); }, recharge::kCloseSound);
    bindButton(recharge::kConfirmButton, [this] { confirmButtonRespond(); }, recharge::kPaySound);
    if (auto* label = findWidget<engine::ui::TextBMFont>(recharge::kTimesLabel))
        label->setString(std::to_string(times));
    return _layer;
}

void RechargeFreeUILayer::closeButtonRespond() { destroyInstance(); }

void RechargeFreeUILayer::confirmButtonRespond() {
    PaymentManager::getInstance()->freePay(_storeKid);
    destroyInstance();
}
