/*
 * Checks in which pass, in what order and with what dt the Director's scheduler calls timers and
 * per-pass updates. Work is registered under a target address, timers also under a key, and then
 * host steps of 1/60 s drive it while the callbacks record pass indices or labels. The expected
 * lists hold absolute indices, so they rely on each test starting with the pass count at 0.
 * Several tests change the schedule from inside a callback, where additions wait for the next pass
 * and removals count at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/Scheduler.h"

namespace {

using engine::host::step;
using engine::host::stepFrames;

class SchedulerTest : public testenv::EngineTest {
protected:
    engine::Scheduler* sched() { return engine::Director::getInstance()->getScheduler(); }
    uint64_t pass() { return engine::host::frameIndex(); }
    // Only the address matters: it is the identity under which work is scheduled, paused and
    // removed.
    int target = 0;
};

// A delay above 0 takes the place of the first interval, and `repeat` counts the calls after the
// first. With interval 0.5, delay 1.0 and repeat 2 there are three calls, at 1.0, 1.5 and 2.0 s,
// which are passes 60, 90 and 120.
struct IntervalCase {
    float interval;
    float delay;
    unsigned repeat;
    int passes;
    std::vector<uint64_t> firedAt;  // pass indices
    float firstDt;
};

// gtest finds this overload through the namespace of IntervalCase and uses it to show the
// parameter in failure messages.
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << "interval " << c.interval << " delay " << c.delay << " repeat " << c.repeat;
}

class SchedulerIntervalTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(SchedulerIntervalTest, FiresAfterWholeIntervalsWithTheAccumulatedTime) {
    const auto& c = GetParam();
    std::vector<uint64_t> fired;
    std::vector<float> dts;
    sched()->schedule([&](float dt) { fired.push_back(pass()); dts.push_back(dt); }, &target, c.interval, c.repeat,
                      c.delay, false, "k");
    stepFrames(c.passes);
    EXPECT_EQ(fired, c.firedAt);
    ASSERT_FALSE(dts.empty());
    EXPECT_NEAR(dts[0], c.firstDt, 1e-4);
    // A timer may fire late but not early; the small allowance covers rounding in the summed frame
    // times.
    for (float dt : dts) EXPECT_GE(dt + 1e-6f, c.interval);
}

// An interval of 0.01 s is shorter than a pass, so it fires once a pass with dt = 1/60 and does
// not call twice to catch up. With interval, delay and repeat all 0 there is a single call, in
// pass 1.
INSTANTIATE_TEST_SUITE_P(
    Timing, SchedulerIntervalTest,
    ::testing::Values(IntervalCase{1.0f, 0.f, engine::REPEAT_FOREVER, 180, {60, 120, 180}, 1.0f},
                      IntervalCase{0.1f, 0.f, engine::REPEAT_FOREVER, 18, {6, 12, 18}, 0.1f},
                      IntervalCase{0.01f, 0.f, engine::REPEAT_FOREVER, 3, {1, 2, 3}, 1.0f / 60},
                      IntervalCase{0.f, 1.5f, 0, 200, {90}, 1.5f},
                      IntervalCase{0.5f, 1.0f, 2, 300, {60, 90, 120}, 1.0f},
                      IntervalCase{0.f, 0.f, 0, 5, {1}, 1.0f / 60}));

TEST_F(SchedulerTest, OneSecondTickTruncatesToOne) {
    int ticks = 0;
    // int(dt) cuts 0.9999 down to 0, so the sum reaches 10 only if each of the ten calls gets a dt
    // of at least 1.
    sched()->schedule([&](float dt) { ticks += int(dt); }, &target, 1.0f, false, "clock");
    stepFrames(600);
    EXPECT_EQ(ticks, 10);
}

TEST_F(SchedulerTest, WorkAddedDuringAPassStartsInTheNextOne) {
    std::vector<uint64_t> inner;
    sched()->scheduleOnce(
        [&](float) {
            // Runs in pass 1. An interval of 0 means every pass, yet the new timer has its first
            // call in pass 2.
            sched()->schedule([&](float) { inner.push_back(pass()); }, &target, 0.f, false, "inner");
        },
        &target, 0.f, "outer");
    stepFrames(3);
    EXPECT_EQ(inner, (std::vector<uint64_t>{2, 3}));
}

TEST_F(SchedulerTest, SelfUnschedulingCallbackGetsNoFurtherCalls) {
    int calls = 0;
    sched()->schedule(
        [&](float) {
            ++calls;
            sched()->unschedule("self", &target);
        },
        &target, 0.f, false, "self");
    stepFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sched()->isScheduled("self", &target));
}

TEST_F(SchedulerTest, ReschedulingKeepsTheAccumulatedTime) {
    std::vector<uint64_t> fired;
    auto fn = [&](float) { fired.push_back(pass()); };
    sched()->schedule(fn, &target, 1.0f, false, "k");
    stepFrames(30);
    // The same key and target update the existing timer. Its 0.5 s are kept, so 0.75 s is reached
    // 15 passes later, at pass 45; starting from zero would give pass 75.
    sched()->schedule(fn, &target, 0.75f, false, "k");
    stepFrames(30);
    EXPECT_EQ(fired, (std::vector<uint64_t>{45}));
}

TEST_F(SchedulerTest, PausedTargetAccumulatesNothingAndDoesNotCatchUp) {
    std::vector<uint64_t> fired;
    sched()->schedule([&](float) { fired.push_back(pass()); }, &target, 0.5f, false, "k");
    stepFrames(20);
    sched()->pauseTarget(&target);
    stepFrames(100);
    sched()->resumeTarget(&target);
    // 20 passes before the pause and 10 after it make the 30 that 0.5 s needs, so the call comes
    // at 20 + 100 + 10 = 130.
    stepFrames(10);
    EXPECT_EQ(fired, (std::vector<uint64_t>{130}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistration) {
    std::vector<int> order;
    int a, b, c;
    // Lower priorities run first, so -1 goes ahead of both 5s, which keep the order in which they
    // were registered.
    sched()->scheduleUpdate([&](float) { order.push_back(1); }, &a, 5);
    sched()->scheduleUpdate([&](float) { order.push_back(2); }, &b, -1);
    sched()->scheduleUpdate([&](float) { order.push_back(3); }, &c, 5);
    step();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersInAPass) {
    std::vector<char> order;
    sched()->schedule([&](float) { order.push_back('t'); }, &target, 0.f, false, "t");
    sched()->scheduleUpdate([&](float) { order.push_back('u'); }, &target, 0);
    step();
    EXPECT_EQ(order, (std::vector<char>{'u', 't'}));
}

TEST_F(SchedulerTest, StoppedLoopRunsNothing) {
    int calls = 0;
    sched()->schedule([&](float) { ++calls; }, &target, 0.f, false, "k");
    engine::Director::getInstance()->stopAnimation();
    stepFrames(10);
    EXPECT_EQ(calls, 0);
    engine::Director::getInstance()->startAnimation();
    step();
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, UnscheduleAllForTargetLeavesOthers) {
    int mine = 0, other = 0;
    int otherTarget = 0;
    sched()->schedule([&](float) { ++mine; }, &target, 0.f, false, "a");
    sched()->scheduleUpdate([&](float) { ++mine; }, &target, 0);
    // Same key under another address: a timer is identified by key and target together, so this
    // one must survive.
    sched()->schedule([&](float) { ++other; }, &otherTarget, 0.f, false, "a");
    sched()->unscheduleAllForTarget(&target);
    stepFrames(2);
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(other, 2);
}

// Updates u3 (priority -1), u1 (0), u2 (5) and timers t1, t2 run two passes; during the
// first, the change adds or removes entries. Each pass's calls are listed, then "|".
TEST_F(SchedulerTest, OrderHoldsAfterAddsAndRemovesDuringAPass) {
    // Declared ahead because Change takes a Fixture& and Fixture itself stores Changes.
    struct Fixture;
    using Change = std::function<void(Fixture&)>;
    struct Fixture {
        explicit Fixture(engine::Scheduler* scheduler) : s(scheduler) {}
        engine::Scheduler* s;
        std::string log;
        // The elements of u are the targets of the updates, one address each; the timers share t
        // and differ by key.
        int u[6] = {}, t = 0;
        void update(int i, int priority) {
            s->scheduleUpdate([this, i](float) { call("u" + std::to_string(i)); }, &u[i], priority);
        }
        void timer(const std::string& key) {
            s->schedule([this, key](float) { call(key); }, &t, 0.f, false, key);
        }
        void call(const std::string& what) {
            log += what + " ";
            auto it = during.find(what);
            if (it == during.end()) return;
            // Copied out first, since erase destroys the stored function. Erasing before the call
            // makes the change happen in the first pass only.
            Change c = it->second;
            during.erase(it);
            c(*this);
        }
        std::map<std::string, Change> during;  // the call that makes the change, once
    };
    struct Case {
        const char* name;
        std::string at;
        Change change;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"nothing changes", "u1", [](Fixture&) {}, "u3 u1 u2 t1 t2 | u3 u1 u2 t1 t2 | "},
        {"an update added takes its priority's place from the next pass", "u1",
         [](Fixture& f) { f.update(4, -5); }, "u3 u1 u2 t1 t2 | u4 u3 u1 u2 t1 t2 | "},
        {"an update added at a taken priority comes after the earlier ones", "u2",
         [](Fixture& f) { f.update(4, 0); }, "u3 u1 u2 t1 t2 | u3 u1 u4 u2 t1 t2 | "},
        {"a later update removed does not run", "u1", [](Fixture& f) { f.s->unscheduleUpdate(&f.u[2]); },
         "u3 u1 t1 t2 | u3 u1 t1 t2 | "},
        {"an earlier update removed and scheduled again comes after its equals", "u1",
         [](Fixture& f) {
             f.s->unscheduleUpdate(&f.u[3]);
             f.update(3, 0);
         },
         "u3 u1 u2 t1 t2 | u1 u3 u2 t1 t2 | "},
        {"an add and a removal in one pass", "u3",
         [](Fixture& f) {
             f.update(4, 5);
             // u1 has not run yet in this pass, so it drops out at once, while u4 and u5 wait. In
             // the next pass each follows the earlier update of its priority: u5 after u3, u4
             // after u2.
             f.s->unscheduleUpdate(&f.u[1]);
             f.update(5, -1);
         },
         "u3 u2 t1 t2 | u3 u5 u2 u4 t1 t2 | "},
        {"a timer added runs after the others from the next pass", "t1", [](Fixture& f) { f.timer("t3"); },
         "u3 u1 u2 t1 t2 | u3 u1 u2 t1 t2 t3 | "},
        {"a timer scheduled again after its removal goes to the end", "t1",
         [](Fixture& f) {
             f.s->unschedule("t1", &f.t);
             f.timer("t1");
         },
         "u3 u1 u2 t1 t2 | u3 u1 u2 t2 t1 | "},
        {"a timer removed by an update", "u2", [](Fixture& f) { f.s->unschedule("t2", &f.t); },
         "u3 u1 u2 t1 | u3 u1 u2 t1 | "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sched()->unscheduleAll();
        Fixture f{sched()};
        f.update(1, 0);
        f.update(2, 5);
        f.update(3, -1);
        f.timer("t1");
        f.timer("t2");
        f.during[c.at] = c.change;
        for (int i = 0; i < 2; ++i) {
            step();
            f.log += "| ";
        }
        EXPECT_EQ(f.log, c.expected);
        // The scheduled callbacks hold a pointer to f, so they must be gone before f is destroyed
        // at the end of this round.
        sched()->unscheduleAll();
    }
}

// A priority given again between passes moves the update at once.
TEST_F(SchedulerTest, PriorityChangedBetweenPassesReorders) {
    std::vector<int> order;
    int a, b, c;
    sched()->scheduleUpdate([&](float) { order.push_back(1); }, &a, 0);
    sched()->scheduleUpdate([&](float) { order.push_back(2); }, &b, 1);
    sched()->scheduleUpdate([&](float) { order.push_back(3); }, &c, 2);
    step();
    // c already has an update, so this replaces its priority and adds no second call: the next
    // pass runs 3, 1, 2.
    sched()->scheduleUpdate([&](float) { order.push_back(3); }, &c, -1);
    step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 3, 1, 2}));
}

TEST_F(SchedulerTest, StepSecondsRoundsUpToWholePasses) {
    engine::host::stepSeconds(1.0);
    EXPECT_EQ(pass(), 60u);
    // 0.01 s is 0.6 of a pass and rounds up to one, taking the count from 60 to 61.
    engine::host::stepSeconds(0.01);
    EXPECT_EQ(pass(), 61u);
}

}  // namespace
