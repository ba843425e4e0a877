/*
 * Keeps a thumb on a track in step with a scroll view, in both directions. Each frame update reads
 * the inner container's size and position and places the thumb from them; touches go the other
 * way, moving the inner container through moveContentBy and leaving the thumb for the next update
 * to place. Both paths work along one axis picked by the direction, with 0 as the middle of the
 * bar. A press records the starting positions that later moves are measured from, so onTouchBegan
 * has to come before onTouchMoved.
 */
#include "View/UI/ScrollBar.h"

#include <cmath>
#include <new>

#include "Control/Plot/TeachManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace {
// Serves two tests: whether the content size has changed, and whether the scroll span is too close
// to zero to divide by.
constexpr float kSizeTolerance = 0.00001f;
}

ScrollBar* ScrollBar::create(const std::string& trackFile, const std::string& thumbFile,
                             engine::ui::ScrollView* scrollView, SclBarDirection direction) {
    // A null image from either file is caught by the check in the other overload.
    return create(engine::ui::ImageView::create(trackFile), engine::ui::ImageView::create(thumbFile), scrollView,
                  direction);
}

ScrollBar* ScrollBar::create(engine::ui::ImageView* track, engine::ui::ImageView* thumb,
                             engine::ui::ScrollView* scrollView, SclBarDirection direction) {
    if (!track || !thumb || !scrollView) return nullptr;
    auto* bar = new (std::nothrow) ScrollBar();
    // The bar is autoreleased only once myInit succeeds; a failed one is deleted at once, and
    // deleting null after a failed allocation does nothing.
    if (bar && bar->myInit(track, thumb, scrollView, direction)) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

bool ScrollBar::myInit(engine::ui::ImageView* track, engine::ui::ImageView* thumb,
                       engine::ui::ScrollView* scrollView, SclBarDirection direction) {
    if (!engine::Layer::init()) return false;
    _track = track;
    _thumb = thumb;
    _scrollView = scrollView;
    _direction = direction;
    const engine::Size& view = scrollView->getContentSize();
    // A fifth of the view is taken off along the scrolling axis only. Both ranges lose the same
    // margin, so their difference is still the true scroll distance: view 500 and content 1000
    // give a margin of 100 and ranges of 400 and 900, still 500 apart.
    _margin = vertical() ? engine::Size(0, view.height / 5) : engine::Size(view.width / 5, 0);
    const engine::Size& inner = scrollView->getInnerContainerSize();
    _contentRange = engine::Size(inner.width - _margin.width, inner.height - _margin.height);
    _viewRange = engine::Size(view.width - _margin.width, view.height - _margin.height);

    _track->setScale9Enabled(true);
    _thumb->setScale9Enabled(true);
    const engine::Size trackSize = _track->getContentSize();
    if (vertical()) {
        _track->setContentSize(engine::Size(trackSize.width, _viewRange.height));
        _track->setPosition(engine::Vec2(trackSize.width / 2, 0));
        _thumb->setPositionX(trackSize.width / 2 + 1);
    } else {
        _track->setContentSize(engine::Size(_viewRange.width, trackSize.height));
        _track->setPosition(engine::Vec2(0, -trackSize.height / 2));
        _thumb->setPositionY(-trackSize.height / 2 - 1);
    }
    // An empty list counts as exactly filling the view.
    if (_scrollView->getChildrenCount() == 0) {
        if (vertical())
            _contentRange.height = _viewRange.height;
        else
            _contentRange.width = _viewRange.width;
    }
    addChild(_track, 0);
    // Needs _viewRange and the final _contentRange, so it follows the empty-list correction.
    updateSlider();
    addChild(_thumb, 1);
    scheduleUpdate();

    _touchListener = engine::EventListenerTouchOneByOne::create();
    // Touches still reach other listeners, such as the list under the bar.
    _touchListener->setSwallowTouches(false);
    _touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener,
                                                                                                  this);
    return true;
}

void ScrollBar::updateSlider() {
    // With ranges of 400 and 900 the ratio is 0.444 and the thumb is about 178 long. At a ratio of
    // 1 or more there is nothing to scroll and the bar hides; when the content grows, the same
    // line shows it again.
    float ratio = viewLength() / axis(_contentRange);
    engine::Size size = _thumb->getContentSize();
    if (vertical())
        size.height = viewLength() * ratio;
    else
        size.width = viewLength() * ratio;
    _thumb->setContentSize(size);
    setVisible(ratio < 1);
}

