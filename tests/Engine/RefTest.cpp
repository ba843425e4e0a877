/*
 * Checks reference counting with a type that counts its living instances: an object starts with
 * one reference, autorelease gives one back at the end of the pass, and containers hold one for
 * each entry. Stepping a pass drains the pool, and the alive count then shows whether the object
 * was deleted.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Map.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

namespace {

struct Counted : engine::Ref {
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
int Counted::alive = 0;

class RefTest : public testenv::EngineTest {};

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheEndOfThePass) {
    auto* c = new Counted;
    c->autorelease();
    EXPECT_EQ(Counted::alive, 1);
    engine::host::step();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, AutoreleasedTwiceIsReleasedTwiceAtTheDrain) {
    auto* c = new Counted;
    // Brings the count to 2, one for each autorelease below; without it the second release would
    // reach an object already deleted.
    c->retain();
    c->autorelease();
    c->autorelease();
    engine::host::step();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, RetainedObjectSurvivesTheDrain) {
    auto* c = new Counted;
    c->autorelease();
    c->retain();
    engine::host::step();
    ASSERT_EQ(Counted::alive, 1);
    EXPECT_EQ(c->getReferenceCount(), 1u);
    c->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, VectorAndMapHoldOneReferenceEach) {
    auto* a = new Counted;
    {
        engine::Vector<Counted*> v;
        v.pushBack(a);
        engine::Vector<Counted*> copy = v;
        // One reference from new, one from v and one from its copy.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        // Null is refused with an assert line, and the size stays 1.
        v.pushBack(nullptr);
        EXPECT_EQ(v.size(), 1u);
        EXPECT_TRUE(engine::assertSink().contains("null"));
        engine::Map<int, Counted*> m;
        m.insert(2, a);
        m.insert(1, a);
        EXPECT_EQ(m.keys(), (std::vector<int>{1, 2}));
        // Two map entries for the same object count separately: 3 + 2 = 5.
        EXPECT_EQ(a->getReferenceCount(), 5u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
