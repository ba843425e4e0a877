// The login and top-up calendars and the daily lucky-draw limit, in calendar
// days at UTC+8.
#include <algorithm>
#include <climits>
#include <string>

#include "Base/Event/CalendarEvents.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/RecordTables.h"
#include "engine/Log.h"

namespace {

// The stored run of top-up days may grow past this number. The target row and the claimable days
// are clamped to it, so every later day of an unbroken run is measured against row 7 again.
const int kTopUpCalendarDays = 7;

bool holds(const std::vector<ACInt>& list, int v) {
    return std::any_of(list.begin(), list.end(), [v](const ACInt& x) { return x.get() == v; });
}

// The hook is optional and is tested before the call, so nothing is sent while it is unset. Day 3
// is labelled "第3天".
void analytics(const char* name, int day) {
    if (eventhooks::labelledEvent) eventhooks::labelledEvent(name, "第" + std::to_string(day) + "天");
}

// Shared by both calendars. It neither checks nor marks the claim, so a caller must have done both
// before. The scope object is declared ahead of the post so that it covers the whole call.
void grant(PlayerDataManager* self, Origin origin, int kid, int count) {
    eventhooks::PlayerScope scope(self);
    postGameEvent<AddDropItemsEvent>([&](AddDropItemsEvent* e) {
        engine::Vector<DropItemDataManager*> drops;
        drops.pushBack(DropItemDataManager::create(kid, count));
        e->setDropItemList(drops);
        e->setIsShowRewardTips(true);
    }, origin);
}

}  // namespace

// ---- login calendar ----

bool PlayerDataManager::checkLoginInRewardCanReceived() {
    // This check also counts the day, so calling it has a lasting effect. Storing the present time
    // makes the difference 0 for the rest of the day, so repeated calls add nothing. A gap of
    // several days also adds just one, and a clock set back adds none.
    int64_t now = getCurrentSystemTime_sec();
    if (getLoginTime() == 0 || getDayDifference(getLoginTime(), now) > 0) {
        setContinuousLoginDays(getContinuousLoginDays() + 1);
        setLoginTime(now);
    }
    // Earlier days stay open until claimed: with 5 days counted and days 1 to 4 taken, day 5 still
    // makes this true.
    for (int day : PrototypeDataManager::getInstance()->getKeyIdsInTable("ContinuousLogin"))
        if (day <= getContinuousLoginDays() && !isLoginRewardReceived(day)) return true;
    return false;
}

bool PlayerDataManager::isLoginRewardReceived(int day) const { return holds(_loginReward, day); }

// The row lookup comes last and is part of the answer, so a true result also tells
// loginRewardReceived that the row exists.
bool PlayerDataManager::isLoginRewardCanReceive(int day) const {
    return day >= 1 && day <= getContinuousLoginDays() && !isLoginRewardReceived(day) &&
           recordRow<ContinuousLoginData>("ContinuousLogin", day);
}

void PlayerDataManager::loginRewardReceived(int day) {
    // A double tap or a replayed story command must not pay a day twice.
    if (!isLoginRewardCanReceive(day)) {
        engine::log("PlayerDataManager: login day %d may not be claimed (%d days counted, %s), nothing granted", day,
                    getContinuousLoginDays(), isLoginRewardReceived(day) ? "claimed already" : "not claimable");
        return;
    }
    auto* row = recordRow<ContinuousLoginData>("ContinuousLogin", day);
    analytics("登陆奖励", day);
    // Recorded before the grant, so a claim of the same day made while the reward is handed out is
    // refused.
    _loginReward.push_back(ACInt(day));
    grant(this, Origin_LoginReward, row->getRewardKid(), row->getRewardCount());
    postGameEvent<LoginRewardReceivedEvent>([&](LoginRewardReceivedEvent* e) { e->setContinuousLoginDay(day); });
}

// ---- top-up calendar ----

void PlayerDataManager::checkTopUpRewardsStatusInit() {
    int d = getDayDifference(getTopUpTime(), getCurrentSystemTime_sec());
    // A stored time of 0 means no top-up yet and falls through to the clearing below. After a
    // top-up on Monday, a call on Tuesday gives d = 1 and clears the amount, the reached mark and
    // the claims but keeps the run; on Wednesday d = 2 ends the run too.
    if (getTopUpTime() != 0 && d < 1) return;  // the same day, or a clock set back
    setTopUpMoneyCount(0);
    setTopUpReachedToday(0);
    _topUpReward.clear();
    // A whole calendar day without a top-up breaks the run.
    if (getTopUpTime() != 0 && d >= 2) setContinuousTopUpDays(0);
}

