#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "DataManagerTestSupport.h"
#include "EventRecorder.h"
#include "ServiceTaps.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Util/Scramble.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Save/SaveCheck.h"
#include "Data/Save/SaveDataJson.h"
#include "Data/Save/SaveTextWriter.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PlatformHooks.h"

namespace {

using Rows = std::map<std::string, std::set<int>>;

constexpr int kWild = 20003;
using Lines = std::vector<std::string>;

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

// Each row of a save file as its text, by "table key".
std::map<std::string, std::string> rowTextsOf(const std::string& fileName) {
    SaveDataJson json;
    json.initSaveJson(fileName);
    std::map<std::string, std::string> rows;
    std::vector<std::string> tables;
    json.getSaveTableNames(tables);
    for (const auto& t : tables) {
        std::vector<int> keys;
        json.getSaveTableKeyIds(t, keys);
        for (int k : keys)
            if (const rapidjson::Value* row = json.getSaveTableColumnValue(t, k))
                rows[t + " " + std::to_string(k)] = SaveTextWriter::textOf(*row);
    }
    return rows;
}

// Each row the same bytes as the save's row, and no row gone or new.
void expectSameRows(const std::string& fileName, const std::map<std::string, std::string>& rows) {
    const auto now = rowTextsOf(fileName);
    for (const auto& row : rows) {
        auto it = now.find(row.first);
        if (it == now.end()) ADD_FAILURE() << fileName << ": " << row.first << " is gone";
        else EXPECT_EQ(it->second, row.second) << fileName << ": " << row.first;
    }
    for (const auto& row : now)
        if (!rows.count(row.first)) ADD_FAILURE() << fileName << ": " << row.first << " is new: " << row.second;
}

// The game's own services, as the start-up installs them, on a running scene: the
// save's notices reach the real toast. keys notes each toast asked for by its text
// key on its way there.
class SaveNoticeTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        services = std::make_unique<servicetest::GameServices>(true);
        servicetest::tap(eventhooks::showTipsByKey, [this](const std::string& key, float) { keys.push_back(key); });
        engine::FileUtils::getInstance()->addSearchPath("ui");
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::host::step();
    }
    void TearDown() override {
        services.reset();
        platformhooks::reset();
        eventhooks::reset();
        HubTest::TearDown();
    }
    // The texts the toast showed over the next seconds, each once as it came on.
    static Lines toastsOver(double seconds) {
        Lines seen;
        auto look = [&seen] {
            const std::string text = servicetest::shownToast();
            if (!text.empty() && (seen.empty() || seen.back() != text)) seen.push_back(text);
        };
        look();
        for (double t = 0; t < seconds; t += 0.25) {
            engine::host::stepSeconds(0.25);
            look();
        }
        return seen;
    }
    static Lines textsOf(const Lines& keys) {
        Lines texts;
        for (const auto& k : keys) texts.push_back(TextUtil::getInstance()->getText(k));
        return texts;
    }

    Lines keys;
    std::unique_ptr<servicetest::GameServices> services;
};

