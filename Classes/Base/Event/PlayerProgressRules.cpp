/*
 * Reads and edits the player record's saved containers in place, so a change is part of the record
 * as soon as a function returns. Handbook statuses and the hammer id only move upward, while a
 * fight win can be taken back. The three id lists share one helper that keeps them free of
 * duplicates. The player must not be null.
 */
#include "Base/Event/PlayerProgressRules.h"

#include <algorithm>
#include <vector>

#include "Data/Manager/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"

namespace playerprogress {
namespace {

void appendUnique(std::vector<ACInt>& list, int id) {
    for (const auto& v : list)
        if (v.get() == id) return;
    list.push_back(ACInt(id));
}

}  // namespace

int getIllustratedStatus(PlayerDataManager* player, int keyId) {
    // Looks up with find, since operator[] would add an entry to the saved map just by asking.
    auto& map = player->illustrated();
    auto it = map.find(keyId);
    return it == map.end() ? 0 : it->second.get();
}

void setIllustratedStatus(PlayerDataManager* player, int keyId, int status) {
    // An equal status also stops here: at 2, a request for 1 or 2 changes nothing, and a request
    // for 0 on an unknown entry adds no key.
    if (status <= getIllustratedStatus(player, keyId)) return;
    player->illustrated()[keyId] = status;
}

void setMapReached(PlayerDataManager* player, int mapId) { appendUnique(player->reachedMap(), mapId); }

void setAreaReached(PlayerDataManager* player, int areaId) { appendUnique(player->reachedArea(), areaId); }

void setNpcFightState(PlayerDataManager* player, int npcFightId, int state) {
    auto& list = player->npcFightWin();
    if (state == 1) {
        appendUnique(list, npcFightId);
        return;
    }
    // remove_if only moves the kept ids forward; erase then cuts off the tail. An id that is not
    // listed leaves the list as it was.
    list.erase(std::remove_if(list.begin(), list.end(), [npcFightId](const ACInt& v) { return v.get() == npcFightId; }),
               list.end());
}

void setDuanzaoHammerIdWithItemId(PlayerDataManager* player, int itemId) {
    // Ids serve as rank: with hammer 5 in use, items 3 and 5 stop here, and item 7 goes on to need
    // a row of its own.
    if (player->getDuanzaoHammerKid() >= itemId) return;
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HammerItemData>("HammerItem", itemId);
    if (row) player->setDuanzaoHammerKid(row->getKeyId());
}

}  // namespace playerprogress
