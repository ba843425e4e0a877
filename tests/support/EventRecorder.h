/*
 * Turns game events into text that a test can compare. Constructing a recorder registers its
 * listeners with GameEvent under its own address; each delivery is then formatted and appended to
 * the public vector, until the destructor unregisters them all. The posting helper is the sending
 * side: it builds an event and fires it, so a recorder alive at that moment can note it.
 */
#pragma once
// The shared event trace of the tests (reward road, notices, and the battle,
// story and screen traces to come): hears the listened event classes and keeps
// one line per delivery, in delivery order: "Class parameters". Add a class
// with listen<E>("Name", describe).
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Base/Event/GameEvent.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Event/VillageEvents.h"

namespace eventtest {

// Commas go only between values: {3,7} gives "3,7", and an empty list gives an empty string.
inline std::string joined(const std::vector<int>& values) {
    std::string s;
    for (size_t i = 0; i < values.size(); ++i) s += (i ? "," : "") + std::to_string(values[i]);
    return s;
}

class EventRecorder {
public:
    EventRecorder() { listenNotices(); }
    // The callbacks hold this pointer, so they must be gone before the object is; one left
    // registered would append to a destroyed vector.
    ~EventRecorder() { GameEvent::removeAllGameEventListener(this); }
    // Listeners are bound to one address: a copy would have the lines so far but hear nothing
    // itself.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Adds the listener of one more class, described by describe(event).
    template <class E>
    void listen(const char* name, std::function<std::string(E*)> describe) {
        // The name is captured as a pointer, not as text, so it must outlive the recorder; string
        // literals do.
        GameEvent::addGameEventListener(typeid(E), this, [this, name, describe](engine::EventCustom* e) {
            // The cast is unchecked and relies on registration by typeid(E) bringing only events
            // of that class. A null describe gives no detail, which leaves the bare name as the
            // line.
            std::string detail = describe ? describe(static_cast<E*>(e)) : std::string();
            lines.push_back(detail.empty() ? std::string(name) : std::string(name) + " " + detail);
        });
    }

    // Drops the lines but keeps the listeners, so recording goes on from empty.
    void clear() { lines.clear(); }
    std::vector<std::string> lines;

private:
    void listenNotices() {
        // Condition type 3 with parameters 5 and 1 is recorded as "TaskProcessEvent 3(5,1)"; with
        // no parameters the brackets stay, as "3()".
        listen<TaskProcessEvent>("TaskProcessEvent", [](TaskProcessEvent* e) {
            return std::to_string(e->getTaskConditionType()) + "(" + joined(e->getParameters()) + ")";
        });
        listen<AchievementProcessEvent>("AchievementProcessEvent", [](AchievementProcessEvent* e) {
            return std::to_string(e->getAchievementConditionType()) + "(" + joined(e->getParameters()) + ")";
        });
        listen<PlotEventTriggerEvent>("PlotEventTriggerEvent", [](PlotEventTriggerEvent* e) {
            return e->getType() + "(" + joined(e->getParameters()) + ")";
        });
        listen<PlotEventProcessEvent>("PlotEventProcessEvent", [](PlotEventProcessEvent* e) {
            return e->getType() + "(" + joined(e->getParameters()) + ")";
        });
        listen<PlotEventRunningEvent>("PlotEventRunningEvent", [](PlotEventRunningEvent* e) {
            return std::string(e->getIsRunning() ? "true" : "false");
        });
        listen<PlotEventSkipEvent>("PlotEventSkipEvent", nullptr);
        listen<TaskStateChangedEvent>("TaskStateChangedEvent", [](TaskStateChangedEvent* e) {
            // The order is type, id, state, so 1, 20 and 2 read "1,20,2".
            return joined({e->getTaskType(), e->getTaskId(), e->getTaskState()});
        });
        listen<AchievementStateChangedEvent>("AchievementStateChangedEvent", [](AchievementStateChangedEvent* e) {
            return std::to_string(e->getAchievementState());
        });
        listen<DailyTaskRefreshEvent>("DailyTaskRefreshEvent", nullptr);
        listen<VillageChangeMapEvent>("VillageChangeMapEvent",
                                      [](VillageChangeMapEvent* e) { return std::to_string(e->getExitId()); });
        listen<VillageChangeSpriteVisibleEvent>("VillageChangeSpriteVisibleEvent", [](VillageChangeSpriteVisibleEvent* e) {
            return joined({e->getSpriteType(), e->getSpriteId(), e->getVisible()});
        });
        listen<VillageCreateMainTaskGuideIcon>("VillageCreateMainTaskGuideIcon", nullptr);
        listen<VillageCreateTaskIconEvent>("VillageCreateTaskIconEvent", nullptr);
        listen<VillageDestroyObsEvent>("VillageDestroyObsEvent", [](VillageDestroyObsEvent* e) {
            return joined({e->getObsType(), e->getMapId()});
        });
        listen<VillagePauseEvent>("VillagePauseEvent", [](VillagePauseEvent* e) { return std::to_string(e->getState()); });
        listen<VillagePlayerMoveToExit>("VillagePlayerMoveToExit",
                                        [](VillagePlayerMoveToExit* e) { return std::to_string(e->getExitId()); });
        listen<VillageSpriteTileRemoveCollideEvent>("VillageSpriteTileRemoveCollideEvent",
                                                    [](VillageSpriteTileRemoveCollideEvent* e) {
                                                        return joined(e->getCollideTileIndex());
                                                    });
    }
};

// new, autorelease, fill, happen.
template <class E>
void post(const std::function<void(E*)>& fill = nullptr) {
    auto* e = new E();
    // Hands the new reference to the autorelease pool, so there is no release to write here; the
    // event stays usable through the calls below.
    e->autorelease();
    // Has to come before happen(), or listeners would see the values as the constructor left them.
    if (fill) fill(e);
    e->happen();
}

}  // namespace eventtest
