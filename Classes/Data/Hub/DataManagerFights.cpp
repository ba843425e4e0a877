// Enemy sides built from the tables and the set-up of the coming fight.
#include <algorithm>

#include "Base/Util/HelperFunc.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Hub/DataManagerTables.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/HunshouDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

using namespace hubtables;

namespace {
// Level maximum handed to a soul master built up from a "VillageEnemy" row. Roles that come ready
// from a "Hunshi" row do not pass through it, and "NpcRole" fighters get the next constant
// instead.
const int kRolledEnemyLevelCap = 49;
const int kNpcLevelCap = 100;

// Creates an empty side and stamps its player type. The result is null when create() fails, so
// callers test it before they add roles or items.
PlayerDataManager* newSide(int playerType) {
    PlayerDataManager* side = PlayerDataManager::create();
    if (side) side->setPlayerType(playerType);
    return side;
}

// A random layout of the "FightFormation" row for n roles, or null.
const rapidjson::Value* pickLayout(int n) {
    // The row's key is the number of roles, so a side of 3 reads row 3. A missing row is logged by
    // tableRow, and the caller then leaves its roles unplaced.
    auto* row = tableRow<FightFormationData>("FightFormation", n);
    if (!row) return nullptr;
    const auto& layouts = row->getPositionDatas();
    // The empty check also protects the draw below, whose upper bound would otherwise be -1.
    if (!layouts.IsArray() || layouts.Empty()) {
        engine::log("DataManager: \"FightFormation\" %d has no layout", n);
        return nullptr;
    }
    // The returned pointer refers into the table row's own JSON, so nobody frees it and it is good
    // as long as the row is loaded.
    const auto& layout = layouts[rapidjson::SizeType(engine::random(0, int(layouts.Size()) - 1))];
    return layout.IsArray() ? &layout : nullptr;
}

// Pairs ids with counts by place. An id of 0 marks an unused slot, and an id beyond the end of
// counts is added with 0. With ids {5, 0, 7} and counts {2, 1}, item 5 gets 2, the 0 is passed
// over and item 7 gets 0.
void addItems(PlayerDataManager* side, const std::vector<int>& ids, const std::vector<int>& counts) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] != 0) side->addItem(ids[i], i < counts.size() ? counts[i] : 0);
}

// The roles the row names, each at the position of the same place when the row gives one.
template <class Make>
void addRolesAt(PlayerDataManager* side, const std::vector<int>& ids, const std::vector<int>& positions, Make make) {
    // The index runs over the row's ids, not over the roles that were made, so a failed role
    // leaves its own position empty and does not shift the others. With positions {1, 4} and three
    // ids, a failure of the second leaves 4 free, and the third joins the side without a position.
    for (size_t i = 0; i < ids.size(); ++i) {
        RoleDataManager* role = make(ids[i]);
        if (!role) continue;
        side->addRole(role);
        if (i < positions.size()) side->setRoleFight(positions[i], role);
    }
}

// A soul master of no "Hunshi" row, for a fighter row to build up; null when none is made.
HunshiDataManager* newRowHunshi(int levelMax) {
    // Key id 0 marks a master that stands for no "Hunshi" row. The level maximum is set here,
    // before either caller derives a level from the row's hunli value.
    HunshiDataManager* m = HunshiDataManager::create();
    if (!m) return nullptr;
    m->setRoleType(ROLE_TYPE_HUNSHI);
    m->setKeyId(0);
    m->setLevel_max(levelMax);
    return m;
}

// Ids of 0 are unused slots, and a martial soul that cannot be created is skipped, so the master
// may end up with fewer souls than the row lists.
void addWuhuns(HunshiDataManager* m, const std::vector<int>& ids) {
    for (int id : ids)
        if (id != 0)
            if (WuhunDataManager* w = WuhunDataManager::create(id)) m->addWuhun(w);
}
}  // namespace

