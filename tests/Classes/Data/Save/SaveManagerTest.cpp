#include <gtest/gtest.h>

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>

#include <string>
#include <thread>
#include <vector>

#include "Base/Util/Scramble.h"
#include "Data/Save/SaveFileUtil.h"
#include "Data/Save/SaveManager.h"
#include "Data/Save/SaveTargetRegistry.h"
#include "Data/Save/SavedSingleton.h"
#include "SaveTestSupport.h"
#include "TestEnv.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"

namespace {

using savetest::FakeRow;

// Counts what the completions of its own requests tell.
class Completions {
public:
    SaveManager::LoadDone load() {
        return [this](bool f) {
            ++loads;
            found = f;
            onMain = std::this_thread::get_id() == mainThread;
        };
    }
    SaveManager::SaveDone save() {
        return [this](bool saved) {
            ++(saved ? saves : failures);
            onMain = std::this_thread::get_id() == mainThread;
        };
    }

    std::thread::id mainThread = std::this_thread::get_id();
    int loads = 0, saves = 0, failures = 0;
    bool found = false, onMain = false;
};

class SaveManagerTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        user = "u1";
        SaveManager::setUserNameProvider([this] { return user; });
    }
    void TearDown() override {
        SaveManager::destroyInstance();
        settle();
        SaveManager::setUserNameProvider(nullptr);
        EXPECT_EQ(FakeRow::live(), 0);
        testenv::EngineTest::TearDown();
    }
    // Every worker done and every completion delivered, in as many passes on a slow
    // disk as on a fast one.
    void settle() { ASSERT_TRUE(engine::host::settleWorkers()); }
    SaveManager* store() { return SaveManager::getInstance(); }
    FakeRow* addRow(const char* table, int key, int version, bool order = false) {
        auto* row = new FakeRow();
        row->fillFor(version);
        if (order) store()->addOrderTarget(table, key, row);
        else store()->addSaveDataTarget(table, key, row);
        row->release();
        return row;
    }
    FakeRow* row(const char* table, int key, bool order = false) {
        return static_cast<FakeRow*>(order ? store()->getOrderSaveDataTarget(table, key)
                                           : store()->getSaveDataTarget(table, key));
    }
    // Ends this store (log-out) and loads a fresh one.
    bool relog() {
        SaveManager::destroyInstance();
        return store()->loadSaveData();
    }
    bool exists(const std::string& name) const {
        return engine::FileUtils::getInstance()->isFileExist(writable() + name);
    }
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        if (DIR* d = opendir(writable().c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name).rfind(prefix, 0) == 0) out.push_back(e->d_name);
            closedir(d);
        }
        return out;
    }

    std::string user;
    savetest::FakeFactories factories{{"Player", "Item", "Hunshi", "Order"}};
};

TEST_F(SaveManagerTest, FirstRunSavesBothFilesAndTheNextLogInRestoresThem) {
    EXPECT_FALSE(store()->loadSaveData());
    EXPECT_EQ(store()->getGameFileName(), "save_u1.data");
    EXPECT_EQ(store()->getOrderFileName(), "save0_u1.data");
    addRow("Player", 10001, 7);
    addRow("Item", 300001, 12);
    addRow("Item", 300002, 13);
    addRow("Order", 10001, 3, true);
    store()->saveOrderAllTargetsInBackground();
    store()->saveAllTargetsInBackground(nullptr);
    settle();
    EXPECT_TRUE(exists("save_u1.data"));
    EXPECT_TRUE(exists("save0_u1.data"));

    ASSERT_TRUE(relog());
    ASSERT_NE(row("Player", 10001), nullptr);
    EXPECT_EQ(row("Player", 10001)->version, 7);
    EXPECT_EQ(row("Order", 10001, true)->version, 3);
    EXPECT_EQ(row("Order", 10001), nullptr);  // the files keep their registries apart
    std::vector<int> keys;
    store()->getSaveDataTableKeyIds("Item", keys);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{300001, 300002}));
    EXPECT_EQ(row("Item", 300002)->version, 13);
}

