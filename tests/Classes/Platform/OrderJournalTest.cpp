#include <gtest/gtest.h>

#include <unistd.h>

#include "Base/Event/BattleEvents.h"
#include "Base/Event/SaveGameEvent.h"
#include "Base/Util/Scramble.h"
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

    // Killed after the game save, before the journal was cleared: not again, though the
    // journal keeps it until the copy before the save holds it too.
    saveGame();
    killAndRestart();
    EXPECT_TRUE(deliveries().empty());
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(gold(), start + 10000);
    EXPECT_EQ(journal()->getOrders(), (Counts{{19102, 1}}));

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
    // Kept until the copy before the save holds it too, but not delivered again.
    EXPECT_EQ(journal()->getOrders(), (Counts{{19102, 1}}));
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

// Game saves report back in any order: orders leave only once the newest save on
// disk and the copy before it (the older of the two newest marks) hold them,
// whatever the store keys, and a late report of an older save gives nothing back;
// the journal written then keeps the rest.
TEST_F(OrderJournalTest, SavesReportingOutOfOrderTakeOnlyWhatTheirMarksHold) {
    eventhooks::journalOrder(19102);
    const int first = eventhooks::orderJournalGeneration();
    eventhooks::journalOrder(19107);
    const int second = eventhooks::orderJournalGeneration();
    eventhooks::journalOrder(19102);
    const int third = eventhooks::orderJournalGeneration();
    // The copy before the newest save is not known to hold anything yet.
    eventhooks::orderJournalSaved(second);
    EXPECT_EQ(journal()->getOrders(), (Counts{{19102, 2}, {19107, 1}}));
    eventhooks::orderJournalSaved(first);
    EXPECT_EQ(journal()->getOrders(), (Counts{{19102, 1}, {19107, 1}}));
    eventhooks::orderJournalSaved(third);
    EXPECT_EQ(journal()->getOrders(), (Counts{{19102, 1}}));
    // An older save reporting late takes nothing more.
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
        // Kept, delivered or not, until the copy before the game save holds them too.
        EXPECT_EQ(journal()->getOrders(), (Counts{{19107, 2}}));
        // Once the next game saves and the copies before them hold them, they leave as any other.
        for (int save = 0; save < 2; ++save) {
            postGameEvent<SaveGameEvent>([](SaveGameEvent* e) { e->setIsAutoSave(true); });
            ASSERT_TRUE(engine::host::settleWorkers());
        }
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
        // What the saves that reported back and the copies before them hold has left the
        // journal, and nothing else: the last save lacks only the unsaved orders.
        Counts unsaved;
        if (damaged || follow == Follow::Fails || (inBattle && follow == Follow::OnItsWay)) unsaved[goods.kid] = 1;
        if (follow == Follow::AnotherJournalled || follow == Follow::Superseded) unsaved[extraKid] = 1;
        Counts held;
        if (follow != Follow::Superseded) held[goods.kid] = 1;
        if (extras) held[extraKid] = extras;
        if (follow != Follow::OnItsWay) {
            ASSERT_TRUE(engine::host::settleWorkers());
            EXPECT_EQ(journal()->getOrders(), held);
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

        // The copy read is the current journal now: the next start delivers the same and tells nothing.
        killAndRestart();
        EXPECT_EQ(deliveries(), Lines(size_t(c.bags), "BuyStoreGoodsEvent 19202 type 1"));
        EXPECT_EQ(gold(), startGold + 500 * c.bags);
        EXPECT_EQ(hooks, Lines{"tipKey orderTip1"});
    }
}

}  // namespace

