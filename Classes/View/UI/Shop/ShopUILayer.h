#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/GoodsShopUI.h"
#include "View/UI/Shop/ShopGoodsRow.h"

class ShopData;

// The goods shop: the "Shop" rows of one shop number, bought in counts
// through the buy-count dialog. The field scene opens it for screen 1.
class ShopUILayer : public GoodsShopUI<ShopData> {
    GAME_SINGLETON(ShopUILayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "ShopUI.csb";
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kInfoText = "info_Text";
    static constexpr const char* kGoodsList = "goods_ListView";
    static constexpr const char* kEmptyText = "暂时没有商品!";
    static inline const ScreenLayout kScreen{"ShopUILayer",
                                             kLayoutFile,
                                             {kPopupPanelName, kCloseButton, kInfoText, kGoodsList, shoprow::kGoldNode,
                                              shoprow::kGoldIcon, shoprow::kGoldCount}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    // The bare layout: no list, no buttons, the field map not paused.
    engine::Node* createUiLayer() override;
    engine::Node* createUiLayer(int shopNumber);
    // Also on a shop never built: the field map resumes and a waiting story goes on.
    void destroyUiLayer() override;

    int getShopNumber() const { return _shopNumber; }

private:
    ShopUILayer();
    bool lists(ShopData* row) const override;

    int _shopNumber = 0;
};
