/*
 * Checks the order in which scene-graph touch listeners are asked against an order worked out
 * afresh from the tree. Each test lets the dispatcher rank its listeners, changes the tree or the
 * listeners, then compares asked() with visitedOrder(), which numbers nodes by visiting the scene
 * and then the notification tree. The table test also sends a real tap and compares the names its
 * callbacks record. The order of steps matters: without a ranking before the change, a ranking
 * that failed to notice the change would go undetected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HostScene.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// The order a touch-down asks the scene-graph listeners, worked out from a full
// visit of both drawn trees: the answer the dispatcher must keep giving however
// the trees changed since its last touch.
std::vector<EventListener*> visitedOrder(EventDispatcher* disp) {
    auto* d = Director::getInstance();
    std::map<Node*, size_t> at;
    // One counter runs through both visits, so nodes in the notification tree get higher numbers
    // than those in the scene and come out in front when sorted high to low.
    size_t i = 0;
    auto number = [&](Node* n) { at[n] = i++; };
    if (d->getRunningScene()) visitInOrder(d->getRunningScene(), number);
    if (d->getNotificationNode()) visitInOrder(d->getNotificationNode(), number);
    std::vector<std::pair<size_t, EventListener*>> ranked;
    for (auto* l : disp->listenersFor(EventListenerTouchOneByOne::LISTENER_ID)) {
        if (l->getFixedPriority() != 0 || !l->isEnabled() || !l->getAssociatedNode() ||
            !l->getAssociatedNode()->isActive())
            continue;
        // A node outside both drawn trees was given no number, so its listener is left out. This
        // is how a removed subtree drops from the expected order.
        auto it = at.find(l->getAssociatedNode());
        if (it != at.end()) ranked.push_back({it->second, l});
    }
    // The node visited last is asked first, hence high to low. The sort must be stable because two
    // listeners on one node share a number and have to keep the order listenersFor gave them.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<EventListener*> out;
    for (auto& r : ranked) out.push_back(r.second);
    return out;
}

// Builds named nodes and listeners under the running scene and records which callbacks run. The
// members are public because the case functions reach them through a TouchOrderTest reference,
// which protected access would refuse.
class TouchOrderTest : public RunningSceneTest {
public:
    Scene* running() { return scene; }
    EventDispatcher* disp() { return Director::getInstance()->getEventDispatcher(); }
    std::vector<EventListener*> asked() {
        std::vector<EventListener*> out;
        for (auto* l : disp()->touchListenersInOrder())
            if (l->getFixedPriority() == 0) out.push_back(l);
        return out;
    }
    EventListenerTouchOneByOne* listen(Node* n, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        // Returning false claims nothing, so the touch goes on to the next listener and one tap
        // records the whole order in calls.
        l->onTouchBegan = [this, name](Touch*, Event*) {
            calls.push_back(name);
            return false;
        };
        disp()->addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
    Node* child(Node* parent, int z, const std::string& name) {
        Node* n = Node::create();
        parent->addChild(n, z, name);
        return n;
    }
    std::vector<std::string> calls;
};

// Each case changes the tree after a touch already ranked it; the next touch
// must follow the change.
TEST_F(TouchOrderTest, OrderFollowsEveryKindOfTreeChange) {
    struct Tree {
        Node *a, *b, *c, *a1, *a2, *b1;
    };
    struct Case {
        const char* name;
        std::function<void(Tree&, TouchOrderTest&)> change;
        std::vector<std::string> expected;  // touch-down order after the change
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Tree&, TouchOrderTest&) {}, {"c", "b1", "b", "a2", "a1", "a"}},
        {"z raised to the front", [](Tree& t, TouchOrderTest&) { t.a->setLocalZOrder(10); },
         {"a2", "a1", "a", "c", "b1", "b"}},
        {"the same z again goes behind later arrivals", [](Tree& t, TouchOrderTest&) { t.a->setLocalZOrder(0); },
         {"c", "a2", "a1", "a", "b1", "b"}},
        {"child behind its parent", [](Tree& t, TouchOrderTest&) { t.b1->setLocalZOrder(-1); },
         {"c", "b", "b1", "a2", "a1", "a"}},
        {"reorderChild", [](Tree& t, TouchOrderTest&) { t.a->reorderChild(t.a1, 5); },
         {"c", "b1", "b", "a1", "a2", "a"}},
        {"removed node", [](Tree& t, TouchOrderTest&) { t.b->removeFromParent(); }, {"c", "a2", "a1", "a"}},
        {"moved under another parent",
         [](Tree& t, TouchOrderTest&) {
             // The extra reference keeps c alive between leaving the scene and joining a1. With z
             // -3 it is then visited after a but before a1, so it is asked between them.
             t.c->retain();
             t.c->removeFromParent();
             t.a1->addChild(t.c, -3);
             t.c->release();
         },
         {"b1", "b", "a2", "a1", "c", "a"}},
        {"new node in front",
         [](Tree&, TouchOrderTest& f) { f.listen(f.child(f.running(), 7, "d"), "d"); },
         {"d", "c", "b1", "b", "a2", "a1", "a"}},
        {"paused node left out, then back",
         [](Tree& t, TouchOrderTest&) {
             t.b->pause();
             t.b->resume();
             t.a2->pause();
         },
         {"c", "b1", "b", "a1", "a"}},
        {"a second listener on one node keeps registration order",
         [](Tree& t, TouchOrderTest& f) { f.listen(t.b, "b'"); }, {"c", "b1", "b", "b'", "a2", "a1", "a"}},
        {"listener removed and another added",
         [](Tree& t, TouchOrderTest& f) {
             f.disp()->removeEventListenersForTarget(t.c);
             f.listen(t.a, "a'");
         },
         {"b1", "b", "a2", "a1", "a", "a'"}},
        {"subtree moved into the notification tree",
         [](Tree& t, TouchOrderTest&) {
             Node* note = Node::create();
             Director::getInstance()->setNotificationNode(note);
             // The notification node is entered by hand before a joins it, and the loop below
             // exits it by hand to match.
             note->onEnter();
             t.a->retain();
             t.a->removeFromParent();
             note->addChild(t.a);
             t.a->release();
         },
         {"a2", "a1", "a", "c", "b1", "b"}},
        {"another scene runs",
         [](Tree&, TouchOrderTest& f) {
             Scene* other = Scene::create();
             f.listen(f.child(other, 0, "o"), "o");
             Director::getInstance()->replaceScene(other);
             host::step();
             host::step();
         },
         {"o"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset runtime and its own scene, so a change made by one case
        // can't affect the order seen in the next.
        host::resetRuntime();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        host::step();
        Tree t;
        // The visit numbers this tree scene 0, a 1, a1 2, a2 3, b 4, b1 5, c 6. Read backwards,
        // that gives c, b1, b, a2, a1, a, the order every case starts from.
        t.a = child(scene, 0, "a");
        t.b = child(scene, 0, "b");
        t.c = child(scene, 1, "c");
        t.a1 = child(t.a, 0, "a1");
        t.a2 = child(t.a, 2, "a2");
        t.b1 = child(t.b, 0, "b1");
        for (Node* n : {t.a, t.b, t.c, t.a1, t.a2, t.b1}) listen(n, n->getName());
        // This first call makes the dispatcher rank the starting tree. Stopping here on a mismatch
        // keeps a bad start from being blamed on the change.
        ASSERT_EQ(asked(), visitedOrder(disp()));
        c.change(t, *this);
        EXPECT_EQ(asked(), visitedOrder(disp()));
        calls.clear();
        host::tap(5, 5);
        EXPECT_EQ(calls, c.expected);
        if (Node* note = Director::getInstance()->getNotificationNode()) {
            note->onExit();
            Director::getInstance()->setNotificationNode(nullptr);
        }
    }
}

// Seeded random changes between touches, checked against a full visit each time.
TEST_F(TouchOrderTest, RandomChangesKeepTheVisitOrder) {
    std::mt19937 rng(7);
    std::vector<Node*> nodes{scene};
    for (int i = 0; i < 60; ++i) {
        // The cast to int comes before the subtraction because the generator's values are
        // unsigned: 0 - 2 would wrap instead of giving -2. The z range is -2 to 2, narrow enough
        // to produce many ties.
        Node* n = child(nodes[rng() % nodes.size()], int(rng() % 5) - 2, "n" + std::to_string(i));
        nodes.push_back(n);
        if (rng() % 2) listen(n, n->getName());
    }
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Index 0 holds the scene, so starting at 1 keeps the scene itself from being moved or
        // paused.
        Node* n = nodes[1 + rng() % (nodes.size() - 1)];
        switch (rng() % 4) {
            case 0:
                n->setLocalZOrder(int(rng() % 5) - 2);
                break;
            case 1: {  // move under a node outside its own subtree
                Node* to = nodes[rng() % nodes.size()];
                bool inside = false;
                // Walks from the target up to the root. Meeting n on the way means the target is n
                // or lies below it, and the move would make a cycle, so the round leaves the tree
                // as it is.
                for (Node* p = to; p; p = p->getParent()) inside = inside || p == n;
                if (inside) break;
                n->retain();
                n->removeFromParentAndCleanup(false);
                to->addChild(n, int(rng() % 5) - 2);
                n->release();
                break;
            }
            case 2:
                listen(n, n->getName());
                break;
            default:
                // Toggles the pause only when the round divides by three. The other rounds that
                // land here change nothing and check that an unchanged tree keeps its order.
                if (round % 3 == 0) n->isPaused() ? n->resume() : n->pause();
                break;
        }
        ASSERT_EQ(asked(), visitedOrder(disp()));
    }
}

}  // namespace
