#include "View/GameServices.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/SaveGameEvent.h"
#include "Base/Util/TextUtil.h"
#include "Data/Manager/Hub/DataManager.h"
#include "Data/Manager/Save/SaveManager.h"
#include "Platform/OrderDataManager.h"
#include "engine/Log.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Controler/Village/VillageMapControler.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/TouchFilterUILayer.h"

namespace {
int g_saveOwner = 0;

// The store keeps its delegate after the save: it must outlive the store.
class SaveTip : public SaveManagerDelegate {
public:
    void onLoadSaveDataOver(bool) override {}
    void onSaveAllTargetsOver() override {
        engine::log("saved to %s", SaveManager::isInstance() ? SaveManager::getInstance()->getGameFileName().c_str() : "");
        if (!showTip) return;
        if (eventhooks::playEffect) eventhooks::playEffect(6018);
        if (eventhooks::showTips) eventhooks::showTips(TextUtil::getInstance()->getText("saveTip1"), 2.0f);
    }
    void onSaveAllTargetsFailed() override { engine::log("the save failed"); }
    bool showTip = true;
};

// The save itself, until the action events carry it: the order file, then the game.
void saveGame(SaveGameEvent* event) {
    if (!DataManager::isInstance() || !DataManager::getInstance()->getPlayerDataManager()) return;
    static SaveTip tip;
    tip.showTip = event->getIsShowTip();
    OrderDataManager::getInstance()->save();
    SaveManager::getInstance()->saveAllTargetsInBackground(&tip);
}
}  // namespace

void installGameServices() {
    GameEvent::removeGameEventListener(typeid(SaveGameEvent), &g_saveOwner);
    GameEvent::addGameEventListener(typeid(SaveGameEvent), &g_saveOwner,
                                    [](engine::EventCustom* e) { saveGame(static_cast<SaveGameEvent*>(e)); });
    eventhooks::playEffect = [](int soundId) { SoundPlayer::getInstance()->playEffectMusic(soundId); };
    eventhooks::showTips = [](const std::string& text, float seconds) {
        TipsUiLayer::getInstance()->showTips(text, seconds);
    };
    // A map change swallows every touch until the arrival.
    VillageMapControler::hooks().createTouchFilter = []() -> engine::Node* { return TouchFilterUILayer::create(); };
    // Analytics and the reward toasts have no bridge yet: their hooks stay empty.
}

void removeGameServices() {
    GameEvent::removeGameEventListener(typeid(SaveGameEvent), &g_saveOwner);
    eventhooks::playEffect = nullptr;
    eventhooks::showTips = nullptr;
    VillageMapControler::hooks().createTouchFilter = nullptr;
}
