#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

namespace engine::timeline {
class Frame;
}

// The short animation of a capture attempt with the chosen item's picture;
// its frame event "done" announces the end and takes the layer away.
class ShouFuEffectUILayer : public BaseUI {
public:
    GAME_SINGLETON(ShouFuEffectUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "ShouFuEffectUI.csb";
    static constexpr const char* kIcon = "shouFuIcon_Sprite";
    static constexpr const char* kAnimation = "animation0";
    static constexpr const char* kDoneEvent = "done";
    static constexpr int kZOrder = 1100;
    static inline const ScreenLayout kScreen{"ShouFuEffectUILayer", kLayoutFile, {kIcon}, {kAnimation, kDoneEvent}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // n: the capture item's key id mod 113000.
    void show(int n);
    engine::Node* createUiLayer(int n);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }
    static void sendShouFuEffectDoneEvent();
    void onFrameEvent(engine::timeline::Frame* frame);

private:
    ShouFuEffectUILayer() = default;
    void actionStart();
    // The done event's work: the notice, and the layer goes.
    void finish();
};
