// Two app lifetimes in one process: the first one's shutdown leaves no screen singleton, and each
// screen opens anew in the second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/Util/Singleton.h"
#include "Control/Session/GameSession.h"
#include "Data/Save/SaveManager.h"
#include "Platform/PaymentManager.h"
#include "TestEnv.h"
#include "View/AppDelegate.h"
#include "View/Scene/CoverScene.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Party/RoleListUILayer.h"
#include "View/UI/Progress/TaskUILayer.h"
#include "View/UI/Shop/AuctionHouseBuyConfirmUILayer.h"
#include "View/UI/Shop/AuctionHouseUILayer.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"
#include "View/UI/Shop/CaiLiaoShopUILayer.h"
#include "View/UI/Shop/GoodsBuyConfirmUILayer.h"
#include "View/UI/Shop/LuckyDrawUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Shop/MysteriousShopUILayer.h"
#include "View/UI/Shop/SaleGiftBagUILayer.h"
#include "View/UI/Shop/ShopUILayer.h"
#include "View/UI/Soul/HunLingGetEffectUILayer.h"
#include "View/UI/Soul/HunLingLevelUpUILayer.h"
#include "View/UI/Soul/HunLingSelectUILayer.h"
#include "View/UI/Soul/HunLingShopUILayer.h"
#include "View/UI/Soul/RongHeUILayer.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/JniHelper.h"
#include "engine/MainThread.h"
#include "engine/Random.h"

namespace {

// The two functions differ in their effect: alive only asks whether the instance is there, while
// make creates it when it is not. After a shutdown only alive may be used for the check, or the
// check itself would bring the screen back.
struct Screen {
    const char* name;
    bool (*alive)();
    BaseUI* (*make)();
};
// The lambda captures nothing, so it converts to the plain function pointer that Screen holds, and
// it turns the concrete screen into its BaseUI base.
#define SCREEN(C) Screen{#C, &C::isInstance, []() -> BaseUI* { return C::getInstance(); }}

// The order counts: openEach returns its roots in this order, and the test pairs roots[i] with
// kScreens[i].
const Screen kScreens[] = {
    SCREEN(RongHeUILayer),         SCREEN(HunLingSelectUILayer),   SCREEN(RoleLevelUpUILayer),
    SCREEN(HunLingLevelUpUILayer), SCREEN(HunLingShopUILayer),     SCREEN(HunLingShopSelectUILayer),
    SCREEN(HunLingGetEffectUILayer), SCREEN(ShopUILayer),          SCREEN(CaiLiaoShopUILayer),
    SCREEN(MysteriousShopUILayer), SCREEN(GoodsBuyConfirmUILayer), SCREEN(BuyConfirmUILayer),
    SCREEN(MoneyNotEnoughUILayer), SCREEN(AuctionHouseUILayer),    SCREEN(AuctionHouseBuyConfirmUILayer),
    SCREEN(LuckyDrawUILayer),      SCREEN(SaleGiftBagUILayer),     SCREEN(RoleListUILayer),
    SCREEN(TaskUILayer),
};

class ScreenLifetimesTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        // The app goes down before the engine's runtime under it. If the test has already ended
        // the lifetime, app is null and this call returns at once.
        endLifetime();
        testenv::EngineTest::TearDown();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Background work is finished before each step, so its results do not depend on how
            // fast the machine is.
            engine::host::waitForWorkers();
            engine::host::step();
        }
    }
    static std::string runningName() {
        auto* s = engine::Director::getInstance()->getRunningScene();
        return s ? s->getName() : std::string();
    }
    // Gives up after 600 frames instead of hanging. If the scene is already running, no frame is
    // stepped.
    static bool until(const std::string& scene) {
        for (int i = 0; i < 600 && runningName() != scene; ++i) frames(1);
        return runningName() == scene;
    }
    // The application's own start-up, the title and the field of a new game.
    void startLifetime() {
        // The seed, the user name and the login answer are set before the boot, so both lifetimes
        // begin from the same values.
        engine::seedRandom(7);
        PaymentManager::getInstance()->setUserName("");
        engine::jni::JniHelper::scriptLogin(true, "local");
        app = std::make_unique<AppDelegate>();
        // An ASSERT in a helper leaves only the helper. The test that called it runs on, which is
        // why it looks at the running scene again after the second start.
        ASSERT_TRUE(engine::host::bootApplication(app.get()));
        ASSERT_TRUE(until("CoverScene"));
        frames(2);
        CoverScene::getInstance()->enterGame();
        ASSERT_TRUE(until("VillageScene"));
        ASSERT_TRUE(VillageScene::isInstance());
        // Waits at most 600 frames for the field to come to rest, with a tap after each tenth
        // frame, that is at i = 9, 19, 29 and so on.
        for (int i = 0; i < 600 && !VillageScene::getInstance()->isVillageIdle(); ++i) {
            frames(1);
            if (i % 10 == 9) engine::host::tap(640, 360);
        }
    }
    // The host's finish: the log-out's teardown, then the app's.
    void endLifetime() {
        if (!app) return;
        // Workers finish first, so none is still busy with objects about to be destroyed. The
        // scene, the save manager and the session go before the app, and the main thread's queue
        // is emptied last, so that nothing posted during the teardown is carried into the next
        // lifetime.
        engine::host::waitForWorkers();
        VillageScene::destroyInstance();
        SaveManager::destroyInstance();
        GameSession::end();
        app.reset();
        engine::drainMainThreadQueue();
    }
    // Each screen's root over the running field; the roots, in the table's order.
    static std::vector<engine::Node*> openEach() {
        std::vector<engine::Node*> roots;
        for (const Screen& s : kScreens) {
            // A screen that gives no root still takes its place in the list as null. The indexes
            // stay in step with kScreens, and the caller can name the screen that failed.
            engine::Node* root = s.make()->createUiLayer();
            if (root) engine::Director::getInstance()->getRunningScene()->addChild(root, 5000);
            roots.push_back(root);
            // One frame per screen, so each is stepped at least once with the earlier ones still
            // open beneath it.
            frames(1);
        }
        return roots;
    }
    std::unique_ptr<AppDelegate> app;
};

TEST_F(ScreenLifetimesTest, TheShutdownLeavesNoScreenAndTheNextLifetimeOpensEachAnew) {
    startLifetime();
    openEach();
    endLifetime();
    for (const Screen& s : kScreens) EXPECT_FALSE(s.alive()) << s.name << " outlived its app";
    // Wider than the loop above: this list must be empty altogether, not just free of the screens
    // in the table.
    EXPECT_TRUE(singleton::listedSingletons().empty());

    // The engine's runtime anew, as for the next test of this process: the game's own objects stay.
    testenv::EngineTest::TearDown();
    // The qualified calls run the base class's part only; this class's TearDown would try to end
    // the lifetime again.
    testenv::EngineTest::SetUp();
    startLifetime();
    ASSERT_EQ(runningName(), "VillageScene");
    const std::vector<engine::Node*> roots = openEach();
    auto* field = engine::Director::getInstance()->getRunningScene();
    for (size_t i = 0; i < roots.size(); ++i) {
        ASSERT_NE(roots[i], nullptr) << kScreens[i].name;
        // The root must hang in the second lifetime's scene, and the instance must know that same
        // root as its layer. A screen that had kept its node from the first lifetime would fail
        // here.
        EXPECT_EQ(roots[i]->getParent(), field) << kScreens[i].name;
        EXPECT_EQ(kScreens[i].make()->getLayer(), roots[i]) << kScreens[i].name;
    }
}

}  // namespace
