/*
 * Keeps the state of the current fight and settles its outcome. The type has to be set before the
 * id, because the id is checked against the table that the type selects. A win passes to the
 * method for its type, which empties the drop list, draws at most one item by weight and posts it
 * as an event; a loss matters beyond its result just for an arena fight. The questions about rules
 * and music are answered from the type and, for NPC fights, from the table row.
 */
#include "Data/Fight/FightDataManager.h"

#include <string>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

namespace {

const int kDefaultBgm = 301;
const int kArenaBgm = 302;

// Null means that the type has no table of enemies; callers must test for it before a lookup.
const char* tableOf(int fightType) {
    switch (fightType) {
        case FightType_VillageMap: return "VillageEnemyTeam";
        case FightType_Npc: return "NpcFight";
        case FightType_IArenaNpc: return "IArenaNpc";
        default: return nullptr;
    }
}

// The type test ties T to its table: a row is fetched as T just when the current fight is of the
// kind the caller expects. Id 0 stands for no fight and gives null without a lookup.
template <class T>
T* fightRow(int fightType, int wantedType, int fightId) {
    if (fightType != wantedType || fightId == 0) return nullptr;
    return PrototypeDataManager::getInstance()->getDataEntity<T>(tableOf(fightType), fightId);
}

}  // namespace

FightDataManager::FightDataManager() = default;
FightDataManager::~FightDataManager() = default;

bool FightDataManager::init() { return true; }

int FightDataManager::getFightType() const { return _fightType; }
void FightDataManager::setFightType(FightType type) { _fightType = type; }
int FightDataManager::getFightResult() const { return _fightResult; }
void FightDataManager::setFightResult(FightResult result) { _fightResult = result; }
int FightDataManager::getFightId() const { return _fightId; }

void FightDataManager::setFightId(int id) {
    const char* table = tableOf(_fightType);
    // A type without a table takes any id unchecked. Changing the type afterwards does not check
    // the id again.
    if (table && !PrototypeDataManager::getInstance()->getDataEntity(table, id)) {
        // For instance an arena floor past the last row: the fight has no enemy side to win or lose against.
        engine::log("FightDataManager: fight type %d has no \"%s\" row %d, the fight is refused", _fightType, table, id);
        // With the id at 0, hasFightRow answers false and the row lookups give null, so the
        // refused fight neither drops anything nor touches an arena.
        _fightId = 0;
        return;
    }
    _fightId = id;
}

int FightDataManager::getFightMapId() const { return _fightMapId; }
void FightDataManager::setFightMapId(int id) { _fightMapId = id; }
int FightDataManager::getFightSltId() const { return _fightSltId; }
void FightDataManager::setFightSltId(int id) { _fightSltId = id; }
engine::Vector<DropItemDataManager*> FightDataManager::getDropItemList() const { return _dropItemList; }
void FightDataManager::setDropItemList(const engine::Vector<DropItemDataManager*>& list) { _dropItemList = list; }
engine::Vector<DropItemDataManager*> FightDataManager::getCatchedPetDropItemList() const {
    return _catchedPetDropItemList;
}
void FightDataManager::setCatchedPetDropItemList(const engine::Vector<DropItemDataManager*>& list) {
    _catchedPetDropItemList = list;
}

void FightDataManager::clearData() {
    _fightPlayers.clear();
    _fightType = 0;
    _fightResult = 0;
    _fightId = 0;
    _fightMapId = 0;
    _fightSltId = 0;
    _dropItemList.clear();
    _catchedPetDropItemList.clear();
}

void FightDataManager::addFightPlayer(int side, PlayerDataManager* player) {
    if (!player) {
        engine::log("FightDataManager: side %d given no container", side);
        return;
    }
    // The side is kept twice, as the key in the map and as the position in the player's own
    // record, and the two must agree.
    player->setFightPosition(side);
    _fightPlayers.insert(side, player);
}

PlayerDataManager* FightDataManager::getFightPlayer(int side) const { return _fightPlayers.at(side); }

// Asks the table again instead of trusting the stored id, since the type may have been changed
// after the id was set.
bool FightDataManager::hasFightRow() const {
    const char* table = tableOf(_fightType);
    return table && _fightId != 0 && PrototypeDataManager::getInstance()->getDataEntity(table, _fightId);
}

void FightDataManager::win() {
    _fightResult = FightResult_Win;
    switch (_fightType) {
        case FightType_VillageMap: getVillageMapDropItems(); break;
        case FightType_Npc: getNpcDropItems(); break;
        case FightType_IArenaNpc: getIArenaNpcDropItems(); break;
        default: break;
    }
}

// The three lists run in parallel. With weights 70,30, ids 0,501 and counts 0,2, drawing index 0
// gives nothing, and drawing index 1 appends two of item 501.
bool FightDataManager::drawDrop(const std::vector<int>& weights, const std::vector<int>& ids,
                                const std::vector<int>& counts, const char* table) {
    // Lists of different lengths are a damaged row: no drop, whatever index would be drawn.
    if (weights.size() != ids.size() || weights.size() != counts.size()) {
        engine::log("FightDataManager: fight %d has %zu drop weights but %zu ids and %zu counts", _fightId,
                    weights.size(), ids.size(), counts.size());
        return false;
    }
    int i = getIndexWithProbabilityList(weights, table);
    // A negative index counts as nothing drawn; the upper bound guards the two lookups below.
    if (i < 0 || size_t(i) >= ids.size()) return false;
    // The weight of an id 0 is the chance of getting nothing.
    if (ids[i] == 0) return false;
    _dropItemList.pushBack(DropItemDataManager::create(ids[i], counts[i]));
    return true;
}

