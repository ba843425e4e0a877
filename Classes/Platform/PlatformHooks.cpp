/*
 * Defines the hook variables shared by the platform services and the scenes, and the two toast
 * helpers. The hooks start empty, and calling an empty std::function throws, so callers test a
 * hook before using it.
 */
#include "Platform/PlatformHooks.h"

#include "Base/Event/GameEventHooks.h"
#include "engine/Log.h"

namespace platformhooks {

std::function<void()> showWaiting;
std::function<void()> hideWaiting;
std::function<void(bool)> setEffectsEnabled;
std::function<void()> loginSuccess;
std::function<void()> loginFailed;
std::function<void()> endRunningBattle;
std::function<void()> startLogoutLoading;
std::function<void(int, int, bool)> showRechargeConfirm;
std::function<std::string()> mainTaskName;
std::function<void()> resetGameData;
std::atomic<bool> coverSceneAlive{false};

// Also clears coverSceneAlive, but leaves the toast hooks alone: those belong to eventhooks.
void reset() {
    showWaiting = nullptr;
    hideWaiting = nullptr;
    setEffectsEnabled = nullptr;
    loginSuccess = nullptr;
    loginFailed = nullptr;
    endRunningBattle = nullptr;
    startLogoutLoading = nullptr;
    showRechargeConfirm = nullptr;
    mainTaskName = nullptr;
    resetGameData = nullptr;
    coverSceneAlive = false;
}

void tips(const std::string& text, float seconds) {
    if (eventhooks::showTips) eventhooks::showTips(text, seconds);
    else engine::log("tip: %s", text.c_str());
}

void tipsByKey(const std::string& key, float seconds) {
    // Without a hook the log shows the key itself, not the text it stands for.
    if (eventhooks::showTipsByKey) eventhooks::showTipsByKey(key, seconds);
    else engine::log("tip key: %s", key.c_str());
}

}  // namespace platformhooks
