/*
 * Feeds scripted callbacks of the social SDK to the KTPlay bridge and checks what comes out: game
 * events, free orders, calls back into the SDK and the leaderboard's waiting layer. The fixture's
 * listeners turn each event into one line of text in the recorder, so a test compares whole lists
 * of strings. A callback shows no effect until engine::host::step() runs a frame, so the tests
 * trigger, step and then compare. The waiting layer leaves its notes in hooks, apart from the
 * events.
 */
#include <gtest/gtest.h>

#include "Base/Event/RewardEvents.h"
#include "Data/Player/DropItemDataManager.h"
#include "Platform/KTPlayManager.h"
#include "Platform/OrderDataManager.h"
#include "PlatformTestSupport.h"
#include "engine/SocialSdk.h"

namespace {

using Lines = std::vector<std::string>;
namespace social = engine::social;

class KTPlayManagerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        newGame();
        recorder->listen<AddDropItemsEvent>("drops", [](AddDropItemsEvent* e) {
            std::string s;
            // The comma goes in only from the second item on, so two drops read
            // "900001x100,111002x2".
            for (auto* d : e->getDropItemList())
                s += (s.empty() ? "" : ",") + std::to_string(d->getItemId()) + "x" + std::to_string(d->getItemCount());
            return s + (e->getIsShowRewardTips() ? " tips" : "");
        });
        recorder->listen<FunctionStateChangeEvent>("function", [](FunctionStateChangeEvent* e) {
            return std::to_string(e->getFunctionTypeId()) + "=" + std::to_string(e->getState());
        });
        recorder->listen<KTPlayShowTipEvent>("badge", [](KTPlayShowTipEvent* e) {
            return std::string(e->getIsShow() ? "on" : "off");
        });
        recorder->listen<KTPlayLeaderboardEvent>("board", [](KTPlayLeaderboardEvent* e) {
            std::string s = e->getIsFriends() ? "friends" : "global";
            RankDataManager* page = e->getRankDataManager();
            // A failed request arrives as an event with a null page, so this must return before
            // the page is read below.
            if (!page) return s + " failed";
            s += " " + std::to_string(page->getItemCount()) + "/" + std::to_string(page->getTotal()) + " me " +
                 std::to_string(page->getMyRank()) + ":" + page->getMyScore();
            for (auto* r : page->getItemsArray()) s += " " + r->getNickname() + "#" + std::to_string(r->getRank());
            return s;
        });
        // Both logs are emptied last, so that the exact comparisons in the tests start from
        // nothing the setup itself caused.
        recorder->clear();
        social::clearCalls();
    }
    // What the bridge posted, without the notices the grants set off.
    Lines heard() const {
        // A recorded line starts with the name its listener was registered under, so a match at
        // position 0 picks the four kinds. No name is the start of another, so a line is taken at
        // most once, and the order of arrival is kept.
        Lines out;
        for (const auto& l : recorder->lines)
            for (const char* p : {"drops", "function", "badge", "board"})
                if (l.rfind(p, 0) == 0) out.push_back(l);
        return out;
    }
    static Lines sdkCalls() {
        Lines out;
        for (const auto& c : social::calls()) out.push_back(c.name);
        return out;
    }
    // Each pair is an item id and a count. The id stays a text, as in the SDK's record, which lets
    // a case pass junk such as "12ab".
    static KTRewardC rewards(std::vector<std::pair<std::string, int>> items) {
        KTRewardC r;
        for (auto& i : items) r.items.push_back({"gift", i.first, i.second});
        return r;
    }
};

TEST_F(KTPlayManagerTest, CallbacksAreRegisteredAtCreation) {
    // Creation is what registers the callbacks, so an instance left from the setup has to go
    // first; otherwise getInstance() would add nothing to the cleared call log.
    KTPlayManager::destroyInstance();
    KTPlayManager::getInstance();
    EXPECT_EQ(sdkCalls(), (Lines{"setDidDispatchRewardsCallback", "setAvailabilityChangedCallback",
                                 "setActivityStatusChangedCallback"}));
}

// The id decides the kind of reward: 201 and 9999 become free orders, while 10000 and above become
// drops. The edge case mixes both in one record: 9999 goes to the orders and only "10000x3" is
// posted. An id that is no positive number in range, or a count of 0, -3 or 2000000, drops that
// item.
TEST_F(KTPlayManagerTest, RewardsBecomeDropsOrFreeOrdersOnTheNextFrame) {
    struct Case {
        const char* what;
        KTRewardC record;
        Lines posted;
        std::map<int, int> freeOrders;
    } cases[] = {
        {"two drops", rewards({{"900001", 100}, {"111002", 2}}), {"drops 900001x100,111002x2 tips"}, {}},
        {"one free order", rewards({{"201", 1}}), {}, {{201, 1}}},
        {"the edge ids", rewards({{"9999", 1}, {"10000", 3}}), {"drops 10000x3 tips"}, {{9999, 1}}},
        {"nothing", rewards({}), {}, {}},
        {"junk is skipped", rewards({{"12ab", 1}, {"", 1}, {"-5", 1}, {"300", 0}, {"99999999999", 1}, {"111002", -3}, {"111002", 2000000}}),
         {}, {}},
    };
    for (const auto& c : cases) {
        recorder->clear();
        // Free orders outlast a case. Removing the two ids that the table can grant lets the whole
        // map be compared below.
        OrderDataManager::getInstance()->removeFreeOrder(201);
        OrderDataManager::getInstance()->removeFreeOrder(9999);
        ASSERT_TRUE(social::triggerRewards(c.record));
        EXPECT_TRUE(heard().empty()) << c.what << ": posted before the main thread ran it";
        engine::host::step();
        EXPECT_EQ(heard(), c.posted) << c.what;
        EXPECT_EQ(OrderDataManager::getInstance()->getFreeOrders(), c.freeOrders) << c.what;
    }
}

