/*
 * Steps the engine frame by frame and compares node positions, action counts and callbacks with
 * worked-out values. Sixty steps make one second here, so a frame count stands for an exact point
 * in an action's run. The fixture supplies a running scene and a node at (100, 50), the rest
 * position the shake tests expect to get back. Path builders are checked as plain lists of points,
 * and the rolling number is followed through a delegate that records what it reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Base/Util/Accelerate.h"
#include "Base/Util/CustomAction.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/LabelScrollHelper.h"
#include "Base/Util/Shake.h"
#include "Base/Util/VisibleRect.h"
#include "TestEnv.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/HostHooks.h"
#include "engine/Random.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::Vec2;

class CustomActionTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        // A fixed seed makes the random offsets of the shakes the same on every run.
        engine::seedRandom(7);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::host::step();
        node = engine::Node::create();
        node->setPosition(100, 50);
        scene->addChild(node);
    }
    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;
};

TEST_F(CustomActionTest, ShakeStaysWithinStrengthAndReturns) {
    node->runAction(Shake::create(1.0f, 8));
    float maxDx = 0, maxDy = 0;
    // Stops one frame short of the full second, because the 60th step ends the action and puts the
    // node back. The check that maxDx is above 0 keeps a shake that never moves from passing.
    for (int i = 0; i < 59; ++i) {
        engine::host::step();
        maxDx = std::max(maxDx, std::abs(node->getPositionX() - 100));
        maxDy = std::max(maxDy, std::abs(node->getPositionY() - 50));
    }
    EXPECT_LE(maxDx, 8.f);
    EXPECT_LE(maxDy, 8.f);
    EXPECT_GT(maxDx, 0.f);
    engine::host::step();
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActionTest, ShakeGrowsAndFallOffShakeDies) {
    // Early passes of a growing shake stay small; a falling-off one ends still.
    node->runAction(Shake::createWithStrength(1.0f, 30, 30));
    engine::host::step();
    // After one of 60 frames a growing shake of strength 30 may reach 30 / 60 = 0.5, plus a little
    // room for rounding.
    EXPECT_LE(std::abs(node->getPositionX() - 100), 30.f / 60 + 1e-4f);
    node->stopAllActions();
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));

    node->runAction(FallOffShake::create(1.0f, 30));
    // The mirror case: with 59 of 60 frames gone, 1/60 of the strength is left, again 0.5.
    engine::host::stepFrames(59);
    EXPECT_LE(std::abs(node->getPositionX() - 100), 30.f / 60 + 1e-3f);
}

TEST_F(CustomActionTest, StoppedShakeByCleanupPutsTargetBack) {
    node->runAction(Shake::create(10.0f, 10));
    engine::host::stepFrames(30);
    // Removal drops the scene's reference, so the guard keeps the node alive for the position
    // check that follows.
    engine::RefGuard keep(node);
    node->removeFromParent();
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
}

TEST_F(CustomActionTest, AccelerateRisesWithTheSquareOfTime) {
    node->runAction(Accelerate::create(1.0f, Vec2(40, 60)));
    // Half the time gives a quarter of the way: 0.5 * 0.5 * 60 = 15, so y is 65. The x part of the
    // vector, 40, has no effect on the node.
    engine::host::stepFrames(30);
    EXPECT_NEAR(node->getPositionY(), 50 + 60 * 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    engine::host::stepFrames(30);
    EXPECT_NEAR(node->getPositionY(), 110, 1e-3);
    // The reversed action starts from where the node stands, 110, and takes the same 60 back down.
    auto* back = Accelerate::create(1.0f, Vec2(40, 60))->reverse();
    node->runAction(back);
    engine::host::stepFrames(60);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(CustomActionTest, BorderWalkOfASmallRectangle) {
    // The walk begins in the middle of the left side and goes clockwise in steps of 2. It ends on
    // the corner (10, 20), one step short of its start, so that repeating the list closes the
    // loop.
    auto pts = CustomAction::borderPoints(engine::Rect(10, 20, 10, 4), 1, 0);
    std::vector<Vec2> expected = {{10, 22}, {10, 24}, {12, 24}, {14, 24}, {16, 24}, {18, 24}, {20, 24},
                                  {20, 22}, {20, 20}, {18, 20}, {16, 20}, {14, 20}, {12, 20}, {10, 20}};
    EXPECT_EQ(pts, expected);
}

TEST_F(CustomActionTest, BorderWalkStartsAndTurns) {
    struct Case { int direction, side; Vec2 first, last; size_t count; };
    // 3 x 4: sides of odd length end on their corner with a short step.
    const Case cases[] = {
        {1, 0, {0, 2}, {0, 0}, 2 + 2 + 2 + 2},
        {0, 1, {2, 4}, {0, 4}, 8},
        {-1, 0, {3, 2}, {3, 0}, 8},
        {-1, 1, {2, 0}, {0, 0}, 8},
        {1, 2, {3, 2}, {3, 4}, 8},
        {-1, 3, {1, 4}, {3, 4}, 8},
    };
    for (const auto& c : cases) {
        auto pts = CustomAction::borderPoints(engine::Rect(0, 0, 3, 4), c.direction, c.side);
        ASSERT_EQ(pts.size(), c.count) << c.direction << "/" << c.side;
        EXPECT_EQ(pts.front(), c.first) << c.direction << "/" << c.side;
        EXPECT_EQ(pts.back(), c.last) << c.direction << "/" << c.side;
    }
}

TEST_F(CustomActionTest, CirclePathStartsAtTheTopClockwise) {
    auto pts = CustomAction::circlePoints(Vec2(0, 0), 10);
    // 36 points lie 10 degrees apart, so index 9 is a quarter turn from the top, at the far right.
    ASSERT_EQ(pts.size(), 36u);
    EXPECT_NEAR(pts[0].x, 0, 1e-4);
    EXPECT_NEAR(pts[0].y, 10, 1e-4);
    EXPECT_NEAR(pts[9].x, 10, 1e-4);
    EXPECT_NEAR(pts[9].y, 0, 1e-4);
}

TEST_F(CustomActionTest, BorderPathRepeatsWithItsCallback) {
    int rounds = 0;
    node->runAction(CustomAction::createWithLeftBottomPos(engine::Rect(0, 0, 10, 4), 1.0f, 1, 1, 0, 0.5f,
                                                          [&] { ++rounds; }));
    // One round is 60 frames of walking and 30 of waiting, and the callback comes after the wait.
    // At frame 60 the node is on the last point, (0, 0), with no round counted yet.
    engine::host::stepFrames(60);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(rounds, 0);
    engine::host::stepFrames(30);
    EXPECT_EQ(rounds, 1);
    engine::host::stepFrames(90);
    EXPECT_EQ(rounds, 2);
}

TEST_F(CustomActionTest, BobUnderItsTag) {
    // The node rises by 5 in 12 frames and sinks back in the next 12. The action keeps running
    // under tag 3 until it is stopped by that tag.
    runAction(node, 1, 5, 3);
    engine::host::stepFrames(12);
    EXPECT_NEAR(node->getPositionY(), 55, 1e-3);
    engine::host::stepFrames(12);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    EXPECT_NE(node->getActionByTag(3), nullptr);
    stopAction(node, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // With 2 in the second place no action is started at all.
    runAction(node, 2, 5, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// numbers keeps each reported value in order, and done counts how often the end was reported.
struct RollRecorder : LabelScrollHelperDelegate {
    std::vector<int> numbers;
    int done = 0;
    void onLabelNumChanged(int n) override { numbers.push_back(n); }
    void onLabelScrollDone(LabelScrollHelper*, engine::ui::TextBMFont*) override { ++done; }
};

TEST_F(CustomActionTest, RollingNumberSteps) {
    struct Case { int from, to; size_t steps; int firstShown; };
    // A roll takes at most 30 steps here: 40 to 100 moves by 60 / 30 = 2 and shows 42 first, while
    // 98 to 100 needs only two steps of 1. From 0 to 65 the first step is 2, and the last report
    // still has to be 65 exactly.
    const Case cases[] = {{40, 100, 30, 42}, {98, 100, 2, 99}, {100, 40, 30, 98}, {0, 65, 30, 2}};
    for (const auto& c : cases) {
        auto* label = engine::ui::TextBMFont::create(std::to_string(c.from), "num.fnt");
        scene->addChild(label);
        RollRecorder rec;
        auto* helper = LabelScrollHelper::create(label, &rec);
        // The helper has to live through many frames, so the test holds its own reference until
        // the release below.
        helper->retain();
        helper->scrollToNum(c.to);
        // A step lasts three frames, and the extra one lets the roll finish. There is one report
        // more than there are steps.
        engine::host::stepFrames(int(c.steps) * 3 + 1);
        ASSERT_EQ(rec.numbers.size(), c.steps + 1) << c.from << "->" << c.to;
        EXPECT_EQ(rec.numbers.front(), c.firstShown);
        EXPECT_EQ(rec.numbers.back(), c.to);
        EXPECT_EQ(rec.done, 1);
        EXPECT_EQ(label->getString(), std::to_string(c.to) + "%");
        helper->release();
        label->removeFromParent();
    }
}

TEST_F(CustomActionTest, RollingNumberOffSceneOrEqual) {
    auto* label = engine::ui::TextBMFont::create("10", "num.fnt");
    RollRecorder rec;
    auto* helper = LabelScrollHelper::create(label, &rec);
    // Outside a scene the number is set at once and without the percent sign. Once on the scene, a
    // roll to the number already shown only adds the sign, with no action and no report.
    helper->scrollToNum(70);
    EXPECT_EQ(label->getString(), "70");
    scene->addChild(label);
    helper->scrollToNum(70);
    EXPECT_EQ(label->getString(), "70%");
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(rec.numbers.empty());
}

TEST_F(CustomActionTest, HelperGoneStopsItsRoll) {
    auto* label = engine::ui::TextBMFont::create("0", "num.fnt");
    scene->addChild(label);
    RollRecorder rec;
    auto* helper = LabelScrollHelper::create(label, &rec);
    helper->retain();
    helper->scrollToNum(90);
    // Four frames are enough to have the roll under way when the last reference goes. From then on
    // neither the label nor the delegate may hear from it, so the count must stand still for 120
    // frames.
    engine::host::stepFrames(4);
    helper->release();
    size_t seen = rec.numbers.size();
    engine::host::stepFrames(120);
    EXPECT_EQ(rec.numbers.size(), seen);
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActionTest, VisibleRectFollowsTheView) {
    EXPECT_EQ(VisibleRect::center(), Vec2(640, 360));
    auto* view = engine::GLView::createWithRect("t", engine::Rect(0, 0, 960, 640));
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::EXACT_FIT);
    // The second set of values differs from the first, so a rectangle remembered from the earlier
    // view would fail here.
    engine::Director::getInstance()->setOpenGLView(view);
    EXPECT_EQ(VisibleRect::center(), Vec2(480, 320));
    EXPECT_EQ(VisibleRect::rightTop(), Vec2(960, 640));
    EXPECT_EQ(VisibleRect::left(), Vec2(0, 320));
    EXPECT_EQ(VisibleRect::bottom(), Vec2(480, 0));
}

}  // namespace
