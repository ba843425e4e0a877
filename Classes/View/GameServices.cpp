#include "View/GameServices.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Controler/Battle/BattleController.h"
#include "Control/Controler/Village/VillageMapControler.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Platform/OrderDataManager.h"
#include "View/UI/Common/RewardTipsUiLayer.h"
#include "View/UI/Common/SideTipsUiLayer.h"
#include "View/UI/Common/TaskTipsUiLayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/TouchFilterUILayer.h"

void installGameServices() {
    eventhooks::playEffect = [](int soundId) { SoundPlayer::getInstance()->playEffectMusic(soundId); };
    eventhooks::showTips = [](const std::string& text, float seconds) {
        TipsUiLayer::getInstance()->showTips(text, seconds);
    };
    eventhooks::showTaskTips = [](const std::string& text) { TaskTipsUiLayer::getInstance()->showTaskTips(text); };
    eventhooks::showRewardItemTips = [](const engine::Vector<DropItemDataManager*>& drops, bool paid) {
        RewardTipsUiLayer::getInstance()->showRewardItemTips(drops, paid);
    };
    eventhooks::showStoryRewardTips = [](const engine::Vector<DropItemDataManager*>& drops, int kind) {
        PlotEventUIDelegate* layer = PlotEventUIDelegate::getDelegate();
        (layer ? layer : PlotEventUILayer::getInstance())->showRewardItemTips(drops, kind);
    };
    eventhooks::showSideTips = [](const std::string& text, float seconds) {
        SideTipsUiLayer::getInstance()->showLeftSideTips(text, true, seconds);
    };
    // The story manager makes its layer through this when it starts.
    PlotEventUIDelegate::setMaker([]() -> PlotEventUIDelegate* { return PlotEventUILayer::getInstance(); });
    eventhooks::journalOrder = [](int storeKeyId) {
        OrderDataManager::getInstance()->addOrder(storeKeyId);
        OrderDataManager::getInstance()->save();
    };
    eventhooks::isInBattle = [] { return BattleController::isInstance(); };
    // A map change swallows every touch until the arrival.
    VillageMapControler::hooks().createTouchFilter = []() -> engine::Node* { return TouchFilterUILayer::create(); };
    // Analytics, the map position for the save, the mini-game scene and the
    // journal's emptying after a save have no bridge yet: their hooks stay empty.
}

void removeGameServices() {
    eventhooks::playEffect = nullptr;
    eventhooks::showTips = nullptr;
    eventhooks::showTaskTips = nullptr;
    eventhooks::showRewardItemTips = nullptr;
    eventhooks::showStoryRewardTips = nullptr;
    eventhooks::showSideTips = nullptr;
    PlotEventUIDelegate::setMaker(nullptr);
    eventhooks::journalOrder = nullptr;
    eventhooks::isInBattle = nullptr;
    VillageMapControler::hooks().createTouchFilter = nullptr;
}