// Starts again on the game data placed in the writable folder, the field left first.
class GameDataDamageTest : public SaveNoticeTest {
protected:
    void TearDown() override {
        leaveField();
        SaveNoticeTest::TearDown();
    }
    // The loading scene's field steps on the record as loaded, then what a save
    // asks of the field first (the hero's map and place into the record).
    void enterField() {
        leaveField();
        engine::FileUtils::getInstance()->addSearchPath("village/");
        auto* map = VillageMapControler::getInstance();
        engine::Director::getInstance()->getRunningScene()->addChild(map);
        for (int step = 1; step <= 5; ++step) map->loadingMapProcess(step);
        ASSERT_TRUE(eventhooks::storeMapPosition);
        eventhooks::storeMapPosition();
    }
    static void leaveField() {
        if (VillageMapControler::isInstance()) VillageMapControler::destroyInstance();
        VillageSpriteTileDataControler::destroyInstance();
    }
    static void restart() {
        leaveField();
        HubTest::restart();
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
        keys.clear();
        GameSession::getInstance()->enterGame();
        EXPECT_EQ(keys, Lines{DataManager::kGameDataDamagedTip});
        EXPECT_EQ(toastsOver(0), textsOf({DataManager::kGameDataDamagedTip}));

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

// The sample tables as plain JSON, and packed again as the data tool packs them.
std::string sampleTablesText() {
    const std::string packed = testenv::readFile(testenv::sampleResources() + "/Prototype.data");
    size_t body = 0;
    EXPECT_EQ(savecheck::openSeal(packed.data(), packed.size(), &body), savecheck::Seal::Good);
    bool ok = false;
    std::string text = descrambleText(packed.substr(0, body), &ok);
    EXPECT_TRUE(ok);
    return text;
}
std::string packTables(const std::string& text) { return savecheck::sealedText(text.data(), text.size(), true); }

std::string writeJson(const rapidjson::Document& d) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    d.Accept(w);
    return std::string(out.GetString(), out.GetSize());
}

// A row name the loader skips, as a changed byte makes it ("510002" as "51o002", "1" as "o").
std::string withRowRenamed(const std::string& text, const char* table, const std::string& keyId) {
    rapidjson::Document d;
    d.Parse(text.c_str());
    auto t = d.IsObject() ? d.FindMember(table) : d.MemberEnd();
    EXPECT_TRUE(t != d.MemberEnd() && t->value.IsObject()) << table;
    if (t == d.MemberEnd() || !t->value.IsObject()) return text;
    auto row = t->value.FindMember(keyId.c_str());
    EXPECT_NE(row, t->value.MemberEnd()) << table << " " << keyId;
    std::string name = keyId;
    name[std::min<size_t>(2, name.size() - 1)] = 'o';
    if (row != t->value.MemberEnd()) row->name.SetString(name.c_str(), d.GetAllocator());
    return writeJson(d);
}

std::string withoutTable(const std::string& text, const char* table) {
    rapidjson::Document d;
    d.Parse(text.c_str());
    EXPECT_TRUE(d.IsObject() && d.RemoveMember(table)) << table;
    return writeJson(d);
}

// A continued game on tables that lack the rows its records name keeps every
// id and number it was loaded with: its saves are the same bytes as the save on
// whole tables, its previous copy too, and the player is told once. On tables
// changed after they were packed (a byte in the alphabet, anywhere) it writes
// no save at all.
TEST_F(GameDataDamageTest, TablesWithoutRowsOrChangedCostNoSavedRow) {
    const std::string text = sampleTablesText();
    const std::string sample = packTables(text);
    const engine::Vec2 place(1200, 720);  // on the wild, off the town's 960 x 640
    newGame();
    // A save past the first main task, with an auction house, on the wild.
    ASSERT_TRUE(TaskManager::getInstance()->acceptMainTask(2));
    ASSERT_NE(hub()->getPlayerDataManager()->getAuctionHouseData(1), nullptr);
    hub()->getPlayerDataManager()->setCurMapId(kWild);
    hub()->getPlayerDataManager()->setCurPosition(place);
    hub()->getPlayerDataManager()->setCurFaceState(FACE_LEFT);
    ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
    const std::string saveFile = writable() + SaveManager::getInstance()->getGameFileName();
    // The save a continued game writes on whole tables: what every case must keep.
    damageGameData(sample);
    restart();
    ASSERT_FALSE(hub()->getIsNewGame());
    ASSERT_TRUE(hub()->getSaveNoticeKeys().empty());
    enterField();
    ASSERT_EQ(VillageMapControler::getInstance()->getMapId(), kWild);
    for (int save = 0; save < 2; ++save) ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
    const std::string name = SaveManager::getInstance()->getGameFileName();
    const auto savedRows = rowTextsOf(name);
    // The hero's soul items, each of its own table.
    ASSERT_TRUE(savedRows.count("Hunshi 1"));
    for (const char* item : {"\"keyId\":200001", "\"keyId\":300001", "\"keyId\":400002", "\"keyId\":510002"})
        ASSERT_NE(savedRows.at("Hunshi 1").find(item), std::string::npos) << item;
    for (const char* row : {"MainTask 2", "BranchTask 2001", "DailyTask 3001", "ForgingTask 4001", "Achievement 1",
                            "AuctionHouse 1"})
        ASSERT_TRUE(savedRows.count(row)) << row;
    ASSERT_FALSE(savedRows.count("MainTask 1"));

    auto changedAt = [&sample](size_t at) {
        std::string bytes = sample;
        bytes[at] = bytes[at] == 'A' ? 'B' : 'A';
        return bytes;
    };
    struct Case {
        std::string what;
        std::string bytes;
        bool damaged;      // else rows are missing
        std::string line;  // the log tells what
    };
    auto renamed = [&text](const char* what, const char* table, const char* keyId) {
        return Case{what, packTables(withRowRenamed(text, table, keyId)), false,
                    std::string("table \"") + table + "\" has no row " + keyId};
    };
    std::vector<Case> cases = {
        renamed("a skill's row renamed", "Hunji", "510002"),
        renamed("the basic skill's row renamed", "Hunji", "510001"),
        renamed("a martial soul's row renamed", "Wuhun", "200001"),
        renamed("a soul spirit's row renamed", "Hunling", "300001"),
        renamed("a soul ring's row renamed", "Hunhuan", "400002"),
        // The chain does not start again at task 1 beside the saved one.
        renamed("the main task's row renamed", "MainTask", "2"),
        renamed("a branch task's row renamed", "BranchTask", "2001"),
        renamed("a daily task's row renamed", "DailyTask", "3001"),
        renamed("a forging task's row renamed", "ForgingTask", "4001"),
        renamed("an achievement's row renamed", "Achievement", "1"),
        renamed("the auction house's row renamed", "AuctionHouse", "1"),
        // The field goes on from the town; the record keeps the wild and the place on it.
        renamed("the saved map's row renamed", "VillageMap", "20003"),
    };
    // Each table of the game gone in its turn.
    for (const auto& info : PrototypeData::getTableManifest())
        cases.push_back({std::string("no ") + info.tableName + " table", packTables(withoutTable(text, info.tableName)),
                         false, std::string("lacks the table(s) ") + info.tableName});
    for (size_t at : {size_t(0), sample.size() / 5, size_t(12530), sample.size() / 2, sample.size() * 4 / 5,
                      sample.size() - savecheck::kSealSize - 1, sample.size() - savecheck::kSealSize,
                      sample.size() - 1})
        cases.push_back({"a byte changed at " + std::to_string(at), changedAt(at), true,
                         "save: game not saved: the game data fails its check value"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        damageGameData(c.bytes);
        const std::string before = testenv::readFile(saveFile), beforePrev = testenv::readFile(saveFile + ".prev");
        engine::logSink().clear();
        restart();
        EXPECT_FALSE(hub()->getIsNewGame());
        EXPECT_EQ(hub()->isGameDataDamaged(), c.damaged);
        EXPECT_EQ(hub()->getSaveNoticeKeys(), std::vector<std::string>{DataManager::kGameDataDamagedTip});
        for (int save = 0; save < 2; ++save) EXPECT_EQ(SaveManager::getInstance()->saveAllTargets(), !c.damaged);
        if (c.damaged) {
            // Not written at all.
            EXPECT_TRUE(testenv::readFile(saveFile) == before);
            EXPECT_TRUE(testenv::readFile(saveFile + ".prev") == beforePrev);
        }
        expectSameRows(name, savedRows);
        expectSameRows(name + ".prev", savedRows);
        EXPECT_TRUE(engine::logSink().contains(c.line)) << c.line;
        // On the field, whatever map it could build: a save holds the saved map and place.
        enterField();
        auto* player = hub()->getPlayerDataManager();
        EXPECT_EQ(player->getCurMapId(), kWild);
        EXPECT_EQ(player->getCurPosition(), place);
        EXPECT_EQ(player->getCurFaceState(), FACE_LEFT);
        EXPECT_EQ(SaveManager::getInstance()->saveAllTargets(), !c.damaged);
        expectSameRows(name, savedRows);
        leaveField();
    }
    // Whole tables again: the game goes on from the same save.
    damageGameData(sample);
    restart();
    EXPECT_TRUE(hub()->getSaveNoticeKeys().empty());
    ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
    expectSameRows(name, savedRows);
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
    restart();
    keys.clear();
    GameSession::getInstance()->enterGame();
    EXPECT_EQ(keys, Lines{DataManager::kSaveRestoredTip});
    EXPECT_EQ(servicetest::shownToast(), TextUtil::getInstance()->getText(DataManager::kSaveRestoredTip));
    engine::host::stepSeconds(DataManager::kSaveNoticeGapSeconds + 0.1);
    EXPECT_EQ(keys, (Lines{DataManager::kSaveRestoredTip, DataManager::kOrderLostTip}));
    EXPECT_EQ(servicetest::shownToast(), TextUtil::getInstance()->getText(DataManager::kOrderLostTip));
    engine::host::stepSeconds(DataManager::kSaveNoticeGapSeconds);
    EXPECT_EQ(servicetest::shownToast(), TextUtil::getInstance()->getText(DataManager::kGameDataDamagedTip));
    GameSession::getInstance()->enterGame();
    engine::host::stepSeconds(DataManager::kSaveNoticeGapSeconds * 2);
    EXPECT_EQ(keys, (Lines{DataManager::kSaveRestoredTip, DataManager::kOrderLostTip,
                           DataManager::kGameDataDamagedTip}));
}

// Two generations of the game file and of the order journal, each current and
// previous copy good, damaged, empty or gone; the journal holds paid goods not yet
// delivered (one order in its previous copy, two in the current one).
class SaveGenerationsTest : public SaveNoticeTest {
protected:
    enum class Copy { Good, Damaged, Empty, Absent };
    enum class Loads { Current, Previous, Neither };

    void SetUp() override {
        SaveNoticeTest::SetUp();
        recorder = std::make_unique<eventtest::EventRecorder>();
        recorder->listen<BuyStoreGoodsEvent>("BuyStoreGoodsEvent", [](BuyStoreGoodsEvent* e) {
            return std::to_string(e->getGoodsKid()) + " type " + std::to_string(e->getType());
        });
    }
    void TearDown() override {
        recorder.reset();
        SaveNoticeTest::TearDown();
    }
    static PlayerDataManager* player() { return hub()->getPlayerDataManager(); }
    static OrderDataManager* journal() { return OrderDataManager::getInstance(); }
    static int nets() { return player()->getItemCount(111002); }
    Lines deliveries() const {
        Lines out;
        for (const auto& l : recorder->lines)
            if (l.rfind("BuyStoreGoodsEvent", 0) == 0) out.push_back(l);
        return out;
    }
    // A kill and a start, heard afresh.
    void restartHeard() {
        restart();
        recorder->clear();
        keys.clear();
    }
    static void place(const std::string& path, Copy copy) {
        if (copy == Copy::Damaged) testenv::writeFile(path, "damaged " + path);
        if (copy == Copy::Empty) testenv::writeFile(path, "");
        if (copy == Copy::Absent) std::remove(path.c_str());
    }
    static std::string heldBy(const std::string& path, Copy copy) {
        return copy == Copy::Damaged ? "damaged " + path : "";
    }
    std::vector<std::string> saveFiles() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(writable().c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name).rfind("save", 0) == 0) names.push_back(e->d_name);
            closedir(d);
        }
        return names;
    }
    void removeSaves() const {
        for (const auto& name : saveFiles()) std::remove((writable() + name).c_str());
    }
    // Every file kept aside, its time stamp left out, and what it holds: two copies
    // of one file kept aside count twice.
    using Kept = std::multiset<std::pair<std::string, std::string>>;
    Kept keptAside() const {
        Kept kept;
        for (const auto& name : saveFiles()) {
            const size_t at = name.find(".bak.");
            if (at == std::string::npos) continue;
            kept.insert({name.substr(0, at + 5) + "*", testenv::readFile(writable() + name)});
        }
        return kept;
    }

    std::unique_ptr<eventtest::EventRecorder> recorder;
};

