#include "View/GameServices.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Controler/Battle/BattleController.h"
#include "Control/Controler/Village/VillageMapControler.h"
#include "Platform/OrderDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/TouchFilterUILayer.h"

void installGameServices() {
    eventhooks::playEffect = [](int soundId) { SoundPlayer::getInstance()->playEffectMusic(soundId); };
    eventhooks::showTips = [](const std::string& text, float seconds) {
        TipsUiLayer::getInstance()->showTips(text, seconds);
    };
    eventhooks::journalOrder = [](int storeKeyId) {
        OrderDataManager::getInstance()->addOrder(storeKeyId);
        OrderDataManager::getInstance()->save();
    };
    eventhooks::isInBattle = [] { return BattleController::isInstance(); };
    // A map change swallows every touch until the arrival.
    VillageMapControler::hooks().createTouchFilter = []() -> engine::Node* { return TouchFilterUILayer::create(); };
    // Analytics, the reward toasts, the map position for the save, the
    // mini-game scene and the journal's emptying after a save have no bridge
    // yet: their hooks stay empty.
}

void removeGameServices() {
    eventhooks::playEffect = nullptr;
    eventhooks::showTips = nullptr;
    eventhooks::journalOrder = nullptr;
    eventhooks::isInBattle = nullptr;
    VillageMapControler::hooks().createTouchFilter = nullptr;
}
