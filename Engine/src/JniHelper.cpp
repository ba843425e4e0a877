/*
 * Stands in for the Java side of JNI with plain C++ tables. Calls towards Java go through invoke,
 * which logs them, runs the function stored for class, name and signature, and may schedule a
 * scripted reply. Calls from Java go through invokeNative, which looks up a registered function by
 * name. Scripted login, pay and logout replies link the two directions: they are queued for a
 * later frame and then arrive as native calls. The native table and its log are locked; the method
 * table and call log are not.
 */
#include "engine/JniHelper.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace engine {
namespace jni {

namespace {
using Key = std::tuple<std::string, std::string, std::string>;

std::map<Key, JniHelper::Method>& rawTable() {
    static std::map<Key, JniHelper::Method> t;
    return t;
}
void fillDefaults(std::map<Key, JniHelper::Method>& t);
// Fills in the defaults on first use through the static's initializer. fillDefaults gets the map
// as an argument because calling table from there would re-enter that initializer.
std::map<Key, JniHelper::Method>& table() {
    static bool filled = (fillDefaults(rawTable()), true);
    (void)filled;
    return rawTable();
}
std::vector<JniHelper::Call>& calls() {
    static std::vector<JniHelper::Call> c;
    return c;
}
// Both org/x/AppActivity and org.x.AppActivity become AppActivity, so classes that differ only by
// package share their entries.
std::string lastElement(const std::string& cls) {
    auto p = cls.find_last_of("/.");
    return p == std::string::npos ? cls : cls.substr(p + 1);
}
void triggerScripted(const JniMethodInfo& info);
// The call is logged before the lookup, so calls to unknown methods are recorded too; they return
// an empty Value. A scripted reply is only scheduled here and runs in a later frame.
Value invoke(const JniMethodInfo& info, const ValueVector& args) {
    calls().push_back({info.className, info.methodName, info.signature, args});
    auto it = table().find(Key{lastElement(info.className), info.methodName, info.signature});
    Value result;
    if (it != table().end() && it->second) result = it->second(args);
    triggerScripted(info);
    return result;
}

// Natives may be called from any thread.
std::mutex g_nativeMutex;
// Guarded by g_nativeMutex, as is the log below.
std::map<std::string, JniHelper::Native> g_natives;
std::vector<JniHelper::NativeCall> g_nativeLog;
// Bumped by resetNatives so triggers scheduled earlier are dropped.
std::atomic<unsigned> g_generation{0};

// Scripts stay on after use: each matching call is answered again until resetNatives. The after
// field counts passes from the call, not from the moment of scripting.
struct LoginScript { bool on = false; bool success = false; std::string userId; int after = 1; };
struct PayScript { bool on = false; bool success = false; std::string code, error; int after = 1; };
struct LogoutScript { bool on = false; int after = 1; };
LoginScript g_login;
PayScript g_pay;
LogoutScript g_logout;

void atPass(unsigned gen, uint64_t due, std::function<void()> fn) {
    runOnMainThread([gen, due, fn = std::move(fn)]() mutable {
        // A stale entry returns without queuing itself again, which ends its chain.
        if (gen != g_generation) return;
        if (host::frameIndex() >= due)
            fn();
        else
            atPass(gen, due, std::move(fn));
    });
}

// Waits at least one pass, so the reply cannot arrive inside the call that caused it. On frame 10,
// a value of 0 or 1 is due on frame 11 and 3 on frame 13.
void schedule(int afterPasses, std::function<void()> fn) {
    uint64_t due = host::frameIndex() + uint64_t(afterPasses < 1 ? 1 : afterPasses);
    atPass(g_generation, due, std::move(fn));
}

void triggerScripted(const JniMethodInfo& info) {
    if (info.methodName == "login" && g_login.on) {
        // Copied, so that scripting a new login does not alter a reply already on its way.
        LoginScript s = g_login;
        schedule(s.after, [s] {
            // The id goes first, so it is already known when the result handler runs. A failed
            // login with an id sends it as well.
            if (!s.userId.empty()) JniHelper::invokeNative("setUserId", {Value(s.userId)});
            JniHelper::invokeNative(s.success ? "loginSuccess" : "loginFailed");
        });
    } else if (info.methodName == "pay" && g_pay.on) {
        PayScript s = g_pay;
        schedule(s.after, [s] {
            JniHelper::invokeNative("onPaymentFinish", {Value(s.success), Value(s.code), Value(s.error)});
        });
    } else if (info.methodName == "logout" && info.signature == "()V" && g_logout.on) {
        schedule(g_logout.after, [] { JniHelper::invokeNative("logout"); });
    }
}
}  // namespace

// Calling table first makes the one-time fill happen now; otherwise it could run later, on top of
// the rebuilt map.
void JniHelper::resetMethods() {
    table();
    rawTable().clear();
    fillDefaults(rawTable());
}

namespace {
// Methods that return nothing still need an entry, because getStaticMethodInfo reports a missing
// key as not found. Signatures are part of the key, so the two login forms are separate entries.
void fillDefaults(std::map<Key, JniHelper::Method>& t) {
    auto none = [](const ValueVector&) { return Value(); };
    const std::string a = "AppActivity";
    t[Key{a, "getVersionAndroid", "()Ljava/lang/String;"}] = [](const ValueVector&) { return Value("1.0.0"); };
    t[Key{a, "login", "(I)V"}] = none;
    t[Key{a, "login", "()V"}] = none;
    t[Key{a, "isAutoLogin", "()Z"}] = [](const ValueVector&) { return Value(false); };
    for (const char* m : {"logout", "moreGames", "showSplash", "showInterstitialAd", "showBanner"})
        t[Key{a, m, "()V"}] = none;
    t[Key{a, "destroyAd", "(I)V"}] = none;
    t[Key{a, "pay", "(Ljava/lang/String;)V"}] = none;
    t[Key{a, "getName", "()Ljava/lang/String;"}] = [](const ValueVector&) { return Value(""); };
    t[Key{a, "getIsMusicEnabled", "()V"}] = none;
}
}  // namespace

// Returns false and leaves info untouched for a null argument or an unknown method. The lookup
// uses the last part of the class name, while info keeps the full name for the log.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    if (!className || !methodName || !signature) return false;
    Key k{lastElement(className), methodName, signature};
    if (!table().count(k)) return false;
    info.className = className;
    info.methodName = methodName;
    info.signature = signature;
    return true;
}

