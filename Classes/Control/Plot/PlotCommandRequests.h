#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// Requests story commands make of parts of the game that listen elsewhere
// (field scene screens, function flags, line-up, skin, battle start). The game
// installs what it has; an empty one is handled by the command (see each).
namespace plotrequests {

// Open (type 1) or close (0) field screen uiId; unset: "openui"/"closeui" cannot be answered.
extern std::function<void(int type, int uiId, const std::vector<int>& params)> openUi;
// Unset: the player's function flags are set directly.
extern std::function<void(int state, int functionId)> functionState;
// Role id to 1 (joins) or other (leaves); unset: one log line.
extern std::function<void(const std::map<int, int>& changes)> teamChange;
// Unset: the player's sprite and the lead role's look are set directly.
extern std::function<void(int spriteId, const std::string& file, const std::string& skin)> changeSkin;
// The battle-start effect, whose end starts the battle; unset: the battle starts at once.
extern std::function<void()> battleStartEffect;

void reset();

}  // namespace plotrequests