// Last step of the field, NPC, arena and test fights: it records both sides and the identity of
// the fight in the shared FightDataManager. A null enemy is refused before clearData, so in that
// case the earlier fight data stays as it was. The false result lets callers hold back their log
// line.
bool DataManager::fillFight(PlayerDataManager* enemy, int fightType, int fightId, int mapId, int sltId) {
    if (!enemy) return false;
    auto* fight = FightDataManager::getInstance();
    // Has to come before the sides and ids are set, since it empties the same object they are
    // written to.
    fight->clearData();
    // The player is side 1 and the enemy side 2. Without a player the enemy is still entered.
    if (_playerDataManager) fight->addFightPlayer(1, _playerDataManager);
    fight->addFightPlayer(2, enemy);
    // The callers here pass 1 for field and test fights, 2 for NPC fights and 3 for the arena. The
    // cast does no range check, so a new number needs a matching FightType.
    fight->setFightType(static_cast<FightType>(fightType));
    fight->setFightId(fightId);
    fight->setFightMapId(mapId);
    fight->setFightSltId(sltId);
    return true;
}

// Draws one of the map's enemy teams by weight and starts the fight against it. The team id
// doubles as the fight id.
void DataManager::fightWithVillageMapEnemy(VillageMapData* map) {
    if (!map) return;
    // pickIndex compares the drawn index with the length of the team list, so a weight list longer
    // than the team list cannot lead to a read past its end. A failed draw gives -1 and no fight.
    int index = pickIndex(map->getEnemyProbability(), map->getEnemyTeamIds().size(), "VillageMap", "enemy team");
    if (index < 0) return;
    int teamId = map->getEnemyTeamIds()[index];
    fillFight(createVillageEnemy(teamId), 1, teamId, map->getKeyId(), map->getSltId());
}

// Same fight for a team the caller has already chosen, so no draw takes place. The map row is
// still needed for its key and slt id.
void DataManager::fightWithVillageMapEnemy(int villageEnemyTeamId, int mapId) {
    if (auto* map = tableRow<VillageMapData>("VillageMap", mapId))
        fillFight(createVillageEnemy(villageEnemyTeamId), 1, villageEnemyTeamId, map->getKeyId(), map->getSltId());
}

// The map row is looked up before the side is built. The log line is written when both the map and
// the NPC side exist.
void DataManager::fightWithNpc(int npcFightId, int mapId) {
    auto* map = tableRow<VillageMapData>("VillageMap", mapId);
    if (map && fillFight(createNpc(npcFightId), 2, npcFightId, mapId, map->getSltId()))
        engine::log("与NPC战斗，npcId=%d", npcFightId);
}

// Finds the floor that holds the arena's current level, works out how far the level lies into that
// floor and builds the side from both. The two refusals below empty the fight data, so no earlier
// enemy remains there.
void DataManager::fightWithInfiniteArenaNpc(int arenaId, int mapId) {
    auto* map = tableRow<VillageMapData>("VillageMap", mapId);
    if (!map || !_playerDataManager) return;
    IArenaDataManager* arena = _playerDataManager->getIArena(arenaId);
    if (!arena) return;
    int level = arena->getLevel();
    int npcId = arena->getFloorNpcId();
    if (npcId == 0) {
        // Past the last floor: no fight at all, not one against a missing side.
        engine::log("DataManager: no arena floor holds level %d of arena %d, the entry is refused", level, arenaId);
        FightDataManager::getInstance()->clearData();
        return;
    }
    // The floor's first level sets the side's strength; a damaged row fights nobody.
    auto* floor = tableRow<IArenaNpcData>("IArenaNpc", npcId);
    // The interval must have an entry because its first element is read a few lines down.
    if (!floor || floor->getLevelInterval().empty()) {
        engine::log("DataManager: \"IArenaNpc\" %d gives no level interval, arena %d starts no fight", npcId,
                    arenaId);
        FightDataManager::getInstance()->clearData();
        return;
    }
    // Levels above the start of the floor. On a floor that starts at level 11, level 15 gives an
    // offset of 4, which createInfiniteArenaNpc multiplies by the row's yearly step.
    int offset = level - floor->getLevelInterval()[0];
    if (fillFight(createInfiniteArenaNpc(npcId, level, offset), 3, npcId, mapId, map->getSltId()))
        engine::log("与无限竞技场NPC战斗，npcId=%d", npcId);
}

