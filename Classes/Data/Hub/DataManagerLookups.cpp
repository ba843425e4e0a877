// Picture names, names and descriptions for the screens and the task texts.
#include <cstdio>

#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Hub/DataManagerTables.h"

using hubtables::tableRow;

namespace {
std::string text(const char* key) { return TextUtil::getInstance()->getText(key); }

std::string typeAndId(int kind, int id) {
    char buf[64];
    snprintf(buf, sizeof buf, "type=%d,itemId=%d", kind, id);
    return buf;
}

// Builds a picture name from the row's file and skin names: prefix "h_head_", file "a" and skin
// "b" give "h_head_a_b.png". A missing row is logged and gives an empty string, so callers can
// test for that.
template <class T>
std::string headOf(const char* prefix, const char* table, int id) {
    auto* row = tableRow<T>(table, id);
    if (!row) return std::string();
    return std::string(prefix) + row->getFileName() + "_" + row->getSkinName() + ".png";
}

// Name or description of a reward id by its kind; null getter result for other kinds.
template <class Pick>
std::string rewardText(int rewardId, Pick pick) {
    // The kind is the id without its last five digits, so 111001 gives 1 and is looked up in
    // "Item".
    int kind = rewardId / 100000;
    std::string out;
    bool known = true;
    switch (kind) {
        case 1: if (auto* r = tableRow<ItemData>("Item", rewardId)) out = pick(r); break;
        case 2: if (auto* r = tableRow<WuhunData>("Wuhun", rewardId)) out = pick(r); break;
        case 3: if (auto* r = tableRow<HunlingData>("Hunling", rewardId)) out = pick(r); break;
        case 6: if (auto* r = tableRow<HunshiData>("Hunshi", rewardId)) out = pick(r); break;
        case 7: if (auto* r = tableRow<HunshouData>("Hunshou", rewardId)) out = pick(r); break;
        case 9: if (auto* r = tableRow<MoneyData>("Money", rewardId)) out = pick(r); break;
        default: known = false;
    }
    // Two failures look different to the caller: a known kind whose row is missing gives an empty
    // string, while an unknown kind gives the type and id as text.
    return known ? out : typeAndId(kind, rewardId);
}
}  // namespace

std::string DataManager::getHunShiHeadTexture(int id) { return headOf<HunshiData>("head_", "Hunshi", id); }
std::string DataManager::getWuHunHeadTexture(int id) { return headOf<WuhunData>("h_head_", "Wuhun", id); }
std::string DataManager::getHunLingHeadTexture(int id) { return headOf<HunlingData>("h_head_", "Hunling", id); }
std::string DataManager::getHunShouHeadTexture(int id) { return headOf<HunshouData>("h_head_", "Hunshou", id); }

// Uses the same id scheme as rewardText, but has pictures for soul masters, money and items alone.
// Other kinds give an empty string without a log line.
std::string DataManager::getDropItemIconTexture(int rewardId) {
    switch (rewardId / 100000) {
        case 6: return getHunShiHeadTexture(rewardId);
        case 9: {
            auto* r = tableRow<MoneyData>("Money", rewardId);
            return r ? r->getTexture() : std::string();
        }
        case 1: {
            auto* r = tableRow<ItemData>("Item", rewardId);
            return r ? r->getTexture() : std::string();
        }
        default: return std::string();
    }
}

std::string DataManager::getMoneyLittleIconTexture(int moneyId) {
    auto* r = tableRow<MoneyData>("Money", moneyId);
    return r ? r->getLittleIconTexture() : std::string();
}

std::string DataManager::getDropItemName(int rewardId) {
    // The generic lambda lets one rewardText serve row classes that merely share a getter name; it
    // is compiled anew for each row type in the switch.
    return rewardText(rewardId, [](auto* r) { return r->getName(); });
}

std::string DataManager::getDropItemDes(int rewardId) {
    return rewardText(rewardId, [](auto* r) { return r->getDes(); });
}

