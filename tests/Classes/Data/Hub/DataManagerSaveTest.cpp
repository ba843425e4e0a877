#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "DataManagerTestSupport.h"
#include "Base/Event/GameEventHooks.h"
#include "Control/Task/TaskManager.h"
#include "Data/Save/SaveDataJson.h"

namespace {

using Rows = std::map<std::string, std::set<int>>;

// The rows of each table a save file holds.
Rows rowsOf(const std::string& fileName) {
    SaveDataJson json;
    json.initSaveJson(fileName);
    Rows rows;
    std::vector<std::string> tables;
    json.getSaveTableNames(tables);
    for (const auto& t : tables) {
        std::vector<int> keys;
        json.getSaveTableKeyIds(t, keys);
        rows[t].insert(keys.begin(), keys.end());
    }
    return rows;
}

class GameDataDamageTest : public HubTest {
protected:
    void TearDown() override {
        eventhooks::showTipsByKey = nullptr;
        HubTest::TearDown();
    }
    // The game data the next table load reads: a file in the writable folder
    // found before the sample one.
    void damageGameData(const std::string& bytes) {
        testenv::writeFile(writable() + "Prototype.data", bytes);
        auto* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        if (paths.empty() || paths.front() != writable()) {
            paths.insert(paths.begin(), writable());
            files->setSearchPaths(paths);
        }
    }
    void restart() {
        logOut();
        PaymentManager::getInstance()->setUserName("tester");
        PrototypeDataManager::destoryInstance();
        loadTables();
        newGame();
    }
};

// A game continued on game data that cannot be read keeps every row of its
// save through later saves, its previous copy too, and the player is told.
TEST_F(GameDataDamageTest, AContinuedGameOnUnreadableDataLosesNoRowOfItsSave) {
    const std::string sample = engine::FileUtils::getInstance()->getStringFromFile(
        engine::FileUtils::getInstance()->fullPathForFilename("Prototype.data"));
    ASSERT_GT(sample.size(), 1000u);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string noise;
    for (size_t i = 0; i < 5000; ++i) noise.push_back(char((i * 2654435761u) >> 13));
    const Case cases[] = {
        {"empty", ""},
        {"cut in half", sample.substr(0, sample.size() / 2)},
        {"random bytes", noise},
    };
    newGame();
    EXPECT_TRUE(hub()->isGameDataReadable());
    ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
    const std::string saveFile = SaveManager::getInstance()->getGameFileName();
    const Rows saved = rowsOf(saveFile);
    ASSERT_TRUE(saved.count("MainTask"));
    ASSERT_TRUE(saved.count("Achievement"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        damageGameData(c.bytes);
        restart();
        EXPECT_FALSE(hub()->getIsNewGame());
        EXPECT_FALSE(hub()->isGameDataReadable());
        EXPECT_EQ(hub()->getSaveNoticeKeys(), std::vector<std::string>{DataManager::kGameDataDamagedTip});
        std::vector<std::string> shown;
        eventhooks::showTipsByKey = [&](const std::string& key, float) { shown.push_back(key); };
        GameSession::getInstance()->enterGame();
        EXPECT_EQ(shown, std::vector<std::string>{DataManager::kGameDataDamagedTip});
        eventhooks::showTipsByKey = nullptr;

        for (int save = 0; save < 2; ++save) ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
        EXPECT_EQ(rowsOf(saveFile), saved);
        EXPECT_EQ(rowsOf(saveFile + ".prev"), saved);

        // Good data again: the game goes on with its tasks.
        damageGameData(sample);
        restart();
        EXPECT_TRUE(hub()->isGameDataReadable());
        EXPECT_TRUE(hub()->getSaveNoticeKeys().empty());
        ASSERT_NE(TaskManager::getInstance()->getMainTaskItem(), nullptr);
        EXPECT_EQ(rowsOf(saveFile), saved);
    }
    EXPECT_FALSE(TextUtil::getInstance()->getText(DataManager::kGameDataDamagedTip).empty());
}

// Each fault is told once, one notice after another: a toast replaces the one before.
TEST_F(GameDataDamageTest, SeveralFaultsAreToldOneAfterAnother) {
    newGame();
    ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
    ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
    const std::string orderFile = writable() + SaveManager::getInstance()->getOrderFileName();
    logOut();
    testenv::writeFile(writable() + "save_tester.data", "damaged");
    testenv::writeFile(orderFile, "damaged");
    damageGameData("");
    PaymentManager::getInstance()->setUserName("tester");
    PrototypeDataManager::destoryInstance();
    loadTables();
    newGame();
    std::vector<std::string> shown;
    eventhooks::showTipsByKey = [&](const std::string& key, float) { shown.push_back(key); };
    GameSession::getInstance()->enterGame();
    EXPECT_EQ(shown, std::vector<std::string>{DataManager::kSaveRestoredTip});
    engine::host::stepSeconds(DataManager::kSaveNoticeGapSeconds + 0.1);
    EXPECT_EQ(shown, (std::vector<std::string>{DataManager::kSaveRestoredTip, DataManager::kOrderLostTip}));
    engine::host::stepSeconds(DataManager::kSaveNoticeGapSeconds);
    GameSession::getInstance()->enterGame();
    engine::host::stepSeconds(DataManager::kSaveNoticeGapSeconds * 2);
    EXPECT_EQ(shown, (std::vector<std::string>{DataManager::kSaveRestoredTip, DataManager::kOrderLostTip,
                                               DataManager::kGameDataDamagedTip}));
}

}  // namespace
