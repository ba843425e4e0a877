/*
 * Connects the social SDK to the game: its callbacks copy what they are given, hop to the main
 * thread and end there as game events, or as free orders for low reward ids. init installs the
 * callbacks for rewards and status changes. A leaderboard request raises the waiting layer and
 * starts a timer; the SDK's answer and the timer both lead to onLeaderboardAnswer, which hides the
 * layer and posts the result. _leaderboardRequest is the state these steps share.
 */
#include "Platform/KTPlayManager.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "Base/Event/FunctionStateChangeEvent.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/TextUtil.h"
#include "Data/Player/DropItemDataManager.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PlatformHooks.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Scheduler.h"

const char* const KTPlayManager::kLeaderboardId = "10001";

namespace {
// Names the timer so that a new request can replace it and an answer can cancel it.
const char* const kTimeoutKey = "leaderboardTimeout";

// The whole text as a decimal int; false for anything else.
bool readId(const std::string& text, int& out) {
    // An int needs ten digits at most. 2147483647 passes; 2147483648 is caught by the range test
    // below or, where long has 32 bits, by errno.
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    long v = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || v > 0x7fffffff) return false;
    out = int(v);
    return true;
}
}  // namespace

void KTPlayManager::onDestroyInstance() {
    // The timer's closure holds this, so it must be gone before the object is.
    if (auto* director = engine::Director::getInstance()) director->getScheduler()->unscheduleAllForTarget(this);
    if (_leaderboardRequest && platformhooks::hideWaiting) platformhooks::hideWaiting();
}

bool KTPlayManager::init() {
    setKTPlayCallBack();
    requestInterstitialNotifications();
    return true;
}

bool KTPlayManager::isEnabledKTPlayC() { return KTPlayC::isEnabled(); }

void KTPlayManager::setKTPlayNotificationEnabled(bool enabled) { KTPlayC::setNotificationEnabled(enabled); }

void KTPlayManager::setKTPlayCallBack() {
    // The record is copied on the SDK's thread; the game sees it on the main thread.
    KTPlayC::setDidDispatchRewardsCallback([](KTRewardC* rewards) {
        if (!rewards) return;
        KTRewardC copy = *rewards;
        engine::runOnMainThread([copy] { dispatchRewards(copy); });
    });
    KTPlayC::setAvailabilityChangedCallback(
        [](bool available) { engine::runOnMainThread([available] { availabilityChanged(available); }); });
    KTPlayC::setActivityStatusChangedCallback(
        [](bool active) { engine::runOnMainThread([active] { activityStatusChanged(active); }); });
}

void KTPlayManager::showKTPlayC() { KTPlayC::show(); }

void KTPlayManager::showInterstitialNotification(const std::string& place) {
    if (!KTPlayC::isEnabled()) return;
    // Shown only if already loaded; otherwise this call just requests it, and a later call for the
    // same place can show it.
    if (KTPlayC::hasInterstitialNotification(place)) KTPlayC::showInterstitialNotification(place, [](bool) {});
    else KTPlayC::requestInterstitialNotification(place);
}

void KTPlayManager::showFriendsLeaderboard() { showLeaderboard(true); }
void KTPlayManager::showGlobalLeaderboard() { showLeaderboard(false); }

