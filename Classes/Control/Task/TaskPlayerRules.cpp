/*
 * Answers the questions tasks ask about a player by walking the record's own lists afresh on each
 * call, keeping no state between calls. The counting functions share one member walk and otherwise
 * loop over the item or handbook entries. savedPlayer supplies the record for callers that hold
 * none, and its null result can be passed straight to the functions above it.
 */
#include "Control/Task/TaskPlayerRules.h"

#include "Data/Hub/DataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Role/HunshiDataManager.h"

namespace taskrules {

namespace {
// Dereferences player, so callers test for null first. Roles that fail the cast to
// HunshiDataManager are passed over before fits sees them.
template <class F>
int countMembers(PlayerDataManager* player, F fits) {
    int n = 0;
    for (auto* role : player->getRoleList(false)) {
        auto* member = dynamic_cast<HunshiDataManager*>(role);
        if (member && fits(member)) ++n;
    }
    return n;
}
}  // namespace

int getDropItemCount(PlayerDataManager* player, int kind, int id) {
    if (!player) return 0;
    switch (kind) {
        case 1: return player->getItemCount(id);
        case 2: return countMembers(player, [id](HunshiDataManager* m) { return m->hasWuhun(id); });
        case 6: return countMembers(player, [id](HunshiDataManager* m) { return m->getKeyId() == id; });
        case 9: return player->getMoneyCount(id);
        default: return 0;
    }
}

int getHunshiCountByConditions(PlayerDataManager* player, int hunshiId, int wuhunId, int minLevel) {
    if (!player) return 0;
    return countMembers(player, [=](HunshiDataManager* m) {
        return (hunshiId == -1 || m->getKeyId() == hunshiId) && (wuhunId == -1 || m->hasWuhun(wuhunId)) &&
               (minLevel == -1 || m->getLevel() >= minLevel);
    });
}

int getItemKindCountByConditions(PlayerDataManager* player, int itemType) {
    if (!player) return 0;
    int n = 0;
    auto* store = PrototypeDataManager::getInstance();
    // Adds one per map entry, whatever its quantity. An id without an "Item" row is counted under
    // -1 but under no specific type.
    for (auto& kv : player->getItemMap()) {
        if (itemType == -1) {
            ++n;
            continue;
        }
        auto* row = dynamic_cast<ItemData*>(store->getDataEntity("Item", kv.first));
        if (row && row->getType() == itemType) ++n;
    }
    return n;
}

int getCountByThisStatus(PlayerDataManager* player, int kind, int status) {
    if (!player) return 0;
    int n = 0;
    // Key 300012 divides down to kind 3, so it counts for kind 3 or -1 once its status is high
    // enough.
    for (auto& kv : player->illustrated())
        if ((kind == -1 || kv.first / 100000 == kind) && int(kv.second) >= status) ++n;
    return n;
}

bool isMapReached(PlayerDataManager* player, int mapId) {
    if (!player) return false;
    for (const auto& m : player->reachedMap())
        if (int(m) == mapId) return true;
    return false;
}

int getFunctionState(PlayerDataManager* player, int functionType) {
    if (!player) return 0;
    // Looking up with find keeps a mere question from adding an entry.
    auto it = player->functionState().find(functionType);
    return it == player->functionState().end() ? 0 : int(it->second);
}

// Whole division drops the remainder: a game time of 119 gives 1.
int64_t getGameTimeMinite(PlayerDataManager* player) { return player ? player->getGameTime() / 60 : 0; }

PlayerDataManager* savedPlayer() {
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

}  // namespace taskrules
