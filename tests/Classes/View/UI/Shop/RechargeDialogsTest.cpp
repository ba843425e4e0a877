/*
 * Opens the recharge dialogs through the payment manager, taps their buttons and reads back the
 * order text the channel was handed. Orders are found among the logged "pay" calls of the Java
 * bridge, and the open dialog is found in the scene by its z-order. An order stays pending until
 * the channel answers, so the tests play that answer with onPaymentFinishCallBack before the next
 * case. Delivery is a separate step, seen as recorded purchase lines.
 */
#include "ShopTestSupport.h"

#include "Platform/OrderDataManager.h"
#include "Platform/PaymentManager.h"
#include "Platform/PaymentPlatformChannels.h"
#include "Platform/PlatformHooks.h"
#include "View/AppDelegate.h"
#include "View/UI/Shop/RechargeConfirmUILayers.h"
#include "View/UI/System/WaitingUILayer.h"
#include "engine/JniHelper.h"

namespace {

using engine::jni::JniHelper;
using Lines = std::vector<std::string>;

// The game's own hooks with a channel platform whose orders reach the host's "pay".
class RechargeDialogsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        AppDelegate::installPlatformHooks();
        PaymentManager::getInstance()->setPlatform(new PaymentPlatformKovo());
        // The log is cleared last, so that bridge calls made during set-up do not count as part of
        // a test.
        JniHelper::clearCallLog();
    }
    void TearDown() override {
        RechargeConfirmUILayer::destroyInstance();
        Recharge3ConfirmUILayer::destroyInstance();
        Recharge4ConfirmUILayer::destroyInstance();
        RechargeFreeUILayer::destroyInstance();
        WaitingUILayer::destroyInstance();
        platformhooks::reset();
        ShopTest::TearDown();
    }
    static PaymentManager* payment() { return PaymentManager::getInstance(); }
    // The order texts the channel was handed, in order.
    static Lines orders() {
        Lines out;
        for (const auto& c : JniHelper::callLog())
            if (c.methodName == "pay" && !c.args.empty()) out.push_back(c.args[0].asString());
        return out;
    }
    // The one recharge dialog standing in the scene, or null.
    engine::Node* dialog() const {
        // The scan goes on after the first match in order to notice a second dialog. EXPECT is
        // used because ASSERT cannot leave a function that returns a value.
        engine::Node* found = nullptr;
        for (engine::Node* n : scene->getChildren())
            if (n->getLocalZOrder() == recharge::kZOrder) {
                EXPECT_EQ(found, nullptr) << "two recharge dialogs";
                found = n;
            }
        return found;
    }
    static bool touchable(engine::Node* root, const std::string& name) {
        auto* w = widget<engine::ui::Widget>(root, name);
        return w && w->isVisible() && w->isTouchEnabled();
    }
};

TEST_F(RechargeDialogsTest, EachButtonSendsItsPayMethod) {
    // opener, key, button tapped, order text the channel gets.
    enum Opener { Two, Three, Four };
    // The number after the key is the pay way, and it depends on the opener as well as the button:
    // other_Button gives 2 in the two-way dialog but 4 in the four-way one, while weiXin_Button
    // gives 2 with three ways and with four.
    struct Case { Opener opener; int key; const char* button; std::string order; } cases[] = {
        {Two, 19203, "text_Button", "sm_19203,1,礼包3,1200"},
        {Two, 19203, "other_Button", "sm_19203,2,礼包3,1200"},
        {Three, 19204, "text_Button", "sm_19204,1,礼包4,1800"},
        {Three, 19204, "weiXin_Button", "sm_19204,2,礼包4,1800"},
        {Three, 19205, "aliPay_Button", "sm_19205,3,礼包5,2400"},
        {Four, 19203, "weiXin_Button", "sm_19203,2,礼包3,1200"},
        {Four, 19204, "aliPay_Button", "sm_19204,3,礼包4,1800"},
        {Four, 19205, "other_Button", "sm_19205,4,礼包5,2400"},
    };
    for (const auto& c : cases) {
        JniHelper::clearCallLog();
        if (c.opener == Two) payment()->showRechargeConfirmUI(c.key);
        if (c.opener == Three) payment()->showRecharge3ConfirmUI(c.key);
        if (c.opener == Four) payment()->showRecharge4ConfirmUI(c.key);
        settle();
        engine::Node* d = dialog();
        ASSERT_NE(d, nullptr) << c.button;
        EXPECT_TRUE(orders().empty()) << "an order before any tap";
        tap(d, c.button);
        // Comparing the whole list also proves that one tap sends one order.
        EXPECT_EQ(orders(), Lines{c.order}) << c.opener << " " << c.button;
        EXPECT_EQ(dialog(), nullptr) << c.button;
        EXPECT_EQ(payment()->getPendingKeyId(), c.key);
        // The result is the channel's: nothing is delivered by the tap.
        EXPECT_TRUE(purchases().empty());
        // The failed answer ends this order, so the next opener does not start with one still
        // pending.
        payment()->onPaymentFinishCallBack(false, "", "cancelled");
        settle();
    }
}

