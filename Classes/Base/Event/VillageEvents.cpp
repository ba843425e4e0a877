#include "Base/Event/VillageEvents.h"

#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"

VillageChangeMapEvent::VillageChangeMapEvent() : GameEvent(typeid(VillageChangeMapEvent)) {}
VillageChangeMapEvent::~VillageChangeMapEvent() = default;
int VillageChangeMapEvent::getExitId() const { return _exitId; }
void VillageChangeMapEvent::setExitId(int id) { _exitId = id; }
// handle() is with the player-record rules in VillageChangeMapEvent.cpp.

VillageChangeSpriteVisibleEvent::VillageChangeSpriteVisibleEvent()
    : GameEvent(typeid(VillageChangeSpriteVisibleEvent)) {}
VillageChangeSpriteVisibleEvent::~VillageChangeSpriteVisibleEvent() = default;
void VillageChangeSpriteVisibleEvent::handle() {}
int VillageChangeSpriteVisibleEvent::getSpriteType() const { return _spriteType; }
void VillageChangeSpriteVisibleEvent::setSpriteType(int type) { _spriteType = type; }
int VillageChangeSpriteVisibleEvent::getSpriteId() const { return _spriteId; }
void VillageChangeSpriteVisibleEvent::setSpriteId(int id) { _spriteId = id; }
int VillageChangeSpriteVisibleEvent::getVisible() const { return _visible; }
void VillageChangeSpriteVisibleEvent::setVisible(int visible) { _visible = visible; }

VillageCreateMainTaskGuideIcon::VillageCreateMainTaskGuideIcon() : GameEvent(typeid(VillageCreateMainTaskGuideIcon)) {}
VillageCreateMainTaskGuideIcon::~VillageCreateMainTaskGuideIcon() = default;
void VillageCreateMainTaskGuideIcon::handle() {}

VillageCreateTaskIconEvent::VillageCreateTaskIconEvent() : GameEvent(typeid(VillageCreateTaskIconEvent)) {}
VillageCreateTaskIconEvent::~VillageCreateTaskIconEvent() = default;
void VillageCreateTaskIconEvent::handle() {}

VillageDestroyObsEvent::VillageDestroyObsEvent() : GameEvent(typeid(VillageDestroyObsEvent)) {}
VillageDestroyObsEvent::~VillageDestroyObsEvent() = default;
void VillageDestroyObsEvent::handle() {
    postPlotEventTrigger("destroyobs", {_obsType});
    postTaskProcess(TaskConditionType_DestroyObs, {_obsType});
    postAchievementProcess(AchievementConditionType_DestroyObs, {_obsType, _mapId});
}
int VillageDestroyObsEvent::getObsType() const { return _obsType; }
void VillageDestroyObsEvent::setObsType(int type) { _obsType = type; }
int VillageDestroyObsEvent::getMapId() const { return _mapId; }
void VillageDestroyObsEvent::setMapId(int id) { _mapId = id; }

VillagePauseEvent::VillagePauseEvent() : GameEvent(typeid(VillagePauseEvent)) {}
VillagePauseEvent::~VillagePauseEvent() = default;
void VillagePauseEvent::handle() {}
int VillagePauseEvent::getState() const { return _state; }
void VillagePauseEvent::setState(int state) { _state = state; }

VillagePlayerMoveToExit::VillagePlayerMoveToExit() : GameEvent(typeid(VillagePlayerMoveToExit)) {}
VillagePlayerMoveToExit::~VillagePlayerMoveToExit() = default;
void VillagePlayerMoveToExit::handle() {}
int VillagePlayerMoveToExit::getExitId() const { return _exitId; }
void VillagePlayerMoveToExit::setExitId(int id) { _exitId = id; }

VillageSpriteTileRemoveCollideEvent::VillageSpriteTileRemoveCollideEvent()
    : GameEvent(typeid(VillageSpriteTileRemoveCollideEvent)) {}
VillageSpriteTileRemoveCollideEvent::~VillageSpriteTileRemoveCollideEvent() = default;
void VillageSpriteTileRemoveCollideEvent::handle() {}
