#pragma once
#include "Base/Event/GameEvent.h"
#include "Base/Event/GameIds.h"

class HunshiDataManager;

// A purchase of one of the three item shops ("Shop", "BattleShop", "CaiLiaoShop").
class BuyItemEvent : public GameEvent {
public:
    BuyItemEvent();
    ~BuyItemEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ItemKid, _itemKid, 0);
    GAME_EVENT_FIELD(int, Count, _count, 0);

    void sendAddMoneyEvent(int moneyType, int count);
    void sendAddDropItemsEvent(int kid, int count);
    void sendTaskEvent(int kid, int count);
};

// A purchase from an auction house's current stock.
class BuyAuctionHouseItemEvent : public GameEvent {
public:
    BuyAuctionHouseItemEvent();
    ~BuyAuctionHouseItemEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, AhKid, _ahKid, 0);
    GAME_EVENT_FIELD(int, AhItemKid, _ahItemKid, 0);
    GAME_EVENT_FIELD(int, Count, _count, 0);

    void sendAddMoneyEvent(int moneyType, int count);
    void sendAddDropItemsEvent(int kid, int count);
};

// A fight position opened; position 0 changes nothing (the event then only
// reaches its listeners).
class BuyFightPositionEvent : public GameEvent {
public:
    BuyFightPositionEvent();
    ~BuyFightPositionEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, PosId, _posId, 0);
    GAME_EVENT_FIELD_AS(int, MoneyTypeKid, MoneyType, _moneyType, MoneyTypeKid_Gold);
    GAME_EVENT_FIELD(int, Count, _count, 0);
};

// A party member bought from an offer; shop id 0 is only a notice.
class BuyHunshiEvent : public GameEvent {
public:
    BuyHunshiEvent();
    ~BuyHunshiEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ShopKId, _shopKId, 0);
    virtual HunshiDataManager* getHunshiDM() const;
    virtual void setHunshiDM(HunshiDataManager* member);

private:
    HunshiDataManager* _hunshiDM = nullptr;
};

// Gift-bag goods were bought (a notice for the screens).
class BuySaleBagEvent : public GameEvent {
public:
    BuySaleBagEvent();
    ~BuySaleBagEvent() override;
    void handle() override {}
};

class HunLingShopBuyEvent : public GameEvent {
public:
    HunLingShopBuyEvent();
    ~HunLingShopBuyEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ShopId, _shopId, 0);
    GAME_EVENT_FIELD(int, HunLingId, _hunLingId, 0);
    GAME_EVENT_FIELD(int, Free, _free, 0);
};

class SkillLearnEvent : public GameEvent {
public:
    SkillLearnEvent();
    ~SkillLearnEvent() override;
    void handle() override;
    virtual HunshiDataManager* getHunShiDM() const;
    virtual void setHunShiDM(HunshiDataManager* member);
    GAME_EVENT_FIELD(int, HunJiShopKid, _hunJiShopKid, 0);

private:
    HunshiDataManager* _hunShiDM = nullptr;
};

// Healing: every member that has not left is revived and healed, then the
// signed money change is made.
class CureRoleEvent : public GameEvent {
public:
    CureRoleEvent();
    ~CureRoleEvent() override;
    void handle() override;
    GAME_EVENT_FIELD_AS(int, MoneyTypeKid, MoneyType, _moneyType, MoneyTypeKid_Gold);
    GAME_EVENT_FIELD(int, Count, _count, 0);
};

// Shared by the purchase handlers: a cost the player cannot pay is refused
// with one log line naming who asked, and nothing of the purchase happens.
bool canPayCost(const char* who, int moneyType, int cost);
