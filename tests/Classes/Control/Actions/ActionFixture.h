#pragma once
// The bench of the action events: the reward road's bench on the sample data,
// with every action event class, the toasts and the settings in the trace.
#include <string>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/CalendarEvents.h"
#include "Base/Event/ExchangeCodeEvents.h"
#include "Base/Event/FunctionStateChangeEvent.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/SaveGameEvent.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Util/TextUtil.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "RoadFixture.h"
#include "engine/HostHooks.h"
#include "engine/MainThread.h"

namespace eventtest {

class ActionTest : public RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        auto& lines = recorder->lines;
        servicetest::tap(eventhooks::showTips, [&lines](const std::string& text, float seconds) {
            lines.push_back("tip " + text + " " + std::to_string(int(seconds * 10)));
        });
        servicetest::tap(eventhooks::journalOrder, [&lines](int kid) { lines.push_back("journal " + std::to_string(kid)); });
        servicetest::tap(eventhooks::orderJournalSaved,
                         [&lines](int generation) { lines.push_back("journal saved to " + std::to_string(generation)); });
        servicetest::tap(eventhooks::storeMapPosition, [&lines] { lines.push_back("map position stored"); });
        // A battle of its own needs a started fight (its row, both sides, the
        // battle screens) the bench has not; a case that plays in one says so
        // here, and the game's own answer is asked otherwise.
        std::function<bool()> battleRunning = eventhooks::isInBattle;
        eventhooks::isInBattle = [this, battleRunning] { return inBattle || (battleRunning && battleRunning()); };
        recorder->listen<SaveGameEvent>("SaveGameEvent", [](SaveGameEvent* e) {
            return joined({e->getIsAutoSave(), e->getIsShowTip()});
        });
        recorder->listen<LuckyDrawEvent>("LuckyDrawEvent",
                                         [](LuckyDrawEvent* e) { return std::to_string(e->getLuckyDrawId()); });
        recorder->listen<TopUpEvent>("TopUpEvent", [](TopUpEvent* e) { return std::to_string(e->getMoneyCount()); });
        recorder->listen<BuySaleBagEvent>("BuySaleBagEvent", nullptr);
        recorder->listen<BuyHunshiEvent>("BuyHunshiEvent",
                                         [](BuyHunshiEvent* e) { return std::to_string(e->getShopKId()); });
        recorder->listen<BuyFightPositionEvent>("BuyFightPositionEvent",
                                                [](BuyFightPositionEvent* e) { return std::to_string(e->getPosId()); });
        recorder->listen<BuyStoreGoodsEvent>("BuyStoreGoodsEvent", [](BuyStoreGoodsEvent* e) {
            return joined({e->getGoodsKid(), e->getType(), e->getIsFree()});
        });
        recorder->listen<HunShiLevelUpEvent>("HunShiLevelUpEvent",
                                             [](HunShiLevelUpEvent* e) { return std::to_string(e->getHunShiUid()); });
    }
    void TearDown() override {
        settle();
        GameSession::end();
        SaveManager::setUserNameProvider(nullptr);
        RoadTest::TearDown();
    }
    void loadTables() override { PrototypeDataManager::getInstance()->initDataMap("Prototype.data"); }

    // Every save worker done and its completion delivered on the main thread.
    void settle() { ASSERT_TRUE(engine::host::settleWorkers()); }
    static std::string text(const char* key) { return TextUtil::getInstance()->getText(key); }

    bool inBattle = false;
};

}  // namespace eventtest