TEST_F(SaveManagerTest, CompletionComesThroughTheMainThreadQueueAndReportsFailure) {
    Completions d;
    store()->loadSaveData();
    addRow("Player", 10001, 1);
    store()->saveAllTargetsInBackground(d.save());
    EXPECT_EQ(d.saves, 0);
    settle();
    EXPECT_EQ(d.saves, 1);
    EXPECT_TRUE(d.onMain);

    store()->saveAllTargetsInBackground(nullptr);  // a save nobody waits for tells nobody
    settle();
    EXPECT_EQ(d.saves, 1);

    // A writable folder that cannot be written to: reported and logged.
    testenv::writeFile(writable() + "blocked", "a file where the folder should be");
    engine::FileUtils::getInstance()->setWritablePath(writable() + "blocked/");
    SaveManager::destroyInstance();
    store()->loadSaveData();
    addRow("Player", 10001, 2);
    store()->saveAllTargetsInBackground(d.save());
    settle();
    EXPECT_EQ(d.failures, 1);
    EXPECT_EQ(d.saves, 1);
    EXPECT_TRUE(engine::logSink().contains("cannot open"));
}

// Saves asked for one after another, before any has landed: each completion
// hears its own save, however many came after it.
TEST_F(SaveManagerTest, EachSavesCompletionReachesTheOneWhoAskedForIt) {
    store()->loadSaveData();
    addRow("Player", 10001, 1);
    Completions field, endOfRun;
    for (int i = 0; i < 3; ++i) store()->saveAllTargetsInBackground(field.save());
    store()->saveAllTargetsInBackground(endOfRun.save());
    settle();
    EXPECT_EQ(field.saves, 3);
    EXPECT_EQ(endOfRun.saves, 1);
    EXPECT_EQ(field.failures + endOfRun.failures, 0);
}

TEST_F(SaveManagerTest, OrderJournalIsReadWithoutAGameFile) {
    store()->loadSaveData();
    addRow("Order", 10001, 5, true);
    store()->saveOrderAllTargetsInBackground();
    settle();
    ASSERT_FALSE(exists("save_u1.data"));
    EXPECT_FALSE(relog());
    ASSERT_NE(row("Order", 10001, true), nullptr);
    EXPECT_EQ(row("Order", 10001, true)->version, 5);
}

TEST_F(SaveManagerTest, UnreadableSavesAreKeptAsideNotOverwritten) {
    struct Case {
        const char* what;
        std::string game;
        std::string order;
    };
    const std::string goodOrder = scrambleText(R"({"Order":{"10001":{"version":4}}})");
    const Case cases[] = {
        {"corrupt", "%%%% not ours", goodOrder},
        {"truncated", scrambleText(R"({"Player":{"10001":{"version":1}}})").substr(0, 20), goodOrder},
        {"foreign JSON", scrambleText(R"([{"Player":1}])"), goodOrder},
        {"no player row", scrambleText(R"({"Item":{"1":{"version":1}}})"), goodOrder},
        {"player row no object", scrambleText(R"({"Player":{"10001":[]}})"), goodOrder},
        {"both damaged", "garbage", "garbage too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::destroyInstance();
        for (const auto& f : filesStartingWith("save")) std::remove((writable() + f).c_str());
        testenv::writeFile(writable() + "save_u1.data", c.game);
        testenv::writeFile(writable() + "save0_u1.data", c.order);
        engine::logSink().clear();

        EXPECT_FALSE(store()->loadSaveData());
        EXPECT_TRUE(engine::logSink().contains("kept aside"));
        std::vector<int> keys;
        store()->getSaveDataTableKeyIds("Item", keys);
        EXPECT_TRUE(keys.empty());  // nothing of the damaged save leaks into the new game
        const std::string kept = store()->getKeptAsideGameFile();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.rfind(writable() + "save_u1.data.bak.", 0), 0u);
        EXPECT_EQ(testenv::readFile(kept), c.game);
        if (c.order == goodOrder) {
            ASSERT_NE(row("Order", 10001, true), nullptr);
            EXPECT_EQ(row("Order", 10001, true)->version, 4);
        } else {
            EXPECT_EQ(testenv::readFile(store()->getKeptAsideOrderFile()), c.order);
        }

        addRow("Player", 10001, 9);
        store()->saveAllTargetsInBackground(nullptr);
        settle();
        EXPECT_EQ(testenv::readFile(kept), c.game);
        EXPECT_TRUE(relog());
    }
}

TEST_F(SaveManagerTest, RowsWithoutAFactoryAreSkippedAndTheRestLoads) {
    testenv::writeFile(writable() + "save_u1.data",
                       scrambleText(R"({"Achievement":{"1":{}},"Player":{"10001":{"version":"x"}},"Item":{"2":3}})"));
    ASSERT_TRUE(store()->loadSaveData());
    EXPECT_EQ(row("Player", 10001)->version, -1);  // wrong kind falls back
    EXPECT_EQ(store()->getSaveDataTarget("Achievement", 1), nullptr);
    EXPECT_EQ(store()->getSaveDataTarget("Item", 2), nullptr);
    EXPECT_TRUE(engine::logSink().contains("\"Achievement\""));
    EXPECT_TRUE(store()->getKeptAsideGameFile().empty());
}

