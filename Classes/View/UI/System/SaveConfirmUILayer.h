#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// Asks whether to save; either answer resumes the field map and answers "closeui".
class SaveConfirmUILayer : public BaseUI {
    GAME_SINGLETON(SaveConfirmUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "SaveConfirmUI.csb";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kCancelButton = "cancel_Button";
    static inline const ScreenLayout kScreen{"SaveConfirmUILayer", kLayoutFile, {kConfirmButton, kCancelButton, kPopupPanelName}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    // The field scene's close request: the same as cancel.
    void destroyUiLayer() override { cancelButtonRespond(); }
    void confirmButtonRespond();
    void cancelButtonRespond();
    static void pushSaveGameEvent();

private:
    SaveConfirmUILayer() = default;
};
