#pragma once
#include "Base/Event/GameEvent.h"
#include "Base/Event/GameIds.h"
#include "engine/Vector.h"

class DropItemDataManager;
class HunshiDataManager;

// Where a reward or a money change comes from; only gold analytics read it.
enum Origin {
    Origin_None = 0,
    Origin_Other = 1,
    Origin_MainTask = 2,
    Origin_BranchTask = 3,
    Origin_ForgingTask = 4,
    Origin_LoginReward = 5,
    Origin_TopUpReward = 6,
    Origin_Chest = 7,
    Origin_Achievement = 9,
    Origin_Buy = 10,
    Origin_NpcFight = 11,
    Origin_FreeHunshi = 12,
};


// The one road for handing out a list of rewards (and costs) from any source.
class AddDropItemsEvent : public GameEvent {
public:
    explicit AddDropItemsEvent(Origin origin);
    ~AddDropItemsEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(bool, IsShowRewardTips, _isShowRewardTips, false);
    GAME_EVENT_FIELD(bool, IsRMBItems, _isRMBItems, false);

    void setDropItemList(const engine::Vector<DropItemDataManager*>& list) { _dropItemList = list; }
    engine::Vector<DropItemDataManager*> getDropItemList() const { return _dropItemList; }
    void addDropItems(const engine::Vector<DropItemDataManager*>& list);
    void addDropItem(DropItemDataManager* drop);

private:
    Origin _origin;
    engine::Vector<DropItemDataManager*> _dropItemList;
};

// Adds (or, negative, takes) items of one kind.
class AddItemEvent : public GameEvent {
public:
    AddItemEvent();
    ~AddItemEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ItemKid, _itemKid, 0);
    GAME_EVENT_FIELD(int, Count, _count, 0);
};

// Adds (or, negative, spends) one currency. Funds are checked by the poster.
class AddMoneyEvent : public GameEvent {
public:
    explicit AddMoneyEvent(Origin origin);
    ~AddMoneyEvent() override;
    void handle() override;
    GAME_EVENT_FIELD_AS(int, MoneyTypeKid, MoneyType, _moneyType, MoneyTypeKid_Gold);
    GAME_EVENT_FIELD(int, Count, _count, 0);

    void umengStatistics();

private:
    Origin _origin;
};

// A new party member joins; it must be set before posting.
class AddHunshiEvent : public GameEvent {
public:
    AddHunshiEvent();
    ~AddHunshiEvent() override;
    void handle() override;
    virtual HunshiDataManager* getHunshiDM() const;
    virtual void setHunshiDM(HunshiDataManager* member);

    void sendIllustratedProcessEvent(int keyId, int status);

private:
    HunshiDataManager* _hunshiDM = nullptr;
};

class RemoveHunshiEvent : public GameEvent {
public:
    RemoveHunshiEvent();
    ~RemoveHunshiEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, HunshiUId, _hunshiUId, 0);
};
