#include "Base/Event/PlotEvents.h"

PlotEventTriggerEvent::PlotEventTriggerEvent() : GameEvent(typeid(PlotEventTriggerEvent)) {}
PlotEventTriggerEvent::~PlotEventTriggerEvent() = default;
void PlotEventTriggerEvent::handle() {}
std::string PlotEventTriggerEvent::getType() const { return _type; }
void PlotEventTriggerEvent::setType(std::string type) { _type = std::move(type); }

PlotEventProcessEvent::PlotEventProcessEvent() : GameEvent(typeid(PlotEventProcessEvent)) {}
PlotEventProcessEvent::~PlotEventProcessEvent() = default;
void PlotEventProcessEvent::handle() {}
std::string PlotEventProcessEvent::getType() const { return _type; }
void PlotEventProcessEvent::setType(std::string type) { _type = std::move(type); }

PlotEventRunningEvent::PlotEventRunningEvent() : GameEvent(typeid(PlotEventRunningEvent)) {}
PlotEventRunningEvent::~PlotEventRunningEvent() = default;
void PlotEventRunningEvent::handle() {}
bool PlotEventRunningEvent::getIsRunning() const { return _isRunning; }
void PlotEventRunningEvent::setIsRunning(bool running) { _isRunning = running; }

PlotEventSkipEvent::PlotEventSkipEvent() : GameEvent(typeid(PlotEventSkipEvent)) {}
PlotEventSkipEvent::~PlotEventSkipEvent() = default;
void PlotEventSkipEvent::handle() {}

void postPlotEventTrigger(const std::string& type, const std::vector<int>& parameters) {
    auto* e = new PlotEventTriggerEvent();
    e->autorelease();
    e->setType(type);
    for (int p : parameters) e->addParameter(p);
    e->happen();
}

void postPlotEventProcess(const std::string& type, const std::vector<int>& parameters) {
    auto* e = new PlotEventProcessEvent();
    e->autorelease();
    e->setType(type);
    for (int p : parameters) e->addParameter(p);
    e->happen();
}
