// The forging career, fusion candidates, synthesis from fragments, the arena
// progress records and the auction houses.
#include <algorithm>
#include <climits>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Role/Formula.h"
#include "Data/Save/SaveManager.h"
#include "engine/Log.h"

namespace {

const int kHunlingItemType = 3;

// Saturating sum: the addition is done in 64 bits and clamped at both ends, so counts and
// experience stop at the limit instead of wrapping.
int sumOf(int a, int b) {
    long long s = (long long)a + b;
    return s > INT_MAX ? INT_MAX : (s < INT_MIN ? INT_MIN : int(s));
}

// Uses find, so asking for an unknown id leaves the map without a new entry.
int stateOr0(const std::map<int, ACInt>& map, int id) {
    auto it = map.find(id);
    return it == map.end() ? 0 : it->second.get();
}

// Gives callers an independent copy with ordinary ints; changes to it don't reach the player.
std::map<int, int> plain(const std::map<int, ACInt>& map) {
    std::map<int, int> out;
    for (const auto& kv : map) out.emplace(kv.first, kv.second.get());
    return out;
}

}  // namespace

// ---- forging ----

void PlayerDataManager::duanzaoFinished(int duanzaoId, int grade) {
    auto* row = recordRowLogged<DuanzaoData>("Duanzao", duanzaoId, "PlayerDataManager");
    if (!row) return;
    // Counted per jingjie of the row, not per duanzaoId. A grade of 0 or less is not counted and
    // earns the plain experience of the row, without the formula.
    if (grade > 0) _duanzaoCounts[row->getJingjie()] = sumOf(stateOr0(_duanzaoCounts, row->getJingjie()), 1);
    int exp = grade > 0 ? Formula_GetDuanZaoExp(row->getExp(), grade) : row->getExp();
    // Keeps the amount earned this time, even when addDuanzaoExp can't use it because the top
    // level is reached.
    setDuanzaoExpAdded(exp);
    addDuanzaoExp(exp);
    int metal = grade > 0 ? Formula_GetDuanZaoMetalExp(row->getMetalExp(), grade) : row->getMetalExp();
    setMetalExpAdded(metal);
    // Each metal among the cost items gets the full amount, not a share: two metals and 30
    // experience give 30 to both. Cost items without a row in the metal table are passed over.
    for (int id : row->getCostItemIds())
        if (recordRow<MetalItemData>("MetalItem", id)) addMetalExp(id, metal);
}

void PlayerDataManager::addDuanzaoExp(int exp) {
    // Taken before any level changes and also at the top level, so comparing it with the level
    // afterwards shows what this call gained.
    setDuanzao_BackUp();
    if (getDuanzaoshiLevel() >= kDuanzaoLevelTop) return;
    setDuanzaoExp_cur(sumOf(getDuanzaoExp_cur(), exp));
    // A need of 0 or less (a level outside the table) would never end the loop.
    while (getDuanzaoExp_max() > 0 && getDuanzaoExp_cur() >= getDuanzaoExp_max()) {
        // Subtracted before the level goes up, because the need may change with the level. With
        // 250 held and a need of 100, 150 is carried over and compared with the next need, so one
        // call can raise several levels.
        setDuanzaoExp_cur(getDuanzaoExp_cur() - getDuanzaoExp_max());
        duanzaoLevelUp();
        if (getDuanzaoshiLevel() >= kDuanzaoLevelTop) break;
    }
}

void PlayerDataManager::duanzaoLevelUp() { setDuanzaoLevelAndCalculateExp(getDuanzaoshiLevel() + 1); }

void PlayerDataManager::setDuanzao_BackUp() { setDuanzaoshiLevel_BackUp(getDuanzaoshiLevel()); }

void PlayerDataManager::addMetalExp(int metalId, int exp) {
    auto* row = recordRowLogged<MetalItemData>("MetalItem", metalId, "PlayerDataManager");
    if (!row) return;
    // Held at the maximum of the metal's row: 95 plus 10 with a maximum of 100 stores 100, and the
    // excess is lost.
    _metalExp[metalId] = std::min(sumOf(getMetalExp(metalId), exp), row->getExpMax());
}

int PlayerDataManager::getMetalExp(int metalId) const { return stateOr0(_metalExp, metalId); }
std::map<int, int> PlayerDataManager::getMetalExpMap() const { return plain(_metalExp); }
std::map<int, int> PlayerDataManager::getDuanZaoCountsMap() const { return plain(_duanzaoCounts); }

// Adds up all jingjie, so it counts forgings with a grade above 0 and leaves the others out.
int PlayerDataManager::getDuanZaoAllTimes() const {
    int n = 0;
    for (const auto& kv : _duanzaoCounts) n = sumOf(n, kv.second.get());
    return n;
}

// Adds an id once however often it is called. duanzaoFinished does not touch this list, so an id
// has to be marked here separately.
void PlayerDataManager::setDuanzaoFinished(int duanzaoId) {
    if (!isDuanzaoFinished(duanzaoId)) _duanzaoFinishedIdList.push_back(duanzaoId);
}

