#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class HunshiDataManager;

// Confirms that one member learns one "HunjiShop" skill for its price: the
// learning event, or the shortage prompt over the confirmation.
class SkillLearnConfirmUILayer : public BaseUI {
public:
    GAME_SINGLETON(SkillLearnConfirmUILayer);
    ~SkillLearnConfirmUILayer() override;
    void onDestroyInstance() { remove(); }

    // The bare layout; the shop always builds it for a member and a row.
    engine::Node* createUiLayer() override;
    // The caller adds it (beside the shop, at the shop's z-order).
    engine::Node* createUiLayer(HunshiDataManager* member, int shopKid);
    void destroyUiLayer() override { destroyInstance(); }
    void confirmLearn();

    HunshiDataManager* getMember() const { return _hunShiDM; }
    int getShopKid() const { return _shopKid; }

    static constexpr const char* kLayoutFile = "SkillLearnConfirmUI.csb";
    static inline const ScreenLayout kScreen{
        "SkillLearnConfirmUILayer",
        kLayoutFile,
        {"root_Panel", "confirm_Button", "close_Button", "lv_BitmapFontLabel", "hunShiName_Text", "skillName_Text",
         "info_Text", "hunLi_BitmapFontLabel", "cost_Sprite", "cost_BitmapFontLabel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

private:
    SkillLearnConfirmUILayer() = default;
    void initBase();

    HunshiDataManager* _hunShiDM = nullptr;  // retained
    int _shopKid = 0;
};
