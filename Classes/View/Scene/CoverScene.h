/*
 * Declares the title as a singleton screen: the widget names it looks up, its two delays and the
 * entry points for login results and touches.
 */
#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The title: cover layout, three hero figures, version, sound switches, the
// channel login and, 2 s later, the notice and the enter controls.
class CoverScene : public BaseUI {
    GAME_SINGLETON(CoverScene);
    void onDestroyInstance();
    static constexpr const char* kLayoutFile = "CoverUI.csb";
    static constexpr const char* kEnterButton = "enter_Button";
    static constexpr const char* kEnterBg = "enterBg_Image";
    static constexpr const char* kCoverBg = "coverBG_Image";
    static constexpr const char* kVersionText = "version_Text";
    static constexpr const char* kEffectBox = "effect_CheckBox";
    static constexpr const char* kMusicBox = "music_CheckBox";
    // Names the widgets the code looks up in the layout. The rolePos names are also built from a
    // number in createUiLayer, so a rename has to be made in both places.
    static inline const ScreenLayout kScreen{
        "CoverScene", kLayoutFile,
        {kEnterButton, kEnterBg, kCoverBg, kVersionText, kEffectBox, kMusicBox, "rolePos_1_Panel", "rolePos_2_Panel",
         "rolePos_3_Panel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    // Counted from createUiLayer; until it has passed, the enter widgets take no touch.
    static constexpr float kNoticeDelay = 2.0f;
    static constexpr float kLoginDelay = 0.01f;

    // A plain scene holding the title.
    static engine::Scene* createScene();
    engine::Node* createUiLayer() override;
    // Does nothing here: the layer is taken down by remove, at a rebuild or in onDestroyInstance.
    void destroyUiLayer() override {}
    void loginSuccess();
    void loginFailed();
    void enterGame();
    void addWaiting();
    void addPublicNoticeLayer();
    void effectCheckBoxRespond(bool selected);
    void musicCheckBoxRespond(bool selected);

private:
    CoverScene() = default;
    void setEnterEnabled(bool enabled);
    void onFrameEvent();
    // Both boxes are looked up anew by each createUiLayer and are null when the layout lacks them.
    engine::ui::CheckBox* _musicCheckBox = nullptr;
    engine::ui::CheckBox* _effectCheckBox = nullptr;
};