float ScrollBar::scrollable() const {
    return axis(_scrollView->getInnerContainerSize()) - axis(_scrollView->getContentSize());
}

void ScrollBar::update(float) {
    const engine::Size& inner = _scrollView->getInnerContainerSize();
    engine::Size current(inner.width - _margin.width, inner.height - _margin.height);
    if (std::abs(current.width - _contentRange.width) > kSizeTolerance ||
        std::abs(current.height - _contentRange.height) > kSizeTolerance) {
        _contentRange = current;
        if (_scrollView->getChildrenCount() == 0) {
            if (vertical())
                _contentRange.height = _viewRange.height;
            else
                _contentRange.width = _viewRange.width;
        }
        updateSlider();
    }
    float travel = viewLength() - thumbLength();
    // Negative when the content is longer than the view, -500 in the example of 400 and 900, and
    // equal to the inner container's position at the far end of its travel.
    float span = viewLength() - axis(current);
    float p = axis(_scrollView->getInnerContainerPosition());
    // Nothing to scroll: the bar is hidden and the thumb rests in the middle.
    float offset = std::abs(span) > kSizeTolerance ? (p - span / 2) / span * travel : 0.f;
    float limit = travel / 2;
    // Holds the thumb on the track while the container is pulled past its ends.
    if (std::abs(offset) > limit) offset = offset < 0 ? -limit : limit;
    if (vertical())
        _thumb->setPositionY(offset);
    else
        _thumb->setPositionX(offset);
}

void ScrollBar::moveContentBy(float thumbDelta) {
    float travel = viewLength() - thumbLength();
    // A thumb as long as the view has no room to move, and the division below needs a positive
    // travel.
    if (travel <= 0) return;
    // Starts from the position at the press, so thumbDelta is the whole distance since then and
    // not a step. The sign flips: with 500 to scroll over a travel of 222, moving the thumb by
    // +22.2 moves the content by -50.
    float moved = axis(_innerStart) - thumbDelta * scrollable() / travel;
    _scrollView->setInnerContainerPosition(vertical() ? engine::Vec2(0, moved) : engine::Vec2(moved, 0));
}

bool ScrollBar::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isVisible()) return false;
    if (TeachMedium::getInstance()->isTeachNodeTouchEnable("") == 0) return false;
    _thumbStart = _thumb->getPosition();
    _innerStart = _scrollView->getInnerContainerPosition();
    _touchStart = touch->getLocation();
    engine::Vec2 local = convertToNodeSpace(_touchStart);
    if (!_track->getBoundingBox().containsPoint(local)) return false;
    if (_thumb->getBoundingBox().containsPoint(local)) {
        _isDragging = true;
    } else {
        // Jump so the thumb's near end comes to the touch.
        float l = axis(local);
        float delta = l - axis(_thumbStart);
        // Above the middle the thumb's upper end is brought to the touch, below it the lower end.
        // For a 178 long thumb centred at 0, a touch at 150 gives a delta of 150 - 89 = 61. A jump
        // leaves _isDragging false, so later moves of that touch are ignored.
        delta += l > 0 ? -thumbLength() / 2 : thumbLength() / 2;
        moveContentBy(delta);
    }
    if (_touchCallback) _touchCallback(this, TouchEventType::BEGAN);
    return true;
}

void ScrollBar::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!_isDragging) return;
    float d = axis(touch->getLocation() - _touchStart);
    float limit = (viewLength() - thumbLength()) / 2;
    // The limit applies to the thumb's target place, not to the finger's distance, so the content
    // stops at its ends however far the finger goes.
    float t = axis(_thumbStart) + d;
    if (t > limit) t = limit;
    if (t < -limit) t = -limit;
    moveContentBy(t - axis(_thumbStart));
    if (_touchCallback) _touchCallback(this, TouchEventType::MOVED);
}

void ScrollBar::onTouchEnded(engine::Touch*, engine::Event*) {
    _isDragging = false;
    if (_touchCallback) _touchCallback(this, TouchEventType::ENDED);
}

void ScrollBar::onEnter() { engine::Layer::onEnter(); }

void ScrollBar::onExit() {
    // The listener's lambdas hold this bar's pointer, so it is removed on leaving the scene;
    // clearing the member keeps a second exit from removing it twice.
    if (_touchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener = nullptr;
    }
    engine::Layer::onExit();
}