// Rows no record claims (no factory, a factory that refuses the id, as when the
// game's tables cannot be read) go back into every later save as they were,
// until a record takes their key.
TEST_F(SaveManagerTest, RowsNoRecordClaimsAreWrittenBackAsTheyWereLoaded) {
    SaveTargetRegistry::registerFactory("MainTask", [](int id) -> engine::Ref* {
        return id == 2 ? new FakeRow() : nullptr;  // the tables know task 2 only
    });
    testenv::writeFile(writable() + "save_u1.data",
                       scrambleText(R"({"Achievement":{"1":{"state":2,"got":[1,2]},"7":{"n":"林晨\"x"}},)"
                                    R"("MainTask":{"1":{"step":3},"2":{"version":5},"9":{"step":1}},)"
                                    R"("Player":{"10001":{"version":1}}})"));
    ASSERT_TRUE(store()->loadSaveData());
    EXPECT_EQ(store()->getSaveDataTarget("MainTask", 1), nullptr);
    ASSERT_NE(row("MainTask", 2), nullptr);
    EXPECT_TRUE(engine::logSink().contains("kept as they were"));
    const std::string kept[] = {R"("1":{"state":2,"got":[1,2]})", R"("7":{"n":"林晨\"x"})", R"("1":{"step":3})",
                                R"("9":{"step":1})"};
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE(save);
        ASSERT_TRUE(store()->saveAllTargets());
        bool ok = false;
        const std::string text = descrambleText(testenv::readFile(writable() + "save_u1.data"), &ok);
        ASSERT_TRUE(ok);
        for (const auto& k : kept) EXPECT_NE(text.find(k), std::string::npos) << k << " in " << text;
        EXPECT_NE(text.find(R"("2":{"version":5)"), std::string::npos);
        // The previous copy holds them too.
        if (save > 1) {
            SaveDataJson prev;
            prev.initSaveJson("save_u1.data.prev");
            EXPECT_NE(prev.getSaveTableColumnValue("MainTask", 9), nullptr);
            EXPECT_NE(prev.getSaveTableColumnValue("Achievement", 7), nullptr);
        }
    }
    // A record added at a kept row's key, or a key removed, replaces the kept row.
    addRow("MainTask", 9, 8);
    store()->removeSaveDataTarget("Achievement", 1);
    ASSERT_TRUE(store()->saveAllTargets());
    SaveDataJson now;
    now.initSaveJson("save_u1.data");
    EXPECT_EQ(now.getSaveValue("MainTask", 9, "version").asInt(), 8);
    EXPECT_EQ(now.getSaveTableColumnValue("Achievement", 1), nullptr);
    EXPECT_NE(now.getSaveTableColumnValue("Achievement", 7), nullptr);
    EXPECT_NE(now.getSaveTableColumnValue("MainTask", 1), nullptr);
    SaveTargetRegistry::unregisterFactory("MainTask");
}

TEST_F(SaveManagerTest, UserIdDecidesWhereAndWhetherAnythingIsWritten) {
    testenv::writeFile(writable() + "save_.data", scrambleText(R"({"Player":{"10001":{"version":1}}})"));
    user = "";
    Completions d;
    EXPECT_FALSE(store()->loadSaveData());
    addRow("Player", 10001, 1);
    addRow("Order", 10001, 1, true);
    store()->saveAllTargetsInBackground(d.save());
    store()->saveOrderAllTargetsInBackground();
    EXPECT_FALSE(store()->saveAllTargets());
    settle();
    EXPECT_EQ(d.failures, 1);
    EXPECT_EQ(filesStartingWith("save").size(), 1u);  // only the planted one
    EXPECT_TRUE(engine::logSink().contains("no user logged in"));

    user = "../x";
    SaveManager::destroyInstance();
    store()->loadSaveData();
    addRow("Player", 10001, 2);
    addRow("Order", 10001, 2, true);
    EXPECT_TRUE(store()->saveAllTargets());
    store()->saveOrderAllTargetsInBackground();
    settle();
    EXPECT_TRUE(exists("save_%2E%2E%2Fx.data"));
    EXPECT_TRUE(exists("save0_%2E%2E%2Fx.data"));
    EXPECT_EQ(filesStartingWith("save").size(), 3u);
    EXPECT_TRUE(relog());
    EXPECT_EQ(row("Player", 10001)->version, 2);
}

