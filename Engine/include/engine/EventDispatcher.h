#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class EventTouch;

// Rules for dispatch within dispatch: a listener removed while any dispatch is
// in progress is never called again and is dropped when the outermost dispatch
// ends; one added meanwhile takes part only in dispatches started after that.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Fixed priority must not be 0 (0 is the scene-graph band).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Named custom listener at fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& customEventName);
    void removeEventListenersForTarget(Node* target);
    // Exists for completeness; game code must remove only its own listeners.
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target);
    void resumeEventListenersForTarget(Node* target);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);
    // One touch phase is one dispatch. Began asks fixed priorities < 0, then
    // scene-graph listeners front to back, then fixed priorities > 0; later
    // phases go to the claimers only.
    void dispatchTouchEvent(EventTouch* event);
    // Touch listeners in the order a began would ask them now.
    std::vector<EventListener*> touchListenersInOrder() const;

    bool isDispatching() const { return _dispatchDepth > 0; }
    // Registered listeners of one id in call order (tests and the host).
    std::vector<EventListener*> listenersFor(const EventListener::ListenerID& id) const;
    size_t listenerCount() const;

    // Used by the touch dispatch: the ordered listener list of an id, built once
    // per phase; callbacks run inside beginDispatch / endDispatch.
    void beginDispatch() { ++_dispatchDepth; }
    void endDispatch();
    const std::vector<EventListener*>* rawListeners(const EventListener::ListenerID& id) const;

private:
    void addListener(EventListener* listener);
    void insertSorted(EventListener* listener);
    void eraseNow(EventListener* listener);
    void forgetTarget(EventListener* listener);
    // Ranks the live scene-graph touch listeners (registration order) front to back.
    void rankTouchBand(const std::vector<EventListener*>& band) const;

    std::map<EventListener::ListenerID, std::vector<EventListener*>> _byId;  // sorted (priority, seq)
    std::vector<EventListener*> _toAdd;
    // The registered scene-graph listeners of each node, in the order they came:
    // a node's pause, resume and removal touch its own listeners, not every one.
    std::unordered_map<Node*, std::vector<EventListener*>> _byTarget;
    std::vector<EventListener*> _toRemove;
    int _dispatchDepth = 0;
    std::vector<EventListener*> _touchClaimers;  // retained, in asking order
    unsigned long long _seq = 0;
    // The last ranking, kept while no tree changed and the band is the same.
    struct TouchOrder {
        uint64_t treeGeneration = ~uint64_t(0);
        Node* scene = nullptr;
        Node* notification = nullptr;
        std::vector<std::pair<EventListener*, Node*>> band;
        std::vector<EventListener*> ranked;  // front to back, those in a drawn tree
        struct Place { size_t from, to, index; };  // a band entry's key in keys
        std::vector<uint32_t> keys;
        std::vector<Place> places;
    };
    mutable TouchOrder _touchOrder;
};

}  // namespace engine
