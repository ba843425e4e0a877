#pragma once
#include <string>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Geometry.h"

// The toast: one short message above every scene that fades after a delay;
// also the floating skill and item names of a battle.
class RichTextEx;

class TipsUiLayer : public BaseUI {
public:
    GAME_SINGLETON(TipsUiLayer);
    // Takes the toasts off the screen before the layer goes.
    void onDestroyInstance();

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override {}

    void showTips(const std::string& text, float delay);
    void showTipsByTextUtilName(const std::string& key, float delay);
    void showSkillName(const std::string& text, const engine::Vec2& position, int tag);
    void hideTips();

    static constexpr const char* kLayoutFile = "TipsUiNode.csb";
    static constexpr const char* kTipText = "tip_Text";
    static constexpr const char* kPlate = "bg_Image";
    static inline const ScreenLayout kScreen{"TipsUiLayer", kLayoutFile, {kTipText, kPlate}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kToastZOrder = 1100;
    static constexpr int kSkillNameZOrder = 1008;
    static constexpr int kRichTextZOrder = 10;
    static constexpr int kToastSound = 6006;

    // A rich text in the size and colour of a toast's "tip_Text", which it hides (the layout
    // carries the look, the rich text the colour marks); 24 points in white without it.
    static RichTextEx* createTipText(engine::ui::Text* tip, const std::string& text);

private:
    TipsUiLayer() = default;
    // Where toasts go: the notification node, or the running scene without one.
    static engine::Node* overlay();
};
