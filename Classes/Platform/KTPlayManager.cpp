#include "Platform/KTPlayManager.h"

KTPlayManager* KTPlayManager::instance = nullptr;

KTPlayManager* KTPlayManager::getInstance() {
    if (!instance) instance = new KTPlayManager();
    return instance;
}

bool KTPlayManager::isInstance() { return instance != nullptr; }

void KTPlayManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

long long KTPlayManager::getReportedScore(const std::string& leaderboard) const {
    auto it = _scores.find(leaderboard);
    return it == _scores.end() ? 0 : it->second;
}
