#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"

class AuctionHouseDataManager;

// Confirms buying one good of an auction house's stock at its drawn price,
// on the buy-count dialog's layout with the count fixed at one; posts
// BuyAuctionHouseItemEvent, or opens the shortage prompt and stays.
class AuctionHouseBuyConfirmUILayer : public BuyCountDialog {
    GAME_SINGLETON(AuctionHouseBuyConfirmUILayer);
    void onDestroyInstance() { remove(); }
    ~AuctionHouseBuyConfirmUILayer() override;

    static inline const ScreenLayout kScreen{"AuctionHouseBuyConfirmUILayer", BuyConfirmUILayer::kLayoutFile,
                                             BuyConfirmUILayer::kScreen.widgets};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // Unused: loads the layout and its entrance only.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(int auctionHouseKid, int auctionItemKid);
    void destroyUiLayer() override {}
    virtual AuctionHouseDataManager* getAuctionHouseDM() const { return _auctionHouse; }
    virtual void setAuctionHouseDM(AuctionHouseDataManager* house);

    void sendBuyAuctionHouseItemEvent();

    int getItemId() const { return _itemId; }

private:
    AuctionHouseBuyConfirmUILayer() = default;
    void closeDialog() override { destroyInstance(); }
    void sendPurchase() override { sendBuyAuctionHouseItemEvent(); }
    void setItemContent();

    int _itemId = 0;
    int _auctionItemKid = 0;
    int _auctionHouseKid = 0;
    AuctionHouseDataManager* _auctionHouse = nullptr;  // retained
};
