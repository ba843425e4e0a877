#pragma once
#include "Base/Event/GameEvent.h"

// A timed player state began or ended.
class PlayerStateUpdateEvent : public GameEvent {
public:
    PlayerStateUpdateEvent() : GameEvent(typeid(PlayerStateUpdateEvent)) {}
    void handle() override {}
    GAME_EVENT_FIELD(int, StateKid, _stateKid, 0);
};

// The wait for the next free lucky draw has run out.
class LuckyDrawFreeEvent : public GameEvent {
public:
    LuckyDrawFreeEvent() : GameEvent(typeid(LuckyDrawFreeEvent)) {}
    void handle() override {}
};
