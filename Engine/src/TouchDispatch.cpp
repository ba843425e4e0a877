/*
 * Delivers a touch to its listeners. BEGAN offers it in priority order, with the scene-graph band
 * sorted front to back, and listeners whose handler returns true become claimers; the later events
 * of the touch go to those claimers alone. The sorted band is cached in _touchOrder and used again
 * until the tree generation, the running scene, the notification node or the band's own listeners
 * change. Listeners are retained while handlers run, since a handler may remove one.
 */
#include <algorithm>
#include <map>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

// The first call sets the start, previous and current points alike, so the touch begins with no
// movement. Calls with x 10, 14 and 20 end with start 10, previous 14 and current 20.
void Touch::setTouchInfo(int id, float x, float y) {
    _id = id;
    _prevPoint = _started ? _point : Vec2(x, y);
    _point = Vec2(x, y);
    if (!_started) {
        _startPoint = _point;
        _started = true;
    }
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->initListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID);
    l->autorelease();
    return l;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    auto* l = create();
    l->onTouchBegan = onTouchBegan;
    l->onTouchMoved = onTouchMoved;
    l->onTouchEnded = onTouchEnded;
    l->onTouchCancelled = onTouchCancelled;
    l->_swallow = _swallow;
    return l;
}

namespace {
// Asked when the list is built and again right before each call, because an earlier handler can
// change the answer. Priority 0 ties a listener to its node, which must be active; other
// priorities need no node.
bool takesPart(EventListener* l) {
    if (!l->isLive() || !l->isEnabled()) return false;
    if (l->getFixedPriority() == 0) {
        Node* n = l->getAssociatedNode();
        return n && n->isActive();
    }
    return true;
}

// Where a node stands in the draw visit of the running scene (tree 0) and then the
// notification tree (tree 1): the tree, each step's slot among its parent's
// [z < 0 children, the parent, z >= 0 children], then the node's own slot among
// its children. Such keys compare as the visit reaches the nodes. False for a
// node in no drawn tree. A node below the notification node counts in tree 1,
// as the later visit there would number it last.
bool visitKey(Node* n, Node* scene, Node* notification, std::vector<uint32_t>& out) {
    // Counts the children drawn before their parent, which is also the parent's own slot. The
    // binary search relies on the children being sorted by z.
    auto negatives = [](const Node* p) {
        const auto& kids = p->getRawChildren();
        return uint32_t(std::partition_point(kids.begin(), kids.end(),
                                             [](const Node* c) { return c->getLocalZOrder() < 0; }) -
                        kids.begin());
    };
    auto indexOf = [](const Node* p, const Node* c) {
        // Children stay in (z, arrival) order.
        const auto& kids = p->getRawChildren();
        auto it = std::lower_bound(kids.begin(), kids.end(), c, [](const Node* a, const Node* b) {
            return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() < b->getLocalZOrder()
                                                              : a->getOrderOfArrival() < b->getOrderOfArrival();
        });
        // The binary search can land on another child when two compare equal or the list is not in
        // order; the linear search then finds the right one.
        if (it == kids.end() || *it != c) it = std::find(kids.begin(), kids.end(), c);
        return uint32_t(it - kids.begin());
    };
    // The buffer holds the keys of many nodes end to end, so the reversal below must start at this
    // node's part.
    size_t begin = out.size();
    Node* top = n;
    bool inNotification = n == notification;
    for (Node* p = n->getParent(); p; p = p->getParent()) {
        top = p;
        if (p == notification) inNotification = true;
    }
    if (!inNotification && (!scene || top != scene)) return false;
    Node* root = inNotification ? notification : scene;
    // The key is built from the node upwards and reversed at the end, so this slot, pushed first,
    // ends up last.
    out.push_back(negatives(n));
    for (Node* c = n; c != root; c = c->getParent()) {
        Node* p = c->getParent();
        uint32_t k = indexOf(p, c);
        // Children with z >= 0 move up one to leave the parent its slot: for children with z -1, 0
        // and 2 the slots are 0, 2 and 3, and the parent has 1. In such a scene a childless node
        // with z 0 gets the key 0, 2, 0 and the scene itself 0, 1.
        out.push_back(k < negatives(p) ? k : k + 1);
    }
    out.push_back(inNotification ? 1 : 0);
    std::reverse(out.begin() + long(begin), out.end());
    return true;
}
}  // namespace

// Notes what the ranking depends on, then sorts the band. A listener whose node is in no drawn
// tree is left out of the ranked list but stays in the noted band, so the next comparison still
// matches.
void EventDispatcher::rankTouchBand(const std::vector<EventListener*>& band) const {
    auto& c = _touchOrder;
    auto* d = Director::getInstance();
    Node* scene = d->getRunningScene();
    Node* notification = d->getNotificationNode();
    c.treeGeneration = Node::treeGeneration();
    c.scene = scene;
    c.notification = notification;
    c.band.clear();
    for (auto* l : band) c.band.push_back({l, l->getAssociatedNode()});
    // Only the listeners' nodes are placed, not the whole trees. The buffers keep
    // their room from one ranking to the next.
    auto& keys = c.keys;
    auto& ranked = c.places;
    keys.clear();
    ranked.clear();
    for (size_t i = 0; i < band.size(); ++i) {
        Node* n = band[i]->getAssociatedNode();
        // Offsets rather than iterators, because the buffer may move as later keys are added.
        size_t from = keys.size();
        if (n && visitKey(n, scene, notification, keys)) ranked.push_back({from, keys.size(), i});
    }
    // Front to back; several listeners of one node keep their registration order.
    std::sort(ranked.begin(), ranked.end(), [&keys](const TouchOrder::Place& a, const TouchOrder::Place& b) {
        auto ka = keys.begin() + long(a.from), kb = keys.begin() + long(b.from);
        // The arguments are swapped to sort descending: what is drawn later lies in front and is
        // asked first. A child with key 0, 2, 0 comes before its scene with 0, 1.
        if (std::lexicographical_compare(kb, keys.begin() + long(b.to), ka, keys.begin() + long(a.to))) return true;
        if (std::lexicographical_compare(ka, keys.begin() + long(a.to), kb, keys.begin() + long(b.to))) return false;
        return a.index < b.index;
    });
    c.ranked.clear();
    for (auto& r : ranked) c.ranked.push_back(band[r.index]);
}

