/*
 * Gives each task test a small running game without its real field map. SetUp loads the tables,
 * puts a player in the hub, starts the services and then begins recording, so that events and
 * service calls land as text lines in one ordered trace. Tests push tasks along with notice() or a
 * posted event and compare lines from trace() or only(). A test that needs icons makes its fake
 * map current itself, and TearDown clears that pointer and destroys the managers so that no state
 * reaches the next test.
 */
#pragma once
// The task tests' bench: small task tables, a hub holding a saved player, a
// field map that records the icons it is given, and one trace of the events
// and the outside services (toasts, story tips, analytics).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RankEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Session/GameSession.h"
#include "Control/Task/AchievementManager.h"
#include "Control/Task/TaskHooks.h"
#include "Control/Task/TaskManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Save/SaveManager.h"
#include "EventRecorder.h"
#include "ServiceTaps.h"
#include "TableText.h"
#include "TestEnv.h"
#include "engine/Random.h"

namespace tasktest {

// Tests quote these numbers, so a changed row changes expected results. The main chain runs 1, 2,
// 3, 5; there is no row 4, and no row leads to 6. Main 5, branch 2201, forging 4003 and
// achievement 9 have kinds that make no item. A prerequisite such as "1,5" means task 1 in state
// 5, and an actor id is its map's id times 100 plus a number, as in 2000203 on map 20002.
inline const char* kTaskTables = R"({
"VillageMap": {"columnNames": ["keyId","name","parentMapId","mapType","shopType"],
  "20002": [20002,"青石村",20002,0,0], "20003": [20003,"临川城外",20003,0,0], "20004": [20004,"杂货铺",20003,1,1]},
"Item": {"columnNames": ["keyId","name","type","useType","texture"], "111002": [111002,"回血丹",1,1,"i1.png"],
  "150010": [150010,"玄铁",4,0,"i2.png"]},
"Money": {"columnNames": ["keyId","name","maxCount"], "900001": [900001,"金币",999999999], "900004": [900004,"背包",100]},
"MainTask": {"columnNames": ["keyId","name","conditionType","conditions","counts","conditionAny","dataType","costIds",
    "costCounts","rewardIds","rewardCounts","dispatchNpcs","dispatchExits","submitNpcs","submitExits","targetNpcs","nextTaskId"],
  "1": [1,"初出茅庐",7,"20003","1",0,0,"0","0","900001","100","2000201","2000201","2000202","0","2000301",2],
  "2": [2,"回话",4,"2000202","1",0,0,"0","0","0","0","2000202","0","2000202","0","0",3],
  "3": [3,"小试牛刀",5,"1,1,-1,20003,-1","2",0,0,"0","0","900001","300","2000202","0","2000202","0","2000301",5],
  "5": [5,"断章",42,"1","1",0,0,"0","0","0","0","0","0","0","0","0",0],
  "6": [6,"捕捉",3,"600001,-1,20002","1",0,0,"0","0","0","0","0","0","2000202","0","0",0]},
"BranchTask": {"columnNames": ["keyId","name","conditionType","conditions","counts","conditionAny","dataType","costIds",
    "costCounts","rewardIds","rewardCounts","dispatchNpcs","dispatchExits","submitNpcs","submitExits","targetNpcs",
    "conditions_mtask","conditions_btask"],
  "2001": [2001,"拜访",4,"2000203","1",0,0,"0","0","111002","1","2000203","0","2000203","0","0","1,5","0"],
  "2002": [2002,"杂货铺的消息",7,"20004","1",0,0,"0","0","900001","200","2000203","0","2000203","0","0","0","2001,5"],
  "2101": [2101,"玄铁",2,"1,150010","2",0,1,"150010","2","900001","50","0","0","2000203","0","0","0","0"],
  "2201": [2201,"坏行",42,"1","1",0,0,"0","0","0","0","0","0","0","0","0","0","0"]},
"DailyTask": {"columnNames": ["keyId","name","conditionType","conditions","counts","conditionAny","dataType","costIds",
    "costCounts","rewardIds","rewardCounts","conditions_mtask","conditions_btask"],
  "3001": [3001,"采购",12,"111002","10",0,0,"0","0","900001","300","0","0"],
  "3002": [3002,"玄铁",2,"1,150010","1",0,1,"0","0","900001","10","0","0"],
  "3003": [3003,"问候",4,"2000201","1",0,0,"0","0","900001","20","0","0"]},
"ForgingTask": {"columnNames": ["keyId","name","conditionType","conditions","counts","conditionAny","dataType","costIds",
    "costCounts","rewardIds","rewardCounts","level","duanzaoExp"],
  "4001": [4001,"玄铁委托",2,"1,150010","2",0,1,"150010","2","900001","500",1,50],
  "4002": [4002,"招募",2,"1,111002","1",0,1,"111002","1","600001","1",1,10],
  "4003": [4003,"坏行",5,"1","1",0,1,"0","0","0","0",1,0]},
"Achievement": {"columnNames": ["keyId","name","des","conditionType","conditions","count","score","rewardIds","rewardCounts"],
  "2": [2,"健谈","",13,"0",2,10,"900001","100"],
  "1": [1,"初战告捷","",11,"1,1,-1,-1",1,20,"0","0"],
  "3": [3,"起步","",16,"1,2",2,30,"111002","1"],
  "4": [4,"开局","",23,"0",0,0,"0","0"],
  "9": [9,"坏行","",99,"0",1,5,"0","0"]}
})";

