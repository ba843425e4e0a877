#pragma once
#include "Base/Event/GameEvent.h"

// One delivery of a "Store" row's goods: a new purchase (paid or free) or a
// re-delivery from the order journal at start-up. Goods that are not delivered
// (no such row, a price the player cannot pay) are refused: listeners hear
// only goods that arrived.
class BuyStoreGoodsEvent : public GameEvent {
public:
    enum Type { Type_Purchase = 0, Type_Redelivery = 1 };

    BuyStoreGoodsEvent();
    ~BuyStoreGoodsEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, GoodsKid, _goodsKid, 0);
    GAME_EVENT_FIELD(int, Type, _type, Type_Purchase);
    GAME_EVENT_FIELD(bool, IsFree, _isFree, false);
    // The order already sits in the order journal (a settled free order): it
    // is not journalled a second time.
    GAME_EVENT_FIELD(bool, IsJournalled, _isJournalled, false);

    void sendAddMoneyEvent(int moneyType, int count);
    void sendTopUpEvent(int amount);

    static const int kShopSound = 5006;
};

// True when the goods arrived (the event was not refused).
bool postBuyStoreGoods(int goodsKid, int type, bool isFree, bool isJournalled = false);
