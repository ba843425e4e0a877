#pragma once
#include "Base/Event/GameEvent.h"

class HunshiDataManager;
class WuhunDataManager;

// Enough fragments become their soul-spirit item.
class HunLingHeChengEvent : public GameEvent {
public:
    HunLingHeChengEvent();
    ~HunLingHeChengEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ItemKid, _itemKid, 0);
};

// A soul-spirit item ("HunlingItem" key id) fused into a member's martial soul.
class RongHeHunLingEvent : public GameEvent {
public:
    RongHeHunLingEvent();
    ~RongHeHunLingEvent() override;
    void handle() override;
    virtual HunshiDataManager* getHunShiDM() const;
    virtual void setHunShiDM(HunshiDataManager* member);
    virtual WuhunDataManager* getWuhunDM() const;
    virtual void setWuhunDM(WuhunDataManager* wuhun);
    GAME_EVENT_FIELD(int, HunLingItemKid, _hunLingItemKid, 0);

private:
    HunshiDataManager* _hunShiDM = nullptr;
    WuhunDataManager* _wuhunDM = nullptr;
};

// A captured monster, made a party member, joins resting.
class CatchHunshiEvent : public GameEvent {
public:
    CatchHunshiEvent();
    ~CatchHunshiEvent() override;
    void handle() override;
    virtual HunshiDataManager* getHunshiDM() const;
    virtual void setHunshiDM(HunshiDataManager* member);

private:
    HunshiDataManager* _hunshiDM = nullptr;
};

// End notices of the reveal and capture animations, and a soul spirit's rise.
class HunLingGetEffectDoneEvent : public GameEvent {
public:
    HunLingGetEffectDoneEvent() : GameEvent(typeid(HunLingGetEffectDoneEvent)) {}
    ~HunLingGetEffectDoneEvent() override = default;
    void handle() override {}
    GAME_EVENT_FIELD(int, HunLingItemId, _hunLingItemId, 0);
};

// The soul-spirit picker chose an item ("HunlingItem" key id) or closed without one (-1).
class SelectHunLingUISelectedEvent : public GameEvent {
public:
    SelectHunLingUISelectedEvent() : GameEvent(typeid(SelectHunLingUISelectedEvent)) {}
    ~SelectHunLingUISelectedEvent() override = default;
    void handle() override {}
    GAME_EVENT_FIELD(int, HunLingItemKid, _hunLingItemKid, 0);
};

class CatchEffectDoneEvent : public GameEvent {
public:
    CatchEffectDoneEvent() : GameEvent(typeid(CatchEffectDoneEvent)) {}
    ~CatchEffectDoneEvent() override = default;
    void handle() override {}
};

class ShouFuEffectDoneEvent : public GameEvent {
public:
    ShouFuEffectDoneEvent() : GameEvent(typeid(ShouFuEffectDoneEvent)) {}
    ~ShouFuEffectDoneEvent() override = default;
    void handle() override {}
};

class HunLingLevelUpEvent : public GameEvent {
public:
    HunLingLevelUpEvent() : GameEvent(typeid(HunLingLevelUpEvent)) {}
    ~HunLingLevelUpEvent() override = default;
    void handle() override {}
};

// A level-up or soul-spirit growth presentation has ended; hands back the
// caller's two values (the result chain goes on at IsInBattle true, ShowState 0).
class RoleLevelUpActionDoneEvent : public GameEvent {
public:
    RoleLevelUpActionDoneEvent() : GameEvent(typeid(RoleLevelUpActionDoneEvent)) {}
    ~RoleLevelUpActionDoneEvent() override = default;
    void handle() override {}
    GAME_EVENT_FIELD(bool, IsInBattle, _isInBattle, false);
    GAME_EVENT_FIELD(int, ShowState, _showState, 0);
};
