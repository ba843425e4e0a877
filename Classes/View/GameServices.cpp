#include "View/GameServices.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Util/SoundPlayer.h"
#include "Platform/OrderDataManager.h"
#include "View/UI/Common/TipsUiLayer.h"

void installGameServices() {
    eventhooks::playEffect = [](int soundId) { SoundPlayer::getInstance()->playEffectMusic(soundId); };
    eventhooks::showTips = [](const std::string& text, float seconds) {
        TipsUiLayer::getInstance()->showTips(text, seconds);
    };
    eventhooks::journalOrder = [](int storeKeyId) {
        OrderDataManager::getInstance()->addOrder(storeKeyId);
        OrderDataManager::getInstance()->save();
    };
    // Analytics, the reward toasts, the battle test, the map position, the
    // mini-game scene and the journal's emptying after a save have no bridge
    // yet: their hooks stay empty.
}

void removeGameServices() {
    eventhooks::playEffect = nullptr;
    eventhooks::showTips = nullptr;
    eventhooks::journalOrder = nullptr;
}
