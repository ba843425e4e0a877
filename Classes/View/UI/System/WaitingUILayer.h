#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The modal animation above everything while the game waits for the Java side.
class WaitingUILayer : public BaseUI {
    GAME_SINGLETON(WaitingUILayer);
    static constexpr const char* kLayoutFile = "WaitingUI.csb";
    static inline const ScreenLayout kScreen{"WaitingUILayer", kLayoutFile, {}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 11000;

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}
    // A fresh root on the running scene; an earlier one is dropped.
    void show();
    void hide();

private:
    WaitingUILayer() = default;
};
