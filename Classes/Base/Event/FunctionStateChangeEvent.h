#pragma once
#include "Base/Event/GameEvent.h"

// A game function switched on or off (type 10: the social service).
class FunctionStateChangeEvent : public GameEvent {
public:
    FunctionStateChangeEvent() : GameEvent(typeid(FunctionStateChangeEvent)) {}
    void handle() override;
    GAME_EVENT_FIELD(int, FunctionTypeId, _functionTypeId, 0);
    GAME_EVENT_FIELD(int, State, _state, 0);
};
