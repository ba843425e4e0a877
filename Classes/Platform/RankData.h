/*
 * Holds one leaderboard page as a RankDataManager with its RankData entries. Objects come from
 * create, are filled by initWithKTPlayData and are then read through the getters; before filling,
 * numbers are 0 and texts empty.
 */
#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/SocialSdk.h"
#include "engine/Vector.h"

// One entry of a leaderboard page.
class RankData : public engine::Ref {
public:
    // The constructor is private, so this is the way to make an entry. It returns an autoreleased
    // object, or null when memory runs out; a caller that keeps it must retain it.
    static RankData* create();
    bool init() { return true; }
    ~RankData() override = default;

    virtual const std::string& getUserId() const { return _userId; }
    virtual const std::string& getHeaderUrl() const { return _headerUrl; }
    virtual const std::string& getNickname() const { return _nickname; }
    // The score is kept as text, so comparing two scores as numbers needs a conversion first.
    virtual const std::string& getScore() const { return _score; }
    virtual void setScore(const std::string& score) { _score = score; }
    virtual long long getRank() const { return _rank; }
    virtual void setRank(long long rank) { _rank = rank; }

    void initWithKTPlayData(const KTUserC* user);

private:
    RankData() = default;
    std::string _userId;
    std::string _headerUrl;
    std::string _nickname;
    std::string _score;
    long long _rank = 0;
};

// One leaderboard page.
class RankDataManager : public engine::Ref {
public:
    static RankDataManager* create();
    bool init() { return true; }
    ~RankDataManager() override = default;

    // The service's own total, which may be larger than getItemCount.
    virtual int getTotal() const { return _total; }
    virtual int getItemCount() const { return _itemCount; }
    virtual const engine::Vector<RankData*>& getItemsArray() const { return _items; }
    virtual int getMyRank() const { return _myRank; }
    virtual const std::string& getMyScore() const { return _myScore; }

    // A null page changes nothing.
    void initWithKTPlayData(const KTLeaderboardPaginatorC* page);

    // A page never holds more entries than this, whatever the service says.
    static constexpr size_t kMaxItems = 200;

private:
    RankDataManager() = default;
    int _total = 0;
    int _itemCount = 0;
    engine::Vector<RankData*> _items;
    int _myRank = 0;
    std::string _myScore;
};
