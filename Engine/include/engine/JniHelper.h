#pragma once
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Value.h"

namespace engine {
namespace jni {

struct JniMethodInfo {
    std::string className;
    std::string methodName;
    std::string signature;
};

// Stand-in for the Java bridge: a table of static methods keyed by
// (class, name, signature); a class matches by full name or its last path element.
class JniHelper {
public:
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    static void callStaticVoidMethod(const JniMethodInfo& info, const ValueVector& args = {});
    static bool callStaticBooleanMethod(const JniMethodInfo& info, const ValueVector& args = {});
    static int callStaticIntMethod(const JniMethodInfo& info, const ValueVector& args = {});
    static std::string callStaticStringMethod(const JniMethodInfo& info, const ValueVector& args = {});

    // Host hooks.
    using Method = std::function<Value(const ValueVector&)>;
    static void setMethod(const std::string& className, const std::string& name, const std::string& signature,
                          Method m);
    static void removeMethod(const std::string& className, const std::string& name, const std::string& signature);
    static void resetMethods();
    struct Call { std::string className, methodName, signature; ValueVector args; };
    static const std::vector<Call>& callLog();
    static void clearCallLog();

    // Natives the game registers under their Java names: onPaymentFinish(bool, str, str),
    // setUserId(str), loginSuccess(), loginFailed(), logout(), onSendWXMessage(bool),
    // onSoundAndMusicOpened(bool), isCoverScene() -> bool. The bridge calls the registered
    // function on the calling thread, which may be a Java thread: a native that changes game
    // state must only convert its arguments and queue its work with runOnMainThread.
    using Native = std::function<Value(const ValueVector&)>;
    static void registerNative(const std::string& javaName, Native fn);
    static void unregisterNative(const std::string& javaName);
    static bool hasNative(const std::string& javaName);
    // Host side: calls the native on this thread (strings are UTF-8); null when none is registered.
    static Value invokeNative(const std::string& javaName, const ValueVector& args = {});
    // The same from a separate "Java" thread; returns once that thread has ended.
    static Value invokeNativeFromJavaThread(const std::string& javaName, const ValueVector& args = {});
    struct NativeCall { std::string name; ValueVector args; };
    static std::vector<NativeCall> nativeLog();
    static void clearNativeLog();

    // Scripted answers to the game's calls, each off until set. The natives are invoked from
    // the queue step of the afterPasses-th pass after the call (at least the next one).
    // login: setUserId(userId) when userId is not empty, then loginSuccess() or loginFailed().
    static void scriptLogin(bool success, const std::string& userId, int afterPasses = 1);
    // pay: onPaymentFinish(success, code, error).
    static void scriptPay(bool success, const std::string& code, const std::string& error, int afterPasses = 1);
    // logout()V: logout().
    static void scriptLogout(int afterPasses = 1);
    // Forgets natives, scripts and the native log; triggers still waiting are dropped.
    static void resetNatives();
};

}  // namespace jni
}  // namespace engine
