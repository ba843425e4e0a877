/*
 * Shows the "CaiLiaoShop" goods list on the general shop's layout and reports its closing to the
 * field.
 */
#include "View/UI/Shop/CaiLiaoShopUILayer.h"

#include "Data/Prototype/PrototypeRecords.h"

namespace {
constexpr int kCloseSound = 6008;
}  // namespace

CaiLiaoShopUILayer::CaiLiaoShopUILayer() : GoodsShopUI("CaiLiaoShop", ShopUILayer::kEmptyText) {}

engine::Node* CaiLiaoShopUILayer::createUiLayer() {
    using S = ShopUILayer;
    openList(S::kLayoutFile, S::kCloseButton, kCloseSound, S::kInfoText, S::kGoodsList);
    shoprow::showOnField(*this, _goodsListView);
    return _layer;
}

void CaiLiaoShopUILayer::destroyUiLayer() {
    // The instance may end here, so the next call is a free function that needs no member.
    destroyInstance();
    shoprow::closedOnField();
}
