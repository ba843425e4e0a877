#pragma once
#include "Base/Util/Singleton.h"
#include "engine/Node.h"

// The least offer of a party member until its own screen exists: its root is
// an empty node named after the screen, and the offered row is only noted.
class BuyHunShiUILayer : public engine::Ref {
    GAME_SINGLETON(BuyHunShiUILayer);
    engine::Node* createUiLayer(int hunshiShopKid);
    int getShopKid() const { return _shopKid; }
    static constexpr const char* kRootName = "BuyHunShiUI";

private:
    BuyHunShiUILayer() = default;
    int _shopKid = 0;
};
