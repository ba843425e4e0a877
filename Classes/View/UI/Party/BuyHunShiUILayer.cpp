#include "View/UI/Party/BuyHunShiUILayer.h"

#include "engine/Log.h"

engine::Node* BuyHunShiUILayer::createUiLayer(int hunshiShopKid) {
    _shopKid = hunshiShopKid;
    engine::log("BuyHunShiUILayer: the offer %d has no screen yet", hunshiShopKid);
    engine::Node* root = engine::Node::create();
    root->setName(kRootName);
    return root;
}