using eventtest::joined;

// Writes drops as id, x and count joined by commas, for example "150010x-2,900001x500"; a negative
// count is something taken. An empty list gives "".
inline std::string dropsText(const engine::Vector<DropItemDataManager*>& drops) {
    std::string s;
    for (auto* d : drops) s += (s.empty() ? "" : ",") + std::to_string(d->getItemId()) + "x" + std::to_string(d->getItemCount());
    return s;
}

// A field map with a fixed set of actors; keeps the icon entries it is given.
class FakeFieldMap : public TaskFieldMap {
public:
    // Public so that tests can move the player by plain assignment. Changing mapId or actors posts
    // no event, so icons follow only at the next state change or posted notice.
    int mapId = 20002;
    std::set<TaskActor> actors;
    // actor -> "type,id,kind" -> icon id
    std::map<TaskActor, std::map<std::string, int>> icons;

    int getMapId() const override { return mapId; }
    bool hasActor(const TaskActor& a) const override { return actors.count(a) != 0; }
    void addTaskIcon(const TaskActor& a, int type, int id, int kind, int iconId) override {
        // One entry per type, id and kind: adding the same one again replaces its icon, so a test
        // cannot see duplicates.
        icons[a][joined({type, id, kind})] = iconId;
    }
    // Removing from an actor without icons leaves an empty entry behind, which iconsOf() reports
    // the same way as no entry.
    void removeTaskIcon(const TaskActor& a, int type, int id, int kind) override { icons[a].erase(joined({type, id, kind})); }
    // Returns icon ids in the text order of their keys, where "1,10" comes before "1,2", not in
    // the order they were added. The lookup uses find because operator[] would insert and cannot
    // be used in a const method.
    std::vector<int> iconsOf(int spriteType, int id) const {
        std::vector<int> out;
        auto it = icons.find({spriteType, id});
        if (it != icons.end())
            for (auto& kv : it->second) out.push_back(kv.second);
        return out;
    }
};

// Posts an event that needs no arguments. autorelease() hands the new object's reference to the
// pool, so it lives through happen() and is freed when the pool is cleared.
template <class E>
void eventtest_post() {
    auto* e = new E();
    e->autorelease();
    e->happen();
}

// The row of a save target as compact JSON ("" without one); for tests outside the fixture too.
std::string TaskTest_rowText(const std::string& table, int keyId);

