// Achievement kinds, per kind a table of notices and the reach count they
// leave; reaching, claiming, saving, and the manager.
#include <algorithm>

#include "TaskTestSupport.h"

namespace tasktest {
namespace {

using Lines = std::vector<std::string>;

// Feeds notices to achievement items and compares the reach count, state and traced events they
// leave. The table tests go through run, which builds one record and one item per case, passes the
// notices to process in order and looks only at the final count. Records belong to the fixture and
// items to the test that made them. The last tests work through AchievementManager and SaveManager
// instead, where a notice travels by postAchievementProcess and counts only once function state 5
// is set. The trace is shared by a whole test, so it is cleared just before the step under
// observation.
struct Case {
    const char* conditions;
    std::vector<std::vector<int>> notices;
    int reach;
};

class AchievementTest : public TaskTest {
protected:
    // Gives up the reference that new left on each record. This waits until teardown because the
    // items are initialised from these records, and it comes before the base teardown.
    void TearDown() override {
        for (auto* r : records) r->release();
        TaskTest::TearDown();
    }
    // Builds a one-row prototype and keeps it in the fixture's list. Key ids and names follow the
    // list size, so the first record of a test is 101 with the name 成就0, which the toast and
    // analytics lines below rely on. The fixed score of 15 and reward count of 50 turn up in the
    // claiming test.
    AchievementData* record(int kind, const char* conditions, int count, const char* rewardIds = "0") {
        PrototypeRow row;
        row["keyId"] = engine::Value(int(records.size()) + 101);
        row["name"] = engine::Value("成就" + std::to_string(records.size()));
        row["conditionType"] = engine::Value(kind);
        row["conditions"] = engine::Value(conditions);
        row["count"] = engine::Value(count);
        row["score"] = engine::Value(15);
        row["rewardIds"] = engine::Value(rewardIds);
        row["rewardCounts"] = engine::Value("50");
        auto* data = new AchievementData(row);
        records.push_back(data);
        return data;
    }
    // The default target of 1000 lies far above the counts in the run tables, so no item is
    // reached halfway and stops counting. The caller has to release the item.
    AchievementItem* item(int kind, const char* conditions, int count = 1000) {
        AchievementData* data = record(kind, conditions, count);
        AchievementItem* a = AchievementItem::newInstance(data);
        // newInstance may give null for a kind; init is skipped then and the null is passed on for
        // run to report.
        if (a) a->init(data);
        return a;
    }
    void run(int kind, const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            AchievementItem* a = item(kind, c.conditions);
            // A fatal assertion leaves only run, not the test that called it: the remaining cases
            // of this table are skipped, while later run calls in the same test still execute.
            ASSERT_NE(a, nullptr) << kind;
            for (const auto& n : c.notices) a->process(kind, n);
            EXPECT_EQ(a->getReachCount(), c.reach) << kind << " " << c.conditions;
            a->release();
        }
    }
    std::vector<PrototypeData*> records;
};

TEST_F(AchievementTest, CountingKindsWithoutConditions) {
    // Three notices give 3 for each kind, with or without a parameter: the 5 in the middle is not
    // compared with anything.
    for (int kind : {AchievementConditionType_Catch, AchievementConditionType_Talk, AchievementConditionType_OpenChest,
                     AchievementConditionType_Save})
        run(kind, {{"0", {{}, {5}, {}}, 3}});
}

TEST_F(AchievementTest, UseItemMatchesAnyListedIdWithoutWildcard) {
    // Both listed ids count and 5 does not, which makes 2. A -1 is compared as a plain id here, so
    // 111002 does not match it, and a notice without an id never counts.
    run(AchievementConditionType_UseItem, {
        {"111002,111003", {{111003}, {111002}, {5}}, 2},
        {"-1", {{111002}}, 0},
        {"111002", {{}}, 0},
    });
}

TEST_F(AchievementTest, DefeatRoleAndStateHit) {
    run(AchievementConditionType_DefeatRole, {{"1", {{1}, {0}, {2}}, 2}});
    // For this kind -1 is no wildcard either: a notice of 5 leaves the count at 0.
    run(AchievementConditionType_StateHit, {{"3", {{3}, {4}}, 1}, {"-1", {{5}}, 0}});
}

TEST_F(AchievementTest, FightComparesFourPlacesWithWildcards) {
    // All four places must match, with -1 accepting any value. In the first row the second notice
    // fails on place two and the third on place one, leaving 1. A notice of two places cannot
    // satisfy a condition that names the third and fourth.
    run(AchievementConditionType_Fight, {
        {"1,1,-1,-1", {{1, 1, 20003, 1}, {1, 2, 20003, 1}, {2, 1, 20002, 0}}, 1},
        {"-1,2,20003,-1", {{1, 2, 20003, 4}, {3, 2, 20002, 4}}, 1},
        {"1,1,20003,1", {{1, 1}}, 0},
    });
}

TEST_F(AchievementTest, CostCountsWholeUnitsSpent) {
    // Each notice adds its amount divided by the unit, rounded down, and the rest is lost: 2500 /
    // 1000 gives 2 and 999 gives 0, although the leftover 500 and 999 together would make another
    // unit. A unit of -1 adds one per notice whatever the amount, so 5 and 1 give 2.
    run(AchievementConditionType_Cost, {
        {"1,900001,1000", {{1, 900001, 2500}, {1, 900001, 999}}, 2},
        {"-1,-1,-1", {{7, 900002, 5}, {8, 900001, 1}}, 2},
        {"2,900001,100", {{1, 900001, 500}}, 0},
        {"1,900001,0", {{1, 900001, 500}}, 0},  // no unit: no progress
        {"1,900001,100", {{1, 900001}}, 0},
    });
}

TEST_F(AchievementTest, InShop) {
    // Unlike the use-item kind, -1 accepts any value here, so 1 and 7 both count.
    run(AchievementConditionType_InShop, {{"-1", {{1}, {7}}, 2}, {"2", {{1}, {2}}, 1}});
}

TEST_F(AchievementTest, PlayTimeKinds) {
    // The conditions are minutes and the player's time is in seconds. Level clear counts once if
    // the time is within the limit: 59 minutes pass 60, 61 do not. Game time counts whole units,
    // 150 / 60 = 2, and a unit of 0 gives 0 instead of a division. The last row needs int64_t, as
    // 200000000 * 60 does not fit an int, and its count ends at the cap.
    struct {
        int kind;
        const char* conditions;
        int64_t seconds;
        int reach;
    } cases[] = {
        {AchievementConditionType_LevelClear, "60", 59 * 60, 1},
        {AchievementConditionType_LevelClear, "60", 61 * 60, 0},
        {AchievementConditionType_GameTime, "60", 150 * 60, 2},
        {AchievementConditionType_GameTime, "0", 150 * 60, 0},
        {AchievementConditionType_GameTime, "1", int64_t(200000000) * 60, AchievementItem::kReachCountCap},
    };
    for (auto& c : cases) {
        player->setGameTime(c.seconds);
        // The target is the largest int, so that it is not what limits the last case.
        AchievementItem* a = item(c.kind, c.conditions, 0x7fffffff);
        a->process(c.kind, {});
        EXPECT_EQ(a->getReachCount(), c.reach) << c.kind << " " << c.seconds;
        a->release();
    }
}

// For these kinds the notice is only a trigger: the count is taken anew from the player's data,
// which is why an empty notice can give 2 at once and a later one can give less.
TEST_F(AchievementTest, RecountingKindsFollowThePlayer) {
    player->addItem(111002, 1);
    player->addItem(150010, 1);
    run(AchievementConditionType_CollectItemKind, {{"1", {{}}, 1}, {"-1", {{}}, 2}, {"9", {{}}, 0}});
    player->reachedMap().push_back(20002);
    player->reachedMap().push_back(20004);
    // Two of the three listed maps have been reached. The notice for 20004 adds nothing on top,
    // because that map is already among them.
    run(AchievementConditionType_ToMap, {{"20002,20003,20004", {{20004}}, 2}});
    player->illustrated()[600001] = 2;
    player->illustrated()[600002] = 1;
    player->illustrated()[200001] = 2;
    // The first place is the lowest status that counts, the second the kind, with -1 for any kind.
    // Status 2 and kind 6 leave only 600001, status 1 of any kind takes all three entries, and
    // status 2 of kind 2 leaves 200001.
    run(AchievementConditionType_IllustratedCollect, {{"2,6", {{}}, 1}, {"1,-1", {{}}, 3}, {"2,2", {{}}, 1}});

    TaskManager::getInstance()->newGame();
    TaskManager::getInstance()->acceptMainTask(3);
    // Task 3 has only just been accepted, so the tasks before it count and it does not, even
    // though the notice names it.
    run(AchievementConditionType_MainTask, {{"1,2,3", {{3}}, 2}});
    run(AchievementConditionType_BranchTask, {{"-1", {{2001}}, 0}});
    // A member leaving lowers a recount.
    player->addItem(150010, -1);
    // The same condition gave 2 above, before 150010 was taken away.
    AchievementItem* a = item(AchievementConditionType_CollectItemKind, "-1");
    a->process(AchievementConditionType_CollectItemKind, {});
    EXPECT_EQ(a->getReachCount(), 1);
    a->release();
}

TEST_F(AchievementTest, ReachingPostsOnceShowsOneToastAndReportsTheNameOnce) {
    AchievementItem* a = item(AchievementConditionType_Talk, "0", 2);
    a->process(AchievementConditionType_Talk, {});
    EXPECT_TRUE(trace().empty());
    a->process(AchievementConditionType_Talk, {});
    EXPECT_EQ(a->getAchievementState(), AchievementState_Reached);
    // The order is part of the check: state event, then toast, then analytics.
    EXPECT_EQ(trace(), (Lines{"AchievementStateChangedEvent 2", "sideTips 成就：【成就0】达成!", "analytics 成就 成就0"}));
    trace().clear();
    // A reached item ignores further notices, of its own kind as well as of another, so the count
    // stays at 2.
    for (int type : {AchievementConditionType_Talk, AchievementConditionType_Save}) a->process(type, {});
    EXPECT_EQ(a->getReachCount(), 2);
    EXPECT_TRUE(trace().empty());
    // The same name reached again (a new game) is not reported again.
    AchievementItem* again = AchievementItem::newInstance(static_cast<AchievementData*>(records.back()));
    again->init(static_cast<AchievementData*>(records.back()));
    // Setting the count directly to 5, over the target of 2, reaches the item without a notice.
    // The reported name must therefore be remembered outside the item, since this one is new.
    again->setReachCount(5);
    EXPECT_TRUE(only("analytics").empty());
    a->release();
    again->release();
}

TEST_F(AchievementTest, ClaimingGivesRewardsThenTheScore) {
    AchievementData* data = record(AchievementConditionType_Talk, "0", 1, "900001");
    AchievementItem* a = AchievementItem::newInstance(data);
    a->init(data);
    EXPECT_FALSE(a->submitAchievement());  // ongoing
    a->process(AchievementConditionType_Talk, {});
    trace().clear();
    ASSERT_TRUE(a->submitAchievement());
    EXPECT_EQ(only("AddDropItemsEvent"), (Lines{"AddDropItemsEvent 900001x50 tips"}));
    // The score event has to be the last one, after the rewards have been handed out.
    EXPECT_EQ(trace().back(), "AchievementScoreRankChangeEvent 15");
    EXPECT_EQ(a->getAchievementState(), AchievementState_Rewarded);
    EXPECT_EQ(player->getAchievementScore(), 15);
    trace().clear();
    EXPECT_FALSE(a->submitAchievement());
    EXPECT_TRUE(trace().empty());
    a->release();

    // Every reward id 0: no reward event, the state and score still move.
    AchievementItem* bare = item(AchievementConditionType_Talk, "0", 1);
    bare->process(AchievementConditionType_Talk, {});
    trace().clear();
    ASSERT_TRUE(bare->submitAchievement());
    EXPECT_TRUE(only("AddDropItemsEvent").empty());
    // The player already had 15 points from the first claim, so the event carries the points of
    // this claim and not the new total.
    EXPECT_EQ(only("AchievementScoreRankChangeEvent"), (Lines{"AchievementScoreRankChangeEvent 15"}));
    bare->release();
}

TEST_F(AchievementTest, SavedRowsReadBackSilentlyAndDamagedStatesFallBack) {
    struct {
        const char* row;
        int state, reach;
        const char* written;
    } cases[] = {
        {R"({"state":2,"reachCount":7})", 2, 7, R"({"state":2,"reachCount":7})"},
        {R"({"state":9,"reachCount":"x"})", 1, 0, R"({"state":1,"reachCount":0})"},
        {R"({})", 1, 0, R"({"state":1,"reachCount":0})"},
    };
    for (auto& c : cases) {
        AchievementItem* a = item(AchievementConditionType_Talk, "0", 1);
        rapidjson::Document d;
        d.Parse(c.row);
        // Cleared after the item is built, so that anything traced here can only come from decode.
        // Reading a reached state back must not show its toast again.
        trace().clear();
        a->decode(d);
        EXPECT_TRUE(trace().empty()) << c.row;
        EXPECT_EQ(a->getAchievementState(), c.state) << c.row;
        EXPECT_EQ(a->getReachCount(), c.reach) << c.row;
        rapidjson::Value out(rapidjson::kObjectType);
        a->encode(out, d);
        EXPECT_EQ(TaskTest::rowJson(out), c.written);
        a->release();
    }
}

TEST_F(AchievementTest, ManagerListsRowsByKeyIdSkipsKindsWithoutClassAndGatesOnItsFunction) {
    auto* m = AchievementManager::getInstance();
    m->newGame();
    std::vector<int> ids;
    for (auto* a : m->getAchievementList()) ids.push_back(a->getKeyId());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(m->getAchievementMaxScore(), 60);
    // A target of 0 is reached by the count set at creation.
    EXPECT_EQ(m->getAchievementItem(4)->getAchievementState(), AchievementState_Reached);
    EXPECT_EQ(m->getReachedCount(), 1);
    EXPECT_EQ(m->getAchievementItem(9), nullptr);
    EXPECT_EQ(SaveManager::getInstance()->getSaveDataTarget("Achievement", 9), nullptr);

    // Function state 5 is not set yet, so the notice is dropped, not stored: the two notices after
    // unlocking are both needed to reach item 2.
    postAchievementProcess(AchievementConditionType_Talk);
    EXPECT_EQ(m->getAchievementItem(2)->getReachCount(), 0);
    player->functionState()[5] = 1;
    postAchievementProcess(AchievementConditionType_Talk);
    postAchievementProcess(AchievementConditionType_Talk);
    EXPECT_EQ(m->getAchievementItem(2)->getAchievementState(), AchievementState_Reached);
    EXPECT_EQ(m->getReachedCount(), 2);
    // This number holds reached items whose reward is still unclaimed. Claiming item 2 lowers it
    // from 2 to 1, while the reached count stays at 2 because a claimed item remains reached.
    EXPECT_EQ(m->getCompletedCountAchievement(), 2);
    ASSERT_TRUE(m->getAchievementItem(2)->submitAchievement());
    EXPECT_EQ(m->getCompletedCountAchievement(), 1);
    EXPECT_EQ(m->getAchievementCompletedScore(), 10);
    postAchievementProcess(AchievementConditionType_Save);
    EXPECT_EQ(m->getReachedCount(), 2);
}

TEST_F(AchievementTest, ManagerRestoresSavedItemsAndStartsRowsTheSaveLacks) {
    auto* store = SaveManager::getInstance();
    AchievementItem* saved = AchievementItem::newInstance(2);
    rapidjson::Document d;
    d.Parse(R"({"state":3,"reachCount":2})");
    saved->decode(d);
    // The saved item must be in the store before initAchievements looks for it. The store keeps
    // its own reference, so the pointer stays valid after the release below and can be compared
    // with what the manager returns.
    store->addSaveDataTarget("Achievement", 2, saved);
    saved->release();
    auto* m = AchievementManager::getInstance();
    m->initAchievements();
    EXPECT_EQ(m->getAchievementItem(2), saved);
    EXPECT_EQ(saved->getAchievementState(), AchievementState_Rewarded);
    EXPECT_EQ(m->getAchievementItem(3)->getAchievementState(), AchievementState_Ongoing);
    EXPECT_EQ(m->getReachedCount(), 2);  // the saved claim and the row of target 0
    EXPECT_EQ(m->getAchievementCompletedScore(), 10);
}

}  // namespace
}  // namespace tasktest
