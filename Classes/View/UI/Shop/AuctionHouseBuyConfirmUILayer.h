#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"

class AuctionHouseDataManager;

// Confirms buying one good of an auction house's stock at its drawn price,
// on the buy-count dialog's layout with the count fixed at one; posts
// BuyAuctionHouseItemEvent, or opens the shortage prompt and stays.
class AuctionHouseBuyConfirmUILayer : public BaseUI {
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

    void leftButtonRespond(engine::ui::Widget::TouchEventType type);
    void rightButtonRespond(engine::ui::Widget::TouchEventType type);
    void cancelButtonRespond();
    void confirmButtonRespond();
    void minusBuyCount(float);
    void plusBuyCount(float);
    void showMoneyNotEnoughUILayer(int moneyType);
    void sendBuyAuctionHouseItemEvent();

    int getCount() const { return _count.count; }
    int getUnitPrice() const { return _price; }
    int getItemId() const { return _itemId; }

private:
    AuctionHouseBuyConfirmUILayer() = default;
    void setItemContent();
    void refreshContent();
    void countButtonRespond(engine::ui::Widget::TouchEventType type, int by);

    engine::ui::TextBMFont* _countLabel = nullptr;
    engine::ui::TextBMFont* _costLabel = nullptr;
    engine::ui::Text* _nameText = nullptr;
    engine::Node* _moneyIcon = nullptr;
    int _itemId = 0;
    int _price = 0;
    BuyCount _count;
    int _moneyType = 900001;
    int _auctionItemKid = 0;
    int _auctionHouseKid = 0;
    AuctionHouseDataManager* _auctionHouse = nullptr;  // retained
};
