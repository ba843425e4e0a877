/*
 * Holds the positions of a finger, carries fingers to listeners in an event, and gives a listener
 * four callbacks that take one finger each. An EventTouch pairs one phase code with a list of
 * Touch objects, so the whole list shares that phase. The list holds plain pointers and retains
 * nothing, so the Touch objects must outlive their use through the event.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Geometry.h"

namespace engine {

// One finger, in design coordinates (y up).
class Touch : public Ref {
public:
    Touch() = default;
    void setTouchInfo(int id, float x, float y);
    int getID() const { return _id; }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _prevPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    // Movement since the previous point: going from (10, 20) to (13, 18) gives (3, -2), the
    // negative y meaning downwards.
    Vec2 getDelta() const { return _point - _prevPoint; }
    void setStartLocation(const Vec2& p) { _startPoint = p; }

private:
    int _id = 0;
    Vec2 _point, _prevPoint, _startPoint;
    bool _started = false;
    friend class EventDispatcher;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch() : Event(Type::TOUCH) {}
    EventCode getEventCode() const { return _code; }
    void setEventCode(EventCode c) { _code = c; }
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& t) { _touches = t; }

private:
    EventCode _code = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static const std::string LISTENER_ID;
    static EventListenerTouchOneByOne* create();
    // Only onTouchBegan is required. The other three may be empty, and calling an empty
    // std::function throws, so test them first.
    bool checkAvailable() override { return static_cast<bool>(onTouchBegan); }
    void setSwallowTouches(bool s) { _swallow = s; }
    bool isSwallowTouches() const { return _swallow; }
    EventListenerTouchOneByOne* clone();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    bool _swallow = false;
};

}  // namespace engine
