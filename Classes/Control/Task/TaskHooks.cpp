/*
 * Passes toasts, reward tips and analytics from the tasks on to whatever hooks are installed, and
 * keeps the pointer to the current field map. A tip without a hook ends up in the log, so task
 * code can call these functions with no user interface present.
 */
#include "Control/Task/TaskHooks.h"

#include "Base/Event/GameEventHooks.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace taskhooks {

void taskTips(const std::string& text) {
    if (eventhooks::showTaskTips) eventhooks::showTaskTips(text);
    else engine::log("task toast: %s", text.c_str());
}

void storyRewardTips(const engine::Vector<DropItemDataManager*>& drops, int kind) {
    if (eventhooks::showStoryRewardTips) eventhooks::showStoryRewardTips(drops, kind);
    else engine::log("story reward tips: %d drops, kind %d", int(drops.size()), kind);
}

void tips(const std::string& text, float seconds) {
    if (eventhooks::showTips) eventhooks::showTips(text, seconds);
    else engine::log("toast: %s", text.c_str());
}

void sideTips(const std::string& text, float seconds) {
    if (eventhooks::showSideTips) eventhooks::showSideTips(text, seconds);
    else engine::log("side toast: %s", text.c_str());
}

void sendAnalytics(const std::string& eventId, const std::string& label, bool onceOnly) {
    if (onceOnly) {
        // Kept on the device, so a new game does not report the same name again.
        std::string key = "analyticsOnce_" + eventId + "_" + label;
        // The mark is set before the hook is called, so a repeated call stops here whatever became
        // of the first.
        auto* settings = engine::UserDefault::getInstance();
        if (settings->getBoolForKey(key.c_str(), false)) return;
        settings->setBoolForKey(key.c_str(), true);
    }
    // Unlike the tips, an event without a hook is dropped without a log line.
    if (eventhooks::labelledEvent) eventhooks::labelledEvent(eventId, label);
}

}  // namespace taskhooks

namespace {
// Borrowed, not owned: whoever sets it must clear it before the map is destroyed.
TaskFieldMap* g_fieldMap = nullptr;
}

// Null while no map is set, so callers have to test it.
TaskFieldMap* TaskFieldMap::current() { return g_fieldMap; }
void TaskFieldMap::setCurrent(TaskFieldMap* map) { g_fieldMap = map; }
