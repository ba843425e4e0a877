/*
 * Adds the event's score to the player's running total; without a data manager or player record
 * the score is dropped.
 */
#include "Base/Event/AchievementScoreRankChangeEvent.h"

#include "Data/Manager/Hub/DataManager.h"

void AchievementScoreRankChangeEvent::handle() {
    if (!DataManager::isInstance()) return;
    PlayerDataManager* player = DataManager::getInstance()->getPlayerDataManager();
    if (player) player->setAchievementScore(player->getAchievementScore() + _score);
}
