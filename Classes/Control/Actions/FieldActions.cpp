#include "Base/Event/GameEventHooks.h"
#include "Base/Event/VillageEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/PlayerDataManager.h"

void VillageChangeMapEvent::handle() {
    // Entering without an exit (a new game, a loaded save) reaches nothing new.
    if (_exitId == 0) return;
    auto* player = eventhooks::playerFor("VillageChangeMapEvent");
    if (!player) return;
    int mapId = _exitId / 100;
    player->setMapReached(mapId);
    player->setAreaReached(mapId / 100);
}
