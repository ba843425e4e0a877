/*
 * Moves members in and out of the party and the fight formation through events, then checks the
 * members, the trace and the log. The helpers place a member and look it up again by uid, so the
 * tests follow uids while the party changes. Position 0 means resting; the tests on the lead show
 * what it is spared and what it takes over when no fighter is left. The soul-item tests use the
 * same bench for fragments, fusion and capture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Log.h"

using eventtest::post;
using Lines = std::vector<std::string>;

namespace {

class PartyEventsTest : public eventtest::ActionTest {
protected:
    HunshiDataManager* member(int uid) { return dynamic_cast<HunshiDataManager*>(player->getRoleWithUId(uid)); }
    int placed(int hunshiId, int position) {
        int uid = addMember(hunshiId);
        player->setRoleFight(position, member(uid));
        return uid;
    }
    // The map goes from a member's key id to 1 for joining or 0 for leaving.
    void teamChange(const std::map<int, int>& map) {
        auto* e = new TeamChangeEvent();
        e->autorelease();
        e->setTeamChangeMap(map);
        e->happen();
    }
    // Finds a part of a line anywhere in the log so far. The log is apart from the recorder, so a
    // test clears it first, or a line from its own set-up could match.
    bool logged(const std::string& part) {
        for (const auto& l : engine::logSink().lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

const Lines kPartyNotices = {"TaskProcessEvent 2()", "AchievementProcessEvent 1()", "FightRankChangeEvent"};

// Entries in ascending key order: a leave of a lower key id before a join of a higher one.
TEST_F(PartyEventsTest, TeamChangesApplyInKeyOrder) {
    int lead = placed(600001, 1);
    int su = placed(600002, 4);
    // The map sorts its keys, so the leave of 600002 runs before the join of 600003 however the
    // two are written here.
    teamChange({{600003, 1}, {600002, 0}});
    const auto& lines = recorder->lines;
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()), kPartyNotices);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AddHunshiEvent 600003"), lines.end());
    // Leaving sets two things: the leave state goes to 1, and the position su held, 4, is given up
    // for 0.
    EXPECT_EQ(member(su)->getLeaveState(), 1);
    EXPECT_EQ(member(su)->getFightPositionField(), 0);
    auto* joined = dynamic_cast<HunshiDataManager*>(player->getRoleWithHunshiId(600003));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->getLeaveState(), 0);
    EXPECT_EQ(member(lead)->getFightPositionField(), 1);

    // Back again: the same member, resting, without a second add.
    recorder->clear();
    teamChange({{600002, 1}});
    EXPECT_EQ(recorder->lines, kPartyNotices);
    EXPECT_EQ(member(su)->getLeaveState(), 0);
    EXPECT_EQ(member(su)->getFightPositionField(), 0);

    // A leave of a key id not held and an empty map change nothing but still report.
    recorder->clear();
    // Two posts, so the three notices are expected twice.
    teamChange({{600005, 0}});
    teamChange({});
    EXPECT_EQ(recorder->lines, (Lines{kPartyNotices[0], kPartyNotices[1], kPartyNotices[2], kPartyNotices[0],
                                      kPartyNotices[1], kPartyNotices[2]}));
}

TEST_F(PartyEventsTest, WhenTheLastFighterLeavesTheLeadTakesPositionTwo) {
    // The lead is added but not placed, so 600002 at position 5 is the only fighter.
    int lead = addMember(600001);
    placed(600002, 5);
    ASSERT_EQ(member(lead)->getFightPositionField(), 0);
    teamChange({{600002, 0}});
    EXPECT_EQ(member(lead)->getFightPositionField(), 2);
}

// The lead can't be sent away, released or removed: a log line, nothing else.
TEST_F(PartyEventsTest, TheLeadMemberStays) {
    // The first member added gets uid 1, which the log lines below spell out.
    int lead = placed(600001, 3);
    player->addMoney(900001, 10);
    engine::logSink().clear();
    teamChange({{600001, 0}});
    EXPECT_TRUE(logged("lead member (uid 1) can't leave"));
    EXPECT_EQ(member(lead)->getLeaveState(), 0);
    EXPECT_EQ(member(lead)->getFightPositionField(), 3);

    // Nor taken by a martial-soul cost.
    recorder->clear();
    post<RemoveHunshiEvent>([&](RemoveHunshiEvent* e) { e->setHunshiUId(lead); });
    EXPECT_TRUE(logged("lead member (uid 1) can't be removed"));
    // The event itself still reaches the trace; the refusal is in the log and in the member that
    // stays. The refused release further down leaves no line at all and pays nothing.
    EXPECT_EQ(recorder->lines, Lines{"RemoveHunshiEvent 1"});

    recorder->clear();
    post<FreeHunshiEvent>([&](FreeHunshiEvent* e) { e->setHunshiDM(member(lead)); });
    EXPECT_TRUE(logged("lead member (uid 1) can't be released"));
    EXPECT_EQ(recorder->lines, Lines{});
    EXPECT_EQ(player->getGold(), 10);
    EXPECT_NE(player->getRoleWithUId(lead), nullptr);
}

TEST_F(PartyEventsTest, AReleasedMemberPaysItsStarsInGoldBeforeItGoes) {
    int lead = addMember(600001);
    int su = placed(600002, 6);
    // Read before the release, as the member is gone afterwards. A star pays 100 gold, so 3 stars
    // would make 300.
    int star = member(su)->getStar();
    std::string gold = std::to_string(star * 100);
    post<FreeHunshiEvent>([&](FreeHunshiEvent* e) { e->setHunshiDM(member(su)); });
    // The removal line comes last, after the payment and the party notices.
    EXPECT_EQ(recorder->lines,
              (Lines{"gained 金币产出 " + gold + " from 12", "TaskProcessEvent 2()", "AchievementProcessEvent 20()",
                     "AddMoneyEvent 900001," + gold, "tips 900001x" + gold + " free", "AddDropItemsEvent 900001x" + gold,
                     kPartyNotices[0], kPartyNotices[1], kPartyNotices[2], "RemoveHunshiEvent " + std::to_string(su)}));
    EXPECT_EQ(player->getGold(), star * 100);
    EXPECT_EQ(player->getRoleWithUId(su), nullptr);
    // It was the only fighter.
    EXPECT_EQ(member(lead)->getFightPositionField(), 2);
}

TEST_F(PartyEventsTest, FormationMoves) {
    addMember(600001);
    int a = placed(600002, 4);
    int b = placed(600003, 7);
    int c = addMember(600004);
    engine::logSink().clear();
    // The new member takes over the position of the current one: a and b go from 4 and 7 to 0 and
    // 4, and 7 is left empty.
    post<FightRoleTiHuanEvent>([&](FightRoleTiHuanEvent* e) {
        e->setCurHunShiDM(member(a));
        e->setNewHunShiDM(member(b));
    });
    EXPECT_EQ(member(a)->getFightPositionField(), 0);
    EXPECT_EQ(member(b)->getFightPositionField(), 4);
    EXPECT_EQ(player->getFightRoleByPosId(7), nullptr);
    EXPECT_TRUE(logged("cur FightPos = 0"));
    EXPECT_TRUE(logged("new FightPos = 4"));
    EXPECT_TRUE(logged("*****************************"));

    // Position 4 is held by b at this point; the newcomer takes it and b goes to rest.
    post<FightRoleJoinEvent>([&](FightRoleJoinEvent* e) {
        e->setFightPos(4);
        e->setHunShiDM(member(c));
    });
    EXPECT_EQ(member(c)->getFightPositionField(), 4);
    EXPECT_EQ(member(b)->getFightPositionField(), 0);

    // c stands at 4 while the event says 9, and it rests all the same: the member decides.
    post<FightRoleXiuXiEvent>([&](FightRoleXiuXiEvent* e) {
        e->setFightPos(9);  // not read
        e->setHunShiDM(member(c));
    });
    EXPECT_EQ(member(c)->getFightPositionField(), 0);
}

TEST_F(PartyEventsTest, LevelUpsSkinsAndScores) {
    int lead = addMember(600001);
    recorder->clear();
    // Called on the member directly: levelUp() posts its own notices.
    member(lead)->levelUp();
    EXPECT_EQ(recorder->lines, (Lines{"TaskProcessEvent 2()", "AchievementProcessEvent 1()",
                                      "HunShiLevelUpEvent " + std::to_string(lead)}));
    // No member is named: the sprite id goes to the player, file and skin to the lead, the one
    // member here.
    post<ChangeSkinEvent>([](ChangeSkinEvent* e) {
        e->setSpriteId(100002);
        e->setFileName("hunshi_9");
        e->setSkinName("9");
    });
    EXPECT_EQ(player->getSpriteId(), 100002);
    EXPECT_EQ(member(lead)->getFileName(), "hunshi_9");
    EXPECT_EQ(member(lead)->getSkinName(), "9");
}

// ---- soul items and capture ----

class SoulItemEventsTest : public PartyEventsTest {};

TEST_F(SoulItemEventsTest, FragmentsBecomeTheirSoulSpiritOnlyWhenEnough) {
    player->addItem(130001, 9);
    post<HunLingHeChengEvent>([](HunLingHeChengEvent* e) { e->setItemKid(130001); });
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_EQ(player->getItemCount(130001), 9);
    // 9 + 3 makes 12: one fusion takes 10 and leaves 2, where 9 were too few.
    player->addItem(130001, 3);
    post<HunLingHeChengEvent>([](HunLingHeChengEvent* e) { e->setItemKid(130001); });
    EXPECT_EQ(recorder->lines,
              (Lines{"TaskProcessEvent 2()", "AchievementProcessEvent 2()", "AddItemEvent 140001,1", "tips 140001x1 free",
                     "AddDropItemsEvent 140001x1", "PlotEventTriggerEvent useitem(130001)",
                     "TaskProcessEvent 2(1,130001,-1)", "AchievementProcessEvent 2()", "AchievementProcessEvent 6(130001)",
                     "analytics 使用道具 霜焰灵碎片"}));
    EXPECT_EQ(player->getItemCount(130001), 2);
    EXPECT_EQ(player->getItemCount(140001), 1);
}

TEST_F(SoulItemEventsTest, FusionTakesTheItemAndMarksTheSpiritOwned) {
    int uid = addMember(600001);
    HunshiDataManager* m = member(uid);
    ASSERT_FALSE(m->getWuhunList().empty());
    WuhunDataManager* wuhun = m->getWuhunList().at(0);
    // Counted beforehand, so the test holds whatever spirits the member starts with.
    size_t spirits = m->getHunlingList().size();
    // Run twice with the same values, first without the item and then with one in the bag, so that
    // only the bag makes the difference.
    auto fuse = [&] {
        post<RongHeHunLingEvent>([&](RongHeHunLingEvent* e) {
            e->setHunShiDM(m);
            e->setWuhunDM(wuhun);
            e->setHunLingItemKid(140001);
        });
    };
    fuse();  // not held: nothing
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_EQ(m->getHunlingList().size(), spirits);

    player->addItem(140001, 1);
    fuse();
    EXPECT_EQ(recorder->lines,
              (Lines{"TaskProcessEvent 2()", "AchievementProcessEvent 2()", "AddItemEvent 140001,-1", "TaskProcessEvent 9()",
                     "AchievementProcessEvent 24()", "IllustratedProcessEvent 300001,2"}));
    ASSERT_EQ(m->getHunlingList().size(), spirits + 1);
    // Item and spirit have different key ids: 140001 from the bag becomes spirit 300001, added at
    // the end of the list.
    EXPECT_EQ(m->getHunlingList().back()->getKeyId(), 300001);
    EXPECT_EQ(m->getHunlingList().back()->getYear(), 100);
    EXPECT_EQ(player->getItemCount(140001), 0);
    EXPECT_EQ(player->getIllustratedStatus(300001), 2);
}

// The captured member keeps its martial souls; the notice carries their uids.
TEST_F(SoulItemEventsTest, ACapturedMemberJoinsRestingUnderTheNextUid) {
    addMember(600001);
    auto* caught = HunshiDataManager::createWithHunshiId(600004);
    // Values the capture has to replace: uid 42 becomes 2, the next after the first member's 1,
    // and position 3 becomes 0.
    caught->setUId(42);
    caught->setFightPosition(3);
    // Built before the post, from the level and soul uids the captive has by then, so a capture
    // that renumbered the souls would not match.
    std::string notice = "TaskProcessEvent 3(600004," + std::to_string(caught->getLevel());
    for (auto* w : caught->getWuhunList()) notice += "," + std::to_string(w->getUId());
    notice += ")";
    post<CatchHunshiEvent>([caught](CatchHunshiEvent* e) { e->setHunshiDM(caught); });
    EXPECT_EQ(caught->getUId(), 2);
    EXPECT_EQ(caught->getFightPositionField(), 0);
    // The pointer is compared, so the very object that was caught has to join, not a copy.
    EXPECT_EQ(player->getRoleWithUId(2), caught);
    const auto& lines = recorder->lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{notice, "AchievementProcessEvent 3()"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "AddHunshiEvent 600004"), lines.end());
}

}  // namespace
