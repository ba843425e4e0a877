#pragma once
#include "Base/Event/EventParameterList.h"
#include "Base/Event/GameEvent.h"

class PlayerDataManager;

// An item used by the player, in the bag or the party list (on a member) or in
// battle (no member).
class UseItemEvent : public GameEvent {
public:
    UseItemEvent();
    ~UseItemEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ItemKid, _itemKid, 0);
    GAME_EVENT_FIELD(int, RoleUid, _roleUid, 0);
};

// An item used by the enemy side in battle, from that side's own record.
class NpcUseItemEvent : public GameEvent {
public:
    NpcUseItemEvent();
    ~NpcUseItemEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ItemKid, _itemKid, 0);
    GAME_EVENT_FIELD(int, PetKid, _petKid, 0);
    virtual PlayerDataManager* getPlayerDataManager() const;
    virtual void setPlayerDataManager(PlayerDataManager* player);

private:
    PlayerDataManager* _playerDataManager = nullptr;
};

// 0 tap to move, 1 joystick; stored in the settings at once.
class ChangeControlTypeEvent : public GameEvent {
public:
    ChangeControlTypeEvent();
    ~ChangeControlTypeEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ControlType, _controlType, 0);
};

// Music on (non-zero) or off; stored at once and applied to the music playing.
class ChangeIsPlayBgEvent : public GameEvent {
public:
    ChangeIsPlayBgEvent();
    ~ChangeIsPlayBgEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, isPlayBg, _isPlayBg, 0);
};

class ChangeIsPlayEffectEvent : public GameEvent {
public:
    ChangeIsPlayEffectEvent();
    ~ChangeIsPlayEffectEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, IsPlayEffect, _isPlayEffect, 0);
};

// The forging list's start button: the mini-game of a "Duanzao" recipe begins.
class MiniGame1BeginEvent : public GameEvent {
public:
    MiniGame1BeginEvent();
    ~MiniGame1BeginEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, KeyId, _keyId, 0);
    GAME_EVENT_FIELD(int, Teach_Duanzao, _teach_Duanzao, 0);
};

// The mini-game ended: -1 given up, 0 failed, 1 to 5 the grade reached.
class MiniGame1DoneEvent : public GameEvent {
public:
    MiniGame1DoneEvent();
    ~MiniGame1DoneEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, DuanZaoKid, _duanZaoKid, 0);
    GAME_EVENT_FIELD(int, PinJie, _pinJie, 0);
    // The analytics word of a quality; "" for an unknown one.
    static const char* qualityWord(int pinJie);
};

// A request to the field scene: Type 1 opens screen UiId, others close it.
class OpenUiEvent : public GameEvent, public EventParameterList {
public:
    OpenUiEvent();
    ~OpenUiEvent() override;
    void handle() override {}
    GAME_EVENT_FIELD(int, Type, _type, 0);
    GAME_EVENT_FIELD(int, UiId, _uiId, 0);
    // Only for an index that was added.
    int getParameter(size_t i) const { return getParameters().at(i); }
};

// The gift-bag screen closed.
class SaleBagUICloseEvent : public GameEvent {
public:
    SaleBagUICloseEvent();
    ~SaleBagUICloseEvent() override;
    void handle() override {}
    GAME_EVENT_FIELD(int, CloseType, _closeType, 0);
};
