#pragma once
#include <string>

#include "Base/Event/GameEvent.h"

// One delivery of a "Store" row's goods.
class BuyStoreGoodsEvent : public GameEvent {
public:
    enum Type { Type_Purchase = 0, Type_Redelivery = 1 };

    BuyStoreGoodsEvent() : GameEvent(typeid(BuyStoreGoodsEvent)) {}
    void handle() override;
    GAME_EVENT_FIELD(int, GoodsKid, _goodsKid, 0);
    GAME_EVENT_FIELD(int, Type, _type, Type_Purchase);
    GAME_EVENT_FIELD(bool, IsFree, _isFree, false);
    // The order already sits in the order journal (a settled free order): the
    // handler must not journal it a second time.
    GAME_EVENT_FIELD(bool, IsJournalled, _isJournalled, false);
};

void postBuyStoreGoods(int goodsKid, int type, bool isFree, bool isJournalled = false);
