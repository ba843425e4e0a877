#include <gtest/gtest.h>

#include <unistd.h>

#include "Base/Event/BattleEvents.h"
#include "Base/Event/SaveGameEvent.h"
#include "Data/Save/SaveCheck.h"
#include "Data/Save/SaveDataJson.h"
#include "Control/Battle/BattleController.h"
#include "Control/Session/GameSession.h"
#include "Data/Fight/FightDataManager.h"
#include "PlatformTestSupport.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PaymentManager.h"
#include "Platform/PaymentPlatformNo.h"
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
    static PaymentManager* payment() { return PaymentManager::getInstance(); }
    static void saveGame() { ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets()); }
    static int nets() { return hub()->getPlayerDataManager()->getItemCount(111002); }
    std::string gameFile() const { return writable() + "save_tester.data"; }
    std::string orderFile() const { return writable() + "save0_tester.data"; }
    void killAndRestart() {
        restart();
        ASSERT_FALSE(hub()->getIsNewGame());
        recorder->clear();
        hooks.clear();
        GameSession::getInstance()->enterGame();
    }
    // A new player's first start on the sample tables, saved once.
    void startAnew() {
        logOut();
        for (const auto& file : {gameFile(), orderFile()}) {
            std::remove(file.c_str());
            std::remove((file + ".prev").c_str());
        }
        damageGameData(testenv::readFile(testenv::sampleResources() + "/Prototype.data"));
        restart();
        ASSERT_TRUE(hub()->getIsNewGame());
        saveGame();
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

// Game saves report back in any order: each takes from the journal only the
// orders its mark holds, whatever the store keys, and an earlier save's late
// report gives nothing back; the journal written then keeps the rest.
TEST_F(OrderJournalTest, SavesReportingOutOfOrderTakeOnlyWhatTheirMarksHold) {
    eventhooks::journalOrder(19102);
    const int first = eventhooks::orderJournalGeneration();
    eventhooks::journalOrder(19107);
    const int second = eventhooks::orderJournalGeneration();
    eventhooks::journalOrder(19102);
    eventhooks::orderJournalSaved(second);
    EXPECT_EQ(journal()->getOrders(), (Counts{{19102, 1}}));
    eventhooks::orderJournalSaved(first);
    EXPECT_EQ(journal()->getOrders(), (Counts{{19102, 1}}));
    ASSERT_TRUE(engine::host::settleWorkers());
    // The game save on disk is the one from before the orders.
    const int start = gold();
    killAndRestart();
    EXPECT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent 19102 type 1"});
    EXPECT_EQ(gold(), start + 10000);
}

// A journal written before its orders kept their own generations (the field is
// not there): its orders go together at the journal's generation, as they were read
// then, dropped only when the game save's mark holds that generation.
TEST_F(OrderJournalTest, AJournalWithoutItsOrdersGenerationsReadsAsBefore) {
    struct Case {
        const char* what;
        bool savedAfterTheOrders;
        int redelivered;  // chests 19107
    };
    const Case cases[] = {
        {"the game save from before the orders", false, 2},
        {"the game save holding the journal's generation", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAnew();
        const int start = gold();
        journal()->addOrder(19107);
        journal()->addOrder(19107);
        journal()->save();
        if (c.savedAfterTheOrders) saveGame();
        ASSERT_TRUE(engine::host::settleWorkers());
        // The same journal as an older build wrote it.
        std::string text;
        rapidjson::Document read;
        ASSERT_EQ(SaveDataJson::readFileText(testenv::readFile(orderFile()), true, &text, &read),
                  SaveDataJson::ReadState::Loaded);
        const size_t at = text.find(",\"orderGenerations\":[");
        ASSERT_NE(at, std::string::npos) << text;
        text.erase(at, text.find(']', at) + 1 - at);
        testenv::writeFile(orderFile(), savecheck::sealedText(text.data(), text.size(), true));

        killAndRestart();
        EXPECT_EQ(deliveries(), Lines(size_t(c.redelivered), "BuyStoreGoodsEvent 19107 type 1"));
        EXPECT_EQ(gold(), start + (c.savedAfterTheOrders ? 0 : 2 * 25000));
        EXPECT_EQ(journal()->getOrders(), (c.redelivered ? Counts{{19107, 2}} : Counts{}));
        // The next game save holds them: they leave as any other.
        postGameEvent<SaveGameEvent>([](SaveGameEvent* e) { e->setIsAutoSave(true); });
        ASSERT_TRUE(engine::host::settleWorkers());
        EXPECT_TRUE(journal()->getOrders().empty());
        killAndRestart();
        EXPECT_TRUE(deliveries().empty());
        EXPECT_EQ(gold(), start + (c.savedAfterTheOrders ? 0 : 2 * 25000));
    }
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

// Goods paid through the platform, or owed as a free order and settled, in the
// field or in a battle, on good tables or on tables that fail their check (no
// game save is written then); then the game save that follows (the automatic
// one in the field, the next one after a battle) is still on its way at a kill,
// written, fails (alone, or before a later save after a purchase in a battle is
// written), is still on its way when a purchase in a battle is journalled, or is
// followed by a later save and another purchase while both are on their way;
// then a kill, and the next start on good tables: every good is there once,
// whichever of the two files kept it.
TEST_F(OrderJournalTest, PaidGoodsArriveOnceWhetherOrNotTheGameCanBeSaved) {
    struct Goods {
        int kid, gold, nets;
    };
    const Goods bought[] = {{19102, 10000, 0}, {19202, 500, 5}};  // gold bought, a gift bag
    enum class Follow { OnItsWay, Written, Fails, FailsThenSaved, AnotherJournalled, Superseded };
    const char* const followName[] = {"on its way at the kill", "written", "fails",
                                      "fails, then a later one after a purchase is written",
                                      "on its way while a purchase is journalled",
                                      "superseded while a purchase is journalled"};
    const int extraKid = 19107, extraGold = 25000;  // bought in a battle while saves are on their way
    const std::string sample = testenv::readFile(testenv::sampleResources() + "/Prototype.data");
    const std::string heldTip = "tip " + TextUtil::getInstance()->getText("buyStoreGoods2");
    const std::string battleTip = "tip " + TextUtil::getInstance()->getText("buyStoreGoods1");
    ASSERT_NE(heldTip, "tip ");
    ASSERT_NE(battleTip, "tip ");
    // A folder where the game file's text is first written: that write fails, the journal's do not.
    const std::string blocked = gameFile() + ".tmp";
    auto check = [&](const Goods& goods, bool owed, bool inBattle, bool damaged, Follow follow) {
        SCOPED_TRACE(std::to_string(goods.kid) + (owed ? " owed" : " paid") +
                     (inBattle ? " in a battle" : " in the field") + (damaged ? ", tables damaged" : ", tables good") +
                     ", the save " + followName[int(follow)]);
        startAnew();
        if (damaged) {
            damageGameData(sampleGameDataChanged());
            restart();
            ASSERT_TRUE(hub()->isGameDataDamaged());
            ASSERT_FALSE(hub()->getIsNewGame());
        }
        const int startGold = gold(), startNets = nets();
        const std::string savedBefore = testenv::readFile(gameFile());
        // The platform answers at once: a new order is paid as soon as it starts.
        payment()->setPlatform(new PaymentPlatformNo());
        if (owed) {
            journal()->addFreeOrder(goods.kid - PaymentManager::kFreeOrderOffset, 1);
            journal()->save();
        }
        const bool fails = follow == Follow::Fails || follow == Follow::FailsThenSaved;
        if (fails) ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(blocked));
        recorder->clear();
        hooks.clear();
        auto buy = [&] {
            // Owed goods are no payment: they are settled whatever the tables.
            if (owed) {
                payment()->freePay(goods.kid);
                return;
            }
            payment()->pay(goods.kid, PaymentManager::PayMethod_WeChat);
            if (!damaged) return;
            // No new order starts, and the player is told why.
            EXPECT_EQ(hooks, Lines{"tipKey payHeld"});
            EXPECT_TRUE(deliveries().empty());
            EXPECT_EQ(gold(), startGold);
            // A payment already on its way completes all the same.
            payment()->getCommodityByKeyId(goods.kid)->sendCommodityBuyEvent();
        };
        if (inBattle) {
            RunningBattle battle;
            ASSERT_TRUE(eventhooks::isInBattle());
            buy();
        } else {
            buy();
        }
        const std::string kid = std::to_string(goods.kid);
        EXPECT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent " + kid + " type 0" + (owed ? " journalled" : "")});
        EXPECT_EQ(gold(), startGold + goods.gold);
        EXPECT_EQ(nets(), startNets + goods.nets);
        // Paid goods stay in the journal until a game save holding them is on disk.
        EXPECT_EQ(journal()->getOrders(), (Counts{{goods.kid, 1}}));
        if (damaged) {
            EXPECT_NE(std::find(hooks.begin(), hooks.end(), heldTip), hooks.end());
            engine::host::step();
            EXPECT_TRUE(testenv::readFile(gameFile()) == savedBefore) << "a save on damaged tables";
        } else if (!inBattle) {
            // The player is told of the automatic save as before, not of the journal.
            for (const auto& tip : {heldTip, battleTip})
                EXPECT_EQ(std::find(hooks.begin(), hooks.end(), tip), hooks.end()) << tip;
        }

        // The save after a battle is the game's next one; in the field the purchase posted its own.
        auto postSave = [] {
            postGameEvent<SaveGameEvent>([](SaveGameEvent* e) {
                e->setIsAutoSave(true);
                e->setIsShowTip(false);
            });
        };
        auto buyExtraInABattle = [&] {
            RunningBattle battle;
            payment()->pay(extraKid, PaymentManager::PayMethod_WeChat);
        };
        if (inBattle && follow != Follow::OnItsWay) postSave();
        int extras = 0;
        if (follow == Follow::FailsThenSaved) {
            ASSERT_EQ(::rmdir(blocked.c_str()), 0);
            buyExtraInABattle();
            ++extras;
            postSave();
        }
        if (follow == Follow::AnotherJournalled || follow == Follow::Superseded) {
            buyExtraInABattle();
            ++extras;
        }
        if (follow == Follow::Superseded) {
            postSave();
            buyExtraInABattle();
            ++extras;
        }
        // What the saves that reported back hold has left the journal, and nothing else.
        Counts unsaved;
        if (damaged || follow == Follow::Fails || (inBattle && follow == Follow::OnItsWay)) unsaved[goods.kid] = 1;
        if (follow == Follow::AnotherJournalled || follow == Follow::Superseded) unsaved[extraKid] = 1;
        if (follow != Follow::OnItsWay) {
            ASSERT_TRUE(engine::host::settleWorkers());
            EXPECT_EQ(journal()->getOrders(), unsaved);
        }
        if (follow == Follow::Fails) ASSERT_EQ(::rmdir(blocked.c_str()), 0);

        // Good tables again: the goods come from the save, or from the journal onto the older save.
        damageGameData(sample);
        killAndRestart();
        EXPECT_FALSE(hub()->isGameDataDamaged());
        Lines redelivered;
        for (const auto& kv : unsaved)
            for (int i = 0; i < kv.second; ++i)
                redelivered.push_back("BuyStoreGoodsEvent " + std::to_string(kv.first) + " type 1");
        EXPECT_EQ(deliveries(), redelivered);
        const int endGold = startGold + goods.gold + extras * extraGold;
        EXPECT_EQ(gold(), endGold);
        EXPECT_EQ(nets(), startNets + goods.nets);
        // Once the game is saved, never again.
        saveGame();
        killAndRestart();
        EXPECT_TRUE(deliveries().empty());
        EXPECT_EQ(gold(), endGold);
        EXPECT_EQ(nets(), startNets + goods.nets);
        EXPECT_TRUE(journal()->getFreeOrders().empty());
    };
    for (const Goods& goods : bought)
        for (bool owed : {false, true})
            for (bool inBattle : {false, true}) {
                // No save is written on damaged tables: only the kill follows.
                check(goods, owed, inBattle, true, Follow::OnItsWay);
                for (Follow follow : {Follow::OnItsWay, Follow::Written, Follow::Fails, Follow::FailsThenSaved,
                                      Follow::AnotherJournalled, Follow::Superseded})
                    check(goods, owed, inBattle, false, follow);
            }
}

// The journal's current file good, damaged, empty or gone, its previous copy of
// the same generation or the one before: the goods of the copy read arrive, and
// the player is told when the current one was lost, whatever the previous held.
TEST_F(OrderJournalTest, AJournalReadFromItsPreviousCopyDeliversItsGoodsAndIsTold) {
    enum class Current { Good, Damaged, Empty, Gone };
    struct Case {
        const char* what;
        Current current;
        bool previousOlder;
        int bags;  // gift bags 19202 delivered
        bool told;
    };
    const Case cases[] = {
        {"good, the same before", Current::Good, false, 2, false},
        {"good, one order fewer before", Current::Good, true, 2, false},
        {"damaged, the same before", Current::Damaged, false, 2, true},
        {"damaged, one order fewer before", Current::Damaged, true, 1, true},
        {"empty, the same before", Current::Empty, false, 2, true},
        {"empty, one order fewer before", Current::Empty, true, 1, true},
        {"gone, the same before", Current::Gone, false, 2, true},
        {"gone, one order fewer before", Current::Gone, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAnew();
        const int startGold = gold(), startNets = nets();
        // Two gift bags bought in battles, the journal written after each.
        journal()->addOrder(19202);
        journal()->save();
        journal()->addOrder(19202);
        journal()->save();
        if (!c.previousOlder) journal()->save();
        if (c.current == Current::Damaged) testenv::writeFile(orderFile(), "damaged");
        if (c.current == Current::Empty) testenv::writeFile(orderFile(), "");
        if (c.current == Current::Gone) std::remove(orderFile().c_str());

        killAndRestart();
        EXPECT_EQ(deliveries(), Lines(size_t(c.bags), "BuyStoreGoodsEvent 19202 type 1"));
        EXPECT_EQ(gold(), startGold + 500 * c.bags);
        EXPECT_EQ(nets(), startNets + 5 * c.bags);
        Lines told{"tipKey orderTip1"};
        if (c.told) told.push_back("tipKey orderLostTip (not 2 s)");
        EXPECT_EQ(hooks, told);
    }
}

}  // namespace
