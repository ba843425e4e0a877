#pragma once
// The application booted on the sample data, with the scripted "local" login,
// and frames stepped as the host steps them (workers finish first).
#include <memory>
#include <string>

#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "Data/Save/SaveManager.h"
#include "Platform/PaymentManager.h"
#include "TestEnv.h"
#include "View/AppDelegate.h"
#include "View/Scene/CoverScene.h"
#include "View/Scene/VillageScene.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/JniHelper.h"
#include "engine/MainThread.h"
#include "engine/Random.h"

namespace flowtest {

class FlowTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        prepareResources();
        engine::seedRandom(7);
        PaymentManager::getInstance()->setUserName("");
        engine::jni::JniHelper::scriptLogin(true, "local");
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(engine::host::bootApplication(app.get()));
    }
    void TearDown() override {
        settle();
        VillageScene::destroyInstance();
        SaveManager::destroyInstance();
        GameSession::end();
        app.reset();
        engine::drainMainThreadQueue();
        testenv::EngineTest::TearDown();
    }
    // Runs before the boot (a fixture may point at other resources).
    virtual void prepareResources() {}
    // As the host does: workers end before each frame, their answers come in its pass.
    static void settle() { engine::host::waitForWorkers(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            settle();
            engine::host::step();
        }
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static std::string runningName() { return running() ? running()->getName() : std::string(); }
    // Steps until the running scene has that name; false after maxFrames.
    static bool until(const std::string& scene, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (runningName() == scene) return true;
            frames(1);
        }
        return runningName() == scene;
    }
    // Logo, title, and the title's enter into the field.
    void enterField() {
        ASSERT_TRUE(until("CoverScene"));
        frames(2);
        CoverScene::getInstance()->enterGame();
        ASSERT_TRUE(until("VillageScene"));
        // The arrival may play a story: its lines take taps.
        for (int i = 0; i < 600 && !VillageScene::getInstance()->isVillageIdle(); ++i) {
            frames(1);
            if (i % 10 == 9) engine::host::tap(640, 360);
        }
        ASSERT_TRUE(VillageScene::getInstance()->isVillageIdle());
    }
    std::unique_ptr<AppDelegate> app;
};

}  // namespace flowtest