namespace {

// The journal across the game save's two copies: each purchase stays in the journal
// until the save and the copy before it hold it, so whichever copy the next start
// continues, the goods are there once, and each notice is told on one start only.
class OrderJournalCopiesTest : public OrderJournalTest {
protected:
    // A save as the game makes one, reported back before the call returns.
    static void saveAndSettle() {
        postGameEvent<SaveGameEvent>([](SaveGameEvent* e) {
            e->setIsAutoSave(true);
            e->setIsShowTip(false);
        });
        ASSERT_TRUE(engine::host::settleWorkers());
    }
    // A kill and a start, new game or not, into the game.
    void restartInto() {
        restart();
        recorder->clear();
        hooks.clear();
        GameSession::getInstance()->enterGame();
    }
    struct Purse {
        int gold, nets;
    };
    Purse purse() { return {gold(), nets()}; }
};

TEST_F(OrderJournalCopiesTest, PaidGoodsArriveOnceWhicheverCopyTheNextStartContinues) {
    struct Goods {
        const char* what;
        int kid;
        Purse effect;
        int price;  // in gold, 0 for goods paid through the channel
    };
    const Goods bought[] = {{"paid", 19107, {25000, 0}, 0}, {"priced in gold", 19204, {1500 - 1800, 5}, 1800}};
    enum class Follow { Written, WrittenTwice, Fails, OnItsWay };
    const char* const followName[] = {"written", "written twice", "fails", "on its way at the kill"};
    enum class Loss { SaveDamaged, SaveGone, PreviousDamaged, BothDamaged };
    const char* const lossName[] = {"the save damaged", "the save gone", "the copy before damaged",
                                    "both damaged"};
    const std::string blocked = gameFile() + ".tmp";
    auto check = [&](const Goods& goods, Follow follow, Loss loss) {
        SCOPED_TRACE(std::string(goods.what) + ", the save after it " + followName[int(follow)] + ", then " +
                     lossName[int(loss)]);
        startAnew();
        const Purse fresh = purse();
        // A game saved twice before the purchase: the copy before holds less gold.
        hub()->getPlayerDataManager()->addMoney(900001, 5000);
        saveAndSettle();
        const Purse older = purse();
        hub()->getPlayerDataManager()->addMoney(900001, 1000);
        saveAndSettle();
        const Purse newer = purse();

        payment()->setPlatform(new PaymentPlatformNo());
        if (follow == Follow::Fails) ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(blocked));
        recorder->clear();
        if (goods.price == 0) payment()->pay(goods.kid, PaymentManager::PayMethod_WeChat);
        else postBuyStoreGoods(goods.kid, BuyStoreGoodsEvent::Type_Purchase, false);
        ASSERT_EQ(deliveries(), Lines{"BuyStoreGoodsEvent " + std::to_string(goods.kid) + " type 0"});
        const Purse bought{newer.gold + goods.effect.gold, newer.nets + goods.effect.nets};
        ASSERT_EQ(gold(), bought.gold);
        if (follow != Follow::OnItsWay) ASSERT_TRUE(engine::host::settleWorkers());
        if (follow == Follow::WrittenTwice) saveAndSettle();
        if (follow == Follow::Fails) ASSERT_EQ(::rmdir(blocked.c_str()), 0);
        // Only a save whose copy before holds the purchase too lets it go.
        const bool journalled = follow != Follow::WrittenTwice;
        EXPECT_EQ(journal()->getOrders(), (journalled ? Counts{{goods.kid, 1}} : Counts{}));

        // What each copy holds on disk now: the purchase, and the purse.
        struct Copy {
            bool holds;
            Purse purse;
        };
        Copy current{true, bought}, previous{false, newer};
        if (follow == Follow::WrittenTwice) previous = current;
        if (follow == Follow::Fails) current = {false, newer}, previous = {false, older};
        logOut();
        if (loss == Loss::SaveDamaged || loss == Loss::BothDamaged) testenv::writeFile(gameFile(), "damaged");
        if (loss == Loss::SaveGone) std::remove(gameFile().c_str());
        if (loss == Loss::PreviousDamaged || loss == Loss::BothDamaged)
            testenv::writeFile(gameFile() + ".prev", "damaged");
        const Copy continued = loss == Loss::PreviousDamaged ? current
                               : loss == Loss::BothDamaged   ? Copy{false, fresh}
                                                             : previous;
        // Goods priced in gold come only onto a copy that can pay them whole.
        const bool delivered = !continued.holds && journalled && continued.purse.gold >= goods.price;
        const Purse expected = delivered ? Purse{continued.purse.gold + goods.effect.gold,
                                                 continued.purse.nets + goods.effect.nets}
                                         : continued.purse;
        Lines notice;
        if (loss == Loss::SaveDamaged) notice = {"tipKey saveRestoredTip (not 2 s)"};
        if (loss == Loss::SaveGone) notice = {"tipKey saveMissingTip (not 2 s)"};
        if (loss == Loss::BothDamaged) notice = {"tipKey saveLostTip (not 2 s)"};
        const Lines goodsLines = delivered ? Lines{"BuyStoreGoodsEvent " + std::to_string(goods.kid) + " type 1"}
                                           : Lines{};
        Lines told = delivered ? Lines{"tipKey orderTip1"} : Lines{};

        // The first start continues the copy and tells what became of the save.
        restartInto();
        EXPECT_EQ(deliveries(), goodsLines);
        EXPECT_EQ(gold(), expected.gold);
        EXPECT_EQ(nets(), expected.nets);
        Lines first = told;
        first.insert(first.end(), notice.begin(), notice.end());
        EXPECT_EQ(hooks, first);
        // A second start before any save: the same copy, now the current file, and nothing more to tell.
        restartInto();
        EXPECT_EQ(deliveries(), goodsLines);
        EXPECT_EQ(gold(), expected.gold);
        EXPECT_EQ(nets(), expected.nets);
        EXPECT_EQ(hooks, told);
        // Saved, then started again: not again.
        saveAndSettle();
        restartInto();
        EXPECT_TRUE(deliveries().empty());
        EXPECT_EQ(gold(), expected.gold);
        EXPECT_EQ(nets(), expected.nets);
        EXPECT_TRUE(hooks.empty());
    };
    for (const Goods& goods : bought)
        for (Follow follow : {Follow::Written, Follow::WrittenTwice, Follow::Fails, Follow::OnItsWay})
            for (Loss loss : {Loss::SaveDamaged, Loss::SaveGone, Loss::PreviousDamaged, Loss::BothDamaged})
                check(goods, follow, loss);
}

}  // namespace