// Builds a field team in one of two ways. If the row lists positions, each role takes the one at
// its own place; if not, the roles are spread over a random layout in order of their position
// priority.
PlayerDataManager* DataManager::createVillageEnemy(int villageEnemyTeamId) {
    auto* row = tableRow<VillageEnemyTeamData>("VillageEnemyTeam", villageEnemyTeamId);
    if (!row) return nullptr;
    PlayerDataManager* side = newSide(PLAYER_TYPE_VILLAGE);
    if (!side) return nullptr;
    const auto& ids = row->getEnemyIds();
    const auto& positions = row->getPositionIds();
    if (!isEmptyList(positions)) {
        addRolesAt(side, ids, positions, [this](int id) { return createVillageEnemyRole(id); });
        return side;
    }
    // All roles join the side first, because the sorting below works on the side's finished role
    // list.
    for (int id : ids)
        if (RoleDataManager* role = createVillageEnemyRole(id)) side->addRole(role);
    // The layout is chosen by the number of ids in the row, so ids that gave no role still count.
    // Without a layout the side is returned with its roles unplaced.
    const rapidjson::Value* layout = pickLayout(int(ids.size()));
    if (!layout) return side;
    engine::Vector<RoleDataManager*> roles = side->getRoleList(true);
    // Sorting a copy leaves the side's own list in its order.
    std::vector<RoleDataManager*> sorted(roles.begin(), roles.end());
    // Lower priority values come first and take the first positions. The stable sort keeps roles
    // of equal priority in list order. Roles a, b, c with priorities 2, 1, 1 become b, c, a, and a
    // layout of [5, 2, 8] puts b at 5, c at 2 and a at 8.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](RoleDataManager* a, RoleDataManager* b) { return a->getPositionPri() < b->getPositionPri(); });
    size_t next = 0;
    // A layout longer than the side leaves its last positions empty.
    for (const auto& pos : layout->GetArray()) {
        if (next >= sorted.size()) break;
        side->setRoleFight(pos.IsInt() ? pos.GetInt() : 0, sorted[next++]);
    }
    return side;
}

