/*
 * Declares the singleton that owns the achievement items, passes notices to them and keeps their
 * reached count and highest possible score.
 */
#pragma once
#include <vector>

#include "Control/Task/AchievementItem.h"
#include "Base/Util/Singleton.h"
#include "engine/Ref.h"

class AchievementProcessEvent;

// One achievement item per row of table "Achievement", fed while the
// achievements function (5) is unlocked.
class AchievementManager : public engine::Ref {
public:
    static constexpr int kFunctionType = 5;

    GAME_SINGLETON_INIT(AchievementManager);

    ~AchievementManager() override;
    bool init() { return true; }

    // Includes the rewarded items; brought up to date by each processed notice.
    virtual int getReachedCount() const { return _reachedCount; }
    virtual void setReachedCount(int n) { _reachedCount = n; }
    virtual int getAchievementMaxScore() const { return _maxScore; }
    virtual void setAchievementMaxScore(int n) { _maxScore = n; }

    // Call either this or initAchievements, once per manager: both append to the list.
    void newGame();
    void initAchievements();
    AchievementItem* createAchievementItem(int keyId);
    AchievementItem* addAchievementItem(int keyId);
    void process(AchievementProcessEvent* event);

    // A copy of the pointers without references of their own; retain an item to keep it beyond the
    // manager.
    std::vector<AchievementItem*> getAchievementList() const { return _items; }
    AchievementItem* getAchievementItem(int keyId) const;
    int getCompletedCountAchievement() const;
    int getAchievementCompletedScore() const;
    void mathAchievementMaxScore();

private:
    AchievementManager();
    void finishBuilding();

    std::vector<AchievementItem*> _items;  // one reference each, by key id
    int _reachedCount = 0;
    int _maxScore = 0;
};
