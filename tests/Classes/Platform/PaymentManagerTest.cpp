/*
 * Drives PaymentManager through whole purchases and compares everything it sets off with exact
 * lists of text lines. A test calls pay or one of the confirmation entries, plays the host by
 * calling onPaymentFinishCallBack itself, then reads two separate records: hooks for what the
 * player would see and hear, and deliveries() for goods handed out. The manager is a singleton
 * whose platform a test may replace, so a purchase left in progress carries over from one step of
 * a test to the next. The remaining tests cover commodity lookup, user names, logging in and out,
 * and the notice on a first start.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "Platform/PaymentManager.h"
#include "Platform/PaymentPlatformNo.h"
#include "engine/UserDefault.h"

namespace {

using Lines = std::vector<std::string>;
using engine::jni::JniHelper;

class PaymentManagerTest : public PlatformTest {
protected:
    // The base set-up must come first because it creates the recorder. Clearing the recorder after
    // newGame() drops the events of starting the game, so deliveries() begins empty.
    void SetUp() override {
        PlatformTest::SetUp();
        newGame();
        recorder->clear();
    }
    PaymentManager* payment() { return PaymentManager::getInstance(); }
    // A platform that keeps the orders and never answers, so a result must come from the host.
    RecordingPlatform* installRecordingPlatform() {
        // The returned pointer is only for reading orders; the fixture never deletes the platform.
        auto* p = new RecordingPlatform();
        payment()->setPlatform(p);
        return p;
    }
};

TEST_F(PaymentManagerTest, TheShopsEntryOnlySaysBillingIsClosed) {
    // 19102 has a commodity and 4242 has none, yet both give the same single tip, so the
    // one-argument pay does not depend on the id.
    for (int keyId : {19102, 4242}) {
        hooks.clear();
        payment()->pay(keyId);
        EXPECT_EQ(hooks, Lines{"tip 计费已关闭"}) << keyId;
        EXPECT_EQ(payment()->getPendingKeyId(), 0);
    }
    EXPECT_TRUE(deliveries().empty());
}

TEST_F(PaymentManagerTest, MidasPayShowsTheTipAndEndsTheWait) {
    payment()->pay(19102, PaymentManager::PayMethod_Alipay);
    // The order matters: effects go off and the waiting layer appears before the platform is
    // asked, and both are undone in reverse after the tip. All five lines are there when pay
    // returns, so this platform answers within the call.
    EXPECT_EQ(hooks, (Lines{"effects off", "waiting shown", "tip 计费已关闭", "waiting hidden", "effects on"}));
    EXPECT_TRUE(engine::logSink().hasLine("======pay keyId = 19102"));
    EXPECT_EQ(payment()->getPendingKeyId(), 0);
    // The closed purchase cannot be finished by a late result.
    payment()->onPaymentFinishCallBack(true, "sm_19102", "");
    EXPECT_TRUE(deliveries().empty());
}

TEST_F(PaymentManagerTest, OrderTextIsCodeMethodNameAndPrice) {
    RecordingPlatform* platform = installRecordingPlatform();
    payment()->pay(19102, PaymentManager::PayMethod_Alipay);
    // The fields are joined by commas: the commodity's code, the pay method's number (3 for
    // Alipay), the name and the price.
    EXPECT_EQ(platform->orders, Lines{"sm_19102,3,一袋金币,600"});
    // Nothing hides the waiting layer or turns the effects back on, because the recording platform
    // never answers and the purchase stays open.
    EXPECT_EQ(hooks, (Lines{"effects off", "waiting shown"}));
    EXPECT_EQ(payment()->getPendingKeyId(), 19102);
    // No commodity, no purchase.
    payment()->pay(4242, PaymentManager::PayMethod_Sms);
    EXPECT_EQ(platform->orders.size(), 1u);
}

// A result is taken only for the purchase in progress, and only once.
TEST_F(PaymentManagerTest, ResultsAreMatchedToThePurchaseInProgress) {
    // The rows form one continuous story and can't be reordered. For example, 19105 is paid in the
    // third row, the foreign code sm_19107 leaves it waiting, and the fourth row, with no pay of
    // its own, finishes it with sm_19105.
    struct Step {
        const char* what;
        int payKeyId;  // 0: no pay before the result
        bool success;
        const char* code;
        Lines delivered;
        Lines hooksAfter;
    } steps[] = {
        {"success of the code being paid", 19102, true, "sm_19102", {"BuyStoreGoodsEvent 19102 type 0"},
         {"effects off", "waiting shown", "waiting hidden", "effects on"}},
        {"the same success replayed", 0, true, "sm_19102", {}, {}},
        {"a code nobody pays for", 19105, true, "sm_19107", {}, {"effects off", "waiting shown"}},
        {"then the right one", 0, true, "sm_19105", {"BuyStoreGoodsEvent 19105 type 0"},
         {"waiting hidden", "effects on"}},
        {"an unknown code with nothing in progress", 0, true, "no_such_code", {}, {}},
        {"a failure without its code", 19107, false, "", {},
         {"effects off", "waiting shown", "tipKey payFailed", "waiting hidden", "effects on"}},
        {"a failure of the code", 19102, false, "sm_19102", {},
         {"effects off", "waiting shown", "tipKey payFailed", "waiting hidden", "effects on"}},
    };
    installRecordingPlatform();
    for (const auto& s : steps) {
        // Both records are emptied for each row, so the expected lists cover that row alone, while
        // the manager keeps its purchase in progress.
        recorder->clear();
        hooks.clear();
        if (s.payKeyId) payment()->pay(s.payKeyId, PaymentManager::PayMethod_WeChat);
        // The same error text goes with every row; the failures write it to the log, which is
        // checked after the loop.
        payment()->onPaymentFinishCallBack(s.success, s.code, "cancelled");
        EXPECT_EQ(deliveries(), s.delivered) << s.what;
        EXPECT_EQ(hooks, s.hooksAfter) << s.what;
    }
    EXPECT_TRUE(engine::logSink().contains("\"no_such_code\" without a purchase of it in progress"));
    EXPECT_TRUE(engine::logSink().hasLine("Fail, error = cancelled"));
}

// The results come back in the opposite order to the payments, so a later pay must not displace an
// earlier one. The third result repeats sm_19107 and delivers nothing, which leaves two deliveries
// for three results and no pending id.
TEST_F(PaymentManagerTest, TwoPurchasesInFlightAreEachAnsweredOnce) {
    installRecordingPlatform();
    payment()->pay(19102, PaymentManager::PayMethod_WeChat);
    payment()->pay(19107, PaymentManager::PayMethod_WeChat);
    for (const char* code : {"sm_19107", "sm_19102", "sm_19107"}) payment()->onPaymentFinishCallBack(true, code, "");
    EXPECT_EQ(deliveries(), (Lines{"BuyStoreGoodsEvent 19107 type 0", "BuyStoreGoodsEvent 19102 type 0"}));
    EXPECT_EQ(payment()->getPendingKeyId(), 0);
}

TEST_F(PaymentManagerTest, FirstPaymentAnalyticsGoOutOnceOnTheDevice) {
    installRecordingPlatform();
    // The second purchase is of other goods and the third repeats the first, so neither a new nor
    // a known key id brings the first-payment lines back. The first purchase reports 付费 plus the
    // two 首次 lines; the later two report 付费 alone.
    for (int keyId : {19102, 19107, 19102}) {
        payment()->pay(keyId, PaymentManager::PayMethod_WeChat);
        payment()->onPaymentFinishCallBack(true, "sm_" + std::to_string(keyId), "");
    }
    EXPECT_EQ(deliveries().size(), 3u);
    // Each purchase's own report besides; the first names the goods and the main task then.
    EXPECT_EQ(analyticsLines(), (Lines{"武魂|青藤", "付费|一袋金币", "首次付费点|一袋金币", "首次付费任务|初出茅庐",
                                       "付费|一箱金币", "付费|一袋金币"}));
}

// A commodity with a chosen id and code, for testing the lookup tables alone. Its buy event is
// empty, so it can never add a delivery. The code is returned by reference to the member, so it is
// valid only while the object lives.
class FakeCommodity : public PaymentCommodity {
public:
    FakeCommodity(int id, std::string code) : _id(id), _code(std::move(code)) {}
    int getCommodityId() const override { return _id; }
    int getCommodityPrice() const override { return 1; }
    int getCommodityPlatform() const override { return -1; }
    const std::string& getCommodityCode() const override { return _code; }
    void sendCommodityBuyEvent() override {}

private:
    int _id;
    std::string _code;
};

TEST_F(PaymentManagerTest, SharedCodeResolvesToTheLowerKeyIdAndFirstEntryStays) {
    // The higher id is added first on purpose: "dup" must resolve to 30001 because it is lower,
    // not because it came first. The third object reuses 30001 and must not replace low, which the
    // pointer comparison shows.
    FakeCommodity high(30002, "dup"), low(30001, "dup"), again(30001, "other");
    payment()->addCommodity(&high);
    payment()->addCommodity(&low);
    payment()->addCommodity(&again);
    EXPECT_EQ(payment()->getKeyIdByCode("dup"), 30001);
    // Codes are case-sensitive, and 0 is the answer for a code that isn't found.
    EXPECT_EQ(payment()->getKeyIdByCode("DUP"), 0);
    EXPECT_EQ(payment()->getCommodityByKeyId(30001), &low);
    EXPECT_EQ(payment()->getKeyIdByCode("sm_19102"), 19102);
}

// No callback is made here: with this platform the goods are delivered inside pay itself, and the
// last hook shows that the wait has ended too.
TEST_F(PaymentManagerTest, NoBillingPlatformDeliversAtOnce) {
    payment()->setPlatform(new PaymentPlatformNo());
    payment()->pay(19107, PaymentManager::PayMethod_Sms);
    EXPECT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent 19107 type 0"});
    EXPECT_EQ(hooks.back(), "effects on");
}

TEST_F(PaymentManagerTest, TopUpConfirmationRouting) {
    std::vector<std::string> dialogs;
    // A line holds the key id, the number of ways and a suffix when the sms flag is set, so "19203
    // 2 sms" is a two-way dialog with sms offered.
    servicetest::tap(platformhooks::showRechargeConfirm, [&](int keyId, int ways, bool sms) {
        dialogs.push_back(std::to_string(keyId) + " " + std::to_string(ways) + (sms ? " sms" : ""));
    });
    RecordingPlatform* platform = installRecordingPlatform();
    payment()->showRechargeConfirmUI(19202);
    payment()->showRechargeConfirmUI(19203);
    payment()->showRecharge3ConfirmUI(19206);
    payment()->showRecharge3ConfirmUI(19102);
    payment()->showRecharge4ConfirmUI(19201);
    payment()->showRecharge4ConfirmUI(19102);
    // Of the six calls only the first, for 19202, skips the dialog and orders at once; the other
    // five each open one. The eleven characters compared below are the code, a comma, WeChat's
    // number 2 and a comma, which leaves name and price out of the check.
    EXPECT_EQ(platform->orders.size(), 1u);
    EXPECT_EQ(platform->orders[0].substr(0, 11), "sm_19202,2,");
    EXPECT_EQ(dialogs, (Lines{"19203 2 sms", "19206 3", "19102 3 sms", "19201 4", "19102 4"}));
}

// On tables that fail their check no game save is written: no entry of the shops
// starts a paid order or opens a top-up dialog, and each tells the player why.
TEST_F(PaymentManagerTest, WhileNoGameSaveCanBeWrittenNoPaidOrderStarts) {
    Lines dialogs;
    servicetest::tap(platformhooks::showRechargeConfirm, [&dialogs](int keyId, int ways, bool) {
        dialogs.push_back(std::to_string(keyId) + " " + std::to_string(ways));
    });
    struct Entry {
        const char* what;
        void (*open)(PaymentManager*);
    };
    // Lambdas without captures convert to the plain function pointer in Entry, so each entry gets
    // the manager as its argument. 19202 and 19203 are both listed because the same call orders
    // directly for one and opens a dialog for the other.
    const Entry entries[] = {
        {"pay", [](PaymentManager* p) { p->pay(19102, PaymentManager::PayMethod_Alipay); }},
        {"two ways, paid by WeChat at once", [](PaymentManager* p) { p->showRechargeConfirmUI(19202); }},
        {"two ways", [](PaymentManager* p) { p->showRechargeConfirmUI(19203); }},
        {"three ways", [](PaymentManager* p) { p->showRecharge3ConfirmUI(19102); }},
        {"four ways", [](PaymentManager* p) { p->showRecharge4ConfirmUI(19102); }},
    };
    const std::string sample = testenv::readFile(testenv::sampleResources() + "/Prototype.data");
    // The good tables run second as a control: the same entries must then start something, which
    // proves that the hold comes from the damage.
    for (bool damaged : {true, false}) {
        // The tables have to be in place before restart(), and the recording platform is installed
        // again after it. The assertion stops the test if the hub did not judge the tables as
        // intended.
        damageGameData(damaged ? sampleGameDataChanged() : sample);
        restart();
        ASSERT_EQ(hub()->isGameDataDamaged(), damaged);
        RecordingPlatform* platform = installRecordingPlatform();
        // Each round ends by reporting a failure without a code. That closes a purchase the entry
        // may have opened, so the next entry starts with nothing in progress.
        for (const auto& e : entries) {
            SCOPED_TRACE(std::string(e.what) + (damaged ? ", tables damaged" : ", tables good"));
            hooks.clear();
            dialogs.clear();
            platform->orders.clear();
            e.open(payment());
            const bool started = !platform->orders.empty() || !dialogs.empty();
            EXPECT_EQ(started, !damaged);
            // On damaged tables payHeld must be the only hook, so neither the waiting layer nor
            // the effects switch may be touched before the refusal.
            EXPECT_EQ(hooks.size() == 1 && hooks[0] == "tipKey payHeld", damaged);
            if (damaged) EXPECT_EQ(payment()->getPendingKeyId(), 0);
            payment()->onPaymentFinishCallBack(false, "", "cancelled");
        }
        EXPECT_TRUE(deliveries().empty());
    }
    // The tip is shown by key, so the text table needs an entry for it.
    EXPECT_FALSE(TextUtil::getInstance()->getText("payHeld").empty());
}

TEST_F(PaymentManagerTest, UserIdsUnfitForAFileNameAreRefused) {
    // The first row sets the name that the next five must leave untouched, so a refused id keeps
    // the previous name instead of clearing it. The last row shows that a fit id is still accepted
    // afterwards.
    struct Case {
        std::string id;
        std::string kept;
    } cases[] = {{"玩家一", "玩家一"}, {"../../etc", "玩家一"}, {"a/b", "玩家一"}, {"a\\b", "玩家一"},
                 {std::string("a\nb"), "玩家一"}, {std::string(200, 'x'), "玩家一"}, {"user_42", "user_42"}};
    for (const auto& c : cases) {
        payment()->setUserName(c.id);
        EXPECT_EQ(payment()->getUserName(), c.kept) << c.id;
    }
}

TEST_F(PaymentManagerTest, LoginWayLogoutAndAutoLogin) {
    auto* midas = dynamic_cast<PaymentPlatformMidas*>(payment()->getPlatform());
    ASSERT_NE(midas, nullptr);
    JniHelper::clearCallLog();
    midas->setPlatform(PaymentPlatformMidas::LoginWay_QQ);
    payment()->login();
    payment()->moreGames();
    midas->logout();
    // The host's report of that log-out changes nothing more.
    payment()->logout();
    // Login, moreGames and one logout make three host calls. The second log-out adds neither a
    // host call nor a hook line, so the host's echo can't start another round.
    ASSERT_EQ(JniHelper::callLog().size(), 3u);
    EXPECT_EQ(JniHelper::callLog()[0].methodName, "login");
    EXPECT_EQ(JniHelper::callLog()[0].args[0].asInt(), 2);
    EXPECT_EQ(JniHelper::callLog()[1].methodName, "moreGames");
    EXPECT_EQ(JniHelper::callLog()[2].methodName, "logout");
    EXPECT_EQ(hooks, (Lines{"battle ended", "log-out loading"}));
    EXPECT_EQ(midas->getPlatform(), PaymentPlatformMidas::LoginWay_LoggedOut);

    // A fresh manager starts over as a guest.
    PaymentManager::destroyInstance();
    // The log is emptied once the old manager is gone, so entry 0 is the new manager's login. The
    // platform is fetched afresh below instead of through midas, which came from the destroyed
    // manager.
    JniHelper::clearCallLog();
    payment()->login();
    EXPECT_EQ(JniHelper::callLog().at(0).args.at(0).asInt(), 0);
    EXPECT_EQ(payment()->getUserName(), "");

    // The host method is found by class, name and signature, where ()Z means no arguments and a
    // boolean result. Removing it takes the same three strings, and without the method the answer
    // is false.
    JniHelper::setMethod("AppActivity", "isAutoLogin", "()Z", [](const engine::ValueVector&) {
        return engine::Value(true);
    });
    EXPECT_TRUE(dynamic_cast<PaymentPlatformMidas*>(payment()->getPlatform())->isAutoLogin());
    JniHelper::removeMethod("AppActivity", "isAutoLogin", "()Z");
    EXPECT_FALSE(dynamic_cast<PaymentPlatformMidas*>(payment()->getPlatform())->isAutoLogin());
}

TEST_F(PaymentManagerTest, FirstRunNoticeOnlyOnTheFirstStart) {
    payment()->isFirstGame();
    EXPECT_EQ(hooks, Lines{std::string("tip ") + PaymentPlatformMidas::kFirstRunTip});
    // Reloading the settings and destroying the manager imitate a restart, so only a stored mark
    // can keep the notice from showing again.
    engine::UserDefault::getInstance()->reload();
    PaymentManager::destroyInstance();
    hooks.clear();
    payment()->isFirstGame();
    EXPECT_TRUE(hooks.empty());
}

}  // namespace
