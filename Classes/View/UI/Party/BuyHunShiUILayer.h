#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class BattleEndEvent;
class BuyHunshiEvent;
class HunshiDataManager;

// An NPC's offer of one "HunshiShop" row: the member's card and its price,
// bought for game money or as store goods, or won in a challenge. A purchase
// ends with the reveal, "closeui" 1 and the close.
class BuyHunShiUILayer : public BaseUI {
public:
    GAME_SINGLETON(BuyHunShiUILayer);
    ~BuyHunShiUILayer() override;
    void onDestroyInstance() { remove(); }

    // The bare layout, fitted.
    engine::Node* createUiLayer() override;
    // The offer of row hunshiShopKid, filled; the caller adds it.
    engine::Node* createUiLayer(int hunshiShopKid);
    // The close button and the field scene's close request: "closeui" 0.
    void destroyUiLayer() override;

    void buy();
    void challengeButtonRespond();
    void setChallengeButtonState();
    void handleBuyHunshiEvent(BuyHunshiEvent* event);
    void handleBattleEndEvent(BattleEndEvent*) { setChallengeButtonState(); }

    int getShopKid() const { return _shopKid; }
    HunshiDataManager* getOfferedMember() const { return _hunShiDM; }

    static constexpr const char* kLayoutFile = "BuyHunShiUI.csb";
    static constexpr const char* kRootName = "BuyHunShiUI";  // the layout's root
    static constexpr const char* kCard = "info_ProjectNode";
    static constexpr const char* kWonTipKey = "buyHunshiTip";
    static inline const ScreenLayout kScreen{
        "BuyHunShiUILayer",
        kLayoutFile,
        {"root_Panel", "close_Button", "buy_Button", "challenge_Button", "free_Image", "cost_BitmapFontLabel",
         "yuan_Image", "moneyIcon_Image", kCard, "name_Text", "chenghao_Text", "head_Image", "head_bg_Image",
         "bgKuang_Image", "star_Panel", "lv_BitmapFontLabel", "wuhun_ListView", "hunling_ListView", "hunhuan_ListView",
         "hunshiType_BitmapFontLabel", "jingshenjingjie_BitmapFontLabel", "role_info_jingjie_bg",
         "shengming_BitmapFontLabel", "liliang_BitmapFontLabel", "minjie_BitmapFontLabel", "hunlizhi_BitmapFontLabel",
         "fangyu_BitmapFontLabel", "jingshen_BitmapFontLabel"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

private:
    BuyHunShiUILayer();
    void initInfo();
    void setPrice();
    void showMoneyNotEnough(int moneyType);

    HunshiDataManager* _hunShiDM = nullptr;  // retained; not in the party until bought
    engine::Node* _info = nullptr;           // in the tree
    int _shopKid = 0;
};
