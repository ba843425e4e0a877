#include <gtest/gtest.h>

#include "Base/Event/BattleEvents.h"
#include "Control/Battle/BattleController.h"
#include "Control/Session/GameSession.h"
#include "Data/Fight/FightDataManager.h"
#include "PlatformTestSupport.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PaymentManager.h"
#include "View/UI/Battle/GameBattleScreens.h"

namespace {

using Lines = std::vector<std::string>;
using Counts = std::map<int, int>;

// A field encounter's battle for the scope, started and ended as the game does, so
// the game's own answer to whether a battle runs says so while it lasts.
class RunningBattle {
public:
    RunningBattle() {
        auto* files = engine::FileUtils::getInstance();
        _paths = files->getSearchPaths();
        for (const char* folder : {"role", "effect", "battle", "ui"}) files->addSearchPath(folder);
        if (!engine::Director::getInstance()->getRunningScene())
            engine::Director::getInstance()->runWithScene(engine::Scene::create());
        installBattleScreens();
        DataManager::getInstance()->fightWithVillageMapEnemy(1, 20002);
        postGameEvent<BattleOccurEvent>();
    }
    ~RunningBattle() {
        BattleController::BattleControllerEnd();
        destroyBattleScreens();
        FightDataManager::getInstance()->clearData();
        engine::FileUtils::getInstance()->setSearchPaths(_paths);
    }
    RunningBattle(const RunningBattle&) = delete;
    RunningBattle& operator=(const RunningBattle&) = delete;

private:
    std::vector<std::string> _paths;
};

// Every game is started, saved and killed by hand: a kill drops the hub and
// the save store without writing anything more.
class OrderJournalTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        newGame();
        saveGame();
    }
    static OrderDataManager* journal() { return OrderDataManager::getInstance(); }
    static void saveGame() { ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets()); }
    void killAndRestart() {
        logOut();
        PaymentManager::getInstance()->setUserName("tester");
        loadTables();
        GameSession::getInstance()->startGame();
        ASSERT_FALSE(hub()->getIsNewGame());
        recorder->clear();
        hooks.clear();
        GameSession::getInstance()->enterGame();
    }
};

TEST_F(OrderJournalTest, FreeOrdersCountDownAndOnlyAnExistingOneIsSettled) {
    journal()->addFreeOrder(501, 3);
    journal()->addFreeOrder(502, 0);
    journal()->addFreeOrder(503, -4);
    EXPECT_EQ(journal()->getFreeOrders(), (Counts{{501, 3}}));
    for (int i = 0; i < 3; ++i) journal()->removeFreeOrder(501);
    journal()->removeFreeOrder(501);
    EXPECT_EQ(journal()->getFreeOrderCount(501), 0);
    EXPECT_TRUE(journal()->getFreeOrders().empty());

    int before = gold();
    PaymentManager::getInstance()->freePay(19102);
    EXPECT_TRUE(deliveries().empty());
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(hooks, (Lines{"waiting hidden", "effects on"}));
}

// In a battle no game save follows the delivery: the journal alone carries it.
TEST_F(OrderJournalTest, FreeOrderIsDeliveredOnceAcrossKillsAroundTheGameSave) {
    const int start = gold();
    journal()->addFreeOrder(102, 1);
    journal()->save();
    {
        RunningBattle battle;
        ASSERT_TRUE(eventhooks::isInBattle());
        PaymentManager::getInstance()->freePay(19102);
    }
    EXPECT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent 19102 type 0 journalled"});
    EXPECT_EQ(gold(), start + 10000);
    EXPECT_EQ(journal()->getFreeOrderCount(102), 0);
    EXPECT_EQ(journal()->getOrders(), (Counts{{19102, 1}}));

    // Killed after the journal was written, before the game save: delivered again
    // onto the older game state, so it is there once.
    killAndRestart();
    EXPECT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent 19102 type 1"});
    EXPECT_EQ(hooks, Lines{"tipKey orderTip1"});
    EXPECT_EQ(gold(), start + 10000);
    EXPECT_EQ(journal()->getFreeOrderCount(102), 0);

    // Killed after the game save, before the journal was cleared: not again.
    saveGame();
    killAndRestart();
    EXPECT_TRUE(deliveries().empty());
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(gold(), start + 10000);
    EXPECT_TRUE(journal()->getOrders().empty());

    // The settled order cannot be settled a second time.
    PaymentManager::getInstance()->freePay(19102);
    EXPECT_TRUE(deliveries().empty());
}

// Outside a battle the delivery saves the game at once; the journal's order is
// then already in the save, whether or not the journal was emptied after it.
TEST_F(OrderJournalTest, FreeOrderOutsideABattleIsSavedWithTheGame) {
    const int start = gold();
    journal()->addFreeOrder(102, 1);
    journal()->save();
    PaymentManager::getInstance()->freePay(19102);
    EXPECT_EQ(gold(), start + 10000);
    killAndRestart();
    EXPECT_TRUE(deliveries().empty());
    EXPECT_EQ(gold(), start + 10000);
    EXPECT_TRUE(journal()->getOrders().empty());
    EXPECT_EQ(journal()->getFreeOrderCount(102), 0);
}

