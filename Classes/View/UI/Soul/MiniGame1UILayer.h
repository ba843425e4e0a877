#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The least forging mini-game until its own screen exists: begin pushes the
// mini-game scene with this screen on it; its close button ends the game.
class MiniGame1UILayer : public BaseUI {
    GAME_SINGLETON(MiniGame1UILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "MiniGame1UI.csb";
    static constexpr const char* kCloseButton = "close_Button";
    static inline const ScreenLayout kScreen{"MiniGame1UILayer", kLayoutFile, {kCloseButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Pushes the mini-game scene and shows the game on it.
    static void begin(int forgingId, int miniGameId);
    engine::Node* createUiLayer(int forgingId, int miniGameId);
    engine::Node* createUiLayer() override { return createUiLayer(0, 0); }
    void destroyUiLayer() override {}
    // Destroys the screen, pops the scene and frees it.
    void end();
    void gamePause() { _paused = true; }
    void gameResume() { _paused = false; }
    bool isPaused() const { return _paused; }

private:
    MiniGame1UILayer() = default;
    bool _paused = false;
};
