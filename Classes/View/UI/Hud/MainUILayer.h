#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The least heads-up display until its own screen exists: its layout's
// buttons post ButtonTouchEvent with their tags (the field scene's table).
class MainUILayer : public BaseUI {
    GAME_SINGLETON(MainUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "MainUI.csb";
    static constexpr const char* kSaveButton = "save_Button";
    static constexpr const char* kSystemButton = "system_Button";
    static inline const ScreenLayout kScreen{"MainUILayer", kLayoutFile, {kSaveButton, kSystemButton}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}
    void setUIVisible(bool visible);
    void uiAppear(int mode);
    void uiDisappear(int mode);

private:
    MainUILayer() = default;
    void bindTagButtons(engine::Node* node);
};
