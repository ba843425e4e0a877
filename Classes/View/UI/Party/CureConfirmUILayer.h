#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class CureRoleEvent;

// Heals the whole party: one heal count while any is left, else gold (or the
// shortage prompt beside it). Answers "closeui" 1 healed, 0 cancelled.
class CureConfirmUILayer : public BaseUI {
public:
    GAME_SINGLETON(CureConfirmUILayer);
    ~CureConfirmUILayer() override;
    void onDestroyInstance() { remove(); }

    static constexpr int kGoldCost = 500;
    static constexpr const char* kLayoutFile = "CureConfirmUI.csb";
    static constexpr const char* kConfirmButton = "confirm_Button";
    static constexpr const char* kCancelButton = "cancel_Button";
    static constexpr const char* kTimesTip = "tips2_Text";
    static constexpr const char* kTimesLabel = "times_BitmapFontLabel";
    static constexpr const char* kCostTip = "costTip_Text";
    static constexpr const char* kCostIcon = "costMoneyIcon_Sprite";
    static constexpr const char* kCostLabel = "cost_BitmapFontLabel";
    static inline const ScreenLayout kScreen{
        "CureConfirmUILayer",
        kLayoutFile,
        {kConfirmButton, kCancelButton, kTimesTip, kTimesLabel, kCostTip, kCostIcon, kCostLabel}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    // Cancel and the field scene's close request: nothing healed, "closeui" 0.
    void destroyUiLayer() override;
    void refreshLayout();
    void confirmButtonRespond();
    void handleCureRoleEvent(CureRoleEvent*) { refreshLayout(); }

private:
    CureConfirmUILayer();
};
