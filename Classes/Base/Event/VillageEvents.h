/*
 * Declares the kinds of map sprites and the events that the field map exchanges with the rest of
 * the game. An event is built without arguments, filled through its field setters and then handled
 * through the overridden handle(). Events without fields carry their meaning in their type alone.
 * The sender must set the fields before passing the event on, because a field left alone keeps its
 * starting value.
 */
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
    GAME_EVENT_FIELD(int, ExitId, _exitId, 0);
};

class VillageChangeSpriteVisibleEvent : public GameEvent {
public:
    VillageChangeSpriteVisibleEvent();
    ~VillageChangeSpriteVisibleEvent() override;
    void handle() override;
    // Kept as a plain int, so a SpriteType value goes in without a cast, but a cast is needed to
    // get the enum back out.
    GAME_EVENT_FIELD(int, SpriteType, _spriteType, 0);
    GAME_EVENT_FIELD(int, SpriteId, _spriteId, 0);
    GAME_EVENT_FIELD(int, Visible, _visible, 0);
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
    GAME_EVENT_FIELD(int, ObsType, _obsType, 0);
    // Read only for the achievement; the plot and task posts do without it.
    GAME_EVENT_FIELD(int, MapId, _mapId, 0);
};

// 1 pauses the map and its actors, anything else resumes them.
class VillagePauseEvent : public GameEvent {
public:
    VillagePauseEvent();
    ~VillagePauseEvent() override;
    void handle() override;
    // The starting value 0 counts as resume, so an event sent without a state does not pause the
    // map.
    GAME_EVENT_FIELD(int, State, _state, 0);
};

class VillagePlayerMoveToExit : public GameEvent {
public:
    VillagePlayerMoveToExit();
    ~VillagePlayerMoveToExit() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ExitId, _exitId, 0);
};

// The tiles an obstacle stopped blocking.
class VillageSpriteTileRemoveCollideEvent : public GameEvent {
public:
    VillageSpriteTileRemoveCollideEvent();
    ~VillageSpriteTileRemoveCollideEvent() override;
    void handle() override;
    // Copies the list, so the caller may change or drop its own afterwards.
    void setCollideTileIndex(const std::vector<int>& tiles) { _collideTileIndex = tiles; }
    // Returns a copy as well; editing the result leaves the event as it was.
    std::vector<int> getCollideTileIndex() const { return _collideTileIndex; }

private:
    std::vector<int> _collideTileIndex;
};
