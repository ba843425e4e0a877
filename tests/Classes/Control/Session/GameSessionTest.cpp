/*
 * Takes a game session through start, save, log-out and return on the real data hub, save manager
 * and services. newGame() builds or restores the player, enterGame() sets play going and shows
 * pending notices, and logOut() takes down the services, the hub and the session. To get a saved
 * game back, a test must set the user name again and reload the tables before the next newGame().
 * The other tests cover repeated calls, damaged saves, a log-out during loading, the shop and the
 * rank lists.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../Data/Hub/DataManagerTestSupport.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RankEvents.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Session/GameSession.h"
#include "Control/Task/AchievementManager.h"
#include "Control/Task/TaskManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Platform/KTPlayManager.h"
#include "Platform/OrderDataManager.h"
#include "ServiceTaps.h"

namespace {

class GameSessionTest : public HubTest {
protected:
    static GameSession* session() { return GameSession::getInstance(); }
    // Turns each member into text such as "name/level/position", so parties can be compared after
    // the log-out has destroyed the first player's objects.
    static std::vector<std::string> party(PlayerDataManager* p) {
        std::vector<std::string> out;
        for (RoleDataManager* r : p->getRoleList(false))
            out.push_back(r->getName() + "/" + std::to_string(r->getLevel()) + "/" + std::to_string(r->getFightPosition()));
        return out;
    }
    // Asks through isInstance(), because getInstance() would create the very service being looked
    // for.
    static bool anyServiceAlive() {
        return TaskManager::isInstance() || AchievementManager::isInstance() || TeachManager::isInstance() ||
               PlotEventManager::isInstance() || OrderDataManager::isInstance() || PaymentManager::isInstance() ||
               KTPlayManager::isInstance();
    }
};

TEST_F(GameSessionTest, NewGameThenTheSavedGameAfterLogOut) {
    newGame();
    PlayerDataManager* player = hub()->getPlayerDataManager();
    EXPECT_TRUE(hub()->getIsNewGame());
    EXPECT_EQ(player->getPlayerType(), PLAYER_TYPE_SELF);
    EXPECT_EQ(player->getCurMapId(), 20002);
    EXPECT_EQ(SaveManager::getInstance()->getSaveDataTarget("Player", 10001), player);
    EXPECT_NE(TaskManager::getInstance()->getMainTaskItem(), nullptr);
    EXPECT_TRUE(PlotEventManager::isInstance());
    EXPECT_TRUE(OrderDataManager::isInstance());
    EXPECT_TRUE(KTPlayManager::isInstance());
    auto members = party(player);
    ASSERT_EQ(members.size(), 2u);

    session()->enterGame();
    engine::host::stepSeconds(3.0);
    EXPECT_EQ(player->getGameTime(), 3);
    // The event flag and the two arena wins are marks to look for after the reload.
    PlotEventManager::getInstance()->setEventHappened(7);
    player->getIArena(1)->win();
    player->getIArena(1)->win();
    ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());

    logOut();
    // Checked before the getInstance() and hub() calls further down, which make some of these
    // objects anew.
    EXPECT_FALSE(anyServiceAlive());
    EXPECT_FALSE(DataManager::isInstance());
    EXPECT_FALSE(GameSession::isInstance());

    // The log-out destroyed PaymentManager and the user name with it. The save file is named after
    // the user, so the same name leads back to the same save.
    PaymentManager::getInstance()->setUserName("tester");
    // A fresh hub starts with nothing and loads the tables again.
    EXPECT_FALSE(hub()->getIsPrototypeDataInited());
    EXPECT_FALSE(hub()->getIsDataInited());
    EXPECT_EQ(hub()->getPlayerDataManager(), nullptr);
    loadTables();
    newGame();
    EXPECT_FALSE(hub()->getIsNewGame());
    EXPECT_EQ(party(hub()->getPlayerDataManager()), members);
    EXPECT_EQ(hub()->getPlayerDataManager()->getGameTime(), 3);
    EXPECT_TRUE(PlotEventManager::getInstance()->isEventHappened(7));
    IArenaDataManager* arena = hub()->getPlayerDataManager()->getIArenaMap().at(1);
    ASSERT_NE(arena, nullptr);
    // Both wins came back with the save: the current level stands one above the highest one won.
    EXPECT_EQ(arena->getLevel(), 3);
    EXPECT_EQ(arena->getLevelHighest(), 2);
    ASSERT_NE(arena->getArenaData(), nullptr);
    ASSERT_NE(TaskManager::getInstance()->getMainTaskItem(), nullptr);
    EXPECT_EQ(TaskManager::getInstance()->getMainTaskItem()->getKeyId(), 1);
}

TEST_F(GameSessionTest, SecondCallsChangeNothing) {
    newGame();
    PlayerDataManager* player = hub()->getPlayerDataManager();
    // A second start that built the player again would also lengthen this list.
    size_t ranks = hub()->getFightRankPlayerList().size();
    session()->startGame();
    hub()->initPrototypeData();
    EXPECT_FALSE(PrototypeDataManager::getInstance()->isLoading());
    EXPECT_EQ(hub()->getPlayerDataManager(), player);
    EXPECT_EQ(hub()->getFightRankPlayerList().size(), ranks);
}

TEST_F(GameSessionTest, DamagedSaveIsKeptAsideAndANewGameStarts) {
    // Written before newGame(), so the session finds a file that is present but can't be read as a
    // save.
    testenv::writeFile(writable() + "save_tester.data", "this is no save");
    newGame();
    EXPECT_TRUE(hub()->getIsNewGame());
    EXPECT_FALSE(SaveManager::getInstance()->getKeptAsideGameFile().empty());
    // The unreadable file's content must survive under its new name, not just the name itself.
    EXPECT_NE(testenv::readFile(SaveManager::getInstance()->getKeptAsideGameFile()), "");
}

TEST_F(GameSessionTest, ALogOutWhileTheTablesLoadLeavesTheLoadToTheNextHub) {
    struct Case {
        const char* what;
        bool logInAgain;  // before the load ends
    };
    for (const Case& c : {Case{"log-out only", false}, Case{"log-in again", true}}) {
        SCOPED_TRACE(c.what);
        logOut();
        // Drops the tables too, so the load below has real work to do and starts from nothing.
        PrototypeDataManager::destoryInstance();
        // With a worker thread the load is still running when the session ends; done inline, it
        // would be over before initPrototypeData() returned.
        engine::setWorkerMode(engine::WorkerMode::Threaded);
        hub()->initPrototypeData();
        ASSERT_TRUE(PrototypeDataManager::getInstance()->isLoading());
        // The channel's log-out on the loading screen ends the session.
        GameSession::end();
        // The new hub asks for the tables while the load begun for the old one is still under way.
        if (c.logInAgain) hub()->initPrototypeData();
        // Waits in steps of 1 ms, up to 20000 of them, so a stuck worker fails the test and
        // doesn't hang it.
        for (int i = 0; i < 20000 && engine::liveWorkers() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(engine::liveWorkers(), 0);
        // The load is completed on the main thread, so the queue is drained after the workers have
        // gone and before the loading state is checked.
        engine::drainMainThreadQueue();
        engine::setWorkerMode(engine::WorkerMode::Inline);
        EXPECT_FALSE(PrototypeDataManager::getInstance()->isLoading());
        if (c.logInAgain) {
            EXPECT_TRUE(hub()->getIsPrototypeDataInited());
            newGame();
        } else {
            // Nobody logged in again, so the finished load must not bring a hub back to life.
            EXPECT_FALSE(DataManager::isInstance());
        }
    }
}

TEST_F(GameSessionTest, AnUnreadableSaveIsToldOnceOnEnteringTheGame) {
    struct Case {
        const char* what;
        bool previous;  // a good save before the damaged one
        const char* notice;
        bool gone = false;  // the save removed, not damaged
    };
    const Case cases[] = {
        {"the save before is continued", true, DataManager::kSaveRestoredTip},
        {"the save gone, the save before is continued", true, DataManager::kSaveMissingTip, true},
        {"nothing to fall back to", false, DataManager::kSaveLostTip},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = writable() + "save_tester.data";
        // Both the save and its predecessor go, or the last case could fall back on a file left by
        // an earlier one.
        std::remove(path.c_str());
        std::remove((path + ".prev").c_str());
        newGame();
        hub()->getPlayerDataManager()->setGameTime(4321);
        ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
        // Saving again turns the first save into the previous one, so 4321 is still there when the
        // newer file is spoiled. Without it there is nothing to fall back on.
        if (c.previous) {
            ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
        }
        logOut();
        PaymentManager::getInstance()->setUserName("tester");
        if (c.gone) std::remove(path.c_str());
        else testenv::writeFile(path, "damaged");
        std::vector<std::string> shown;
        // The game's own toast, each key noted first: the bench has no scene
        // for the toast to stand in, and one toast on show would not tell one
        // notice from two.
        servicetest::GameServices services;
        servicetest::ScopedTap tipsByKey(eventhooks::showTipsByKey,
                                         [&](const std::string& key, float) { shown.push_back(key); });
        loadTables();
        newGame();
        // Only the case with no previous save ends up with a new game.
        EXPECT_EQ(hub()->getIsNewGame(), !c.previous);
        if (c.previous) {
            EXPECT_EQ(hub()->getPlayerDataManager()->getGameTime(), 4321);
        }
        session()->enterGame();
        // The second entry must add no notice, so the list below holds exactly one key.
        session()->enterGame();
        EXPECT_EQ(shown, std::vector<std::string>{c.notice});
        // Leaves the next case where the first one began: logged out of the old game, with the
        // user name set and the tables loaded.
        logOut();
        PaymentManager::getInstance()->setUserName("tester");
        loadTables();
    }
}

TEST_F(GameSessionTest, CommoditiesOfThisPlatformOnly) {
    newGame();
    auto* store = PrototypeDataManager::getInstance();
    size_t offered = 0;
    for (int keyId : store->getKeyIdsInTable("Store")) {
        // A platform of -1 marks a commodity offered on every platform.
        int platform = store->getDataEntity<StoreData>("Store", keyId)->getPlatform();
        bool expected = platform == -1 || platform == DataManager::kPlatform;
        EXPECT_EQ(session()->getPaymentCommodity(keyId) != nullptr, expected) << keyId;
        // The bool counts as 1 or 0, so this adds up the commodities that should be on offer.
        offered += expected;
    }
    EXPECT_EQ(session()->getPaymentCommodityAllKeys().size(), offered);
    EXPECT_EQ(PaymentManager::getInstance()->getCommodityKeys().size(), offered);
    EXPECT_EQ(session()->getPaymentCommodity(1), nullptr);
}

TEST_F(GameSessionTest, RankListsFollowTheirEventsWithoutMoving) {
    newGame();
    // Held as a copy, so the list after the events can be compared with the one before them.
    auto ranks = hub()->getFightRankPlayerList();
    size_t npcs = PrototypeDataManager::getInstance()->getAllDataEntityKeyIdsInTable("FightRank").size();
    // One entry for each row of the table plus the player, who stands last.
    ASSERT_EQ(ranks.size(), npcs + 1);
    EXPECT_EQ(ranks.back(), hub()->getPlayerDataManager());
    EXPECT_TRUE(hub()->getAchievementScoreRankPlayerList().empty());

    int score = hub()->getPlayerDataManager()->getAchievementScore();
    auto* a = new AchievementScoreRankChangeEvent();
    a->autorelease();
    // The score is an amount to add, not a new total: the player ends 15 above where he was.
    a->setScore(15);
    a->happen();
    auto* f = new FightRankChangeEvent();
    f->autorelease();
    f->happen();
    EXPECT_EQ(hub()->getPlayerDataManager()->getAchievementScore(), score + 15);
    auto after = hub()->getFightRankPlayerList();
    ASSERT_EQ(after.size(), ranks.size());
    // Compares pointers, so each place must hold the same object as before, not just an equal one.
    for (size_t i = 0; i < ranks.size(); ++i) EXPECT_EQ(after.at(i), ranks.at(i));
    EXPECT_EQ(hub()->getPlayerDMRankChangedCount(), 0);
    EXPECT_TRUE(hub()->getAchievementScoreRankPlayerList().empty());
}

}  // namespace