// Makes one fighter of a field team. A soul master with a role id comes ready from createHunshi
// and the row's other columns are ignored; with role id 0 it is built up from this row. A beast
// goes to createFightBeast, and other role types are logged and give null.
RoleDataManager* DataManager::createVillageEnemyRole(int villageEnemyId) {
    auto* row = tableRow<VillageEnemyData>("VillageEnemy", villageEnemyId);
    if (!row) return nullptr;
    if (row->getRoleType() == ROLE_TYPE_HUNSHI && row->getRoleId() != 0) return createHunshi(row->getRoleId());
    if (row->getRoleType() == ROLE_TYPE_HUNSHI) {
        HunshiDataManager* m = newRowHunshi(kRolledEnemyLevelCap);
        if (!m) return nullptr;
        m->setLevelWithHunli(getIntValueWithIntervalList(row->getHunliInterval()));
        // A type of 0 in the row means any of the types 1 to 5. The result is kept in a local
        // because it also selects the "HunshiType" row for the attributes below.
        int type = row->getHunshiType() != 0 ? row->getHunshiType() : engine::random(1, 5);
        m->setHunshiType(type);
        rollLook(m, row->getImageIds(), row->getImageProbabilitys(), "VillageEnemy");
        addRandomHunji(m, row->getRandomHunjiIds(), row->getRandomHunjiPros(), "VillageEnemy");
        if (auto* typeRow = tableRow<HunshiTypeData>("HunshiType", type)) rollHunshiTypeAttributes(m, typeRow, false);

        // A default rapidjson value is null and stands for "no fixed soul spirits" in the call
        // further down, where the spirits are drawn instead. It is static, so the reference passed
        // on stays valid.
        static const rapidjson::Value none;
        // The weights decide between two modes. Without them the master gets every martial soul of
        // the list and the row's fixed spirits. With them it gets one drawn martial soul, and its
        // spirits are drawn as well.
        if (isEmptyList(row->getWuhunProbabilitys())) {
            addWuhuns(m, row->getWuhunIds());
            addSoulItems(m, row->getHunhuanDatas(), row->getHunjiDatas(), row->getHunlingDatas(), Fusion::WhenPossible);
        } else {
            int index =
                pickIndex(row->getWuhunProbabilitys(), row->getWuhunIds().size(), "VillageEnemy", "martial soul");
            if (index >= 0)
                if (WuhunDataManager* w = WuhunDataManager::create(row->getWuhunIds()[index])) m->addWuhun(w);
            addSoulItems(m, row->getHunhuanDatas(), row->getHunjiDatas(), none, Fusion::WhenPossible);
            // Taken after the drawn martial soul was added. It is null when the master has none,
            // and the spirit part is then left out, as there is nothing to fuse with.
            WuhunDataManager* first = m->getWuhunWithIndex(0);
            if (first && !isEmptyList(row->getRandomHunlingIds())) {
                // Keeps the ids this master can fuse, so that the draws below are not spent on
                // spirits ruled out from the start.
                std::vector<int> candidates;
                for (int id : row->getRandomHunlingIds())
                    if (m->isCanRongheWithHunlingId(id)) candidates.push_back(id);
                const auto& yearLists = row->getRandomHunlingYearDatas();
                // The draw selects a whole list of years, and each entry of that list is one
                // attempt at a spirit. If the lists are [100] and [1000, 1000] and k is 1, two
                // spirits of year 1000 are tried.
                int k = pickIndex(row->getRandomHunlingYearPros(), yearLists.IsArray() ? yearLists.Size() : 0,
                                  "VillageEnemy", "soul-spirit years");
                // The empty test on the candidates keeps the upper bound of the draw below from
                // becoming -1.
                if (k >= 0 && !candidates.empty() && yearLists[rapidjson::SizeType(k)].IsArray()) {
                    for (const auto& y : yearLists[rapidjson::SizeType(k)].GetArray()) {
                        // Candidates are not removed once drawn, so the same id can come up again
                        // for a later year.
                        int id = candidates[engine::random(0, int(candidates.size()) - 1)];
                        HunlingDataManager* spirit = HunlingDataManager::create(id);
                        if (!spirit) continue;
                        spirit->setYear(y.IsInt() ? y.GetInt() : 0);
                        // The earlier check saw just the id. This one sees the spirit with its
                        // year set, and with the fusions of earlier passes already done, so a
                        // candidate can still be turned down here.
                        if (m->isCanRongheWithHunlingData(first, spirit)) {
                            m->rongheHunling(first, spirit);
                            m->setJingshen();
                        }
                    }
                }
            }
        }
        // Runs after the martial souls, rings, skills and spirits have been added, and before
        // finishRole closes the build. createNpcRole keeps the same order.
        m->realLevel();
        finishRole(m);
        return m;
    }
    if (row->getRoleType() == ROLE_TYPE_HUNSHOU)
        return createFightBeast(row->getRoleId(), getIntValueWithIntervalList(row->getHunliInterval()),
                                row->getHunjiDatas());
    engine::log("DataManager: \"VillageEnemy\" %d has role type %d, no role built", villageEnemyId, row->getRoleType());
    return nullptr;
}

// Builds an NPC's side from its row: roles at the listed positions, then the items it carries.
// There is no random layout here, so a role without a listed position joins the side unplaced.
PlayerDataManager* DataManager::createNpc(int npcFightId) {
    auto* row = tableRow<NpcFightData>("NpcFight", npcFightId);
    if (!row) return nullptr;
    PlayerDataManager* side = newSide(PLAYER_TYPE_NPC);
    if (!side) return nullptr;
    const auto& ids = row->getRoleIds();
    const auto& positions = row->getPositionIds();
    addRolesAt(side, ids, positions, [this](int id) { return createNpcRole(id); });
    addItems(side, row->getItemIds(), row->getItemCounts());
    return side;
}