// Posts the whole list, not just the latest draw, so the list has to be emptied before each
// settlement.
void FightDataManager::postDrops(int origin) {
    postGameEvent<AddDropItemsEvent>([&](AddDropItemsEvent* e) {
        e->setDropItemList(_dropItemList);
        e->setIsShowRewardTips(false);
    }, Origin(origin));
}

void FightDataManager::getVillageMapDropItems() {
    // Emptied before the row is looked up, so a fight without a row does not leave the drops of
    // the fight before it in the list.
    _dropItemList.clear();
    auto* row = fightRow<VillageEnemyTeamData>(_fightType, FightType_VillageMap, _fightId);
    if (!row) return;
    if (drawDrop(row->getDropPros(), row->getDropItemIds(), row->getDropItemCounts(), "VillageEnemyTeam"))
        postDrops(Origin_Other);
}

void FightDataManager::getNpcDropItems() {
    _dropItemList.clear();
    auto* row = fightRow<NpcFightData>(_fightType, FightType_Npc, _fightId);
    if (!row) return;
    // Done before the draw and independent of it: a fight of this type is marked as won even when
    // nothing drops.
    if (row->getType() == 2) {
        if (auto* player = eventhooks::playerFor("FightDataManager")) {
            player->setNpcFightState(row->getKeyId(), 1);
        }
    }
    drawDrop(row->getDropPros(), row->getDropItemIds(), row->getDropItemCounts(), "NpcFight");
    // The list was emptied above, so it holds something exactly when this draw appended an item.
    if (!_dropItemList.empty()) postDrops(Origin_NpcFight);
}

void FightDataManager::getIArenaNpcDropItems() {
    _dropItemList.clear();
    auto* row = fightRow<IArenaNpcData>(_fightType, FightType_IArenaNpc, _fightId);
    if (!row) return;
    auto* player = eventhooks::playerFor("FightDataManager");
    // Without a player record there is no arena to move on; the label then shows level 0, and the
    // drop is still drawn.
    IArenaDataManager* arena = player ? player->getIArena(row->getArenaId()) : nullptr;
    // The label names the floor just cleared, so it is read before the win moves it on.
    int level = arena ? arena->getLevel() : 0;
    // The hook may be unset, in which case the label is skipped and the settlement goes on.
    if (eventhooks::labelledEvent) eventhooks::labelledEvent("魂灵塔", "第" + std::to_string(level) + "层");
    if (arena) arena->win();
    drawDrop(row->getDropPros(), row->getDropItemIds(), row->getDropItemCounts(), "IArenaNpc");
    if (!_dropItemList.empty()) postDrops(Origin_NpcFight);
}

// The row lookup gives null for other fight types, so they leave with just the result set.
void FightDataManager::lose() {
    _fightResult = FightResult_Lose;
    auto* row = fightRow<IArenaNpcData>(_fightType, FightType_IArenaNpc, _fightId);
    if (!row) return;
    if (auto* player = eventhooks::playerFor("FightDataManager")) player->getIArena(row->getArenaId())->lose();
}

float FightDataManager::getExpAddition() const {
    switch (_fightType) {
        case FightType_Npc: return 1.5f;
        case FightType_IArenaNpc: return 0.1f;
        default: return 1.0f;
    }
}

int FightDataManager::getBgmMusicId() const {
    switch (_fightType) {
        // An NPC fight takes its music from its row; the default stands in when the row is
        // missing.
        case FightType_Npc: {
            auto* row = fightRow<NpcFightData>(_fightType, FightType_Npc, _fightId);
            return row ? row->getBgmId() : kDefaultBgm;
        }
        case FightType_IArenaNpc: return kArenaBgm;
        default: return kDefaultBgm;
    }
}

bool FightDataManager::canRunAway() const { return _fightType != FightType_Npc && _fightType != FightType_IArenaNpc; }

bool FightDataManager::canCatch() const { return _fightType != FightType_Npc && _fightType != FightType_IArenaNpc; }

// Permissive by default: other fight types and a missing row allow it, and just an NPC row with a
// value other than 1 forbids it.
bool FightDataManager::canResurrection() const {
    if (_fightType != FightType_Npc) return true;
    auto* row = fightRow<NpcFightData>(_fightType, FightType_Npc, _fightId);
    return row ? row->getCanResurrection() == 1 : true;
}

// Follows the same rule as canResurrection, with the row's sound setting in place of its
// resurrection one.
bool FightDataManager::canPlaySoundEffect() const {
    if (_fightType != FightType_Npc) return true;
    auto* row = fightRow<NpcFightData>(_fightType, FightType_Npc, _fightId);
    return row ? row->getPlaySoundEfeect() == 1 : true;
}