bool PlayerDataManager::isDuanzaoFinished(int duanzaoId) const {
    return std::find(_duanzaoFinishedIdList.begin(), _duanzaoFinishedIdList.end(), duanzaoId) !=
           _duanzaoFinishedIdList.end();
}

void PlayerDataManager::setDuanzaoHammerIdWithItemId(int itemId) {
    // The hammer can only move to a higher id: with 5 held, item 3 is ignored. An id that is no
    // hammer changes nothing, as the row lookup fails.
    if (getDuanzaoHammerKid() >= itemId) return;
    if (auto* row = recordRow<HammerItemData>("HammerItem", itemId)) setDuanzaoHammerKid(row->getKeyId());
}

// ---- fusion and synthesis ----

int PlayerDataManager::getHunShiListCanRongHeCount() const {
    int n = 0;
    for (RoleDataManager* role : getRoleList(false)) {
        // Roles of another class give null in this cast and are not counted.
        auto* member = dynamic_cast<HunshiDataManager*>(role);
        if (member && member->isCanRonghe()) ++n;
    }
    return n;
}

// Walks the table until both ids match and returns the first such row, or null when the pair can't
// be fused.
RongheData* PlayerDataManager::getRongheData(int wuhunId, int hunlingId) const {
    auto* store = PrototypeDataManager::getInstance();
    for (int keyId : store->getKeyIdsInTable("Ronghe")) {
        auto* row = store->getDataEntity<RongheData>("Ronghe", keyId);
        if (row && row->getWuhunId() == wuhunId && row->getHunlingId() == hunlingId) return row;
    }
    return nullptr;
}

engine::Vector<ItemDataManager*> PlayerDataManager::getCanRongHeHunLingItemListByWuHunKid(int wuhunId) const {
    engine::Vector<ItemDataManager*> out;
    for (ItemDataManager* stack : getItemListByType(kHunlingItemType)) {
        auto* item = recordRow<HunlingItemData>("HunlingItem", stack->getItemId());
        // Two lookups are needed: the stack's item id leads to the item row, and its hunlingId
        // together with wuhunId leads to the fusion row. A stack failing either one is left out.
        if (item && getRongheData(wuhunId, item->getHunlingId())) out.pushBack(stack);
    }
    return out;
}

void PlayerDataManager::hunLingHeCheng(int fragmentItemId) {
    auto* row = recordRowLogged<HunLingSuiPianData>("HunLingSuiPian", fragmentItemId, "PlayerDataManager");
    if (!row) return;
    if (getItemCount(fragmentItemId) < row->getNeedCount()) {
        engine::log("PlayerDataManager: %d of fragment %d held, %d needed: no synthesis", getItemCount(fragmentItemId),
                    fragmentItemId, row->getNeedCount());
        return;
    }
    // The fragments are taken before the result is handed out, so a listener that starts another
    // synthesis sees the reduced count. With 25 held and 10 needed, 15 remain and one result is
    // given per call.
    addItem(fragmentItemId, -row->getNeedCount());
    eventhooks::PlayerScope scope(this);
    postGameEvent<AddDropItemsEvent>([&](AddDropItemsEvent* e) {
        engine::Vector<DropItemDataManager*> drops;
        drops.pushBack(DropItemDataManager::create(row->getHunlingId(), 1));
        e->setDropItemList(drops);
        e->setIsShowRewardTips(true);
    }, Origin_Other);
}

// ---- arena progress ----

void PlayerDataManager::addIArena(int id, int level) {
    // A known arena only gets its new level; its state and its save registration stay as they
    // were.
    if (IArenaDataManager* arena = _iArenaMap.at(id)) {
        arena->setLevel(level);
        return;
    }
    IArenaDataManager* arena = IArenaDataManager::create(id, level);
    if (!arena) return;
    // Done once, when the record is created, and only for the saved player; records of other
    // players are not registered for saving.
    if (isSaved()) SaveManager::getInstance()->addSaveDataTarget("IArena", id, arena);
    _iArenaMap.insert(id, arena);
}

// Asking is enough to create the record, at level 1. The result can still be null if creation
// fails, hence the test in setIArenaState.
IArenaDataManager* PlayerDataManager::getIArena(int id) {
    if (!_iArenaMap.contains(id)) addIArena(id, 1);
    return _iArenaMap.at(id);
}

void PlayerDataManager::setIArenaState(int id, int state) {
    if (IArenaDataManager* arena = getIArena(id)) arena->setState(state);
}

// ---- auction houses ----

AuctionHouseDataManager* PlayerDataManager::getAuctionHouseData(int auctionHouseId) {
    if (AuctionHouseDataManager* house = _auctionHouseMap.at(auctionHouseId)) return house;
    AuctionHouseDataManager* house = AuctionHouseDataManager::create(auctionHouseId);
    // Nothing is inserted on failure, so the next request tries again. On success later calls
    // return the same object.
    if (!house) return nullptr;
    if (isSaved()) SaveManager::getInstance()->addSaveDataTarget("AuctionHouse", auctionHouseId, house);
    _auctionHouseMap.insert(auctionHouseId, house);
    return house;
}
