#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "PrototypeTestSupport.h"
#include "Data/Save/SaveCheck.h"
#include "engine/Log.h"

namespace {

const char kTwoTables[] = R"({
  "Sound": {"101": ["BGM_101.mp3", 101], "columnNames": ["name", "keyId"], "102": ["BGM_102.mp3", 102]},
  "Constant": {"columnNames": ["value", "keyId"], "1": [5, 1]},
  "FightRank": {"columnNames": ["keyId"], "3": [3], "1": [1]}
})";

TEST_F(PrototypeStoreTest, KeyIdsFollowFileOrderAndSkipColumnNames) {
    auto* store = loadText(kTwoTables);
    EXPECT_EQ(store->getAllDataEntityKeyIdsInTable("Sound"), (std::vector<int>{101, 102}));
    EXPECT_EQ(store->getAllDataEntityKeyIdsInTable("FightRank"), (std::vector<int>{3, 1}));
    EXPECT_EQ(store->getDataEntityCountInTable("Sound"), 2);
    EXPECT_EQ(store->getDataEntityCountInTable("Nothing"), 0);
    EXPECT_TRUE(store->getAllDataEntityKeyIdsInTable("Nothing").empty());
}

TEST_F(PrototypeStoreTest, RecordsAreBuiltOnceAndCached) {
    auto* store = loadText(kTwoTables);
    auto* first = store->getDataEntity<SoundData>("Sound", 102);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "BGM_102.mp3");
    EXPECT_EQ(first->getKeyId(), 102);
    EXPECT_EQ(store->getDataEntity("Sound", 102), first);
    EXPECT_EQ(first->getReferenceCount(), 1u);  // the cache's only
    EXPECT_EQ(store->getDataEntity("Sound", 103), nullptr);
    EXPECT_EQ(store->getDataEntity("Nothing", 101), nullptr);
}

