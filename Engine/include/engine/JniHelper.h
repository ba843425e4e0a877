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
};

}  // namespace jni
}  // namespace engine
