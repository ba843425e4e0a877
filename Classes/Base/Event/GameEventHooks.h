#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Vector.h"

class DropItemDataManager;
class PlayerDataManager;

// What the game events reach outside the records: the saved player, sound,
// analytics and the reward toasts. The data hub, the sound player, the
// analytics bridge and the toast screen install these; an empty hook means
// that service is not there (a missing player is logged by its users).
namespace eventhooks {

// The saved player's record (player type 1).
extern std::function<PlayerDataManager*()> savedPlayer;
// A sound effect by its "Sound" id.
extern std::function<void(int soundId)> playEffect;
// Analytics: currency gained (name, amount, source) and spent (name, amount).
extern std::function<void(const std::string& name, int amount, int source)> currencyGained;
extern std::function<void(const std::string& name, int amount)> currencySpent;
// Analytics: a counted event with a label, and one with attributes.
extern std::function<void(const std::string& eventId, const std::string& label)> labelledEvent;
extern std::function<void(const std::string& eventId, const std::map<std::string, std::string>& attributes)>
    attributedEvent;
// The reward toasts: queues one toast per drop.
extern std::function<void(const engine::Vector<DropItemDataManager*>& drops, bool paid)> showRewardItemTips;
// The display name of a reward key id.
extern std::function<std::string(int keyId)> dropItemName;

// Empties every hook (tests).
void reset();

// The saved player, or null with one log line naming the caller.
PlayerDataManager* playerFor(const char* who);

}  // namespace eventhooks
