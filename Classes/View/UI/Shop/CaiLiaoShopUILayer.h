#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/GoodsShopUI.h"
#include "View/UI/Shop/ShopUILayer.h"

class CaiLiaoShopData;

// The material shop: the goods shop over every "CaiLiaoShop" row. The field
// scene opens it for screen 2.
class CaiLiaoShopUILayer : public GoodsShopUI<CaiLiaoShopData> {
    GAME_SINGLETON(CaiLiaoShopUILayer);
    void onDestroyInstance() { remove(); }

    static inline const ScreenLayout kScreen{"CaiLiaoShopUILayer", ShopUILayer::kLayoutFile, ShopUILayer::kScreen.widgets};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;

private:
    CaiLiaoShopUILayer();
};
