/*
 * Checks the helper that moves a loading bar to a target percent in steps of 0.03 s and reports
 * each step and the end to a listener. The fixture's start() sets the bar's percent, builds the
 * helper and begins the run; the tests then advance the host frame by frame, at 60 a second, and
 * compare what the bar shows with what the listener heard. The two differ on purpose: the listener
 * hears the running value, which may go past 100, while the bar shows it wrapped. Some tests build
 * further helpers on the stack to run several cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "View/UI/LoadingBarScrollHelper.h"

namespace {

// Keeps the reported values in order, so tests can check their number, direction and crossings.
struct Listener : LoadingBarScrollHelperrDelegate {
    std::vector<int> rounds;
    int done = 0;
    void onExecutePerRound(int p) override { rounds.push_back(p); }
    void onExecutePerDone() override { ++done; }
};

class LoadingBarTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        bar = engine::ui::LoadingBar::create();
        scene->addChild(bar);
    }
    void TearDown() override {
        // The fixture owns the reference made by new in start(). It is given back while the scene
        // still stands; a test that releases the helper itself must set the pointer to null.
        if (helper) helper->release();
        UiTest::TearDown();
    }
    // The percent is set first because a run starts from what the bar shows. Meant for one call
    // per test, since a second would overwrite the helper without releasing it.
    void start(float from, float to, int scrollType = 1) {
        bar->setPercent(from);
        helper = new LoadingBarScrollHelper(bar, &listener, scrollType);
        helper->scrollToPercent(to);
    }
    // n steps of 0.03 s, the end notice at n x 0.03 s.
    static int passesFor(int steps) { return int(std::ceil(steps * 0.03 * 60 - 1e-6)); }
    engine::ui::LoadingBar* bar = nullptr;
    LoadingBarScrollHelper* helper = nullptr;
    Listener listener;
};

// The count depends on the target alone, not on the distance. It changes at each full hundred, so
// 199.99 still takes 43, and stays at 81 from 800 on.
TEST_F(LoadingBarTest, StepCounts) {
    struct Case { float target; int steps; };
    const Case cases[] = {{0, 25},   {99.9f, 25}, {100, 43}, {199.99f, 43}, {200, 56}, {300, 65}, {400, 71},
                          {500, 75}, {600, 78},   {700, 80}, {800, 81},     {950, 81}, {2000, 81}};
    for (const auto& c : cases) EXPECT_EQ(LoadingBarScrollHelper::stepCountFor(c.target), c.steps) << c.target;
}

TEST_F(LoadingBarTest, ZeroToHundred) {
    start(0, 100);
    EXPECT_EQ(helper->getStepCount(), 43);
    EXPECT_FLOAT_EQ(helper->getStepSize(), 100.f / 43);
    // The end is due at 43 * 0.03 = 1.29 s, which is frame 78. The first step comes at once, so
    // the last is due at 42 * 0.03 = 1.26 s and all 43 are in by frame 77.
    engine::host::stepFrames(passesFor(43) - 1);
    EXPECT_EQ(listener.rounds.size(), 43u);
    EXPECT_EQ(listener.done, 0);
    engine::host::step();
    EXPECT_EQ(listener.done, 1);
    ASSERT_GE(listener.rounds.size(), 4u);
    // Steps of 100 / 43 = 2.33 give 2.33, 4.65, 6.98 and 9.30, reported with the fraction cut off.
    EXPECT_EQ((std::vector<int>(listener.rounds.begin(), listener.rounds.begin() + 4)),
              (std::vector<int>{2, 4, 6, 9}));
    // The added steps may end just below 100 and be cut to 99; the bar itself must still finish on
    // exactly 100.
    EXPECT_GE(listener.rounds.back(), 99);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
}

TEST_F(LoadingBarTest, WrapsPastEachHundred) {
    start(30, 250);
    EXPECT_EQ(helper->getStepCount(), 56);
    EXPECT_FLOAT_EQ(helper->getStepSize(), 220.f / 56);
    std::vector<int> shown;
    for (int i = 0; i < passesFor(56); ++i) {
        engine::host::step();
        shown.push_back(int(bar->getPercent()));
    }
    EXPECT_EQ(listener.done, 1);
    EXPECT_FLOAT_EQ(bar->getPercent(), 50);
    bool passed100 = false, passed200 = false;
    // The reported values must cross 100 and 200 without wrapping, while the bar stays below 100
    // throughout and ends at 250 - 200 = 50.
    for (size_t i = 1; i < listener.rounds.size(); ++i) {
        passed100 |= listener.rounds[i - 1] < 100 && listener.rounds[i] >= 100;
        passed200 |= listener.rounds[i - 1] < 200 && listener.rounds[i] >= 200;
    }
    EXPECT_TRUE(passed100);
    EXPECT_TRUE(passed200);
    for (int p : shown) EXPECT_LT(p, 100);
}

TEST_F(LoadingBarTest, JustAboveHundredByScrollType) {
    // From 100 towards 121.5: 43 steps of 0.5, so the first shows 100.5.
    struct Case { int type; float shown; };
    // The types differ only between 100 and 101: type 1 has already wrapped to 0, while type 0
    // still shows a full bar. From 101 on both show 1.
    const Case cases[] = {{1, 0}, {0, 100}};
    for (const auto& c : cases) {
        auto* b = engine::ui::LoadingBar::create();
        scene->addChild(b);
        // Declared before the helper, so it is destroyed after it and outlives every report.
        Listener l;
        LoadingBarScrollHelper h(b, &l, c.type);
        // Set after the helper is built, which works because the start value is read by
        // scrollToPercent().
        b->setPercent(100);
        h.scrollToPercent(121.5f);
        EXPECT_FLOAT_EQ(h.getStepSize(), 0.5f);
        engine::host::step();
        ASSERT_EQ(l.rounds.size(), 1u);
        EXPECT_EQ(l.rounds[0], 100);
        EXPECT_FLOAT_EQ(b->getPercent(), c.shown) << c.type;
        engine::host::stepFrames(3);
        EXPECT_FLOAT_EQ(b->getPercent(), 1) << c.type;
        b->removeFromParent();
    }
}

TEST_F(LoadingBarTest, TargetsBelowAndEnds) {
    start(80, 20);
    engine::host::stepFrames(passesFor(25));
    EXPECT_EQ(listener.done, 1);
    // A target below the start makes the steps negative, so the values may not rise.
    for (size_t i = 1; i < listener.rounds.size(); ++i) EXPECT_LE(listener.rounds[i], listener.rounds[i - 1]);
    EXPECT_FLOAT_EQ(bar->getPercent(), 20);

    Listener l;
    LoadingBarScrollHelper h(bar, &l, 1);
    bar->setPercent(10);
    h.scrollToPercent(200);
    engine::host::stepFrames(passesFor(56));
    EXPECT_EQ(l.done, 1);
    // A target of 200 ends as an empty bar, unlike a target of 100, which ends full.
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
}

TEST_F(LoadingBarTest, NewRunDropsTheOldWithoutItsEnd) {
    start(0, 100);
    engine::host::stepFrames(10);
    // The new run starts from where the first has got to and takes its count from its own target;
    // the single end notice is the second run's.
    helper->scrollToPercent(50);
    EXPECT_EQ(helper->getStepCount(), 25);
    engine::host::stepFrames(passesFor(25));
    EXPECT_EQ(listener.done, 1);
    EXPECT_FLOAT_EQ(bar->getPercent(), 50);
}

TEST_F(LoadingBarTest, ColoursByRunningValue) {
    struct Case { float from; engine::Color3B colour; };
    const Case cases[] = {{60, {38, 183, 62}}, {50, {244, 182, 13}}, {31, {244, 182, 13}}, {30, {244, 121, 1}},
                          {21, {244, 121, 1}}, {20, {228, 40, 38}},  {0, {228, 40, 38}}};
    for (const auto& c : cases) {
        auto* b = engine::ui::LoadingBar::create();
        scene->addChild(b);
        // A null listener is allowed; the run then simply reports to nobody.
        LoadingBarScrollHelper h(b, nullptr, 1);
        h.setChangeColor(true);
        b->setPercent(c.from);
        // All targets stay below 100, so each run has 25 steps of 1. Starting at 50, the bar shows
        // 51 after the first step but must still have the colour for 50, which is why the rows sit
        // right on the limits.
        h.scrollToPercent(c.from + 25);
        // The colour looks at the value before the step.
        engine::host::step();
        EXPECT_EQ(b->getColor(), c.colour) << c.from;
        b->removeFromParent();
    }
    auto* plain = engine::ui::LoadingBar::create();
    scene->addChild(plain);
    // Without setChangeColor(true) the bar keeps its white.
    LoadingBarScrollHelper off(plain, nullptr, 1);
    off.scrollToPercent(90);
    engine::host::step();
    EXPECT_EQ(plain->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(LoadingBarTest, HelperGoneStopsItsRun) {
    start(0, 300);
    engine::host::stepFrames(5);
    size_t heard = listener.rounds.size();
    helper->release();
    // Keeps TearDown() from releasing it a second time.
    helper = nullptr;
    engine::host::stepFrames(200);
    EXPECT_EQ(listener.rounds.size(), heard);
    EXPECT_EQ(listener.done, 0);
    // The run is an action on the bar, so the helper has to take it off when it goes; otherwise it
    // would call into a deleted helper.
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

TEST_F(LoadingBarTest, BarRemovedEndsTheRunWithoutDone) {
    start(0, 100);
    engine::host::stepFrames(5);
    bar->removeFromParent();
    // More than the 78 frames of a full run, so a late end notice would be heard. The bar is not
    // touched again after leaving the scene.
    engine::host::stepFrames(100);
    EXPECT_EQ(listener.done, 0);
}

}  // namespace
