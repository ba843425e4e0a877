/*
 * Holds the interface and the fixed names of a singleton popup that lists gift bags and passes
 * purchases on. createUiLayer() sets the two widget pointers, and the selection, info and refresh
 * methods work on them afterwards. The listeners last from constructor to destructor, so events
 * can arrive before any layout is built.
 */
#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/ShopGoodsRow.h"

class AddMoneyEvent;
class BuyStoreGoodsEvent;
class StoreData;

// The time-limited gift-bag shop: the channel gift bags ("Store" shop type 2)
// of this build, every press through the payment front; bag 19201 is sold once.
class SaleGiftBagUILayer : public BaseUI {
    GAME_SINGLETON(SaleGiftBagUILayer);
    void onDestroyInstance() { remove(); }
    ~SaleGiftBagUILayer() override;

    static constexpr const char* kLayoutFile = "SaleGiftBagUI.csb";
    static constexpr const char* kItemLayoutFile = "SaleGiftBagItemUI.csb";
    static constexpr const char* kEmptyText = "暂时没有商品!";
    // Used both to filter the list and to check the row again when its button is pressed.
    static constexpr int kShopType = 2;
    // Only this key id is checked against the player's purchases; other bags stay listed after
    // being bought.
    static constexpr int kOnceOnlyBag = 19201;
    static inline const ScreenLayout kScreen{"SaleGiftBagUILayer",
                                             kLayoutFile,
                                             {kPopupPanelName, "close_Button", "info_Text", "goods_ListView",
                                              shoprow::kGoldNode, shoprow::kGoldIcon, shoprow::kGoldCount}};
    static inline const ScreenLayout kItemScreen{"SaleGiftBagItem",
                                                 kItemLayoutFile,
                                                 {kPopupPanelName, shoprow::kName, shoprow::kIcon, shoprow::kIconBg,
                                                  shoprow::kMoneyIcon, shoprow::kCount, shoprow::kBuy, shoprow::kCost,
                                                  shoprow::kYuan, shoprow::kSelected}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    void closeButtonRespond();
    // Expects a button whose parent is the row tagged with the key id; a null or parentless button
    // is ignored.
    void buyButtonRespond(engine::Node* button);
    void itemTouchedRespond(engine::Ref* sender, engine::ui::ListView::EventType type);
    void handleAddMoneyEvent(AddMoneyEvent* event);
    // A purchase changes nothing shown: the once-only test covers a bag bought meanwhile.
    void handleBuyStoreGoodsEvent(BuyStoreGoodsEvent*) {}

    engine::ui::ListView* getGoodsListView() const { return _goodsListView; }
    // Queries the table anew on each call, by key id ascending, and needs no open screen.
    static std::vector<StoreData*> listedRows();

private:
    SaleGiftBagUILayer();
    void itemListViewInit();
    void fillRow(engine::ui::Widget* row, StoreData* store);
    void setSelectedItemStatus(int index);
    void refreshInfoText();
    void refreshMoneyProjectNode();
    void showBuyConfirmUI(int kid);

    // Null until createUiLayer() has run, and not retained here, so the methods using it test it
    // first.
    engine::ui::ListView* _goodsListView = nullptr;
    engine::ui::Text* _infoText = nullptr;
};
