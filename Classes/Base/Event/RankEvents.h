#pragma once
#include "Base/Event/GameEvent.h"

// The party changed: the player's fight score is set anew.
class FightRankChangeEvent : public GameEvent {
public:
    FightRankChangeEvent();
    ~FightRankChangeEvent() override;
    void handle() override;
};

// An achievement was submitted: its score goes to the player's achievement score.
class AchievementScoreRankChangeEvent : public GameEvent {
public:
    AchievementScoreRankChangeEvent() : GameEvent(typeid(AchievementScoreRankChangeEvent)) {}
    ~AchievementScoreRankChangeEvent() override = default;
    void handle() override;
    GAME_EVENT_FIELD(int, Score, _score, 0);
};
