/*
 * Carries a notification from its sender to listeners. An event holds a type tag, a stop flag and
 * a current target, and the custom kind adds a name and an untyped pointer. A listener pairs a
 * type and ID with registration state that outside code can read, while the dispatcher, as a
 * friend, has access to write it.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/Ref.h"

namespace engine {

class Node;

class Event : public Ref {
public:
    enum class Type { TOUCH, CUSTOM };
    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* n) { _currentTarget = n; }

protected:
    Type _type;
    bool _stopped = false;
    // A plain pointer stored as given; the setter takes no reference on the node.
    Node* _currentTarget = nullptr;
};

// Named custom event; game events derive from it.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}
    const std::string& getEventName() const { return _eventName; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

protected:
    std::string _eventName;
    // The type is lost here, so a receiver must cast back to exactly what the sender stored; the
    // event never frees it.
    void* _userData = nullptr;
};

class EventDispatcher;

class EventListener : public Ref {
public:
    enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, CUSTOM };
    using ListenerID = std::string;

    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }
    bool isRegistered() const { return _isRegistered; }
    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    int getFixedPriority() const { return _fixedPriority; }
    Node* getAssociatedNode() const { return _node; }
    // Paused follows the bound node's active state (scene-graph listeners only).
    bool isPaused() const { return _paused; }
    // Registered and not removed during the dispatch in progress.
    bool isLive() const { return _isRegistered && !_pendingRemoval; }
    // The base accepts every listener; the custom override reports false when it holds an empty
    // function.
    virtual bool checkAvailable() { return true; }

protected:
    EventListener() = default;
    // Type and ID are private with no other setter, so a subclass that skips this call stays
    // UNKNOWN with an empty ID.
    void initListener(Type type, const ListenerID& id) { _type = type; _listenerID = id; }

private:
    friend class EventDispatcher;
    Type _type = Type::UNKNOWN;
    ListenerID _listenerID;
    bool _isEnabled = true;
    bool _isRegistered = false;
    bool _paused = false;
    bool _pendingRemoval = false;  // removed during a dispatch, dropped at its end
    int _fixedPriority = 0;
    Node* _node = nullptr;
    // Orders listeners of equal priority, since the dispatcher's lists are sorted by priority and
    // then by this number.
    unsigned long long _seq = 0;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& cb);
    bool checkAvailable() override { return static_cast<bool>(_onCustomEvent); }
    // The test matters because calling an empty std::function throws std::bad_function_call.
    void invoke(EventCustom* e) { if (_onCustomEvent) _onCustomEvent(e); }

protected:
    std::function<void(EventCustom*)> _onCustomEvent;
};

}  // namespace engine