// Here the caller passes the kind and it is not worked out from the id. For items, soul masters
// and money an id of -1 means "any of them" and gives the general word.
std::string DataManager::getDropItemDescription(int kind, int id) {
    switch (kind) {
        case 1: {
            if (id == -1) return text("item");
            auto* r = tableRow<ItemData>("Item", id);
            return r ? r->getName() : std::string();
        }
        case 2: {
            auto* r = tableRow<WuhunData>("Wuhun", id);
            // The general word is added after the row's name, so it is all that remains when the
            // row is missing.
            return (r ? r->getName() : std::string()) + text("wuhun");
        }
        case 6: {
            if (id == -1) return text("hunshi");
            auto* r = tableRow<HunshiData>("Hunshi", id);
            return r ? r->getName() : std::string();
        }
        case 9: {
            if (id == -1) return text("money");
            auto* r = tableRow<MoneyData>("Money", id);
            return r ? r->getName() : std::string();
        }
        default: return typeAndId(kind, id);
    }
}

// A platform above 0 selects the altar wording. Results other than 1 and 2 share the general text
// of their group.
std::string DataManager::getTaskFightResultDescription(int result, int platform) {
    bool altar = platform > 0;
    switch (result) {
        case 1: return text(altar ? "taskTip4" : "taskTip1");
        case 2: return text(altar ? "taskTip5" : "taskTip2");
        default: return text(altar ? "taskTip3" : "taskTip");
    }
}

std::string DataManager::getObstacleDescription(int) { return std::string(); }

std::string DataManager::getMapDescription(int mapId) {
    auto* r = tableRow<VillageMapData>("VillageMap", mapId);
    return r ? r->getName() : std::string();
}

std::string DataManager::getTaskDescription(int kind, int id) {
    // Both arrays are indexed by kind - 1, and the switch below casts by the same kind. The order
    // of all three must agree, or a row would be cast to the wrong class.
    static const char* const tables[] = {"MainTask", "BranchTask", "ForgingTask", "DailyTask"};
    static const char* const anyKeys[] = {"taskTip11", "taskTip12", "taskTip13", "taskTip14"};
    // Must stay ahead of the array reads, which rely on a kind from 1 to 4.
    if (kind < 1 || kind > 4) return text("taskTip15");
    if (id == -1) return text(anyKeys[kind - 1]);
    PrototypeData* row = PrototypeDataManager::getInstance()->getDataEntity(tables[kind - 1], id);
    if (!row) {
        // The table is chosen at run time, so the lookup bypasses tableRow and has to log a
        // missing row itself.
        hubtables::logMissingRow(tables[kind - 1], id);
        return std::string();
    }
    switch (kind) {
        case 1: return static_cast<MainTaskData*>(row)->getName();
        case 2: return static_cast<BranchTaskData*>(row)->getName();
        case 3: return static_cast<ForgingTaskData*>(row)->getName();
        default: return static_cast<DailyTaskData*>(row)->getName();
    }
}

std::string DataManager::getForgingDescription(int forgingId) {
    if (forgingId == -1) return text("taskTip6");
    auto* r = tableRow<DuanzaoData>("Duanzao", forgingId);
    return r ? r->getName() : std::string();
}

// Kinds other than 1 and 2 get a general text, and -1 means any value of the kind. Otherwise the
// value becomes part of the text key, so 3 reads "luckydrawTip3". Both kinds share these keys.
std::string DataManager::getLuckyDrawDescription(int kind, int value) {
    if (kind != 1 && kind != 2) return text("taskTip7");
    if (value == -1) return text(kind == 1 ? "taskTip8" : "taskTip9");
    char key[48];
    snprintf(key, sizeof key, "luckydrawTip%d", value);
    return text(key);
}

NpcData* DataManager::getNpcData(const std::string& name) {
    // The name index is built on the first call and reused afterwards, so rows loaded later are
    // not picked up. If the table gave no rows, the map stays empty and the next call reads the
    // table again.
    if (_npcMap.empty()) {
        auto* store = PrototypeDataManager::getInstance();
        for (int keyId : store->getKeyIdsInTable("Npc")) {
            auto* row = store->getDataEntity<NpcData>("Npc", keyId);
            // emplace keeps the first row when two share a name. The map stores the row pointers
            // it got from the prototype store, so those rows have to outlive it.
            if (row) _npcMap.emplace(row->getName(), row);
        }
    }
    auto it = _npcMap.find(name);
    return it == _npcMap.end() ? nullptr : it->second;
}
