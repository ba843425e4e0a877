/*
 * Checks what the player record does when the calendar day changes at UTC+8: counting and claiming
 * login days, keeping a run of top-up days, and limiting lucky draws. Tests fix the clock with
 * setNow and local(day, hour, ...), then call the player directly or post the game event it
 * listens to. Claims are judged by the ordered list from taken(), which also empties it, so each
 * call shows only what happened since the last one.
 */
#include <gtest/gtest.h>

#include "PlayerRecordFixture.h"

namespace {

using Lines = std::vector<std::string>;

class PlayerCalendarTest : public PlayerRecordTest {
protected:
    // Posts the event instead of calling the player, so other player records alive at that moment
    // are put to the test as well.
    void topUp(int amount) {
        postGameEvent<TopUpEvent>([&](TopUpEvent* e) { e->setMoneyCount(amount); });
    }
};

TEST_F(PlayerCalendarTest, LoginDaysCountOncePerCalendarDayAtUtcPlus8) {
    struct Step { int64_t now; int days; };
    // The steps share one player, so each count builds on the step before. Going from day 1 to day
    // 9 adds one, not eight, and does not reset the count.
    const Step steps[] = {
        {local(0, 23, 59, 59), 1},  // a fresh game counts its first day
        {local(0, 23, 59, 59), 1},  // the same day counts nothing
        {local(1, 0, 0, 0), 2},     // one second later it is the next day at UTC+8
        {local(1, 23, 0, 0), 2},
        {local(9, 12), 3},          // skipped days count as one
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.now);
        setNow(s.now);
        // This check is not a plain query: it also counts the day, so the number of days is read
        // after it. It stays true here because nothing has been claimed.
        EXPECT_TRUE(player->checkLoginInRewardCanReceived());
        EXPECT_EQ(player->getContinuousLoginDays(), s.days);
    }
    EXPECT_EQ(player->getLoginTime(), local(9, 12));
}

TEST_F(PlayerCalendarTest, LoginDaysAreClaimedOnceAndOnlyWhenCounted) {
    player->setContinuousLoginDays(3);
    // With no login time the check below would count a new day, raise the count to 4 and make day
    // 4 claimable.
    player->setLoginTime(local(0));
    player->loginRewardReceived(1);
    player->loginRewardReceived(3);
    // Days may be claimed out of order. Each claim reports to analytics, tasks and achievements
    // first, then hands out the drop, and announces the received reward last.
    EXPECT_EQ(taken(), (Lines{"analytics 登陆奖励 第1天", "TaskProcessEvent 2()", "AchievementProcessEvent 20()",
                              "AddDropItemsEvent 900001x100", "LoginRewardReceivedEvent 1", "analytics 登陆奖励 第3天",
                              "TaskProcessEvent 2()", "AchievementProcessEvent 20()", "AddDropItemsEvent 900001x300",
                              "LoginRewardReceivedEvent 3"}));
    EXPECT_TRUE(player->checkLoginInRewardCanReceived());  // day 2 is left
    player->loginRewardReceived(2);
    EXPECT_FALSE(player->checkLoginInRewardCanReceived());
    // Days 1 and 3 give 100 and 300 gold; day 2 gives the item instead.
    EXPECT_EQ(player->getGold(), 400);
    EXPECT_EQ(player->getItemCount(111002), 1);

    // A second claim (a double event, a story command) and days never counted grant nothing.
    taken();
    // Day 1 is already claimed, 4 lies beyond the three counted days, and 0 and -1 are no days at
    // all.
    for (int day : {1, 4, 0, -1}) {
        SCOPED_TRACE(day);
        engine::logSink().clear();
        player->loginRewardReceived(day);
        EXPECT_TRUE(taken().empty());
        EXPECT_TRUE(engine::logSink().contains("login day " + std::to_string(day) + " may not be claimed"));
    }
    EXPECT_EQ(player->getGold(), 400);
    EXPECT_EQ(player->loginReward().size(), 3u);
}

