#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

// Shows one "Store" row over every screen and buys it: channel-paid goods
// through the payment front, the rest with game money (free rows at once),
// or, short of money, the shortage prompt above it.
class GoodsBuyConfirmUILayer : public BaseUI {
    GAME_SINGLETON(GoodsBuyConfirmUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr int kZOrder = 1101;
    static constexpr const char* kLayoutFile = "GoodsBuyConfirmUI.csb";
    static constexpr const char* kItemLayoutFile = "GoodsItemNode.csb";
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kBuyButton = "buy_Button";
    static constexpr const char* kBuy2Button = "buy_2_Button";
    static constexpr const char* kMoneyIcon = "moneyIcon_Sprite";
    static constexpr const char* kCost = "cost_BitmapFontLabel";
    static constexpr const char* kInfoText = "info_Text";
    static constexpr const char* kCostTipText = "costTip_Text";
    static constexpr const char* kItemsPanel = "items_Panel";
    static constexpr const char* kItemIcon = "icon_Image";
    static constexpr const char* kItemName = "name_Text";
    static constexpr const char* kItemCount = "count_BitmapFontLabel";
    static inline const ScreenLayout kScreen{
        "GoodsBuyConfirmUILayer",
        kLayoutFile,
        {kPopupPanelName, kCloseButton, kBuyButton, kBuy2Button, kMoneyIcon, kCost, kInfoText, kCostTipText, kItemsPanel}};
    static inline const ScreenLayout kItemScreen{"GoodsItemNode", kItemLayoutFile,
                                                 {kPopupPanelName, kItemIcon, kItemName, kItemCount}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Replaces a dialog still shown, then stands in the running scene above every screen.
    void show(int storeKid);
    // Unused: the dialog is always built for a row.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(int storeKid);
    void destroyUiLayer() override { destroyInstance(); }
    void closeButtonRespond();
    void buyButtonRespond();
    void buy2ButtonRespond();
    void showMoneyNotEnoughUILayer(int moneyType);
    void sendBuyStoreGoodsEvent();

    int getStoreKid() const { return _storeKid; }

private:
    GoodsBuyConfirmUILayer() = default;
    void initInfo();
    engine::ui::Widget* getPetItemLayout();
    int _storeKid = 0;
};
