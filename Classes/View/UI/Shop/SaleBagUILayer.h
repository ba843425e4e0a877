#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"

class BuySaleBagEvent;
class StoreData;

// The offer of one "Store" row as a gift bag: its title picture, its items,
// its texts and a buy button that receives a free row. The weekly bags
// (19201 to 19206) close themselves once bought; the mount bags (19301,
// 19302) have their own layout and stay open.
class SaleBagUILayer : public BaseUI {
    GAME_SINGLETON(SaleBagUILayer);
    void onDestroyInstance() { remove(); }
    ~SaleBagUILayer() override;

    static constexpr const char* kLayoutFile = "GiftBagSaleUI.csb";
    static constexpr const char* kRideLayoutFile = "GiftBagRideUI.csb";
    static constexpr const char* kItemNode = "item_%d_ProjectNode";
    static constexpr int kStoreBase = 19000;
    static constexpr int kBuySound = 6007;
    static constexpr int kCloseSound = 6008;
    static inline const ScreenLayout kScreen{
        "SaleBagUILayer",
        kLayoutFile,
        {kPopupPanelName, "title_Sprite", "itemIcon_Image", "itemName_Text", "item_1_ProjectNode",
         "item_2_ProjectNode", "icon_Image", "name_Text", "count_BitmapFontLabel", "itemInfo_Text", "costTip_Text",
         "buy_Button", "close_Button", "buyText_Image", "receiveText_Image", "buy_Particle"}};
    static inline const ScreenLayout kRideScreen{"SaleBagUILayer",
                                                 kRideLayoutFile,
                                                 {kPopupPanelName, "itemInfo_Text", "costTip_Text", "buy_Button",
                                                  "close_Button", "buyText_Image", "receiveText_Image", "buy_Particle"}};
    const ScreenLayout* getScreenLayout() const override { return _isRide ? &kRideScreen : &kScreen; }

    // The layout alone, popped up, with nothing filled in and no buttons bound.
    engine::Node* createUiLayer() override;
    // The offer of "Store" row kStoreBase + n.
    engine::Node* createUiLayer(int n);
    void destroyUiLayer() override;

    void closeButtonRespond();
    void confirmButtonRespond();
    static void sendBuyStoreGoodsEvent(int storeKid);
    void showMoneyNotEnoughUILayer(int moneyType, int offerKind);
    static void pushSaleBagUICloseEvent(int closeType);
    void handleBuySaleBagEvent(BuySaleBagEvent* event);

    int getStoreKid() const { return _storeKid; }
    // The weekly bags' title pictures; null for any other row.
    static const char* titlePicture(int storeKid);
    static bool isRideBag(int storeKid) { return storeKid == 19301 || storeKid == 19302; }

private:
    SaleBagUILayer();
    void fillItems(StoreData* store);
    void runBuyParticle();

    int _storeKid = 0;
    bool _isRide = false;
};
