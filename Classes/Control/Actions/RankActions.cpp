/*
 * Keeps the player's two ranking figures current: the fight score is calculated afresh by the
 * player record, while the achievement score grows by the amount the event carries.
 */
#include "Base/Event/RankEvents.h"

#include "Base/Event/GameEventHooks.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"

FightRankChangeEvent::FightRankChangeEvent() : GameEvent(typeid(FightRankChangeEvent)) {}
FightRankChangeEvent::~FightRankChangeEvent() = default;

void FightRankChangeEvent::handle() {
    if (auto* player = eventhooks::playerFor("FightRankChangeEvent")) player->setAndCalculateFightScore();
}

void AchievementScoreRankChangeEvent::handle() {
    // Tested before getInstance(); without a hub there is no record to add the points to.
    if (!DataManager::isInstance()) return;
    PlayerDataManager* player = DataManager::getInstance()->getPlayerDataManager();
    if (player) player->setAchievementScore(player->getAchievementScore() + _score);
}
