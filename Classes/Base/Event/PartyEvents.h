#pragma once
#include <map>
#include <string>

#include "Base/Event/GameEvent.h"

class HunshiDataManager;

// The story's change of the line-up: "Hunshi" key id to 1 (join) or any other
// value (leave), applied in ascending key-id order.
class TeamChangeEvent : public GameEvent {
public:
    TeamChangeEvent();
    ~TeamChangeEvent() override;
    void handle() override;
    void setTeamChangeMap(const std::map<int, int>& map) { _teamChangeMap = map; }
    const std::map<int, int>& getTeamChangeMap() const { return _teamChangeMap; }

private:
    std::map<int, int> _teamChangeMap;
};

// The formation screen's three moves. Holds one member reference per field.
class FightRoleJoinEvent : public GameEvent {
public:
    FightRoleJoinEvent();
    ~FightRoleJoinEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, FightPos, _fightPos, 0);
    virtual HunshiDataManager* getHunShiDM() const;
    virtual void setHunShiDM(HunshiDataManager* member);

private:
    HunshiDataManager* _hunShiDM = nullptr;
};

class FightRoleTiHuanEvent : public GameEvent {
public:
    FightRoleTiHuanEvent();
    ~FightRoleTiHuanEvent() override;
    void handle() override;
    virtual HunshiDataManager* getCurHunShiDM() const;
    virtual void setCurHunShiDM(HunshiDataManager* member);
    virtual HunshiDataManager* getNewHunShiDM() const;
    virtual void setNewHunShiDM(HunshiDataManager* member);

private:
    HunshiDataManager* _curHunShiDM = nullptr;
    HunshiDataManager* _newHunShiDM = nullptr;
};

// Sends a member to rest; FightPos is not read.
class FightRoleXiuXiEvent : public GameEvent {
public:
    FightRoleXiuXiEvent();
    ~FightRoleXiuXiEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, FightPos, _fightPos, 0);
    virtual HunshiDataManager* getHunShiDM() const;
    virtual void setHunShiDM(HunshiDataManager* member);

private:
    HunshiDataManager* _hunShiDM = nullptr;
};

// Releases a member for gold by its star level.
class FreeHunshiEvent : public GameEvent {
public:
    FreeHunshiEvent();
    ~FreeHunshiEvent() override;
    void handle() override;
    virtual HunshiDataManager* getHunshiDM() const;
    virtual void setHunshiDM(HunshiDataManager* member);

private:
    HunshiDataManager* _hunshiDM = nullptr;
};

// A member gained a level; the uid is for the listeners.
class HunShiLevelUpEvent : public GameEvent {
public:
    HunShiLevelUpEvent();
    ~HunShiLevelUpEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, HunShiUid, _hunShiUid, 0);
};

// The story's change of the hero's looks.
class ChangeSkinEvent : public GameEvent {
public:
    ChangeSkinEvent();
    ~ChangeSkinEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, SpriteId, _spriteId, 0);
    GAME_EVENT_FIELD(std::string, FileName, _fileName, {});
    GAME_EVENT_FIELD(std::string, SkinName, _skinName, {});
};
