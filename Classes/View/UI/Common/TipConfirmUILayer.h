#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// A one-button message box over the heads-up display. Closing it neither
// resumes the field map (it never paused it) nor answers a story.
class TipConfirmUILayer : public BaseUI {
    GAME_SINGLETON(TipConfirmUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "TipConfirmUI.csb";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kTipText = "tip_Text";
    static constexpr int kConfirmSound = 6007;
    static inline const ScreenLayout kScreen{"TipConfirmUILayer", kLayoutFile, {kConfirmButton, kTipText, kPopupPanelName}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // The box showing the text; a second call replaces the open box's root.
    engine::Node* createUiLayer(const std::string& text);
    // The same box without its text and its button's handler.
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}
    void confirmButtonRespond();

private:
    TipConfirmUILayer() = default;
    void build();
};