TEST_F(PrototypeStoreTest, CachedRecordsAreFoundForKeysCloseTogetherOrFarApart) {
    struct Case {
        const char* what;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"close together", {101, 102, 104, 110}},
        {"far apart", {2000000000, -2000000000, 7, 1000000, -1}},
        {"a long sparse run", [] {
             std::vector<int> k;
             for (int i = 0; i < 3000; ++i) k.push_back(i * 97 - 150000);
             return k;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string json = R"({"Sound": {"columnNames": ["name", "keyId"])";
        for (int k : c.keys) json += ",\"" + std::to_string(k) + "\": [\"s" + std::to_string(k) + ".mp3\", " + std::to_string(k) + "]";
        json += "}}";
        PrototypeDataManager::destoryInstance();
        auto* store = loadText(json);
        std::vector<PrototypeData*> first;
        for (int k : c.keys) first.push_back(store->getDataEntity("Sound", k));
        for (size_t i = 0; i < c.keys.size(); ++i) {
            auto* row = static_cast<SoundData*>(first[i]);
            ASSERT_NE(row, nullptr) << c.keys[i];
            EXPECT_EQ(row->getName(), "s" + std::to_string(c.keys[i]) + ".mp3");
            EXPECT_EQ(store->getDataEntity("Sound", c.keys[i]), row);  // the cached one
        }
        // Keys between and beside the rows are no rows.
        for (int k : {c.keys[0] + 1, c.keys[0] - 1, 0, 2147483647}) {
            if (std::find(c.keys.begin(), c.keys.end(), k) == c.keys.end()) {
                EXPECT_EQ(store->getDataEntity("Sound", k), nullptr) << k;
            }
        }
    }
}

// The table asked last is told by its name's words: names alike in their
// first bytes, of the same length or not, must never be taken for each other.
TEST_F(PrototypeStoreTest, TablesWhoseNamesShareTheirStartAreToldApart) {
    const char* names[] = {"Hunling", "HunlingItem", "HunlingShop", "HunlingLevel", "LuckyDrawHunling"};
    std::string json = "{";
    for (const char* n : names) json += std::string(json.size() > 1 ? "," : "") + "\"" + n + "\": {\"columnNames\": [\"keyId\"], \"1\": [1]}";
    json += "}";
    auto* store = loadText(json);
    std::vector<PrototypeData*> first;
    for (const char* n : names) {
        first.push_back(store->getDataEntity(n, 1));
        ASSERT_NE(first.back(), nullptr) << n;
    }
    for (size_t a = 0; a < first.size(); ++a)
        for (size_t b = a + 1; b < first.size(); ++b) EXPECT_NE(first[a], first[b]);
    for (size_t a = 0; a < first.size(); ++a)
        for (size_t b = 0; b < first.size(); ++b) {
            EXPECT_EQ(store->getDataEntity(names[a], 1), first[a]) << names[a] << " after " << names[b];
            EXPECT_EQ(store->getDataEntity(names[b], 1), first[b]) << names[b] << " after " << names[a];
        }
    // Names one byte off a listed one, at its start, middle or end, or of
    // another size, in every length class the store reads differently.
    const char* strangers[] = {"", "H", "Hu", "Hun", "Hunl", "Hunlin", "hunling", "Hunlinh", "HunlingIte",
                               "HunlingItem ", "HunlingItew", "HunlinxItem", "LuckyDrawHunlinG", "LuckyDrawHunlin",
                               "LuckyDrawHunlingX", "LuckyDrawHunlingItemShop"};
    for (const char* n : strangers) EXPECT_EQ(store->getDataEntity(n, 1), nullptr) << '"' << n << '"';
    // A name held as a text, not a literal, finds the same record.
    for (size_t a = 0; a < first.size(); ++a) EXPECT_EQ(store->getDataEntity(std::string(names[a]), 1), first[a]);
    EXPECT_EQ(store->getDataEntity(names[1], 1), first[1]);
}

// More tables than the store has places for: every table still answers its
// own record, in any order of asking, the crowded-out ones the slow way.
TEST_F(PrototypeStoreTest, EveryTableAnswersWhenTheTablesCrowdTheStore) {
    std::string json = "{";
    for (int i = 0; i < 700; ++i) json += "\"Extra" + std::to_string(i) + "\": {\"columnNames\": [\"keyId\"], \"1\": [1]},";
    std::vector<std::string> names;
    for (const PrototypeTableInfo& info : PrototypeData::getTableManifest()) {
        names.push_back(info.tableName);
        json += "\"" + names.back() + "\": {\"columnNames\": [\"keyId\"], \"7\": [7]},";
    }
    json.back() = '}';
    auto* store = loadText(json);
    std::vector<PrototypeData*> first;
    for (const std::string& n : names) {
        first.push_back(store->getDataEntity(n, 7));
        ASSERT_NE(first.back(), nullptr) << n;
    }
    for (size_t round = 0; round < 2; ++round)
        for (size_t i = 0; i < names.size(); ++i) {
            const size_t at = round == 0 ? i : names.size() - 1 - i;
            EXPECT_EQ(store->getDataEntity(names[at], 7), first[at]) << names[at];
            EXPECT_EQ(store->getDataEntity(names[at], 1), nullptr) << names[at];
        }
}

// What one table is asked in a load: each key, by the name written at the
// call and by the same name held as a text.
struct TableAsk {
    PrototypeDataManager* store;
    const std::string& heldName;
    const std::vector<int>& keys;   // the rows the file lists in the table
    const std::vector<int>& asked;  // those and some that are no rows
    bool inFile;
};

// One function a table, the name a literal at each call: a single function
// for every table would outgrow what the compiler tracks of its variables.
#define SM_ASK_TABLE(Table)                                                                                    \
    __attribute__((noinline)) void ask##Table(const TableAsk& a) {                                           \
        for (int k : a.asked) {                                                                                \
            const bool listed = a.inFile && std::find(a.keys.begin(), a.keys.end(), k) != a.keys.end();        \
            PrototypeData* written = a.store->getDataEntity(#Table, k);                                        \
            EXPECT_EQ(written, a.store->getDataEntity(a.heldName, k)) << #Table << " " << k;                   \
            EXPECT_EQ(written != nullptr, listed) << #Table << " " << k;                                       \
            if (written) EXPECT_EQ(written, a.store->getDataEntity<PrototypeData>(#Table, k)) << #Table << " " << k; \
        }                                                                                                      \
    }
PROTOTYPE_TABLES(SM_ASK_TABLE)
#undef SM_ASK_TABLE

#define SM_ASK_ENTRY(Table) &ask##Table,
void (*const kAskTable[])(const TableAsk&) = {PROTOTYPE_TABLES(SM_ASK_ENTRY)};
#undef SM_ASK_ENTRY

// Every record table asked by the name written at the call answers what the
// same name held as a text answers, through a reload that changes its keys,
// drops some tables and crowds the store with others.
TEST_F(PrototypeStoreTest, NamesWrittenAtTheCallAnswerAsHeldNamesThroughReloads) {
    std::vector<std::string> names;
    for (const PrototypeTableInfo& info : PrototypeData::getTableManifest()) names.push_back(info.tableName);
    ASSERT_EQ(names.size(), std::size(kAskTable));
    struct Load {
        const char* what;
        std::vector<int> keys;
        bool everyOther;  // only every other record table is in the file
        int extras;
    };
    const Load loads[] = {
        {"keys close together", {1, 2, 5}, false, 0},
        {"keys far apart, half the tables, a crowd of others", {-2000000000, 7, 1999999999}, true, 700},
        {"close again", {3, 4}, false, 0},
    };
    PrototypeDataManager* store = nullptr;
    for (const Load& load : loads) {
        SCOPED_TRACE(load.what);
        std::string json = "{";
        for (int i = 0; i < load.extras; ++i)
            json += "\"Extra" + std::to_string(i) + "\": {\"columnNames\": [\"keyId\"], \"1\": [1]},";
        for (size_t t = 0; t < names.size(); ++t) {
            if (load.everyOther && t % 2 == 1) continue;
            json += "\"" + names[t] + "\": {\"columnNames\": [\"keyId\"]";
            for (int k : load.keys) json += ",\"" + std::to_string(k) + "\": [" + std::to_string(k) + "]";
            json += "},";
        }
        json.back() = '}';
        if (!store) store = loadText(json);
        else store->initDataMap(writeData(json));
        std::vector<int> asked = load.keys;
        for (int k : {0, 6, -1, 2147483647}) asked.push_back(k);
        for (int round = 0; round < 2; ++round)  // building, then cached
            for (size_t t = 0; t < names.size(); ++t)
                kAskTable[t](TableAsk{store, names[t], load.keys, asked, !(load.everyOther && t % 2 == 1)});
    }
}

TEST_F(PrototypeStoreTest, ConstantIsNotIndexedAndTablesWithoutClassGiveNoRecord) {
    auto* store = loadText(kTwoTables);
    EXPECT_TRUE(store->getAllDataEntityKeyIdsInTable("Constant").empty());
    EXPECT_EQ(store->getDataEntity("Constant", 1), nullptr);
    EXPECT_EQ(store->getDataEntity("FightRank", 1), nullptr);
    EXPECT_EQ(store->getAllDataEntityKeyIdsInTable("FightRank").size(), 2u);
}

TEST_F(PrototypeStoreTest, NegativeKeyIdsAreSignedDecimals) {
    auto* store = loadText(R"({"Sound": {"columnNames": ["name", "keyId"], "-1": ["none.mp3", -1]}})");
    auto* row = store->getDataEntity<SoundData>("Sound", -1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getName(), "none.mp3");
    EXPECT_EQ(row->getKeyId(), -1);
}

TEST_F(PrototypeStoreTest, RowNamesThatAreNoKeyIdAreSkippedWithALogLine) {
    auto* store = loadText(
        R"({"Sound": {"columnNames": ["name", "keyId"], "007": ["a", 7], "x": ["b", 0], "8": ["c", 8], "8": ["d", 8]}})");
    EXPECT_EQ(store->getAllDataEntityKeyIdsInTable("Sound"), (std::vector<int>{8}));
    EXPECT_EQ(store->getDataEntity<SoundData>("Sound", 8)->getName(), "c");
    EXPECT_TRUE(engine::logSink().contains("\"007\""));
    EXPECT_TRUE(engine::logSink().contains("appears twice"));
}

// Cells typed as the file holds them, seen through a string and an int column.
TEST_F(PrototypeStoreTest, CellTyping) {
    struct Case {
        const char* cell;
        const char* asString;
        int asInt;
    } cases[] = {
        {"\"5\"", "5", 5},          {"7", "7", 7},         {"2.5", "2.5", 2},      {"true", "-1", -1},
        {"null", "-1", -1},         {"[1]", "-1", -1},     {"{}", "-1", -1},       {"3000000000", "-1", -1},
        {"-2.9", "-2.9", -2},       {"1e2", "100", 100},
    };
    for (const auto& c : cases) {
        PrototypeDataManager::destoryInstance();
        std::string json = std::string(R"({"PlayerState": {"columnNames": ["texture", "tip1", "tip2", "keyId"], "1": [)") +
                           c.cell + ",\"\",\"\"," + c.cell + "]}}";
        auto* row = loadText(json)->getDataEntity<PlayerStateData>("PlayerState", 1);
        ASSERT_NE(row, nullptr) << c.cell;
        EXPECT_EQ(row->getTexture(), c.asString) << c.cell;
        EXPECT_EQ(row->getKeyId(), c.asInt) << c.cell;
    }
}

TEST_F(PrototypeStoreTest, ShortRowsAndNonArrayRowsReadTheFallback) {
    auto* store = loadText(R"({"FightConst": {"columnNames": ["value", "keyId"], "1": [9], "2": "broken"}})");
    auto* shortRow = store->getDataEntity<FightConstData>("FightConst", 1);
    ASSERT_NE(shortRow, nullptr);
    EXPECT_EQ(shortRow->getValue(), 9);
    EXPECT_EQ(shortRow->getKeyId(), -1);
    auto* broken = store->getDataEntity<FightConstData>("FightConst", 2);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getValue(), -1);
    EXPECT_TRUE(engine::logSink().contains("no array of cells"));
}

TEST_F(PrototypeStoreTest, MissingColumnsAreLoggedAndReadAsNone) {
    auto* store = loadText(R"({"Init": {"columnNames": ["keyId", "name"], "1": [1, "a"]}})");
    auto* row = store->getDataEntity<InitData>("Init", 1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getName(), "a");
    EXPECT_EQ(row->getRoleIds(), (std::vector<int>{0}));
    EXPECT_EQ(row->getSpriteId(), 0);
    EXPECT_TRUE(engine::logSink().contains("Prototype table Init lacks the column roleIds"));
}

// Every damaged file completes the load with empty tables and one log line,
// whether it carries its check value or not.
TEST_F(PrototypeStoreTest, DamagedFilesGiveEmptyTables) {
    struct Case {
        const char* what;
        std::string bytes;  // written as they stand, and again with their check value
        const char* logged;
    } cases[] = {
        {"empty", "", "missing or empty"},
        // Twelve bytes scramble without padding, so the stray character ends a broken group.
        {"one character after the last group", scrambleText("{\"Sound\":{}}") + kScrambleAlphabet[1] + "=",
         "does not decode"},
        {"not scrambled JSON", "{\"Sound\":{}}", "GetParseError"},
        {"truncated", scrambleText("{\"Sound\": {\"columnNames\": [\"name\""), "GetParseError"},
        {"root is an array", scrambleText("[1, 2]"), "no object of tables"},
        {"table is no object", scrambleText("{\"Sound\": [1]}"), "Sound is no object"},
        {"100,000 unclosed [", scrambleText("{\"Sound\": " + std::string(100000, '[')), "nests deeper than 256"},
        {"100,000 nested [ closed", scrambleText("{\"Sound\": " + std::string(100000, '[') + std::string(100000, ']') + "}"),
         "nests deeper than 256"},
        {"257 levels", scrambleText("{\"Sound\": " + std::string(256, '[') + std::string(256, ']') + "}"),
         "nests deeper than 256"},
    };
    for (const auto& c : cases) {
        for (bool sealed : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (sealed ? ", with its check value" : ""));
            if (sealed && c.bytes.empty()) continue;
            PrototypeDataManager::destoryInstance();
            engine::logSink().clear();
            std::string path = writable() + "damaged.data";
            testenv::writeFile(path, sealed ? sealedWord(c.bytes) : c.bytes);
            auto* store = PrototypeDataManager::getInstance();
            store->initDataMap(path);
            EXPECT_TRUE(store->getAllDataEntityKeyIdsInTable("Sound").empty());
            EXPECT_EQ(store->getDataEntity("Sound", 101), nullptr);
            EXPECT_TRUE(engine::logSink().contains(c.logged));
            EXPECT_EQ(engine::logSink().contains("has no check value"), !sealed && !c.bytes.empty());
            if (sealed) EXPECT_FALSE(store->lastLoadWasDamaged());
        }
    }
}

// Every table file is packed with its check value. The file as packed is
// whole. Tables from a file without the check value, or with any byte changed
// into another of the alphabet, the ending's "=" too, are damaged game data: a
// line names the file, and the tables load as they decode. Such a file that
// gives no tables at all is unreadable (nothing of it is used), with the line.
TEST_F(PrototypeStoreTest, AChangedByteAnywhereFailsTheCheckValue) {
    // Three lengths, so that the scrambled text ends with no pad, one and two.
    for (const char* extra : {"", " ", "  "}) {
        const std::string plain = std::string(kTwoTables) + extra;
        const std::string packed = savecheck::sealedText(plain.data(), plain.size(), true);
        SCOPED_TRACE(packed.substr(packed.size() - savecheck::kSealSize - 3));
        enum Tables { None, Some, AsTheyDecode };
        struct Case {
            std::string what;
            std::string bytes;
            const char* logged;  // null: whole
            Tables tables;
        };
        const char* fails = "fails its check value: it was changed after it was packed";
        const char* missing = "has no check value";
        std::vector<Case> cases = {
            {"as packed", packed, nullptr, Some},
            {"with a line end", packed + "\n", nullptr, Some},
            {"with blanks around it", " \r\n" + packed + "\n\n", nullptr, Some},
            {"without its check value", scrambleText(plain), missing, Some},
            {"without its check value, with a line end", scrambleText(plain) + "\n", missing, Some},
            {"cut in half", packed.substr(0, packed.size() / 2), missing, None},
        };
        const size_t n = packed.size(), seal = n - savecheck::kSealSize;
        for (size_t at : {size_t(0), size_t(1), n / 3, n / 2, seal - 2, seal - 1, seal, seal + 1, n - 1}) {
            std::string bytes = packed;
            bytes[at] = bytes[at] == 'A' ? 'B' : 'A';
            // A changed "=" or digit of the ending ("A" and "B" are no hex digits) leaves a
            // word without a check value. Its text ends at the first "=" left: with the
            // ending's gone and no pad, the ending decodes after the tables into no JSON.
            const bool runsOn = at == seal && packed[seal - 1] != '=';
            cases.push_back({"byte " + std::to_string(at) + " of " + std::to_string(n), bytes,
                             at >= seal ? missing : fails, at < seal ? AsTheyDecode : runsOn ? None : Some});
        }
        // The ending's "=" changed to a digit and its last digit dropped: sixteen
        // characters that decode to twelve bytes after the tables, or after a pad
        // an ending of another value.
        {
            std::string bytes = packed;
            bytes[seal] = '9';
            bytes.pop_back();
            const bool padded = packed[seal - 1] == '=';
            cases.push_back({"the ending turned into characters of the word", bytes, padded ? fails : missing,
                             padded ? Some : None});
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            PrototypeDataManager::destoryInstance();
            engine::logSink().clear();
            const std::string path = writable() + "Prototype.data";
            testenv::writeFile(path, c.bytes);
            auto* store = PrototypeDataManager::getInstance();
            store->initDataMap(path);
            EXPECT_EQ(store->lastLoadWasDamaged(), c.logged == fails || (c.logged == missing && c.tables == Some));
            EXPECT_EQ(engine::logSink().contains("prototype data file \"" + path + "\" fails its check value"),
                      c.logged == fails);
            EXPECT_EQ(engine::logSink().contains("prototype data file \"" + path + "\" has no check value"),
                      c.logged == missing);
            if (c.tables == Some) EXPECT_NE(store->getDataEntity("Sound", 102), nullptr);
            if (c.tables == None) EXPECT_FALSE(store->lastLoadGaveTables());
        }
    }
}

// A JSON cell's text is parsed without recursion however deep it nests; the
// file itself may nest 256 levels.
TEST_F(PrototypeStoreTest, DeeplyNestedJsonCellsLoadWithoutOverflowingTheStack) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string allowed = std::string(250, '[') + std::string(250, ']');
    auto* store = loadText("{\"Sound\": {\"columnNames\": [\"name\", \"keyId\"], \"101\": [" + allowed +
                           ", 101], \"102\": [\"b.mp3\", 102]}, \"FightFormation\": {\"columnNames\": "
                           "[\"positionDatas\", \"keyId\"], \"1\": [\"" + deep + "\", 1]}}");
    ASSERT_NE(store->getDataEntity<SoundData>("Sound", 101), nullptr);
    EXPECT_EQ(store->getDataEntity<SoundData>("Sound", 101)->getName(), "-1");
    EXPECT_EQ(store->getDataEntity<SoundData>("Sound", 102)->getName(), "b.mp3");
    auto* formation = store->getDataEntity<FightFormationData>("FightFormation", 1);
    ASSERT_NE(formation, nullptr);
    EXPECT_TRUE(formation->getPositionDatas().IsArray());
}

