#pragma once
#include "Base/Event/GameEvent.h"

// The map-choice screen picked a destination of an exit of the current map.
class SelectMapUISelectedEvent : public GameEvent {
public:
    SelectMapUISelectedEvent();
    ~SelectMapUISelectedEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ToExitId, _toExitId, 0);
    GAME_EVENT_FIELD(int, ExitId, _exitId, 0);
};