void KTPlayManager::showLeaderboard(bool friends) {
    if (!KTPlayC::isEnabled()) return;
    // A request made while another is pending reuses the layer already on screen. Friends, then
    // global, gives requests 1 and 2 with one showWaiting; answer 1 no longer matches and is
    // ignored, answer 2 hides the layer.
    bool waiting = _leaderboardRequest != 0;
    int request = ++_leaderboardRequest;
    if (!waiting && platformhooks::showWaiting) platformhooks::showWaiting();
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    // Gives the newest request the full wait; the old timer would fire with a stale number.
    scheduler->unschedule(kTimeoutKey, this);
    scheduler->scheduleOnce(
        [this, request, friends](float) {
            engine::log("KTPlayManager: the leaderboard did not answer in time");
            onLeaderboardAnswer(request, friends, false, nullptr);
        },
        this, kLeaderboardTimeout, kTimeoutKey);
    KTPlayC::requestLeaderboard(kLeaderboardId, friends, 0, kPageSize,
                                [request, friends](bool ok, KTLeaderboardPaginatorC* page) {
                                    std::shared_ptr<KTLeaderboardPaginatorC> copy;
                                    // The page pointer is not relied on after the callback
                                    // returns, hence the copy. A null copy carries either kind of
                                    // failure onward.
                                    if (ok && page) copy = std::make_shared<KTLeaderboardPaginatorC>(*page);
                                    engine::runOnMainThread([request, friends, copy] {
                                        // The manager may have been destroyed while the answer was
                                        // queued.
                                        if (isInstance())
                                            getInstance()->onLeaderboardAnswer(request, friends, copy != nullptr,
                                                                          copy.get());
                                    });
                                });
}

void KTPlayManager::onLeaderboardAnswer(int request, bool friends, bool ok, const KTLeaderboardPaginatorC* page) {
    // Only the latest request is waited for; earlier and late answers are dropped.
    if (_leaderboardRequest == 0 || request != _leaderboardRequest) return;
    // Marks the request as finished before the event goes out, so a listener that asks again
    // starts a fresh wait with its own waiting layer.
    _leaderboardRequest = 0;
    engine::Director::getInstance()->getScheduler()->unschedule(kTimeoutKey, this);
    if (platformhooks::hideWaiting) platformhooks::hideWaiting();
    RankDataManager* data = nullptr;
    if (ok && page) {
        data = RankDataManager::create();
        data->initWithKTPlayData(page);
    }
    postGameEvent<KTPlayLeaderboardEvent>([&](KTPlayLeaderboardEvent* e) {
        e->setIsFriends(friends);
        e->setRankDataManager(data);
        if (!data) e->setError(TextUtil::getInstance()->getText("rankLoadFailTip"));
    });
}

void KTPlayManager::reportScore(long long score, const std::string& boardId, const std::string&) {
    // The newest score replaces the old one, even when it is lower.
    _scores[boardId] = score;
}

long long KTPlayManager::getReportedScore(const std::string& boardId) const {
    // find rather than [] keeps a query from adding an entry; a board with no report reads 0.
    auto it = _scores.find(boardId);
    return it == _scores.end() ? 0 : it->second;
}

void KTPlayManager::dispatchRewards(const KTRewardC& rewards) {
    engine::Vector<DropItemDataManager*> drops;
    bool freeOrders = false;
    // Sorts by id: "25" x 2 goes to the free orders as id 25 with count 2, "10001" x 3 becomes a
    // drop. A bad entry is logged and skipped while the rest are still granted.
    for (const auto& item : rewards.items) {
        int id = 0;
        if (!readId(item.typeId, id) || id <= 0 || item.value <= 0 || item.value > kMaxRewardCount) {
            engine::log("KTPlayManager: reward \"%s\" x %d is not understood and skipped", item.typeId.c_str(),
                        item.value);
            continue;
        }
        if (id > kLastFreeOrderId) {
            drops.pushBack(DropItemDataManager::create(id, item.value));
        } else {
            OrderDataManager::getInstance()->addFreeOrder(id, item.value);
            freeOrders = true;
        }
    }
    // Written at once: a free order must not wait for the next save to survive.
    if (freeOrders) OrderDataManager::getInstance()->save();
    if (drops.empty()) return;
    postGameEvent<AddDropItemsEvent>(
        [&](AddDropItemsEvent* e) {
            e->setDropItemList(drops);
            e->setIsShowRewardTips(true);
        },
        Origin_Other);
}

void KTPlayManager::availabilityChanged(bool available) {
    postGameEvent<FunctionStateChangeEvent>([&](FunctionStateChangeEvent* e) {
        e->setFunctionTypeId(kFunctionType);
        e->setState(available ? 1 : 0);
    });
}

void KTPlayManager::activityStatusChanged(bool active) {
    postGameEvent<KTPlayShowTipEvent>([&](KTPlayShowTipEvent* e) { e->setIsShow(active); });
}
