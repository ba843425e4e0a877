#pragma once
#include <string>

#include <rapidjson/document.h>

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

// An answer of the gift-code service. Code 1 carries the decoded answer text,
// which the client has already checked; any other code is a failure whose
// toast the client has shown.
class ExchangeCodeResponseEventBase : public GameEvent {
public:
    explicit ExchangeCodeResponseEventBase(const std::type_info& type) : GameEvent(type) {}
    void handle() override;
    virtual int getCode() const { return _code; }
    virtual void setCode(int code) { _code = code; }
    virtual const std::string& getResStr() const { return _resStr; }
    virtual void setResStr(const std::string& text) { _resStr = text; }
    // Parsed from the answer text when the code is 1; an empty object otherwise.
    const rapidjson::Document& getResJson() const { return _resJson; }

private:
    int _code = 0;
    std::string _resStr;
    rapidjson::Document _resJson;
};

class ExchangeCodeResponseEvent : public ExchangeCodeResponseEventBase {
public:
    ExchangeCodeResponseEvent() : ExchangeCodeResponseEventBase(typeid(ExchangeCodeResponseEvent)) {}
};

class ExchangeCodeKovoResponseEvent : public ExchangeCodeResponseEventBase {
public:
    ExchangeCodeKovoResponseEvent() : ExchangeCodeResponseEventBase(typeid(ExchangeCodeKovoResponseEvent)) {}
};

class ExchangeCodeRewardsResponseEvent : public ExchangeCodeResponseEventBase {
public:
    ExchangeCodeRewardsResponseEvent() : ExchangeCodeResponseEventBase(typeid(ExchangeCodeRewardsResponseEvent)) {}
};

// A game function switched on or off (type 10: the social service).
class FunctionStateChangeEvent : public GameEvent {
public:
    FunctionStateChangeEvent() : GameEvent(typeid(FunctionStateChangeEvent)) {}
    void handle() override;
    virtual int getFunctionTypeId() const { return _functionTypeId; }
    virtual void setFunctionTypeId(int type) { _functionTypeId = type; }
    virtual int getState() const { return _state; }
    virtual void setState(int state) { _state = state; }

private:
    int _functionTypeId = 0;
    int _state = 0;
};
