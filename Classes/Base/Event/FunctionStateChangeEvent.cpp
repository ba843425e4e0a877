/*
 * Stores the state under its function type id, replacing any earlier one; without a player it is
 * dropped.
 */
#include "Base/Event/FunctionStateChangeEvent.h"

#include "Base/Event/GameEventHooks.h"
#include "Data/Manager/Player/PlayerDataManager.h"

void FunctionStateChangeEvent::handle() {
    auto* player = eventhooks::playerFor("FunctionStateChangeEvent");
    if (!player) return;
    player->functionState()[_functionTypeId] = _state;
}