TEST_F(PrototypeStoreTest, BackgroundLoadTellsTheDelegateOnTheNextFrame) {
    engine::setWorkerMode(engine::WorkerMode::Inline);
    CountingDelegate delegate;
    auto* store = PrototypeDataManager::getInstance();
    store->initDataMapBackground(&delegate, writeData(kTwoTables));
    EXPECT_EQ(delegate.calls, 0);
    EXPECT_TRUE(store->isLoading());
    // The worker's findings are not the store's before completion.
    EXPECT_TRUE(store->getAllDataEntityKeyIdsInTable("Sound").empty());
    engine::host::step();
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_FALSE(store->isLoading());
    EXPECT_EQ(store->getDataEntityCountInTable("Sound"), 2);
    engine::host::stepFrames(3);
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_EQ(engine::jni::detachCount() > 0, true);
}

TEST_F(PrototypeStoreTest, ThreadedLoadOfAMissingFileStillCompletes) {
    CountingDelegate delegate;
    auto* store = PrototypeDataManager::getInstance();
    store->initDataMapBackground(&delegate, "NoSuchFile.data");
    ASSERT_TRUE(engine::host::runUntil([&] { return delegate.calls > 0; }, 100000000));
    EXPECT_EQ(delegate.calls, 1);
    EXPECT_TRUE(store->getAllDataEntityKeyIdsInTable("Sound").empty());
    EXPECT_TRUE(engine::logSink().contains("missing or empty"));
}

