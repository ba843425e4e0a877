#pragma once
#include <functional>

// Requests story commands make of parts of the game that have no event for
// them yet. The game installs what it has; an empty one is handled by the command.
namespace plotrequests {

// The battle-start effect, whose end starts the battle; unset: the battle starts at once.
extern std::function<void()> battleStartEffect;

void reset();

}  // namespace plotrequests
