#include "View/UI/System/LoginWayChooseUI.h"

#include "Platform/PaymentManager.h"
#include "View/Scene/CoverScene.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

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
const char* const kActivity = "org/cocos2dx/cpp/AppActivity";
int g_way = 0;
// The id the last answer named; a success without a usable one counts as a failure.
std::string g_answeredUser;
bool g_answerUsable = false;
}  // namespace

void setPlatform(int way) { g_way = way; }
int getPlatform() { return g_way; }

void login() {
    g_answeredUser.clear();
    g_answerUsable = false;
    engine::jni::JniMethodInfo info;
    if (engine::jni::JniHelper::getStaticMethodInfo(info, kActivity, "login", "(I)V"))
        engine::jni::JniHelper::callStaticVoidMethod(info, {engine::Value(g_way)});
}

bool isAutoLogin() {
    engine::jni::JniMethodInfo info;
    return engine::jni::JniHelper::getStaticMethodInfo(info, kActivity, "isAutoLogin", "()Z") &&
           engine::jni::JniHelper::callStaticBooleanMethod(info);
}

bool isUsableUserId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.' || c == '@';
        if (!ok) return false;
    }
    return id != "." && id != "..";
}

void registerNatives() {
    using engine::jni::JniHelper;
    JniHelper::registerNative("setUserId", [](const engine::ValueVector& args) {
        std::string id = args.empty() ? std::string() : args[0].asString();
        engine::runOnMainThread([id] {
            g_answeredUser = id;
            g_answerUsable = isUsableUserId(id);
            if (g_answerUsable) PaymentManager::getInstance()->getPlatform()->setUserId(id);
            else engine::log("login: the answer names no usable user id, it is refused");
        });
        return engine::Value();
    });
    JniHelper::registerNative("loginSuccess", [](const engine::ValueVector&) {
        engine::runOnMainThread([] {
            if (!CoverScene::isInstance()) return;
            if (g_answerUsable) CoverScene::getInstance()->loginSuccess();
            else {
                engine::log("login: a success without a usable user id stays on the title");
                CoverScene::getInstance()->loginFailed();
            }
        });
        return engine::Value();
    });
    JniHelper::registerNative("loginFailed", [](const engine::ValueVector&) {
        engine::runOnMainThread([] {
            if (CoverScene::isInstance()) CoverScene::getInstance()->loginFailed();
        });
        return engine::Value();
    });
}
}  // namespace channellogin
