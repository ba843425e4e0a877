#include "View/GameServices.h"

#include <map>
#include <string>

#include "Base/Event/GameEventHooks.h"
#include "Base/Util/SoundPlayer.h"
#include "Control/Battle/BattleController.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Control/Village/VillageMapControler.h"
#include "Data/Prototype/SoundRows.h"
#include "Platform/NativeCallBacks.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PlatformHooks.h"
#include "Platform/UMengStatistics.h"
#include "View/UI/Common/RewardTipsUiLayer.h"
#include "View/UI/Common/SideTipsUiLayer.h"
#include "View/UI/Common/TaskTipsUiLayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/Soul/MiniGame1UILayer.h"
#include "View/UI/TouchFilterUILayer.h"

void installGameServices() {
    installSoundRows();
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
    eventhooks::showTipsByKey = [](const std::string& key, float seconds) {
        TipsUiLayer::getInstance()->showTipsByTextUtilName(key, seconds);
    };
    eventhooks::labelledEvent = [](const std::string& name, const std::string& label) {
        UMengStatistics::sendEventStatistics(name, label, false);
    };
    eventhooks::attributedEvent = [](const std::string& name, const std::map<std::string, std::string>& attributes) {
        for (const auto& kv : attributes) UMengStatistics::sendDicEventStatistics(name, kv.first, kv.second, false);
    };
    eventhooks::currencyGained = [](const std::string& name, int amount, int source) {
        UMengStatistics::sendGetCurrencyStatistics(name, amount, source);
    };
    eventhooks::currencySpent = [](const std::string& name, int amount) {
        UMengStatistics::sendCostCurrencyStatistics(name, amount);
    };
    // The host activity's callbacks; they only queue onto the main thread.
    NativeCallBacks::registerNatives();
    // A log-out ends a battle in progress; the title and loading scenes add their own hooks.
    platformhooks::endRunningBattle = [] { BattleController::BattleControllerEnd(); };
    eventhooks::journalOrder = [](int storeKeyId) {
        OrderDataManager::getInstance()->addOrder(storeKeyId);
        OrderDataManager::getInstance()->save();
    };
    // A game save rendered now holds the orders journalled so far (its mark).
    eventhooks::orderJournalGeneration = [] {
        return OrderDataManager::isInstance() ? OrderDataManager::getInstance()->getGeneration() : 0;
    };
    // Only what the written save and the copy before it hold leaves: orders journalled
    // while it was on its way stay, and so do those the copy before lacks.
    eventhooks::orderJournalSaved = [](int generation) {
        if (!OrderDataManager::isInstance()) return;
        if (OrderDataManager::getInstance()->noteGameSaveWritten(generation)) OrderDataManager::getInstance()->save();
    };
    eventhooks::isInBattle = [] { return BattleController::isInstance(); };
    // A map change swallows every touch until the arrival.
    VillageMapControler::hooks().createTouchFilter = []() -> engine::Node* { return TouchFilterUILayer::create(); };
    eventhooks::miniGame1Begin = [](int duanzaoId, int teach) {
        MiniGame1UILayer::getInstance()->miniGame1Begin(duanzaoId, teach);
    };
    eventhooks::miniGame1End = [] { MiniGame1UILayer::miniGame1End(); };
    // Without it a save keeps the map and place the game was entered on.
    eventhooks::storeMapPosition = [] {
        if (VillageMapControler::isInstance()) VillageMapControler::getInstance()->setPlayerSaveData();
    };
}

void removeGameServices() {
    NativeCallBacks::unregisterNatives();
    platformhooks::endRunningBattle = nullptr;
    eventhooks::playEffect = nullptr;
    eventhooks::showTips = nullptr;
    eventhooks::showTaskTips = nullptr;
    eventhooks::showRewardItemTips = nullptr;
    eventhooks::showStoryRewardTips = nullptr;
    eventhooks::showSideTips = nullptr;
    PlotEventUIDelegate::setMaker(nullptr);
    eventhooks::showTipsByKey = nullptr;
    eventhooks::labelledEvent = nullptr;
    eventhooks::attributedEvent = nullptr;
    eventhooks::currencyGained = nullptr;
    eventhooks::currencySpent = nullptr;
    eventhooks::journalOrder = nullptr;
    eventhooks::isInBattle = nullptr;
    eventhooks::miniGame1Begin = nullptr;
    eventhooks::miniGame1End = nullptr;
    eventhooks::orderJournalGeneration = nullptr;
    eventhooks::orderJournalSaved = nullptr;
    eventhooks::storeMapPosition = nullptr;
    VillageMapControler::hooks().createTouchFilter = nullptr;
}
