/*
 * Connects typed game events to the engine's dispatcher, which knows events by name. Posting and
 * listening both derive that name from the class's type through eventNameOf(), so they meet. A
 * registry keeps each owner's listeners, allowing one per event class and removal by owner.
 */
#include "Base/Event/GameEvent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Director.h"
#include "engine/Log.h"

std::string GameEvent::eventNameOf(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the text with malloc, hence std::free. "14AutoFightEvent" becomes
    // "AutoFightEvent"; on failure the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

GameEvent::GameEvent(const std::type_info& type) : engine::EventCustom(eventNameOf(type)) {}

GameEvent::~GameEvent() = default;

void GameEvent::happen() {
    // Keeps the event alive should handle() or a listener drop the last other reference.
    engine::RefGuard keep(this);
    handle();
    if (_refused) return;
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(this);
}

GameEvent::Registry& GameEvent::registry() {
    static Registry r;
    static uint64_t seen = 0;
    uint64_t now = engine::Director::generation();
    // A new director generation makes the stored listener pointers stale, so they are forgotten
    // without being touched.
    if (seen != now) {
        r.clear();
        seen = now;
    }
    return r;
}

void GameEvent::addGameEventListener(const std::type_info& eventType, void* owner, const Callback& callback) {
    std::string name = eventNameOf(eventType);
    // Fetched before registry(), so that a director created by this call is already counted in the
    // generation compared there.
    engine::Director::getInstance();
    auto& entry = registry()[owner];
    if (entry.count(name)) {
        engine::assertLog(false, "同一个对象中不可以重复添加同一个事件的监听");
        return;
    }
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    entry[name] = Registration{dispatcher->addCustomEventListener(name, callback), engine::Director::generation()};
}

void GameEvent::removeGameEventListener(const std::type_info& eventType, void* owner) {
    engine::Director::getInstance();
    auto it = registry().find(owner);
    if (it == registry().end()) return;
    auto jt = it->second.find(eventNameOf(eventType));
    if (jt == it->second.end()) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(jt->second.listener);
    it->second.erase(jt);
    // No empty owner entry is left behind.
    if (it->second.empty()) registry().erase(it);
}

// Owners must call this before they die: GAME_EVENT_LISTEN callbacks hold the raw pointer, and a
// new object at the same address would be taken for a duplicate.
void GameEvent::removeAllGameEventListener(void* owner) {
    engine::Director::getInstance();
    auto it = registry().find(owner);
    if (it == registry().end()) return;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (auto& kv : it->second) dispatcher->removeEventListener(kv.second.listener);
    registry().erase(it);
}

size_t GameEvent::listenerCountOf(void* owner) {
    auto it = registry().find(owner);
    return it == registry().end() ? 0 : it->second.size();
}

bool GameEvent::hasGameEventListener(const std::type_info& eventType) {
    std::string name = eventNameOf(eventType);
    for (const auto& owner : registry())
        if (owner.second.count(name)) return true;
    return false;
}
