#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Shop/ShopUILayer.h"

class AddMoneyEvent;

// The material shop: the goods shop over every "CaiLiaoShop" row. The field
// scene opens it for screen 2.
class CaiLiaoShopUILayer : public BaseUI {
    GAME_SINGLETON(CaiLiaoShopUILayer);
    void onDestroyInstance() { remove(); }
    ~CaiLiaoShopUILayer() override;

    static inline const ScreenLayout kScreen{"CaiLiaoShopUILayer", ShopUILayer::kLayoutFile, ShopUILayer::kScreen.widgets};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    void closeButtonRespond();
    void buyButtonRespond();
    void itemTouchedRespond(engine::Ref* sender, engine::ui::ListView::EventType type);
    void handleAddMoneyEvent(AddMoneyEvent* event);

    engine::ui::ListView* getGoodsListView() const { return _goodsListView; }

private:
    CaiLiaoShopUILayer();
    void itemListViewInit();
    void setSelectedItemStatus(int index);
    void refreshInfoText();
    void showBuyConfirmUI(int kid);
    void refreshMoneyProjectNode();

    engine::ui::ListView* _goodsListView = nullptr;
    engine::ui::Text* _infoText = nullptr;
};
