#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/ShopGoodsRow.h"

class AddMoneyEvent;
class StoreData;

// The mysterious shop: "Store" rows of shop type 1 for this build, one press
// one purchase (channel-paid rows through the payment front, free rows at
// once, the rest for game money or the shortage prompt), and the way on to
// the gift-bag shop. The field scene opens it for the display's button 8.
class MysteriousShopUILayer : public BaseUI {
    GAME_SINGLETON(MysteriousShopUILayer);
    void onDestroyInstance() { remove(); }
    ~MysteriousShopUILayer() override;

    static constexpr const char* kLayoutFile = "MysteriousShopUI.csb";
    static constexpr const char* kGiftBagButton = "giftBag_Button";
    static constexpr const char* kEmptyText = "暂时没有商品";
    static constexpr int kShopType = 1;
    static constexpr int kOpenSound = 5001;
    static constexpr int kCloseSound = 5007;
    static inline const ScreenLayout kScreen{"MysteriousShopUILayer",
                                             kLayoutFile,
                                             {kPopupPanelName, "close_Button", "info_Text", "goods_ListView",
                                              kGiftBagButton, shoprow::kGoldNode, shoprow::kGoldIcon,
                                              shoprow::kGoldCount}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    // Closed by its own button only; posts no "closeui".
    void destroyUiLayer() override;
    void closeButtonRespond();
    void goGiftBagShopButtonRespond();
    void buyButtonRespond();
    void itemTouchedRespond(engine::Ref* sender, engine::ui::ListView::EventType type);
    void handleAddMoneyEvent(AddMoneyEvent* event);

    engine::ui::ListView* getGoodsListView() const { return _goodsListView; }
    // The rows this build lists, in list order (showPRI ascending).
    static std::vector<StoreData*> listedRows();
    // Price, unit sign and free mark of a row by its cost currency.
    static void layoutPrice(engine::Node* row, StoreData* store);

private:
    MysteriousShopUILayer();
    void itemListViewInit();
    void setSelectedItemStatus(int index);
    void refreshInfoText();
    void refreshMoneyProjectNode();
    void sendBuyStoreGoodsEvent(int kid);
    void showMoneyNotEnoughUILayer(int moneyType);

    engine::ui::ListView* _goodsListView = nullptr;
    engine::ui::Text* _infoText = nullptr;
};