TEST_F(RechargeDialogsTest, TheTextMessageWayFollowsTheKey) {
    // The first gift bags pay by WeChat only: the two-way opener pays at once.
    for (int key : {19201, 19202, 19206}) {
        JniHelper::clearCallLog();
        payment()->showRechargeConfirmUI(key);
        settle();
        EXPECT_EQ(dialog(), nullptr) << key;
        ASSERT_EQ(orders().size(), 1u) << key;
        // The compared prefix is 3 + 5 + 3 = 11 characters, as in "sm_19201,2,": the way is fixed
        // at 2 and the rest of the order text is left out.
        EXPECT_EQ(orders()[0].substr(0, 11), "sm_" + std::to_string(key) + ",2,");
        payment()->onPaymentFinishCallBack(false, "", "cancelled");
        settle();
    }
    // Key 19203 has the text-message button with three ways but not with four, so the button
    // depends on the opener as well as on the key.
    struct Case { int ways; int key; bool text; } cases[] = {
        {3, 19201, false}, {3, 19202, false}, {3, 19206, false}, {3, 19203, true},
        {4, 19201, false}, {4, 19203, false},
    };
    // The loop above did send orders, so the log must be emptied before the final check that
    // opening these dialogs sends none.
    JniHelper::clearCallLog();
    for (const auto& c : cases) {
        c.ways == 3 ? payment()->showRecharge3ConfirmUI(c.key) : payment()->showRecharge4ConfirmUI(c.key);
        settle();
        engine::Node* d = dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(touchable(d, "text_Button"), c.text) << c.ways << " ways " << c.key;
        EXPECT_TRUE(touchable(d, "weiXin_Button"));
        EXPECT_TRUE(touchable(d, "aliPay_Button"));
        c.ways == 3 ? Recharge3ConfirmUILayer::destroyInstance() : Recharge4ConfirmUILayer::destroyInstance();
    }
    EXPECT_TRUE(orders().empty());
}

// On tables that fail their check no game save is written: no top-up dialog
// opens and no order reaches the channel, and the toast says why.
TEST_F(RechargeDialogsTest, NoDialogOpensWhileNoGameSaveCanBeWritten) {
    damageGameData(sampleGameDataChanged());
    restart();
    ASSERT_TRUE(hub()->isGameDataDamaged());
    // A working channel is set again after the restart, so an empty order list means that the
    // payment was held back and not that there was nobody to take it.
    payment()->setPlatform(new PaymentPlatformKovo());
    const std::string why = TextUtil::getInstance()->getText("payHeld");
    // An empty text would make the toast comparison below prove nothing.
    ASSERT_FALSE(why.empty());
    for (int ways : {2, 3, 4}) {
        SCOPED_TRACE(std::to_string(ways) + " ways");
        if (ways == 2) payment()->showRechargeConfirmUI(19203);
        if (ways == 3) payment()->showRecharge3ConfirmUI(19203);
        if (ways == 4) payment()->showRecharge4ConfirmUI(19203);
        settle();
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(servicetest::shownToast(), why);
    }
    EXPECT_TRUE(orders().empty());
    EXPECT_EQ(payment()->getPendingKeyId(), 0);
}

TEST_F(RechargeDialogsTest, ASecondShowReplacesTheFirstAndCloseSendsNothing) {
    // The first key hides the text-message button and the second shows it, so the pair also proves
    // that no button state is carried over.
    payment()->showRecharge3ConfirmUI(19201);
    settle();
    payment()->showRecharge3ConfirmUI(19203);
    settle();
    engine::Node* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Recharge3ConfirmUILayer::getInstance()->getStoreKid(), 19203);
    // The fresh dialog has its text-message way back.
    EXPECT_TRUE(touchable(d, "text_Button"));
    tap(d, "close_Button");
    EXPECT_FALSE(Recharge3ConfirmUILayer::isInstance());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(orders().empty());
    EXPECT_EQ(payment()->getPendingKeyId(), 0);
}

TEST_F(RechargeDialogsTest, TheFreeTopUpSettlesOneOwedOrder) {
    auto* journal = OrderDataManager::getInstance();
    // The journal counts owed top-ups under the store key less a fixed offset, so the test must
    // derive the same id as the dialog. Two are owed, the confirm settles one and 2 - 1 = 1 stays.
    const int freeId = 19203 - PaymentManager::kFreeOrderOffset;
    journal->addFreeOrder(freeId, 2);
    RechargeFreeUILayer::getInstance()->show(19203, 2);
    settle();
    engine::Node* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(label(d, "times_BitmapFontLabel"), "2");
    tap(d, "confirm_Button");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(journal->getFreeOrderCount(freeId), 1);
    EXPECT_EQ(purchases(), Lines{"BuyStoreGoodsEvent 19203"});
    EXPECT_TRUE(orders().empty()) << "a free top-up never reaches the channel";

    // Owed nothing: the confirm delivers nothing.
    clearTrace();
    RechargeFreeUILayer::getInstance()->show(19204, 0);
    settle();
    tap(dialog(), "confirm_Button");
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(dialog(), nullptr);
}

}  // namespace