TEST_F(PrototypeStoreTest, StoreDestroyedDuringALoadHearsNothing) {
    CountingDelegate delegate;
    PrototypeDataManager::getInstance()->initDataMapBackground(&delegate, writeData(kTwoTables));
    PrototypeDataManager::destoryInstance();
    engine::host::runUntil([] { return engine::liveWorkers() == 0; }, 100000000);
    engine::host::stepFrames(2);
    EXPECT_EQ(delegate.calls, 0);
    EXPECT_FALSE(PrototypeDataManager::isInstance());
}

// A reload answers from its own file only: no key list, column or record of
// the first load survives it, while a record handed out before stays readable.
TEST_F(PrototypeStoreTest, SecondLoadStartsFromNothing) {
    auto* store = loadText(kTwoTables);
    auto* before = store->getDataEntity<SoundData>("Sound", 101);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(store->getDataEntity("Sound", 102), nullptr);
    store->initDataMap(writeData(R"({"Sound": {"columnNames": ["keyId", "name"], "5": [5, "five"], "101": [101, "new.mp3"]},
                                      "Buff": {"columnNames": ["name", "keyId"], "1": ["b", 1]}})"));
    EXPECT_EQ(store->getAllDataEntityKeyIdsInTable("Sound"), (std::vector<int>{5, 101}));
    EXPECT_TRUE(store->getAllDataEntityKeyIdsInTable("FightRank").empty());  // only the first file had it
    EXPECT_EQ(store->getDataEntity("Sound", 102), nullptr);                  // a stale key
    auto* after = store->getDataEntity<SoundData>("Sound", 101);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->getName(), "new.mp3");  // read by the new file's column positions
    ASSERT_NE(store->getDataEntity<SoundData>("Sound", 5), nullptr);
    EXPECT_EQ(store->getDataEntity<SoundData>("Sound", 5)->getName(), "five");
    ASSERT_NE(store->getDataEntity<BuffData>("Buff", 1), nullptr);  // a new table enters
    EXPECT_EQ(before->getName(), "BGM_101.mp3");  // still alive for whoever held it

    // A background reload of the first file, as a new hub after a log-out asks it.
    CountingDelegate delegate;
    engine::setWorkerMode(engine::WorkerMode::Inline);
    store->initDataMapBackground(&delegate, writeData(kTwoTables, "First.data"));
    engine::host::stepFrames(2);
    ASSERT_EQ(delegate.calls, 1);
    EXPECT_EQ(store->getAllDataEntityKeyIdsInTable("Sound"), (std::vector<int>{101, 102}));
    EXPECT_TRUE(store->getAllDataEntityKeyIdsInTable("Buff").empty());
    EXPECT_EQ(store->getDataEntity("Buff", 1), nullptr);
    EXPECT_EQ(store->getDataEntity("Sound", 5), nullptr);
    ASSERT_NE(store->getDataEntity<SoundData>("Sound", 102), nullptr);
    EXPECT_EQ(store->getDataEntity<SoundData>("Sound", 101)->getName(), "BGM_101.mp3");
}

}  // namespace
