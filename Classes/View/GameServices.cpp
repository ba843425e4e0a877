#include "View/GameServices.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Controler/Village/VillageMapControler.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/TouchFilterUILayer.h"

void installGameServices() {
    eventhooks::playEffect = [](int soundId) { SoundPlayer::getInstance()->playEffectMusic(soundId); };
    eventhooks::showTips = [](const std::string& text, float seconds) {
        TipsUiLayer::getInstance()->showTips(text, seconds);
    };
    // A map change swallows every touch until the arrival.
    VillageMapControler::hooks().createTouchFilter = []() -> engine::Node* { return TouchFilterUILayer::create(); };
    // Analytics and the reward toasts have no bridge yet: their hooks stay empty.
}

void removeGameServices() {
    eventhooks::playEffect = nullptr;
    eventhooks::showTips = nullptr;
    VillageMapControler::hooks().createTouchFilter = nullptr;
}
