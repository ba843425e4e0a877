#include <algorithm>
#include <map>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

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
bool takesPart(EventListener* l) {
    if (!l->isLive() || !l->isEnabled()) return false;
    if (l->getFixedPriority() == 0) {
        Node* n = l->getAssociatedNode();
        return n && n->isActive();
    }
    return true;
}
}  // namespace

std::vector<EventListener*> EventDispatcher::touchListenersInOrder() const {
    std::vector<EventListener*> result;
    const auto* all = rawListeners(EventListenerTouchOneByOne::LISTENER_ID);
    if (!all) return result;
    std::vector<EventListener*> neg, graph, pos;
    for (auto* l : *all) {
        if (!takesPart(l)) continue;
        if (l->getFixedPriority() < 0) neg.push_back(l);
        else if (l->getFixedPriority() > 0) pos.push_back(l);
        else graph.push_back(l);
    }
    if (!graph.empty()) {
        // Visit order: the running scene, then the notification tree (drawn last, in front).
        std::map<Node*, size_t> order;
        size_t idx = 0;
        auto* d = Director::getInstance();
        auto number = [&](Node* n) { order[n] = idx++; };
        if (d->getRunningScene()) visitInOrder(d->getRunningScene(), number);
        if (d->getNotificationNode()) visitInOrder(d->getNotificationNode(), number);
        std::vector<std::pair<size_t, EventListener*>> ranked;
        for (auto* l : graph) {
            auto it = order.find(l->getAssociatedNode());
            if (it == order.end()) continue;  // not in a drawn tree
            ranked.push_back({it->second, l});
        }
        // Front to back; several listeners of one node keep their registration order.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        graph.clear();
        for (auto& r : ranked) graph.push_back(r.second);
    }
    result.insert(result.end(), neg.begin(), neg.end());
    result.insert(result.end(), graph.begin(), graph.end());
    result.insert(result.end(), pos.begin(), pos.end());
    return result;
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    if (!event || event->getTouches().empty()) return;
    RefGuard keepEvent(event);
    Touch* touch = event->getTouches().front();
    RefGuard keepTouch(touch);
    beginDispatch();
    if (event->getEventCode() == EventTouch::EventCode::BEGAN) {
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
                l->retain();
                _touchClaimers.push_back(l);
                if (t->isSwallowTouches()) break;
            }
        }
        for (auto* l : list) l->release();
    } else {
        std::vector<EventListener*> claimers = _touchClaimers;
        for (auto* l : claimers) l->retain();
        bool last = event->getEventCode() != EventTouch::EventCode::MOVED;
        if (last) _touchClaimers.clear();
        for (auto* l : claimers) {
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
