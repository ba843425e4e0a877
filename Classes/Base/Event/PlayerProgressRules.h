#pragma once
// The player-record rules the events need that the record does not offer as
// operations yet: handbook statuses, reached maps and areas, won NPC fights
// and the forging hammer. They work on the record's saved containers.
class PlayerDataManager;

namespace playerprogress {

int getIllustratedStatus(PlayerDataManager* player, int keyId);
// Never lowers a status.
void setIllustratedStatus(PlayerDataManager* player, int keyId, int status);
// Both keep lists without duplicates.
void setMapReached(PlayerDataManager* player, int mapId);
void setAreaReached(PlayerDataManager* player, int areaId);
// State 1 records the win, any other state takes it back.
void setNpcFightState(PlayerDataManager* player, int npcFightId, int state);
// A better hammer (a higher "HammerItem" id) replaces the one in use.
void setDuanzaoHammerIdWithItemId(PlayerDataManager* player, int itemId);

// World flags of the field map's actors: -1 when nothing is stored.
int getNpcState(PlayerDataManager* player, int npcId);
void setNpcState(PlayerDataManager* player, int npcId, int state);
int getChestState(PlayerDataManager* player, int chestId);
void setChestState(PlayerDataManager* player, int chestId, int state);
int getSpriteTileState(PlayerDataManager* player, int tileUId);
void setSpriteTileState(PlayerDataManager* player, int tileUId, int state);

}  // namespace playerprogress
