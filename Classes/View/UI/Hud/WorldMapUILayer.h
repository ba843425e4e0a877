#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The least world map until its own screen exists: its layout and a close
// button that leaves the world-map scene.
class WorldMapUILayer : public BaseUI {
    GAME_SINGLETON(WorldMapUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "WorldMapUI.csb";
    static constexpr const char* kCloseButton = "close_Button";
    static inline const ScreenLayout kScreen{"WorldMapUILayer", kLayoutFile, {kCloseButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }

private:
    WorldMapUILayer() = default;
};
