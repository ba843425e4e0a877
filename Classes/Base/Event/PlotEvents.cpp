/*
 * Defines the story's events and the two helpers that post them. The handlers are empty, so an
 * event acts only through what its listeners do with the fields. Each constructor gives GameEvent
 * the typeid of its own class, which must match the class or the event would carry another one's
 * identity.
 */
#include "Base/Event/PlotEvents.h"

PlotEventTriggerEvent::PlotEventTriggerEvent() : GameEvent(typeid(PlotEventTriggerEvent)) {}
PlotEventTriggerEvent::~PlotEventTriggerEvent() = default;
void PlotEventTriggerEvent::handle() {}

PlotEventProcessEvent::PlotEventProcessEvent() : GameEvent(typeid(PlotEventProcessEvent)) {}
PlotEventProcessEvent::~PlotEventProcessEvent() = default;
void PlotEventProcessEvent::handle() {}

PlotEventRunningEvent::PlotEventRunningEvent() : GameEvent(typeid(PlotEventRunningEvent)) {}
PlotEventRunningEvent::~PlotEventRunningEvent() = default;
void PlotEventRunningEvent::handle() {}

PlotEventSkipEvent::PlotEventSkipEvent() : GameEvent(typeid(PlotEventSkipEvent)) {}
PlotEventSkipEvent::~PlotEventSkipEvent() = default;
void PlotEventSkipEvent::handle() {}

MultipleChoiceHunShiSelectedEvent::MultipleChoiceHunShiSelectedEvent()
    : GameEvent(typeid(MultipleChoiceHunShiSelectedEvent)) {}
MultipleChoiceHunShiSelectedEvent::~MultipleChoiceHunShiSelectedEvent() = default;
void MultipleChoiceHunShiSelectedEvent::handle() {}

void postPlotEventTrigger(const std::string& type, const std::vector<int>& parameters) {
    // The callback fills the new event. Parameters keep their order, so {7, 2} is added as 7, then
    // 2, and an empty list adds none.
    postGameEvent<PlotEventTriggerEvent>([&](PlotEventTriggerEvent* e) {
        e->setType(type);
        for (int p : parameters) e->addParameter(p);
    });
}

void postPlotEventProcess(const std::string& type, const std::vector<int>& parameters) {
    // Filled like a trigger but posted as a different class, so the same type string here is a
    // reply and not a trigger.
    postGameEvent<PlotEventProcessEvent>([&](PlotEventProcessEvent* e) {
        e->setType(type);
        for (int p : parameters) e->addParameter(p);
    });
}