TEST_F(OrderJournalTest, FreeOrdersFromTheCommunitySurviveAKill) {
    journal()->addFreeOrder(102, 2);
    journal()->save();
    killAndRestart();
    EXPECT_EQ(journal()->getFreeOrderCount(102), 2);
}

TEST_F(OrderJournalTest, PaidOrdersOfABattleAreRedeliveredUntilTheNextGameSave) {
    const int start = gold();
    // Two purchases during a battle and the revive offer, journalled as the shop does.
    journal()->addOrder(19107);
    journal()->addOrder(19107);
    journal()->addOrder(OrderDataManager::kNotRedelivered);
    journal()->addFreeOrder(501, 1);
    journal()->save();

    for (int entry = 0; entry < 2; ++entry) {
        killAndRestart();
        EXPECT_EQ(deliveries(), (Lines{"BuyStoreGoodsEvent 19107 type 1", "BuyStoreGoodsEvent 19107 type 1"}));
        EXPECT_EQ(hooks, Lines{"tipKey orderTip1"});
        EXPECT_EQ(gold(), start + 2 * 25000);
        EXPECT_EQ(journal()->getOrders(), (Counts{{19107, 2}, {19501, 1}}));
    }

    // The game save clears the journal and writes it; free orders stay.
    journal()->removeOrders();
    journal()->save();
    saveGame();
    killAndRestart();
    EXPECT_TRUE(deliveries().empty());
    EXPECT_TRUE(hooks.empty());
    EXPECT_TRUE(journal()->getOrders().empty());
    EXPECT_EQ(journal()->getFreeOrders(), (Counts{{501, 1}}));
    EXPECT_EQ(gold(), start + 2 * 25000);
}

// Goods priced in gold, bought in a battle: the game save holds the purse and
// the bag from before the purchase, so the journal's delivery must take the
// gold again with the goods (without it they come free after a kill); after
// the next game save neither comes again.
TEST_F(OrderJournalTest, GoodsBoughtForGoldInABattleCostTheirGoldOnceAcrossAKill) {
    // Gift bag 19204: 1800 gold for 130001, five of 111002 and 1500 gold.
    // The player record is a new one after each restart.
    auto nets = [] { return hub()->getPlayerDataManager()->getItemCount(111002); };
    hub()->getPlayerDataManager()->addMoney(900001, 5000);
    saveGame();
    const int start = gold();
    const int netsBefore = nets();
    {
        RunningBattle battle;
        ASSERT_TRUE(eventhooks::isInBattle());
        postBuyStoreGoods(19204, BuyStoreGoodsEvent::Type_Purchase, false);
    }
    EXPECT_EQ(journal()->getOrders(), (Counts{{19204, 1}}));
    EXPECT_EQ(gold(), start - 1800 + 1500);
    EXPECT_EQ(nets(), netsBefore + 5);

    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        killAndRestart();
        EXPECT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent 19204 type 1"});
        EXPECT_EQ(gold(), start - 1800 + 1500);
        EXPECT_EQ(nets(), netsBefore + 5);
    }

    saveGame();
    killAndRestart();
    EXPECT_TRUE(deliveries().empty());
    EXPECT_EQ(gold(), start - 1800 + 1500);
    EXPECT_EQ(nets(), netsBefore + 5);
}

TEST_F(OrderJournalTest, ALostOrderFileDoesNotMakeLaterOrdersLookSaved) {
    journal()->addOrder(19107);
    journal()->save();
    saveGame();
    // The order file is gone; the game save still holds the mark of the old journal.
    std::remove((writable() + "save0_tester.data").c_str());
    killAndRestart();
    journal()->addOrder(19102);
    journal()->save();
    const int start = gold();
    killAndRestart();
    EXPECT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent 19102 type 1"});
    EXPECT_EQ(gold(), start + 10000);
}

// Paid goods not yet delivered, and both the journal and its previous copy
// damaged: the journal is kept aside, and the player is told once.
TEST_F(OrderJournalTest, AJournalLostWithItsPreviousCopyIsToldOnce) {
    journal()->addOrder(19107);
    journal()->save();
    journal()->addOrder(19102);
    journal()->save();
    const std::string path = writable() + "save0_tester.data";
    testenv::writeFile(path, "damaged");
    testenv::writeFile(path + ".prev", "damaged too");
    killAndRestart();
    EXPECT_TRUE(deliveries().empty());
    EXPECT_EQ(hooks, Lines{"tipKey orderLostTip (not 2 s)"});
    const std::string kept = SaveManager::getInstance()->getKeptAsideOrderFile();
    EXPECT_EQ(testenv::readFile(kept), "damaged");
    EXPECT_FALSE(TextUtil::getInstance()->getText("orderLostTip").empty());

    killAndRestart();
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(testenv::readFile(kept), "damaged");
}

}  // namespace
