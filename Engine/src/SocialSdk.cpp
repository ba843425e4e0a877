/*
 * Answers the KTPlayC calls from one in-memory State and writes each of them to a list, while the
 * free functions further down set that state and fire the callbacks by hand. Rewards, availability
 * and activity have one listener slot each: a new registration replaces the old, and the slot can
 * fire many times. Interstitial and leaderboard callbacks wait in queues, oldest first, and are
 * used once. Nothing here locks, so keep all use on one thread.
 */
#include "engine/SocialSdk.h"

#include <deque>
#include <set>

namespace engine {
namespace social {

namespace {
struct State {
    bool enabled = false;
    std::set<std::string> readyPlaces;
    KTPlayC::RewardsCallback rewards;
    KTPlayC::FlagCallback availability, activity;
    std::deque<KTPlayC::FlagCallback> interstitials;
    std::deque<KTPlayC::LeaderboardCallback> leaderboards;
    std::vector<Call> calls;
};
// Built on first use, so it is ready even for a caller that runs during static initialisation.
State& state() {
    static State s;
    return s;
}
void record(const std::string& name, ValueVector args = {}) { state().calls.push_back({name, std::move(args)}); }
}  // namespace

bool KTPlayC::isEnabled() {
    record("isEnabled");
    return state().enabled;
}
void KTPlayC::setNotificationEnabled(bool enabled) { record("setNotificationEnabled", {Value(enabled)}); }
void KTPlayC::show() { record("show"); }
bool KTPlayC::hasInterstitialNotification(const std::string& place) {
    record("hasInterstitialNotification", {Value(place)});
    return state().readyPlaces.count(place) > 0;
}
void KTPlayC::requestInterstitialNotification(const std::string& place) {
    record("requestInterstitialNotification", {Value(place)});
}
// Readiness of the place is neither checked nor used up, and an empty callback is queued too, so
// answers stay in step with the calls.
void KTPlayC::showInterstitialNotification(const std::string& place, FlagCallback cb) {
    record("showInterstitialNotification", {Value(place)});
    state().interstitials.push_back(std::move(cb));
}
void KTPlayC::setDidDispatchRewardsCallback(RewardsCallback cb) {
    record("setDidDispatchRewardsCallback");
    state().rewards = std::move(cb);
}
void KTPlayC::setAvailabilityChangedCallback(FlagCallback cb) {
    record("setAvailabilityChangedCallback");
    state().availability = std::move(cb);
}
void KTPlayC::setActivityStatusChangedCallback(FlagCallback cb) {
    record("setActivityStatusChangedCallback");
    state().activity = std::move(cb);
}
void KTPlayC::requestLeaderboard(const std::string& boardId, bool friendsOnly, int startIndex, int count,
                                 LeaderboardCallback cb) {
    record("requestLeaderboard", {Value(boardId), Value(friendsOnly), Value(startIndex), Value(count)});
    state().leaderboards.push_back(std::move(cb));
}

// A reference to the live list: later KTPlayC calls append to it and clearCalls() empties it, so
// copy it to keep a snapshot.
const std::vector<Call>& calls() { return state().calls; }
void clearCalls() { state().calls.clear(); }
// Drops waiting callbacks without calling them.
void reset() { state() = State(); }
void setEnabled(bool enabled) { state().enabled = enabled; }
void setInterstitialReady(const std::string& place, bool ready) {
    if (ready)
        state().readyPlaces.insert(place);
    else
        state().readyPlaces.erase(place);
}

// Callbacks are copied first: one may register another in its place.
bool triggerRewards(const KTRewardC& rewards) {
    auto cb = state().rewards;
    if (!cb) return false;
    // The callback gets a pointer to this local copy, valid only until it returns.
    KTRewardC copy = rewards;
    cb(&copy);
    return true;
}
bool triggerAvailabilityChanged(bool available) {
    auto cb = state().availability;
    if (!cb) return false;
    cb(available);
    return true;
}
bool triggerActivityStatusChanged(bool active) {
    auto cb = state().activity;
    if (!cb) return false;
    cb(active);
    return true;
}
bool finishInterstitial(bool shown) {
    auto& q = state().interstitials;
    if (q.empty()) return false;
    auto cb = std::move(q.front());
    // Popped before the call, so a callback that itself calls finishInterstitial() reaches the
    // next entry, not this one again.
    q.pop_front();
    if (cb) cb(shown);
    return true;
}

bool answerLeaderboard(bool ok, const KTLeaderboardPaginatorC& page) {
    auto& q = state().leaderboards;
    if (q.empty()) return false;
    auto cb = std::move(q.front());
    q.pop_front();
    KTLeaderboardPaginatorC copy = page;
    // A failed answer passes null for the page, so a callback must test ok before reading it.
    if (cb) cb(ok, ok ? &copy : nullptr);
    return true;
}

size_t pendingLeaderboardRequests() { return state().leaderboards.size(); }

}  // namespace social
}  // namespace engine
