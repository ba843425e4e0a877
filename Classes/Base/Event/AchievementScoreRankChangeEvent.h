#pragma once
#include "Base/Event/GameEvent.h"

// An achievement was submitted: its score goes to the player's achievement score.
class AchievementScoreRankChangeEvent : public GameEvent {
public:
    AchievementScoreRankChangeEvent() : GameEvent(typeid(AchievementScoreRankChangeEvent)) {}
    ~AchievementScoreRankChangeEvent() override = default;
    void handle() override;
    GAME_EVENT_FIELD(int, Score, _score, 0);
};
