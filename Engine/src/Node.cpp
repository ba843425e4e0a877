/*
 * Builds the scene tree: nodes own their children by reference count, keep them sorted by z, and
 * turn local coordinates into world ones through the parent chain. A child added to a running
 * parent enters at once and exits before it is detached; these calls also resume or pause its
 * timers, actions and listeners through the Director. The enter, exit and cleanup walks first copy
 * and retain the child list, as a callback may change the tree. Cloning copies properties first
 * and children after.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLProgram.h"
#include "engine/Log.h"

namespace engine {

const Color3B Color3B::WHITE(255, 255, 255), Color3B::BLACK(0, 0, 0), Color3B::RED(255, 0, 0),
    Color3B::GREEN(0, 255, 0), Color3B::BLUE(0, 0, 255), Color3B::YELLOW(255, 255, 0), Color3B::GRAY(166, 166, 166);
const Color4B Color4B::WHITE(255, 255, 255, 255), Color4B::BLACK(0, 0, 0, 255);
const Color4F Color4F::WHITE(1, 1, 1, 1), Color4F::BLACK(0, 0, 0, 1);

// Rounds to two decimals and strips trailing zeros, then a bare point: 1.5 gives "1.5", 3 gives
// "3" and 0.004 gives "0".
std::string formatNumber(double v) {
    double r = std::round(v * 100.0) / 100.0;
    if (r == 0) r = 0;  // no "-0"
    char buf[64];
    snprintf(buf, sizeof buf, "%.2f", r);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

namespace {
uint64_t g_arrival = 0;
// Raised whenever a child is inserted, reordered or detached, so a caller can compare
// treeGeneration() values to notice a changed tree.
uint64_t g_treeGeneration = 0;
Director* director() { return Director::isInstance() ? Director::getInstance() : nullptr; }
}  // namespace

// The result applies o first and this transform second. If this one scales by 2 and o moves by 5
// in x, tx becomes 10 plus this one's own tx.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    AffineTransform r;
    // A node scaled to 0 on one axis has no inverse; the default transform is returned instead of
    // dividing by zero.
    if (det == 0) return r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

Node::Node() {}

Node* Node::create() {
    auto* n = new Node();
    if (n->init()) {
        n->autorelease();
        return n;
    }
    delete n;
    return nullptr;
}

// Children held elsewhere outlive this node, so their parent pointer is cleared before the
// release. The dispatcher and scheduler are told first, as they know this node by its address.
Node::~Node() {
    if (auto* d = director()) {
        if (d->getEventDispatcher()) d->getEventDispatcher()->removeEventListenersForTarget(this);
        if (d->getScheduler()) d->getScheduler()->unscheduleAllForTarget(this);
    }
    for (auto* c : _children) {
        c->_parent = nullptr;
        c->release();
    }
    _children.clear();
    safeRelease(_userObject);
    safeRelease(_glProgram);
}

void Node::setUserObject(Ref* o) {
    // Retained before the old one is released, so setting the same object again cannot free it.
    if (o) o->retain();
    safeRelease(_userObject);
    _userObject = o;
}

void Node::setContentSize(const Size& s) {
    if (s == _contentSize) return;
    _contentSize = s;
    onContentSizeChanged();
}

bool Node::isEffectivelyVisible() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

// Multiplies down the chain for as long as the parents cascade: 128 under a parent showing 128
// gives 64, rounded down. A parent that does not cascade ends the chain.
uint8_t Node::getDisplayedOpacity() const {
    if (_parent && _parent->_cascadeOpacity) return uint8_t(_opacity * _parent->getDisplayedOpacity() / 255);
    return _opacity;
}

Color3B Node::getDisplayedColor() const {
    if (_parent && _parent->_cascadeColor) {
        Color3B p = _parent->getDisplayedColor();
        return Color3B(uint8_t(_color.r * p.r / 255), uint8_t(_color.g * p.g / 255), uint8_t(_color.b * p.b / 255));
    }
    return _color;
}

// ---- children

uint64_t Node::treeGeneration() { return g_treeGeneration; }

// Keeps _children sorted by z and, within one z, by arrival; visitInOrder() relies on that order.
// Inserting z 0 into 0, 0, 1 puts the node at index 2.
void Node::insertChild(Node* child, int z) {
    ++g_treeGeneration;
    child->_localZOrder = z;
    child->_orderOfArrival = ++g_arrival;
    // The newcomer has the latest arrival: it goes after every child of equal or lower z.
    auto pos = std::upper_bound(_children.begin(), _children.end(), z,
                                [](int zz, const Node* n) { return zz < n->_localZOrder; });
    _children.insert(pos, child);
}

void Node::addChild(Node* child) { if (child) addChild(child, child->_localZOrder, child->_name); }
void Node::addChild(Node* child, int z) { if (child) addChild(child, z, child->_name); }
void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    child->_tag = tag;
    addChild(child, z, child->_name);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (!child) {
        assertLog(false, "Node::addChild: the child is null");
        return;
    }
    if (child->_parent) {
        assertLog(false, "Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        assertLog(false, "Node::addChild: a node cannot be its own child");
        return;
    }
    child->_name = name;
    child->retain();
    child->_parent = this;
    insertChild(child, z);
    if (_running) {
        // The parent has already entered, so no later walk would bring the child in.
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (auto* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

// Calls exit and cleanup while the child is still in the tree, so its callbacks can reach the
// parent. A node that is not a child here is left alone.
void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    RefGuard keep(child);
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // A callback may have added or removed children, which makes the first iterator invalid; if
    // the child is already gone, that removal has also done the release.
    it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    ++g_treeGeneration;
    child->_parent = nullptr;
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    // Containers may show another node's children; remove from the real parent.
    if (child->_parent && child->_parent != this) {
        child->_parent->removeChild(child, cleanup);
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> kids = _children;
    // Each child is held until its turn, because removing one may run callbacks that remove
    // another; detachChild() then finds nothing to do.
    for (auto* c : kids) c->retain();
    for (auto* c : kids) {
        detachChild(c, cleanup);
        c->release();
    }
}

// Moves the child without exit or enter calls and without touching its reference count. It gets a
// new arrival number, so it goes last among children of the same z even if z is unchanged.
void Node::reorderChild(Node* child, int z) {
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    insertChild(child, z);
}

void Node::setLocalZOrder(int z) {
    if (_parent) _parent->reorderChild(this, z);
    else {
        _localZOrder = z;
        _orderOfArrival = ++g_arrival;
    }
}

// Searches depth first, so a match deep under an early child wins over a direct child further on.
Node* Node::seekByName(const std::string& name) {
    if (_name == name) return this;
    for (auto* c : _children)
        if (Node* r = c->seekByName(name)) return r;
    return nullptr;
}

const std::string& Node::layoutFileAbove() const {
    static const std::string none;
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_layoutFile.empty()) return n->_layoutFile;
    return none;
}

// Follows names separated by slashes. The first may name this node itself; every other step
// searches the whole subtree below the current node, so "panel/ok" also finds an "ok" several
// levels under "panel". Empty parts are skipped, an empty path gives this node, and a missing name
// gives null.
Node* Node::findByPath(const std::string& path) {
    Node* cur = this;
    size_t start = 0;
    bool first = true;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            Node* found = nullptr;
            if (first && cur->_name == part) found = cur;
            else
                for (auto* c : cur->_children)
                    if ((found = c->seekByName(part))) break;
            cur = found;
            first = false;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

Node* Node::getRootNode() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return n;
}

// ---- running state

void Node::activate() {
    auto* d = director();
    if (!d) return;
    d->getScheduler()->resumeTarget(this);
    d->getActionManager()->resumeTarget(this);
    d->getEventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::deactivate() {
    auto* d = director();
    if (!d) return;
    d->getScheduler()->pauseTarget(this);
    d->getActionManager()->pauseTarget(this);
    d->getEventDispatcher()->pauseEventListenersForTarget(this);
}

// Children enter before the node itself counts as running, so on the way in the deepest nodes
// resume first.
void Node::onEnter() {
    RefGuard keep(this);
    std::vector<Node*> kids = _children;
    for (auto* c : kids) c->retain();
    for (auto* c : kids) {
        // An earlier sibling's callback may have moved this child away or entered it already.
        if (c->_parent == this && !c->_running) c->onEnter();
        c->release();
    }
    _running = true;
    // A node paused by hand stays asleep on entry until resume().
    if (!_paused) activate();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> kids = _children;
    for (auto* c : kids) c->retain();
    for (auto* c : kids) {
        if (c->_parent == this) c->onEnterTransitionDidFinish();
        c->release();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> kids = _children;
    for (auto* c : kids) c->retain();
    for (auto* c : kids) {
        if (c->_parent == this) c->onExitTransitionDidStart();
        c->release();
    }
}

void Node::onExit() {
    RefGuard keep(this);
    _running = false;
    deactivate();
    std::vector<Node*> kids = _children;
    for (auto* c : kids) c->retain();
    for (auto* c : kids) {
        if (c->_parent == this && c->_running) c->onExit();
        c->release();
    }
}

// The flag outlives leaving and re-entering the tree. Only this node is affected; its children
// keep running.
void Node::pause() {
    _paused = true;
    deactivate();
}

void Node::resume() {
    _paused = false;
    // Outside a running tree only the flag is cleared; onEnter() does the waking later.
    if (_running) activate();
}

// Stops actions and timers in the whole subtree. Removing a child without cleanup leaves them
// paused by onExit() instead, ready to resume when the node is added again.
void Node::cleanup() {
    RefGuard keep(this);
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> kids = _children;
    for (auto* c : kids) c->retain();
    for (auto* c : kids) {
        c->cleanup();
        c->release();
    }
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) {
        assertLog(false, "Node::runAction: the action is null");
        return nullptr;
    }
    // Added paused while the node is inactive, so an action given before the node enters begins
    // when activate() resumes it.
    Director::getInstance()->getActionManager()->addAction(action, this, !isActive());
    return action;
}

void Node::stopAllActions() {
    if (auto* d = director()) d->getActionManager()->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* a) {
    if (auto* d = director()) d->getActionManager()->removeAction(a);
}
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) {
    Director::getInstance()->getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) { return Director::getInstance()->getActionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    auto* d = director();
    return d ? d->getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- scheduling

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare this; the destructor unschedules the target so it is not called on a
    // dead node.
    Director::getInstance()->getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                                                            !isActive());
}
void Node::unscheduleUpdate() {
    if (auto* d = director()) d->getScheduler()->unscheduleUpdate(this);
}
void Node::schedule(const SchedulerFunc& fn, float interval, const std::string& key) {
    schedule(fn, interval, REPEAT_FOREVER, 0.f, key);
}
void Node::schedule(const SchedulerFunc& fn, float interval, unsigned int repeat, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(fn, this, interval, repeat, delay, !isActive(), key);
}
void Node::scheduleOnce(const SchedulerFunc& fn, float delay, const std::string& key) {
    schedule(fn, 0.f, 0, delay, key);
}
void Node::unschedule(const std::string& key) {
    if (auto* d = director()) d->getScheduler()->unschedule(key, this);
}
void Node::unscheduleAllCallbacks() {
    auto* d = director();
    if (!d) return;
    d->getScheduler()->unscheduleAllForTarget(this);
    // The scheduler forgets the pause with the timers; keep it for later work.
    if (!isActive()) d->getScheduler()->pauseTarget(this);
}
bool Node::isScheduled(const std::string& key) const {
    auto* d = director();
    return d && d->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

// ---- transforms

AffineTransform Node::getNodeToParentTransform() const {
    // Rotation is in degrees and clockwise, while the matrix turns counter-clockwise, hence the
    // minus.
    float rad = -_rotation * float(M_PI) / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    if (_rotation == 0) { cs = 1; sn = 0; }
    AffineTransform t;
    t.a = cs * _scaleX;
    t.b = sn * _scaleX;
    t.c = -sn * _scaleY;
    t.d = cs * _scaleY;
    float ax = _anchor.x * _contentSize.width, ay = _anchor.y * _contentSize.height;
    // Places the anchor point, not the lower left corner, at _position. With size 100 by 50,
    // anchor 0.5 on both axes, no rotation, scale 2 and position (200, 100), tx is 200 - 100 = 100
    // and ty is 100 - 50 = 50.
    t.tx = _position.x - (t.a * ax + t.c * ay);
    t.ty = _position.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent goes on the left of concat(), so the node's own transform is applied first and
    // the root's last.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }
Vec2 Node::convertToNodeSpace(const Vec2& w) const { return getNodeToWorldTransform().inverse().apply(w); }
Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
    return convertToWorldSpace(p + Vec2(_anchor.x * _contentSize.width, _anchor.y * _contentSize.height));
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& w) const {
    return convertToNodeSpace(w) - Vec2(_anchor.x * _contentSize.width, _anchor.y * _contentSize.height);
}

// Box around all four transformed corners, since rotation can make any of them an extreme: 100 by
// 50 turned by 90 degrees gives 50 by 100.
static Rect boundsOf(const AffineTransform& t, const Size& s) {
    Vec2 p[4] = {t.apply({0, 0}), t.apply({s.width, 0}), t.apply({0, s.height}), t.apply({s.width, s.height})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect Node::getBoundingBox() const { return boundsOf(getNodeToParentTransform(), _contentSize); }
Rect Node::getWorldRect() const { return boundsOf(getNodeToWorldTransform(), _contentSize); }

void Node::setGLProgram(GLProgram* p) {
    if (p) p->retain();
    safeRelease(_glProgram);
    _glProgram = p;
}

// ---- cloning

void Node::copyNodeProperties(const Node* f) {
    // Fields are written directly, so _contentSize changes without onContentSizeChanged(). The
    // user object, pause flag, actions and timers are not copied.
    _name = f->_name;
    // A copy made outside its tree (a list's row) still names the layout it came from.
    _layoutFile = f->layoutFileAbove();
    _tag = f->_tag;
    _localZOrder = f->_localZOrder;
    _position = f->_position;
    _scaleX = f->_scaleX;
    _scaleY = f->_scaleY;
    _rotation = f->_rotation;
    _anchor = f->_anchor;
    _contentSize = f->_contentSize;
    _visible = f->_visible;
    _opacity = f->_opacity;
    _color = f->_color;
    _cascadeOpacity = f->_cascadeOpacity;
    _cascadeColor = f->_cascadeColor;
    _userData = f->_userData;
    if (f->_glProgram) setGLProgram(f->_glProgram);
}

// Adding in the source's order keeps equal z values in the same order in the copy. A child whose
// cloneNode() gives null is left out.
void Node::cloneChildrenFrom(const Node* from) {
    for (auto* c : from->_children) {
        Node* copy = c->cloneNode();
        if (copy) addChild(copy, c->_localZOrder, c->_name);
    }
}

Node* Node::cloneNode() const {
    Node* n = Node::create();
    n->copyNodeProperties(this);
    n->cloneChildrenFrom(this);
    return n;
}

// Visits children with negative z, then the node, then the rest. For z -1, 0 and 2 the calls go to
// -1, root, 0, 2; both loops share i and need the list sorted.
void visitInOrder(Node* root, const std::function<void(Node*)>& fn) {
    if (!root) return;
    const auto& kids = root->getRawChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visitInOrder(kids[i], fn);
    fn(root);
    for (; i < kids.size(); ++i) visitInOrder(kids[i], fn);
}

// ---- scenes and layers

Scene* Scene::create() {
    auto* s = new Scene();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

Layer* Layer::create() {
    auto* s = new Layer();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

// Creates its own type, so a cloned layer stays a layer. create() sizes it to the visible area,
// which copyNodeProperties() then replaces with the source's size.
Node* Layer::cloneNode() const {
    Layer* n = Layer::create();
    n->copyNodeProperties(this);
    n->cloneChildrenFrom(this);
    return n;
}

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }
LayerColor* LayerColor::create(const Color4B& c) {
    Size s = Director::getInstance()->getVisibleSize();
    return create(c, s.width, s.height);
}
LayerColor* LayerColor::create(const Color4B& c, float w, float h) {
    auto* l = new LayerColor();
    if (l->initWithColor(c, w, h)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

// Splits the colour: the alpha becomes the node's opacity, so cascading and copying treat it like
// any other node's.
bool LayerColor::initWithColor(const Color4B& c, float w, float h) {
    setContentSize(Size(w, h));
    _color = Color3B(c.r, c.g, c.b);
    _opacity = c.a;
    return true;
}

Node* LayerColor::cloneNode() const {
    LayerColor* n = LayerColor::create(Color4B(_color, _opacity), _contentSize.width, _contentSize.height);
    n->copyNodeProperties(this);
    n->cloneChildrenFrom(this);
    return n;
}

}  // namespace engine
