/*
 * Drives the player's one-second clock and checks what a tick does: it adds play time, counts down
 * timed states, shortens the wait for a free draw and tests whether the daily tasks are due.
 * Listeners set up by the fixture write tips and events into one trace in the order they occur,
 * and tick() empties that trace before calling update(). Daily refreshes go to a separate counter.
 * Most tests call update() by hand; one lets engine frames drive it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../RecordTestTables.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PlayerStateEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Player/PlayerStateDataManager.h"
#include "ServiceTaps.h"
#include "engine/Clock.h"
#include "engine/HostHooks.h"

namespace {

// tip1 is shown when a state starts and tip2 when it ends. Key 99 must stay without a row, because
// a test below depends on that.
const char* kStateTables = R"({
"PlayerState": {"columnNames": ["keyId","texture","tip1","tip2"],
  "1": [1,"s1.png","safe on","safe off"], "2": [2,"s2.png","double on","double off"]}
})";

// Records what the clock posts and shows, in order.
class PlayerClockTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        loadTables(kStateTables);
        services = std::make_unique<servicetest::GameServices>();
        servicetest::tap(eventhooks::showTips, [this](const std::string& text, float seconds) {
            trace.push_back("tip:" + text);
            EXPECT_FLOAT_EQ(seconds, 2.0f);
        });
        GameEvent::addGameEventListener(typeid(AchievementProcessEvent), this, [this](engine::EventCustom* e) {
            trace.push_back("achievement:" +
                            std::to_string(static_cast<AchievementProcessEvent*>(e)->getAchievementConditionType()));
        });
        GameEvent::addGameEventListener(typeid(PlayerStateUpdateEvent), this, [this](engine::EventCustom* e) {
            trace.push_back("state:" + std::to_string(static_cast<PlayerStateUpdateEvent*>(e)->getStateKid()));
        });
        // Counted apart from the trace, because a new player's first tick can refresh the daily
        // tasks and would upset tests that compare the whole trace.
        GameEvent::addGameEventListener(typeid(DailyTaskRefreshEvent), this,
                                        [this](engine::EventCustom*) { ++dailyRefreshes; });
        GameEvent::addGameEventListener(typeid(LuckyDrawFreeEvent), this,
                                        [this](engine::EventCustom*) { trace.push_back("free"); });
        player = PlayerDataManager::create();
        // The fixture keeps its own reference for the length of the test; TearDown gives it back.
        player->retain();
    }
    void TearDown() override {
        player->release();
        // The listeners capture this fixture, so they must be gone before it is destroyed, or a
        // later event would call into a dead object.
        GameEvent::removeAllGameEventListener(this);
        services.reset();
        RecordTest::TearDown();
    }
    void tick(float dt = 1.0f) {
        trace.clear();
        player->update(dt);
    }
    PlayerDataManager* player = nullptr;
    std::unique_ptr<servicetest::GameServices> services;
    std::vector<std::string> trace;
    int dailyRefreshes = 0;
};

TEST_F(PlayerClockTest, PlayTimeReportsEveryWholeMinute) {
    // The tick to 60 completes a minute and posts; the tick to 61 posts nothing.
    player->setGameTime(59);
    tick();
    EXPECT_EQ(player->getGameTime(), 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"achievement:22"}));
    tick();
    EXPECT_TRUE(trace.empty());
    player->setGameTime(119);
    tick(0.4f);  // one tick counts one second whatever dt says
    EXPECT_EQ(trace, (std::vector<std::string>{"achievement:22"}));
}

TEST_F(PlayerClockTest, TimedStateCountsDownAndEndsOnTheTickAfterZero) {
    player->addPlayerState(1, 7, 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"tip:safe on", "state:1"}));
    EXPECT_EQ(player->getPlayerStateDMByKid(1)->getValue(), 7);
    std::vector<int> left;
    // A state with 0 seconds left is still active. A time of 3 therefore reads 2, 1, 0 over three
    // ticks, and the fourth tick removes the state and shows its end tip.
    for (int i = 0; i < 3; ++i) {
        tick();
        left.push_back(player->getPlayerStateDMByKid(1)->getSurPlusTime());
        EXPECT_TRUE(trace.empty());
    }
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
    tick();
    EXPECT_EQ(player->getPlayerStateDMByKid(1), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"tip:safe off", "state:1"}));
}

TEST_F(PlayerClockTest, AddingAnActiveStateRestartsItWithoutItsEndTip) {
    trace.clear();
    player->addPlayerState(2, 0, 5);
    // The new time replaces the old one, so 1 is left and not 5 + 1. The start tip shows again, no
    // end tip comes between, and the map keeps a single entry.
    player->addPlayerState(2, 0, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"tip:double on", "state:2", "tip:double on", "state:2"}));
    EXPECT_EQ(player->getPlayerStateDMByKid(2)->getSurPlusTime(), 1);
    EXPECT_EQ(player->getPlayerStateMap().size(), 1u);
}

TEST_F(PlayerClockTest, StatesEndingOnOneTickEachPostTheirEvent) {
    // With a time of 0 both states end on the next tick, so the pass over the states has to cope
    // with removing more than one entry, in key order.
    player->addPlayerState(1, 0, 0);
    player->addPlayerState(2, 0, 0);
    tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"tip:safe off", "state:1", "tip:double off", "state:2"}));
    EXPECT_TRUE(player->getPlayerStateMap().empty());
}

TEST_F(PlayerClockTest, StateWithoutARowStillRunsQuietly) {
    trace.clear();
    // Without a row there are no tip texts to show, but the update event is still posted at the
    // start and at the end.
    player->addPlayerState(99, 0, 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"state:99"}));
    tick();
    EXPECT_EQ(trace, (std::vector<std::string>{"state:99"}));
}

TEST_F(PlayerClockTest, FreeDrawWaitSubtractsWholeSecondsAndAnnouncesOnce) {
    struct Case { int64_t wait; float dt; int64_t after; bool announced; };
    // Only whole seconds of dt count: 2.5 takes 2 from 5, and 0.98 takes nothing. A wait of 1 less
    // 2 stops at 0 and announces the free draw; a wait already at 0 stays silent.
    const Case cases[] = {{1, 2.4f, 0, true}, {0, 1.0f, 0, false}, {5, 0.98f, 5, false}, {5, 2.5f, 3, false}};
    for (const auto& c : cases) {
        player->setLuckyDrawFreeTime(c.wait);
        tick(c.dt);
        EXPECT_EQ(player->getLuckyDrawFreeTime(), c.after) << c.wait << "/" << c.dt;
        EXPECT_EQ(trace == std::vector<std::string>{"free"}, c.announced) << c.wait << "/" << c.dt;
    }
}

TEST_F(PlayerClockTest, DailyTasksRefreshOncePerCalendarDayTestedEverySixtiethTick) {
    // 2023-11-14 22:13:20 UTC is 2023-11-15 06:13:20 at UTC+8.
    const int64_t now = 1700000000;
    const int64_t sameDay = now - 6 * 3600;      // 00:13:20 the same day at UTC+8
    const int64_t dayBefore = now - 6 * 3600 - 3600;  // 23:13:20 the day before at UTC+8
    // The wall clock is set in milliseconds, while the record keeps seconds.
    engine::setWallClock(engine::WallClockMode::Fixed, now * 1000);
    struct Case { int64_t last; bool refreshed; };
    const Case cases[] = {{0, true}, {sameDay, false}, {dayBefore, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        player->setDailyTaskRefreshTime(c.last);
        // A delay of 0 makes the very next tick run the day test; otherwise the cases would wait
        // for the countdown left by the one before.
        player->setDailyTaskRefreshDelay(0);
        int before = dailyRefreshes;
        tick();
        EXPECT_EQ(dailyRefreshes - before, c.refreshed ? 1 : 0);
        EXPECT_EQ(player->getDailyTaskRefreshTime(), c.refreshed ? now : c.last);
    }
    // After a test the next one comes on the 60th tick.
    player->setDailyTaskRefreshTime(dayBefore);
    int before = dailyRefreshes;
    // The last case left the delay at 59. These ticks bring it down to 0, and only the tick after
    // them tests the day.
    for (int i = 0; i < 59; ++i) tick();
    EXPECT_EQ(dailyRefreshes, before);
    tick();
    EXPECT_EQ(dailyRefreshes, before + 1);
    // Later tests on the same day refresh nothing.
    for (int i = 0; i < 60; ++i) tick();
    EXPECT_EQ(dailyRefreshes, before + 1);
}

TEST_F(PlayerClockTest, ClockTicksOncePerSecondOfFramesUntilRemoved) {
    player->setTimeUpdate();
    // At 60 frames a second, 180 frames make three ticks. After the removal, another 120 frames
    // must not add any.
    engine::host::stepFrames(180);
    EXPECT_EQ(player->getGameTime(), 3);
    player->removeTimeUpdate();
    engine::host::stepFrames(120);
    EXPECT_EQ(player->getGameTime(), 3);
}

// Calendar days at UTC+8: 2026-01-10 00:00:00 there is 1767974400.
TEST_F(PlayerClockTest, DailyRefreshAtTheLocalMidnight) {
    const int64_t midnight = 1767974400;
    struct Case { int64_t last, now; bool refreshed; };
    // What counts is the date, not the time elapsed: one second across midnight refreshes, while
    // 86399 seconds within one day do not.
    const Case cases[] = {
        {midnight - 1, midnight, true},               // 23:59:59, then 00:00:00
        {midnight, midnight + 86399, false},          // 00:00:00 to 23:59:59 the same day
        {midnight - 86400, midnight - 1, false},      // a whole local day, still the same one
        {midnight + 86400, midnight, false},          // a clock set back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        engine::setWallClock(engine::WallClockMode::Fixed, c.now * 1000);
        player->setDailyTaskRefreshTime(c.last);
        player->setDailyTaskRefreshDelay(0);
        int before = dailyRefreshes;
        tick();
        EXPECT_EQ(dailyRefreshes - before, c.refreshed ? 1 : 0);
        // The delay starts again after each test, whether or not it led to a refresh.
        EXPECT_EQ(player->getDailyTaskRefreshDelay(), 59);
    }
}

}  // namespace
