/*
 * Keeps the settings screen as a singleton over two layouts, the main one and the about box. The
 * set methods move marks on widgets of the built layer, so createUiLayer has to run before they
 * can show anything. The send methods are static and touch no widget: changing a setting takes
 * both calls, one for the mark and one for the event.
 */
#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// The field map's settings: music, effects, control type, about box, log-out.
class SystemSetUILayer : public BaseUI {
    GAME_SINGLETON(SystemSetUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "SystemUI.csb";
    static constexpr const char* kAboutLayoutFile = "GameAboutUI.csb";
    // Set on the box when it is added and used again to remove it.
    static constexpr const char* kAboutName = "aboutUILayer";
    // Present in both layouts, so a search for it needs the right root.
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kMusicOpen = "music_open_Button";
    static constexpr const char* kMusicClose = "music_close_Button";
    static constexpr const char* kEffectOpen = "effect_open_Button";
    static constexpr const char* kEffectClose = "effect_close_Button";
    static constexpr const char* kControlClick = "control_click_Button";
    static constexpr const char* kControlDirect = "control_direct_Button";
    // Shared by the music and effect buttons; the button searched from tells the marks apart.
    static constexpr const char* kOpenImage = "open_Image";
    static constexpr const char* kClickOpenImage = "click_open_Image";
    static constexpr const char* kDirectOpenImage = "direct_open_Image";
    static constexpr const char* kAboutButton = "about_Button";
    static constexpr const char* kMoreGameButton = "moreGame_Button";
    static constexpr const char* kServiceLabel = "serviceQQ_BitmapFontLabel";
    static constexpr const char* kServiceAppStore = "serviceQQ_AppStore_BitmapFontLabel";
    static constexpr const char* kServiceXimalaya = "serviceQQ_ximalaya_AppStore_BitmapFontLabel";
    static constexpr const char* kQuitButton = "quit_Button";
    static constexpr const char* kAboutText = "about_Text_1";
    static inline const ScreenLayout kScreen{
        "SystemSetUILayer", kLayoutFile,
        {kPopupPanelName, kCloseButton, kMusicOpen, kMusicClose, kEffectOpen, kEffectClose, kControlClick, kControlDirect,
         kClickOpenImage, kDirectOpenImage, kAboutButton, kMoreGameButton, kServiceLabel, kServiceAppStore,
         kServiceXimalaya, kQuitButton}};
    // Kept apart from kScreen, which is the one getScreenLayout() returns.
    static inline const ScreenLayout kAboutScreen{"SystemSetUILayer about", kAboutLayoutFile, {kCloseButton, kAboutText}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    // Does nothing: the screen is taken down by closeButtonRespond, which also ends the village
    // pause.
    void destroyUiLayer() override {}
    void setMusicState(bool on);
    void setEffectState(bool on);
    // 0 marks click and 1 marks direct, the same numbers sendChangeControlTypeEvent carries.
    void setControlMode(int mode);
    static void sendChangeIsPlayBgEvent(bool on);
    static void sendChangeIsPlayEffectEvent(bool on);
    static void sendChangeControlTypeEvent(int type);
    void showAboutUILayer();
    void closeButtonRespond();
    void quitButtonRespond();

private:
    SystemSetUILayer() = default;
    void markPair(engine::ui::Button* on, engine::ui::Button* off, bool isOn, const char* image);
    // Set by createUiLayer and owned by the layout's tree, not by this class.
    engine::ui::Button* _musicOpen = nullptr;
    engine::ui::Button* _musicClose = nullptr;
    engine::ui::Button* _effectOpen = nullptr;
    engine::ui::Button* _effectClose = nullptr;
    engine::ui::Button* _controlClick = nullptr;
    engine::ui::Button* _controlDirect = nullptr;
};
