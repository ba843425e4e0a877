#pragma once
#include "Base/Event/GameEvent.h"

// A game function unlocked or locked (the story's function command, the
// social service's availability); stored in the player's world flags.
class FunctionStateChangeEvent : public GameEvent {
public:
    FunctionStateChangeEvent();
    ~FunctionStateChangeEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, State, _state, 0);
    GAME_EVENT_FIELD(int, FunctionTypeId, _functionTypeId, 0);
};
