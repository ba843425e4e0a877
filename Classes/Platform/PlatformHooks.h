#pragma once
#include <atomic>
#include <functional>
#include <string>

// What the platform services reach of the screens and scenes, which live in
// layers above them: the waiting layer, the title's login answers, the top-up
// dialogs and the log-out road. The application flow installs them; an empty
// hook does nothing (or logs), so the services run headless as well. Toasts go
// through the outward toast hooks of Base/Event/GameEventHooks.h.
namespace platformhooks {

// The waiting layer on the running scene.
extern std::function<void()> showWaiting;
extern std::function<void()> hideWaiting;
// The sound player's own effect switch (not stored).
extern std::function<void(bool enable)> setEffectsEnabled;
// The title scene's answers to a login.
extern std::function<void()> loginSuccess;
extern std::function<void()> loginFailed;
// Log-out: end a running battle, then the loading scene in its log-out state.
extern std::function<void()> endRunningBattle;
extern std::function<void()> startLogoutLoading;
// The top-up confirmation dialog of 2, 3 or 4 ways for a Store key id.
extern std::function<void(int keyId, int ways, bool withTextMessage)> showRechargeConfirm;
// The current main task's name (an analytics label).
extern std::function<std::string()> mainTaskName;
// Ends the session (the hub among it) and the field scene.
extern std::function<void()> resetGameData;

// Whether the title screen object exists; written on the main thread, read from any.
extern std::atomic<bool> coverSceneAlive;

void reset();

// A toast of a literal text or of a text-table key: the hook, or one log line.
void tips(const std::string& text, float seconds = 2.0f);
void tipsByKey(const std::string& key, float seconds = 2.0f);

}  // namespace platformhooks
