/*
 * Applies a posted function-state change by writing the state for its function type into the
 * acting player's record; without a player the event does nothing.
 */
#include "Base/Event/FunctionStateChangeEvent.h"

#include "Base/Event/GameEventHooks.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/PlayerDataManager.h"

FunctionStateChangeEvent::FunctionStateChangeEvent() : GameEvent(typeid(FunctionStateChangeEvent)) {}
FunctionStateChangeEvent::~FunctionStateChangeEvent() = default;

void FunctionStateChangeEvent::handle() {
    if (auto* player = eventhooks::playerFor("FunctionStateChangeEvent")) player->setFunctionState(_functionTypeId, _state);
}
