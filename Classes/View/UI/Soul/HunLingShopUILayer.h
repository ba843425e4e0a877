#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/ui/ScrollView.h"

class AddMoneyEvent;
class HunLingShopBuyEvent;
class HunlingShopData;

// The soul-spirit shop: three offers ("HunlingShop" 401 to 403). A random
// offer is a weighted draw paid at once; any other opens the choice list.
// The first offer is a tutorial step whose "par1" makes that press free and
// fixes its item. Every item bought is revealed over the shop.
class HunLingShopUILayer : public BaseUI {
    GAME_SINGLETON(HunLingShopUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "HunLingShopUI.csb";
    static inline const ScreenLayout kScreen{
        "HunLingShopUILayer", kLayoutFile,
        {kPopupPanelName, "close_Button", "draw_1_Button", "draw_2_Button", "draw_3_Button", "cost_1_BitmapFontLabel",
         "cost_2_BitmapFontLabel", "cost_3_BitmapFontLabel", "moneyIcon_1_Image", "moneyIcon_2_Image",
         "moneyIcon_3_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kFirstOffer = 401;
    static constexpr int kOffers = 3;

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;

    void closeButtonRespond() { destroyUiLayer(); }
    void drawButtonRespond(int offer, engine::ui::Widget* button);
    void buyRandomHunLing(int shopKid);
    static void sendHunLingShopBuyEvent(int shopKid, int itemKid, int free);
    static void showHunLingGetEffectUILayer(int itemKid);
    static void showHunLingShopSelectUILayer(int shopKid);
    void showMoneyNotEnoughUILayer(int moneyType);

    HunlingShopData* getOffer(int offer) const { return offer >= 1 && offer <= kOffers ? _offers[offer - 1] : nullptr; }
    int getTeachItemKid() const { return _teachItemKid; }
    int getFree() const { return _free; }

private:
    HunLingShopUILayer() = default;
    HunlingShopData* _offers[kOffers] = {};  // borrowed from the table store
    int _teachItemKid = 0;
    int _free = 0;
};

// The choice list of a non-random offer: its items with the owned counts,
// the selected one's description and the offer's price; buying posts
// HunLingShopBuyEvent for the selected item and reveals it.
class HunLingShopSelectUILayer : public BaseUI {
    GAME_SINGLETON(HunLingShopSelectUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "HunLingShopSelectUI.csb";
    static constexpr const char* kItemFile = "HunLingShopSelectItemUI.csb";
    static inline const ScreenLayout kScreen{
        "HunLingShopSelectUILayer", kLayoutFile,
        {kPopupPanelName, "close_Button", "buy_Button", "item_ListView", "info_Text", "moneyIcon_Image",
         "cost_BitmapFontLabel", "gold_ProjectNode", "icon_Sprite", "goldCount_BitmapFontLabel"}};
    static inline const ScreenLayout kItemScreen{
        "HunLingShopSelectItem", kItemFile,
        {kPopupPanelName, "icon_Image", "itemName_Text", "itemCount_BitmapFontLabel", "selected_Image"}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kZOrder = 1101;
    static constexpr int kScrollBarTag = 2000;

    void show(int shopKid);
    engine::Node* createUiLayer(int shopKid);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }

    virtual HunlingShopData* getHunLingShopData() const { return _shopData; }
    virtual void setHunLingShopData(HunlingShopData* row) { _shopData = row; }

    void itemListViewInit();
    void setSelectedItemStatus();
    void refreshInfoText();
    void refreshMoneyProjectNode();
    void buyButtonRespond();
    void showMoneyNotEnoughUILayer(int moneyType);
    void handleHunLingShopBuyEvent(HunLingShopBuyEvent* event);
    void handleAddMoneyEvent(AddMoneyEvent* event);

    engine::ui::ListView* getItemListView() const { return _itemListView; }
    // The tag of the selected row; 0 with none.
    int selectedItemKid() const;

private:
    HunLingShopSelectUILayer();
    ~HunLingShopSelectUILayer() override;

    engine::ui::ListView* _itemListView = nullptr;  // in the tree
    std::vector<int> _itemIds;
    engine::ui::Text* _infoText = nullptr;           // in the tree
    engine::ui::ImageView* _moneyIcon = nullptr;      // in the tree
    engine::ui::TextBMFont* _cost = nullptr;          // in the tree
    HunlingShopData* _shopData = nullptr;             // borrowed from the table store
};
