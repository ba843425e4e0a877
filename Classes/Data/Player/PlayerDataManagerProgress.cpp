// The world flags the player changed, the handbook and the counts that tasks
// and achievements ask for.
#include <algorithm>

#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"

namespace {

// Lets callers tell a flag that was never stored from one stored as 0.
const int kNeverStored = -1;
// Handbook keys carry their kind in front of the last five digits: 612345 / 100000 gives kind 6.
const int kDropKindDivisor = 100000;
enum { kDropItem = 1, kDropWuhun = 2, kDropHunshi = 6, kDropMoney = 9 };

int stateIn(const std::map<int, ACInt>& map, int id, int fallback) {
    auto it = map.find(id);
    return it == map.end() ? fallback : it->second.get();
}

// Works for lists of ACInt as well as other element types that convert to int.
template <class V>
bool holds(const std::vector<V>& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const V& v) { return int(v) == id; });
}

template <class V>
void appendUnique(std::vector<V>& list, int id) {
    // Keeps the lists free of duplicates, so visiting a map twice leaves one entry.
    if (!holds(list, id)) list.push_back(V(id));
}

}  // namespace

// ---- world flags ----

void PlayerDataManager::setNpcState(int npcId, int state) { _npcState[npcId] = state; }
// Gives -1 for an NPC whose state the player never changed, so the caller can fall back on its own
// default.
int PlayerDataManager::getNpcState(int npcId) const { return stateIn(_npcState, npcId, kNeverStored); }
void PlayerDataManager::setChestState(int chestId, int state) { _chestState[chestId] = state; }
int PlayerDataManager::getChestState(int chestId) const { return stateIn(_chestState, chestId, kNeverStored); }
void PlayerDataManager::setSpriteTileState(int tileId, int state) { _spriteTileState[tileId] = state; }
int PlayerDataManager::getSpriteTileState(int tileId) const { return stateIn(_spriteTileState, tileId, kNeverStored); }
void PlayerDataManager::setMapReached(int mapId) { appendUnique(_reachedMap, mapId); }
bool PlayerDataManager::isMapReached(int mapId) const { return holds(_reachedMap, mapId); }
void PlayerDataManager::setAreaReached(int areaId) { appendUnique(_reachedArea, areaId); }
bool PlayerDataManager::isAreaReached(int areaId) const { return holds(_reachedArea, areaId); }
void PlayerDataManager::setFunctionState(int functionType, int state) { _functionState[functionType] = state; }
// Unlike the flags above, a function never stored reads as 0 and can't be told from one stored as
// 0.
int PlayerDataManager::getFunctionState(int functionType) const { return stateIn(_functionState, functionType, 0); }

void PlayerDataManager::setNpcFightState(int npcFightId, int state) {
    // Only wins are kept. State 1 adds the fight once and any other state removes it, so a state
    // of 2 later reads as false.
    if (state == 1) {
        appendUnique(_npcFightWin, npcFightId);
        return;
    }
    // remove_if moves the kept ids forward and erase cuts off the rest; an id that is not in the
    // list changes nothing.
    _npcFightWin.erase(std::remove_if(_npcFightWin.begin(), _npcFightWin.end(),
                                      [npcFightId](const ACInt& v) { return v.get() == npcFightId; }),
                       _npcFightWin.end());
}

bool PlayerDataManager::getNpcFightState(int npcFightId) const { return holds(_npcFightWin, npcFightId); }
void PlayerDataManager::addBuyedStoreId(int storeId) { appendUnique(_buyedStoreIds, storeId); }
bool PlayerDataManager::isStoreIdBuyed(int storeId) const { return holds(_buyedStoreIds, storeId); }
// Whole minutes, rounded down: 119 seconds give 1.
int64_t PlayerDataManager::getGameTimeMinite() const { return getGameTime() / 60; }

// ---- handbook ----

int PlayerDataManager::getIllustratedStatus(int keyId) const { return stateIn(_illustrated, keyId, 0); }

void PlayerDataManager::setIllustratedStatus(int keyId, int status) {
    // The status only climbs: an entry at 1 can go to 2, while setting 1 on an entry at 2 is
    // ignored.
    int current = getIllustratedStatus(keyId);
    if (current == 0) {
        // An entry stored as 0 stays as it is.
        _illustrated.emplace(keyId, ACInt(status));
    } else if (current < status) {
        _illustrated[keyId] = status;
    }
}

// Counts entries of one kind whose status is at least the given one. The overload below takes its
// first two arguments in the opposite order, so (6, 1) here corresponds to (1, 6, 0) there.
int PlayerDataManager::getCountByThisStatus(int dropType, int status) const {
    int n = 0;
    for (const auto& kv : _illustrated)
        if (kv.first / kDropKindDivisor == dropType && kv.second.get() >= status) ++n;
    return n;
}

// A dropType of -1 counts all kinds. The last argument is not read and serves only to select this
// overload.
int PlayerDataManager::getCountByThisStatus(int status, int dropType, int) const {
    int n = 0;
    for (const auto& kv : _illustrated)
        if ((dropType == -1 || kv.first / kDropKindDivisor == dropType) && kv.second.get() >= status) ++n;
    return n;
}

// ---- possession counts ----

int PlayerDataManager::getHunshiCountByConditions(int hunshiId, int wuhunId, int minLevel) const {
    // Each argument of -1 switches its condition off and the rest must all hold: (-1, 12, 30)
    // counts roles that have wuhun 12 and are at level 30 or above.
    int n = 0;
    for (RoleDataManager* role : getRoleList(false)) {
        if (hunshiId != -1 && role->getKeyId() != hunshiId) continue;
        if (wuhunId != -1) {
            auto* member = dynamic_cast<HunshiDataManager*>(role);
            // A role of another class can't meet a wuhun condition, but it is counted when none is
            // asked for.
            if (!member || !member->hasWuhun(wuhunId)) continue;
        }
        if (minLevel != -1 && role->getLevel() < minLevel) continue;
        ++n;
    }
    return n;
}

// Counts the entries in the list, not the pieces in them: a stack of 50 adds one.
int PlayerDataManager::getItemKindCountByConditions(int type) const { return int(getItemListByType(type).size()); }

// The last two arguments are not read. For a wuhun the result is the number of roles that have it,
// and a kind not listed below gives 0.
int PlayerDataManager::getDropItemCount(int dropType, int id, int, int) {
    switch (dropType) {
        case kDropItem: return getItemCount(id);
        case kDropWuhun: return getHunshiCountByConditions(-1, id, -1);
        case kDropHunshi: return getHunshiCountByConditions(id, -1, -1);
        case kDropMoney: return getMoneyCount(id);
        default: return 0;
    }
}
