/*
 * Receives calls from the Java host and passes them on to the game. registerNatives binds a
 * closure to each name; the payment and login closures read what arguments they need through
 * textArg and flagArg and hand the work to queue, which fetches PaymentManager only on the main
 * thread. unregisterNatives removes the same names by walking kNames.
 */
#include "Platform/NativeCallBacks.h"

#include <string>

#include "Platform/PaymentManager.h"
#include "Platform/PlatformHooks.h"
#include "Platform/WeiXinAndroid.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

using engine::Value;
using engine::ValueVector;
using engine::jni::JniHelper;

namespace {

// Must list each name registered below; one left out would stay registered after
// unregisterNatives.
const char* const kNames[] = {"onPaymentFinish", "setUserId",       "loginSuccess",          "loginFailed",
                              "logout",          "onSendWXMessage", "onSoundAndMusicOpened", "isCoverScene"};

// Java hands texts and booleans; anything else reads as empty or false.
std::string textArg(const ValueVector& args, size_t i) {
    if (i >= args.size() || args[i].getType() != Value::Type::STRING) return std::string();
    return args[i].asString();
}

bool flagArg(const ValueVector& args, size_t i) {
    // A missing argument reads as false, so a payment result without its flag counts as failed.
    // The text "true" is false too, being a string.
    if (i >= args.size()) return false;
    switch (args[i].getType()) {
        case Value::Type::BOOLEAN:
        case Value::Type::INTEGER:
        case Value::Type::UNSIGNED:
            return args[i].asBool();
        default:
            return false;
    }
}

void queue(std::function<void(PaymentManager*)> work) {
    engine::runOnMainThread([work = std::move(work)] { work(PaymentManager::getInstance()); });
}

}  // namespace

namespace NativeCallBacks {

void registerNatives() {
    JniHelper::registerNative("onPaymentFinish", [](const ValueVector& args) {
        bool success = flagArg(args, 0);
        // Copied here because the queued work runs later, when args may be gone.
        std::string code = textArg(args, 1), error = textArg(args, 2);
        queue([success, code, error](PaymentManager* m) { m->onPaymentFinishCallBack(success, code, error); });
        return Value();
    });
    JniHelper::registerNative("setUserId", [](const ValueVector& args) {
        std::string user = textArg(args, 0);
        queue([user](PaymentManager* m) { m->setUserName(user); });
        return Value();
    });
    JniHelper::registerNative("loginSuccess", [](const ValueVector&) {
        queue([](PaymentManager* m) { m->loginSuccess(); });
        return Value();
    });
    JniHelper::registerNative("loginFailed", [](const ValueVector&) {
        queue([](PaymentManager* m) { m->loginFailed(); });
        return Value();
    });
    JniHelper::registerNative("logout", [](const ValueVector&) {
        queue([](PaymentManager* m) { m->logout(); });
        return Value();
    });
    JniHelper::registerNative("onSendWXMessage", [](const ValueVector& args) {
        // Called directly on the host's thread, not through queue.
        WeiXinAndroid::sendMsgRespondFromHost(flagArg(args, 0));
        return Value();
    });
    // The host's own sound switches are not the game's: ignored.
    JniHelper::registerNative("onSoundAndMusicOpened", [](const ValueVector&) { return Value(); });
    JniHelper::registerNative("isCoverScene", [](const ValueVector&) {
        // A query must answer at once, so it reads a flag instead of waiting for the main thread.
        return Value(platformhooks::coverSceneAlive.load());
    });
}

void unregisterNatives() {
    for (const char* name : kNames) JniHelper::unregisterNative(name);
}

}  // namespace NativeCallBacks
