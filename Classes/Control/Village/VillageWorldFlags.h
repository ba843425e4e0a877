#pragma once
// The world flags of the field's actors, read and written only here, so their
// store can change in one place. Without a player record nothing is stored.
#include "Data/Player/PlayerDataManager.h"

namespace villageflags {

inline int getNpcState(PlayerDataManager* p, int id) { return p ? p->getNpcState(id) : -1; }
inline int getChestState(PlayerDataManager* p, int id) { return p ? p->getChestState(id) : -1; }
inline void setChestState(PlayerDataManager* p, int id, int state) {
    if (p) p->setChestState(id, state);
}
inline int getSpriteTileState(PlayerDataManager* p, int id) { return p ? p->getSpriteTileState(id) : -1; }
inline bool getNpcFightState(PlayerDataManager* p, int fightId) { return p && p->getNpcFightState(fightId); }

}  // namespace villageflags
