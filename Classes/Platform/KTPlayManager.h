#pragma once
#include <map>
#include <string>

// The social-service manager: leaderboards and notifications.
class KTPlayManager {
public:
    static KTPlayManager* getInstance();
    static bool isInstance();
    static void destroyInstance();

    // The last score reported to each leaderboard.
    void reportScore(const std::string& leaderboard, long long score) { _scores[leaderboard] = score; }
    long long getReportedScore(const std::string& leaderboard) const;

private:
    KTPlayManager() = default;
    static KTPlayManager* instance;
    std::map<std::string, long long> _scores;
};