void PlayerDataManager::handleTopUpEvent(TopUpEvent* event) {
    if (!isSaved() || !event) return;
    // Must come before the new time is stored: with the time already set to now, the day
    // difference would be 0 and yesterday's amount would count towards today.
    checkTopUpRewardsStatusInit();
    setTopUpTime(getCurrentSystemTime_sec());
    addTopUpMoneyCount(event->getMoneyCount());
    // Once the day's target is reached, later top-ups only raise the amount, so the run grows by
    // one day at most per calendar day.
    if (getTopUpReachedToday() != 0) return;
    // The next day of the run decides the amount needed: after 2 days it is row 3, after 7 or more
    // it stays at row 7.
    int target = std::min(getContinuousTopUpDays() + 1, kTopUpCalendarDays);
    auto* row = recordRowLogged<ContinuousTopUpData>("ContinuousTopUp", target, "PlayerDataManager");
    if (row && getTopUpMoneyCount() >= row->getCondition()) {
        setContinuousTopUpDays(getContinuousTopUpDays() + 1);
        setTopUpReachedToday(1);
    }
}

void PlayerDataManager::addTopUpMoneyCount(int n) {
    // Added in 64 bits so that the sum can't overflow before it is clamped: 2147483600 + 100 is
    // stored as 2147483647.
    long long sum = (long long)getTopUpMoneyCount() + n;
    setTopUpMoneyCount(sum > INT_MAX ? INT_MAX : int(sum));
}

bool PlayerDataManager::isTopUpRewardReceived(int day) const { return holds(_topUpReward, day); }

// The run alone opens nothing: today's target must be reached as well, and then each day from 1 up
// to the run can be claimed. It reads the stored values as they stand and does not start a new day
// itself.
bool PlayerDataManager::isTopUpRewardCanReceive(int day) const {
    return getTopUpReachedToday() == 1 && day >= 1 && day <= std::min(getContinuousTopUpDays(), kTopUpCalendarDays) &&
           !isTopUpRewardReceived(day) && recordRow<ContinuousTopUpData>("ContinuousTopUp", day);
}

int PlayerDataManager::getTopUpCanReceiveDays() const {
    // With a run of 3 and day 1 taken, the result is 2; before today's target is reached it is 0.
    // The table rows are not looked up here.
    if (getTopUpReachedToday() != 1) return 0;
    int n = 0;
    for (int day = 1; day <= std::min(getContinuousTopUpDays(), kTopUpCalendarDays); ++day)
        if (!isTopUpRewardReceived(day)) ++n;
    return n;
}

void PlayerDataManager::topUpRewardReceived(int day) {
    if (!isTopUpRewardCanReceive(day)) {
        engine::log("PlayerDataManager: top-up day %d may not be claimed (run %d, reached today %d, %s), nothing granted",
                    day, getContinuousTopUpDays(), getTopUpReachedToday(),
                    isTopUpRewardReceived(day) ? "claimed already" : "not claimable");
        return;
    }
    auto* row = recordRow<ContinuousTopUpData>("ContinuousTopUp", day);
    analytics("连冲奖励", day);
    // Marked before the rewards go out: a listener of the reward road that claims again finds it taken.
    _topUpReward.push_back(ACInt(day));
    grant(this, Origin_TopUpReward, row->getRewardKid(), row->getRewardCount());
    postGameEvent<TopUpRewardReceivedEvent>([&](TopUpRewardReceivedEvent* e) { e->setReceivedDay(day); });
}

// ---- lucky draw ----

void PlayerDataManager::handleLuckyDrawEvent(LuckyDrawEvent*) {
    if (!isSaved()) return;
    // updateLuckyDrawTimesState has to run before the first draw of a new day. Once this time is
    // stored the day difference is 0, and the old count would stay.
    setLastDrawTime(getCurrentSystemTime_sec());
    setLuckyDrawTimesToday(getLuckyDrawTimesToday() + 1);
}

void PlayerDataManager::updateLuckyDrawTimesState() {
    // The draw time itself is left alone, so repeated calls before the next draw just store 0
    // again. A clock set back keeps the count.
    if (getDayDifference(getLastDrawTime(), getCurrentSystemTime_sec()) > 0) setLuckyDrawTimesToday(0);
}

bool PlayerDataManager::isCanLuckyDraw() const { return getLuckyDrawTimesToday() < kLuckyDrawTimesPerDay; }
