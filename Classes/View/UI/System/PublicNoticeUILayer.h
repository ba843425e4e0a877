#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

// The notice on the title: a scrolled text, confirm (enters the game) and close.
class PublicNoticeUILayer : public BaseUI {
    GAME_SINGLETON(PublicNoticeUILayer);
    void onDestroyInstance() { remove(); }
    static constexpr const char* kLayoutFile = "PublicNoticeUI.csb";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kScrollView = "item_ScrollView";
    static constexpr const char* kInfoText = "info_Text";
    static inline const ScreenLayout kScreen{"PublicNoticeUILayer", kLayoutFile,
                                             {kConfirmButton, kCloseButton, kScrollView, kInfoText, kPopupPanelName}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kScrollBarZOrder = 2000;

    // The text argument is not used: the text comes with the layout.
    engine::Node* createUiLayer(const std::string& text);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}
    engine::ui::ScrollView* getScrollView() const { return _scrollView; }

private:
    PublicNoticeUILayer() = default;
    engine::ui::ScrollView* _scrollView = nullptr;
};
