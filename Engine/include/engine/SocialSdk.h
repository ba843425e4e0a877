#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {
namespace social {

struct KTRewardItemC {
    std::string name;
    std::string typeId;  // the item id, as text
    int value = 0;        // the amount
};

struct KTRewardC {
    std::vector<KTRewardItemC> items;
    int itemCount() const { return int(items.size()); }
};

// Empty texts stand for absent ones.
struct KTUserC {
    std::string userId;
    std::string headerUrl;
    std::string nickname;
    std::string score;
    long long rank = 0;
};

struct KTLeaderboardPaginatorC {
    int total = 0;
    int itemCount = 0;
    int myRank = 0;
    std::string myScore;
    std::vector<KTUserC> users;
};

// Recording stand-in for the social SDK. Its callbacks run only when the host triggers
// them, on the main thread between passes.
class KTPlayC {
public:
    using RewardsCallback = std::function<void(KTRewardC*)>;
    using FlagCallback = std::function<void(bool)>;

    static bool isEnabled();
    static void setNotificationEnabled(bool enabled);
    static void show();
    static bool hasInterstitialNotification(const std::string& place);
    static void requestInterstitialNotification(const std::string& place);
    // cb gets whether the notice was shown through; the host decides when.
    static void showInterstitialNotification(const std::string& place, FlagCallback cb);
    static void setDidDispatchRewardsCallback(RewardsCallback cb);
    static void setAvailabilityChangedCallback(FlagCallback cb);
    static void setActivityStatusChangedCallback(FlagCallback cb);
    // One page of a leaderboard; cb gets whether it came and the page (null on failure).
    using LeaderboardCallback = std::function<void(bool ok, KTLeaderboardPaginatorC* page)>;
    static void requestLeaderboard(const std::string& boardId, bool friendsOnly, int startIndex, int count,
                                   LeaderboardCallback cb);
};

// Host side: scripting, triggers and the call log.
struct Call {
    std::string name;
    ValueVector args;
};
const std::vector<Call>& calls();
void clearCalls();
// Enabled off, no interstitials, no callbacks, empty log.
void reset();
void setEnabled(bool enabled);
void setInterstitialReady(const std::string& place, bool ready);
// Each returns false when the game has registered no callback for it.
bool triggerRewards(const KTRewardC& rewards);
bool triggerAvailabilityChanged(bool available);
bool triggerActivityStatusChanged(bool active);
// Ends the oldest interstitial being shown.
bool finishInterstitial(bool shown);
// Answers the oldest leaderboard request; false when none waits.
bool answerLeaderboard(bool ok, const KTLeaderboardPaginatorC& page);
size_t pendingLeaderboardRequests();

}  // namespace social
}  // namespace engine

// The game names the SDK's types without a namespace.
using engine::social::KTLeaderboardPaginatorC;
using engine::social::KTPlayC;
using engine::social::KTRewardC;
using engine::social::KTRewardItemC;
using engine::social::KTUserC;
