#pragma once
#include <cstdint>

class PlayerDataManager;

// The possession and progress counts that tasks and achievements read from
// the player record, built on the record's own lists. A null player counts 0.
namespace taskrules {

// Kind 1 item count, 2 members holding that martial soul, 6 members of that
// key id, 9 amount of that currency; other kinds 0.
int getDropItemCount(PlayerDataManager* player, int kind, int id);
// -1 in a place matches every member.
int getHunshiCountByConditions(PlayerDataManager* player, int hunshiId, int wuhunId, int minLevel);
// Stacks whose "Item" row has that type; -1 counts every stack.
int getItemKindCountByConditions(PlayerDataManager* player, int itemType);
// Handbook entries of key-id kind (id / 100000) at or above the status; kind -1 any.
int getCountByThisStatus(PlayerDataManager* player, int kind, int status);
bool isMapReached(PlayerDataManager* player, int mapId);
// 1 unlocked, 0 when nothing is stored.
int getFunctionState(PlayerDataManager* player, int functionType);
int64_t getGameTimeMinite(PlayerDataManager* player);

// The saved player of the data hub, or null.
PlayerDataManager* savedPlayer();

}  // namespace taskrules
