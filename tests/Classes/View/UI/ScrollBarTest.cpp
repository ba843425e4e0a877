/*
 * Runs a scroll bar and its scroll view in a small scene and checks that they follow each other:
 * content position and length set the thumb, and touches on the thumb or track set the content. A
 * fixture helper builds the pair, and the tests step a frame after changing the content so that
 * the bar can catch up. With a view of 400 the track is 320 long, and thumb offsets are measured
 * from its middle. The last test covers a separate helper that shows and hides the rows of a list
 * by their distance from the visible part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Control/Plot/TeachManager.h"
#include "UiTestSupport.h"
#include "View/UI/ListViewHelper.h"
#include "View/UI/ScrollBar.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Vec2;

// A 200 x 400 vertical list at (100, 100), its bar 8 points right at half height.
class ScrollBarTest : public UiTest {
protected:
    // Both managers are singletons that outlive a test, so a tutorial step or a registered list
    // left in them would act on the next one.
    void TearDown() override {
        if (TeachManager::isInstance()) TeachManager::destroyInstance();
        ListViewHelper::destroyInstance();
        UiTest::TearDown();
    }
    // Adds a new view and bar on each call and steps one frame, after which the thumb has its size
    // and place. A test that calls it twice first removes the earlier pair from the scene.
    void build(float innerLength, bool withChild = true, SclBarDirection dir = SclBarDirection::VERTICAL) {
        view = engine::ui::ScrollView::create();
        bool v = dir == SclBarDirection::VERTICAL;
        view->setDirection(v ? engine::ui::ScrollView::Direction::VERTICAL
                             : engine::ui::ScrollView::Direction::HORIZONTAL);
        view->setContentSize(v ? engine::Size(200, 400) : engine::Size(400, 200));
        view->setPosition(Vec2(100, 100));
        view->setInnerContainerSize(v ? engine::Size(200, innerLength) : engine::Size(innerLength, 200));
        if (withChild) view->addChild(engine::Node::create());
        scene->addChild(view);
        bar = v ? ScrollBar::create("scrollbar/vr_slider_bg.png", "scrollbar/vr_slider.png", view, dir)
                : ScrollBar::create("scrollbar/hr_slider_bg.png", "scrollbar/hr_slider.png", view, dir);
        ASSERT_NE(bar, nullptr);
        // The vertical view spans x 100 to 300 and y 100 to 500, which gives (308, 300). The
        // horizontal one spans x 100 to 500, and its bar lies 8 points below it at (300, 92).
        bar->setPosition(v ? Vec2(308, 300) : Vec2(300, 92));
        scene->addChild(bar);
        engine::host::step();
    }
    // World point of a bar-space position along the axis, on the track.
    Vec2 onTrack(float along) const {
        // Tells the direction from the thumb: in a vertical bar it sits right of the bar's origin.
        // In a horizontal bar this holds only while the thumb is not right of the middle, so take
        // the point before dragging.
        return bar->getPosition() + (bar->getThumb()->getPositionX() > 0 ? Vec2(7, along) : Vec2(along, -7));
    }
    float innerY() const { return view->getInnerContainerPosition().y; }
    // Plain pointers; the scene holds the nodes. After removeFromParent they must not be used
    // until build sets them again, unless the test retained the node itself.
    engine::ui::ScrollView* view = nullptr;
    ScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, ThumbLengthAndVisibility) {
    // L = 400 - 80; K = inner - 80; T = L^2 / K.
    struct Case { float inner; bool child; float thumb; bool visible; };
    // For an inner length of 1000 the thumb is 102400 / 920, about 111.3; for 800 it is about
    // 142.2. At 400 the content just fits, the formula gives the full 320 and the bar hides. A
    // view without children hides its bar too, however long its container is.
    const Case cases[] = {{1000, true, 320.f * 320 / 920, true}, {800, true, 320.f * 320 / 720, true},
                          {400, true, 320, false}, {1000, false, 320, false}};
    for (const auto& c : cases) {
        build(c.inner, c.child);
        EXPECT_NEAR(bar->getThumb()->getContentSize().height, c.thumb, 1e-3) << c.inner;
        EXPECT_EQ(bar->isVisible(), c.visible) << c.inner;
        EXPECT_FLOAT_EQ(bar->getTrack()->getContentSize().height, 320);
        bar->removeFromParent();
        view->removeFromParent();
    }
}

// The sample pictures lie along their bar: a vertical bar is as narrow as a horizontal one is low.
TEST_F(ScrollBarTest, TheSamplePicturesLieAlongTheirBar) {
    struct Case { const char* file; bool vertical; };
    const Case cases[] = {{"scrollbar/vr_slider.png", true}, {"scrollbar/vr_slider_bg.png", true},
                          {"scrollbar/hr_slider.png", false}, {"scrollbar/hr_slider_bg.png", false}};
    for (const Case& c : cases) {
        auto* picture = engine::Sprite::create(c.file);
        ASSERT_NE(picture, nullptr) << c.file;
        engine::Size size = picture->getContentSize();
        EXPECT_EQ(size.height > size.width, c.vertical) << c.file;
    }
    build(1000);
    // Measured again inside a built bar, because there the pictures have been stretched along the
    // axis; the width across it must stay small.
    const engine::Size track = bar->getTrack()->getContentSize();
    EXPECT_LE(track.width, 20.f);
    EXPECT_FLOAT_EQ(track.height, 320);
    EXPECT_LE(bar->getThumb()->getContentSize().width, track.width);
}

TEST_F(ScrollBarTest, ThumbFollowsTheContent) {
    build(1000);
    // T is about 111.3, which leaves 208.7 of travel. The content's range is 1000 - 400 = 600, so
    // p = -450 is three quarters up and the thumb stands a quarter of the travel, 52.2, above the
    // middle. At p = 100 the content is pulled past its end, and the thumb stays at the bottom.
    float T = 320.f * 320 / 920, travel = 320 - T;
    struct Case { float p; float offset; };
    // p = -R shows the top: thumb at the top of the track.
    const Case cases[] = {{-600, travel / 2}, {0, -travel / 2}, {-300, 0}, {-450, travel / 4}, {100, -travel / 2}};
    for (const auto& c : cases) {
        view->setInnerContainerPosition(Vec2(0, c.p));
        engine::host::step();
        EXPECT_NEAR(bar->getThumb()->getPositionY(), c.offset, 1e-3) << c.p;
    }
}

TEST_F(ScrollBarTest, ContentGrowthResizesTheThumb) {
    build(400);
    EXPECT_FALSE(bar->isVisible());
    view->setInnerContainerSize(engine::Size(200, 1600));
    engine::host::step();
    EXPECT_TRUE(bar->isVisible());
    // Starting from content that just fits, growth to 1600 shows the bar and gives a thumb of
    // 102400 / 1520, about 67.4, with no call to the bar itself.
    EXPECT_NEAR(bar->getThumb()->getContentSize().height, 320.f * 320 / 1520, 1e-3);
}

TEST_F(ScrollBarTest, DraggingTheThumbMovesTheContent) {
    build(1000);
    float T = 320.f * 320 / 920, travel = 320 - T;
    std::vector<ScrollBar::TouchEventType> heard;
    bar->addTouchEventListener([&](ScrollBar*, ScrollBar::TouchEventType t) { heard.push_back(t); });
    // A new view shows its top, so the thumb's centre is half the travel above the middle and the
    // touch lands on the thumb.
    Vec2 start = onTrack(travel / 2);
    engine::host::touchBegan(1, start.x, start.y);
    EXPECT_TRUE(bar->isDragging());
    // The offsets count from where the touch began, not from the move before. 50 down gives -600 +
    // 50 * 600 / 208.7 = -456.25. After the overshoot to -400, coming back to half the travel
    // gives -300 at once, so the overshoot is not carried along.
    struct Case { float dy; float inner; };
    // Thumb moved by d moves the content by -d * R / (L - T); it stops at the track's end.
    const Case cases[] = {{-50, -600 + 50 * 600 / travel}, {-travel, 0}, {-400, 0}, {-travel / 2, -300}};
    for (const auto& c : cases) {
        engine::host::touchMoved(1, start.x, start.y + c.dy);
        EXPECT_NEAR(innerY(), c.inner, 1e-2) << c.dy;
    }
    engine::host::touchEnded(1, start.x, start.y - travel / 2);
    engine::host::step();
    EXPECT_NEAR(bar->getThumb()->getPositionY(), 0, 1e-3);
    EXPECT_FALSE(bar->isDragging());
    using E = ScrollBar::TouchEventType;
    // Four moves are heard as four, including the one past the track's end that left the content
    // where it was.
    EXPECT_EQ(heard, (std::vector<E>{E::BEGAN, E::MOVED, E::MOVED, E::MOVED, E::MOVED, E::ENDED}));
}

TEST_F(ScrollBarTest, TouchBesideTheThumbJumps) {
    build(1000);
    float T = 320.f * 320 / 920;
    // At the bottom the thumb covers about -160 to -48.7, so a touch at 100 lies above it and on
    // the track.
    view->jumpToBottom();
    engine::host::step();
    std::vector<ScrollBar::TouchEventType> heard;
    bar->addTouchEventListener([&](ScrollBar*, ScrollBar::TouchEventType t) { heard.push_back(t); });
    // Upper half: the thumb's top edge comes to the touch.
    Vec2 p = onTrack(100);
    engine::host::touchBegan(1, p.x, p.y);
    EXPECT_FALSE(bar->isDragging());
    engine::host::touchMoved(1, p.x, p.y - 40);
    engine::host::touchEnded(1, p.x, p.y - 40);
    engine::host::step();
    // The thumb's centre ends at 100 - 55.7 = 44.3. The later move by 40 changes nothing and is
    // not heard, because a jump does not begin a drag.
    EXPECT_NEAR(bar->getThumb()->getPositionY() + T / 2, 100, 1e-2);
    using E = ScrollBar::TouchEventType;
    EXPECT_EQ(heard, (std::vector<E>{E::BEGAN, E::ENDED}));

    // Lower half (thumb now above): its bottom edge comes to the touch.
    Vec2 q = onTrack(-150);
    // The thumb now covers about -11.3 to 100, so -150 lies below it. Its centre comes to -150 +
    // 55.7 = -94.3, still inside the travel.
    engine::host::tap(q.x, q.y);
    engine::host::step();
    EXPECT_NEAR(bar->getThumb()->getPositionY() - T / 2, -150, 1e-2);
}

TEST_F(ScrollBarTest, HorizontalBarMapsLeftToRight) {
    build(1000, true, SclBarDirection::HORIZONTAL);
    float T = 320.f * 320 / 920, travel = 320 - T;
    // Horizontal content starts with its left end at x = 0, so the thumb starts at the left.
    // Dragging it right over the whole travel moves the content to -600, the opposite sign to the
    // drag, and leaves y alone.
    EXPECT_NEAR(bar->getThumb()->getPositionX(), -travel / 2, 1e-3);
    EXPECT_NEAR(bar->getThumb()->getPositionY(), -7, 1e-3);
    Vec2 start = onTrack(-travel / 2);
    engine::host::touchBegan(1, start.x, start.y);
    engine::host::touchMoved(1, start.x + travel, start.y);
    engine::host::touchEnded(1, start.x + travel, start.y);
    EXPECT_NEAR(view->getInnerContainerPosition().x, -600, 1e-2);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(ScrollBarTest, HiddenBarOrTutorialStepTakesNoTouch) {
    // Content as long as the view hides the bar, so the tap lands where a visible bar would have
    // taken it.
    build(400);
    std::vector<ScrollBar::TouchEventType> heard;
    bar->addTouchEventListener([&](ScrollBar*, ScrollBar::TouchEventType t) { heard.push_back(t); });
    Vec2 p = onTrack(0);
    engine::host::tap(p.x, p.y);
    EXPECT_TRUE(heard.empty());
    bar->removeFromParent();
    view->removeFromParent();

    build(1000);
    bar->addTouchEventListener([&](ScrollBar*, ScrollBar::TouchEventType t) { heard.push_back(t); });
    engine::Node* ok = engine::Node::create();
    TeachManager::getInstance()->addTeachNode("ok_Button", ok);
    TeachManager::getInstance()->setCurrentTeachNode("ok_Button");
    Vec2 q = onTrack(-100);
    engine::host::tap(q.x, q.y);
    EXPECT_TRUE(heard.empty());
    // The point at -100 is on the track below the thumb, so a tap that got through would have
    // moved the content away from -600.
    EXPECT_FLOAT_EQ(innerY(), -600);
    TeachManager::getInstance()->setCurrentTeachNode("");
    engine::host::tap(q.x, q.y);
    // A tap that is taken is heard twice, as its beginning and its end.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ScrollBarTest, BarOutOfTheSceneTakesNoTouch) {
    build(1000);
    // The extra reference keeps the bar alive outside the scene, so the tap would meet a live
    // object if it were still listening. The release at the end gives that reference back.
    bar->retain();
    bar->removeFromParent();
    Vec2 p = onTrack(-100);
    engine::host::tap(p.x, p.y);
    EXPECT_FLOAT_EQ(innerY(), -600);
    bar->release();
}

// Counts the calls instead of showing anything, so the test can see how often each row was told.
struct CountingItem : ListItemWindowObject {
    int shown = 0, hidden = 0;
    void showItem() override { ++shown; }
    void hideItem() override { ++hidden; }
};

TEST_F(ScrollBarTest, ListWindowing) {
    auto* list = engine::ui::ListView::create();
    list->setContentSize(engine::Size(200, 100));
    scene->addChild(list);
    std::vector<CountingItem*> objects;
    for (int i = 0; i < 6; ++i) {
        auto* item = engine::ui::Layout::create();
        item->setContentSize(engine::Size(200, 100));
        auto* o = new CountingItem();
        item->setUserObject(o);
        // The item keeps its own reference to the object. Releasing the creator's leaves the item
        // as the holder, and the pointers in objects are good only while the rows live.
        o->release();
        objects.push_back(o);
        list->pushBackCustomItem(item);
    }
    // Top shown: rows sit at inner y 500..0, the inner container at -500; near means -100..200.
    list->jumpToTop();
    auto* helper = ListViewHelper::getInstance();
    helper->addListView(list);
    // The list is added a second time; the counts below are expected with both calls made.
    helper->addListView(list);
    engine::host::stepFrames(6);
    std::vector<int> shown, hidden;
    for (auto* o : objects) {
        shown.push_back(o->shown);
        hidden.push_back(o->hidden);
    }
    // With the container at -500, the rows at 500 and 400 stand at 0 and -100 and are near, while
    // the row at 300 stands at -200 and is not. Each row was told twice within the six frames, the
    // near ones to show and the others to hide.
    EXPECT_EQ(shown, (std::vector<int>{2, 2, 0, 0, 0, 0}));
    EXPECT_EQ(hidden, (std::vector<int>{0, 0, 2, 2, 2, 2}));
    EXPECT_TRUE(engine::logSink().hasLine("i=1显示"));
    EXPECT_TRUE(engine::logSink().hasLine("i=2隐藏"));
    // From here on the rows may be gone, so the counters are not read again. The helper has to
    // drop a list that has left the scene by itself, and then run further frames with nothing to
    // watch.
    list->removeFromParent();
    engine::host::stepFrames(6);
    EXPECT_EQ(helper->getListViewCount(), 0u);
    engine::host::stepFrames(12);
    EXPECT_EQ(objects.size(), 6u);
}

}  // namespace
