#pragma once
#include <functional>

#include "engine/Vector.h"

class DropItemDataManager;
class HunshiDataManager;
class PlayerDataManager;
class RoleDataManager;

// Where the records hand over to the game events. The event classes and the
// data hub come later; they install these, and until then the records use the
// plain fallbacks below (no notice, direct grant, direct roster add).
namespace recordhooks {

// A party member rose a level (the member's uid).
extern std::function<void(int uid)> onHunshiLevelUp;
// Some soul spirit paid for a new year level.
extern std::function<void()> onHunlingLevelUp;
// Builds a party member from its "Hunshi" row; empty: HunshiDataManager::createWithHunshiId.
extern std::function<HunshiDataManager*(int hunshiId)> buildHunshi;
// Hands out drops (origin, show tips); empty: items and money go straight to the player.
extern std::function<void(PlayerDataManager*, const engine::Vector<DropItemDataManager*>&, int origin, bool showTips)>
    grantDrops;
// Adds a new member to the player's party; empty: PlayerDataManager::addRole.
extern std::function<void(PlayerDataManager*, HunshiDataManager*)> addHunshi;

// The effect of a used item on the player or a member (chest, function and
// member items); empty: the item is consumed without effect.
extern std::function<void(PlayerDataManager*, int itemId, int itemType, RoleDataManager* role)> applyItem;

void reset();

}  // namespace recordhooks
