#pragma once
#include <vector>

#include "Base/Event/GameEvent.h"

// Kinds of field-map actors.
enum SpriteType {
    SpriteType_None = 0,
    SpriteType_Player = 1,
    SpriteType_Npc = 2,
    SpriteType_Chest = 3,
    SpriteType_Exit = 4,
    SpriteType_SpriteTile = 5,
    SpriteType_Area = 6,
    SpriteType_TempNpc = 7,
    SpriteType_TempEffect = 8,
};

// A map finished loading; its handler marks the map and area reached.
class VillageChangeMapEvent : public GameEvent {
public:
    VillageChangeMapEvent();
    ~VillageChangeMapEvent() override;
    void handle() override;
    virtual int getExitId() const;
    virtual void setExitId(int id);

private:
    int _exitId = 0;
};

class VillageChangeSpriteVisibleEvent : public GameEvent {
public:
    VillageChangeSpriteVisibleEvent();
    ~VillageChangeSpriteVisibleEvent() override;
    void handle() override;
    virtual int getSpriteType() const;
    virtual void setSpriteType(int type);
    virtual int getSpriteId() const;
    virtual void setSpriteId(int id);
    virtual int getVisible() const;
    virtual void setVisible(int visible);

private:
    int _spriteType = 0;
    int _spriteId = 0;
    int _visible = 0;
};

class VillageCreateMainTaskGuideIcon : public GameEvent {
public:
    VillageCreateMainTaskGuideIcon();
    ~VillageCreateMainTaskGuideIcon() override;
    void handle() override;
};

class VillageCreateTaskIconEvent : public GameEvent {
public:
    VillageCreateTaskIconEvent();
    ~VillageCreateTaskIconEvent() override;
    void handle() override;
};

// An obstacle tile was destroyed; its handler tells story, tasks and achievements.
class VillageDestroyObsEvent : public GameEvent {
public:
    VillageDestroyObsEvent();
    ~VillageDestroyObsEvent() override;
    void handle() override;
    virtual int getObsType() const;
    virtual void setObsType(int type);
    virtual int getMapId() const;
    virtual void setMapId(int id);

private:
    int _obsType = 0;
    int _mapId = 0;
};

// 1 pauses the map and its actors, anything else resumes them.
class VillagePauseEvent : public GameEvent {
public:
    VillagePauseEvent();
    ~VillagePauseEvent() override;
    void handle() override;
    virtual int getState() const;
    virtual void setState(int state);

private:
    int _state = 0;
};

class VillagePlayerMoveToExit : public GameEvent {
public:
    VillagePlayerMoveToExit();
    ~VillagePlayerMoveToExit() override;
    void handle() override;
    virtual int getExitId() const;
    virtual void setExitId(int id);

private:
    int _exitId = 0;
};

// The tiles an obstacle stopped blocking.
class VillageSpriteTileRemoveCollideEvent : public GameEvent {
public:
    VillageSpriteTileRemoveCollideEvent();
    ~VillageSpriteTileRemoveCollideEvent() override;
    void handle() override;
    void setCollideTileIndex(const std::vector<int>& tiles) { _collideTileIndex = tiles; }
    std::vector<int> getCollideTileIndex() const { return _collideTileIndex; }

private:
    std::vector<int> _collideTileIndex;
};
