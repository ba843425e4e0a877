#pragma once
#include "Base/Event/GameEvent.h"

// The party changed: the player's fight score is set anew.
class FightRankChangeEvent : public GameEvent {
public:
    FightRankChangeEvent();
    ~FightRankChangeEvent() override;
    void handle() override;
};
