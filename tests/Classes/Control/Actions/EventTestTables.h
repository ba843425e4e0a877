/*
 * Joins shared table pieces with rows written here into one table text and gives it to the test
 * loader under the name events.data. The text is built once as a global and loading is a separate
 * call, so a test that needs these rows has to load them before it reads a table.
 */
#pragma once
// A small table set for the event and fight tests, in the packed form the
// table store reads; list cells are comma texts, JSON cells JSON texts.
#include <memory>
#include <string>

#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "SharedTestTables.h"
#include "TableText.h"

namespace eventtest {

// The comma lists of a row run in parallel: in enemy team 3 the second entries belong together,
// 100 with item 900001 and count 250. A row's key repeats its keyId.
inline const std::string kEventTables = testtables::tableSet({testtables::kMembers, R"(
"HunlingItem": {"columnNames": ["keyId","hunlingId","year"], "130001": [130001,300001,950]})",
    testtables::kSoulParts, testtables::kFusionsAndItems, testtables::kNewGame, R"(
"HammerItem": {"columnNames": ["keyId","name","effect","scoreRate"], "151001": [151001,"铁锤",1,1.0], "151002": [151002,"钢锤",2,1.2]},
"VillageEnemyTeam": {"columnNames": ["keyId","enemyIds","positionIds","dropPros","dropItemIds","dropItemCounts"],
  "1": [1,"1","1","0","111002","1"], "2": [2,"1","1","100,0","0,111002","0,4"], "3": [3,"1","1","0,100","0,900001","0,250"],
  "4": [4,"1","1","100,0","111002","1,1"]},
"NpcFight": {"columnNames": ["keyId","type","roleIds","positionIds","itemIds","itemCounts","dropPros","dropItemIds","dropItemCounts",
    "bgmId","canResurrection","playSoundEfeect"],
  "10": [10,2,"1","1","","","100,0","0,111002","0,1",305,0,0], "11": [11,1,"1","1","","","0,100","0,111002","0,2",306,1,1]},
"IArenaNpc": {"columnNames": ["keyId","arenaId","levelInterval","dropPros","dropItemIds","dropItemCounts"],
  "1": [1,2,"1,5","0,100","0,111002","0,6"], "2": [2,2,"6,10","100","0","0"]})"});

inline void loadEventTables() { testenv::loadTableText(kEventTables, "events.data"); }

}  // namespace eventtest
