/*
 * Checks both directions of the scripted Java bridge: natives invoked by name, from a Java thread
 * or the main one, and the answers that a call into Java sets off some passes later. The fixture's
 * natives note the calling thread at once but push their text line through the main-thread queue,
 * so a test can tell when a native ran from when its work ran. Tests move time on by stepping
 * passes, then compare the recorded work, the native log and the pending queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace {

using engine::Value;
using engine::ValueVector;
using engine::jni::JniHelper;
using engine::jni::JniMethodInfo;

// Registers the natives the way the game does: state changes only queue.
class JavaBridgeNativesTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        mainThread = std::this_thread::get_id();
        for (const char* name : {"setUserId", "loginSuccess", "loginFailed", "logout", "onPaymentFinish"}) {
            std::string n = name;
            JniHelper::registerNative(n, [this, n](const ValueVector& args) {
                // Written without a lock, which relies on invokeNativeFromJavaThread returning
                // only after the native has finished; the tests read this vector straight after
                // the call.
                calledOn.push_back(std::this_thread::get_id());
                std::string line = n;
                // Each argument adds a bar and its text, so an empty one still shows: true, c01
                // and "" give "onPaymentFinish|true|c01|".
                for (const auto& a : args) line += "|" + a.asString();
                engine::runOnMainThread([this, line] {
                    work.push_back(line);
                    workPass.push_back(engine::host::frameIndex());
                });
                return Value();
            });
        }
        // Answers directly instead of queueing, since the caller needs the value on its own
        // thread.
        JniHelper::registerNative("isCoverScene", [this](const ValueVector&) {
            calledOn.push_back(std::this_thread::get_id());
            return Value(coverScene);
        });
    }

    void callJava(const char* method, const char* signature, const ValueVector& args = {}) {
        JniMethodInfo info;
        // A failed lookup leaves only this helper: the call is skipped, the failure is recorded
        // and the calling test goes on.
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "org/game/AppActivity", method, signature));
        JniHelper::callStaticVoidMethod(info, args);
    }

    std::thread::id mainThread;
    std::vector<std::thread::id> calledOn;
    std::vector<std::string> work;
    // The frame index at which each entry of work ran, index for index.
    std::vector<uint64_t> workPass;
    bool coverScene = true;
};

TEST_F(JavaBridgeNativesTest, JavaThreadCallsOnlyQueueAndRunNextPassInArrivalOrder) {
    JniHelper::invokeNativeFromJavaThread("setUserId", {Value("玩家一")});
    JniHelper::invokeNativeFromJavaThread("loginSuccess");
    JniHelper::invokeNative("onPaymentFinish", {Value(true), Value("c01"), Value("")});
    // Even the call made on the main thread has only queued so far.
    EXPECT_TRUE(work.empty());
    ASSERT_EQ(calledOn.size(), 3u);
    EXPECT_NE(calledOn[0], mainThread);
    EXPECT_NE(calledOn[1], mainThread);
    EXPECT_EQ(calledOn[2], mainThread);

    engine::host::step();
    EXPECT_EQ(work, (std::vector<std::string>{"setUserId|玩家一", "loginSuccess", "onPaymentFinish|true|c01|"}));
    auto log = JniHelper::nativeLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].name, "setUserId");
    EXPECT_EQ(log[0].args[0].asString(), "玩家一");
}

TEST_F(JavaBridgeNativesTest, QueryAnswersOnTheCallingThread) {
    EXPECT_TRUE(JniHelper::invokeNativeFromJavaThread("isCoverScene").asBool());
    coverScene = false;
    EXPECT_FALSE(JniHelper::invokeNative("isCoverScene").asBool());
    ASSERT_EQ(calledOn.size(), 2u);
    EXPECT_NE(calledOn[0], mainThread);
}

TEST_F(JavaBridgeNativesTest, UnregisteredNativeGivesNullAndALogLine) {
    // SetUp registered logout, so it has to be taken out first; the loginSuccess check below shows
    // that the other names stay.
    JniHelper::unregisterNative("logout");
    EXPECT_FALSE(JniHelper::hasNative("logout"));
    EXPECT_TRUE(JniHelper::invokeNative("logout").isNull());
    EXPECT_TRUE(JniHelper::hasNative("loginSuccess"));
    ASSERT_FALSE(engine::logSink().lines().empty());
    EXPECT_EQ(engine::logSink().lines().back(), "JniHelper: no native registered for logout");
}

TEST_F(JavaBridgeNativesTest, ScriptedAnswersFireAfterTheirPasses) {
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* method;
        const char* signature;
        ValueVector args;
        // Passes from the call to the one that runs the natives. A script delay of 0 still needs
        // one pass, hence 1 in the logout row.
        int after;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"login success", [] { JniHelper::scriptLogin(true, "u42", 3); }, "login", "(I)V", {Value(1)}, 3,
         {"setUserId|u42", "loginSuccess"}},
        {"login failure without id", [] { JniHelper::scriptLogin(false, "", 1); }, "login", "(I)V", {Value(2)}, 1,
         {"loginFailed"}},
        {"payment", [] { JniHelper::scriptPay(false, "c7", "取消", 2); }, "pay", "(Ljava/lang/String;)V",
         {Value("c7")}, 2, {"onPaymentFinish|false|c7|取消"}},
        {"logout", [] { JniHelper::scriptLogout(0); }, "logout", "()V", {}, 1, {"logout"}},
        {"nothing scripted", [] {}, "login", "(I)V", {Value(1)}, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also drops the registered natives, so SetUp has to run again. The recorded
        // vectors belong to the fixture and survive the reset, so they are cleared by hand.
        engine::host::resetRuntime();
        SetUp();
        work.clear();
        workPass.clear();
        c.script();
        callJava(c.method, c.signature, c.args);
        engine::host::stepFrames(c.after);
        EXPECT_TRUE(work.empty());  // the natives ran in this pass; their work waits for the next
        EXPECT_EQ(JniHelper::nativeLog().size(), c.expected.size());
        // More passes than the one needed, so that an answer given twice would show up in work.
        engine::host::stepFrames(5);
        EXPECT_EQ(work, c.expected);
        // With after = 3 the natives run in pass 3 and their queued work in pass 4.
        for (auto p : workPass) EXPECT_EQ(p, uint64_t(c.after + 1));
    }
}

TEST_F(JavaBridgeNativesTest, ResetDropsTriggersStillWaiting) {
    JniHelper::scriptLogout(5);
    callJava("logout", "()V");
    engine::host::resetRuntime();
    // Ten passes go beyond the scripted five, so a trigger that outlived the reset would have been
    // due by now.
    engine::host::stepFrames(10);
    EXPECT_TRUE(JniHelper::nativeLog().empty());
    EXPECT_EQ(engine::pendingMainThreadFunctions(), 0u);
    EXPECT_FALSE(JniHelper::hasNative("logout"));
}

}  // namespace
