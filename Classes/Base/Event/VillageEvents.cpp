/*
 * Gives the village events their type identity and default handling. A constructor passes its own
 * class's typeid to GameEvent, which is how the event is told apart at run time. Among the
 * handlers defined here, only the one for a destroyed obstacle does work: it passes the event on
 * to the plot, the tasks and the achievements. The others have empty bodies, so handling them
 * changes no state.
 */
#include "Base/Event/VillageEvents.h"

#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"

// The typeid must name the class being built; one copied from another event would still compile
// and present this event as the other type.
VillageChangeMapEvent::VillageChangeMapEvent() : GameEvent(typeid(VillageChangeMapEvent)) {}
VillageChangeMapEvent::~VillageChangeMapEvent() = default;
// handle() changes the player record: it is in VillageEventsHandlers.cpp.

VillageChangeSpriteVisibleEvent::VillageChangeSpriteVisibleEvent()
    : GameEvent(typeid(VillageChangeSpriteVisibleEvent)) {}
VillageChangeSpriteVisibleEvent::~VillageChangeSpriteVisibleEvent() = default;
void VillageChangeSpriteVisibleEvent::handle() {}

VillageCreateMainTaskGuideIcon::VillageCreateMainTaskGuideIcon() : GameEvent(typeid(VillageCreateMainTaskGuideIcon)) {}
VillageCreateMainTaskGuideIcon::~VillageCreateMainTaskGuideIcon() = default;
void VillageCreateMainTaskGuideIcon::handle() {}

VillageCreateTaskIconEvent::VillageCreateTaskIconEvent() : GameEvent(typeid(VillageCreateTaskIconEvent)) {}
VillageCreateTaskIconEvent::~VillageCreateTaskIconEvent() = default;
void VillageCreateTaskIconEvent::handle() {}

VillageDestroyObsEvent::VillageDestroyObsEvent() : GameEvent(typeid(VillageDestroyObsEvent)) {}
VillageDestroyObsEvent::~VillageDestroyObsEvent() = default;
// The plot trigger is posted first, then the task, then the achievement. Only the achievement
// receives the map id, as the second value after the obstacle type, so both fields have to be
// filled in before the event is handled.
void VillageDestroyObsEvent::handle() {
    postPlotEventTrigger("destroyobs", {_obsType});
    postTaskProcess(TaskConditionType_DestroyObs, {_obsType});
    postAchievementProcess(AchievementConditionType_DestroyObs, {_obsType, _mapId});
}

VillagePauseEvent::VillagePauseEvent() : GameEvent(typeid(VillagePauseEvent)) {}
VillagePauseEvent::~VillagePauseEvent() = default;
void VillagePauseEvent::handle() {}

VillagePlayerMoveToExit::VillagePlayerMoveToExit() : GameEvent(typeid(VillagePlayerMoveToExit)) {}
VillagePlayerMoveToExit::~VillagePlayerMoveToExit() = default;
void VillagePlayerMoveToExit::handle() {}

VillageSpriteTileRemoveCollideEvent::VillageSpriteTileRemoveCollideEvent()
    : GameEvent(typeid(VillageSpriteTileRemoveCollideEvent)) {}
VillageSpriteTileRemoveCollideEvent::~VillageSpriteTileRemoveCollideEvent() = default;
void VillageSpriteTileRemoveCollideEvent::handle() {}
