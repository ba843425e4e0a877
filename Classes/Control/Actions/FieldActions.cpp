#include "Base/Event/GameEventHooks.h"
#include "Base/Event/VillageEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"

void VillageChangeMapEvent::handle() {
    // Entering without an exit (a new game, a loaded save) reaches nothing new.
    if (_exitId == 0) return;
    auto* player = eventhooks::playerFor("VillageChangeMapEvent");
    if (!player) return;
    int mapId = _exitId / 100;
    player->setMapReached(mapId);
    // The area is the one the field map reports: its parent map's, as the world map counts them.
    auto* row = recordRow<VillageMapData>("VillageMap", mapId);
    int parent = row && row->getParentMapId() > 0 ? row->getParentMapId() : mapId;
    player->setAreaReached(parent / 100);
}