// All four changes are queued before a single frame, which shows that none is merged away: on and
// off both come out, in the order they were triggered.
TEST_F(KTPlayManagerTest, AvailabilityAndActivityPostTheirEvents) {
    social::triggerAvailabilityChanged(true);
    social::triggerActivityStatusChanged(true);
    social::triggerAvailabilityChanged(false);
    social::triggerActivityStatusChanged(false);
    EXPECT_TRUE(heard().empty());
    engine::host::step();
    EXPECT_EQ(heard(), (Lines{"function 10=1", "badge on", "function 10=0", "badge off"}));
    // The stored state follows the last change, so it ends at 0 although 1 was posted first.
    EXPECT_EQ(int(hub()->getPlayerDataManager()->functionState()[10]), 0);
}

TEST_F(KTPlayManagerTest, InterstitialsOnlyWhenEnabled) {
    auto* bridge = KTPlayManager::getInstance();
    bridge->showInterstitialNotification("community");
    // With the SDK off, the bridge stops after its first question.
    EXPECT_EQ(sdkCalls(), Lines{"isEnabled"});
    social::setEnabled(true);
    social::setInterstitialReady("community", true);
    social::clearCalls();
    bridge->showInterstitialNotification("community");
    bridge->showInterstitialNotification("mysteriousshop");
    // Only "community" was marked ready, so it is shown; "mysteriousshop" is not ready, so it is
    // requested instead.
    EXPECT_EQ(sdkCalls(), (Lines{"isEnabled", "hasInterstitialNotification", "showInterstitialNotification",
                                 "isEnabled", "hasInterstitialNotification", "requestInterstitialNotification"}));
}

TEST_F(KTPlayManagerTest, TheLeaderboardsWaitingLayerGoesOnAnswerFailureOrTimeOut) {
    auto* bridge = KTPlayManager::getInstance();
    bridge->showGlobalLeaderboard();
    EXPECT_TRUE(hooks.empty()) << "the SDK is off: no waiting layer";
    social::setEnabled(true);

    KTLeaderboardPaginatorC page;
    page.total = 120;
    page.itemCount = 99;  // the page holds two, whatever it claims
    page.myRank = 7;
    page.myScore = "3300";
    page.users = {{"u1", "", "甲", "9000", 1}, {"u2", "", "乙", "8000", 2}};
    bridge->showGlobalLeaderboard();
    EXPECT_EQ(hooks, Lines{"waiting shown"});
    ASSERT_TRUE(social::answerLeaderboard(true, page));
    engine::host::step();
    EXPECT_EQ(hooks, (Lines{"waiting shown", "waiting hidden"}));
    // The 2 is counted from the users in the page and not taken from its itemCount of 99; the
    // total of 120 is passed on as given.
    EXPECT_EQ(heard(), Lines{"board global 2/120 me 7:3300 甲#1 乙#2"});

    hooks.clear();
    recorder->clear();
    bridge->showFriendsLeaderboard();
    social::answerLeaderboard(false, {});
    engine::host::step();
    EXPECT_EQ(hooks, (Lines{"waiting shown", "waiting hidden"}));
    EXPECT_EQ(heard(), Lines{"board friends failed"});

    // No answer: the time-out closes the wait, and the late answer is dropped.
    hooks.clear();
    recorder->clear();
    bridge->showGlobalLeaderboard();
    // One second short of the time-out the layer still stands; the further 1.5 seconds below pass
    // the limit by half a second.
    engine::host::stepSeconds(KTPlayManager::kLeaderboardTimeout - 1);
    EXPECT_EQ(hooks, Lines{"waiting shown"});
    engine::host::stepSeconds(1.5);
    EXPECT_EQ(hooks, (Lines{"waiting shown", "waiting hidden"}));
    EXPECT_EQ(heard(), Lines{"board global failed"});
    // The wait has already been reported as failed, so this good page must add neither a second
    // event nor another "waiting hidden".
    social::answerLeaderboard(true, page);
    engine::host::step();
    EXPECT_EQ(heard(), Lines{"board global failed"});
    EXPECT_EQ(hooks.size(), 2u);
}

// An empty text or a rank of 0 counts as absent: the score "10" and rank 5 set beforehand survive,
// while the id and the nickname are taken over.
TEST_F(KTPlayManagerTest, RankRecordsCopyOnlyWhatIsPresent) {
    RankData* r = RankData::create();
    r->setScore("10");
    r->setRank(5);
    KTUserC user{"id", "", "名", "", 0};
    r->initWithKTPlayData(&user);
    EXPECT_EQ(r->getUserId(), "id");
    EXPECT_EQ(r->getNickname(), "名");
    EXPECT_EQ(r->getScore(), "10");
    EXPECT_EQ(r->getRank(), 5);
}

}  // namespace