// Makes one fighter of an NPC side along the same three branches as createVillageEnemyRole, but
// with a fixed hunli value, fixed martial souls and, if the row has them, fixed attributes.
RoleDataManager* DataManager::createNpcRole(int npcRoleId) {
    auto* row = tableRow<NpcRoleData>("NpcRole", npcRoleId);
    if (!row) return nullptr;
    // An empty base list means the attributes are rolled from the type or beast row. A filled one
    // means the three attribute lists of this row are used as they stand.
    bool rolledAttributes = isEmptyList(row->getAttributeBase());
    if (row->getRoleType() == ROLE_TYPE_HUNSHI && row->getRoleId() != 0) return createHunshi(row->getRoleId());
    if (row->getRoleType() == ROLE_TYPE_HUNSHI) {
        HunshiDataManager* m = newRowHunshi(kNpcLevelCap);
        if (!m) return nullptr;
        m->setLevelWithHunli(row->getHunli());
        m->setHunshiType(row->getHunshiType());
        m->setName(row->getName());
        m->setFileName(row->getFileName());
        m->setSkinName(row->getSkinName());
        if (HunjiDataManager* basic = createHunji(kBasicHunjiId, 10)) m->addHunji(basic, 0, 0, 0);
        if (!rolledAttributes) {
            setRowAttributes(m, row->getAttributeBase(), row->getAttributeVar(), row->getAttributeUp());
        } else if (auto* typeRow = tableRow<HunshiTypeData>("HunshiType", row->getHunshiType())) {
            rollHunshiTypeAttributes(m, typeRow, false);
        }
        addWuhuns(m, row->getWuhunIds());
        // Field enemies pass Fusion::WhenPossible at this point, while the fixed NPC set-up passes
        // Fusion::Always.
        addSoulItems(m, row->getHunhuanDatas(), row->getHunjiDatas(), row->getHunlingDatas(), Fusion::Always);
        m->realLevel();
        finishRole(m);
        return m;
    }
    if (row->getRoleType() == ROLE_TYPE_HUNSHOU) {
        auto* beastRow = tableRow<HunshouData>("Hunshou", row->getRoleId());
        if (!beastRow) return nullptr;
        // The row's hunli value serves as the beast's year. The last argument turns the roll off
        // when the row has its own attributes, which are then set on the next lines.
        HunshouDataManager* b = newHunshouFromRow(beastRow, row->getRoleId(), row->getHunli(), rolledAttributes);
        if (!b) return nullptr;
        if (!rolledAttributes) setRowAttributes(b, row->getAttributeBase(), row->getAttributeVar(), row->getAttributeUp());
        addRowHunjis(b, beastRow->getHunjiDatas(), false, row->getHunli());
        // The beast's general skills are limited by its year, but the skills named in the NPC row
        // get the largest int as their limit, so no year is too low for them.
        addRowHunjis(b, row->getHunjiDatas(), true, INT32_MAX);
        finishRole(b);
        return b;
    }
    engine::log("DataManager: \"NpcRole\" %d has role type %d, no role built", npcRoleId, row->getRoleType());
    return nullptr;
}

