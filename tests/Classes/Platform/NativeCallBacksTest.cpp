/*
 * Calls the natives as the Java host would, from a Java thread, and checks when and how the game
 * reacts. Notices such as log-in, log-out and payment results are queued for the main thread and
 * take effect in the next frame, so the tests look once before engine::host::step() and once
 * after. Natives that answer a question or only log run at once and queue nothing. The reactions
 * are read from hooks, from the deliveries and from the log.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "Base/Util/SoundPlayer.h"
#include "Platform/NativeCallBacks.h"
#include "Platform/PaymentManager.h"
#include "Platform/PaymentPlatformChannels.h"
#include "View/Scene/CoverScene.h"
#include "engine/MainThread.h"

namespace {

using engine::Value;
using engine::jni::JniHelper;
using Lines = std::vector<std::string>;

// The log-in note carries the user name, so a test can tell from one line whether the name had
// arrived before the log-in result.
class NativeCallBacksTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
    }
    // The title screen's answer reads the user name the host gave before it.
    std::string loginNote() override { return "login success as " + PaymentManager::getInstance()->getUserName(); }
};

TEST_F(NativeCallBacksTest, JavaThreadCallbacksRunOnTheNextFrameInArrivalOrder) {
    // Without an instance to begin with, the check below can show that the natives create none on
    // the calling thread.
    PaymentManager::destroyInstance();
    JniHelper::invokeNativeFromJavaThread("setUserId", {Value("host_user")});
    JniHelper::invokeNativeFromJavaThread("loginSuccess");
    JniHelper::invokeNativeFromJavaThread("loginFailed");
    JniHelper::invokeNativeFromJavaThread("logout");
    // Nothing happened on the Java threads, not even the manager's creation.
    EXPECT_FALSE(PaymentManager::isInstance());
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(engine::pendingMainThreadFunctions(), 4u);

    engine::host::step();
    // The user id leaves no line of its own; it shows in "as host_user", which proves that it ran
    // before the log-in result. The log-out accounts for the last two lines.
    EXPECT_EQ(hooks, (Lines{"login success as host_user", "login failed", "battle ended", "log-out loading"}));
    EXPECT_EQ(engine::pendingMainThreadFunctions(), 0u);
}

TEST_F(NativeCallBacksTest, PaymentResultWithEmptyTextsReachesTheManager) {
    newGame();
    auto* platform = new RecordingPlatform();
    PaymentManager::getInstance()->setPlatform(platform);
    PaymentManager::getInstance()->pay(19102, PaymentManager::PayMethod_WeChat);
    // Drops what pay() itself noted, so the list below holds only the reaction to the result.
    hooks.clear();
    JniHelper::invokeNativeFromJavaThread("onPaymentFinish", {Value(false), Value(""), Value("")});
    EXPECT_TRUE(hooks.empty());
    engine::host::step();
    EXPECT_EQ(hooks, (Lines{"tipKey payFailed", "waiting hidden", "effects on"}));
    // The empty error text still gives its log line, with nothing after the equals sign.
    EXPECT_TRUE(engine::logSink().hasLine("Fail, error = "));
}

// All three reports are queued before the frame runs, and a single order was paid for, so exactly
// one delivery may come out.
TEST_F(NativeCallBacksTest, PaymentSuccessFromTheHostDeliversOnce) {
    newGame();
    recorder->clear();
    PaymentManager::getInstance()->setPlatform(new RecordingPlatform());
    PaymentManager::getInstance()->pay(19107, PaymentManager::PayMethod_Alipay);
    // The host reports twice and once with junk arguments.
    JniHelper::invokeNativeFromJavaThread("onPaymentFinish", {Value(1), Value("sm_19107"), Value("")});
    JniHelper::invokeNativeFromJavaThread("onPaymentFinish", {Value(true), Value("sm_19107"), Value("")});
    JniHelper::invokeNativeFromJavaThread("onPaymentFinish", {Value(true)});
    engine::host::step();
    EXPECT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent 19107 type 0"});
}

// The host answers the game's calls as scripted, through the natives.
TEST_F(NativeCallBacksTest, ScriptedHostAnswersLoginPayAndLogout) {
    newGame();
    recorder->clear();
    auto* payment = PaymentManager::getInstance();
    JniHelper::scriptLogin(true, "scripted_user");
    payment->login();
    // The host's answer comes back through the natives and their queue, so the test allows several
    // frames instead of one.
    engine::host::stepFrames(3);
    EXPECT_EQ(hooks, Lines{"login success as scripted_user"});

    JniHelper::scriptPay(true, "sm_19102", "");
    payment->setPlatform(new PaymentPlatformKovo());
    payment->pay(19102, PaymentManager::PayMethod_WeChat);
    engine::host::stepFrames(3);
    EXPECT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent 19102 type 0"});

    // The host answers every log-out with its own report: one log-out, no loop.
    // The log-out loading goes back to the title, which logs in again.
    auto logOutsSent = [] {
        // Each comparison adds 1 or 0, so n ends as the number of "logout" calls sent to the host.
        int n = 0;
        for (const auto& call : JniHelper::callLog()) n += call.methodName == "logout";
        return n;
    };
    const Lines loggedOutAndIn = {"battle ended", "log-out loading", "login success as scripted_user"};
    hooks.clear();
    JniHelper::scriptLogout();
    payment->setPlatform(new PaymentPlatformMidas());
    // Cleared after the platform is set and right before the log-out, so that only calls made from
    // here on are counted.
    JniHelper::clearCallLog();
    dynamic_cast<PaymentPlatformMidas*>(payment->getPlatform())->logout();
    // Ten frames are far more than one round needs, so a log-out that kept answering itself would
    // show up as extra lines and calls.
    engine::host::stepFrames(10);
    EXPECT_EQ(hooks, loggedOutAndIn);
    EXPECT_EQ(logOutsSent(), 1);

    // A log-out the host starts is not sent back to it.
    PaymentManager::destroyInstance();
    hooks.clear();
    JniHelper::clearCallLog();
    JniHelper::invokeNativeFromJavaThread("logout");
    engine::host::stepFrames(10);
    EXPECT_EQ(hooks, loggedOutAndIn);
    EXPECT_EQ(logOutsSent(), 0);
}

// Each result is read straight from the call, with no frame in between, so these natives cannot
// wait for the main thread.
TEST_F(NativeCallBacksTest, QuestionsAnswerOnTheCallingThread) {
    EXPECT_FALSE(JniHelper::invokeNativeFromJavaThread("isCoverScene").asBool());
    // The title screen says so while it stands.
    CoverScene::getInstance()->createUiLayer();
    EXPECT_TRUE(JniHelper::invokeNativeFromJavaThread("isCoverScene").asBool());
    CoverScene::destroyInstance();
    EXPECT_FALSE(JniHelper::invokeNativeFromJavaThread("isCoverScene").asBool());

    auto* sound = SoundPlayer::getInstance();
    // Kept for the comparison below. Both flag values are sent, so whatever the settings are now,
    // a native that wrote them would be likely to show.
    bool bg = sound->getIsPlayBg(), effect = sound->getIsPlayEffect();
    for (bool flag : {true, false}) JniHelper::invokeNativeFromJavaThread("onSoundAndMusicOpened", {Value(flag)});
    JniHelper::invokeNativeFromJavaThread("onSendWXMessage", {Value(true)});
    JniHelper::invokeNativeFromJavaThread("onSendWXMessage", {Value(false)});
    EXPECT_EQ(engine::pendingMainThreadFunctions(), 0u);
    EXPECT_EQ(sound->getIsPlayBg(), bg);
    EXPECT_EQ(sound->getIsPlayEffect(), effect);
    // The flag is logged as a number: true gives 1 and false gives 0.
    EXPECT_TRUE(engine::logSink().hasLine("WeixinAndroid sendMsgRespond 1"));
    EXPECT_TRUE(engine::logSink().hasLine("WeixinAndroid sendMsgRespond 0"));
}

}  // namespace
