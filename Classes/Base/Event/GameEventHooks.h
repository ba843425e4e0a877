#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Vector.h"

class DropItemDataManager;

// The outward services the game reaches: sound, analytics and toasts,
// installed together by installGameServices() at start-up. An empty hook
// means that service is not there.
namespace eventhooks {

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
// A short toast (a timed state's begin or end text, a task's notices).
extern std::function<void(const std::string& text, float seconds)> showTips;
// The same with the text table's text of a key.
extern std::function<void(const std::string& key, float seconds)> showTipsByKey;
// A task progress line ("#%d%s %d/%d#0") as a task toast.
extern std::function<void(const std::string& text)> showTaskTips;
// Rewards (kind 2) or costs (kind 3) on the story layer, which then answers the story.
extern std::function<void(const engine::Vector<DropItemDataManager*>& drops, int kind)> showStoryRewardTips;
// The side toast of a reached achievement (small icon on).
extern std::function<void(const std::string& text, float seconds)> showSideTips;

// The order journal (paid goods kept apart until the game save and the copy
// before it hold them): journalOrder adds one order and writes the journal at
// once; orderJournalGeneration is the journal's generation now, the mark a game
// save rendered now holds; orderJournalSaved tells that a game save of such a
// mark landed on disk, drops the orders both it and the copy before it hold, and
// writes the journal.
extern std::function<void(int storeKeyId)> journalOrder;
extern std::function<int()> orderJournalGeneration;
extern std::function<void(int generation)> orderJournalSaved;
// Whether a battle scene is running: store goods bought then start no save of their own, and
// wait in the order journal, as every paid purchase does, for the next one.
extern std::function<bool()> isInBattle;
// Copies the field map's id, position and facing into the player record.
extern std::function<void()> storeMapPosition;
// The forging mini-game's scene and the story layer's part in it.
extern std::function<void(int duanzaoId, int teach)> miniGame1Begin;
extern std::function<void()> miniGame1End;

// Empties every hook (tests).
void reset();


}  // namespace eventhooks