TEST_F(SaveManagerTest, AUserWhoLogsInAfterTheLoadKeepsTheirSave) {
    const std::string saved = scrambleText(R"({"Player":{"10001":{"version":1}}})");
    testenv::writeFile(writable() + "save_u1.data", saved);
    user = "";
    Completions d;
    EXPECT_FALSE(store()->loadSaveData());  // a new game for nobody
    addRow("Player", 10001, 2);
    addRow("Order", 10001, 2, true);
    user = "u1";
    store()->saveAllTargetsInBackground(d.save());
    store()->saveOrderAllTargetsInBackground();
    EXPECT_FALSE(store()->saveAllTargets());
    settle();
    EXPECT_EQ(d.failures, 1);
    EXPECT_EQ(testenv::readFile(writable() + "save_u1.data"), saved);
    EXPECT_FALSE(exists("save0_u1.data"));
}

TEST_F(SaveManagerTest, AWriteThatFailsMidwayIsReportedAndTheOldSaveLoads) {
    using savefile::WriteStep;
    store()->loadSaveData();
    FakeRow* player = addRow("Player", 10001, 1);
    store()->saveAllTargetsInBackground(nullptr);
    settle();
    Completions d;
    int failures = 0;
    for (WriteStep step : {WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
        player->fillFor(2);
        savefile::failWritesAt(step);
        store()->saveAllTargetsInBackground(d.save());
        settle();
        savefile::failWritesAt(WriteStep::None);
        EXPECT_EQ(d.failures, ++failures);
        EXPECT_EQ(d.saves, 0);
        ASSERT_TRUE(relog());
        player = row("Player", 10001);
        EXPECT_EQ(player->version, 1);
        EXPECT_TRUE(player->consistent());
    }
}

TEST_F(SaveManagerTest, OverlappingSavesLandInRequestOrder) {
    store()->loadSaveData();
    FakeRow* player = addRow("Player", 10001, 0);
    FakeRow* order = addRow("Order", 10001, 0, true);
    Completions d;
    for (int v = 1; v <= 40; ++v) {
        player->fillFor(v);
        order->fillFor(1000 + v);
        store()->saveOrderAllTargetsInBackground();
        store()->saveAllTargetsInBackground(d.save());
    }
    settle();
    EXPECT_EQ(d.saves, 40);
    ASSERT_TRUE(relog());
    EXPECT_EQ(row("Player", 10001)->version, 40);
    EXPECT_EQ(row("Order", 10001, true)->version, 1040);
}

TEST_F(SaveManagerTest, LogOutWithAWritePendingLosesNothing) {
    store()->loadSaveData();
    Completions d;
    for (int v = 1; v <= 5; ++v) {
        addRow("Player", 10001, v);
        store()->saveAllTargetsInBackground(d.save());
    }
    SaveManager::destroyInstance();  // workers and queued completions outlive the store
    // The next log-in waits for the writes still on their way.
    ASSERT_TRUE(store()->loadSaveData());
    EXPECT_EQ(row("Player", 10001)->version, 5);
    settle();
    EXPECT_EQ(d.saves, 0);
}

TEST_F(SaveManagerTest, BackgroundLoadBuildsTargetsOnTheMainThread) {
    testenv::writeFile(writable() + "save_u1.data", scrambleText(R"({"Player":{"10001":{"version":6}}})"));
    Completions d;
    store()->loadSaveDataInBackground(d.load());
    settle();
    EXPECT_EQ(d.loads, 1);
    EXPECT_TRUE(d.found);
    EXPECT_TRUE(d.onMain);
    EXPECT_EQ(row("Player", 10001)->version, 6);
}

// A write of an earlier session that outlives the load's wait lands before the
// files are judged, never between the judgement and the move: a good save is
// never set aside as the damaged one it replaced, nor told lost.
TEST_F(SaveManagerTest, AWriteLandingAfterTheWaitIsNeverKeptAsideAsDamaged) {
    store()->loadSaveData();
    addRow("Player", 10001, 7);
    ASSERT_TRUE(store()->saveAllTargets());
    SaveManager::destroyInstance();
    const std::string path = writable() + "save_u1.data";
    const std::string good = testenv::readFile(path);
    testenv::writeFile(path, "damaged");
    engine::setWorkerMode(engine::WorkerMode::Inline);
    Completions d;
    // The wait is over; the late write lands before the load's turn on the main thread.
    store()->loadSaveDataInBackground(d.load());
    EXPECT_TRUE(savefile::writeReserved(path, savefile::reserveWrite(path), good, nullptr, true));
    settle();
    engine::setWorkerMode(engine::WorkerMode::Threaded);
    EXPECT_TRUE(d.found);
    ASSERT_NE(row("Player", 10001), nullptr);
    EXPECT_EQ(row("Player", 10001)->version, 7);
    EXPECT_FALSE(store()->isGameSaveLost());
    EXPECT_EQ(store()->getKeptAsideGameFile(), "");
    EXPECT_EQ(testenv::readFile(path), good);
    EXPECT_TRUE(filesStartingWith("save_u1.data.bak.").empty());
}

// The writer never leaves an empty file, nor a previous copy without the current
// one: a file there with nothing in it lost what it held, and is told as a lost
// save when nothing else loads. A new player has no file at all: nothing is told.
TEST_F(SaveManagerTest, AnEmptyGameFileIsALostSaveAndNoFileANewPlayer) {
    struct Case {
        const char* what;
        const char* current;   // null: none
        const char* previous;  // null: none
        bool lost;
    };
    const Case cases[] = {
        {"no file", nullptr, nullptr, false},
        {"empty, none before", "", nullptr, true},
        {"white space, an empty one before", " \n", "", true},
        {"none, an empty one before", nullptr, "", true},
        {"empty, a damaged one before", "", "garbage", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::destroyInstance();
        for (const auto& f : filesStartingWith("save")) std::remove((writable() + f).c_str());
        if (c.current) testenv::writeFile(writable() + "save_u1.data", c.current);
        if (c.previous) testenv::writeFile(writable() + "save_u1.data.prev", c.previous);
        EXPECT_FALSE(store()->loadSaveData());
        EXPECT_EQ(store()->isGameSaveLost(), c.lost);
        EXPECT_EQ(store()->getKeptAsideGameFile().empty(), !c.current);
        if (c.current) EXPECT_EQ(testenv::readFile(store()->getKeptAsideGameFile()), c.current);
        // Told once: what could not be read is out of the way of the next load.
        EXPECT_FALSE(exists("save_u1.data"));
        EXPECT_FALSE(exists("save_u1.data.prev"));
        SaveManager::destroyInstance();
        store()->loadSaveData();
        EXPECT_FALSE(store()->isGameSaveLost());
    }
}

void removeTree(const std::string& path) {
    nftw(path.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return std::remove(p); }, 8,
         FTW_DEPTH | FTW_PHYS);
}

// A file the load cannot read: a folder in its place, or a read that fails
// as a failing flash sector does (the kernel's memory file answers EIO at 0).
enum class Unreadable { Folder, IoError };
void makeUnreadable(const std::string& path, Unreadable how) {
    if (how == Unreadable::Folder) {
        ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        testenv::writeFile(path + "/inner", "x");
    } else {
        ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0);
    }
}

