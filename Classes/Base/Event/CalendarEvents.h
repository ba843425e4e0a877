#pragma once
#include <vector>

#include "Base/Event/GameEvent.h"
#include "engine/Vector.h"

class HunshiDataManager;

// The events the player's day-counted calendars hear and post.

// Real money paid through the channel; the top-up calendar counts it.
class TopUpEvent : public GameEvent {
public:
    TopUpEvent();
    ~TopUpEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, MoneyCount, _moneyCount, 0);
};

// A lucky draw was made (ids 101 to 103 party members, 201 to 203 soul
// spirits); the saved player counts it toward the daily limit.
class LuckyDrawEvent : public GameEvent {
public:
    LuckyDrawEvent();
    ~LuckyDrawEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, LuckyDrawId, _luckyDrawId, 0);
    // What the draw gave, for the draw screen's reveal (filled by handle()).
    virtual engine::Vector<HunshiDataManager*> getHunshiDatas() const;
    virtual std::vector<int> getHunLingItemIds() const;

private:
    engine::Vector<HunshiDataManager*> _hunshiDatas;
    std::vector<int> _hunLingItemIds;
};

// A login calendar day was claimed.
class LoginRewardReceivedEvent : public GameEvent {
public:
    LoginRewardReceivedEvent();
    ~LoginRewardReceivedEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ContinuousLoginDay, _continuousLoginDay, 0);
};

// A top-up calendar day was claimed.
class TopUpRewardReceivedEvent : public GameEvent {
public:
    TopUpRewardReceivedEvent();
    ~TopUpRewardReceivedEvent() override;
    void handle() override;
    GAME_EVENT_FIELD(int, ReceivedDay, _receivedDay, 0);
};
