#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/GoodsShopUI.h"
#include "View/UI/Shop/ShopGoodsRow.h"

class BattleShopData;

// The shop a battle opens from its heads-up display: every "BattleShop" row
// for gold, bought through the buy-count confirmation, the gold header kept
// up to date on every money change.
class BattleShopUILayer : public GoodsShopUI<BattleShopData> {
    GAME_SINGLETON(BattleShopUILayer);
    void onDestroyInstance() { remove(); }

public:
    static constexpr const char* kLayoutFile = "BattleShopUI.csb";
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kInfoText = "info_Text";
    static constexpr const char* kGoodsList = "goods_ListView";
    static constexpr const char* kEmptyText = "暂时没有商品";
    static inline const ScreenLayout kScreen{"BattleShopUILayer",
                                             kLayoutFile,
                                             {kPopupPanelName, kCloseButton, kInfoText, kGoodsList, shoprow::kGoldNode,
                                              shoprow::kGoldIcon, shoprow::kGoldCount}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kCloseSound = 6008;

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }
    using GoodsShopUI::refreshInfoText;
    using GoodsShopUI::refreshMoneyProjectNode;
    using GoodsShopUI::setSelectedItemStatus;
    using GoodsShopUI::showBuyConfirmUI;

private:
    BattleShopUILayer();
    void itemListViewInit() override;
};
