#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/ShopGoodsRow.h"

class AddMoneyEvent;
class AuctionHouseDataManager;

// One auction house: its stock (drawn anew on opening after an hour of play)
// by good, each with its drawn price, and the countdown to the next draw,
// which stops at zero while the screen stays open. The field scene opens it
// for screen 5 with the house's key id.
class AuctionHouseUILayer : public BaseUI {
    GAME_SINGLETON(AuctionHouseUILayer);
    void onDestroyInstance() { remove(); }
    ~AuctionHouseUILayer() override;

    static constexpr const char* kLayoutFile = "AuctionHouseUI.csb";
    static constexpr const char* kTimeLabel = "time_BitmapFontLabel";
    static constexpr const char* kEmptyText = "暂时没有商品!";
    static inline const ScreenLayout kScreen{"AuctionHouseUILayer",
                                             kLayoutFile,
                                             {kPopupPanelName, "close_Button", "info_Text", "goods_ListView", kTimeLabel,
                                              shoprow::kGoldNode, shoprow::kGoldIcon, shoprow::kGoldCount}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer(int auctionHouseKid);
    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    virtual AuctionHouseDataManager* getAuctionHouseDM() const { return _auctionHouse; }
    virtual void setAuctionHouseDM(AuctionHouseDataManager* house);

    void closeButtonRespond();
    void buyButtonRespond();
    void itemTouchedRespond(engine::Ref* sender, engine::ui::ListView::EventType type);
    void listViewScrollEvent() {}
    void updateRefreshTime(float);
    void handleAddMoneyEvent(AddMoneyEvent* event);

    engine::ui::ListView* getGoodsListView() const { return _goodsListView; }
    int getSurplusTime() const { return _surplusTime; }

private:
    AuctionHouseUILayer();
    void itemListViewInit();
    void setSelectedItemStatus(int index);
    void refreshInfoText();
    void showBuyConfirmUI(int auctionItemKid);
    void refreshMoneyProjectNode();
    void showSurplusTime();

    engine::ui::ListView* _goodsListView = nullptr;
    engine::ui::Text* _infoText = nullptr;
    engine::ui::TextBMFont* _timeLabel = nullptr;
    int _auctionHouseKid = 0;
    int _surplusTime = 0;
    AuctionHouseDataManager* _auctionHouse = nullptr;  // retained
};
