/*
 * Checks the marks on the heads-up display that tell the player something is waiting, along with
 * its gift bag button, state icons and tutorial names. Most tests follow one path: change the
 * data, post an event, and read the node's visibility and label. Changing the data alone must not
 * move a badge; the display reads its sources when it is built or when a fitting event arrives.
 * The daily tasks, achievements and player record live in singletons, so steps within a test build
 * on what earlier ones left there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Base/Event/CalendarEvents.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/PlayerStateEvents.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Task/AchievementItem.h"
#include "Control/Task/DailyTaskItem.h"
#include "Data/Role/HunshiDataManager.h"
#include "HudTestSupport.h"
#include "Platform/KTPlayManager.h"

namespace {

class HudBadgeTest : public HudTest {
protected:
    // Gives "?" for a badge without a count text, which matches no expected label. The badge
    // itself must exist, as it is used unchecked.
    std::string label(const char* badge) {
        auto* text = dynamic_cast<engine::ui::TextBMFont*>(node(badge)->getChildByName("count_BitmapFontLabel"));
        return text ? text->getString() : "?";
    }
    bool shown(const char* badge) { return node(badge)->isVisible(); }
    // Kept in the fixture so that the table's lambdas, which capture this, can change its level;
    // it is set before they run.
    HunshiDataManager* member = nullptr;
};

// Each badge after the events that refresh it, and unchanged after one that does not.
TEST_F(HudBadgeTest, EachBadgeFollowsItsOwnEventsOnly) {
    build();
    member = DataManager::getInstance()->createHunshi(600001);  // with its martial soul
    ASSERT_NE(member, nullptr);
    // Joins after the display was built, so the fusion badge learns of it only through a later
    // event.
    player->addRole(member);
    struct Case {
        const char* badge;
        std::function<void(int)> setSource;  // makes the source report n
        std::function<void()> unrelated, refresh;
        int n;
    };
    // Returns a function that holds the state by value, so the table can store it and post the
    // event later.
    auto taskState = [](int state) {
        return [state] { postGameEvent<TaskStateChangedEvent>([&](TaskStateChangedEvent* e) { e->setTaskState(TaskState(state)); }); };
    };
    auto achievementState = [](int state) {
        return [state] {
            postGameEvent<AchievementStateChangedEvent>(
                [&](AchievementStateChangedEvent* e) { e->setAchievementState(AchievementState(state)); });
        };
    };
    // Daily tasks 3001 and 3002 reached when n is 2, ongoing when 0.
    auto dailyTasks = [](int n) {
        for (int id : {3001, 3002}) {
            // Reuses a task that an earlier call added. With n at 2, ids 3001 and 3002 give 1 and
            // 2, both within n, and get state 4; with n at 0 both get state 2.
            DailyTaskItem* task = TaskManager::getInstance()->getDailyTaskItem(id);
            if (!task) task = TaskManager::getInstance()->addDailyTaskItem(id);
            task->setTaskState(id - 3000 <= n ? 4 : 2);
        }
    };
    // A badge has a row for each event that refreshes it. Task states 4 and 5 refresh the task
    // badge while 1 and 2 do not; achievement state 3 refreshes its badge while 1 does not. The
    // rows with an empty unrelated step only check that changed data without an event leaves the
    // badge alone.
    const Case cases[] = {
        {"taskCanReceived_Node", dailyTasks, taskState(2), taskState(4), 2},
        {"taskCanReceived_Node", dailyTasks, taskState(1), taskState(5), 2},
        {"achievementCanReceived_Node",
         [](int n) {
             for (int id = 1; id <= 3; ++id) {
                 AchievementManager* achievements = AchievementManager::getInstance();
                 AchievementItem* item = achievements->getAchievementItem(id);
                 if (!item) item = achievements->addAchievementItem(id);
                 // With n at 3 all three items get state 2 and count; with n at 0 all get state 1
                 // and the badge has nothing to show.
                 item->setAchievementState(id <= n ? 2 : 1);
             }
         },
         achievementState(1), achievementState(3), 3},
        {"rechargeCanReceived_Node",
         [this](int n) {
             // Stays set for the next recharge row, which changes only the number of days and so
             // relies on running after this one.
             player->setTopUpReachedToday(1);
             player->setContinuousTopUpDays(n);
         },
         [] { postGameEvent<LuckyDrawEvent>(); }, [] { postGameEvent<TopUpEvent>(); }, 2},
        {"rechargeCanReceived_Node", [this](int n) { player->setContinuousTopUpDays(n); },
         [] { postGameEvent<KTPlayShowTipEvent>(); },
         [] { postGameEvent<TopUpRewardReceivedEvent>(); }, 3},
        {"hunShiCanRongHe_Node", [this](int n) { member->setLevel(n ? 90 : 1); }, [] { postGameEvent<TopUpEvent>(); },
         [] { postGameEvent<HunShiLevelUpEvent>(); }, 1},
        {"hunShiCanRongHe_Node", [this](int n) { member->setLevel(n ? 90 : 1); }, [] { postGameEvent<LuckyDrawFreeEvent>(); },
         [] { postGameEvent<HunLingLevelUpEvent>(); }, 1},
        {"hunShiCanRongHe_Node", [this](int n) { member->setLevel(n ? 90 : 1); }, [] {},
         [] { postGameEvent<RongHeHunLingEvent>(); }, 1},
        {"hunShiCanRongHe_Node", [this](int n) { member->setLevel(n ? 90 : 1); }, [] {},
         [] { postGameEvent<FreeHunshiEvent>(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badge);
        // Rows share the player and the managers, so each begins by emptying its source and
        // refreshing; otherwise a badge still visible would spoil the check after the unrelated
        // event.
        c.setSource(0);
        c.refresh();
        ASSERT_FALSE(shown(c.badge));
        c.setSource(c.n);
        // The source already reports n here, so a badge that appears now was refreshed by the
        // wrong event.
        c.unrelated();
        EXPECT_FALSE(shown(c.badge)) << "refreshed by an event of another badge";
        c.refresh();
        EXPECT_TRUE(shown(c.badge));
        EXPECT_EQ(label(c.badge), std::to_string(c.n));
        // Going back to zero must hide the badge again, not leave it showing a 0.
        c.setSource(0);
        c.refresh();
        EXPECT_FALSE(shown(c.badge));
    }
}

TEST_F(HudBadgeTest, TheFreeDrawShowsDotsAndNeverANumber) {
    // Set before build, so the first check covers what the display reads while it is being built.
    player->setLuckyDrawFreeTime(600);
    build();
    EXPECT_FALSE(shown("luckyDrawFree_Node"));
    player->setLuckyDrawFreeTime(0);
    postGameEvent<LuckyDrawFreeEvent>();
    EXPECT_TRUE(shown("luckyDrawFree_Node"));
    EXPECT_EQ(label("luckyDrawFree_Node"), "...");
    player->setLuckyDrawFreeTime(600);
    // A draw refreshes the mark as well as the free-draw event does, so it vanishes once time is
    // left to wait again.
    postGameEvent<LuckyDrawEvent>();
    EXPECT_FALSE(shown("luckyDrawFree_Node"));
}

// 3 achievements ready and 1 fusion possible: the main badge adds what is unlocked, hidden while unfolded.
TEST_F(HudBadgeTest, TheMainBadgeAddsTheUnlockedCountsAndHidesWhileTheGroupsAreOpen) {
    struct Case {
        std::map<int, int> functions;
        const char* shows;  // null: hidden
    };
    // Function 5 unlocks the achievements' 3 and function 1 the fusion's 1: both give 3 + 1 = 4,
    // one alone gives 3 or 1. State 2 does not count as unlocked, so the last case stays hidden
    // although 3 achievements are ready.
    const Case cases[] = {{{{5, 1}, {1, 1}}, "4"}, {{{5, 1}}, "3"}, {{{1, 1}}, "1"}, {{}, nullptr}, {{{5, 2}}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows ? c.shows : "hidden");
        // A new player for each case, or functions unlocked by the case before would still count.
        player = PlayerDataManager::create();
        DataManager::getInstance()->setPlayerDataManager(player);
        auto* m = DataManager::getInstance()->createHunshi(600001);
        m->setLevel(90);
        player->addRole(m);
        if (AchievementManager::isInstance()) AchievementManager::destroyInstance();
        for (int id = 1; id <= 3; ++id) AchievementManager::getInstance()->addAchievementItem(id)->setAchievementState(2);
        // Without this, build would get the existing display back instead of one made for the new
        // player.
        if (MainUILayer::isInstance()) MainUILayer::destroyInstance();
        build(c.functions);
        EXPECT_EQ(shown("mainRightCanReceived_Node"), c.shows != nullptr);
        if (c.shows) EXPECT_EQ(label("mainRightCanReceived_Node"), c.shows);
        hud->rightButtonsDisperse();
        EXPECT_FALSE(shown("mainRightCanReceived_Node"));
        // Folding brings the badge back only if there was something to count; the cases with null
        // stay hidden.
        hud->rightButtonsFold();
        EXPECT_EQ(shown("mainRightCanReceived_Node"), c.shows != nullptr);
    }
}

TEST_F(HudBadgeTest, TheCommunityMarkFollowsTheSocialTips) {
    build();
    // The second true checks that the mark can return after it was taken away.
    for (bool show : {true, false, true}) {
        postGameEvent<KTPlayShowTipEvent>([&](KTPlayShowTipEvent* e) { e->setIsShow(show); });
        EXPECT_EQ(shown("message_Node"), show);
    }
    EXPECT_EQ(label("message_Node"), "...");
}

TEST_F(HudBadgeTest, BuyingTheWeeklyGiftBagHidesItForGood) {
    build();
    postGameEvent<BuySaleBagEvent>();  // not bought yet: nothing changes
    EXPECT_TRUE(widget("giftBag2_Button")->isVisible());
    // The purchase record decides, not the event: the same event changed nothing before this id
    // was on it.
    player->addBuyedStoreId(MainUILayer::kWeeklyGiftBagStoreId);
    postGameEvent<BuySaleBagEvent>();
    EXPECT_FALSE(widget("giftBag2_Button")->isVisible());
    EXPECT_FALSE(widget("giftBag2_Button")->isTouchEnabled());
    // Working out the button states again must not bring the bought bag back.
    hud->setButtonsFunctionState();
    EXPECT_FALSE(widget("giftBag2_Button")->isVisible());
}

// The timed states as icons on the item frame, in the map's order; the list at half scale.
TEST_F(HudBadgeTest, ThePlayerStatesShowAsIcons) {
    build();
    auto* list = dynamic_cast<engine::ui::ListView*>(node("playerState_ListView"));
    ASSERT_NE(list, nullptr);
    // Added as 2 then 1, but expected as 1 then 2: the order is by key, not by time of adding.
    player->addPlayerState(2, 1, 60);
    player->addPlayerState(1, 1, 60);
    postGameEvent<PlayerStateUpdateEvent>();
    auto items = list->getItems();
    ASSERT_EQ(items.size(), 2u);
    for (size_t i = 0; i < items.size(); ++i) {
        // The icon is the first child of its list item, inside the frame.
        auto* icon = dynamic_cast<engine::ui::ImageView*>(items.at(i)->getChildren().front());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTextureFile(), i == 0 ? "state_1.png" : "state_2.png");
    }
    EXPECT_EQ(list->getScale(), 0.5f);
    // The list is rebuilt from the states that remain, so removing both and posting the event must
    // leave no old icons.
    player->removePlayerStateDMByKid(1);
    player->removePlayerStateDMByKid(2);
    postGameEvent<PlayerStateUpdateEvent>();
    EXPECT_EQ(list->getItems().size(), 0u);
}

TEST_F(HudBadgeTest, TheLandingPointsAndTutorialNamesAreGivenAndForgotten) {
    build();
    auto* plot = PlotEventUILayer::getInstance();
    EXPECT_NE(plot->getFunctionButton(7), nullptr);
    // Compares pointers: the tutorial must hold the very node found on the display under the same
    // name.
    for (const char* name : {"mainRight_Button", "task_Button", "community_Button", "draw_Button", "save_Button",
                             "store_Button", "uiDisappear_Button", "right_left_1_Button", "right_left_2_Button",
                             "right_left_3_Button", "up_left_1_Button", "up_left_5_Button"})
        EXPECT_EQ(TeachManager::getInstance()->getTeachNode(name), node(name)) << name;
    // The plot layer outlives the display, so it must let go of the buttons it was given, or it
    // would hand out pointers to destroyed nodes.
    MainUILayer::destroyInstance();
    for (int function : {5, 7, 8}) EXPECT_EQ(plot->getFunctionButton(function), nullptr) << function;
}

}  // namespace
