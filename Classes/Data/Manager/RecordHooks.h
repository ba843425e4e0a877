#pragma once
#include <functional>

#include "engine/Vector.h"

class DropItemDataManager;
class HunshiDataManager;
class PlayerDataManager;
class RoleDataManager;

// What the records cannot reach themselves: level-up notices and the
// effects of used items. Rewards are not here: the
// records post the reward events directly.
namespace recordhooks {

// A party member rose a level (the member's uid).
extern std::function<void(int uid)> onHunshiLevelUp;
// Some soul spirit paid for a new year level.
extern std::function<void()> onHunlingLevelUp;

// The effect of a used item on the player or a member (chest, function and
// member items); empty: the item is consumed without effect.
extern std::function<void(PlayerDataManager*, int itemId, int itemType, RoleDataManager* role)> applyItem;

void reset();

}  // namespace recordhooks
