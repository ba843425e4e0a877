/*
 * Keeps listeners under their listener ID, sorted by priority, and calls those of a custom event
 * in that order. The dispatcher takes one reference when a listener is registered and gives it
 * back when the entry is dropped. While a dispatch runs, additions wait in _toAdd and removals are
 * marked and queued in _toRemove; the outermost endDispatch applies both. _byTarget is a second
 * index, by node, through which a node's listeners are paused, resumed or removed together.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& cb) {
    auto* l = new EventListenerCustom();
    l->initListener(Type::CUSTOM, eventName);
    l->_onCustomEvent = cb;
    l->autorelease();
    return l;
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // A listener that outlives its dispatcher (held by a widget of a screen kept
    // past the director) is no longer registered: removing it later from the next
    // director's dispatcher must leave that one alone.
    auto forget = [](EventListener* l) {
        l->_isRegistered = false;
        l->_pendingRemoval = false;
        l->release();
    };
    // These references are separate from those taken on registering, so a listener in both places
    // is released twice.
    for (auto* l : _touchClaimers) l->release();
    for (auto& kv : _byId)
        for (auto* l : kv.second) forget(l);
    for (auto* l : _toAdd) forget(l);
    // _toRemove holds listeners still in _byId, released above.
}

// The lower priority goes first, and equal ones go in the order they were added: priority 1 with
// _seq 7 comes before priority 2 with _seq 3, but after priority 1 with _seq 3.
static bool before(const EventListener* a, const EventListener* b, int pa, int pb, unsigned long long sa,
                   unsigned long long sb) {
    return pa != pb ? pa < pb : sa < sb;
}

// The binary search needs the vector sorted already, so entries must go in only through here.
// Scene-graph listeners have priority 0 and so land after the negative priorities and before the
// positive ones.
void EventDispatcher::insertSorted(EventListener* listener) {
    auto& v = _byId[listener->_listenerID];
    auto pos = std::upper_bound(v.begin(), v.end(), listener, [](const EventListener* a, const EventListener* b) {
        return before(a, b, a->_fixedPriority, b->_fixedPriority, a->_seq, b->_seq);
    });
    v.insert(pos, listener);
}

void EventDispatcher::addListener(EventListener* listener) {
    if (!listener) return;
    if (listener->_isRegistered) {
        assertLog(false, "EventDispatcher: the listener is already registered");
        return;
    }
    if (!listener->checkAvailable()) {
        assertLog(false, "EventDispatcher: the listener has no callback");
        return;
    }
    // Balanced by the release in eraseNow, removeEventListener or the destructor.
    listener->retain();
    listener->_isRegistered = true;
    // Numbered when added rather than when inserted, so listeners that waited in _toAdd keep their
    // order.
    listener->_seq = ++_seq;
    // Inserting now could move the vector that dispatchEvent is walking by index, and a listener
    // could be called twice or the reference left dangling.
    if (_dispatchDepth > 0) _toAdd.push_back(listener);
    else insertSorted(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    if (fixedPriority == 0) {
        assertLog(false, "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    listener->_fixedPriority = fixedPriority;
    listener->_node = nullptr;
    // A pause is lifted through the node's list, which a listener without a node is not in, so one
    // left from earlier use would stay.
    listener->_paused = false;
    addListener(listener);
}

// Besides the entry by ID, the listener is listed under its node. That list takes no reference of
// its own, so forgetTarget must clear it on removal.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    listener->_fixedPriority = 0;
    listener->_node = node;
    addListener(listener);
    if (listener->_isRegistered) _byTarget[node].push_back(listener);
}

// The listener returned is the handle for removing it later; the dispatcher's reference keeps it
// alive until then.
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    auto* l = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(l, 1);
    return l;
}

// A listener removed and added again within one dispatch has an old entry in _byId and a new one
// in _toAdd. Looking in _byId first drops the old one and leaves the new one waiting.
void EventDispatcher::eraseNow(EventListener* listener) {
    auto it = _byId.find(listener->_listenerID);
    if (it != _byId.end()) {
        auto& v = it->second;
        auto pos = std::find(v.begin(), v.end(), listener);
        if (pos != v.end()) {
            // Done before the release, which may destroy the listener.
            listener->_pendingRemoval = false;
            v.erase(pos);
            if (v.empty()) _byId.erase(it);
            listener->release();
            return;
        }
    }
    auto pos = std::find(_toAdd.begin(), _toAdd.end(), listener);
    if (pos != _toAdd.end()) {
        _toAdd.erase(pos);
        listener->release();
    }
}

// Finds the list by the listener's node, so it must run while _node and _fixedPriority are still
// those it was registered with.
void EventDispatcher::forgetTarget(EventListener* listener) {
    if (!listener->_node || listener->_fixedPriority != 0) return;
    auto it = _byTarget.find(listener->_node);
    if (it == _byTarget.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), listener), v.end());
    if (v.empty()) _byTarget.erase(it);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_isRegistered) return;
    // Clearing the flag first makes a second removal do nothing and makes a running dispatch pass
    // the listener over.
    listener->_isRegistered = false;
    forgetTarget(listener);
    // A listener still waiting is in no vector being walked, so it can go at once even during a
    // dispatch.
    auto pending = std::find(_toAdd.begin(), _toAdd.end(), listener);
    if (pending != _toAdd.end()) {
        _toAdd.erase(pending);
        listener->release();
        return;
    }
    if (_dispatchDepth > 0) {
        listener->_pendingRemoval = true;
        _toRemove.push_back(listener);  // physically dropped at the outermost end
    }
    else eraseNow(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& customEventName) {
    // Gathered first, because removeEventListener changes the very lists walked here.
    std::vector<EventListener*> victims;
    auto it = _byId.find(customEventName);
    if (it != _byId.end())
        for (auto* l : it->second) if (l->_isRegistered) victims.push_back(l);
    for (auto* l : _toAdd)
        if (l->_listenerID == customEventName) victims.push_back(l);
    for (auto* l : victims) removeEventListener(l);
}

void EventDispatcher::removeEventListenersForTarget(Node* target) {
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return;
    // A copy, since forgetTarget shrinks this list and erases its map entry with the last
    // listener.
    std::vector<EventListener*> victims = it->second;
    for (auto* l : victims) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> victims;
    for (auto& kv : _byId)
        for (auto* l : kv.second) if (l->_isRegistered) victims.push_back(l);
    for (auto* l : _toAdd) victims.push_back(l);
    for (auto* l : victims) removeEventListener(l);
}

// Only a flag is set, so the listeners keep their place in the order for when they are resumed.
void EventDispatcher::pauseEventListenersForTarget(Node* target) {
    auto it = _byTarget.find(target);
    if (it != _byTarget.end())
        for (auto* l : it->second) l->_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* target) {
    auto it = _byTarget.find(target);
    if (it != _byTarget.end())
        for (auto* l : it->second) l->_paused = false;
}

void EventDispatcher::endDispatch() {
    // A listener may dispatch in turn: at depth 2 the inner end only brings it to 1, as the outer
    // loop still walks its vector.
    if (--_dispatchDepth > 0) return;
    std::vector<EventListener*> removed;
    removed.swap(_toRemove);
    // Removals go before additions, so a listener in both lists loses its old entry and then gets
    // its new one. The lists are swapped into locals because releasing a listener may run code
    // that comes back to this dispatcher.
    for (auto* l : removed) eraseNow(l);
    std::vector<EventListener*> added;
    added.swap(_toAdd);
    for (auto* l : added) insertSorted(l);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    if (event->getType() != Event::Type::CUSTOM) return;  // touches go through the touch dispatch
    auto* custom = static_cast<EventCustom*>(event);
    RefGuard keepEvent(event);
    beginDispatch();
    auto it = _byId.find(custom->getEventName());
    if (it != _byId.end()) {
        // The vector is not changed while any dispatch runs: additions wait in
        // _toAdd and removals only clear the registered flag.
        const auto& v = it->second;
        for (size_t i = 0; i < v.size(); ++i) {
            EventListener* l = v[i];
            // _pendingRemoval matters for a listener removed and added again during this dispatch:
            // it is registered once more, but its old entry must stay silent.
            if (!l->_isRegistered || l->_pendingRemoval || !l->_isEnabled || l->_paused) continue;
            RefGuard keep(l);
            // The cast relies on an event name never serving as the ID of another kind of
            // listener.
            static_cast<EventListenerCustom*>(l)->invoke(custom);
            // Leaves the loop rather than the method, as endDispatch must still run or the depth
            // would stay up and queued changes would never be applied.
            if (event->isStopped()) break;
        }
    }
    endDispatch();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData) {
    // Events live until the pass's drain, so a listener may keep the pointer meanwhile.
    auto* e = new EventCustom(eventName);
    e->autorelease();
    e->setUserData(optionalUserData);
    dispatchEvent(e);
}

// A copy, so the caller may add or remove listeners while walking it. Paused and disabled ones are
// included.
std::vector<EventListener*> EventDispatcher::listenersFor(const EventListener::ListenerID& id) const {
    std::vector<EventListener*> r;
    auto it = _byId.find(id);
    if (it != _byId.end())
        for (auto* l : it->second) if (l->_isRegistered) r.push_back(l);
    return r;
}

// The live vector, or null when the ID has none. It can hold entries already marked for removal,
// and the pointer is good only until that ID's list is erased.
const std::vector<EventListener*>* EventDispatcher::rawListeners(const EventListener::ListenerID& id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : &it->second;
}

size_t EventDispatcher::listenerCount() const {
    size_t n = 0;
    for (auto& kv : _byId)
        for (auto* l : kv.second) if (l->_isRegistered) ++n;
    return n + _toAdd.size();
}

}  // namespace engine
