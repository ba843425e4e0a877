#pragma once
#include <string>

#include "Base/Event/GameEvent.h"

// One delivery of a "Store" row's goods.
class BuyStoreGoodsEvent : public GameEvent {
public:
    enum Type { Type_Purchase = 0, Type_Redelivery = 1 };

    BuyStoreGoodsEvent() : GameEvent(typeid(BuyStoreGoodsEvent)) {}
    void handle() override;
    virtual int getGoodsKid() const { return _goodsKid; }
    virtual void setGoodsKid(int kid) { _goodsKid = kid; }
    virtual int getType() const { return _type; }
    virtual void setType(int type) { _type = type; }
    virtual bool getIsFree() const { return _isFree; }
    virtual void setIsFree(bool free) { _isFree = free; }
    // The order already sits in the order journal (a settled free order): the
    // handler must not journal it a second time.
    virtual bool getIsJournalled() const { return _isJournalled; }
    virtual void setIsJournalled(bool journalled) { _isJournalled = journalled; }

private:
    int _goodsKid = 0;
    int _type = Type_Purchase;
    bool _isFree = false;
    bool _isJournalled = false;
};

void postBuyStoreGoods(int goodsKid, int type, bool isFree, bool isJournalled = false);
