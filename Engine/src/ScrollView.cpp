/*
 * Implements a view that scrolls a larger inner container, and a list that stacks its items in
 * that container. Child calls on the view are forwarded to _inner, and scrolling means moving
 * _inner between the limits given by minX, maxX, minY and maxY. Touches reach handlePress,
 * handleMove and handleRelease either directly or through interceptTouchEvent for widgets inside
 * the view; a release beyond a limit starts an automatic scroll back, which update carries out.
 * ListView calls layoutItems after each change to its items or settings, and that resizes the
 * container and positions every item.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"

namespace engine {
namespace ui {

namespace {
constexpr float kEdgeEps = 1e-3f;
}

ScrollView* ScrollView::create() {
    auto* v = new ScrollView();
    if (v->init()) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

bool ScrollView::init() {
    Layout::init();
    _inner = Layout::create();
    // A reference of the view's own, independent of the child list; the destructor releases it.
    _inner->retain();
    _inner->setName("");
    // The qualified call is needed because the view's own addChild would forward to _inner and add
    // the container to itself.
    Node::addChild(_inner, 0, std::string());
    _clipping = true;
    setTouchEnabled(true);
    return true;
}

ScrollView::~ScrollView() { safeRelease(_inner); }

void ScrollView::addChild(Node* child, int z, const std::string& name) { _inner->addChild(child, z, name); }
void ScrollView::addChild(Node* child, int z, int tag) { _inner->addChild(child, z, tag); }
std::vector<Node*> ScrollView::getChildren() const { return _inner->getChildren(); }
size_t ScrollView::getChildrenCount() const { return _inner->getChildrenCount(); }
Node* ScrollView::getChildByTag(int tag) const { return _inner->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return _inner->getChildByName(name); }
void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container looks like a child of the view from outside, but the forwarding methods depend
    // on it, so it cannot be removed this way.
    if (child == _inner) return;
    _inner->removeChild(child, cleanup);
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

// Usually negative or 0, since setInnerContainerSize keeps the container at least as large as the
// view. A view 100 wide over a container 300 wide gives -200.
float ScrollView::minX() const { return _contentSize.width - _inner->getContentSize().width; }
float ScrollView::minY() const { return _contentSize.height - _inner->getContentSize().height; }

Vec2 ScrollView::clampToLimits(const Vec2& p) const {
    return Vec2(std::min(maxX(), std::max(minX(), p.x)), std::min(maxY(), std::max(minY(), p.y)));
}

// The container never gets smaller than the view. When its height grows from 300 to 400, a y of
// -200 becomes -300, so the top edge stays at 100. The new size must be set before clamping,
// because the limits are computed from it.
void ScrollView::setInnerContainerSize(const Size& s) {
    Size ns(std::max(s.width, _contentSize.width), std::max(s.height, _contentSize.height));
    Size old = _inner->getContentSize();
    Vec2 pos = _inner->getPosition();
    // Keep the content's top edge where it was relative to the view.
    pos.y += old.height - ns.height;
    _inner->setContentSize(ns);
    _inner->setPosition(clampToLimits(pos));
}

void ScrollView::setContentSize(const Size& s) {
    Layout::setContentSize(s);
    // A container now smaller than the view is enlarged, and its position is brought back within
    // the new limits. The check covers a size set before init has created _inner.
    if (_inner) setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::jumpToTop() { stopAutoScroll(); _inner->setPositionY(minY()); }
void ScrollView::jumpToBottom() { stopAutoScroll(); _inner->setPositionY(maxY()); }
void ScrollView::jumpToLeft() { stopAutoScroll(); _inner->setPositionX(maxX()); }
void ScrollView::jumpToRight() { stopAutoScroll(); _inner->setPositionX(minX()); }
// 0 percent is the top and 100 percent gives y = 0. With minY() at -200, 25 percent gives -200 *
// 0.75 = -150.
void ScrollView::jumpToPercentVertical(float p) { stopAutoScroll(); _inner->setPositionY(minY() * (1 - p / 100.f)); }
void ScrollView::jumpToPercentHorizontal(float p) { stopAutoScroll(); _inner->setPositionX(minX() * p / 100.f); }

void ScrollView::scrollToTop(float t, bool a) { startAutoScroll(Vec2(_inner->getPositionX(), minY()), t, a, false); }
void ScrollView::scrollToBottom(float t, bool a) { startAutoScroll(Vec2(_inner->getPositionX(), maxY()), t, a, false); }
void ScrollView::scrollToLeft(float t, bool a) { startAutoScroll(Vec2(maxX(), _inner->getPositionY()), t, a, false); }
void ScrollView::scrollToRight(float t, bool a) { startAutoScroll(Vec2(minX(), _inner->getPositionY()), t, a, false); }
void ScrollView::scrollToPercentVertical(float p, float t, bool a) {
    startAutoScroll(Vec2(_inner->getPositionX(), minY() * (1 - p / 100.f)), t, a, false);
}
void ScrollView::scrollToPercentHorizontal(float p, float t, bool a) {
    startAutoScroll(Vec2(minX() * p / 100.f, _inner->getPositionY()), t, a, false);
}

// The start position is taken from where the container is now, so a new scroll takes over smoothly
// from one still running. The target is used as given, without clamping.
void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated, bool emitScrolling) {
    _autoScrolling = true;
    _autoFrom = _inner->getPosition();
    _autoTo = target;
    _autoTime = time;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
    _autoEmits = emitScrolling;
    unscheduleUpdate();
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    if (!_autoScrolling) return;
    _autoScrolling = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!_autoScrolling) return;
    RefGuard keep(this);
    _autoElapsed += dt;
    // A time of 0 or less finishes in a single step and avoids the division.
    double t = _autoTime <= 0 ? 1.0 : std::min(1.0, _autoElapsed / _autoTime);
    if (_autoElapsed + 1e-6 >= _autoTime) t = 1.0;
    // The attenuated curve starts fast and slows towards the end: halfway through the time, k is 1
    // - 0.5 * 0.5 = 0.75 of the way.
    double k = _autoAttenuated ? 1 - (1 - t) * (1 - t) : t;
    Vec2 old = _inner->getPosition();
    Vec2 p(float(_autoFrom.x + (_autoTo.x - _autoFrom.x) * k), float(_autoFrom.y + (_autoTo.y - _autoFrom.y) * k));
    _inner->setPosition(p);
    // Stopped before the event goes out, so that a scroll started by the callback is not cancelled
    // here.
    if (t >= 1) stopAutoScroll();
    if (_autoEmits && p != old) emit(EventType::SCROLLING);
}

void ScrollView::emit(EventType t) {
    if (!_scrollCallback) return;
    RefGuard keep(this);
    // A copy is called, because the callback may replace _scrollCallback while it is running.
    auto cb = _scrollCallback;
    cb(this, t);
}

void ScrollView::handlePress(Touch* touch) {
    // Touching the view halts a running automatic scroll, including a bounce back.
    stopAutoScroll();
    _pressed = true;
    _dragging = false;
    _touchStart = touch->getLocation();
}

void ScrollView::handleMove(Touch* touch, Widget* sender) {
    if (!_pressed) return;
    Vec2 loc = touch->getLocation();
    if (!_dragging) {
        Vec2 d = loc - touch->getStartLocation();
        // Only the directions the view allows count, so a sideways move in a vertical view never
        // starts a drag.
        bool far = (allowsX() && std::fabs(d.x) > kDragThreshold) || (allowsY() && std::fabs(d.y) > kDragThreshold);
        if (!far) return;
        _dragging = true;
        // The drag is measured from this point and not from the first touch; otherwise the
        // container would jump by the threshold distance on the next move.
        _dragStartTouch = loc;
        _dragStartInner = _inner->getPosition();
        // The row under the finger no longer gets its click.
        if (sender && sender != this) sender->setHighlighted(false);
        return;
    }
    if (sender && sender != this) sender->setHighlighted(false);
    Vec2 move = loc - _dragStartTouch;
    // The position is worked out from the start of the drag each time, not from the last move, so
    // clamping at an edge loses no finger travel.
    Vec2 p = _dragStartInner;
    if (allowsX()) p.x += move.x;
    if (allowsY()) p.y += move.y;
    if (!_bounce) p = clampToLimits(p);
    Vec2 old = _inner->getPosition();
    if (p == old) return;
    _inner->setPosition(p);
    RefGuard keep(this);
    emit(EventType::SCROLLING);
    if (allowsY()) {
        // Edge events mark a crossing, not a position. With minY() at -200, moving from -190 to
        // -200 emits SCROLL_TO_TOP, while going on to -210 does not emit it again, as the old
        // position was already at the edge.
        if (old.y < maxY() - kEdgeEps && p.y >= maxY() - kEdgeEps) emit(EventType::SCROLL_TO_BOTTOM);
        if (old.y > minY() + kEdgeEps && p.y <= minY() + kEdgeEps) emit(EventType::SCROLL_TO_TOP);
    }
    if (allowsX()) {
        if (old.x < maxX() - kEdgeEps && p.x >= maxX() - kEdgeEps) emit(EventType::SCROLL_TO_LEFT);
        if (old.x > minX() + kEdgeEps && p.x <= minX() + kEdgeEps) emit(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::handleRelease() {
    // Remembered before the flags are reset; the reset comes first so that the callbacks below
    // find the view no longer dragging.
    bool wasDragging = _dragging;
    _pressed = false;
    _dragging = false;
    if (!wasDragging) return;
    RefGuard keep(this);
    Vec2 p = _inner->getPosition();
    if (allowsY()) {
        // With minY() at -200, a release at y = -230 emits BOUNCE_TOP and then scrolls back to
        // -200. A release within the limits emits nothing.
        if (p.y > maxY() + kEdgeEps) emit(EventType::BOUNCE_BOTTOM);
        else if (p.y < minY() - kEdgeEps) emit(EventType::BOUNCE_TOP);
    }
    if (allowsX()) {
        if (p.x > maxX() + kEdgeEps) emit(EventType::BOUNCE_LEFT);
        else if (p.x < minX() - kEdgeEps) emit(EventType::BOUNCE_RIGHT);
    }
    // The callbacks may have appended a page; measure again.
    Vec2 now = _inner->getPosition();
    Vec2 target = clampToLimits(now);
    // The way back is linear and emits SCROLLING as it moves, unlike the scrollTo calls, which
    // emit nothing.
    if (target != now) startAutoScroll(target, kBounceBackTime, false, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    bool claimed = Layout::onTouchBegan(touch, event);
    if (claimed) handlePress(touch);
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    // Passing the view itself as sender leaves highlights alone, since there is no inner widget to
    // take a click from.
    handleMove(touch, this);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN: handlePress(touch); break;
        case TouchEventType::MOVED: handleMove(touch, sender); break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: handleRelease(); break;
    }
}

void ScrollView::copySpecialProperties(const Widget* m) {
    Layout::copySpecialProperties(m);
    auto* v = dynamic_cast<const ScrollView*>(m);
    if (!v) return;
    _direction = v->_direction;
    _bounce = v->_bounce;
    _scrollCallback = v->_scrollCallback;
    // The base version is called on purpose: the override would resize and clamp the container,
    // whose size and position are copied directly below.
    Layout::setContentSize(v->getContentSize());
    _inner->setContentSize(v->_inner->getContentSize());
    _inner->setPosition(v->_inner->getPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* m) {
    auto* v = dynamic_cast<const ScrollView*>(m);
    if (!v) return;
    // Only the container's children are cloned, since init has already given this view a
    // container. Children whose cloneNode returns null are left out.
    for (auto* c : v->_inner->getRawChildren())
        if (Node* copy = c->cloneNode()) _inner->addChild(copy, c->getLocalZOrder(), c->getName());
}

// ---- ListView

ListView* ListView::create() {
    auto* v = new ListView();
    if (v->init()) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

bool ListView::init() { return ScrollView::init(); }

void ListView::setDirection(Direction d) {
    ScrollView::setDirection(d);
    // A gravity belonging to the other axis has no meaning after the switch, so it becomes
    // centred; LEFT turns into CENTER_VERTICAL when the list becomes horizontal.
    if (d == Direction::HORIZONTAL && (_gravity == Gravity::LEFT || _gravity == Gravity::RIGHT || _gravity == Gravity::CENTER_HORIZONTAL))
        _gravity = Gravity::CENTER_VERTICAL;
    if (d == Direction::VERTICAL && (_gravity == Gravity::TOP || _gravity == Gravity::BOTTOM || _gravity == Gravity::CENTER_VERTICAL))
        _gravity = Gravity::CENTER_HORIZONTAL;
    layoutItems();
}

void ListView::pushBackCustomItem(Widget* item) {
    if (!item) return;
    _inner->addChild(item);
    layoutItems();
}

void ListView::pushBackCustomItems(const std::vector<Widget*>& items) {
    // All items are added first, so the layout runs once and not once per item.
    for (Widget* item : items)
        if (item) _inner->addChild(item);
    layoutItems();
}

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item) return;
    // Arrival decides among equal z: renew the rows after the slot instead of
    // taking them out, so they get no exit and enter.
    std::vector<Node*> after = _inner->getChildren();
    if (index < 0) index = 0;
    if (size_t(index) > after.size()) index = ssize_t(after.size());
    // Inserting X at 1 into A, B, C leaves B and C here. X is appended, then B and C are renewed
    // behind it, giving A, X, B, C when all have the same z.
    after.erase(after.begin(), after.begin() + index);
    _inner->addChild(item);
    for (auto* n : after) _inner->reorderChild(n, n->getLocalZOrder());
    layoutItems();
}

void ListView::removeItem(ssize_t index) {
    // Gives null for an index out of range or a child that is no Widget, and nothing is removed
    // then. This also covers removeLastItem on an empty list, which passes -1.
    Widget* w = getItem(index);
    if (!w) return;
    _inner->removeChild(w, true);
    layoutItems();
}

void ListView::removeLastItem() { removeItem(ssize_t(_inner->getChildrenCount()) - 1); }

void ListView::removeAllItems() {
    _inner->removeAllChildrenWithCleanup(true);
    layoutItems();
}

Vector<Widget*> ListView::getItems() const {
    Vector<Widget*> v;
    // Children that are no Widget are left out, so positions in this result can differ from those
    // used by getItem and getIndex.
    for (auto* n : _inner->getRawChildren())
        if (auto* w = dynamic_cast<Widget*>(n)) v.pushBack(w);
    return v;
}

Widget* ListView::getItem(ssize_t index) const {
    const auto& kids = _inner->getRawChildren();
    if (index < 0 || size_t(index) >= kids.size()) return nullptr;
    return dynamic_cast<Widget*>(kids[size_t(index)]);
}

ssize_t ListView::getIndex(Widget* item) const {
    const auto& kids = _inner->getRawChildren();
    for (size_t i = 0; i < kids.size(); ++i)
        if (kids[i] == item) return ssize_t(i);
    return -1;
}

void ListView::setItemsMargin(float m) {
    _itemsMargin = m;
    layoutItems();
}

void ListView::setGravity(Gravity g) {
    _gravity = g;
    layoutItems();
}

void ListView::setContentSize(const Size& s) {
    // The view's size has to be set first, as layoutItems measures the items against it.
    ScrollView::setContentSize(s);
    layoutItems();
}

void ListView::layoutItems() {
    // The flag stops a layout that is triggered again by the resizing and positioning below. The
    // null check covers calls made before init has created _inner.
    if (!_inner || _layingOut) return;
    _layingOut = true;
    const auto& kids = _inner->getRawChildren();
    size_t n = kids.size();
    if (_direction == Direction::HORIZONTAL) {
        float total = 0;
        for (auto* k : kids) total += k->getContentSize().width;
        if (n > 1) total += _itemsMargin * float(n - 1);
        setInnerContainerSize(Size(std::max(total, _contentSize.width), _contentSize.height));
        float innerH = _inner->getContentSize().height;
        float left = 0;
        for (auto* k : kids) {
            Size s = k->getContentSize();
            Vec2 a = k->getAnchorPoint();
            float y;
            switch (_gravity) {
                case Gravity::TOP: y = innerH - s.height + a.y * s.height; break;
                case Gravity::BOTTOM: y = a.y * s.height; break;
                default: y = (innerH - s.height) / 2 + a.y * s.height; break;
            }
            // The position is that of the anchor point, so the anchor's share of the width is
            // added to the item's left edge.
            k->setPosition(Vec2(left + a.x * s.width, y));
            left += s.width + _itemsMargin;
        }
    } else {
        float total = 0;
        for (auto* k : kids) total += k->getContentSize().height;
        if (n > 1) total += _itemsMargin * float(n - 1);
        setInnerContainerSize(Size(_contentSize.width, std::max(total, _contentSize.height)));
        float innerW = _inner->getContentSize().width;
        // Items run down from the top edge. Three items 40 high with a margin of 10 in a view 100
        // high need 140, and their lower edges come to y = 100, 50 and 0. If they need less than
        // the view, the free space stays below them.
        float top = _inner->getContentSize().height;
        for (auto* k : kids) {
            Size s = k->getContentSize();
            Vec2 a = k->getAnchorPoint();
            float x;
            switch (_gravity) {
                case Gravity::LEFT: x = a.x * s.width; break;
                case Gravity::RIGHT: x = innerW - s.width + a.x * s.width; break;
                default: x = (innerW - s.width) / 2 + a.x * s.width; break;
            }
            k->setPosition(Vec2(x, top - s.height + a.y * s.height));
            top -= s.height + _itemsMargin;
        }
    }
    _layingOut = false;
}

ssize_t ListView::rowIndexOf(Widget* sender) const {
    // The sender may be nested deep inside an item, so this climbs to the ancestor directly under
    // _inner. A sender outside the container ends at null and gives -1.
    Node* n = sender;
    while (n && n->getParent() != _inner) n = n->getParent();
    if (!n) return -1;
    return getIndex(dynamic_cast<Widget*>(n));
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    RefGuard keep(this);
    // Runs first, because a drag takes the highlight off the sender, and the highlight decides
    // below whether the release counts as a selection.
    ScrollView::interceptTouchEvent(type, sender, touch);
    if (sender == this) return;
    if (type != TouchEventType::BEGAN && type != TouchEventType::ENDED) return;
    ssize_t row = rowIndexOf(sender);
    if (row < 0) return;
    _curSelectedIndex = row;
    if (!_listCallback) return;
    auto cb = _listCallback;
    // The start event goes out on every press on a row; the end event follows only if the sender
    // is still highlighted, so a release after a drag gives none.
    if (type == TouchEventType::BEGAN) cb(this, EventType::ON_SELECTED_ITEM_START);
    else if (sender->isHighlighted()) cb(this, EventType::ON_SELECTED_ITEM_END);
}

void ListView::copySpecialProperties(const Widget* m) {
    ScrollView::copySpecialProperties(m);
    auto* v = dynamic_cast<const ListView*>(m);
    if (!v) return;
    _itemsMargin = v->_itemsMargin;
    _gravity = v->_gravity;
    _listCallback = v->_listCallback;
}

void ListView::copyClonedWidgetChildren(const Widget* m) {
    ScrollView::copyClonedWidgetChildren(m);
    // The clones go straight into _inner without a layout, so one is run for all of them here.
    layoutItems();
}

}  // namespace ui
}  // namespace engine
