/*
 * Checks how the engine's event dispatcher calls listeners of custom events: in what order, and
 * what changes when they are added, removed or disabled, even from inside a callback. Callbacks
 * mostly append a label to a vector shared through the fixture, and the test compares that vector
 * with the expected sequence once its posts have returned. Dispatch is synchronous, so posting
 * from a callback nests one dispatch inside another. The callbacks capture test locals by
 * reference, and the events are posted while those locals are in scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnv.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace {

class DispatcherTest : public testenv::EngineTest {
protected:
    // Looked up afresh on each call: one test destroys the director halfway, and a stored pointer
    // would then belong to the old one.
    engine::EventDispatcher* d() { return engine::Director::getInstance()->getEventDispatcher(); }
    void post(const std::string& name) { d()->dispatchCustomEvent(name); }
    std::vector<std::string> calls;
};

TEST_F(DispatcherTest, EqualPriorityRunsInRegistrationOrderAndLowerPriorityFirst) {
    d()->addCustomEventListener("e", [&](engine::EventCustom*) { calls.push_back("a"); });
    d()->addCustomEventListener("e", [&](engine::EventCustom*) { calls.push_back("b"); });
    // Registered last of the three on "e", yet its priority of -5 puts it ahead of "a" and "b",
    // which keep their order of adding.
    auto* early = engine::EventListenerCustom::create("e", [&](engine::EventCustom*) { calls.push_back("early"); });
    d()->addEventListenerWithFixedPriority(early, -5);
    d()->addCustomEventListener("other", [&](engine::EventCustom*) { calls.push_back("other"); });
    post("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "a", "b"}));
}

TEST_F(DispatcherTest, ListenerRemovedDuringDispatchIsNotCalledLaterInIt) {
    // Declared before the first listener, whose closure captures it by reference, and filled in
    // before anything is posted.
    engine::EventListenerCustom* second = nullptr;
    d()->addCustomEventListener("e", [&](engine::EventCustom*) {
        calls.push_back("first");
        d()->removeEventListener(second);
    });
    second = d()->addCustomEventListener("e", [&](engine::EventCustom*) { calls.push_back("second"); });
    post("e");
    post("e");
    // One "first" for each post. "second" stands behind it in the order, so its turn would have
    // come after the removal, within the same dispatch.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
}

// A widget kept past its director (a screen singleton left over) lets go of its
// listener later, inside a dispatch of the next director's dispatcher.
TEST_F(DispatcherTest, AListenerKeptPastItsDirectorLeavesTheNextDispatcherAlone) {
    auto* kept = engine::EventListenerCustom::create("old", [&](engine::EventCustom*) { calls.push_back("old"); });
    // The test's own reference, which keeps the listener usable after its director and dispatcher
    // are gone.
    kept->retain();
    d()->addEventListenerWithFixedPriority(kept, 1);
    engine::Director::destroyInstance();
    EXPECT_FALSE(kept->isRegistered());
    d()->addCustomEventListener("e", [&](engine::EventCustom*) {
        calls.push_back("e");
        if (!kept) return;
        // By now d() is the next director's dispatcher, with which this listener was not
        // registered. Removing it in mid-dispatch must not disturb "e2", still waiting for its
        // turn.
        d()->removeEventListener(kept);
        engine::safeRelease(kept);
    });
    d()->addCustomEventListener("e", [&](engine::EventCustom*) { calls.push_back("e2"); });
    post("e");
    // Reaches nobody: the listener for "old" was known only to the previous dispatcher, so the
    // expected list holds no "old".
    post("old");
    post("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"e", "e2", "e", "e2"}));
}

TEST_F(DispatcherTest, ListenerAddedDuringDispatchWaitsForTheOutermostToEnd) {
    bool added = false;
    d()->addCustomEventListener("outer", [&](engine::EventCustom*) {
        if (!added) {
            added = true;
            d()->addCustomEventListener("inner", [&](engine::EventCustom*) { calls.push_back("late"); });
            d()->addCustomEventListener("outer", [&](engine::EventCustom*) { calls.push_back("late-outer"); });
        }
        post("inner");  // nested dispatch started before the outer one ended
        calls.push_back("outer");
    });
    post("outer");
    // Neither new listener has run: the nested "inner" post came before the outer dispatch ended,
    // and the running "outer" dispatch does not pick up "late-outer".
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    calls.clear();
    post("inner");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(DispatcherTest, NestedDispatchCompletesBeforeTheOuterContinues) {
    d()->addCustomEventListener("outer", [&](engine::EventCustom*) {
        calls.push_back("outer1");
        post("inner");
    });
    d()->addCustomEventListener("outer", [&](engine::EventCustom*) { calls.push_back("outer2"); });
    d()->addCustomEventListener("inner", [&](engine::EventCustom*) { calls.push_back("inner"); });
    post("outer");
    // The nested post returns only after "inner" has run, so its label lands between the two outer
    // ones.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST_F(DispatcherTest, RemovedAndReaddedDuringDispatchMissesTheRestOfIt) {
    engine::EventListenerCustom* victim = nullptr;
    d()->addCustomEventListener("e", [&](engine::EventCustom*) {
        if (!victim) return;
        // Holds the listener across the gap between removal and re-adding, when the dispatcher may
        // have dropped its own reference.
        victim->retain();
        d()->removeEventListener(victim);
        d()->addEventListenerWithFixedPriority(victim, 1);
        victim->release();
        // Makes the swap happen once: on the second post the callback returns at its null check
        // and the victim stays registered.
        victim = nullptr;
    });
    victim = d()->addCustomEventListener("e", [&](engine::EventCustom*) { calls.push_back("victim"); });
    post("e");
    // Re-adding counts as a new registration, so the victim has lost its place in this dispatch
    // and is first called by the next post.
    EXPECT_TRUE(calls.empty());
    post("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"victim"}));
}

TEST_F(DispatcherTest, ListenerRemovingItselfSurvivesItsOwnCall) {
    engine::EventListenerCustom* self = nullptr;
    int n = 0;
    self = d()->addCustomEventListener("e", [&](engine::EventCustom*) {
        d()->removeEventListener(self);
        ++n;  // the listener (and this closure) must still be alive here
    });
    post("e");
    post("e");
    EXPECT_EQ(n, 1);
    // The listener is really gone from the count after the dispatch, not just skipped.
    EXPECT_EQ(d()->listenerCount(), 0u);
}

TEST_F(DispatcherTest, DisabledListenerIsSkipped) {
    auto* l = d()->addCustomEventListener("e", [&](engine::EventCustom*) { calls.push_back("x"); });
    // Disabling leaves the listener registered, so enabling it again is enough for the second post
    // to reach it; hence one call from two posts.
    l->setEnabled(false);
    post("e");
    l->setEnabled(true);
    post("e");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DispatcherTest, FixedPriorityZeroIsRefused) {
    auto* l = engine::EventListenerCustom::create("e", [&](engine::EventCustom*) { calls.push_back("x"); });
    d()->addEventListenerWithFixedPriority(l, 0);
    post("e");
    EXPECT_TRUE(calls.empty());
    // The refusal is reported through the assert sink and does not end the run, so the test can
    // look at both effects.
    EXPECT_FALSE(engine::assertSink().lines().empty());
}

TEST_F(DispatcherTest, RemoveCustomEventListenersDropsOnlyThatName) {
    d()->addCustomEventListener("a", [&](engine::EventCustom*) { calls.push_back("a"); });
    d()->addCustomEventListener("b", [&](engine::EventCustom*) { calls.push_back("b"); });
    d()->removeCustomEventListeners("a");
    post("a");
    post("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

}  // namespace

namespace {

TEST_F(DispatcherTest, PostedEventLivesUntilThePassDrain) {
    // A raw pointer with no reference of its own: it outlives the dispatch because the autorelease
    // pool still holds the event.
    engine::EventCustom* kept = nullptr;
    d()->addCustomEventListener("e", [&](engine::EventCustom* e) { kept = e; });
    post("e");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getEventName(), "e");  // still alive after the dispatch
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(kept));
    engine::host::step();
    // After the step the event may be freed, so the test only uses the pointer as a value to look
    // up and does not read through it.
    EXPECT_FALSE(engine::AutoreleasePool::getInstance()->contains(kept));
}

}  // namespace