void JniHelper::callStaticVoidMethod(const JniMethodInfo& info, const ValueVector& args) { invoke(info, args); }
bool JniHelper::callStaticBooleanMethod(const JniMethodInfo& info, const ValueVector& args) {
    return invoke(info, args).asBool();
}
int JniHelper::callStaticIntMethod(const JniMethodInfo& info, const ValueVector& args) {
    return invoke(info, args).asInt();
}
std::string JniHelper::callStaticStringMethod(const JniMethodInfo& info, const ValueVector& args) {
    return invoke(info, args).asString();
}

// Replaces an existing entry with the same key, built-in ones included, until resetMethods.
void JniHelper::setMethod(const std::string& className, const std::string& name, const std::string& signature,
                          Method m) {
    table()[Key{lastElement(className), name, signature}] = std::move(m);
}
void JniHelper::removeMethod(const std::string& className, const std::string& name, const std::string& signature) {
    table().erase(Key{lastElement(className), name, signature});
}
// The reference is live: later calls add to it and clearCallLog empties it, so copy it to keep a
// snapshot.
const std::vector<JniHelper::Call>& JniHelper::callLog() { return calls(); }

void JniHelper::registerNative(const std::string& javaName, Native fn) {
    std::lock_guard<std::mutex> lock(g_nativeMutex);
    g_natives[javaName] = std::move(fn);
}
void JniHelper::unregisterNative(const std::string& javaName) {
    std::lock_guard<std::mutex> lock(g_nativeMutex);
    g_natives.erase(javaName);
}
bool JniHelper::hasNative(const std::string& javaName) {
    std::lock_guard<std::mutex> lock(g_nativeMutex);
    return g_natives.count(javaName) > 0;
}

// The call is logged even when no function is registered, in which case an empty Value comes back.
// Working on a copy of the function keeps it alive if it is unregistered while running.
Value JniHelper::invokeNative(const std::string& javaName, const ValueVector& args) {
    Native fn;
    {
        std::lock_guard<std::mutex> lock(g_nativeMutex);
        g_nativeLog.push_back({javaName, args});
        auto it = g_natives.find(javaName);
        if (it != g_natives.end()) fn = it->second;
    }
    // Outside the lock: a native may register or call others.
    if (!fn) {
        log("JniHelper: no native registered for %s", javaName.c_str());
        return Value();
    }
    return fn(args);
}

// Blocks until the new thread ends, which makes writing to the local result by reference valid. A
// native that waits for work on the calling thread would therefore hang.
Value JniHelper::invokeNativeFromJavaThread(const std::string& javaName, const ValueVector& args) {
    Value result;
    std::thread t([&] { result = invokeNative(javaName, args); });
    t.join();
    return result;
}

// Returns a copy, since another thread may append to the log at any moment.
std::vector<JniHelper::NativeCall> JniHelper::nativeLog() {
    std::lock_guard<std::mutex> lock(g_nativeMutex);
    return g_nativeLog;
}
void JniHelper::clearNativeLog() {
    std::lock_guard<std::mutex> lock(g_nativeMutex);
    g_nativeLog.clear();
}

void JniHelper::scriptLogin(bool success, const std::string& userId, int afterPasses) {
    g_login = {true, success, userId, afterPasses};
}
void JniHelper::scriptPay(bool success, const std::string& code, const std::string& error, int afterPasses) {
    g_pay = {true, success, code, error, afterPasses};
}
void JniHelper::scriptLogout(int afterPasses) { g_logout = {true, afterPasses}; }

void JniHelper::resetNatives() {
    // Replies already queued carry the old number and are dropped when their turn comes. The call
    // log stays as it is; clearCallLog empties that one.
    ++g_generation;
    g_login = {};
    g_pay = {};
    g_logout = {};
    std::lock_guard<std::mutex> lock(g_nativeMutex);
    g_natives.clear();
    g_nativeLog.clear();
}
void JniHelper::clearCallLog() { calls().clear(); }

}  // namespace jni
}  // namespace engine
