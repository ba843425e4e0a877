/*
 * Moves the engine by hand in passes of 1/60 s and checks what nodes, actions and the scene stack
 * have done by a given pass. Action tests put nodes under the inherited `scene`, start actions and
 * compare the passes in which callbacks fire with the actions' durations. Tracked, ShakeBy and
 * ProbeScene make destruction, stopping and scene switches visible from outside. The make()
 * helpers return autoreleased objects, so one that is needed past the next step must first get an
 * owner or be retained. Scene requests to the Director take effect at the end of a pass, so those
 * tests look both before and after host::step().
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "RunningSceneTest.h"
#include "TestEnv.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Node.h"

using namespace engine;

namespace {

class SceneActionTest : public RunningSceneTest {
protected:
};

// Counts its living instances in `alive`, so a test can see whether a node has been destroyed
// without touching the node.
struct Tracked : Node {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    static Tracked* make() {
        auto* t = new Tracked();
        t->autorelease();
        return t;
    }
};
int Tracked::alive = 0;

TEST_F(SceneActionTest, ZeroDelayHandOverRunsOnTheNextPass) {
    auto* n = Node::create();
    scene->addChild(n);
    uint64_t calledAt = 0;
    uint64_t started = pass();
    n->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { calledAt = pass(); }), nullptr));
    EXPECT_EQ(calledAt, 0u);  // nothing inside runAction
    host::step();
    EXPECT_EQ(calledAt, started + 1);
}

TEST_F(SceneActionTest, IntervalActionsFinishAfterCeilOfDurationTimesSixtyPasses) {
    struct Case { float d; int passes; };
    // Passes are d * 60 rounded up, with at least one: 0.03 s is 1.8 frames, so 2 passes, and 0 s
    // still takes 1. 0.2 s must give 12, so rounding error in the summed frame times may not cost
    // an extra pass.
    const Case cases[] = {{0.f, 1}, {1.f / 60, 1}, {0.2f, 12}, {0.5f, 30}, {1.0f, 60}, {0.03f, 2}};
    for (const auto& c : cases) {
        auto* n = Node::create();
        scene->addChild(n);
        bool done = false;
        n->runAction(Sequence::create(MoveBy::create(c.d, Vec2(60, 0)), CallFunc::create([&] { done = true; }), nullptr));
        int k = 0;
        while (!done && k < 200) { host::step(); ++k; }
        EXPECT_EQ(k, c.passes) << "duration " << c.d;
        EXPECT_NEAR(n->getPositionX(), 60.f, 1e-3);
    }
}

TEST_F(SceneActionTest, RepeatOfCallAndDelayCallsAtEveryBoundary) {
    auto* n = Node::create();
    scene->addChild(n);
    std::vector<uint64_t> calls;
    uint64_t start = pass();
    // A round lasts 0.03 s, or 1.8 frames. The fourth ends at 0.12 s, in pass 8, so ten passes
    // leave no action running.
    n->runAction(Repeat::create(Sequence::create(CallFunc::create([&] { calls.push_back(pass() - start); }),
                                                 DelayTime::create(0.03f), nullptr), 4));
    host::stepFrames(10);
    // t = 0, 0.03, 0.06, 0.09 -> passes 1, 2, 4, 6 (first step adds a full frame)
    EXPECT_EQ(calls, (std::vector<uint64_t>{1, 2, 4, 6}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneActionTest, CompositesRunEveryInstantAndBoundaryPassedInAStep) {
    // Each case records the pass (counted from runAction) of every call; marks tell the calls apart.
    struct Case {
        const char* what;
        std::function<Action*(std::function<void(int)>)> make;
        std::vector<std::pair<int, uint64_t>> calls;
    };
    // rec and mark are copied into the callback because it runs in later passes, after this helper
    // has returned.
    auto call = [](std::function<void(int)> rec, int mark) { return CallFunc::create([rec, mark] { rec(mark); }); };
    const Case cases[] = {
        {"two short delays in one step",
         [&](std::function<void(int)> r) {
             // The calls fall at 0.001, 0.002 and 0.022 s. Pass 1 reaches 0.0167 s and takes in
             // the first two; the third waits for pass 2.
             return Sequence::create(DelayTime::create(0.001f), call(r, 1), DelayTime::create(0.001f), call(r, 2),
                                     DelayTime::create(0.02f), call(r, 3), nullptr);
         },
         {{1, 1}, {2, 1}, {3, 2}}},
        {"repeat crossing four boundaries in one step",
         [&](std::function<void(int)> r) {
             return Repeat::create(Sequence::create(call(r, 1), DelayTime::create(0.005f), nullptr), 5);
         },
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 2}}},
        {"repeat inside a sequence",
         [&](std::function<void(int)> r) {
             // The delay ends at 0.1 s, pass 6, where the first round calls at once. The next
             // rounds start at 0.15 and 0.2 s, passes 9 and 12; the repeat ends at 0.25 s, pass
             // 15, and mark 2 follows in that same pass.
             return Sequence::create(DelayTime::create(0.1f),
                                     Repeat::create(Sequence::create(call(r, 1), DelayTime::create(0.05f), nullptr), 3),
                                     call(r, 2), nullptr);
         },
         {{1, 6}, {1, 9}, {1, 12}, {2, 15}}},
        {"repeat for ever of call and delay",
         [&](std::function<void(int)> r) {
             return RepeatForever::create(Sequence::create(call(r, 1), DelayTime::create(0.05f), nullptr));
         },
         {{1, 1}, {1, 3}, {1, 6}, {1, 9}, {1, 12}, {1, 15}}},
        {"spawn calls at its first step",
         [&](std::function<void(int)> r) {
             return Spawn::create(MoveBy::create(0.1f, Vec2(6, 0)), call(r, 1), nullptr);
         },
         {{1, 1}}},
    };
    for (const auto& c : cases) {
        auto* n = Node::create();
        scene->addChild(n);
        std::vector<std::pair<int, uint64_t>> got;
        uint64_t start = pass();
        n->runAction(c.make([&](int mark) { got.push_back({mark, pass() - start}); }));
        host::stepFrames(16);
        EXPECT_EQ(got, c.calls) << c.what;
        // The endless repeat is still running here. Removal stops it before `got` and `start`,
        // which its callback refers to, go out of scope.
        n->removeFromParent();
    }
}

// Holds its target 5 units off on both axes while it runs. update() ignores the progress and never
// brings the node back, so the old position returns only through stop().
struct ShakeBy : ActionInterval {
    Vec2 origin;
    static ShakeBy* make(float d) {
        auto* s = new ShakeBy();
        s->initWithDuration(d);
        s->autorelease();
        return s;
    }
    void startWithTarget(Node* t) override {
        ActionInterval::startWithTarget(t);
        // Taken at the start and not in make(), as the node may move in between. update() works
        // from this fixed point, so the offset does not pile up from pass to pass.
        origin = t->getPosition();
    }
    void update(float) override {
        if (_target) _target->setPosition(origin + Vec2(5, 5));
    }
    void stop() override {
        if (_target) _target->setPosition(origin);
        ActionInterval::stop();
    }
    ShakeBy* clone() const override { return make(_duration); }
};

TEST_F(SceneActionTest, StoppingAnActionRunsItsStopSoAShakePutsItsTargetBack) {
    struct Case { const char* how; std::function<void(Node*, Action*)> stop; };
    // The case "its own end" calls no stop function: 3 + 60 passes outlast the 30 that 0.5 s
    // takes, so the action finishes by itself and must still get its stop().
    const Case cases[] = {
        {"cleanup on removal", [](Node* n, Action*) { n->removeFromParent(); }},
        {"cleanup", [](Node* n, Action*) { n->cleanup(); }},
        {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(7); }},
        {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
        {"its own end", [](Node*, Action*) { host::stepFrames(60); }},
    };
    for (const auto& c : cases) {
        auto* n = Node::create();
        // Keeps n valid after the case that removes it from the scene, since its position and
        // action count are read afterwards.
        n->retain();
        n->setPosition(Vec2(10, 20));
        scene->addChild(n);
        Action* a = n->runAction(ShakeBy::make(0.5f));
        a->setTag(7);
        host::stepFrames(3);
        EXPECT_EQ(n->getPosition(), Vec2(15, 25)) << c.how;
        c.stop(n, a);
        EXPECT_EQ(n->getPosition(), Vec2(10, 20)) << c.how;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.how;
        n->removeFromParent();
        n->release();
    }
}

TEST_F(SceneActionTest, MoveByStacksAndMoveToGoesFromTheStart) {
    auto* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
    n->runAction(MoveBy::create(0.5f, Vec2(0, 60)));
    // Both moves share these 30 passes, so each has to add its own part to the current position.
    // Writing its start plus its progress would wipe out what the other had done.
    host::stepFrames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30.f);
    EXPECT_FLOAT_EQ(n->getPositionY(), 60.f);
    n->runAction(MoveTo::create(1.f, Vec2(0, 0)));
    host::stepFrames(30);
    EXPECT_NEAR(n->getPositionX(), 15.f, 1e-3);
}

TEST_F(SceneActionTest, BlinkRestoresVisibilityWhenStopped) {
    auto* n = Node::create();
    scene->addChild(n);
    auto* b = n->runAction(Blink::create(1.f, 2));
    host::stepFrames(10);  // t = 1/6: fmod(1/6, 1/2) < 1/4 -> hidden
    EXPECT_FALSE(n->isVisible());
    // Stopped in the hidden half of a cycle, the node shows again only if the stop itself puts the
    // visibility back.
    n->stopAction(b);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(SceneActionTest, CardinalSplineEndsOnTheLastPoint) {
    PointArray pts{{0, 0}, {100, 0}, {100, 100}};
    // Three points make two segments, so t = 0.5 lands on the middle point (100, 0) and t = 1 on
    // the last.
    EXPECT_FLOAT_EQ(CardinalSplineTo::positionAt(pts, 0, 0.5f).x, 100.f);
    EXPECT_FLOAT_EQ(CardinalSplineTo::positionAt(pts, 0, 1.f).y, 100.f);
    auto* n = Node::create();
    scene->addChild(n);
    n->runAction(CardinalSplineTo::create(0.1f, pts, 0));
    host::stepFrames(6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100.f);
    EXPECT_FLOAT_EQ(n->getPositionY(), 100.f);
}

TEST_F(SceneActionTest, CleanupDropsRemainingCallbacks) {
    auto* n = Node::create();
    scene->addChild(n);
    bool called = false;
    // The delay needs 12 passes and the node goes after 5; the 20 that follow would reach the
    // callback if the sequence were still running.
    n->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { called = true; }), nullptr));
    host::stepFrames(5);
    n->removeFromParent();
    host::stepFrames(20);
    EXPECT_FALSE(called);
}

TEST_F(SceneActionTest, NodeRemovedInsideItsOwnCallbackSurvivesTheCall) {
    auto* t = Tracked::make();
    scene->addChild(t);
    int aliveDuring = -1;
    // The removal drops the scene's reference while the node's own action is running. Reading
    // `alive` after it shows that the node outlasts the call; the 0 after the step shows that
    // nothing holds it beyond the pass.
    t->runAction(CallFunc::create([&] {
        t->removeFromParent();
        aliveDuring = Tracked::alive;
    }));
    host::step();
    EXPECT_EQ(aliveDuring, 1);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SceneActionTest, ACallbackThatLetsGoOfItsActionKeepsWhatItHoldsUntilItReturns) {
    std::string seen;
    auto text = std::make_shared<std::string>("kept");
    CallFunc* call = nullptr;
    // `call` is captured by reference because it gets its value only after the lambda is built.
    // The release destroys the action that owns this callback, so execute() has to keep the
    // callable alive for *text to be readable on the next line.
    call = CallFunc::create([&call, &seen, text] {
        call->release();  // the last reference
        seen = *text;
    });
    call->retain();
    text.reset();  // the callback's copy is the only one
    host::step();  // the autorelease pool lets go of its reference
    call->execute();
    EXPECT_EQ(seen, "kept");
}

// Stops another node's actions when it goes.
struct StopsOnRelease {
    Node* other;
    ~StopsOnRelease() { other->stopAllActions(); }
};

TEST_F(SceneActionTest, ActionsStoppedWhileAFrameLetsGoOfOthersAreLetGoInTheSameFrame) {
    auto* a = Node::create();
    auto* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    auto token = std::make_shared<int>(0);
    b->runAction(Sequence::create(DelayTime::create(100), CallFunc::create([token] {}), nullptr));
    auto stopper = std::make_shared<StopsOnRelease>(StopsOnRelease{b});
    // Past the frame's pool drain, so the end of a's sequence lets go of its last reference.
    a->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([stopper] {}), nullptr));
    stopper.reset();
    host::stepFrames(10);
    // A count of 1 means only the local token is left: the copy in b's callback has gone along
    // with its sequence.
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(b), 0u);
    // Entries emptied this way serve the next actions.
    bool ran = false;
    b->runAction(CallFunc::create([&] { ran = true; }));
    host::step();
    EXPECT_TRUE(ran);
}

TEST_F(SceneActionTest, WorkOnANodeThatIsNotRunningWaits) {
    auto* n = Node::create();
    n->retain();
    int ticks = 0;
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    n->schedule([&](float) { ++ticks; }, 0.f, "t");
    host::stepFrames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.f);
    // The action and the timer start counting only here. Ten passes give ten ticks and 10 units of
    // the 60, with nothing made up for the passes spent waiting.
    scene->addChild(n);
    host::stepFrames(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(n->getPositionX(), 10.f, 1e-3);
    n->release();
}

TEST_F(SceneActionTest, PauseIsNotCountedAndDoesNotCascade) {
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    child->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    parent->pause();
    // The second pause adds nothing, as the single resume() below undoes both. The child keeps its
    // own pace of one unit a pass meanwhile.
    parent->pause();
    host::stepFrames(6);
    EXPECT_FLOAT_EQ(parent->getPositionX(), 0.f);
    EXPECT_NEAR(child->getPositionX(), 6.f, 1e-3);
    parent->resume();
    host::stepFrames(6);
    EXPECT_NEAR(parent->getPositionX(), 6.f, 1e-3);
    // A paused node stays paused across leaving and joining the tree.
    parent->pause();
    parent->retain();
    // Passing false skips the cleanup, so the action stays attached, and the extra reference keeps
    // the node alive outside the tree.
    parent->removeFromParent(false);
    scene->addChild(parent);
    parent->release();
    host::stepFrames(6);
    EXPECT_NEAR(parent->getPositionX(), 6.f, 1e-3);
}

TEST_F(SceneActionTest, EqualZChildReorderedLaterComesLast) {
    auto* a = Node::create();
    auto* b = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 1);
    // a already has this z, yet setting it again moves a behind b among the equals.
    a->setLocalZOrder(1);
    auto kids = scene->getChildren();
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[1], a);
}

TEST_F(SceneActionTest, SeekByNameIsPreOrderAndStartsWithTheNodeItself) {
    auto* root = Node::create();
    root->setName("x");
    auto* a = Node::create();
    a->setName("a");
    auto* deep = Node::create();
    deep->setName("x");
    a->addChild(deep);
    root->addChild(a);
    EXPECT_EQ(root->seekByName("x"), root);
    EXPECT_EQ(a->seekByName("x"), deep);
    // Only direct children count here, and root's one child is named "a". findByPath takes one
    // name per level, starting below root.
    EXPECT_EQ(root->getChildByName("x"), nullptr);
    EXPECT_EQ(root->findByPath("a/x"), deep);
}

TEST_F(SceneActionTest, TransformsFollowAnchorScaleAndRotation) {
    auto* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(Vec2(200, 100));
    scene->addChild(n);
    Vec2 w = n->convertToWorldSpace(Vec2(0, 0));
    EXPECT_FLOAT_EQ(w.x, 150.f);
    EXPECT_FLOAT_EQ(w.y, 75.f);
    n->setScaleX(-1);
    // Mirroring about the centred anchor swaps the edges at x = 150 and 250. The box must still
    // start at the lower one and have a positive width.
    Rect bb = n->getBoundingBox();
    EXPECT_FLOAT_EQ(bb.size.width, 100.f);
    EXPECT_FLOAT_EQ(bb.origin.x, 150.f);
    n->setScaleX(1);
    n->setRotation(90);  // clockwise
    // Local (100, 25) lies 50 to the right of the anchor point (50, 25); a clockwise quarter turn
    // puts it 50 below, at (200, 50).
    Vec2 p = n->convertToWorldSpace(Vec2(100, 25));
    EXPECT_NEAR(p.x, 200.f, 1e-3);
    EXPECT_NEAR(p.y, 50.f, 1e-3);
    Vec2 back = n->convertToNodeSpace(p);
    EXPECT_NEAR(back.x, 100.f, 1e-3);
}

TEST_F(SceneActionTest, CascadeOpacityOnlyWhenTheParentCascades) {
    auto* p = Node::create();
    auto* c = Node::create();
    p->addChild(c);
    p->setOpacity(128);
    EXPECT_EQ(c->getDisplayedOpacity(), 255);
    p->setCascadeOpacityEnabled(true);
    EXPECT_EQ(c->getDisplayedOpacity(), 128);
}

// ---- scene stack

struct ProbeScene : Scene {
    static std::vector<std::string>* events;
    static int alive;
    std::string tag;
    ProbeScene() { ++alive; }
    ~ProbeScene() override { --alive; if (events) events->push_back(tag + ":dtor"); }
    static ProbeScene* make(const std::string& t) {
        auto* s = new ProbeScene();
        s->tag = t;
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override { Scene::onEnter(); events->push_back(tag + ":enter"); }
    void onExit() override { Scene::onExit(); events->push_back(tag + ":exit"); }
    void cleanup() override { Scene::cleanup(); events->push_back(tag + ":cleanup"); }
};
std::vector<std::string>* ProbeScene::events = nullptr;
int ProbeScene::alive = 0;

class SceneStackTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ProbeScene::events = &events;
    }
    void TearDown() override {
        // The base goes first so that a scene destroyed during it can still write to the list,
        // which lives as long as the fixture.
        EngineTest::TearDown();
        ProbeScene::events = nullptr;
    }
    std::vector<std::string> events;
};

TEST_F(SceneStackTest, SwitchHappensAtTheEndOfThePassAndPopDestroysThere) {
    auto* d = Director::getInstance();
    auto* a = ProbeScene::make("a");
    d->runWithScene(a);
    host::step();
    EXPECT_EQ(d->getRunningScene(), a);
    auto* b = ProbeScene::make("b");
    d->pushScene(b);
    EXPECT_EQ(d->getRunningScene(), a);  // still the old one
    host::step();
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(events, (std::vector<std::string>{"a:enter", "a:exit", "b:enter"}));  // push: no cleanup
    events.clear();
    // A pop is only a request as well: both scenes stay alive until the step, where b is left,
    // cleaned up and destroyed before a enters again.
    d->popScene();
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(ProbeScene::alive, 2);
    host::step();
    EXPECT_EQ(events, (std::vector<std::string>{"b:exit", "b:cleanup", "b:dtor", "a:enter"}));
    EXPECT_EQ(ProbeScene::alive, 1);
}

TEST_F(SceneStackTest, ReplaceCleansUpAndFreesTheOldScenePushKeepsIt) {
    struct Case { const char* request; std::vector<std::string> events; bool oldTimerKept; };
    const Case cases[] = {
        {"replace", {"a:exit", "a:cleanup", "a:dtor", "b:enter"}, false},
        {"push", {"a:exit", "b:enter"}, true},
    };
    for (const auto& c : cases) {
        host::resetRuntime();
        // Cleared after the reset, which may destroy scenes of the previous case and so add
        // entries.
        events.clear();
        auto* d = Director::getInstance();
        auto* a = ProbeScene::make("a");
        d->runWithScene(a);
        auto* n = Node::create();
        a->addChild(n);
        // Keeps n beyond its scene, which a replace destroys, so that isScheduled can still be
        // asked. The timer goes with the cleanup; a push does none, so there it stays.
        n->retain();
        n->schedule([](float) {}, 0.1f, "t");
        host::step();
        events.clear();
        if (std::string(c.request) == "replace") d->replaceScene(ProbeScene::make("b"));
        else d->pushScene(ProbeScene::make("b"));
        EXPECT_EQ(d->getRunningScene(), a) << c.request;  // until the end of the pass
        host::step();
        EXPECT_EQ(events, c.events) << c.request;
        EXPECT_EQ(n->isScheduled("t"), c.oldTimerKept) << c.request;
        n->release();
    }
}

TEST_F(SceneStackTest, CoveredSceneStandsStillAndResumes) {
    auto* d = Director::getInstance();
    auto* a = ProbeScene::make("a");
    auto* n = Node::create();
    a->addChild(n);
    d->runWithScene(a);
    host::step();
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    host::stepFrames(6);
    d->pushScene(ProbeScene::make("b"));
    host::stepFrames(30);
    // The pass of the push still runs the old scene before its switch.
    EXPECT_NEAR(n->getPositionX(), 7.f, 1e-3);
    d->popScene();
    // The pass of the pop still runs b, so 6 of these 7 passes move n: 7 + 6 = 13.
    host::stepFrames(7);  // the switch pass, then 6 more
    EXPECT_NEAR(n->getPositionX(), 13.f, 1e-3);
}

TEST_F(SceneStackTest, PushedAndPoppedBeforeRunningNeverEnters) {
    auto* d = Director::getInstance();
    d->runWithScene(ProbeScene::make("a"));
    host::step();
    events.clear();
    d->pushScene(ProbeScene::make("b"));
    // Both requests fall within one pass, so at its end a is still the scene to run. It gets no
    // exit, and b goes without enter, exit or cleanup.
    d->popScene();
    host::step();
    EXPECT_EQ(events, (std::vector<std::string>{"b:dtor"}));
    d->popScene();  // one scene: refused
    EXPECT_TRUE(assertSink().contains("popScene"));
}

TEST_F(SceneStackTest, NotificationNodeSurvivesSwitches) {
    auto* d = Director::getInstance();
    auto* note = Node::create();
    d->setNotificationNode(note);
    EXPECT_FALSE(note->isRunning());
    // Setting the node does not enter it, so the test does. It belongs to no scene, and the
    // replace below therefore sends it no exit.
    note->onEnter();
    d->runWithScene(ProbeScene::make("a"));
    host::step();
    d->replaceScene(ProbeScene::make("b"));
    host::step();
    EXPECT_TRUE(note->isRunning());
    note->runAction(MoveBy::create(0.1f, Vec2(6, 0)));
    host::stepFrames(6);
    EXPECT_FLOAT_EQ(note->getPositionX(), 6.f);
}

}  // namespace
