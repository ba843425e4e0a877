// The saved player's one-second game clock and its timed states.
#include <vector>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PlayerStateEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Player/PlayerStateDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace {
// Scheduling and unscheduling must use the same key and the same target, or the timer would not be
// found again.
const char* const kClockKey = "PlayerDataManager.update";

void tip(const std::string& text) {
    if (text.empty()) return;
    if (eventhooks::showTips) eventhooks::showTips(text, 2.0f);
}
}  // namespace

// The object is returned autoreleased, so whoever wants to keep it must retain it or put it in a
// container that does. A failed allocation or init gives null.
PlayerStateDataManager* PlayerStateDataManager::create(int kid, int value, int seconds) {
    auto* s = new (std::nothrow) PlayerStateDataManager();
    if (s && s->init(kid, value, seconds)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

bool PlayerStateDataManager::init(int kid, int value, int seconds) {
    _kid = kid;
    auto* row = dynamic_cast<const PlayerStateData*>(
        PrototypeDataManager::getInstance()->getDataEntity("PlayerState", kid));  // a wrong table kind reads as missing
    if (!row) engine::log("PlayerState row %d is missing; the state runs without texts", kid);
    // The row may be null here, which is why the code that shows the start and end texts tests
    // getPlayerStateData first.
    setPlayerStateData(row);
    setValue(value);
    setSurPlusTime(seconds);
    return true;
}

PlayerStateDataManager::~PlayerStateDataManager() = default;

// The interval of one second is what lets the steps of update count ticks as seconds. The callback
// holds a bare pointer to the player, so removeTimeUpdate has to run before the player is
// destroyed.
void PlayerDataManager::setTimeUpdate() {
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { update(dt); }, this, 1.0f,
                                                              engine::REPEAT_FOREVER, 0.f, false, kClockKey);
}

void PlayerDataManager::removeTimeUpdate() {
    // Also runs from the destructor, possibly after the director is gone.
    if (engine::Director::isInstance())
        engine::Director::getInstance()->getScheduler()->unschedule(kClockKey, this);
}

void PlayerDataManager::update(float dt) {
    // Listeners of the events posted below may let go of the player; the guard keeps it alive
    // until the last step has run.
    engine::RefGuard keep(this);
    gameTimeUpdate(dt);
    playerStateUpdate(dt);
    luckyDrawFreeTimeUpdate(dt);
    dailyTaskRefreshTimeUpdate();
}

void PlayerDataManager::gameTimeUpdate(float) {
    setGameTime(getGameTime() + 1);
    // Achievements on play time are looked at once a minute, not on every tick.
    if (getGameTime() % 60 == 0) {
        postAchievementProcess(AchievementConditionType_GameTime);
    }
}

void PlayerDataManager::playerStateUpdate(float) {
    // Ended states are collected first because removing one erases it from the map, which must not
    // happen while the loop walks it.
    std::vector<int> ended;
    for (auto& kv : _playerStateMap) {
        PlayerStateDataManager* s = kv.second;
        // A state ends on the tick after its time reaches 0: with 3 seconds, three ticks count
        // down to 0 and the fourth removes it.
        if (s->getSurPlusTime() > 0) s->setSurPlusTime(s->getSurPlusTime() - 1);
        else ended.push_back(kv.first);
    }
    for (int kid : ended) {
        removePlayerStateDMByKid(kid);
        // Sent after the removal, so a listener that looks the state up finds it gone.
        sendPlayerStateUpdateEvent(kid);
    }
}

void PlayerDataManager::luckyDrawFreeTimeUpdate(float dt) {
    // A time already at 0 stops here, so the free draw is announced once, on the tick that brings
    // it to 0.
    if (getLuckyDrawFreeTime() <= 0) return;
    int64_t left = getLuckyDrawFreeTime() - int64_t(dt);
    if (left < 0) left = 0;
    setLuckyDrawFreeTime(left);
    if (left == 0) {
        postGameEvent<LuckyDrawFreeEvent>();
    }
}

void PlayerDataManager::dailyTaskRefreshTimeUpdate() {
    if (getDailyTaskRefreshDelay() > 0) {
        setDailyTaskRefreshDelay(getDailyTaskRefreshDelay() - 1);
        return;
    }
    int64_t now = getCurrentSystemTime_sec();
    // A stored time of 0 means never refreshed and counts as due. The new time is stored before
    // the event goes out, so listeners see the refresh as done.
    if (getDailyTaskRefreshTime() == 0 || getDayDifference(getDailyTaskRefreshTime(), now) >= 1) {
        setDailyTaskRefreshTime(now);
        postGameEvent<DailyTaskRefreshEvent>();
    }
    // This tick counts as the first of the next 60, so the day test runs on every 60th tick.
    setDailyTaskRefreshDelay(59);
}

void PlayerDataManager::addPlayerState(int kid, int value, int seconds) {
    // An active state of the same kid is replaced, not extended: with 40 seconds left and 60
    // given, 60 remain. Its end text is not shown.
    _playerStateMap.erase(kid);
    PlayerStateDataManager* s = PlayerStateDataManager::create(kid, value, seconds);
    if (!s) return;
    _playerStateMap.insert(kid, s);
    if (s->getPlayerStateData()) tip(s->getPlayerStateData()->getTip1());
    sendPlayerStateUpdateEvent(kid);
}

PlayerStateDataManager* PlayerDataManager::getPlayerStateDMByKid(int kid) const { return _playerStateMap.at(kid); }

void PlayerDataManager::removePlayerStateDMByKid(int kid) {
    PlayerStateDataManager* s = _playerStateMap.at(kid);
    if (!s) return;
    // The text is read before the erase, since the map may hold the last reference to the state.
    if (s->getPlayerStateData()) tip(s->getPlayerStateData()->getTip2());
    _playerStateMap.erase(kid);
}

// Returns a copy, so a caller can loop over it while states are added or removed. The state
// objects themselves are shared.
engine::Map<int, PlayerStateDataManager*> PlayerDataManager::getPlayerStateMap() const { return _playerStateMap; }

// Start and end send the same event with just the kid; getPlayerStateDMByKid tells them apart.
void PlayerDataManager::sendPlayerStateUpdateEvent(int kid) {
    postGameEvent<PlayerStateUpdateEvent>([&](PlayerStateUpdateEvent* e) { e->setStateKid(kid); });
}
