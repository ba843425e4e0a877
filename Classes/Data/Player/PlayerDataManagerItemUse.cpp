// What chests, function items and role items do when used from the bag.
#include <string>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "engine/Log.h"

namespace {

const float kToastSeconds = 2.0f;
const int kFunctionNoEnemy = 1;
// Both ends are included, so the party loop visits nine positions.
const int kFirstFightPosition = 1, kLastFightPosition = 9;

// These numbers are compared with the type stored in the RoleItem table, so they have to stay in
// step with the data.
enum RoleItemType {
    RoleItem_Attribute = 1,
    RoleItem_AttributePercent = 2,
    RoleItem_Revive = 3,
    RoleItem_Debuff = 4,
    RoleItem_Hunli = 5,
    RoleItem_Party = 6,
    RoleItem_Forever = 7,
};

std::string text(const char* key) { return TextUtil::getInstance()->getText(key); }

// An empty text shows nothing, so a text that resolves to empty simply silences its message.
void toast(const std::string& s) {
    if (!s.empty() && eventhooks::showTips) eventhooks::showTips(s, kToastSeconds);
}

// The text table's formats come from data: the one "%s" is replaced, never passed to printf.
std::string withName(const std::string& format, const std::string& name) {
    std::string out = format;
    size_t at = out.find("%s");
    // A format without the placeholder comes back unchanged, and only the first placeholder is
    // filled.
    if (at != std::string::npos) out.replace(at, 2, name);
    return out;
}

// The role is used without a test, so callers must have ruled out null, as isRoleItemCanUse does
// at its start.
std::string refusal(RoleDataManager* role, const char* key) { return "“" + role->getName() + "”" + text(key); }

}  // namespace

// ---- chests ----

void PlayerDataManager::useChestItem(int chestItemId) {
    // Only the outcome of opening is handled here. The costs are not checked or taken and the
    // chest is not removed; isChestCanUse answers the question of costs.
    auto* row = recordRowLogged<ChestItemData>("ChestItem", chestItemId, "PlayerDataManager");
    if (!row) return;
    // The outcome draw is skipped for the single 0. Otherwise index 0 or a negative result means
    // items, and index 1 or higher reveals an NPC.
    const auto& kinds = row->getTypeProbabilitys();
    // No usable outcome weights (the single 0, an empty list) mean an item chest.
    bool items = (kinds.size() == 1 && kinds[0] == 0) || getIndexWithProbabilityList(kinds, "ChestItem") <= 0;
    if (items) {
        // Parallel lists: one drawn index selects both the id and its count.
        const auto& weights = row->getItemProbabilitys();
        const auto& ids = row->getItemIds();
        const auto& counts = row->getItemCounts();
        engine::log("itemProbabilitys=%ld,itemIds=%ld,itemCounts=%ld", long(weights.size()), long(ids.size()),
                    long(counts.size()));
        engine::Vector<DropItemDataManager*> drops;
        // Each round is a separate draw from the same weights, so an item can come up more than
        // once.
        for (int k = 0; k < row->getKindCount(); ++k) {
            int i = getIndexWithProbabilityList(weights, "ChestItem");
            // The lists come from data and may differ in length, so the index is tested against
            // both. An id of 0 is a blank: three rounds with one blank give two drops.
            if (i < 0 || size_t(i) >= ids.size() || size_t(i) >= counts.size() || ids[i] == 0) continue;
            drops.pushBack(DropItemDataManager::create(ids[i], counts[i]));
        }
        // When each round was a blank, the player gets a message and no reward event is posted.
        if (drops.empty()) {
            toast(text("openChestTip1"));
            return;
        }
        eventhooks::PlayerScope scope(this);
        postGameEvent<AddDropItemsEvent>([&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsShowRewardTips(true);
        }, Origin_Other);
        return;
    }
    const auto& npcIds = row->getNpcIds();
    int i = getIndexWithProbabilityList(row->getNpcProbabilitys(), "ChestItem");
    // A blank or failed draw ends here, before any NPC state is touched.
    if (i < 0 || size_t(i) >= npcIds.size() || npcIds[i] == 0) {
        engine::log("PlayerDataManager: chest %d drew no NPC", chestItemId);
        toast(text("openChestTip1"));
        return;
    }
    int npcId = npcIds[i];
    // Stored here as well: the NPC stays revealed when no field map is listening.
    setNpcState(npcId, 1);
    postGameEvent<VillageChangeSpriteVisibleEvent>([&](VillageChangeSpriteVisibleEvent* e) {
        e->setSpriteType(SpriteType_Npc);
        e->setSpriteId(npcId);
        e->setVisible(1);
    });
    // The map id is the NPC id without its last two digits: NPC 1203 belongs to map 12. If that
    // map has no row, the tip is still shown with an empty name.
    auto* map = recordRowLogged<VillageMapData>("VillageMap", npcId / 100, "PlayerDataManager");
    toast(withName(text("openChestTip2"), map ? map->getName() : std::string()));
}

