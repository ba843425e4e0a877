#pragma once
#include "Base/Event/GameEvent.h"

// Posted when an item lifts a fighter's debuffs; the debuffs live on the
// battle actor, which is the one to listen.
class RemoveRoleDebuffEvent : public GameEvent {
public:
    RemoveRoleDebuffEvent() : GameEvent(typeid(RemoveRoleDebuffEvent)) {}
    ~RemoveRoleDebuffEvent() override = default;
    void handle() override {}
    GAME_EVENT_FIELD(int, RoleUId, _roleUId, 0);
    GAME_EVENT_FIELD(int, FightPos, _fightPos, 0);
};
