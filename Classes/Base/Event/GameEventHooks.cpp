/*
 * Defines the hooks through which game code reaches sound, analytics, toasts and scenes without
 * depending on them. Each is empty until installed from outside, and calling an empty
 * std::function throws, so callers must test a hook first.
 */
#include "Base/Event/GameEventHooks.h"


namespace eventhooks {

std::function<void(int)> playEffect;
std::function<void(const std::string&, int, int)> currencyGained;
std::function<void(const std::string&, int)> currencySpent;
std::function<void(const std::string&, const std::string&)> labelledEvent;
std::function<void(const std::string&, const std::map<std::string, std::string>&)> attributedEvent;
std::function<void(const engine::Vector<DropItemDataManager*>&, bool)> showRewardItemTips;
std::function<void(const std::string&, float)> showTips;
std::function<void(const std::string&, float)> showTipsByKey;
std::function<void(const std::string&)> showTaskTips;
std::function<void(const engine::Vector<DropItemDataManager*>&, int)> showStoryRewardTips;
std::function<void(const std::string&, float)> showSideTips;
std::function<void(int)> journalOrder;
// This hook and isInBattle return a value, so a caller finding them empty has to choose its own
// default.
std::function<int()> orderJournalGeneration;
std::function<void(int)> orderJournalSaved;
std::function<bool()> isInBattle;
std::function<void()> storeMapPosition;
std::function<void(int, int)> miniGame1Begin;
std::function<void()> miniGame1End;

// A hook added above needs a line here too; otherwise its callable, with whatever it captured,
// survives into the next test.
void reset() {
    playEffect = nullptr;
    currencyGained = nullptr;
    currencySpent = nullptr;
    labelledEvent = nullptr;
    attributedEvent = nullptr;
    showRewardItemTips = nullptr;
    showTips = nullptr;
    showTipsByKey = nullptr;
    showTaskTips = nullptr;
    showStoryRewardTips = nullptr;
    showSideTips = nullptr;
    journalOrder = nullptr;
    orderJournalGeneration = nullptr;
    orderJournalSaved = nullptr;
    isInBattle = nullptr;
    storeMapPosition = nullptr;
    miniGame1Begin = nullptr;
    miniGame1End = nullptr;
}


}  // namespace eventhooks
