/*
 * Shows part of a larger inner container by moving that container behind a fixed view, and builds
 * a list widget on top of it. Touches on the view arrive through the onTouch methods and those on
 * its descendants through interceptTouchEvent; a press becomes a drag, and timed movement is
 * advanced by update. Child calls on the view are answered by the inner container, so _inner must
 * exist before children, size or position are used. ListView adds item placement, and its public
 * layout calls all run layoutItems directly.
 */
#pragma once
#include <functional>

#include "engine/Vector.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace ui {

// Scrolls an inner container. Only drags emit scroll events; programmatic
// scrolls and jumps are silent.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP, SCROLL_TO_BOTTOM, SCROLL_TO_LEFT, SCROLL_TO_RIGHT, SCROLLING,
        BOUNCE_TOP, BOUNCE_BOTTOM, BOUNCE_LEFT, BOUNCE_RIGHT
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;
    // A press and a drag are separate states; the distance between them keeps a slightly unsteady
    // tap from scrolling the view.
    static constexpr float kDragThreshold = 8.f;
    static constexpr float kBounceBackTime = 0.2f;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;
    std::string getKind() const override { return "ScrollView"; }

    // The view's children are the inner container's.
    using Node::addChild;
    // The using line above is needed because these overrides would otherwise hide Node's shorter
    // addChild forms from callers holding a ScrollView.
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    // Returned by value, so editing the vector does not change the container.
    std::vector<Node*> getChildren() const override;
    size_t getChildrenCount() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    // Default arguments follow the static type of the pointer, so this one should stay equal to
    // the one in Node.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    Layout* getInnerContainer() const { return _inner; }
    void setInnerContainerSize(const Size& s);
    const Size& getInnerContainerSize() const { return _inner->getContentSize(); }
    // Goes straight to the inner node: no clamping to the limits, no event, and a running auto
    // scroll is not stopped.
    void setInnerContainerPosition(const Vec2& p) { _inner->setPosition(p); }
    const Vec2& getInnerContainerPosition() const { return _inner->getPosition(); }
    void setContentSize(const Size& s) override;

    // Only stores the value and leaves the container where it is. Virtual because ListView also
    // has to react to the change.
    virtual void setDirection(Direction d) { _direction = d; }
    Direction getDirection() const { return _direction; }
    void setBounceEnabled(bool e) { _bounce = e; }
    bool isBounceEnabled() const { return _bounce; }
    void setInertiaScrollEnabled(bool e) {}
    void setScrollBarEnabled(bool e) {}

    float minX() const;
    float minY() const;
    // The upper limits are a constant 0, so only minX and minY can vary.
    float maxX() const { return 0; }
    float maxY() const { return 0; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return _autoScrolling; }
    bool isDragging() const { return _dragging; }

    // Holds one callback; a second call replaces the first.
    void addEventListener(const ccScrollViewCallback& cb) { _scrollCallback = cb; }

    // Constant, where Layout returns _clipping: hit tests treat the view as clipping even after
    // setClippingEnabled(false), so a child scrolled outside the rect takes no touch.
    bool isClippingForHitTest() const override { return true; }
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;

protected:
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void handlePress(Touch* touch);
    void handleMove(Touch* touch, Widget* sender);
    void handleRelease();
    // emitScrolling tells movement that follows a drag from a programmatic scroll, which has to
    // stay silent.
    void startAutoScroll(const Vec2& target, float time, bool attenuated, bool emitScrolling);
    void emit(EventType t);
    // HORIZONTAL gives true here and false in allowsY, BOTH gives true in both, and NONE in
    // neither.
    bool allowsX() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }
    bool allowsY() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }
    // Leaves p alone and returns a new point, which the caller has to apply.
    Vec2 clampToLimits(const Vec2& p) const;

    Layout* _inner = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounce = true;
    ccScrollViewCallback _scrollCallback;
    bool _pressed = false, _dragging = false;
    // The touch point is kept for the press and again for the drag start. Pairing the second with
    // the container position of that moment lets a drag begin without a jump.
    Vec2 _touchStart, _dragStartTouch, _dragStartInner;
    bool _autoScrolling = false, _autoAttenuated = false, _autoEmits = false;
    Vec2 _autoFrom, _autoTo;
    float _autoTime = 0;
    double _autoElapsed = 0;
};

// Item positions come from the margin, gravity and direction, so a position set on an item by hand
// lasts only until the next layoutItems.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using ccListViewCallback = std::function<void(Ref*, EventType)>;

    static ListView* create();
    bool init() override;
    std::string getKind() const override { return "ListView"; }

    void pushBackDefaultItem() {}
    void pushBackCustomItem(Widget* item);
    // Appends the items in order and lays the list out once, not once per item.
    void pushBackCustomItems(const std::vector<Widget*>& items);
    void insertCustomItem(Widget* item, ssize_t index);
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    // A new Vector on each call; adding to it or removing from it does not change the list.
    Vector<Widget*> getItems() const;
    Widget* getItem(ssize_t index) const;
    ssize_t getIndex(Widget* item) const;
    void setItemsMargin(float m);
    float getItemsMargin() const { return _itemsMargin; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return _gravity; }
    void setDirection(Direction d) override;
    void refreshView() { layoutItems(); }
    void forceDoLayout() override { layoutItems(); }
    void doLayout() { layoutItems(); }
    // Runs at once despite its name. Nothing is queued, so calling it in a loop lays the list out
    // each time.
    void requestRefreshView() { layoutItems(); }

    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }
    // Stored without a range check and without an event; a caller can set -1 or an index past the
    // end.
    void setCurSelectedIndex(ssize_t i) { _curSelectedIndex = i; }

    using ScrollView::addEventListener;
    // Replaces the list callback and leaves the scroll callback in place. The overload is chosen
    // by the callback's parameter: plain EventType means the list's enum in this class,
    // ScrollView::EventType the scrolling one. A lambda taking auto fits both and is ambiguous.
    void addEventListener(const ccListViewCallback& cb) { _listCallback = cb; }
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void setContentSize(const Size& s) override;

protected:
    Widget* createCloneInstance() const override { return ListView::create(); }
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;
    void layoutItems();
    ssize_t rowIndexOf(Widget* sender) const;

    float _itemsMargin = 0;
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
    // Reads 0 before any selection, the same value as for the first item.
    ssize_t _curSelectedIndex = 0;
    ccListViewCallback _listCallback;
    // Marks a layout in progress, so that size changes made by it need not start another one from
    // inside.
    bool _layingOut = false;
};

// Met in a layout, these load as panels.
using PageView = Layout;
using Slider = Layout;

}  // namespace ui
}  // namespace engine
