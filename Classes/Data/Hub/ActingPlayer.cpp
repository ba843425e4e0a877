/*
 * Finds the player that events should change: the current scope's player comes first, then the
 * hub's.
 */
#include "Data/Hub/ActingPlayer.h"

#include "Data/Hub/DataManager.h"
#include "engine/Log.h"

namespace eventhooks {

namespace {
PlayerDataManager* scopedPlayer = nullptr;
}

// Each scope remembers the player it replaced, so scopes nest and must end in reverse order, as
// local objects do.
PlayerScope::PlayerScope(PlayerDataManager* player) : _outer(scopedPlayer) { scopedPlayer = player; }
PlayerScope::~PlayerScope() { scopedPlayer = _outer; }

PlayerDataManager* playerFor(const char* who) {
    PlayerDataManager* player = scopedPlayer;
    // Asking isInstance first keeps a mere lookup from creating the hub.
    if (!player && DataManager::isInstance()) player = DataManager::getInstance()->getPlayerDataManager();
    if (!player) engine::log("%s: there is no player record", who);
    return player;
}

}  // namespace eventhooks
