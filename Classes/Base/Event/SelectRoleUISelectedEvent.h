#pragma once
#include "Base/Event/GameEvent.h"

// Why a party member is being chosen: item use from the field bag (1) or the
// battle bag (2), a fight position on the formation (3), any member (4).
enum SelectUIType {
    SelectUIType_BagItem = 1,
    SelectUIType_BattleBagItem = 2,
    SelectUIType_FightPosition = 3,
    SelectUIType_AnyRole = 4,
};

// The member chooser picked a member (its uid) or was closed (-1).
class SelectRoleUISelectedEvent : public GameEvent {
public:
    SelectRoleUISelectedEvent();
    ~SelectRoleUISelectedEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, Uid, _uid, 0);
    GAME_EVENT_FIELD(SelectUIType, UiType, _uiType, SelectUIType_BagItem);
};
