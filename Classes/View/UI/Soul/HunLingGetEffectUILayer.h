#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

namespace engine::timeline {
class Frame;
}

// The reveal of a soul-spirit item just obtained: its timeline shows the
// icon, then the name in its year level's colour, then the confirm button.
// The music stays paused until the confirm, which closes the reveal and posts
// HunLingGetEffectDoneEvent with the item. A second show replaces the first.
class HunLingGetEffectUILayer : public BaseUI {
    GAME_SINGLETON(HunLingGetEffectUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "HunLingGetEffectUI.csb";
    static constexpr const char* kBareLayoutFile = "CatchedEffectUI.csb";
    static inline const ScreenLayout kScreen{"HunLingGetEffectUILayer", kLayoutFile,
                                             {"confirm_Button", "weixin_Button", "name_Panel", "name_Text",
                                              "pos_Panel", "head_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1101;
    static constexpr int kRevealSound = 6039;
    static constexpr int kPlaceholderTag = 99;

    void show(int itemKid);
    // No caller: the bare layout and the same timeline.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(int itemKid);
    void destroyUiLayer() override { destroyInstance(); }

    void actionStart();
    void onFrameEvent(engine::timeline::Frame* frame);
    void showNormalSprite();
    void showInfo();
    void confirmButtonRespond();
    void weixinButtonRespond() {}
    static void sendHunLingGetEffectDoneEvent(int itemKid);

    int getItemKid() const { return _itemKid; }
    engine::ui::Button* getConfirmButton() const { return _confirmButton; }

private:
    HunLingGetEffectUILayer() = default;
    void runTimeline(const std::string& animation, bool loop);
    // The info the road waits for, shown once even when the timeline lacks its event (told).
    void showInfoAtLast();

    int _itemKid = 0;
    bool _infoShown = false;
    engine::Node* _namePanel = nullptr;             // in the tree
    engine::ui::Button* _confirmButton = nullptr;   // in the tree
};
