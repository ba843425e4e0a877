#pragma once
#include <string>
#include <vector>

#include "Base/Event/EventParameterList.h"
#include "Base/Event/GameEvent.h"

// A trigger that may start a story script: a lower-case type and integers.
class PlotEventTriggerEvent : public GameEvent, public EventParameterList {
public:
    PlotEventTriggerEvent();
    ~PlotEventTriggerEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(std::string, Type, _type, {});
};

// A reply to the story command that is waiting.
class PlotEventProcessEvent : public GameEvent, public EventParameterList {
public:
    PlotEventProcessEvent();
    ~PlotEventProcessEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(std::string, Type, _type, {});
};

// A story script started (true) or ended (false).
class PlotEventRunningEvent : public GameEvent {
public:
    PlotEventRunningEvent();
    ~PlotEventRunningEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, IsRunning, _isRunning, false);
};

// The player chose to skip the running script.
class PlotEventSkipEvent : public GameEvent {
public:
    PlotEventSkipEvent();
    ~PlotEventSkipEvent() override;
    void handle() override;
};

// The soul masters picked to hand over: status 1 confirmed, 0 closed
// (the uids marked so far, in the order they were marked).
class MultipleChoiceHunShiSelectedEvent : public GameEvent {
public:
    MultipleChoiceHunShiSelectedEvent();
    ~MultipleChoiceHunShiSelectedEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(std::vector<int>, HunShiUidList, _hunShiUidList, {});
    GAME_EVENT_FIELD(int, EventStatus, _eventStatus, 0);
};

void postPlotEventTrigger(const std::string& type, const std::vector<int>& parameters = {});
void postPlotEventProcess(const std::string& type, const std::vector<int>& parameters = {});