TEST_F(SaveGenerationsTest, EachLoadOfTheTwoCopiesIsToldAndKeepsWhatItCouldNotRead) {
    using C = Copy;
    using L = Loads;
    struct Case {
        const char* what;
        Copy current, previous;
        Loads loads;  // the same generation of the game file and of the journal
        Lines notices;
        bool currentKept, previousKept;  // aside, for both files
    };
    const Case cases[] = {
        {"good, good", C::Good, C::Good, L::Current, {}, false, false},
        {"good, damaged", C::Good, C::Damaged, L::Current, {}, false, false},
        {"good, gone", C::Good, C::Absent, L::Current, {}, false, false},
        {"damaged, good", C::Damaged, C::Good, L::Previous, {DataManager::kSaveRestoredTip, DataManager::kOrderLostTip},
         true, false},
        {"damaged, damaged", C::Damaged, C::Damaged, L::Neither,
         {DataManager::kSaveLostTip, DataManager::kOrderLostTip}, true, true},
        {"damaged, gone", C::Damaged, C::Absent, L::Neither,
         {DataManager::kSaveLostTip, DataManager::kOrderLostTip}, true, false},
        // The writer never leaves a previous copy without the current one: the current was lost.
        {"gone, good", C::Absent, C::Good, L::Previous, {DataManager::kSaveMissingTip, DataManager::kOrderLostTip},
         false, false},
        {"gone, damaged", C::Absent, C::Damaged, L::Neither,
         {DataManager::kSaveLostTip, DataManager::kOrderLostTip}, false, true},
        {"gone, empty", C::Absent, C::Empty, L::Neither, {DataManager::kSaveLostTip, DataManager::kOrderLostTip},
         false, true},
        // Nor does it leave an empty file: one lost what it held.
        {"empty, good", C::Empty, C::Good, L::Previous, {DataManager::kSaveRestoredTip, DataManager::kOrderLostTip},
         true, false},
        {"empty, damaged", C::Empty, C::Damaged, L::Neither,
         {DataManager::kSaveLostTip, DataManager::kOrderLostTip}, true, true},
        {"empty, empty", C::Empty, C::Empty, L::Neither, {DataManager::kSaveLostTip, DataManager::kOrderLostTip},
         true, true},
        {"empty, gone", C::Empty, C::Absent, L::Neither, {DataManager::kSaveLostTip, DataManager::kOrderLostTip},
         true, false},
        // A new player's: nothing to tell.
        {"gone, gone", C::Absent, C::Absent, L::Neither, {}, false, false},
    };
    const std::string game = writable() + "save_tester.data", order = writable() + "save0_tester.data";
    const std::string redelivered = "orderTip1";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logOut();
        removeSaves();
        restart();
        player()->addItem(111002, 1);
        ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
        const int previousNets = nets();
        player()->addItem(111002, 1);
        ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
        const int currentNets = nets();
        journal()->addOrder(19107);
        journal()->save();
        journal()->addOrder(19102);
        journal()->save();
        logOut();
        for (const auto& path : {game, order}) {
            place(path, c.current);
            place(path + ".prev", c.previous);
        }

        engine::logSink().clear();
        restartHeard();
        GameSession::getInstance()->enterGame();
        const Lines toasts = toastsOver(double(c.notices.size()) * DataManager::kSaveNoticeGapSeconds);

        // The log says what became of the journal: gone, or there and unreadable.
        std::string journalLine;
        const bool journalThere = c.current != C::Absent;
        if (c.loads == L::Previous)
            journalLine = std::string("DataManager: the order journal ") +
                          (journalThere ? "could not be read" : "is missing") +
                          " and the one before it is read; goods paid for since it was written are lost";
        else if (c.current != C::Good && (journalThere || c.previous != C::Absent))
            journalLine = std::string("DataManager: the order journal ") +
                          (journalThere ? "could not be read, nor any copy before it"
                                        : "is missing and the one before it could not be read") +
                          "; goods paid for and not yet delivered are lost";
        if (journalLine.empty()) EXPECT_FALSE(engine::logSink().contains("DataManager: the order journal"));
        else EXPECT_TRUE(engine::logSink().hasLine(journalLine)) << journalLine;

        // Which generation loads, and the goods its journal delivers.
        EXPECT_EQ(hub()->getIsNewGame(), c.loads == L::Neither);
        if (c.loads != L::Neither) EXPECT_EQ(nets(), c.loads == L::Current ? currentNets : previousNets);
        EXPECT_EQ(SaveManager::getInstance()->getRestoredGameFile(), c.loads == L::Previous ? game + ".prev" : "");
        Lines goods;
        if (c.loads == L::Current) goods = {"BuyStoreGoodsEvent 19102 type 1", "BuyStoreGoodsEvent 19107 type 1"};
        if (c.loads == L::Previous) goods = {"BuyStoreGoodsEvent 19107 type 1"};
        EXPECT_EQ(deliveries(), goods);

        // The notices, one after another, as the toast showed them.
        Lines heard = goods.empty() ? Lines{} : Lines{redelivered};
        heard.insert(heard.end(), c.notices.begin(), c.notices.end());
        EXPECT_EQ(keys, heard);
        EXPECT_EQ(toasts, textsOf(c.notices.empty() ? heard : c.notices));

        // What could not be read is kept aside, and later saves leave it there.
        Kept kept;
        for (const auto& path : {game, order}) {
            const std::string name = path.substr(writable().size());
            if (c.currentKept) kept.insert({name + ".bak.*", heldBy(path, c.current)});
            if (c.previousKept) kept.insert({name + ".prev.bak.*", heldBy(path + ".prev", c.previous)});
        }
        EXPECT_EQ(keptAside(), kept);
        for (int save = 0; save < 2; ++save) {
            ASSERT_TRUE(SaveManager::getInstance()->saveAllTargets());
            journal()->save();
        }
        EXPECT_EQ(keptAside(), kept);

        // Told once: the next start continues what this one saved.
        restartHeard();
        GameSession::getInstance()->enterGame();
        EXPECT_FALSE(hub()->getIsNewGame());
        EXPECT_TRUE(keys.empty());
        EXPECT_TRUE(deliveries().empty());
        EXPECT_EQ(keptAside(), kept);
    }
}

}  // namespace
