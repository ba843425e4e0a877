/*
 * Looks up rows of the soul tables by key and logs each miss under the caller's name. spiritCost
 * chains two of the lookups, from item to spirit, and then lets the item's years pick a place in
 * the cost list. showStarsInChildOrder stands apart: it reads no table and only switches nodes on
 * and off.
 */
#include "View/UI/Soul/SoulRows.h"

#include "Base/Util/HelperFunc.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace soulrows {

HunlingItemData* hunlingItem(int itemKid, const char* who) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunlingItemData>("HunlingItem", itemKid);
    if (!row) engine::log("%s: no \"HunlingItem\" row %d", who, itemKid);
    return row;
}

HunlingData* hunling(int hunlingKid, const char* who) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunlingData>("Hunling", hunlingKid);
    if (!row) engine::log("%s: no \"Hunling\" row %d", who, hunlingKid);
    return row;
}

HunshouData* hunshou(int hunshouKid, const char* who) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunshouData>("Hunshou", hunshouKid);
    if (!row) engine::log("%s: no \"Hunshou\" row %d", who, hunshouKid);
    return row;
}

void showStarsInChildOrder(engine::Node* panel, int star) {
    if (!panel) return;
    int index = 0;
    // With star 3 and five children, indexes 0 to 2 show and 3 and 4 hide; star 0 hides all.
    for (engine::Node* child : panel->getChildren()) child->setVisible(index++ < star);
}

int spiritCost(int itemKid, const char* who) {
    HunlingItemData* item = hunlingItem(itemKid, who);
    // A missing item skips the second lookup, so one miss gives one log line.
    HunlingData* spirit = item ? hunling(item->getHunlingId(), who) : nullptr;
    if (!spirit) return -1;
    const int level = yearToLevel(item->getYear());
    const auto& costs = spirit->getSpiritCost();
    // Levels count from 1 and the list from 0: with five costs, level 5 reads index 4 and level 6
    // ends here. Testing level < 1 first keeps a negative value out of the size_t cast.
    if (level < 1 || size_t(level) > costs.size()) {
        engine::log("%s: \"Hunling\" row %d has no spirit cost for year level %d", who, spirit->getKeyId(), level);
        return -1;
    }
    return costs[size_t(level - 1)];
}

int ringCount(int yearLevel, const char* who) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunlingLevelData>("HunlingLevel", yearLevel);
    if (!row) {
        engine::log("%s: no \"HunlingLevel\" row %d", who, yearLevel);
        // The log line is what tells a missing row from one that stores 0.
        return 0;
    }
    return row->getHunhuanCount();
}

HunhuanData* ringLook(int yearLevel, const char* who) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunhuanData>("Hunhuan", kRingLookBase + yearLevel);
    if (!row) engine::log("%s: no \"Hunhuan\" row %d", who, kRingLookBase + yearLevel);
    return row;
}

}  // namespace soulrows
