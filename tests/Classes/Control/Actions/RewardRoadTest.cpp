/*
 * Tests what follows when rewards and costs are posted as a drop list, and the single events such
 * a list turns into. postDrops() builds and fires the list; the tests then compare the recorded
 * lines, the player's holdings, or the log and analytics output. The drop event's own line comes
 * after the lines of its follow-ups, so it closes each expected list. Some tests drop the acting
 * player to show who a change reaches, and they have to do so before posting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Data/Hub/ActingPlayer.h"
#include "RoadFixture.h"
#include "engine/Log.h"

using eventtest::post;
using Lines = std::vector<std::string>;

namespace {

// A positive count gives and a negative one takes away. The uids matter for a martial-soul cost,
// where they name the members to remove; other drops leave them empty.
struct DropSpec {
    int id;
    int count;
    std::vector<int> uids;
};

// Origin is a constructor argument of the event, so it is fixed before anything else is set.
// happen() comes last because the list and both flags must be in place when the follow-ups run.
void postDrops(Origin origin, const std::vector<DropSpec>& specs, bool tips = false, bool paid = false) {
    engine::Vector<DropItemDataManager*> list;
    for (const auto& s : specs) {
        auto* d = DropItemDataManager::create(s.id, s.count);
        d->setHunshiUIdList(s.uids);
        list.pushBack(d);
    }
    auto* e = new AddDropItemsEvent(origin);
    e->autorelease();
    e->setDropItemList(list);
    e->setIsShowRewardTips(tips);
    e->setIsRMBItems(paid);
    e->happen();
}

// The notices for a change of the party, the same for joining and for leaving. They stand before
// the line of the add or remove event that caused them.
const Lines kPartyChanged = {"TaskProcessEvent 2()", "AchievementProcessEvent 1()", "FightRankChangeEvent"};

Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class RewardRoadTest : public eventtest::RoadTest {};

struct DropCase {
    const char* name;
    Origin origin;
    std::vector<DropSpec> drops;
    bool tips;
    bool paid;
    Lines expected;
};

// Each drop list: the exact follow-ups, their parameters and their order.
TEST_F(RewardRoadTest, DropListsFanOutInListOrder) {
    // The members are added before the table is built, because its expected lines contain their
    // uids.
    addMember(600001);  // the lead, uid 1, never leaves
    int uidA = addMember(600002);
    int uidB = addMember(600001);
    // The martial-soul row lists uidB before uidA although A joined first, so it proves that the
    // list's order decides. Gold of 0 takes the path of spending, reporting 0 but playing no
    // sound. Rows that pass through, or whose ids have no row, leave only the closing drop line,
    // with the ids and counts as posted.
    const std::vector<DropCase> cases = {
        {"gold then an item, tips asked", Origin_Buy, {{900001, 100, {}}, {111002, 2, {}}}, true, false,
         {"gained 金币产出 100 from 10", "TaskProcessEvent 2()", "AchievementProcessEvent 20()", "AddMoneyEvent 900001,100",
          "TaskProcessEvent 2()", "AchievementProcessEvent 2()", "AddItemEvent 111002,2",
          "tips 900001x100,111002x2 free", "AddDropItemsEvent 900001x100,111002x2"}},
        {"paid goods keep the paid flag for the toasts", Origin_Other, {{111002, 1, {}}}, true, true,
         {"TaskProcessEvent 2()", "AchievementProcessEvent 2()", "AddItemEvent 111002,1", "tips 111002x1 paid",
          "AddDropItemsEvent 111002x1"}},
        {"a gold cost is spent, with the spend sound", Origin_Other, {{900001, -50, {}}}, false, false,
         {"spent 金币消耗 50", "sound 6004", "TaskProcessEvent 2()", "AchievementProcessEvent 20()",
          "AddMoneyEvent 900001,-50", "AddDropItemsEvent 900001x-50"}},
        {"a gold change of 0 reports 0 spent and plays nothing", Origin_Other, {{900001, 0, {}}}, false, false,
         {"spent 金币消耗 0", "TaskProcessEvent 2()", "AchievementProcessEvent 20()", "AddMoneyEvent 900001,0",
          "AddDropItemsEvent 900001x0"}},
        {"other currencies send no gold analytics", Origin_Other, {{900005, 3, {}}, {900004, -1, {}}}, false, false,
         {"TaskProcessEvent 2()", "AchievementProcessEvent 20()", "AddMoneyEvent 900005,3", "sound 6004",
          "TaskProcessEvent 2()", "AchievementProcessEvent 20()", "AddMoneyEvent 900004,-1",
          "AddDropItemsEvent 900005x3,900004x-1"}},
        {"a martial-soul cost removes the listed members in order", Origin_Other, {{200001, -1, {uidB, uidA}}}, false,
         false,
         concat({kPartyChanged, {"RemoveHunshiEvent " + std::to_string(uidB)}, kPartyChanged,
                 {"RemoveHunshiEvent " + std::to_string(uidA), "AddDropItemsEvent 200001x-1"}})},
        {"a martial soul with a positive count passes through", Origin_Other, {{200001, 1, {uidA}}}, false, false,
         {"AddDropItemsEvent 200001x1"}},
        {"soul spirits, skills and monsters pass through", Origin_Other,
         {{300001, 1, {}}, {510002, 1, {}}, {700001, 1, {}}}, false, false,
         {"AddDropItemsEvent 300001x1,510002x1,700001x1"}},
        {"a party member with count 0 is no member", Origin_Other, {{600002, 0, {}}}, false, false,
         {"AddDropItemsEvent 600002x0"}},
        {"an empty list still reaches the toasts", Origin_Other, {}, true, false, {"tips  free", "AddDropItemsEvent"}},
        {"ids without a row are skipped", Origin_Other, {{199999, 1, {}}, {909999, 5, {}}, {699999, 1, {}}}, false, false,
         {"AddDropItemsEvent 199999x1,909999x5,699999x1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clear();
        postDrops(c.origin, c.drops, c.tips, c.paid);
        EXPECT_EQ(recorder->lines, c.expected);
    }
    // Three members less the two removed by the martial-soul row leave the lead, so the
    // party-member row with count 0 added nobody.
    EXPECT_EQ(player->getAllRoles().size(), 1u);
}

// The trace's notes stand in front of the game's own services, which still
// deliver: the analytics SDK hears each report, the reward toasts queue.
TEST_F(RewardRoadTest, NotedCallsStillReachTheGamesOwnServices) {
    // Emptied first, so that the reports below come from these three posts only.
    engine::analytics::clearCalls();
    postDrops(Origin_Buy, {{900001, 100, {}}, {111002, 2, {}}}, true, false);
    postDrops(Origin_Other, {{900001, -50, {}}});
    postDrops(Origin_Achievement, {{600001, 5, {}}});
    // The gain of 100 arrives with 10, the same number the trace shows for Origin_Buy, and the
    // spend of 50 is reported as a positive amount. The item drop adds no report.
    EXPECT_EQ(servicetest::analyticsLines(), (Lines{"bonus 100 10", "use 金币消耗 50 1", "event 武魂 青藤"}));
    ASSERT_TRUE(RewardTipsUiLayer::isInstance());
    // Either state will do: the toast may already be on screen or still be waiting in the queue.
    EXPECT_TRUE(RewardTipsUiLayer::getInstance()->getLayer() || RewardTipsUiLayer::getInstance()->getQueueSize() > 0);
}

// A count of 5 still gives one member, while the drop line keeps the x5. Both the member's entry
// and that of 200001 rise to status 2, and their lines come before the party notices.
TEST_F(RewardRoadTest, PartyMemberDropAddsOneMemberAndRaisesItsHandbookEntries) {
    postDrops(Origin_Achievement, {{600001, 5, {}}});
    Lines handbook = {"TaskProcessEvent 9()", "AchievementProcessEvent 24()"};
    EXPECT_EQ(recorder->lines,
              concat({handbook, {"IllustratedProcessEvent 600001,2"}, handbook, {"IllustratedProcessEvent 200001,2"},
                      kPartyChanged, {"analytics 武魂 青藤", "AddHunshiEvent 600001", "AddDropItemsEvent 600001x5"}}));
    ASSERT_EQ(player->getAllRoles().size(), 1u);
    EXPECT_EQ(player->getAllRoles().at(0)->getKeyId(), 600001);
    EXPECT_EQ(player->getIllustratedStatus(600001), 2);
    EXPECT_EQ(player->getIllustratedStatus(200001), 2);
}

TEST_F(RewardRoadTest, RecordsChangeAsTheRoadSays) {
    postDrops(Origin_Other, {{111002, 3, {}}, {900001, 500, {}}});
    EXPECT_EQ(player->getItemCount(111002), 3);
    EXPECT_EQ(player->getGold(), 500);
    postDrops(Origin_Other, {{111002, -3, {}}, {900001, -200, {}}});
    EXPECT_EQ(player->getItemCount(111002), 0);
    // At 0 the record itself is gone, not merely its count.
    EXPECT_EQ(player->getItem(111002), nullptr);
    EXPECT_EQ(player->getGold(), 300);

    // A better hammer is taken up; a removal never touches it.
    player->setDuanzaoHammerKid(151001);
    // 151002 would be the better hammer, but with a negative count it must not replace 151001.
    postDrops(Origin_Other, {{151002, -1, {}}});
    EXPECT_EQ(player->getDuanzaoHammerKid(), 151001);
    postDrops(Origin_Other, {{151002, 1, {}}});
    EXPECT_EQ(player->getDuanzaoHammerKid(), 151002);
    // The reverse case: receiving the lesser hammer leaves 151002 in use.
    postDrops(Origin_Other, {{151001, 1, {}}});
    EXPECT_EQ(player->getDuanzaoHammerKid(), 151002);
}

TEST_F(RewardRoadTest, UnknownIdsGrantNothingAndLogOneLineEach) {
    engine::logSink().clear();
    postDrops(Origin_Other, {{199999, 1, {}}, {909999, 5, {}}});
    EXPECT_EQ(player->getItemCount(199999), 0);
    EXPECT_EQ(player->getItem(199999), nullptr);
    // An unknown currency may have no record, so the count is asked for only when there is one and
    // is taken as 0 otherwise.
    EXPECT_EQ(player->getMoney(909999) ? player->getMoneyCount(909999) : 0, 0);
    size_t lines = 0;
    // Counts only lines with the skip wording, so other log output does not matter. Two unknown
    // ids must give exactly two.
    for (const auto& l : engine::logSink().lines())
        if (l.find("the drop is skipped") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2u);
}

TEST_F(RewardRoadTest, ZeroKindsDoNothingAtAll) {
    // The item id is left unset and shows up as 0 in the trace.
    post<AddItemEvent>([](AddItemEvent* e) { e->setCount(4); });
    auto* money = new AddMoneyEvent(Origin_Other);
    money->autorelease();
    // Has to be set explicitly, because a new money event stands for gold by default.
    money->setMoneyType(MoneyTypeKid_None);
    money->setCount(-10);
    money->happen();
    EXPECT_EQ(recorder->lines, (Lines{"AddItemEvent 0,4", "AddMoneyEvent 0,-10"}));
}

TEST_F(RewardRoadTest, MoneyEventDefaultsToGold) {
    AddMoneyEvent e(Origin_Other);
    EXPECT_EQ(e.getMoneyType(), 900001);
    AddDropItemsEvent d(Origin_Other);
    EXPECT_FALSE(d.getIsShowRewardTips());
    EXPECT_FALSE(d.getIsRMBItems());
    EXPECT_TRUE(d.getDropItemList().empty());
}

TEST_F(RewardRoadTest, MemberSetterHoldsOneReference) {
    auto* m = HunshiDataManager::createWithHunshiId(600002);
    // The test's own reference keeps the member alive, so its count can still be read once the
    // event is gone.
    m->retain();
    unsigned base = m->getReferenceCount();
    {
        // The inner block ends the event's life before the final check. Setting the same member
        // twice must add one reference, not two, and setting null must give it back.
        AddHunshiEvent e;
        e.setHunshiDM(m);
        e.setHunshiDM(m);
        EXPECT_EQ(m->getReferenceCount(), base + 1);
        e.setHunshiDM(nullptr);
        EXPECT_EQ(m->getReferenceCount(), base);
        // Set once more so that the destructor has a reference to release; the count after the
        // block then shows that it did.
        e.setHunshiDM(m);
    }
    EXPECT_EQ(m->getReferenceCount(), base);
    m->release();
}

// Only the first sighting sends the analytics line; repeats still send the progress notices and
// the event. After 1, 2, 1 the last event line reads 1 while the stored status stays 2, so a later
// sighting does not lower it.
TEST_F(RewardRoadTest, HandbookReportsOnlyFirstSightings) {
    auto see = [](int id, IllustratedStatus s) {
        post<IllustratedProcessEvent>([id, s](IllustratedProcessEvent* e) {
            e->setKeyId(id);
            e->setIllustratedType(s);
        });
    };
    Lines progress = {"TaskProcessEvent 9()", "AchievementProcessEvent 24()"};
    see(600002, IllustratedStatus_Met);
    EXPECT_EQ(recorder->lines, concat({{"analytics 图鉴 已发现=苏月"}, progress, {"IllustratedProcessEvent 600002,1"}}));
    recorder->clear();
    see(600002, IllustratedStatus_Met);
    see(600002, IllustratedStatus_Owned);
    see(600002, IllustratedStatus_Met);
    EXPECT_EQ(recorder->lines, concat({progress, {"IllustratedProcessEvent 600002,1"}, progress,
                                       {"IllustratedProcessEvent 600002,2"}, progress,
                                       {"IllustratedProcessEvent 600002,1"}}));
    EXPECT_EQ(player->getIllustratedStatus(600002), 2);
}

// The exit id holds map and area: 1010203 without its last two digits is map 10102, and without
// its last four it is area 101. 1010201 leads to the same map and adds nothing, 1010302 adds map
// 10103 in the same area, and 0 adds neither.
TEST_F(RewardRoadTest, ChangeMapMarksMapAndAreaOnce) {
    auto enter = [](int exitId) { post<VillageChangeMapEvent>([exitId](VillageChangeMapEvent* e) { e->setExitId(exitId); }); };
    enter(1010203);
    enter(1010201);
    enter(1010302);
    enter(0);
    std::vector<int> maps, areas;
    for (auto& v : player->reachedMap()) maps.push_back(v.get());
    for (auto& v : player->reachedArea()) areas.push_back(v.get());
    EXPECT_EQ(maps, (std::vector<int>{10102, 10103}));
    EXPECT_EQ(areas, (std::vector<int>{101}));
}

TEST_F(RewardRoadTest, ARecordsOwnPostsChangeThatRecord) {
    // No saved player: the scope alone names who the road changes.
    acting.reset();
    {
        // Names the player for as long as the block lasts. The same kind of drop posted after it
        // leaves the count at 1.
        eventhooks::PlayerScope self(player);
        postDrops(Origin_LoginReward, {{111002, 1, {}}});
        postGameEvent<AddHunshiEvent>(
            [](AddHunshiEvent* e) { e->setHunshiDM(HunshiDataManager::createWithHunshiId(600002)); });
    }
    EXPECT_EQ(player->getItemCount(111002), 1);
    EXPECT_EQ(recorder->lines.back(), "AddHunshiEvent 600002");
    EXPECT_EQ(player->getAllRoles().size(), 1u);
    engine::logSink().clear();
    postDrops(Origin_Other, {{111002, 1, {}}});
    EXPECT_EQ(player->getItemCount(111002), 1);  // the scope is gone
}

TEST_F(RewardRoadTest, WithoutAPlayerNothingIsTouched) {
    acting.reset();
    // Emptied before the post, since the last check asks only whether anything was logged.
    engine::logSink().clear();
    postDrops(Origin_Other, {{111002, 1, {}}});
    // Heard, but with no progress notices: nothing changed.
    EXPECT_EQ(recorder->lines, (Lines{"AddItemEvent 111002,1", "AddDropItemsEvent 111002x1"}));
    EXPECT_FALSE(engine::logSink().lines().empty());
}

}  // namespace
