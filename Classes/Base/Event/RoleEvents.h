#pragma once
#include "Base/Event/GameEvent.h"

// Posted when an item lifts a fighter's debuffs; the debuffs live on the
// battle actor, which is the one to listen.
class RemoveRoleDebuffEvent : public GameEvent {
public:
    RemoveRoleDebuffEvent() : GameEvent(typeid(RemoveRoleDebuffEvent)) {}
    ~RemoveRoleDebuffEvent() override = default;
    void handle() override {}
    virtual int getRoleUId() const { return _roleUId; }
    virtual void setRoleUId(int uid) { _roleUId = uid; }
    virtual int getFightPos() const { return _fightPos; }
    virtual void setFightPos(int position) { _fightPos = position; }

private:
    int _roleUId = 0;
    int _fightPos = 0;
};
