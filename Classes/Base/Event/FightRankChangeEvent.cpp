/*
 * Has the player record recalculate its fight score before listeners hear the event; without a
 * player, only the listeners are served.
 */
#include "Base/Event/FightRankChangeEvent.h"

#include "Base/Event/GameEventHooks.h"
#include "Data/Manager/Player/PlayerDataManager.h"

FightRankChangeEvent::FightRankChangeEvent() : GameEvent(typeid(FightRankChangeEvent)) {}
FightRankChangeEvent::~FightRankChangeEvent() = default;

void FightRankChangeEvent::handle() {
    if (auto* player = eventhooks::playerFor("FightRankChangeEvent")) player->setAndCalculateFightScore();
}
