/*
 * Declares a scroll bar that is tied to one scroll view and one direction when it is created. The
 * create functions are the way in, since the constructor is protected and myInit has to run before
 * any other method is of use. After that the bar follows the view by itself through update, and an
 * owner can watch touches through a single callback.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"

enum class SclBarDirection { VERTICAL = 1, HORIZONTAL = 2 };

// A draggable bar beside a list: the thumb's length shows how much of the
// content is visible, and dragging or touching the track moves the content.
// The scroll view is not retained; it lives in the same node tree.
class ScrollBar : public engine::Layer {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2 };
    using TouchCallback = std::function<void(ScrollBar*, TouchEventType)>;

    static ScrollBar* create(const std::string& trackFile, const std::string& thumbFile,
                             engine::ui::ScrollView* scrollView, SclBarDirection direction);
    static ScrollBar* create(engine::ui::ImageView* track, engine::ui::ImageView* thumb,
                             engine::ui::ScrollView* scrollView, SclBarDirection direction);
    bool myInit(engine::ui::ImageView* track, engine::ui::ImageView* thumb, engine::ui::ScrollView* scrollView,
                SclBarDirection direction);
    std::string getKind() const override { return "ScrollBar"; }

    // Holds one callback; a second call replaces the first.
    void addTouchEventListener(const TouchCallback& callback) { _touchCallback = callback; }
    void updateSlider();
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onEnter() override;
    void onExit() override;

    engine::ui::ImageView* getTrack() const { return _track; }
    engine::ui::ImageView* getThumb() const { return _thumb; }
    bool isDragging() const { return _isDragging; }

protected:
    ScrollBar() = default;
    bool vertical() const { return _direction == SclBarDirection::VERTICAL; }
    // The two overloads let the size and position sums be written once for both directions.
    float axis(const engine::Size& s) const { return vertical() ? s.height : s.width; }
    float axis(const engine::Vec2& p) const { return vertical() ? p.y : p.x; }
    float viewLength() const { return axis(_viewRange); }
    float thumbLength() const { return axis(_thumb->getContentSize()); }
    // The content's scrollable distance: inner container minus the view.
    float scrollable() const;
    // thumbDelta is measured from the thumb's place at the press, kept in _thumbStart.
    void moveContentBy(float thumbDelta);

    engine::ui::ScrollView* _scrollView = nullptr;
    engine::ui::ImageView* _track = nullptr;
    engine::ui::ImageView* _thumb = nullptr;
    SclBarDirection _direction = SclBarDirection::VERTICAL;
    // Content and view lengths less _margin; the thumb's length comes from their ratio.
    engine::Size _contentRange;
    engine::Size _viewRange;
    // True only when the press landed on the thumb itself, not elsewhere on the track.
    bool _isDragging = false;
    // In world coordinates, while _thumbStart is in the bar's own.
    engine::Vec2 _touchStart;
    engine::Vec2 _thumbStart;
    engine::Vec2 _innerStart;
    engine::Size _margin;
    TouchCallback _touchCallback;
    // Set in myInit and null again after onExit.
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
};
