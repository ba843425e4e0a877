#pragma once
#include <map>
#include <string>

#include "Base/Event/GameEvent.h"
#include "Base/Util/Singleton.h"
#include "Platform/RankData.h"
#include "engine/Ref.h"
#include "engine/SocialSdk.h"

// The activity status of the community: the message badge of its button.
class KTPlayShowTipEvent : public GameEvent {
public:
    KTPlayShowTipEvent() : GameEvent(typeid(KTPlayShowTipEvent)) {}
    void handle() override {}
    GAME_EVENT_FIELD(bool, IsShow, _isShow, false);
};

// The answer to a leaderboard request: a page, or a failure (error or time-out).
class KTPlayLeaderboardEvent : public GameEvent {
public:
    KTPlayLeaderboardEvent() : GameEvent(typeid(KTPlayLeaderboardEvent)) {}
    ~KTPlayLeaderboardEvent() override { engine::safeRelease(_page); }
    void handle() override {}
    GAME_EVENT_FIELD(bool, IsFriends, _isFriends, false);
    // What a failure tells the player; empty on success.
    GAME_EVENT_FIELD(std::string, Error, _error, std::string());
    // Null on a failure.
    virtual RankDataManager* getRankDataManager() const { return _page; }
    virtual void setRankDataManager(RankDataManager* page) {
        engine::safeRetain(page);
        engine::safeRelease(_page);
        _page = page;
    }

private:
    RankDataManager* _page = nullptr;
};

// The bridge to the social SDK. Its callbacks may come on any thread: they are
// copied and handed to the main thread before they post game events.
class KTPlayManager : public engine::Ref {
public:
    GAME_SINGLETON_INIT(KTPlayManager);
    bool init();
    // A leaderboard still waited for takes its waiting layer along.
    void onDestroyInstance();

    bool isEnabledKTPlayC();
    void setKTPlayNotificationEnabled(bool enabled);
    void setKTPlayCallBack();
    void showKTPlayC();
    void showInterstitialNotification(const std::string& place);
    void requestInterstitialNotifications() {}
    void showRedemptionView() {}
    void showFriendsLeaderboard();
    void showGlobalLeaderboard();
    void reportScore(long long score, const std::string& boardId, const std::string& extra);
    KTUserC* getUserInfo() { return nullptr; }

    // The main-thread halves of the SDK callbacks.
    static void dispatchRewards(const KTRewardC& rewards);
    static void availabilityChanged(bool available);
    static void activityStatusChanged(bool active);

    // The board the leaderboard screen shows, the page size and how long it waits.
    static const char* const kLeaderboardId;
    static constexpr int kPageSize = 50;
    static constexpr float kLeaderboardTimeout = 10.0f;
    static constexpr int kFunctionType = 10;
    // A reward id not above this is a free order, above it a drop.
    static constexpr int kLastFreeOrderId = 9999;
    // A reward count above this is taken for a damaged record.
    static constexpr int kMaxRewardCount = 1000000;
    // The last score reported to each board (the record's own use).
    long long getReportedScore(const std::string& boardId) const;

private:
    KTPlayManager() = default;
    void showLeaderboard(bool friends);
    void onLeaderboardAnswer(int request, bool friends, bool ok, const KTLeaderboardPaginatorC* page);

    int _leaderboardRequest = 0;  // the request the waiting layer is up for; 0 none
    std::map<std::string, long long> _scores;
};