bool PlayerDataManager::isChestCanUse(int chestItemId) const {
    auto* row = recordRowLogged<ChestItemData>("ChestItem", chestItemId, "PlayerDataManager");
    if (!row) return false;
    const auto& ids = row->getCostIds();
    const auto& counts = row->getCostCounts();
    for (size_t i = 0; i < ids.size(); ++i) {
        // An id of 0 is an unused slot. A cost without a matching count asks for 0, and a chest
        // that lists no costs can be opened.
        if (ids[i] == 0) continue;
        if (getItemCount(ids[i]) < (i < counts.size() ? counts[i] : 0)) return false;
    }
    return true;
}

// ---- function items ----

void PlayerDataManager::useFunctionItem(int functionItemId) {
    auto* row = recordRowLogged<FunctionItemData>("FunctionItem", functionItemId, "PlayerDataManager");
    // Items of any other type do nothing here.
    if (row && row->getType() == kFunctionNoEnemy) useFunctionItem_noEnemy(functionItemId);
}

void PlayerDataManager::useFunctionItem_noEnemy(int functionItemId) {
    auto* row = recordRowLogged<FunctionItemData>("FunctionItem", functionItemId, "PlayerDataManager");
    if (!row) return;
    const auto& p = row->getParameters();
    // The order is state kid, value, seconds; further entries are ignored. Since addPlayerState
    // replaces a running state, using the item again restarts the time instead of adding to it.
    if (p.size() < 3) {
        engine::log("PlayerDataManager: function item %d names no state, value and seconds", functionItemId);
        return;
    }
    addPlayerState(p[0], p[1], p[2]);
}

// ---- role items ----

void PlayerDataManager::useHunShiItem(int roleItemId, HunshiDataManager* member) {
    auto* row = recordRowLogged<RoleItemData>("RoleItem", roleItemId, "PlayerDataManager");
    if (!row) return;
    const auto& p = row->getParameters();
    // Handled before the test for member, because a party item works on the whole line-up and may
    // be used with no member given.
    if (row->getType() == RoleItem_Party) {
        engine::Map<int, RoleDataManager*> fight = getRoleMap_Fight();
        for (int pos = kFirstFightPosition; pos <= kLastFightPosition; ++pos) {
            // Empty positions are skipped. Each fighter gets both effects from the same parameter
            // list.
            if (RoleDataManager* r = fight.at(pos)) {
                r->addAttributePercent(p);
                r->removeDebuff(p);
            }
        }
        return;
    }
    if (!member) {
        engine::log("PlayerDataManager: role item %d used on no member", roleItemId);
        return;
    }
    // No condition is tested from here on, such as whether the member is alive; isRoleItemCanUse
    // has to be asked first.
    switch (row->getType()) {
        case RoleItem_Attribute: member->addAttribute(p); break;
        case RoleItem_AttributePercent: member->addAttributePercent(p); break;
        case RoleItem_Revive: member->resurrection(p); break;
        case RoleItem_Debuff: member->removeDebuff(p); break;
        case RoleItem_Hunli: member->addHunli(p); break;
        case RoleItem_Forever:
            // Only the lasting change is followed by setAttributes and setCurJingshen, and they
            // have to come after it to work with the raised values.
            member->addAttributeForever(p);
            member->setAttributes();
            member->setCurJingshen();
            break;
        default: break;
    }
}

// The text in out has a meaning only when the result is false: several cases fill it before they
// know the answer. It stays untouched when the row or the role is missing, so a refusal can come
// without a text.
bool PlayerDataManager::isRoleItemCanUse(int roleItemId, RoleDataManager* role, std::string& out) const {
    auto* row = recordRowLogged<RoleItemData>("RoleItem", roleItemId, "PlayerDataManager");
    if (!row || !role) {
        if (row) engine::log("PlayerDataManager: role item %d asked about no role", roleItemId);
        return false;
    }
    const auto& p = row->getParameters();
    const bool dead = !role->isLive();
    // Always returns false, so a case can set its text and refuse in one statement.
    auto refuse = [&](const char* key) {
        out = refusal(role, key);
        return false;
    };
    switch (row->getType()) {
        case RoleItem_Attribute:
        case RoleItem_AttributePercent:
            if (dead) return refuse("useItemTips8");
            out = refusal(role, "useItemTips9");
            return role->canAddAttribute(p);
        case RoleItem_Revive:
            out = refusal(role, "useItemTips9");
            // The reverse of the other cases: reviving needs a dead role, and a living one is
            // refused with the text set above.
            return dead;
        case RoleItem_Debuff:
            return dead ? refuse("useItemTips8") : true;
        case RoleItem_Hunli:
            if (dead) return refuse("useItemTips8");
            out = refusal(role, "useItemTips10");
            return role->canAddHunli();
        case RoleItem_Forever:
            return role->canUseLingwuItem() ? true : refuse("useItemTips5");
        default:
            // Party items and unknown types are allowed whatever the state of the role, but a role
            // must still be passed.
            return true;
    }
}
