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

inline const std::string kEventTables = testtables::tableSet({testtables::kMembers, R"(
"HunlingItem": {"columnNames": ["keyId","hunlingId","year"], "130001": [130001,300001,950]})",
    testtables::kSoulParts, R"(
"Ronghe": {"columnNames": ["keyId","wuhunId","hunlingId","hunjiIds"], "1": [1,200001,300001,"[510002,510003,510003]"],
  "2": [2,200001,300002,"[510003]"]},
"Item": {"columnNames": ["keyId","name","type","useType","texture"], "111002": [111002,"回血丹",1,1,"i1.png"],
  "140001": [140001,"宝箱",6,0,"i2.png"], "120001": [120001,"战斗药",1,3,"i3.png"], "150001": [150001,"功能",5,2,"i4.png"],
  "151001": [151001,"铁锤",2,0,"h1.png"], "151002": [151002,"钢锤",2,0,"h2.png"]})",
    testtables::kNewGame, R"(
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
