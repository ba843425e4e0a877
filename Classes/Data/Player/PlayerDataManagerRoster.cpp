// PlayerDataManager: roster, formation, new player, items and money.
#include <algorithm>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/MoneyDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Save/SaveManager.h"
#include "engine/Log.h"

namespace {

// The uid addRole stamps comes from a rising counter, so the value 1 marks one particular member:
// getLeadRole looks it up first, and removeRole refuses to drop it when it is a Hunshi.
const int kLeadUId = 1;
const int kFirstPosition = 1;
const int kLastPosition = 9;
const int kLeadRestPosition = 2;
// An exclusive bound: getFightPosCountBefore8 counts positions below 8, so position 8 itself is
// left out.
const int kPositionsBefore = 8;
const int kOriginInit = 1;

// Gives null for a null role, for another role type and for a failed cast, so callers need one
// null test before using Hunshi-only methods.
HunshiDataManager* asHunshi(RoleDataManager* role) {
    return role && role->getRoleType() == ROLE_TYPE_HUNSHI ? dynamic_cast<HunshiDataManager*>(role) : nullptr;
}

// Only a Hunshi whose leave state is 1 counts as gone; null and other role types answer false.
bool hasLeft(RoleDataManager* role) {
    HunshiDataManager* h = asHunshi(role);
    return h && h->getLeaveState() == 1;
}

// Other role types have no opened flag here and count as open, and so does null. Callers that care
// about null must test it themselves.
bool isOpen(RoleDataManager* role) {
    HunshiDataManager* h = asHunshi(role);
    return !h || h->isOpened();
}

// Replaces the first two "%s" of a text from the text table; the table's
// texts are never used as a printf format.
std::string fillTwo(const std::string& format, const std::string& a, const std::string& b) {
    // The loop scans the format and not the inserted texts, so a name containing "%s" is copied as
    // it stands. With arguments A and B, "%s-%s-%s" becomes "A-B-%s": once both are used, a
    // further marker stays as plain text.
    std::string out;
    const std::string* args[2] = {&a, &b};
    int used = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (used < 2 && format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            out += *args[used++];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

// ---- roster ----
void PlayerDataManager::addRole(RoleDataManager* role) {
    // The uid has to be set before the save target is registered, because the target is filed
    // under that uid. Removing a member does not lower the counter, so addRole does not hand out a
    // removed member's uid again.
    if (!role) return;
    _roleUId = getRoleUId() + 1;
    role->setUId(_roleUId);
    _roleList.pushBack(role);
    if (isSaved()) SaveManager::getInstance()->addSaveDataTarget("Hunshi", role->getUId(), role);
}

// An unknown uid is ignored. The lead test also requires a Hunshi, so a role of another type with
// uid 1 can still be removed.
void PlayerDataManager::removeRole(int uid) {
    RoleDataManager* role = getRoleWithUId(uid);
    if (!role) return;
    if (uid == kLeadUId && asHunshi(role)) {
        engine::log("PlayerDataManager: the lead member (uid 1) can't be removed");
        return;
    }
    // The save target goes first, while the roster still holds the role; eraseObject may give up
    // the last reference to it.
    if (isSaved()) SaveManager::getInstance()->removeSaveDataTarget("Hunshi", uid);
    _roleList.eraseObject(role);
}

RoleDataManager* PlayerDataManager::getRoleWithUId(int uid) const {
    for (auto* r : _roleList)
        if (r->getUId() == uid) return r;
    return nullptr;
}

// Returns the first match in roster order, so with two members of the same Hunshi id the one added
// later is not reached through this lookup.
RoleDataManager* PlayerDataManager::getRoleWithHunshiId(int hunshiId) const {
    for (auto* r : _roleList)
        if (r->getKeyId() == hunshiId) return r;
    return nullptr;
}

// The member with uid 1 leads as long as it has not left, even if it is not opened. Otherwise the
// first roster entry that has not left and is open stands in. Null means nobody qualifies, and
// callers such as changeSkin check for that.
RoleDataManager* PlayerDataManager::getLeadRole() const {
    RoleDataManager* lead = getRoleWithUId(kLeadUId);
    if (lead && !hasLeft(lead)) return lead;
    for (auto* r : _roleList)
        if (!hasLeft(r) && isOpen(r)) return r;
    return nullptr;
}

// Members that have left are dropped whatever the flag says; the flag only decides about unopened
// ones. Roles of other types are always listed.
engine::Vector<RoleDataManager*> PlayerDataManager::getRoleList(bool onlyOpened) const {
    engine::Vector<RoleDataManager*> out;
    for (auto* r : _roleList) {
        if (r->getRoleType() == ROLE_TYPE_HUNSHI) {
            if (hasLeft(r) || (onlyOpened && !isOpen(r))) continue;
        }
        out.pushBack(r);
    }
    return out;
}

// Counts what the opened list holds, so members that left or are not opened take no room in the
// Hunshi bag calculations below.
int PlayerDataManager::getRoleListCount() const { return int(getRoleList(true).size()); }

// Unlike getRoleList, this applies no leave or opened test, so members that have left are included
// when they have the wuhun.
engine::Vector<HunshiDataManager*> PlayerDataManager::getHunShiListByWuHunKid(int wuhunKid) const {
    engine::Vector<HunshiDataManager*> out;
    for (auto* r : _roleList) {
        HunshiDataManager* h = asHunshi(r);
        if (h && h->hasWuhun(wuhunKid)) out.pushBack(h);
    }
    return out;
}

// The bench: Hunshi who are still in the party, opened, and at position 0, which stands for not
// placed.
engine::Vector<HunshiDataManager*> PlayerDataManager::getRoleListUnFight() const {
    engine::Vector<HunshiDataManager*> out;
    for (auto* r : _roleList) {
        HunshiDataManager* h = asHunshi(r);
        if (h && h->getLeaveState() != 1 && h->isOpened() && h->getFightPositionField() == 0) out.pushBack(h);
    }
    return out;
}

// ---- formation ----
void PlayerDataManager::setRoleFight(int position, RoleDataManager* role) {
    if (role && hasLeft(role)) {
        engine::log("PlayerDataManager: member %d has left the party and is not placed", role->getUId());
        return;
    }
    // The old holder is cleared before the new one is set, which keeps one member to a position
    // and also works when the holder is the role itself. With A at 3 and B at 5, placing B at 3
    // sends A to 0 and leaves 5 empty, since a role stores a single position.
    if (RoleDataManager* holder = getFightRoleByPosId(position)) holder->setFightPosition(0);
    if (role) role->setFightPosition(position);
}

RoleDataManager* PlayerDataManager::getFightRoleByPosId(int position) const {
    for (auto* r : _roleList)
        if (r->getFightPositionField() == position) return r;
    return nullptr;
}

// Locks replace the normal formation completely: while one exists, the members' own positions are
// not read. Without locks, the locked marks are reset to 0 and each member with a position above 0
// is entered under it.
engine::Map<int, RoleDataManager*> PlayerDataManager::getRoleMap_Fight() {
    engine::Map<int, RoleDataManager*> out;
    if (!_fightRoleLocks.empty()) {
        for (auto& lock : _fightRoleLocks) {
            RoleDataManager* role = getRoleWithHunshiId(lock.second);
            // A locked Hunshi the player does not own is built for this map only. It is not added
            // to the roster, gets no uid from addRole, and is built anew on the next call.
            if (!role) role = buildMember(lock.second);
            if (!role) continue;
            role->setFightPos_locked(lock.first);
            out.insert(lock.first, role);
        }
        return out;
    }
    for (auto* r : _roleList) {
        r->setFightPos_locked(0);
        int position = r->getFightPositionField();
        if (position > 0) out.insert(position, r);
    }
    return out;
}

// Goes by position number and not by roster order: with members at 4 and 2, the one at 2 is
// returned. Locks are honoured because the map comes from getRoleMap_Fight.
RoleDataManager* PlayerDataManager::getFirstFightRole() {
    engine::Map<int, RoleDataManager*> fight = getRoleMap_Fight();
    for (int p = kFirstPosition; p <= kLastPosition; ++p)
        if (RoleDataManager* r = fight.at(p)) return r;
    return nullptr;
}

// Locking a position again replaces the Hunshi id stored for it.
void PlayerDataManager::lockFightRole(int position, int hunshiId) { _fightRoleLocks[position] = hunshiId; }

// The marks must be reset before the map is cleared, since the map is what tells which members
// were locked. Ids without a roster member are skipped.
void PlayerDataManager::unLockFightRoles() {
    for (auto& lock : _fightRoleLocks)
        if (RoleDataManager* r = getRoleWithHunshiId(lock.second)) r->setFightPos_locked(0);
    _fightRoleLocks.clear();
}

// The test keeps the list free of duplicates, which getFightPosCountBefore8 needs to count each
// position once.
void PlayerDataManager::setFightPosState(int position) {
    if (!isFightPosOpend(position)) _fightPosState.push_back(position);
}

bool PlayerDataManager::isFightPosOpend(int position) const {
    return std::find(_fightPosState.begin(), _fightPosState.end(), position) != _fightPosState.end();
}

// With positions 1, 2 and 8 opened the result is 2.
int PlayerDataManager::getFightPosCountBefore8() const {
    return int(std::count_if(_fightPosState.begin(), _fightPosState.end(), [](int p) { return p < kPositionsBefore; }));
}

// Does nothing as soon as one roster entry has a position above 0. Otherwise the lead from
// getLeadRole is made live and then put at position 2.
void PlayerDataManager::makeSureSomeRoleFight() {
    for (auto* r : _roleList)
        if (r->getFightPositionField() > 0) return;
    RoleDataManager* lead = getLeadRole();
    if (!lead) {
        engine::log("PlayerDataManager: no member can take the field");
        return;
    }
    lead->makeSureLive();
    lead->setFightPosition(kLeadRestPosition);
}

// ---- whole party ----
void PlayerDataManager::mingxiang() { resurrectionAllPets(); }

// Members that have left are passed over; other role types are included, because hasLeft is false
// for them.
void PlayerDataManager::resurrectionAllPets() {
    for (auto* r : _roleList)
        if (!hasLeft(r)) r->resurrection();
}

bool PlayerDataManager::isFreeCureForever() { return isMoneyCountMax(MoneyTypeKid_CureCount); }

void PlayerDataManager::setAndCalculateFightScore() {
    // The score computation yields 0; the leaderboard report is an empty bridge.
    setFight(0);
}

// ---- new player and story commands ----
HunshiDataManager* PlayerDataManager::buildMember(int hunshiId) const {
    return DataManager::buildHunshi(hunshiId);
}

// Without a row nothing is changed. Goods are granted first, then members are added and placed,
// then positions are opened and the smithing fields are set.
void PlayerDataManager::initPlayer(int initId) {
    auto* row = recordRowLogged<InitData>("Init", initId, "PlayerDataManager");
    if (!row) return;
    setSpriteId(row->getSpriteId());

    engine::Vector<DropItemDataManager*> drops;
    const std::vector<int>& itemIds = row->getItemIds();
    const std::vector<int>& itemCounts = row->getItemCounts();
    for (size_t i = 0; i < itemIds.size(); ++i) {
        if (itemIds[i] == 0) continue;
        // The two columns are matched by index, and an id beyond the end of the counts gets a
        // count of 0.
        int count = i < itemCounts.size() ? itemCounts[i] : 0;
        drops.pushBack(DropItemDataManager::create(itemIds[i], count));
    }
    // The starting goods and members take the reward road, changing this record.
    eventhooks::PlayerScope self(this);
    postGameEvent<AddDropItemsEvent>([&](AddDropItemsEvent* e) { e->setDropItemList(drops); }, Origin(kOriginInit));

    const std::vector<int>& roleIds = row->getRoleIds();
    const std::vector<int>& positions = row->getPositionIds();
    for (size_t j = 0; j < roleIds.size(); ++j) {
        // A zero id is an empty slot, skipped without shifting the pairing: ids 101, 0, 103 with
        // positions 2, 0, 5 put 103 at 5. A member without a matching position gets 0 and stays
        // off the field.
        if (roleIds[j] == 0) continue;
        HunshiDataManager* member = buildMember(roleIds[j]);
        if (!member) continue;
        postGameEvent<AddHunshiEvent>([member](AddHunshiEvent* e) { e->setHunshiDM(member); });
        setRoleFight(j < positions.size() ? positions[j] : 0, member);
    }

    for (int p : row->getFightPos())
        if (p != 0) setFightPosState(p);

    setDuanzaoshiName(row->getName());
    setDuanzaoshiLevel(row->getDuanzaoLevel());
    setDuanzaoHammerKid(row->getDuanzaoHammerId());
}

// The sprite id is stored even when no lead exists to take the file and skin names.
void PlayerDataManager::changeSkin(int spriteId, const std::string& fileName, const std::string& skinName) {
    setSpriteId(spriteId);
    RoleDataManager* lead = getLeadRole();
    if (!lead) {
        engine::log("PlayerDataManager: no member to take the skin %s", skinName.c_str());
        return;
    }
    lead->setFileName(fileName);
    lead->setSkinName(skinName);
}

void PlayerDataManager::changeHunshiLevel(int hunshiId, int level) {
    HunshiDataManager* h = asHunshi(getRoleWithHunshiId(hunshiId));
    if (!h) {
        engine::log("PlayerDataManager: no member of Hunshi %d to change the level of", hunshiId);
        return;
    }
    h->changeLevel(level);
}

void PlayerDataManager::roleFullState(int hunshiId) {
    RoleDataManager* r = getRoleWithHunshiId(hunshiId);
    if (!r) {
        engine::log("PlayerDataManager: no member of Hunshi %d to heal", hunshiId);
        return;
    }
    r->resurrection();
}

// The tip is returned whether or not anything was learned: a member who already has the skill gets
// no second copy but the same text. Without a skill row the type is 0, so the text key is
// "skillLearnTip0", and a missing member or row leaves its name empty.
std::string PlayerDataManager::skillLearn(int hunshiId, int hunjiId, int year) {
    RoleDataManager* r = getRoleWithHunshiId(hunshiId);
    auto* skillRow = recordRowLogged<HunjiData>("Hunji", hunjiId, "PlayerDataManager");
    if (r && !r->hasHuiJiByKid(hunjiId)) {
        HunjiDataManager* skill = HunjiDataManager::create(hunjiId);
        skill->setYear(year);
        r->addHunji(skill, 0, 0, 0);
    } else if (!r) {
        engine::log("PlayerDataManager: no member of Hunshi %d to learn skill %d", hunshiId, hunjiId);
    }
    int type = skillRow ? skillRow->getType() : 0;
    std::string format = TextUtil::getInstance()->getText("skillLearnTip" + std::to_string(type));
    return fillTwo(format, r ? r->getName() : std::string(), skillRow ? skillRow->getName() : std::string());
}

// ---- items ----
void PlayerDataManager::addItem(int id, int n) {
    if (ItemDataManager* stack = _itemMap.at(id)) {
        stack->addCount(n);
        if (stack->getCount() <= 0) removeItem(stack);
        return;
    }
    if (n < 1) return;
    ItemDataManager* stack = ItemDataManager::create(id, n);
    if (!stack) return;
    if (isSaved()) SaveManager::getInstance()->addSaveDataTarget("Item", id, stack);
    _itemMap.insert(id, stack);
}

// Merges the count into the player's own stack by id; the object passed in is not itself stored.
// The row's key is preferred and the stack's own item id is the fallback, as in removeItem.
void PlayerDataManager::addItem(ItemDataManager* stack) {
    if (stack) addItem(stack->getItemData() ? stack->getItemData()->getKeyId() : stack->getItemId(), stack->getCount());
}

void PlayerDataManager::removeItem(int id) {
    if (isSaved()) SaveManager::getInstance()->removeSaveDataTarget("Item", id);
    _itemMap.erase(id);
}

void PlayerDataManager::removeItem(ItemDataManager* stack) {
    if (stack) removeItem(stack->getItemData() ? stack->getItemData()->getKeyId() : stack->getItemId());
}

int PlayerDataManager::getItemCount(int id) const {
    ItemDataManager* stack = _itemMap.at(id);
    return stack ? stack->getCount() : 0;
}

int PlayerDataManager::getItemType(int id) const {
    auto* row = recordRowLogged<ItemData>("Item", id, "PlayerDataManager");
    return row ? row->getType() : 0;
}

std::string PlayerDataManager::getItemIconTexture(int id) const {
    auto* row = recordRowLogged<ItemData>("Item", id, "PlayerDataManager");
    return row ? row->getTexture() : std::string();
}

ItemDataManager* PlayerDataManager::getItem(int id) const { return _itemMap.at(id); }

engine::Map<int, ItemDataManager*> PlayerDataManager::getItemMap() const { return _itemMap; }

// Type -1 lists the whole bag, including stacks without a table row; for another type a stack
// without a row is left out.
engine::Vector<ItemDataManager*> PlayerDataManager::getItemListByType(int type) const {
    engine::Vector<ItemDataManager*> out;
    for (auto& kv : _itemMap) {
        ItemData* row = kv.second->getItemData();
        if (type == -1 || (row && row->getType() == type)) out.pushBack(kv.second);
    }
    return out;
}

engine::Vector<ItemDataManager*> PlayerDataManager::getItemListByUseType(int context) const {
    engine::Vector<ItemDataManager*> out;
    for (auto& kv : _itemMap) {
        ItemData* row = kv.second->getItemData();
        if (!row) continue;
        int u = row->getUseType();
        // Use type 0 is listed only in context 0, type 1 in every context above 0, and other types
        // only in the context of the same number. Context 3 therefore lists use types 1 and 3,
        // while context 0 lists type 0 alone.
        bool listed = u == 0 ? context == 0 : (u == 1 ? context > 0 : u == context);
        if (listed) out.pushBack(kv.second);
    }
    return out;
}

void PlayerDataManager::useItem(int id) {
    ItemDataManager* stack = getItem(id);
    if (!stack) return;
    // The effect or the final addItem can take the stack out of the map, so the guard holds a
    // reference until the method returns.
    engine::RefGuard keep(stack);
    int type = stack->getItemData() ? stack->getItemData()->getType() : 0;
    const int kFunctionItem = 5, kChestItem = 6;
    if (type == kChestItem) useChestItem(id);
    else if (type == kFunctionItem) useFunctionItem(id);
    // One is taken after the effect has run, also for types that have no effect here.
    addItem(id, -1);
}

// An unknown item or member ends the call before anything is consumed. Past those checks one item
// is taken, whether or not its type acts on a member.
void PlayerDataManager::useItem(int id, int roleUid) {
    ItemDataManager* stack = getItem(id);
    if (!stack) return;
    RoleDataManager* role = getRoleWithUId(roleUid);
    if (!role) {
        engine::log("PlayerDataManager: item %d not used, no member of uid %d", id, roleUid);
        return;
    }
    engine::RefGuard keep(stack);
    int type = stack->getItemData() ? stack->getItemData()->getType() : 0;
    const int kMemberItem = 1;
    if (type == kMemberItem) {
        auto* member = dynamic_cast<HunshiDataManager*>(role);
        if (member) useHunShiItem(id, member);
        else engine::log("PlayerDataManager: item %d used on uid %d, which is no party member", id, roleUid);
    }
    addItem(id, -1);
}

// ---- money ----
void PlayerDataManager::addMoney(int kind, int n) {
    if (MoneyDataManager* money = _moneyMap.at(kind)) {
        money->addCount(n);
        if (money->getCount() <= 0) removeMoney(money);
        return;
    }
    if (n < 0) return;
    MoneyDataManager* money = MoneyDataManager::create(kind, n);
    if (!money) return;
    if (isSaved()) SaveManager::getInstance()->addSaveDataTarget("Money", kind, money);
    _moneyMap.insert(kind, money);
}

void PlayerDataManager::removeMoney(int kind) {
    if (isSaved()) SaveManager::getInstance()->removeSaveDataTarget("Money", kind);
    _moneyMap.erase(kind);
}

void PlayerDataManager::removeMoney(MoneyDataManager* money) {
    if (money) removeMoney(money->getMoneyData() ? money->getMoneyData()->getKeyId() : money->getMoneyId());
}

// Reading a kind not held creates a zero entry, and registers it for saving when this record is
// saved. That is why the money getters are not const. The result can still be null if the entry
// could not be created.
MoneyDataManager* PlayerDataManager::getMoney(int kind) {
    if (!_moneyMap.contains(kind)) addMoney(kind, 0);
    return _moneyMap.at(kind);
}

int PlayerDataManager::getMoneyCount(int kind) {
    MoneyDataManager* money = getMoney(kind);
    return money ? money->getCount() : 0;
}

bool PlayerDataManager::isMoneyCountMax(int kind) {
    MoneyDataManager* money = getMoney(kind);
    return money && money->isMoneyCountMax();
}

int PlayerDataManager::getGold() { return getMoneyCount(MoneyTypeKid_Gold); }
void PlayerDataManager::addGold(int n) { addMoney(MoneyTypeKid_Gold, n); }
bool PlayerDataManager::isGoldEnough(int n) { return getGold() >= n; }
int PlayerDataManager::getHunshiBagCount() { return getMoneyCount(MoneyTypeKid_HunshiBag); }
void PlayerDataManager::addHunshiBagBoxCount(int n) { addMoney(MoneyTypeKid_HunshiBag, n); }

// Bag size minus the opened members still in the party, floored at 0: a size of 10 with 12 members
// gives 0, not -2.
int PlayerDataManager::getHunshiBagFreeCount() {
    int free = getHunshiBagCount() - getRoleListCount();
    return free > 0 ? free : 0;
}

bool PlayerDataManager::isHunshiBagBoxEnough(int n) { return getHunshiBagFreeCount() >= n; }
bool PlayerDataManager::isHunshiBagFull() { return getRoleListCount() >= getHunshiBagCount(); }

// Gold is compared with the amount held, but the Hunshi bag with its free places and not its size.
// For other kinds the answer is false, however much the player holds.
bool PlayerDataManager::isMoneyEnough(int kind, int n) {
    if (kind == MoneyTypeKid_Gold) return isGoldEnough(n);
    if (kind == MoneyTypeKid_HunshiBag) return isHunshiBagBoxEnough(n);
    return false;
}
