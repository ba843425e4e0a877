/*
 * Looks up a static method of kAppActivityClass by name and signature through JNI and calls it
 * only when the lookup succeeds; each call resolves its method anew.
 */
#include "Platform/HostCall.h"

#include "Base/Util/JavaClasses.h"
#include "engine/JniHelper.h"

using engine::jni::JniHelper;
using engine::jni::JniMethodInfo;

namespace hostcall {

void callVoid(const char* method, const char* signature, const engine::ValueVector& args) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kAppActivityClass, method, signature)) return;
    JniHelper::callStaticVoidMethod(info, args);
}

// The signature is the JNI descriptor and must match the Java declaration; a boolean query without
// arguments is "()Z".
bool callBool(const char* method, const char* signature) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kAppActivityClass, method, signature)) return false;
    return JniHelper::callStaticBooleanMethod(info);
}

std::string callString(const char* method, const char* signature) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kAppActivityClass, method, signature)) return std::string();
    return JniHelper::callStaticStringMethod(info);
}

}  // namespace hostcall