// Base fixture for the task tests. It leaves the managers to be created on first use, and a
// derived SetUp must call this one first, since task items are built from the tables loaded here.
class TaskTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        // A fixed seed makes random choices the same in each run.
        engine::seedRandom(25);
        testenv::loadTableText(kTaskTables, "tasks.data");
        player = PlayerDataManager::create();
        player->setPlayerType(PLAYER_TYPE_SELF);
        DataManager::getInstance()->setPlayerDataManager(player);
        services = std::make_unique<servicetest::GameServices>();
        // Comes after the services, because the taps set in listen() sit in front of the hooks as
        // they stand at that moment.
        listen();
    }
    void TearDown() override {
        // First, because the current map is usually a member of the test and is destroyed soon
        // after this method.
        TaskFieldMap::setCurrent(nullptr);
        services.reset();
        recorder.reset();
        TaskManager::destroyInstance();
        AchievementManager::destroyInstance();
        // Destroyed only if it exists; the table store below is handled the same way.
        if (SaveManager::isInstance()) SaveManager::destroyInstance();
        GameSession::end();
        // Clears the hooks, which are global and would otherwise carry this test's taps into the
        // next one.
        eventhooks::reset();
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
        testenv::EngineTest::TearDown();
    }

    void listen() {
        recorder = std::make_unique<eventtest::EventRecorder>();
        recorder->listen<AchievementScoreRankChangeEvent>("AchievementScoreRankChangeEvent",
                                                          [](AchievementScoreRankChangeEvent* e) {
                                                              return std::to_string(e->getScore());
                                                          });
        // The line ends in " tips" when the event asks for reward tips, so a test that compares
        // the whole line checks that flag too.
        recorder->listen<AddDropItemsEvent>("AddDropItemsEvent", [](AddDropItemsEvent* e) {
            return dropsText(e->getDropItemList()) + (e->getIsShowRewardTips() ? " tips" : "");
        });
        // The taps below capture this vector by reference, so they may be called only while the
        // recorder is alive.
        auto& lines = recorder->lines;
        // The game's own toasts and analytics, each noted in the trace first.
        servicetest::tap(eventhooks::showTaskTips, [&lines](const std::string& t) { lines.push_back("taskTips " + t); });
        // The float argument is left out of the line, so tests do not depend on it.
        servicetest::tap(eventhooks::showTips, [&lines](const std::string& t, float) { lines.push_back("tips " + t); });
        servicetest::tap(eventhooks::showSideTips,
                         [&lines](const std::string& t, float) { lines.push_back("sideTips " + t); });
        servicetest::tap(eventhooks::showStoryRewardTips,
                         [&lines](const engine::Vector<DropItemDataManager*>& d, int kind) {
                             // The kind comes before the drops, as in "storyTips 3 150010x-2".
                             lines.push_back("storyTips " + std::to_string(kind) + " " + dropsText(d));
                         });
        servicetest::tap(eventhooks::labelledEvent, [&lines](const std::string& id, const std::string& label) {
            lines.push_back("analytics " + id + " " + label);
        });
    }
    // Gives out the live list, not a copy, so a test can clear it just before the step it wants to
    // look at.
    std::vector<std::string>& trace() { return recorder->lines; }
    // Lines starting with the prefix, in order.
    std::vector<std::string> only(const std::string& prefix) const {
        std::vector<std::string> out;
        // The match is made at the start of the line, so "tips" does not pick up "taskTips". A
        // prefix may include an id, as in "AchievementProcessEvent 17".
        for (auto& l : recorder->lines)
            if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
        return out;
    }
    // Reports progress the way the game does, through postTaskProcess. Leaving out params suits
    // kinds such as collecting, where the task counts what the player holds.
    void notice(TaskConditionType type, const std::vector<int>& params = {}) { postTaskProcess(type, params); }

    static std::string rowText(const std::string& table, int keyId) { return TaskTest_rowText(table, keyId); }
public:
    // Public because the free function TaskTest_rowText calls it from outside the class.
    static std::string rowJson(const rapidjson::Value& row);

protected:
    PlayerDataManager* player = nullptr;  // held by the hub
    std::unique_ptr<eventtest::EventRecorder> recorder;
    std::unique_ptr<servicetest::GameServices> services;
};

}  // namespace tasktest

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

// Writes compact JSON with the members in the order they were added, so expected texts must list
// the fields in the order encode() writes them.
inline std::string tasktest::TaskTest::rowJson(const rapidjson::Value& row) {
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    row.Accept(w);
    return b.GetString();
}

inline std::string tasktest::TaskTest_rowText(const std::string& table, int keyId) {
    SaveDataTarget* t = SaveManager::getInstance()->getSaveDataTarget(table, keyId);
    // A missing target gives "", which differs from the "{}" of a target that writes no fields.
    if (!t) return "";
    // Passed to encode() along with the row. It is declared first so that it outlives the row,
    // which may use its allocator.
    rapidjson::Document d;
    d.SetObject();
    rapidjson::Value row(rapidjson::kObjectType);
    t->encode(row, d);
    return TaskTest::rowJson(row);
}