// Builds the side for one arena level. Roles are drawn from a pool chosen by level, and their year
// grows with the offset into the floor.
PlayerDataManager* DataManager::createInfiniteArenaNpc(int iArenaNpcId, int level, int levelOffset) {
    auto* row = tableRow<IArenaNpcData>("IArenaNpc", iArenaNpcId);
    if (!row) return nullptr;
    PlayerDataManager* side = newSide(PLAYER_TYPE_ARENA);
    if (!side) return nullptr;
    int n = row->getRoleCount();
    // Levels divisible by 10 use pool A, other multiples of 5 pool B, and the rest pool C: level
    // 20 takes A, 15 takes B and 13 takes C. The test for 10 must come first, since such levels
    // are also divisible by 5.
    const std::vector<int>& pool =
        level % 10 == 0 ? row->getRoleAIds() : (level % 5 == 0 ? row->getRoleBIds() : row->getRoleCIds());
    // With an empty pool the count drops to 0, which skips the draws and the layout. The side is
    // still returned, with its items.
    if (n > 0 && pool.empty()) {
        engine::log("DataManager: \"IArenaNpc\" %d has no roles for level %d", iArenaNpcId, level);
        n = 0;
    }
    std::vector<int> chosen;
    // Draws with repetition, so one role id may appear several times on a side.
    for (int i = 0; i < n; ++i) chosen.push_back(pool[engine::random(0, int(pool.size()) - 1)]);
    // With a role level of 1000, an addition of 50 and an offset of 4, the year is 1000 + 4 * 50 =
    // 1200.
    int year = row->getRoleLevel() + levelOffset * row->getRoleLeveLAdd();
    const rapidjson::Value* layout = n > 0 ? pickLayout(n) : nullptr;
    for (int j = 0; j < n; ++j) {
        HunshouDataManager* role = createInfiniteArenaNpcRole(chosen[j], year);
        if (!role) continue;
        side->addRole(role);
        // jsonAt gives 0 for a layout that is too short, and 0 counts as no position. The index j
        // follows the chosen ids, so a role that could not be made leaves its position open.
        int pos = layout ? jsonAt(*layout, rapidjson::SizeType(j)) : 0;
        if (pos > 0) side->setRoleFight(pos, role);
    }
    addItems(side, row->getItemIds(), row->getItemCounts());
    return side;
}

// The role row supplies a beast id and extra skills; the year comes from the arena level and not
// from the row.
HunshouDataManager* DataManager::createInfiniteArenaNpcRole(int iArenaNpcRoleId, int year) {
    auto* row = tableRow<IArenaNpcRoleData>("IArenaNpcRole", iArenaNpcRoleId);
    if (!row) return nullptr;
    return createFightBeast(row->getRoleId(), year, row->getHunjiDatas());
}

// A field enemy's or an arena floor's beast: the "Hunshou" row's skills up to its
// year, then the fight row's own skill groups up to the same year.
HunshouDataManager* DataManager::createFightBeast(int hunshouId, int year, const rapidjson::Value& ownHunjis) {
    auto* beastRow = tableRow<HunshouData>("Hunshou", hunshouId);
    if (!beastRow) return nullptr;
    HunshouDataManager* b = newHunshouFromRow(beastRow, hunshouId, year);
    if (!b) return nullptr;
    addRowHunjis(b, beastRow->getHunjiDatas(), false, year);
    addRowHunjis(b, ownHunjis, true, year);
    // Called once both skill groups are on the beast, as the last step of the build.
    finishRole(b);
    return b;
}

PlayerDataManager* DataManager::createFightRankNpc(int) {
    PlayerDataManager* npc = PlayerDataManager::create();
    if (npc) npc->setAndCalculateFightScore();
    return npc;
}

PlayerDataManager* DataManager::createAchievementRankNpc(int) { return PlayerDataManager::create(); }

PlayerDataManager* DataManager::createTestEnemy() { return newSide(PLAYER_TYPE_VILLAGE); }

// Sets up a trial fight on the running player's own data, not on a copy: role 1 is removed even if
// no test master can be made to replace it, and each call adds 10 of each of the eleven items from
// 111001 to 111011.
void DataManager::fightTest() {
    if (!_playerDataManager) return;
    _playerDataManager->removeRole(1);
    if (HunshiDataManager* master = createTestHushi(1)) {
        _playerDataManager->addRole(master);
        _playerDataManager->setRoleFight(1, master);
    }
    for (int id = 111001; id <= 111011; ++id) _playerDataManager->addItem(id, 10);
    PlayerDataManager* enemy = createTestEnemy();
    if (!enemy) return;
    if (HunshouDataManager* beast = createTestHunshou(1)) {
        enemy->addRole(beast);
        enemy->setRoleFight(1, beast);
    }
    fillFight(enemy, 1, 0, 101, 0);
}
