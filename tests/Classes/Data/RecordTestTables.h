/*
 * Gives record tests a running engine with known game tables. The table text is put together from
 * shared fragments and the tables written here, and SetUp loads it for each test once the engine
 * fixture has started. TearDown removes save factories and both managers, so the next test does
 * not inherit them. Expected numbers in the tests rest on these rows, so changing a row can change
 * results far from here.
 */
#pragma once
#include <memory>
#include <string>

#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveManager.h"
#include "Data/Save/SaveTargetRegistry.h"
#include "SharedTestTables.h"
#include "TableText.h"
#include "TestEnv.h"

// A small table set, in the packed form the table store reads; list cells are
// comma texts and JSON cells JSON texts, as in the data file.
inline const std::string kRecordTables = testtables::tableSet({testtables::kMembers, R"(
"HunlingItem": {"columnNames": ["keyId","hunlingId","year"], "130001": [130001,300001,950], "130003": [130003,300002,100]},
"HunLingSuiPian": {"columnNames": ["keyId","hunlingId","needCount"], "130002": [130002,130001,10]})",
    testtables::kSoulParts, testtables::kFusionsAndItems, R"(
"RoleItem": {"columnNames": ["keyId","type","parameters"], "111002": [111002,1,"1,50"], "111003": [111003,2,"1,10,2,10"],
  "111004": [111004,3,"1,50"], "111005": [111005,4,"0"], "111006": [111006,5,"100"], "111007": [111007,6,"1,100"],
  "111008": [111008,7,"3,5"], "111009": [111009,8,"0"]},
"ChestItem": {"columnNames": ["keyId","typeProbabilitys","kindCount","itemProbabilitys","itemIds","itemCounts","costIds",
    "costCounts","npcProbabilitys","npcIds"],
  "140001": [140001,"0",1,"1","900001","7","0","0","0","0"],
  "140002": [140002,"0",3,"1","111002","2","111002,0,120001","2,5,1","0","0"],
  "140003": [140003,"0,1",1,"0","0","0","0","0","1","2000302"],
  "140004": [140004,"0",2,"1,0","0,111002","0,1","0","0","0","0"]},
"FunctionItem": {"columnNames": ["keyId","type","parameters"], "150001": [150001,1,"1,7,300"], "150002": [150002,2,"1,7,300"]},
"PlayerState": {"columnNames": ["keyId","texture","tip1","tip2"], "1": [1,"s1.png","safe on","safe off"],
  "2": [2,"s2.png","double on","double off"]},
"VillageMap": {"columnNames": ["keyId","name"], "20003": [20003,"落日森林"]},
"ContinuousLogin": {"columnNames": ["keyId","rewardKid","rewardCount"], "1": [1,900001,100], "2": [2,111002,1],
  "3": [3,900001,300]},
"ContinuousTopUp": {"columnNames": ["keyId","condition","rewardKid","rewardCount"], "1": [1,600,900001,1000],
  "2": [2,600,900001,2000], "3": [3,600,900001,3000], "4": [4,600,900001,4000], "5": [5,600,900001,5000],
  "6": [6,600,900001,6000], "7": [7,1200,900001,7000]},
"IArena": {"columnNames": ["keyId","name","moneyType","moneyCount"], "1": [1,"试炼塔",900001,100]},
"IArenaNpc": {"columnNames": ["keyId","arenaId","levelInterval"], "1": [1,1,"1,2"], "2": [2,1,"3,5"]},
"Duanzao": {"columnNames": ["keyId","jingjie","exp","metalExp","costItemIds"], "1": [1,1,100,100,"150010,150099"],
  "2": [2,2,10,10,"150010"]},
"MetalItem": {"columnNames": ["keyId","expMax"], "150010": [150010,500]},
"HammerItem": {"columnNames": ["keyId","name"], "151003": [151003,"铜锤"], "151005": [151005,"金锤"]})",
    testtables::kNewGame});

// Engine runtime plus the small table set and a fresh save store.
class RecordTest : public testenv::EngineTest {
protected:
    // A derived fixture that overrides this has to call it first, or its tests run without engine
    // and tables.
    void SetUp() override {
        testenv::EngineTest::SetUp();
        // Records built from an id read their rows from here; fusing item 130001, for example,
        // yields spirit 300001 with year 950.
        loadTables(kRecordTables);
    }
    // Undoes the setup in reverse: save state first, then tables, then the engine, so both
    // managers are destroyed while the engine is still up.
    void TearDown() override {
        // The registry is static, so a factory left registered would outlive the test. A test that
        // registers one under another table name must remove it itself or add the name here.
        for (const char* table : {"Player", "Hunshi", "Item", "Money", "IArena"})
            SaveTargetRegistry::unregisterFactory(table);
        // The checks allow for tests that did not use a manager or have already destroyed it.
        if (SaveManager::isInstance()) SaveManager::destroyInstance();
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
        testenv::EngineTest::TearDown();
    }
    // Kept apart from SetUp so that a derived fixture or a test can load other table text with the
    // same call.
    static void loadTables(const std::string& text) { testenv::loadTableText(text, "records.data"); }
};
