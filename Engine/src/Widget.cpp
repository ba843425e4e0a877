/*
 * Turns touches on a widget into highlight changes, touch and click events, and also clones widget
 * trees and applies layout rules. setTouchEnabled() registers a listener that leads into
 * onTouchBegan(), onTouchMoved(), onTouchEnded() and onTouchCancelled(); these inform the parent
 * widgets and then call event methods such as releaseUpEvent(), which run the stored callbacks.
 * The process-wide WidgetHooks can refuse a touch by widget name. clone() copies properties, size
 * and children in a fixed order.
 */
#include "engine/ui/Widget.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Touch.h"

namespace engine {
namespace ui {

WidgetHooks& widgetHooks() {
    static WidgetHooks h;
    return h;
}

// Assigning a fresh set empties each hook at once; with no gate, askGate() then answers 1.
void resetWidgetHooks() { widgetHooks() = WidgetHooks(); }

namespace {
// The answer 0 refuses the touch, 2 lets it through and also calls teachEnd after the release, and
// other values just let it through.
int askGate(const std::string& name) {
    auto& g = widgetHooks().gate;
    return g ? g(name) : 1;
}
}  // namespace

// The new widget is autoreleased, so the caller must retain it or add it to a parent to keep it.
Widget* Widget::create() {
    auto* w = new Widget();
    if (w->init()) {
        w->autorelease();
        return w;
    }
    delete w;
    return nullptr;
}

bool Widget::init() {
    _cascadeOpacity = true;
    _cascadeColor = true;
    return true;
}

Widget::~Widget() {
    // The derived parts are already destroyed here, so virtual calls made by the hook on this
    // pointer reach Widget's own versions.
    if (widgetHooks().widgetRemoved) widgetHooks().widgetRemoved(this);
    if (_touchListener) {
        // The listener's callbacks capture this, so it must leave the dispatcher before the widget
        // is gone. At shutdown the Director may already be gone, hence the check.
        if (Director::isInstance()) Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
}

int Widget::getTeachParameter(const std::string& key) const {
    auto it = _teachParameters.find(key);
    return it == _teachParameters.end() ? 0 : it->second;
}

void Widget::setBright(bool bright) {
    _bright = bright;
    _brightStyle = bright ? BrightStyle::NORMAL : BrightStyle::NONE;
}

void Widget::setSwallowTouches(bool s) {
    _swallowTouches = s;
    if (_touchListener) _touchListener->setSwallowTouches(s);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { _ignoreSize = ignore; }

void Widget::setTouchEnabled(bool enabled) {
    // Enabling twice would otherwise create a second listener and lose the pointer to the first,
    // still registered one.
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        // This is the widget's own reference, given back when touch is turned off or in the
        // destructor.
        _touchListener->retain();
        _touchListener->setSwallowTouches(_swallowTouches);
        _touchListener->onTouchBegan = [this](Touch* t, Event* e) {
            // A handler may remove the widget from its parent, so it is held until the callback
            // has returned.
            RefGuard keep(this);
            return onTouchBegan(t, e);
        };
        _touchListener->onTouchMoved = [this](Touch* t, Event* e) {
            RefGuard keep(this);
            onTouchMoved(t, e);
        };
        _touchListener->onTouchEnded = [this](Touch* t, Event* e) {
            RefGuard keep(this);
            onTouchEnded(t, e);
        };
        _touchListener->onTouchCancelled = [this](Touch* t, Event* e) {
            RefGuard keep(this);
            onTouchCancelled(t, e);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else if (_touchListener) {
        dispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
    }
}

// The point is converted to the widget's own space first, so the test is against a plain rectangle
// from (0, 0) to the content size.
bool Widget::hitTest(const Vec2& p) const {
    Vec2 local = convertToNodeSpace(p);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

// A child that sticks out of a clipping ancestor can be hit only where each such ancestor also
// contains the point.
bool Widget::isClippingParentContainsPoint(const Vec2& p) const {
    for (Node* n = _parent; n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->isClippingForHitTest() && !w->hitTest(p)) return false;
    }
    return true;
}

bool Widget::canBeTouchedAt(const Vec2& p) const {
    if (!isEffectivelyVisible() || !_enabled) return false;
    // One disabled widget among the ancestors blocks the whole subtree; nodes that are not widgets
    // are skipped.
    for (Node* n = _parent; n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && !w->isEnabled()) return false;
    }
    return hitTest(p) && isClippingParentContainsPoint(p);
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = _parent; n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* p = getWidgetParent()) p->interceptTouchEvent(type, sender, touch);
}

// The event climbs from parent to parent until a widget has _propagateTouchEvents off.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (_propagateTouchEvents) propagateTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 p = touch->getLocation();
    if (!canBeTouchedAt(p)) return false;
    // Asked before the sound, the highlight and the parents, so a refused touch leaves no trace.
    if (askGate(_name) == 0) return false;  // falls through, silently
    onPressedSound();
    _touchBeganPosition = p;
    setHighlighted(true);
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _touchMovePosition = touch->getLocation();
    // The highlight follows the finger: sliding off clears it, sliding back sets it again.
    // onTouchEnded() reads it to tell a click from a cancel.
    setHighlighted(canBeTouchedAt(_touchMovePosition));
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the parents were told, so a parent that clears the highlight turns this release
    // into a cancel.
    bool h = _highlight;
    setHighlighted(false);
    if (h) {
        // The gate is asked anew, as its answer may have changed since the press. On 0 neither
        // release nor cancel is reported; on 2 teachEnd runs after the click callback.
        int gate = askGate(_name);
        if (gate == 0) return;
        releaseUpEvent();
        if (gate == 2 && widgetHooks().teachEnd) widgetHooks().teachEnd();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::pushDownEvent() {
    RefGuard keep(this);
    if (_touchEventCallback) {
        // The handler may replace or clear the stored callback while it runs; the local copy keeps
        // the running function alive.
        auto cb = _touchEventCallback;
        cb(this, TouchEventType::BEGAN);
    }
}

void Widget::moveEvent() {
    RefGuard keep(this);
    if (_touchEventCallback) {
        auto cb = _touchEventCallback;
        cb(this, TouchEventType::MOVED);
    }
}

void Widget::releaseUpEvent() {
    RefGuard keep(this);
    if (_touchEventCallback) {
        auto cb = _touchEventCallback;
        cb(this, TouchEventType::ENDED);
    }
    if (_clickEventCallback) {
        auto cb = _clickEventCallback;
        cb(this);
    }
}

void Widget::cancelUpEvent() {
    RefGuard keep(this);
    if (_touchEventCallback) {
        auto cb = _touchEventCallback;
        cb(this, TouchEventType::CANCELED);
    }
}

// ---- cloning

Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copyWidgetProperties(const Widget* m) {
    copyNodeProperties(m);
    _enabled = m->_enabled;
    _bright = m->_bright;
    _brightStyle = m->_brightStyle;
    _propagateTouchEvents = m->_propagateTouchEvents;
    _swallowTouches = m->_swallowTouches;
    _ignoreSize = m->_ignoreSize;
    _teachParameters = m->_teachParameters;
    _touchEventCallback = m->_touchEventCallback;
    _clickEventCallback = m->_clickEventCallback;
    _layoutRules = m->_layoutRules;
    // Comes last, because a listener created here takes its swallow setting from _swallowTouches,
    // copied above.
    setTouchEnabled(m->_touchEnabled);
}

void Widget::copyClonedWidgetChildren(const Widget* m) {
    for (auto* c : m->getRawChildren()) {
        Node* copy = c->cloneNode();
        if (copy) addChild(copy, c->getLocalZOrder(), c->getName());
    }
}

Widget* Widget::clone() const {
    Widget* w = createCloneInstance();
    if (!w) return nullptr;
    // Shared properties go first, as copySpecialProperties() may depend on them: Text lays itself
    // out by _ignoreSize.
    w->copyWidgetProperties(this);
    w->copySpecialProperties(this);
    // Special properties may resize (pictures); the file's size wins.
    w->setContentSize(getContentSize());
    w->copyClonedWidgetChildren(this);
    return w;
}

// ---- layout helper

static void applyRules(Widget* w, const Size& ps) {
    const LayoutRules& r = w->layoutRules();
    // Percent size comes first because the pins below work from the resulting size.
    if (r.usePercentSize) w->setContentSize(Size(r.percentSize.x * ps.width, r.percentSize.y * ps.height));
    Size s = w->getContentSize();
    Vec2 a = w->getAnchorPoint();
    Vec2 pos = w->getPosition();
    if (r.usePercentPosition) pos = Vec2(r.percentPosition.x * ps.width, r.percentPosition.y * ps.height);
    // Stretching needs both pins: in a parent 200 wide with left 10 and right 30, the width
    // becomes 160.
    if (r.pinLeft && r.pinRight && r.stretchWidth) {
        s.width = ps.width - r.left - r.right;
        w->setContentSize(s);
    }
    if (r.pinTop && r.pinBottom && r.stretchHeight) {
        s.height = ps.height - r.top - r.bottom;
        w->setContentSize(s);
    }
    // A mirrored widget has a negative scale but covers the same extent, hence the absolute value.
    float sx = std::abs(w->getScaleX()), sy = std::abs(w->getScaleY());
    // The left pin wins if both are set. With left 10, anchor 0.5, width 160 and scale 1, x is 10
    // + 80 = 90.
    if (r.pinLeft) pos.x = r.left + a.x * s.width * sx;
    else if (r.pinRight) pos.x = ps.width - r.right - (1 - a.x) * s.width * sx;
    // y grows upwards, so the top pin counts down from the parent's height: height 100, top 5,
    // widget height 20 and anchor 0.5 give 85.
    if (r.pinTop) pos.y = ps.height - r.top - (1 - a.y) * s.height * sy;
    else if (r.pinBottom) pos.y = r.bottom + a.y * s.height * sy;
    w->setPosition(pos);
}

void Helper::doLayout(Node* root) {
    if (!root) return;
    Size ps = root->getContentSize();
    for (auto* c : root->getRawChildren()) {
        if (auto* w = dynamic_cast<Widget*>(c))
            if (w->layoutRules().any()) applyRules(w, ps);
        // Recursing after the rules lets grandchildren measure against the child's new size. The
        // root itself is only measured, never moved.
        doLayout(c);
    }
}

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name) {
    // A match that is a plain node, not a Widget, gives null.
    return root ? dynamic_cast<Widget*>(root->seekByName(name)) : nullptr;
}

// Searches depth first, a node before its children, so the root itself can match. Plain nodes are
// passed through.
static Widget* seekTag(Node* n, int tag) {
    if (auto* w = dynamic_cast<Widget*>(n))
        if (w->getTag() == tag) return w;
    for (auto* c : n->getRawChildren())
        if (Widget* r = seekTag(c, tag)) return r;
    return nullptr;
}

Widget* Helper::seekWidgetByTag(Widget* root, int tag) { return root ? seekTag(root, tag) : nullptr; }

}  // namespace ui
}  // namespace engine
