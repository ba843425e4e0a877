/*
 * Copies a leaderboard page from the social SDK's structures into the game's own reference-counted
 * objects, one RankData for each user kept.
 */
#include "Platform/RankData.h"

#include <algorithm>
#include <new>

RankData* RankData::create() {
    auto* p = new (std::nothrow) RankData();
    if (p) p->autorelease();
    return p;
}

void RankData::initWithKTPlayData(const KTUserC* user) {
    if (!user) return;
    // An empty field, or a rank of 0, counts as not supplied and leaves the earlier value
    // standing.
    if (!user->userId.empty()) _userId = user->userId;
    if (!user->headerUrl.empty()) _headerUrl = user->headerUrl;
    if (!user->nickname.empty()) _nickname = user->nickname;
    if (!user->score.empty()) _score = user->score;
    if (user->rank != 0) _rank = user->rank;
}

RankDataManager* RankDataManager::create() {
    auto* p = new (std::nothrow) RankDataManager();
    if (p) p->autorelease();
    return p;
}

void RankDataManager::initWithKTPlayData(const KTLeaderboardPaginatorC* page) {
    if (!page) return;
    // A negative total from the service becomes 0.
    _total = std::max(page->total, 0);
    _myRank = page->myRank;
    if (!page->myScore.empty()) _myScore = page->myScore;
    // For a page of 250 users n is 200, and the rest are dropped.
    size_t n = std::min(page->users.size(), kMaxItems);
    for (size_t i = 0; i < n; ++i) {
        RankData* entry = RankData::create();
        entry->initWithKTPlayData(&page->users[i]);
        _items.pushBack(entry);
    }
    // The count says what the page holds, not what the service claims.
    _itemCount = int(_items.size());
}