std::vector<EventListener*> EventDispatcher::touchListenersInOrder() const {
    std::vector<EventListener*> result;
    const auto* all = rawListeners(EventListenerTouchOneByOne::LISTENER_ID);
    if (!all) return result;
    result.reserve(all->size());
    // The list runs by priority: the negative ones, the scene-graph band (0), the positive ones.
    auto& c = _touchOrder;
    auto* d = Director::getInstance();
    // Reuse begins with the trees being unchanged; the loop below then compares the band listener
    // by listener.
    bool same = c.treeGeneration == Node::treeGeneration() && c.scene == d->getRunningScene() &&
                c.notification == d->getNotificationNode();
    size_t inBand = 0, i = 0;
    for (; i < all->size(); ++i) {
        EventListener* l = (*all)[i];
        // Leaves i at the first positive listener, where the last loop picks up.
        if (l->getFixedPriority() > 0) break;
        // Must filter as the rebuild loop below does, or the counts would differ and the cache
        // would not match.
        if (!l->isLive()) continue;
        if (l->getFixedPriority() < 0) {
            if (takesPart(l)) result.push_back(l);
            continue;
        }
        // The node is compared too, so a listener now tied to another node forces a new ranking.
        same = same && inBand < c.band.size() && c.band[inBand].first == l &&
               c.band[inBand].second == l->getAssociatedNode();
        ++inBand;
    }
    if (inBand > 0) {
        // The count catches listeners gone from the end: with A, B, C cached and A, B present,
        // each pair matches and only 2 against 3 tells.
        if (!same || inBand != c.band.size()) {
            std::vector<EventListener*> band;
            band.reserve(inBand);
            for (auto* l : *all)
                if (l->getFixedPriority() == 0 && l->isLive()) band.push_back(l);
            rankTouchBand(band);
        }
        // takesPart() is tested here and not while ranking, so enabling or disabling a listener
        // needs no new sort.
        for (auto* l : c.ranked)
            if (takesPart(l)) result.push_back(l);
    }
    for (; i < all->size(); ++i)
        if (takesPart((*all)[i])) result.push_back((*all)[i]);
    return result;
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    if (!event || event->getTouches().empty()) return;
    RefGuard keepEvent(event);
    Touch* touch = event->getTouches().front();
    RefGuard keepTouch(touch);
    beginDispatch();
    if (event->getEventCode() == EventTouch::EventCode::BEGAN) {
        // Claims left from a touch that saw no end are dropped; each holds one reference.
        for (auto* l : _touchClaimers) l->release();
        _touchClaimers.clear();
        std::vector<EventListener*> list = touchListenersInOrder();
        for (auto* l : list) l->retain();
        for (auto* l : list) {
            if (!takesPart(l)) continue;  // removed or disabled by an earlier listener
            auto* t = static_cast<EventListenerTouchOneByOne*>(l);
            event->setCurrentTarget(l->getAssociatedNode());
            bool claimed = t->onTouchBegan && t->onTouchBegan(touch, event);
            if (claimed) {
                // The claim's own reference, apart from the one the list holds during this call;
                // it lasts until the touch ends or a new one begins.
                l->retain();
                _touchClaimers.push_back(l);
                // A swallowing claimer hides the touch from the listeners after it; one that does
                // not claim lets it pass.
                if (t->isSwallowTouches()) break;
            }
        }
        for (auto* l : list) l->release();
    } else {
        // Works on a retained copy, since a handler may start another dispatch that changes
        // _touchClaimers.
        std::vector<EventListener*> claimers = _touchClaimers;
        for (auto* l : claimers) l->retain();
        bool last = event->getEventCode() != EventTouch::EventCode::MOVED;
        // Emptied before the handlers run, so a BEGAN sent from inside one does not release these
        // claims a second time.
        if (last) _touchClaimers.clear();
        for (auto* l : claimers) {
            // Skipping does not end the claim: a listener disabled during one move gets the next
            // again once enabled.
            if (!takesPart(l)) continue;
            auto* t = static_cast<EventListenerTouchOneByOne*>(l);
            event->setCurrentTarget(l->getAssociatedNode());
            switch (event->getEventCode()) {
                case EventTouch::EventCode::MOVED:
                    if (t->onTouchMoved) t->onTouchMoved(touch, event);
                    break;
                case EventTouch::EventCode::ENDED:
                    if (t->onTouchEnded) t->onTouchEnded(touch, event);
                    break;
                case EventTouch::EventCode::CANCELLED:
                    if (t->onTouchCancelled) t->onTouchCancelled(touch, event);
                    break;
                default:
                    break;
            }
            if (t->isSwallowTouches()) break;
        }
        if (last)
            for (auto* l : claimers) l->release();  // the claim
        for (auto* l : claimers) l->release();
    }
    endDispatch();
}

}  // namespace engine
