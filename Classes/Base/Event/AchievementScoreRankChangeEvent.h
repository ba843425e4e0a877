#pragma once
#include "Base/Event/GameEvent.h"

// An achievement was submitted: its score goes to the player's achievement score.
class AchievementScoreRankChangeEvent : public GameEvent {
public:
    AchievementScoreRankChangeEvent() : GameEvent(typeid(AchievementScoreRankChangeEvent)) {}
    ~AchievementScoreRankChangeEvent() override = default;
    void handle() override;
    virtual int getScore() const { return _score; }
    virtual void setScore(int score) { _score = score; }

private:
    int _score = 0;
};
