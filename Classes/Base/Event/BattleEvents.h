/*
 * Declares the messages a battle exchanges with its controls and screens: orders and touches going
 * in, results and progress going out. Fields are filled before happen() runs, because handle()
 * passes the event itself to the responder and then the same object goes to the listeners.
 * Fighters under RoleController are borrowed pointers, while the party records of the two result
 * events are reference-counted by BattleRoleMap.
 */
#pragma once
#include <map>
#include <string>

#include "Base/Event/GameEvent.h"

// The battle's combatant and the fighter record travel as plain pointers.
class RoleController;
class RoleDataManager;

// The kind of order chosen; an event whose type was not set carries None.
enum BattleChooseOrderType {
    BattleChooseOrderType_None = 0,
    BattleChooseOrderType_Item = 1,
    BattleChooseOrderType_Skill = 2,
    BattleChooseOrderType_Catch = 3,
};

// What a touch on a fighter panel means to the order menu.
enum BattleChooseRoleType {
    BattleChooseRoleType_None = 0,
    BattleChooseRoleType_Item = 1,
    BattleChooseRoleType_Skill = 2,
    BattleChooseRoleType_Check = 3,
    // The numbers differ from BattleChooseOrderType: Catch is 4 here but 3 there, and 3 here is
    // Check. Translate by name, never by cast.
    BattleChooseRoleType_Catch = 4,
};

// Has no default constructor, so the short postGameEvent<E>() does not fit; the flag goes after
// the fill function, as in postGameEvent<AutoFightEvent>([](AutoFightEvent*) {}, true).
class AutoFightEvent : public GameEvent {
public:
    explicit AutoFightEvent(bool isAuto);
    ~AutoFightEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, IsAuto, _isAuto, false);
};

// One finished order for the responder's chooseOrderFinish(). The acting fighter must outlive the
// handling, since only its address is carried.
class BattleChooseOrderFinishEvent : public GameEvent {
public:
    BattleChooseOrderFinishEvent();
    ~BattleChooseOrderFinishEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(BattleChooseOrderType, OrderType, _orderType, BattleChooseOrderType_None);
    GAME_EVENT_FIELD(int, CampId, _campId, 0);
    GAME_EVENT_FIELD(int, OrderId, _orderId, 0);
    GAME_EVENT_FIELD(int, GoalFightPos, _goalFightPos, 0);
    GAME_EVENT_FIELD(RoleController*, RoleController, _roleController, nullptr);  // not retained
};

// A touched fighter, named by camp and position together. Set either to -1 for a touch that must
// not reach the responder.
class BattleChooseRoleEvent : public GameEvent {
public:
    BattleChooseRoleEvent();
    ~BattleChooseRoleEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, FightPos, _fightPos, 0);
    GAME_EVENT_FIELD(int, CampId, _campId, 0);
};

class BattleEndEvent : public GameEvent {
public:
    BattleEndEvent();
    ~BattleEndEvent() override;
    void handle() override;
};

// Fight position -> party member record; holds a reference to each record.
class BattleRoleMap {
public:
    BattleRoleMap() = default;
    BattleRoleMap(const BattleRoleMap& other);
    BattleRoleMap& operator=(const BattleRoleMap& other);
    ~BattleRoleMap();
    void set(const std::map<int, RoleDataManager*>& roles);
    // The reference and its records last only as long as this map holds them; copy the
    // BattleRoleMap to keep them longer.
    const std::map<int, RoleDataManager*>& get() const { return _roles; }

private:
    std::map<int, RoleDataManager*> _roles;
};

// Battle won. Handling it does not end the battle by itself: BattleEndEvent follows only when
// sendBattleEndEvent() is called.
class BattleFightSuccessEvent : public GameEvent {
public:
    BattleFightSuccessEvent();
    ~BattleFightSuccessEvent() override;
    void handle() override;
    void setRoleMap(const std::map<int, RoleDataManager*>& roles) { _roleMap.set(roles); }
    // Listeners that use the records after the event is gone need references of their own, as the
    // event's destructor releases these.
    const std::map<int, RoleDataManager*>& roleMap() const { return _roleMap.get(); }
    void sendBattleEndEvent();

private:
    BattleRoleMap _roleMap;
};

// Battle lost; holds its records and ends the battle in the same way as BattleFightSuccessEvent.
class BattleFightFailedEvent : public GameEvent {
public:
    BattleFightFailedEvent();
    ~BattleFightFailedEvent() override;
    void handle() override;
    void setRoleMap(const std::map<int, RoleDataManager*>& roles) { _roleMap.set(roles); }
    const std::map<int, RoleDataManager*>& roleMap() const { return _roleMap.get(); }
    void sendBattleEndEvent();

private:
    BattleRoleMap _roleMap;
};

class BattleOccurEvent : public GameEvent {
public:
    BattleOccurEvent();
    ~BattleOccurEvent() override;
    void handle() override;
};

// The answer to a revival question; it counts as false unless setResurgence(true) was called
// before posting.
class BattleResurgenceEvent : public GameEvent {
public:
    BattleResurgenceEvent();
    ~BattleResurgenceEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, Resurgence, _resurgence, false);
};

// Tells listeners which fighter's values changed, not the new values; they have to read those from
// the fighter.
class HpAndEnergyChangedEvent : public GameEvent {
public:
    explicit HpAndEnergyChangedEvent(RoleController* role);
    ~HpAndEnergyChangedEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(RoleController*, RoleController, _roleController, nullptr);  // not retained
    void disappear() {}
};

// For listeners only: the flag comes with the constructor, path and name through setters before
// posting.
class HunjiCartoonEvent : public GameEvent {
public:
    explicit HunjiCartoonEvent(bool isShow);
    ~HunjiCartoonEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, IsShow, _isShow, false);
    GAME_EVENT_FIELD(std::string, Path, _path, "");
    GAME_EVENT_FIELD(std::string, Name, _name, "");
};

class BattleAfterAttackEndEvent : public GameEvent {
public:
    BattleAfterAttackEndEvent();
    ~BattleAfterAttackEndEvent() override;
    void handle() override;
};

class BattlePreviousAttackEndEvent : public GameEvent {
public:
    BattlePreviousAttackEndEvent();
    ~BattlePreviousAttackEndEvent() override;
    void handle() override;
};

class BattleBuffUpdateEndEvent : public GameEvent {
public:
    BattleBuffUpdateEndEvent();
    ~BattleBuffUpdateEndEvent() override;
    void handle() override;
    virtual int getPos() const;

private:
    int _pos = 0;
};

// Creates, hands to the release pool and posts.
void postBattleEndEvent();

