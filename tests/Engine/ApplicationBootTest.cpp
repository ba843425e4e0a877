#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Node.h"

namespace {

// Boots like the game: context attributes, a view with a design size, a first
// scene; the background hook stops the loop and the foreground hook restarts it.
class RecordingApp : public engine::Application {
public:
    std::vector<std::string> calls;
    engine::Node* mover = nullptr;

    void initGLContextAttrs() override {
        calls.push_back("attrs");
        engine::Director::setGLContextAttrs(engine::Director::GLContextAttrs{});
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        auto* d = engine::Director::getInstance();
        auto* view = engine::GLView::createWithRect("game", engine::Rect(0, 0, 1280, 720));
        d->setOpenGLView(view);
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::EXACT_FIT);
        auto* scene = engine::Scene::create();
        mover = engine::Node::create();
        scene->addChild(mover);
        mover->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
        d->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        engine::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }
};

class ApplicationBootTest : public testenv::EngineTest {};

TEST_F(ApplicationBootTest, BootsRunsTheFirstSceneAndStandsStillInTheBackground) {
    RecordingApp app;
    ASSERT_TRUE(engine::host::bootApplication(&app));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch"}));
    engine::host::stepFrames(30);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    // The first scene runs from the end of pass 1, so its work starts moving in pass 2.
    EXPECT_NEAR(app.mover->getPosition().x, 29.f, 1e-3);

    engine::host::enterBackground();
    engine::host::stepFrames(100);
    EXPECT_NEAR(app.mover->getPosition().x, 29.f, 1e-3);  // nothing happens while stopped, no catch-up later
    engine::host::enterForeground();
    engine::host::stepFrames(15);
    EXPECT_NEAR(app.mover->getPosition().x, 44.f, 1e-3);
    EXPECT_EQ(app.calls.back(), "foreground");
}

}  // namespace
