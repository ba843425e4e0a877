/*
 * Records a new status for one entry of the player's illustrated collection, reports a first
 * sighting to the statistics, and then notifies the collection tasks and achievements.
 */
#include "Base/Event/IllustratedProcessEvent.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/TaskEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"

IllustratedProcessEvent::IllustratedProcessEvent() : GameEvent(typeid(IllustratedProcessEvent)) {}
IllustratedProcessEvent::~IllustratedProcessEvent() = default;

void IllustratedProcessEvent::handle() {
    if (auto* player = eventhooks::playerFor("IllustratedProcessEvent")) {
        // Must be read before the write below, because the discovery test compares the new status
        // with the old one.
        int old = player->getIllustratedStatus(_keyId);
        player->setIllustratedStatus(_keyId, _illustratedType);
        // Only a first sighting is a discovery; owning something seen before is not.
        if (_illustratedType > old && _illustratedType == IllustratedStatus_Met && eventhooks::attributedEvent) {
            // Without a hub, a drop item with a count of 1 is created just to read the name from
            // it.
            std::string name = DataManager::isInstance() ? DataManager::getInstance()->getDropItemName(_keyId)
                                                         : DropItemDataManager::create(_keyId, 1)->getName();
            eventhooks::attributedEvent("图鉴", {{"已发现", name}});
        }
    }
    postTaskProcess(TaskConditionType_IllustratedCollect);
    postAchievementProcess(AchievementConditionType_IllustratedCollect);
}

