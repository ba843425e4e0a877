#pragma once
#include <functional>

#include "engine/Vector.h"

// What the member records cannot reach themselves: level-up notices. Rewards
// and item effects are not here: the records post the events directly.
namespace recordhooks {

// A party member rose a level (the member's uid).
extern std::function<void(int uid)> onHunshiLevelUp;
// Some soul spirit paid for a new year level.
extern std::function<void()> onHunlingLevelUp;

void reset();

}  // namespace recordhooks
