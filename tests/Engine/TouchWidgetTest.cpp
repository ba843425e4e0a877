/*
 * Drives host touches through widgets in the running scene and compares what their callbacks
 * record. The early tests cover who claims a touch, what the gate hook lets through and what
 * happens when handlers change the tree; the later ones cover list layout, selection and
 * scrolling. Callbacks append short strings such as "front:0" to a shared log, so one comparison
 * checks both which events fired and their order. Widgets are attached and handlers set before the
 * touch is sent, and the log is cleared where a test checks a second touch separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "TestEnv.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Supplies panels whose position is their lower left corner, and a log that record() fills with
// the widget's name and the number of the event.
class TouchWidgetTest : public RunningSceneTest {
protected:
    Layout* panel(const std::string& name, float x, float y, float w, float h, bool touch = true) {
        auto* p = Layout::create();
        p->setName(name);
        p->setPosition(Vec2(x, y));
        p->setContentSize(Size(w, h));
        p->setTouchEnabled(touch);
        return p;
    }
    void record(Widget* w) {
        // The numbers in the log are 0 for began, 1 for moved, 2 for ended and 3 for canceled. The
        // name is read from the sender, not captured, so a cloned widget that carries this handler
        // logs under its own name.
        w->addTouchEventListener([this](Ref* s, Widget::TouchEventType t) {
            log.push_back(static_cast<Node*>(s)->getName() + ":" + std::to_string(int(t)));
        });
        w->addClickEventListener([this](Ref* s) { log.push_back(static_cast<Node*>(s)->getName() + ":click"); });
    }
    std::vector<std::string> log;
};

TEST_F(TouchWidgetTest, TopmostSwallowingWidgetClaimsAndGetsEveryPhase) {
    auto* back = panel("back", 0, 0, 400, 400);
    auto* front = panel("front", 100, 100, 100, 100);
    scene->addChild(back);
    scene->addChild(front);
    record(back);
    record(front);
    // The point (150, 150) lies in both panels, yet only front logs anything: it was added later
    // and swallows the touch. The point (50, 50) lies in back alone.
    host::tap(150, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"front:0", "front:2", "front:click"}));
    log.clear();
    host::tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"back:0", "back:2", "back:click"}));
}

TEST_F(TouchWidgetTest, EqualZAddedLaterIsAskedFirst) {
    auto* a = panel("a", 0, 0, 100, 100);
    auto* b = panel("b", 0, 0, 100, 100);
    scene->addChild(a);
    scene->addChild(b);
    record(a);
    record(b);
    host::tap(50, 50);
    // Stops the test here if nothing was logged, because front() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "b:0");
    log.clear();
    a->setLocalZOrder(0);  // reordered later: now on top
    host::tap(50, 50);
    EXPECT_EQ(log.front(), "a:0");
}

TEST_F(TouchWidgetTest, DimWidgetsTakeTouchesDisabledOrHiddenDoNot) {
    struct Case { const char* what; void (*setup)(Layout* parent, Layout* w); bool claims; };
    const Case cases[] = {
        {"dim", [](Layout*, Layout* w) { w->setBright(false); }, true},
        {"disabled", [](Layout*, Layout* w) { w->setEnabled(false); }, false},
        {"hidden", [](Layout*, Layout* w) { w->setVisible(false); }, false},
        {"hidden parent", [](Layout* p, Layout*) { p->setVisible(false); }, false},
        {"disabled parent", [](Layout* p, Layout*) { p->setEnabled(false); }, false},
    };
    // Each case builds its own parent and removes it at the end, so a widget left from an earlier
    // case can't take the tap. The parent has touch turned off, which leaves w as the only
    // candidate.
    for (const auto& c : cases) {
        auto* parent = panel("parent", 0, 0, 400, 400, false);
        auto* w = panel("w", 10, 10, 100, 100);
        parent->addChild(w);
        scene->addChild(parent);
        record(w);
        c.setup(parent, w);
        log.clear();
        host::tap(50, 50);
        EXPECT_EQ(!log.empty(), c.claims) << c.what;
        parent->removeFromParent();
    }
}

TEST_F(TouchWidgetTest, GateZeroFallsThroughSilentlyAndTwoEndsTheStepAfterTheCallbacks) {
    auto* back = panel("back", 0, 0, 400, 400);
    auto* btn = Button::create("engine_sample/button.png");
    btn->setName("btn");
    btn->setPosition(Vec2(100, 100));
    scene->addChild(back);
    scene->addChild(btn);
    record(back);
    record(btn);
    std::vector<int> sounds;
    int answer = 0;
    // The gate reads answer by reference, so changing the variable between touches changes the
    // reply. Other names get 1, which lets back react normally when btn is refused.
    widgetHooks().gate = [&](const std::string& name) { return name == "btn" ? answer : 1; };
    widgetHooks().clickSound = [&](int id) { sounds.push_back(id); };
    widgetHooks().teachEnd = [&] { log.push_back("teachEnd"); };
    host::tap(100, 100);
    // With answer 0 the button logs nothing and plays no sound, and the touch carries on to the
    // panel behind it.
    EXPECT_EQ(log, (std::vector<std::string>{"back:0", "back:2", "back:click"}));
    EXPECT_TRUE(sounds.empty());
    log.clear();
    answer = 2;
    // The touch is sent in two halves so that the sound can be checked before the finger lifts.
    // The button has no click sound set here, so the id seen is the one it uses by default.
    host::touchBegan(0, 100, 100);
    EXPECT_EQ(sounds, (std::vector<int>{6015}));  // the sound comes on began
    host::touchEnded(0, 100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"btn:0", "btn:2", "btn:click", "teachEnd"}));
}

TEST_F(TouchWidgetTest, BeganAsksFixedNegativeThenNotificationTreeThenSceneThenFixedPositive) {
    auto* d = Director::getInstance();
    auto* note = Node::create();
    d->setNotificationNode(note);
    note->onEnter();
    auto listener = [this](const std::string& name, bool claims) {
        auto* l = EventListenerTouchOneByOne::create();
        // Without swallowing, a listener that claims the touch doesn't stop it, so one tap can
        // show the complete order.
        l->setSwallowTouches(false);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name);
            return claims;
        };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":end"); };
        return l;
    };
    auto* inScene = Node::create();
    scene->addChild(inScene, 100);  // high z in the scene is still behind the notification tree
    auto* inNote = Node::create();
    note->addChild(inNote, -5);
    auto* disp = d->getEventDispatcher();
    // Registration is deliberately out of order: 11 before 2, the scene before the notification
    // tree, -5 before -10. The expected log can therefore come only from priority and tree
    // position.
    disp->addEventListenerWithFixedPriority(listener("p11", true), 11);
    disp->addEventListenerWithFixedPriority(listener("p2", true), 2);
    disp->addEventListenerWithSceneGraphPriority(listener("scene", true), inScene);
    disp->addEventListenerWithSceneGraphPriority(listener("note", true), inNote);
    disp->addEventListenerWithFixedPriority(listener("m5", false), -5);
    disp->addEventListenerWithFixedPriority(listener("m10", false), -10);
    host::tap(5, 5);
    // The two negative listeners refuse the touch, so they get no end call. The four that claimed
    // it are ended in the order in which they were asked.
    EXPECT_EQ(log, (std::vector<std::string>{"m10", "m5", "note", "scene", "p2", "p11", "note:end", "scene:end",
                                             "p2:end", "p11:end"}));
    note->onExit();
    d->setNotificationNode(nullptr);
}

TEST_F(TouchWidgetTest, GateAnswerAtTheEndDecidesWhatFires) {
    struct Case { int atEnd; std::vector<std::string> log; };
    const Case cases[] = {
        {0, {"w:0"}},
        {1, {"w:0", "w:2", "w:click"}},
        {2, {"w:0", "w:2", "w:click", "teachEnd"}},
    };
    for (const auto& c : cases) {
        auto* w = panel("w", 0, 0, 100, 100);
        scene->addChild(w);
        record(w);
        int answer = 1;
        // The hooks are set again for each case because answer belongs to one pass of the loop,
        // and a lambda from the previous pass would refer to a variable that is gone.
        widgetHooks().gate = [&](const std::string&) { return answer; };
        widgetHooks().teachEnd = [&] { log.push_back("teachEnd"); };
        host::touchBegan(0, 50, 50);
        // The gate said 1 at touch-down, so the widget has already claimed the touch. Only the
        // reply at the end differs: 0 drops both the ended event and the click, without sending
        // canceled in their place.
        answer = c.atEnd;
        host::touchEnded(0, 50, 50);
        EXPECT_EQ(log, c.log) << "answer " << c.atEnd;
        log.clear();
        w->removeFromParent();
    }
}

TEST_F(TouchWidgetTest, DraggingOffGivesCanceledWithoutAskingTheGate) {
    auto* w = panel("w", 0, 0, 100, 100);
    scene->addChild(w);
    record(w);
    int asked = 0;
    widgetHooks().gate = [&](const std::string&) { ++asked; return 1; };
    host::touchBegan(0, 50, 50);
    // The panel covers 0 to 100 on both axes, so (300, 300) is outside it. The move is still
    // delivered because the widget claimed the touch, but lifting there gives canceled and no
    // click. The gate is counted once, for touch-down.
    host::touchMoved(0, 300, 300);
    host::touchEnded(0, 300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"w:0", "w:1", "w:3"}));
    EXPECT_EQ(asked, 1);
}

TEST_F(TouchWidgetTest, FixedNegativePriorityFilterSwallowsEverything) {
    auto* w = panel("w", 0, 0, 100, 100);
    scene->addChild(w);
    record(w);
    auto* filter = EventListenerTouchOneByOne::create();
    filter->setSwallowTouches(true);
    filter->onTouchBegan = [](Touch*, Event*) { return true; };
    // A negative priority is asked before the scene graph, so the filter claims and swallows the
    // touch before the panel is reached. The second tap, with the filter removed, shows that it
    // alone was blocking the panel.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(filter, -10000);
    host::tap(50, 50);
    EXPECT_TRUE(log.empty());
    Director::getInstance()->getEventDispatcher()->removeEventListener(filter);
    host::tap(50, 50);
    EXPECT_FALSE(log.empty());
}

TEST_F(TouchWidgetTest, ListenerAddedInAHandlerMissesThatPhase) {
    auto* w = panel("w", 0, 0, 100, 100);
    scene->addChild(w);
    int lateCalls = 0;
    w->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
        // Only touch-down adds a listener; without this return the ended phase would register
        // another.
        if (t != Widget::TouchEventType::BEGAN) return;
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [&](Touch*, Event*) { ++lateCalls; return false; };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 5);
    });
    // The panel must let the touch pass. If it swallowed it, a listener at priority 5 would not be
    // reached anyway, and a count of 0 would say nothing about when new listeners take effect.
    w->setSwallowTouches(false);
    host::touchBegan(0, 50, 50);
    EXPECT_EQ(lateCalls, 0);
    host::touchEnded(0, 50, 50);
}

TEST_F(TouchWidgetTest, WidgetRemovedInItsOwnHandlerSurvivesIt) {
    auto* w = panel("w", 0, 0, 100, 100);
    scene->addChild(w);
    std::vector<Widget*> removed;
    widgetHooks().widgetRemoved = [&](Widget* x) { removed.push_back(x); };
    unsigned int countInside = 0;
    w->addClickEventListener([&](Ref* s) {
        // Removing the widget gives up its parent's reference in the middle of its own callback.
        // Reading the count afterwards shows that something else still holds the widget until the
        // handler returns.
        static_cast<Node*>(s)->removeFromParent();
        countInside = s->getReferenceCount();
    });
    host::tap(50, 50);
    EXPECT_GE(countInside, 1u);
    EXPECT_TRUE(removed.empty());
    host::step();  // the pass's drain frees it
    EXPECT_EQ(removed, (std::vector<Widget*>{w}));
}

TEST_F(TouchWidgetTest, CheckBoxTogglesAfterTheTouchCallback) {
    auto* c = CheckBox::create("engine_sample/icon.png", "engine_sample/icon.png");
    c->setPosition(Vec2(50, 50));
    scene->addChild(c);
    std::vector<std::string> order;
    c->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
        // During the ended callback the box still reports its old state, so a handler that needs
        // the new state should use the CheckBox event, which comes after the toggle.
        if (t == Widget::TouchEventType::ENDED) order.push_back(c->isSelected() ? "touch:on" : "touch:off");
    });
    c->addEventListener([&](Ref*, CheckBox::EventType t) { order.push_back(t == CheckBox::EventType::SELECTED ? "sel" : "unsel"); });
    host::tap(50, 50);
    EXPECT_EQ(order, (std::vector<std::string>{"touch:off", "sel"}));
}

TEST_F(TouchWidgetTest, CloneKeepsNamesPropertiesAndHandlers) {
    auto* row = panel("root_Panel", 0, 0, 300, 60);
    auto* b = Button::create("engine_sample/button.png");
    b->setName("buy_Button");
    b->setClickSound(6007);
    b->setTeachParameters({{"par1", 3}});
    row->addChild(b);
    // Handlers are attached before cloning so that the copy can take them over. The original row
    // never joins the scene, so whatever is logged later comes from the copy.
    record(b);
    auto* copy = row->clone();
    auto* cb = dynamic_cast<Button*>(copy->getChildByName("buy_Button"));
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(cb->getClickSound(), 6007);
    EXPECT_EQ(cb->getTeachParameter("par1"), 3);
    // A parameter that was never set reads as 0.
    EXPECT_EQ(cb->getTeachParameter("par2"), 0);
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(cb->getContentSize(), Size(120, 40));
    copy->setPosition(Vec2(500, 500));
    scene->addChild(copy);
    host::tap(500, 500);
    EXPECT_EQ(log, (std::vector<std::string>{"buy_Button:0", "buy_Button:2", "buy_Button:click"}));
}

// ---- lists

class ListTest : public TouchWidgetTest {
protected:
    // Puts five rows of height 60 into a view of height 200, so the content is 300 high and there
    // are 100 points to scroll. The tests below take their coordinates from these sizes.
    void SetUp() override {
        TouchWidgetTest::SetUp();
        list = ListView::create();
        list->setContentSize(Size(300, 200));
        list->setPosition(Vec2(0, 0));
        scene->addChild(list);
        for (int i = 0; i < 5; ++i) {
            auto* row = panel("root_Panel", 0, 0, 300, 60);
            auto* b = Button::create("engine_sample/button.png");
            b->setName("buy_Button");
            b->setPosition(Vec2(230, 30));
            row->addChild(b);
            list->pushBackCustomItem(row);
        }
        // The selected index is read at the moment of the event, which lets a test see whether the
        // selection was updated before or after a callback ran.
        list->addEventListener([this](Ref*, ListView::EventType t) {
            log.push_back("list:" + std::to_string(int(t)) + "@" + std::to_string(list->getCurSelectedIndex()));
        });
    }
    ListView* list = nullptr;
};

// Counts how often a row enters and leaves the running tree, which exposes a list that detaches
// and re-attaches rows when it changes.
struct CountingRow : Layout {
    int enters = 0, exits = 0;
    // The row is autoreleased, so a parent has to take it before the pool drains or it is freed.
    static CountingRow* make(const std::string& name) {
        auto* r = new CountingRow();
        r->init();
        r->autorelease();
        r->setName(name);
        r->setContentSize(Size(300, 60));
        return r;
    }
    void onEnter() override { Layout::onEnter(); ++enters; }
    void onExit() override { Layout::onExit(); ++exits; }
};

TEST_F(ListTest, RowsAppendedAtOnceLieAsRowsAppendedOneByOne) {
    for (auto direction : {ScrollView::Direction::VERTICAL, ScrollView::Direction::HORIZONTAL}) {
        auto* one = ListView::create();
        auto* many = ListView::create();
        std::vector<Widget*> batch;
        for (auto* l : {one, many}) {
            l->setDirection(direction);
            l->setContentSize(Size(300, 200));
            l->setItemsMargin(4);
        }
        // Every row is made twice because a widget can have only one parent. The list filled one
        // by one serves as the yardstick, so no positions are written out for either direction.
        for (int i = 0; i < 6; ++i) {
            one->pushBackCustomItem(CountingRow::make("r" + std::to_string(i)));
            batch.push_back(CountingRow::make("r" + std::to_string(i)));
        }
        // The batch now has seven entries but must give six items. If the null took up a slot, the
        // rows from index 2 on would have shifted names and positions.
        batch.insert(batch.begin() + 2, nullptr);  // a row that failed to build is skipped
        many->pushBackCustomItems(batch);
        ASSERT_EQ(many->getItems().size(), 6u);
        EXPECT_EQ(many->getInnerContainerSize(), one->getInnerContainerSize());
        for (ssize_t i = 0; i < 6; ++i) {
            EXPECT_EQ(many->getItem(i)->getName(), one->getItem(i)->getName());
            EXPECT_EQ(many->getItem(i)->getPosition(), one->getItem(i)->getPosition()) << i;
        }
    }
}

TEST_F(ListTest, InsertingARowLeavesTheOtherRowsInTheTree) {
    list->removeAllItems();
    std::vector<CountingRow*> rows;
    for (const char* n : {"a", "b", "c"}) {
        rows.push_back(CountingRow::make(n));
        list->pushBackCustomItem(rows.back());
    }
    struct Case { ssize_t index; std::vector<std::string> order; };
    // The inserts add up, so each expected order includes the rows from the cases before it. Index
    // 99 is past the end and appends the row.
    const Case cases[] = {{0, {"x0", "a", "b", "c"}}, {2, {"x0", "a", "x2", "b", "c"}}, {99, {"x0", "a", "x2", "b", "c", "x99"}}};
    for (const auto& c : cases) {
        list->insertCustomItem(CountingRow::make("x" + std::to_string(c.index)), c.index);
        std::vector<std::string> names;
        for (auto* w : list->getItems()) names.push_back(w->getName());
        EXPECT_EQ(names, c.order) << "insert at " << c.index;
    }
    for (auto* r : rows) {
        // One enter and no exit means the row stayed attached through all three inserts. Taking
        // the rows out and adding them back would raise both counts.
        EXPECT_EQ(r->enters, 1) << r->getName();
        EXPECT_EQ(r->exits, 0) << r->getName();
        EXPECT_TRUE(r->isRunning());
    }
    // Six rows of 60 make the content 360 high, so the newly inserted first row sits at 300.
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), list->getInnerContainerSize().height - 60);
}

TEST_F(ListTest, RowsAreLaidOutTopDownAndTheInnerSizeGrows) {
    // Five rows of 60 give a height of 300. Since y grows upwards, the first row lies at 300 - 60
    // = 240 and the last at 0, and showing the top of the content places the container at 200 -
    // 300 = -100.
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 300));
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), 240.f);
    EXPECT_FLOAT_EQ(list->getItem(4)->getPositionY(), 0.f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -100.f);  // the top shown
    EXPECT_EQ(list->getItem(9), nullptr);
    EXPECT_EQ(list->getIndex(list->getItem(3)), 3);
}

TEST_F(ListTest, SelectionIsSetBeforeTheWidgetCallbackAndKeptByRemoval) {
    // The index is 0 before anything was tapped, so 0 alone doesn't show that the user chose the
    // first row.
    EXPECT_EQ(list->getCurSelectedIndex(), 0);
    auto* b = static_cast<Widget*>(list->getItem(1)->getChildByName("buy_Button"));
    b->addTouchEventListener([&](Ref*, Widget::TouchEventType t) {
        log.push_back("btn:" + std::to_string(int(t)) + "@" + std::to_string(list->getCurSelectedIndex()));
    });
    // Row 1 spans inner y 180..240, shown at -100: view y 80..140.
    host::tap(230, 110);
    // In both phases the list reports first, already with index 1, so a button handler can read
    // the selected index to learn which row it belongs to.
    EXPECT_EQ(log, (std::vector<std::string>{"list:0@1", "btn:0@1", "list:1@1", "btn:2@1"}));
    list->removeAllItems();
    // The index outlives the rows and may point at nothing, so check the result of getItem()
    // before using it.
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
}

TEST_F(ListTest, DragPastEightPointsCancelsTheRowAndEmitsScrollEvents) {
    std::vector<int> events;
    list->addEventListener([&](Ref*, ScrollView::EventType t) { events.push_back(int(t)); });
    auto* row2 = static_cast<Widget*>(list->getItem(2));
    record(row2);
    // At x 50 the touch is clear of the button, which is centred at x 230, so the row itself
    // claims it.
    host::touchBegan(0, 50, 50);  // row 2: inner 120..180 -> view 20..80
    host::touchMoved(0, 50, 55);  // under 8 points: nothing
    EXPECT_TRUE(events.empty());
    host::touchMoved(0, 50, 60);  // drag starts here
    host::touchMoved(0, 50, 160);  // +100: reaches the bottom (y 0)
    host::touchMoved(0, 50, 190);  // beyond
    host::touchEnded(0, 50, 190);
    EXPECT_EQ(log.back(), "root_Panel:3");
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], int(ScrollView::EventType::SCROLLING));
    // Only the presence of this event is checked, since the number of scrolling events around it
    // isn't fixed.
    EXPECT_NE(std::find(events.begin(), events.end(), int(ScrollView::EventType::SCROLL_TO_BOTTOM)), events.end());
    EXPECT_EQ(events.back(), int(ScrollView::EventType::BOUNCE_BOTTOM));
    events.clear();
    // Letting go beyond the edge starts a return to y 0 that is over within twelve frames. The log
    // was cleared first, so what remains comes from that return: scrolling events only, with no
    // second bounce or bottom event.
    host::stepFrames(12);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.f);
    EXPECT_FALSE(events.empty());
    for (int e : events) EXPECT_EQ(e, int(ScrollView::EventType::SCROLLING));
}

TEST_F(ListTest, ProgrammaticScrollsAreSilent) {
    std::vector<int> events;
    list->addEventListener([&](Ref*, ScrollView::EventType t) { events.push_back(int(t)); });
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0.f);
    // The scroll lasts 0.2 seconds, which is twelve host frames, and runs at an even pace: after
    // six frames it is halfway from 0 to -100. That check allows a small error because the
    // position comes from summed float steps.
    list->scrollToTop(0.2f, false);
    host::stepFrames(6);
    EXPECT_NEAR(list->getInnerContainerPosition().y, -50.f, 1e-3);
    host::stepFrames(6);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -100.f);
    // The container can travel from -100 at the top to 0 at the bottom, so 50 percent is -50.
    list->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -50.f);
    EXPECT_TRUE(events.empty());
}

TEST_F(ListTest, InnerSizeNeverBelowTheViewAndKeepsTheTop) {
    auto* sv = ScrollView::create();
    sv->setContentSize(Size(100, 100));
    // A size smaller than the view is raised to the view's size on both axes, here from 50 to 100.
    sv->setInnerContainerSize(Size(50, 50));
    EXPECT_EQ(sv->getInnerContainerSize(), Size(100, 100));
    sv->setInnerContainerSize(Size(100, 300));
    // Growing the content to 300 moves the container to 100 - 300 = -200, so the top edge stays in
    // view and the added height extends below it.
    EXPECT_FLOAT_EQ(sv->getInnerContainerPosition().y, -200.f);
}

}  // namespace
