#pragma once
#include <map>
#include <string>

#include "Base/Event/GameEvent.h"
#include "Platform/RankData.h"
#include "engine/Ref.h"
#include "engine/SocialSdk.h"

// The activity status of the community: the message badge of its button.
class KTPlayShowTipEvent : public GameEvent {
public:
    KTPlayShowTipEvent() : GameEvent(typeid(KTPlayShowTipEvent)) {}
    void handle() override {}
    virtual bool getIsShow() const { return _isShow; }
    virtual void setIsShow(bool show) { _isShow = show; }

private:
    bool _isShow = false;
};

// The answer to a leaderboard request: a page, or a failure (error or time-out).
class KTPlayLeaderboardEvent : public GameEvent {
public:
    KTPlayLeaderboardEvent() : GameEvent(typeid(KTPlayLeaderboardEvent)) {}
    ~KTPlayLeaderboardEvent() override { engine::safeRelease(_page); }
    void handle() override {}
    virtual bool getIsFriends() const { return _isFriends; }
    virtual void setIsFriends(bool friends) { _isFriends = friends; }
    // Null on a failure.
    virtual RankDataManager* getRankDataManager() const { return _page; }
    virtual void setRankDataManager(RankDataManager* page) {
        engine::safeRetain(page);
        engine::safeRelease(_page);
        _page = page;
    }

private:
    bool _isFriends = false;
    RankDataManager* _page = nullptr;
};

// The bridge to the social SDK. Its callbacks may come on any thread: they are
// copied and handed to the main thread before they post game events.
class KTPlayManager : public engine::Ref {
public:
    static KTPlayManager* getInstance();
    static bool isInstance();
    static void destroyInstance();
    bool init();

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

    static KTPlayManager* instance;
    int _leaderboardRequest = 0;  // the request the waiting layer is up for; 0 none
    std::map<std::string, long long> _scores;
};
