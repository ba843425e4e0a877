#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/Event.h"
#include "engine/EventDispatcher.h"

// Base of every game event: a named custom event of the engine whose name is
// the concrete class's type name. happen() runs handle(), then dispatches.
class GameEvent : public engine::EventCustom {
public:
    using Callback = std::function<void(engine::EventCustom*)>;

    explicit GameEvent(const std::type_info& type);
    ~GameEvent() override;

    virtual void handle() = 0;
    // Runs handle(), then tells the listeners unless the answer refused the event.
    void happen();
    bool isRefused() const { return _refused; }

    static void addGameEventListener(const std::type_info& eventType, void* owner, const Callback& callback);
    static void removeGameEventListener(const std::type_info& eventType, void* owner);
    static void removeAllGameEventListener(void* owner);

    static std::string eventNameOf(const std::type_info& type);
    // Registrations of one owner (tests).
    static size_t listenerCountOf(void* owner);
    // Whether anyone listens to the class (a request nobody takes need not be waited for).
    static bool hasGameEventListener(const std::type_info& eventType);

protected:
    // For an answer that turns the event down (a purchase that cannot be paid):
    // its listeners never hear it as done.
    void refuse() { _refused = true; }

private:
    bool _refused = false;
    struct Registration {
        engine::EventListenerCustom* listener;
        uint64_t generation;  // of the director whose dispatcher holds the listener
    };
    using Registry = std::map<void*, std::map<std::string, Registration>>;
    // The registry, without entries left from a director that has been torn down.
    static Registry& registry();
};

// Registers a member handler of the owner: GAME_EVENT_LISTEN(AddMoneyEvent, this, handleAddMoneyEvent).
#define GAME_EVENT_LISTEN(EventClass, owner, method)                                               \
    GameEvent::addGameEventListener(typeid(EventClass), owner, [owner](engine::EventCustom* e) {   \
        owner->method(static_cast<EventClass*>(e));                                                 \
    })

// One field of an event: the member and its virtual getter/setter pair, in the
// class's public part: GAME_EVENT_FIELD(int, Count, _count, 0);
#define GAME_EVENT_FIELD(Type, Name, member, init) GAME_EVENT_FIELD_AS(Type, Type, Name, member, init)
// The same where the setter takes an enum that the getter hands back as int.
#define GAME_EVENT_FIELD_AS(Type, SetterType, Name, member, init) \
public:                                                           \
    virtual Type get##Name() const { return member; }             \
    virtual void set##Name(SetterType value) { member = std::move(value); } \
                                                                  \
private:                                                          \
    Type member = init;                                           \
                                                                  \
public:

// Posts one event in one line: makes it (with the constructor's arguments),
// lets fill set its fields, runs it and hands it back (autoreleased):
//   postGameEvent<AddItemEvent>([&](AddItemEvent* e) { e->setItemKid(id); e->setCount(n); });
template <class E, class Fill, class... Args>
E* postGameEvent(Fill&& fill, Args&&... args) {
    E* e = new E(std::forward<Args>(args)...);
    e->autorelease();
    fill(e);
    e->happen();
    return e;
}

// An event without fields.
template <class E>
E* postGameEvent() {
    return postGameEvent<E>([](E*) {});
}