namespace {

// The journal's bytes as the load reads them, beside a game save marked at a given
// generation: what the game never writes is damage (kept aside, the copy before read,
// told once), and nothing makes the load allocate or deliver per order past the bound.
TEST_F(OrderJournalCopiesTest, AJournalIsHeldToWhatTheGameWrites) {
    struct Case {
        const char* what;
        std::string json;
        bool sealed;
        int mark;        // the game save's
        int delivered;   // bags of gold 19102 on the first start
        bool damaged;
    };
    const Case cases[] = {
        {"from before the check, one order",
         R"({"Order":{"10001":{"orders":{"19102":1},"freeOrders":{},"generation":1}}})", false, 0, 1, false},
        {"sealed, one order", R"({"Order":{"10001":{"orders":{"19102":1},"freeOrders":{},"generation":1,)"
                              R"("orderGenerations":[1]}}})",
         true, 0, 1, false},
        {"a count of 2 000 000 000, from before the check", R"({"Order":{"10001":{"orders":{"1":2000000000}}}})",
         false, 0, 0, true},
        {"a count of 2 000 000 000, sealed", R"({"Order":{"10001":{"orders":{"19102":2000000000}}}})", true, 0, 0,
         true},
        {"an order at generation 9 in a journal at 2, the save marked at 5",
         R"({"Order":{"10001":{"orders":{"19102":1},"generation":2,"orderGenerations":[9]}}})", true, 5, 1, false},
        {"an order at generation 9 in a journal at 2, the save marked at 9",
         R"({"Order":{"10001":{"orders":{"19102":1},"generation":2,"orderGenerations":[9]}}})", true, 9, 0, false},
        {"order generations without the check value",
         R"({"Order":{"10001":{"orders":{"19102":1},"generation":1,"orderGenerations":[1]}}})", false, 0, 0, true},
        {"a generation past the bound",
         R"({"Order":{"10001":{"orders":{"19102":1},"generation":2147483647,"orderGenerations":[1]}}})", true, 0, 0,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAnew();
        const int start = gold();
        logOut();
        // The game save as the game wrote it at the mark.
        std::string text;
        rapidjson::Document read;
        ASSERT_EQ(SaveDataJson::readFileText(testenv::readFile(gameFile()), true, &text, &read),
                  SaveDataJson::ReadState::Loaded);
        const std::string markRow = "\"OrderMark\":{\"10001\":{\"generation\":0}}";
        const size_t at = text.find(markRow);
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, markRow.size(), "\"OrderMark\":{\"10001\":{\"generation\":" + std::to_string(c.mark) + "}}");
        testenv::writeFile(gameFile(), savecheck::sealedText(text.data(), text.size(), true));
        std::remove((orderFile() + ".prev").c_str());
        testenv::writeFile(orderFile(), c.sealed ? savecheck::sealedText(c.json.data(), c.json.size(), true)
                                                 : scrambleText(c.json));
        engine::logSink().clear();

        restartInto();
        EXPECT_EQ(deliveries(), Lines(size_t(c.delivered), "BuyStoreGoodsEvent 19102 type 1"));
        EXPECT_EQ(gold(), start + 10000 * c.delivered);
        Lines told = c.delivered ? Lines{"tipKey orderTip1"} : Lines{};
        if (c.damaged) told.push_back("tipKey orderLostTip (not 2 s)");
        EXPECT_EQ(hooks, told);
        EXPECT_EQ(!SaveManager::getInstance()->getKeptAsideOrderFile().empty(), c.damaged);
        EXPECT_EQ(engine::logSink().contains("is no save the game writes"), c.damaged);
        EXPECT_GE(journal()->getGeneration(), std::max(c.mark, c.damaged ? 0 : 1));

        // Saved twice, started again: nothing comes again, nothing is told again.
        saveAndSettle();
        saveAndSettle();
        restartInto();
        EXPECT_TRUE(deliveries().empty());
        EXPECT_EQ(gold(), start + 10000 * c.delivered);
        EXPECT_TRUE(hooks.empty());
        EXPECT_TRUE(journal()->getOrders().empty());
    }
}

// Goods priced in gold and redelivered onto a save that cannot pay them are not
// given at a discount or free: they do not come, and the log says so.
TEST_F(OrderJournalCopiesTest, GoodsPricedInGoldAreNeverRedeliveredBelowTheirPrice) {
    startAnew();
    auto* player = hub()->getPlayerDataManager();
    player->addMoney(900001, 1000 - gold());
    saveAndSettle();
    ASSERT_EQ(gold(), 1000);
    const int netsBefore = nets();
    // Gold found since, spent on a gift bag in a battle (no save follows), then a kill.
    player->addMoney(900001, 5000);
    {
        RunningBattle battle;
        postBuyStoreGoods(19204, BuyStoreGoodsEvent::Type_Purchase, false);
    }
    ASSERT_EQ(journal()->getOrders(), (Counts{{19204, 1}}));
    engine::logSink().clear();
    killAndRestart();
    EXPECT_TRUE(deliveries().empty());
    EXPECT_TRUE(hooks.empty());
    EXPECT_EQ(gold(), 1000);
    EXPECT_EQ(nets(), netsBefore);
    EXPECT_TRUE(engine::logSink().hasLine("BuyStoreGoodsEvent: journalled goods 19204 cost 1800 of money 900001, more "
                                          "than the continued save holds; they are not delivered"));
}

}  // namespace