TEST_F(SaveManagerTest, AFileThatCannotBeReadIsTreatedAsDamagedOnEitherLoad) {
    struct Case {
        const char* what;
        const char* file;
        Unreadable how;
        bool background;
    };
    const Case cases[] = {
        {"game file a folder", "save_u1.data", Unreadable::Folder, false},
        {"game file a folder, worker", "save_u1.data", Unreadable::Folder, true},
        {"game file I/O error", "save_u1.data", Unreadable::IoError, false},
        {"game file I/O error, worker", "save_u1.data", Unreadable::IoError, true},
        {"order file a folder", "save0_u1.data", Unreadable::Folder, false},
        {"order file I/O error, worker", "save0_u1.data", Unreadable::IoError, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::destroyInstance();
        settle();
        for (const auto& f : filesStartingWith("save")) removeTree(writable() + f);
        makeUnreadable(writable() + c.file, c.how);
        engine::logSink().clear();
        Completions d;
        if (c.background) {
            store()->loadSaveDataInBackground(d.load());
            settle();
            EXPECT_EQ(d.loads, 1);
            EXPECT_FALSE(d.found);
        } else {
            EXPECT_FALSE(store()->loadSaveData());
        }
        EXPECT_TRUE(engine::logSink().contains("cannot be read"));
        EXPECT_TRUE(engine::logSink().contains("kept aside"));
        // The slot is free again: the new game's save lands and loads.
        addRow("Player", 10001, 3);
        addRow("Order", 10001, 4, true);
        store()->saveOrderAllTargetsInBackground();
        store()->saveAllTargetsInBackground(d.save());
        settle();
        EXPECT_EQ(d.saves, 1);
        ASSERT_TRUE(relog());
        EXPECT_EQ(row("Player", 10001)->version, 3);
        EXPECT_EQ(row("Order", 10001, true)->version, 4);
    }
}

TEST_F(SaveManagerTest, EachSaveKeepsTheOneBeforeIt) {
    store()->loadSaveData();
    FakeRow* player = addRow("Player", 10001, 1);
    ASSERT_TRUE(store()->saveAllTargets());
    EXPECT_FALSE(exists("save_u1.data.prev"));  // nothing before the first
    for (int v = 2; v <= 3; ++v) {
        player->fillFor(v);
        store()->saveAllTargetsInBackground(nullptr);
        settle();
    }
    SaveDataJson prev;
    prev.initSaveJson("save_u1.data.prev");
    ASSERT_EQ(prev.getReadState(), SaveDataJson::ReadState::Loaded);
    EXPECT_EQ(prev.getSaveValue("Player", 10001, "version").asInt(), 2);
    ASSERT_TRUE(relog());
    EXPECT_EQ(row("Player", 10001)->version, 3);
    EXPECT_TRUE(store()->getRestoredGameFile().empty());
}

TEST_F(SaveManagerTest, ADamagedSaveFallsBackToTheOneBefore) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"truncated", [](const std::string& p) { testenv::writeFile(p, testenv::readFile(p).substr(0, 17)); }},
        {"outside the alphabet", [](const std::string& p) { testenv::writeFile(p, "\x01\x02 not ours"); }},
        {"no player row", [](const std::string& p) { testenv::writeFile(p, scrambleText(R"({"Item":{"1":{}}})")); }},
        {"a folder", [](const std::string& p) { std::remove(p.c_str()); makeUnreadable(p, Unreadable::Folder); }},
        {"gone", [](const std::string& p) { std::remove(p.c_str()); }},
        {"emptied", [](const std::string& p) { testenv::writeFile(p, ""); }},
        {"white space only", [](const std::string& p) { testenv::writeFile(p, "\n \t"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::destroyInstance();
        settle();
        for (const auto& f : filesStartingWith("save")) removeTree(writable() + f);
        store()->loadSaveData();
        FakeRow* player = addRow("Player", 10001, 1);
        ASSERT_TRUE(store()->saveAllTargets());
        player->fillFor(2);
        ASSERT_TRUE(store()->saveAllTargets());
        SaveManager::destroyInstance();
        c.damage(writable() + "save_u1.data");
        engine::logSink().clear();

        ASSERT_TRUE(store()->loadSaveData());
        EXPECT_EQ(row("Player", 10001)->version, 1);
        EXPECT_TRUE(row("Player", 10001)->consistent());
        EXPECT_EQ(store()->getRestoredGameFile(), writable() + "save_u1.data.prev");
        EXPECT_TRUE(engine::logSink().contains("the previous save"));
        // Made the current file again: a start before any save continues it with nothing to tell.
        EXPECT_EQ(testenv::readFile(writable() + "save_u1.data"), testenv::readFile(writable() + "save_u1.data.prev"));
        ASSERT_TRUE(relog());
        EXPECT_EQ(row("Player", 10001)->version, 1);
        EXPECT_TRUE(store()->getRestoredGameFile().empty());
        // The next save takes the current name and keeps the restored one behind it.
        row("Player", 10001)->fillFor(5);
        ASSERT_TRUE(store()->saveAllTargets());
        ASSERT_TRUE(relog());
        EXPECT_EQ(row("Player", 10001)->version, 5);
        EXPECT_TRUE(store()->getRestoredGameFile().empty());
        SaveDataJson prev;
        prev.initSaveJson("save_u1.data.prev");
        EXPECT_EQ(prev.getSaveValue("Player", 10001, "version").asInt(), 1);
    }
}

// A byte changed anywhere in the game file, at seeded places and to seeded
// values: the load never takes it for a good save, but keeps it aside and
// continues the previous one.
TEST_F(SaveManagerTest, ASaveChangedAnywhereFallsBackToTheOneBefore) {
    std::mt19937 random(400);
    store()->loadSaveData();
    FakeRow* player = addRow("Player", 10001, 1);
    addRow("Item", 300001, 12);
    ASSERT_TRUE(store()->saveAllTargets());
    player->fillFor(2);
    ASSERT_TRUE(store()->saveAllTargets());
    SaveManager::destroyInstance();
    const std::string path = writable() + "save_u1.data";
    const std::string good = testenv::readFile(path), previous = testenv::readFile(path + ".prev");
    for (int i = 0; i < 60; ++i) {
        const size_t at = random() % good.size();
        std::string damaged = good;
        do damaged[at] = char(random() & 0xff); while (damaged[at] == good[at]);
        SCOPED_TRACE("byte " + std::to_string(at));
        for (const auto& f : filesStartingWith("save")) std::remove((writable() + f).c_str());
        testenv::writeFile(path, damaged);
        testenv::writeFile(path + ".prev", previous);
        engine::logSink().clear();
        ASSERT_TRUE(relog());
        EXPECT_EQ(row("Player", 10001)->version, 1);
        EXPECT_EQ(store()->getRestoredGameFile(), path + ".prev");
        EXPECT_EQ(testenv::readFile(store()->getKeptAsideGameFile()), damaged);
        SaveManager::destroyInstance();
    }
}

// The fall-back's lines name each file for what it is.
TEST_F(SaveManagerTest, TheFallBacksLinesNameThePreviousCopyAsSuch) {
    const std::string path = writable() + "save_u1.data";
    testenv::writeFile(path, "damaged");
    testenv::writeFile(path + ".prev", "damaged too");
    engine::logSink().clear();
    EXPECT_FALSE(store()->loadSaveData());
    EXPECT_TRUE(engine::logSink().contains("save: the previous copy " + path + ".prev is no readable save either"));
    EXPECT_TRUE(engine::logSink().contains("save: " + path + " is no readable save (7 bytes"));
    // Nothing about the current file with the previous one's size.
    EXPECT_FALSE(engine::logSink().contains("save: " + path + " is no readable save (11 bytes"));
}

TEST_F(SaveManagerTest, ADamagedOrderJournalFallsBackToTheOneBefore) {
    store()->loadSaveData();
    FakeRow* order = addRow("Order", 10001, 1, true);
    store()->saveOrderAllTargetsInBackground();
    settle();
    order->fillFor(2);
    store()->saveOrderAllTargetsInBackground();
    settle();
    SaveManager::destroyInstance();
    testenv::writeFile(writable() + "save0_u1.data", "garbage");
    EXPECT_FALSE(store()->loadSaveData());
    ASSERT_NE(row("Order", 10001, true), nullptr);
    EXPECT_EQ(row("Order", 10001, true)->version, 1);
    EXPECT_EQ(store()->getRestoredOrderFile(), writable() + "save0_u1.data.prev");
    EXPECT_FALSE(store()->getKeptAsideOrderFile().empty());
    EXPECT_FALSE(store()->isOrderJournalLost());
}

// Lost: neither copy reads, paid goods in them are gone. Partly lost: the
// previous copy reads in place of a current one that is damaged, empty or gone,
// so what was paid after it was written is gone.
TEST_F(SaveManagerTest, AnOrderJournalLostWithItsPreviousCopyIsKeptAsideAndSaid) {
    enum Lost { None, Partly, Whole };
    struct Case {
        const char* what;
        const char* journal;   // null: none
        const char* previous;  // null: none
        Lost lost;
    };
    const std::string good = scrambleText(R"({"Order":{"10001":{"version":4}}})");
    const char* const g = good.c_str();
    const Case cases[] = {
        {"both damaged", "garbage", "garbage too", Whole},
        {"damaged, no previous copy", "garbage", nullptr, Whole},
        {"none at all", nullptr, nullptr, None},
        {"none, a damaged previous copy", nullptr, "garbage", Whole},
        {"empty, no previous copy", "", nullptr, Whole},
        {"white space, an empty previous copy", " \n", "", Whole},
        {"none, an empty previous copy", nullptr, "", Whole},
        {"good, a good previous copy", g, g, None},
        {"damaged, a good previous copy", "garbage", g, Partly},
        {"empty, a good previous copy", "", g, Partly},
        {"none, a good previous copy", nullptr, g, Partly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager::destroyInstance();
        for (const auto& f : filesStartingWith("save")) std::remove((writable() + f).c_str());
        if (c.journal) testenv::writeFile(writable() + "save0_u1.data", c.journal);
        if (c.previous) testenv::writeFile(writable() + "save0_u1.data.prev", c.previous);
        engine::logSink().clear();
        store()->loadSaveData();
        EXPECT_EQ(store()->isOrderJournalLost(), c.lost == Whole);
        EXPECT_EQ(store()->isOrderJournalPartlyLost(), c.lost == Partly);
        EXPECT_EQ(engine::logSink().contains("paid goods not yet delivered in it are lost"), c.lost == Whole);
        const bool journalKept = c.journal && c.journal != good;
        const bool previousRead = c.previous && c.previous == good;
        if (journalKept) EXPECT_EQ(testenv::readFile(store()->getKeptAsideOrderFile()), c.journal);
        else EXPECT_EQ(store()->getKeptAsideOrderFile(), "");
        if (c.previous && !previousRead)
            EXPECT_EQ(testenv::readFile(store()->getKeptAsidePreviousOrderFile()), c.previous);
        else EXPECT_EQ(store()->getKeptAsidePreviousOrderFile(), "");
        EXPECT_EQ(exists("save0_u1.data.prev"), previousRead);
        if (c.lost != Whole && (c.journal || c.previous)) {
            ASSERT_NE(row("Order", 10001, true), nullptr);
            EXPECT_EQ(row("Order", 10001, true)->version, 4);
        }
        // The copy read is the current file again: the next load finds nothing lost.
        if (c.lost == Partly) EXPECT_EQ(testenv::readFile(writable() + "save0_u1.data"), good);
        relog();
        EXPECT_FALSE(store()->isOrderJournalLost());
        EXPECT_FALSE(store()->isOrderJournalPartlyLost());
    }
}

namespace {
// A row whose decode asks for both files to be written, as no record of the game does.
class SavingRow : public FakeRow {
public:
    void decode(const rapidjson::Value& row) override {
        FakeRow::decode(row);
        SaveManager::getInstance()->saveOrderAllTargetsInBackground();
        wrote = SaveManager::getInstance()->saveAllTargets();
    }
    static bool wrote;
};
bool SavingRow::wrote = true;
}  // namespace

// The load holds the writers from reading to moving damaged copies aside: a write asked
// for on its own thread meanwhile is refused with a line instead of waiting for itself.
TEST_F(SaveManagerTest, AWriteAskedForDuringTheLoadIsRefusedNotAwaited) {
    engine::setWorkerMode(engine::WorkerMode::Inline);
    SaveTargetRegistry::registerClass<SavingRow>("Item");
    testenv::writeFile(writable() + "save_u1.data",
                       scrambleText(R"({"Player":{"10001":{"version":1}},"Item":{"1":{"version":2}}})"));
    const std::string order = scrambleText(R"({"Order":{"10001":{"version":3}}})");
    testenv::writeFile(writable() + "save0_u1.data", order);
    EXPECT_TRUE(store()->loadSaveData());
    EXPECT_FALSE(SavingRow::wrote);
    EXPECT_TRUE(engine::logSink().contains("save: a write of " + writable() + "save_u1.data asked for while this "
                                           "thread holds the writers for a load is refused"));
    EXPECT_TRUE(engine::logSink().contains("save: a write of " + writable() + "save0_u1.data asked for"));
    EXPECT_EQ(testenv::readFile(writable() + "save0_u1.data"), order);
    // Refused writes count as done: the next load does not wait for them.
    EXPECT_TRUE(savefile::waitForWrites(writable() + "save_u1.data", 0));
    SaveTargetRegistry::registerClass<FakeRow>("Item");
    // Once the load is over, the same writes go through.
    EXPECT_TRUE(store()->saveAllTargets());
    engine::setWorkerMode(engine::WorkerMode::Threaded);
}

}  // namespace

namespace {
// A singleton that is a save target, as the story and task managers are.
class SavedCounter : public engine::Ref, public SaveDataTarget {
public:
    GAME_SAVED_SINGLETON(SavedCounter, "Counter", 7);
    bool init() {
        ++inits;
        return true;
    }
    void decode(const rapidjson::Value& row) override { value = getJsonMember_Int(row, "value", 0); }
    void encode(rapidjson::Value& row, rapidjson::Document& document) override {
        setJsonMember(row, "value", value, document);
    }
    int value = 0;
    int inits = 0;
};
}  // namespace

TEST_F(SaveManagerTest, ASavedSingletonIsTheStoresObject) {
    // None in the store: it is made and handed to the store.
    SavedCounter* made = SavedCounter::getInstance();
    EXPECT_EQ(dynamic_cast<SavedCounter*>(store()->getSaveDataTarget("Counter", 7)), made);
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(SavedCounter::getInstance(), made);
    EXPECT_EQ(made->inits, 1);
    SavedCounter::destroyInstance();
    EXPECT_FALSE(SavedCounter::isInstance());

    // One in the store (a decoded save): that very object comes back, still the store's after destroy.
    made->value = 5;
    SavedCounter* again = SavedCounter::getInstance();
    EXPECT_EQ(again, made);
    EXPECT_EQ(again->value, 5);
    EXPECT_EQ(again->inits, 2);
    SavedCounter::destroyInstance();
    EXPECT_EQ(dynamic_cast<SavedCounter*>(store()->getSaveDataTarget("Counter", 7)), made);
}
