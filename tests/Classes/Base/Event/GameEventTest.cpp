/*
 * Exercises how a GameEvent is delivered to its own handler and to registered listeners. Test
 * events and Owner listeners write to one shared trace, so a single comparison shows both who was
 * called and in what order. The post helper creates an event, hands it to the autorelease pool and
 * fires it. Several tests change the set of listeners while a delivery is running, by deleting an
 * owner or registering a new one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/Event/GameEvent.h"
#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"

namespace {

// Emptied in SetUp and again between the posts of a test, so that each expectation covers one
// post.
std::vector<std::string> g_trace;

class PingEvent : public GameEvent {
public:
    PingEvent() : GameEvent(typeid(PingEvent)) {}
    void handle() override { g_trace.push_back("handle:Ping"); }
};

// An action event whose own handler posts a further event.
class ChainEvent : public GameEvent {
public:
    ChainEvent() : GameEvent(typeid(ChainEvent)) {}
    void handle() override {
        g_trace.push_back("handle:Chain");
        // The inner event is posted from inside handle(), so it is delivered in full before the
        // outer event reaches its listeners: handle:Chain, handle:Ping, b:ping, a:chain.
        auto* inner = new PingEvent();
        inner->autorelease();
        inner->happen();
    }
};

template <class E>
void post() {
    auto* e = new E();
    e->autorelease();
    e->happen();
}

struct Owner {
    std::string name;
    explicit Owner(std::string n) : name(std::move(n)) {}
    // The registered lambdas capture this, so they have to be gone before the owner's memory is.
    ~Owner() { GameEvent::removeAllGameEventListener(this); }
    void listen(const std::type_info& t, const std::string& tag) {
        GameEvent::addGameEventListener(t, this, [this, tag](engine::EventCustom*) { g_trace.push_back(name + ":" + tag); });
    }
};

class GameEventTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        g_trace.clear();
    }
};

TEST_F(GameEventTest, NamesDifferPerClass) {
    EXPECT_NE(GameEvent::eventNameOf(typeid(PingEvent)), GameEvent::eventNameOf(typeid(ChainEvent)));
    PingEvent p;
    EXPECT_EQ(p.getEventName(), GameEvent::eventNameOf(typeid(PingEvent)));
}

TEST_F(GameEventTest, HandleRunsEvenWithoutListeners) {
    post<PingEvent>();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"handle:Ping"}));
    EXPECT_TRUE(engine::logSink().lines().empty());
}

TEST_F(GameEventTest, OwnersHearInRegistrationOrderAndOnlyTheirClass) {
    Owner a("a"), b("b");
    b.listen(typeid(PingEvent), "ping");
    // b registers before a although a is constructed first, so the expected order can come from
    // registration alone.
    a.listen(typeid(PingEvent), "ping");
    a.listen(typeid(ChainEvent), "chain");
    post<PingEvent>();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"handle:Ping", "b:ping", "a:ping"}));
    GameEvent::removeGameEventListener(typeid(PingEvent), &a);
    g_trace.clear();
    post<ChainEvent>();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"handle:Chain", "handle:Ping", "b:ping", "a:chain"}));
}

TEST_F(GameEventTest, SecondRegistrationIsRefusedAndTheFirstStays) {
    Owner a("a");
    a.listen(typeid(PingEvent), "first");
    a.listen(typeid(PingEvent), "second");
    // A refusal shows up as a line in the assert sink and the run goes on.
    EXPECT_TRUE(engine::assertSink().hasLine("同一个对象中不可以重复添加同一个事件的监听"));
    post<PingEvent>();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"handle:Ping", "a:first"}));
    // One removal is enough to silence the owner, which shows that no second registration was kept
    // behind the first.
    GameEvent::removeGameEventListener(typeid(PingEvent), &a);
    g_trace.clear();
    post<PingEvent>();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"handle:Ping"}));
}

TEST_F(GameEventTest, OwnerDestroyedDuringDeliveryIsNotCalledAgain) {
    // The victim lives on the heap so that a handler can delete it in mid-delivery. The killer
    // must register first, otherwise the victim would already have been called.
    auto* victim = new Owner("victim");
    Owner killer("killer");
    GameEvent::addGameEventListener(typeid(PingEvent), &killer, [&](engine::EventCustom*) {
        g_trace.push_back("killer");
        delete victim;
        victim = nullptr;
    });
    victim->listen(typeid(PingEvent), "ping");
    post<PingEvent>();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"handle:Ping", "killer"}));
}

TEST_F(GameEventTest, OwnerRegisteredInsideAHandlerMissesThatEvent) {
    Owner a("a");
    Owner* late = nullptr;
    GameEvent::addGameEventListener(typeid(ChainEvent), &a, [&](engine::EventCustom*) {
        late = new Owner("late");
        late->listen(typeid(PingEvent), "ping");
        post<PingEvent>();
    });
    post<ChainEvent>();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"handle:Chain", "handle:Ping", "handle:Ping"}));
    g_trace.clear();
    post<PingEvent>();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"handle:Ping", "late:ping"}));
    delete late;
}

TEST_F(GameEventTest, RemovingAnUnknownOwnerDoesNothing) {
    // The address of a plain int serves as an owner that never registered.
    int nobody = 0;
    GameEvent::removeAllGameEventListener(&nobody);
    GameEvent::removeGameEventListener(typeid(PingEvent), &nobody);
    EXPECT_TRUE(engine::assertSink().lines().empty());
}

TEST_F(GameEventTest, EventLivesUntilTheEndOfThePass) {
    struct Probe : GameEvent {
        // Points to the test's own local, which stays readable after the destructor has written to
        // it.
        bool* alive;
        explicit Probe(bool* a) : GameEvent(typeid(Probe)), alive(a) { *alive = true; }
        ~Probe() override { *alive = false; }
        void handle() override {}
    };
    bool alive = false;
    auto* e = new Probe(&alive);
    e->autorelease();
    e->happen();
    EXPECT_TRUE(alive);
    engine::host::step();
    EXPECT_FALSE(alive);
}

}  // namespace