TEST_F(PlayerCalendarTest, TopUpRunAcrossCalendarDays) {
    struct Step {
        const char* what;
        int64_t now;
        int amount;  // 0: only the day check of the reward screen
        int run, reached, count, claimable;
    };
    // A run grows once a day, when that day's total reaches the target: 300 + 300 makes 600 and a
    // run of 1, and the further 600 adds nothing. The 100 on day 1 misses the target yet keeps the
    // run alive, so day 2 makes it 2. Day 3 has no top-up at all, so the check on day 4 ends the
    // run. While today's target is not reached, nothing is claimable, whatever the run.
    const Step steps[] = {
        {"half the target", local(0, 10), 300, 0, 0, 300, 0},
        {"the second half reaches it", local(0, 23, 59, 59), 300, 1, 1, 600, 1},
        {"more the same day grows no run", local(0, 23, 59, 59), 600, 1, 1, 1200, 1},
        {"the next day starts afresh", local(1, 0, 0, 0), 0, 1, 0, 0, 0},
        {"a top-up that misses", local(1, 8), 100, 1, 0, 100, 0},
        {"the run survives a missed day", local(2, 8), 600, 2, 1, 600, 2},
        {"a whole day without a top-up", local(4, 0, 0, 0), 0, 0, 0, 0, 0},
        {"the run starts again", local(4, 9), 600, 1, 1, 600, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        setNow(s.now);
        // An amount of 0 runs the day check alone, since posting a top-up would also stamp a
        // top-up time.
        if (s.amount) topUp(s.amount);
        else player->checkTopUpRewardsStatusInit();
        EXPECT_EQ(player->getContinuousTopUpDays(), s.run);
        EXPECT_EQ(player->getTopUpReachedToday(), s.reached);
        EXPECT_EQ(player->getTopUpMoneyCount(), s.count);
        EXPECT_EQ(player->getTopUpCanReceiveDays(), s.claimable);
    }
}

TEST_F(PlayerCalendarTest, TopUpDaysAreClaimedOnceWhileReachedToday) {
    player->setTopUpTime(local(0, 8));
    // A run of 9 offers 7 days, as the rewards end there. Claiming day 7 leaves 6 open.
    player->setContinuousTopUpDays(9);
    player->setTopUpReachedToday(1);
    EXPECT_EQ(player->getTopUpCanReceiveDays(), 7);
    player->topUpRewardReceived(7);
    EXPECT_EQ(taken(), (Lines{"analytics 连冲奖励 第7天", "TaskProcessEvent 2()", "AchievementProcessEvent 20()",
                              "AddDropItemsEvent 900001x7000", "TopUpRewardReceivedEvent 7"}));
    EXPECT_EQ(player->getTopUpCanReceiveDays(), 6);
    EXPECT_TRUE(player->isTopUpRewardReceived(7));

    // Day 7 is already claimed, 8 is within the run but past the last reward, and 0 is no day.
    for (int day : {7, 8, 0}) {
        SCOPED_TRACE(day);
        engine::logSink().clear();
        player->topUpRewardReceived(day);
        EXPECT_TRUE(taken().empty());
        EXPECT_TRUE(engine::logSink().contains("top-up day " + std::to_string(day) + " may not be claimed"));
    }
    // The next day's check takes the claims of yesterday away, and nothing is claimable until reached again.
    setNow(local(1, 0, 0, 0));
    player->checkTopUpRewardsStatusInit();
    player->topUpRewardReceived(1);
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(player->getGold(), 7000);
}

TEST_F(PlayerCalendarTest, TheSeventhRowIsTheTargetOfEveryLaterDay) {
    // A top-up on day 0 keeps the run of 8 alive on day 1, so reaching the target there makes it
    // 9. The target is met by the day's sum, 600 + 600.
    player->setTopUpTime(local(0, 8));
    player->setContinuousTopUpDays(8);
    setNow(local(1, 8));
    topUp(600);  // row 7 wants 1200
    EXPECT_EQ(player->getTopUpReachedToday(), 0);
    topUp(600);
    EXPECT_EQ(player->getTopUpReachedToday(), 1);
    EXPECT_EQ(player->getContinuousTopUpDays(), 9);
}

TEST_F(PlayerCalendarTest, TwentyDrawsADayUntilTheScreenOpensOnALaterDay) {
    setNow(local(0, 23, 59, 58));
    for (int i = 0; i < 19; ++i) postGameEvent<LuckyDrawEvent>([](LuckyDrawEvent* e) { e->setLuckyDrawId(101); });
    EXPECT_TRUE(player->isCanLuckyDraw());
    // The twentieth draw uses another id, so the limit has to count draws of different ids
    // together.
    postGameEvent<LuckyDrawEvent>([](LuckyDrawEvent* e) { e->setLuckyDrawId(203); });
    EXPECT_FALSE(player->isCanLuckyDraw());
    EXPECT_EQ(player->getLastDrawTime(), local(0, 23, 59, 58));
    setNow(local(0, 23, 59, 59));
    // One second later it is still the same day, so the check must leave the count alone.
    player->updateLuckyDrawTimesState();
    EXPECT_FALSE(player->isCanLuckyDraw());
    setNow(local(1, 0, 0, 0));
    EXPECT_FALSE(player->isCanLuckyDraw());  // only the screen's check resets the count
    player->updateLuckyDrawTimesState();
    EXPECT_TRUE(player->isCanLuckyDraw());
    EXPECT_EQ(player->getLuckyDrawTimesToday(), 0);
}

TEST_F(PlayerCalendarTest, RecordsOfOtherTypesIgnoreTopUpsAndDraws) {
    for (int type : {PLAYER_TYPE_RANK, PLAYER_TYPE_NPC, PLAYER_TYPE_VILLAGE, PLAYER_TYPE_ARENA}) {
        SCOPED_TRACE(type);
        PlayerDataManager* other = PlayerDataManager::create();
        other->setPlayerType(type);
        topUp(600);
        postGameEvent<LuckyDrawEvent>([](LuckyDrawEvent* e) { e->setLuckyDrawId(101); });
        EXPECT_EQ(other->getTopUpMoneyCount(), 0);
        EXPECT_EQ(other->getContinuousTopUpDays(), 0);
        EXPECT_EQ(other->getTopUpTime(), 0);
        EXPECT_EQ(other->getLuckyDrawTimesToday(), 0);
        EXPECT_EQ(other->getLastDrawTime(), 0);
    }
    // The fixture's player heard all four rounds: four draws, and 4 x 600 in top-ups that fall on
    // one day and so make a run of 1.
    EXPECT_EQ(player->getLuckyDrawTimesToday(), 4);
    EXPECT_EQ(player->getContinuousTopUpDays(), 1);
}

// The loaded game's first check is the top-up day check.
TEST_F(PlayerCalendarTest, ContinuingAGameRunsTheTopUpDayCheck) {
    player->setTopUpTime(local(0, 8));
    player->setContinuousTopUpDays(3);
    player->setTopUpReachedToday(1);
    player->setTopUpMoneyCount(900);
    // Day 1 passed without a top-up between day 0 and day 2, so the run of 3 must end and the old
    // total of 900 must go.
    setNow(local(2, 8));
    player->continueGame();
    EXPECT_EQ(player->getContinuousTopUpDays(), 0);
    EXPECT_EQ(player->getTopUpMoneyCount(), 0);
    EXPECT_EQ(player->getTopUpReachedToday(), 0);
}

}  // namespace
