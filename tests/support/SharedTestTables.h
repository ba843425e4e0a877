#pragma once
// Tables the small test sets share: runs of packed tables in the form the
// table store reads (list cells are comma texts, JSON cells JSON texts).
#include <initializer_list>
#include <string>

namespace testtables {

// The two starting members: their types, stars, titles, martial souls and soul spirits.
inline constexpr const char* kMembers = R"(
"Hunshi": {"columnNames": ["keyId","name","fileName","skinName","soundLive","soundDead","hunli","levelMax","mainRole",
    "hunshiType","shopId","attributeBase","attributeVar","attributeUp","wuhunIds","hunhuanDatas","hunjiDatas","hunlingDatas"],
  "600001": [600001,"林晨","hunshi_1","1","live_1","dead_1",100,49,1,1,0,"100,50,20,15,10,20","20,5,2,2,1,2","50,3,2,2,1,2",
    "200001","[]","[]","[]"],
  "600002": [600002,"苏月","hunshi_2","2","live_2","dead_2",0,49,0,1,5,"80,40,10,10,10,10","1,1,1,1,1,1","1,1,1,1,1,1",
    "0","[]","[]","[]"]},
"HunshiType": {"columnNames": ["keyId","name","positionPri"], "1": [1,"强攻",3]},
"HunshiStar": {"columnNames": ["keyId","attInterval"], "1": [1,"0,100"], "2": [2,"100,200"], "3": [3,"200,1000"]},
"HunshiTitle": {"columnNames": ["keyId","name"], "0": [0,"二阶"], "1": [1,"魂师"], "2": [2,"四阶"]},
"JingshenJingjie": {"columnNames": ["keyId","name","jingshenPro"], "1": [1,"灵元境","0,100"], "2": [2,"灵通境","100,100000"]},
"HunshouLevel": {"columnNames": ["keyId","year"], "1": [1,0], "2": [2,100], "3": [3,500]},
"Wuhun": {"columnNames": ["keyId","name","skinName","wuhunSkinName","weaponName","wuhunType","attributeBase","attributeUp"],
  "200001": [200001,"青藤","qingteng","2","qiang",1,"30,0,0,0,0,0","5,0,0,0,0,0"],
  "200002": [200002,"雷鸣锤","leiming","3","chui",2,"30,0,0,0,0,0","5,0,0,0,0,0"]},
"Hunling": {"columnNames": ["keyId","name","yearMax","spiritCost","attributeBase","attributeUp"],
  "300001": [300001,"紫纹蛇",5000,"1,3,7,12,20,30","[[0,0,0,0,0,0],[10,0,0,0,0,0],[20,0,0,0,0,0]]",
    "[[0,0,0,0,0,0],[1,0,0,0,0,0],[2,0,0,0,0,0]]"],
  "300002": [300002,"小兔",999,"1,4,8,12,20,30","[]","[]"]})";

// Soul-spirit levels, soul rings and soul skills.
inline constexpr const char* kSoulParts = R"(
"HunlingLevel": {"columnNames": ["keyId","hunhuanCount"], "1": [1,1], "2": [2,1], "3": [3,2], "4": [4,2], "5": [5,3], "6": [6,3]},
"Hunhuan": {"columnNames": ["keyId","name"], "400001": [400001,"白"], "400002": [400002,"黄"], "400003": [400003,"紫"],
  "400004": [400004,"黑"], "400005": [400005,"红"], "400006": [400006,"金"]},
"Hunji": {"columnNames": ["keyId","name","type","cooldown"], "510001": [510001,"普攻",1,0], "510002": [510002,"缠绕",1,3],
  "510003": [510003,"寄生",1,2], "510004": [510004,"坚韧",2,0]})";

// Fusion recipes and the items the small sets hold (potions, a chest, soul spirits and their fragments).
inline constexpr const char* kFusionsAndItems = R"(
"Ronghe": {"columnNames": ["keyId","wuhunId","hunlingId","hunjiIds"], "1": [1,200001,300001,"[510002,510003,510003]"],
  "2": [2,200001,300002,"[510003]"], "3": [3,200001,300001,"[510004]"]},
"Item": {"columnNames": ["keyId","name","type","useType","texture"], "111002": [111002,"回血丹",1,1,"i1.png"],
  "140001": [140001,"宝箱",6,0,"i2.png"], "120001": [120001,"战斗药",1,3,"i3.png"], "150001": [150001,"功能",5,2,"i4.png"],
  "130001": [130001,"紫纹蛇魂灵",3,0,"h1.png"], "130003": [130003,"小兔魂灵",3,0,"h3.png"],
  "130009": [130009,"无名魂灵",3,0,"h9.png"], "130002": [130002,"紫纹蛇碎片",4,0,"f2.png"],
  "150002": [150002,"功能二",5,2,"i5.png"], "140003": [140003,"空宝箱",6,0,"i6.png"],
  "151001": [151001,"铁锤",2,0,"h1.png"], "151002": [151002,"钢锤",2,0,"h2.png"]})";

// The currencies and the new game's start.
inline constexpr const char* kNewGame = R"(
"Money": {"columnNames": ["keyId","name","maxCount"], "900001": [900001,"金币",999999999], "900004": [900004,"背包",100],
  "900005": [900005,"治疗",10]},
"Init": {"columnNames": ["keyId","spriteId","itemIds","itemCounts","roleIds","positionIds","fightPos","name","duanzaoLevel",
    "duanzaoHammerId"], "1": [1,100001,"111002,900001,0","5,1000,0","600001,600002","2,5","1,2,3,4,5,6","老铁",1,151001]})";

// One table set of the runs, in order.
inline std::string tableSet(std::initializer_list<const char*> runs) {
    std::string text = "{";
    for (const char* run : runs) {
        if (text.size() > 1) text += ",";
        text += run;
    }
    return text + "\n}";
}

}  // namespace testtables
