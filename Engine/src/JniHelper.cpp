#include "engine/JniHelper.h"

#include "engine/Log.h"

namespace engine {
namespace jni {

namespace {
using Key = std::tuple<std::string, std::string, std::string>;

std::map<Key, JniHelper::Method>& rawTable() {
    static std::map<Key, JniHelper::Method> t;
    return t;
}
void fillDefaults(std::map<Key, JniHelper::Method>& t);
std::map<Key, JniHelper::Method>& table() {
    static bool filled = (fillDefaults(rawTable()), true);
    (void)filled;
    return rawTable();
}
std::vector<JniHelper::Call>& calls() {
    static std::vector<JniHelper::Call> c;
    return c;
}
std::string lastElement(const std::string& cls) {
    auto p = cls.find_last_of("/.");
    return p == std::string::npos ? cls : cls.substr(p + 1);
}
Value invoke(const JniMethodInfo& info, const ValueVector& args) {
    calls().push_back({info.className, info.methodName, info.signature, args});
    auto it = table().find(Key{lastElement(info.className), info.methodName, info.signature});
    if (it == table().end() || !it->second) return Value();
    return it->second(args);
}
}  // namespace

void JniHelper::resetMethods() {
    table();
    rawTable().clear();
    fillDefaults(rawTable());
}

namespace {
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

void JniHelper::setMethod(const std::string& className, const std::string& name, const std::string& signature,
                          Method m) {
    table()[Key{lastElement(className), name, signature}] = std::move(m);
}
void JniHelper::removeMethod(const std::string& className, const std::string& name, const std::string& signature) {
    table().erase(Key{lastElement(className), name, signature});
}
const std::vector<JniHelper::Call>& JniHelper::callLog() { return calls(); }
void JniHelper::clearCallLog() { calls().clear(); }

}  // namespace jni
}  // namespace engine
