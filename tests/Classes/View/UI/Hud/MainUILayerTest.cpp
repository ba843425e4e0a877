/*
 * Drives the main display through taps, posted events and stepped frames, then checks what it
 * posts, shows and moves. Tests that touch the display call build first, some with pairs of
 * function id and stored state, and read back widgets, recorded events or wait replies. Motions
 * run only while frames are stepped, 60 to the second, so the 12 frames that many tests wait are
 * 0.2 s. The recorder, the notices and the log are shared and keep growing, so they are cleared
 * just before the step under test. Singletons that a test opens beside the display are destroyed
 * by that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Base/Event/FunctionStateChangeEvent.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "HudTestSupport.h"
#include "View/UI/Shop/SaleGiftBagUILayer.h"
#include "engine/Log.h"

namespace {

using engine::Vec2;

// Functions 5, 7 and 8 on and the social SDK enabled: every button of the table shows.
TEST_F(HudTest, EveryScreenButtonPostsItsTagOnEachTouchPhaseAfterItsLogText) {
    engine::social::setEnabled(true);
    build({{5, 1}, {7, 1}, {8, 1}, {99, 1}});
    for (const auto& row : MainUILayer::screenButtons()) {
        SCOPED_TRACE(row.name);
        // rfind from position 0 matches only at the start, so "right_up_1_Button" counts as a
        // group button and "store_Button" does not. Group buttons start folded and cannot be
        // tapped until the toggle has unfolded them.
        bool inGroup = std::string(row.name).rfind("right_", 0) == 0;
        if (inGroup) {
            ASSERT_TRUE(engine::host::tapNode(MainUILayer::kMainRightButton));
            frames(15);
        }
        // Cleared after the unfolding, so that the toggle's own events and log lines are not
        // counted for the row.
        recorder->clear();
        engine::logSink().clear();
        ASSERT_TRUE(engine::host::tapNode(row.name));
        std::string tag = std::to_string(row.buttonTag);
        // One tap reports two phases, and each posts the tag followed by the phase: 0 first, then
        // 2. The log text is expected twice for the same reason.
        EXPECT_EQ(linesOf("ButtonTouchEvent"),
                  (std::vector<std::string>{"ButtonTouchEvent " + tag + ",0", "ButtonTouchEvent " + tag + ",2"}));
        // A row may have no log text. Where it has one, whole lines are compared, so a longer line
        // that merely contains the text would not count.
        if (row.logText) {
            const auto& lines = engine::logSink().lines();
            EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(row.logText)), 2);
        }
        // The toggle flips the group's state, so the group has to be folded again here. Otherwise
        // the next group row's tap on the toggle would fold it and leave the row's button out of
        // reach.
        if (inGroup) {
            hud->rightButtonsFold();
            frames(15);
        }
    }
}

TEST_F(HudTest, TheScreenButtonsReachTheFieldsTagsOnce) {
    std::set<int> tags;
    // insert gives false for a tag that is already there. The set comparison below would hide such
    // a duplicate, while this names the row that repeats it.
    for (const auto& row : MainUILayer::screenButtons()) EXPECT_TRUE(tags.insert(row.buttonTag).second) << row.name;
    // The field's tags the display posts: 1 to 9, 11 and 17 to 21.
    EXPECT_EQ(tags, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 17, 18, 19, 20, 21}));
}

// Right-up tags are all above 99; right-left 5 carries function 5 and 6 carries 99.
struct UnlockCase {
    const char* what;
    // Function id to stored state, handed to build; a function left out has nothing stored.
    std::map<int, int> functions;
    // The names expected in the right-left group, in order.
    std::vector<std::string> rightLeft;
    bool store, draw;
    // Whether the plot layer answers function 5 with right_left_5_Button, and whether it has a
    // button for 99 at all.
    bool landing5, landing99;
};

TEST_F(HudTest, UnlockStatesFollowTheStoredStatesTheTagsAndTheTwoTests) {
    const std::vector<std::string> always = {"right_left_1_Button", "right_left_2_Button", "right_left_3_Button",
                                             "right_left_4_Button"};
    // Works on a copy, so the four constant names stay as they are for the other rows.
    auto with = [&](std::vector<std::string> extra) {
        auto v = always;
        v.insert(v.end(), extra.begin(), extra.end());
        return v;
    };
    // The two kinds of button read a state differently. A right-left button joins its group on
    // state 1 only: {5, 2} leaves the four constant ones. The store and the draw show on 1, 2 and
    // 3 alike and hide when nothing is stored. Button 5 is a landing point only while it is
    // outside the group, so landing5 turns false in the one row with {5, 1}. Function 99 has no
    // landing point in any row, unlocked or not.
    const UnlockCase cases[] = {
        {"nothing stored", {}, always, false, false, true, false},
        {"function 5 unlocked", {{5, 1}}, with({"right_left_5_Button"}), false, false, false, false},
        {"states other than 0 and 1", {{5, 2}, {7, 2}, {8, 3}}, always, true, true, true, false},
        {"the store and the draw on 1", {{7, 1}, {8, 1}}, always, true, true, true, false},
        {"function 99 unlocked", {{99, 1}}, with({"right_left_6_Button"}), false, false, true, false},
    };
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new player record, so a state stored by the case before, such as {5,
        // 1}, cannot unlock anything here.
        player = PlayerDataManager::create();
        DataManager::getInstance()->setPlayerDataManager(player);
        if (MainUILayer::isInstance()) MainUILayer::destroyInstance();
        // The plot layer holds the landing points that are read below. It goes together with the
        // display, so that its answers come from this case's build.
        PlotEventUILayer::destroyInstance();
        build(c.functions);
        EXPECT_EQ(names(hud->getRightUpButtons()),
                  (std::vector<std::string>{"right_up_1_Button", "right_up_2_Button", "right_up_3_Button"}));
        EXPECT_EQ(names(hud->getRightLeftButtons()), c.rightLeft);
        EXPECT_EQ(widget("store_Button")->isVisible(), c.store);
        EXPECT_EQ(widget("store_Button")->isTouchEnabled(), c.store);
        EXPECT_EQ(widget("draw_Button")->isVisible(), c.draw);
        PlotEventUILayer* plot = PlotEventUILayer::getInstance();
        // Pointers are compared, so an expected false covers no button at all as well as a
        // different one.
        EXPECT_EQ(plot->getFunctionButton(5) == widget("right_left_5_Button"), c.landing5);
        EXPECT_EQ(plot->getFunctionButton(99) != nullptr, c.landing99);
        // The store and the draw are landing points whatever their state.
        EXPECT_EQ(plot->getFunctionButton(7), widget("store_Button"));
        EXPECT_EQ(plot->getFunctionButton(8), widget("draw_Button"));
    }
}

TEST_F(HudTest, AFunctionChangeAppliesTheUnlockStatesAgain) {
    build();
    EXPECT_EQ(hud->getRightLeftButtons().size(), 4u);
    // The event is the only thing that happens between the two counts: function 5 going to state 1
    // has to add a fifth button behind the four.
    postGameEvent<FunctionStateChangeEvent>([](FunctionStateChangeEvent* e) {
        e->setFunctionTypeId(5);
        e->setState(1);
    });
    EXPECT_EQ(hud->getRightLeftButtons().size(), 5u);
    EXPECT_EQ(hud->getRightLeftButtons().back()->getName(), "right_left_5_Button");
}

TEST_F(HudTest, TheSaveSignInAndTimeLimitedButtonsNeverShow) {
    build({{5, 1}, {7, 1}, {8, 1}});
    // The first pass looks at the display as built, the second at the display after the function
    // change that the first pass posts at its end.
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* name : {"save_Button", "signGift_Button", "timelimitGiftBag_Button"}) {
            EXPECT_FALSE(widget(name)->isVisible()) << name << " pass " << pass;
            EXPECT_FALSE(widget(name)->isTouchEnabled()) << name;
        }
        EXPECT_FALSE(widget("timelimitGiftBagTimeBg_Image")->isVisible());
        postGameEvent<FunctionStateChangeEvent>([](FunctionStateChangeEvent* e) { e->setFunctionTypeId(3); });
    }
    // The hidden time-limited button takes no tap; its answer opens the gift-bag shop beside the display.
    engine::ui::Widget* limited = widget("timelimitGiftBag_Button");
    // A node's position is in its parent's space, so the parent converts it. The tap then goes to
    // plain world coordinates and needs no visible button there.
    engine::Vec2 at = limited->getParent()->convertToWorldSpace(limited->getPosition());
    engine::host::tap(at.x, at.y);
    EXPECT_FALSE(SaleGiftBagUILayer::isInstance());
    using Touch = engine::ui::Widget::TouchEventType;
    // The handler is called directly, because the hidden button passes on no touch.
    for (Touch t : {Touch::BEGAN, Touch::MOVED, Touch::CANCELED}) hud->timelimitGiftBagButtonRespond(t);
    EXPECT_FALSE(SaleGiftBagUILayer::isInstance()) << "only a touch's end opens it";
    hud->timelimitGiftBagButtonRespond(Touch::ENDED);
    ASSERT_TRUE(SaleGiftBagUILayer::isInstance());
    engine::Node* shop = SaleGiftBagUILayer::getInstance()->getLayer();
    ASSERT_NE(shop, nullptr);
    // The shop is a sibling of the display's layer, not its child, and shares its z order.
    EXPECT_EQ(shop->getParent(), hud->getLayer()->getParent());
    EXPECT_EQ(shop->getLocalZOrder(), hud->getLayer()->getLocalZOrder());
    SaleGiftBagUILayer::destroyInstance();
}

// The weekly gift bag shows while its Store row is not bought, pulsing once however often it is applied.
TEST_F(HudTest, TheWeeklyGiftBagShowsUntilBoughtWithOnePulse) {
    build();
    auto* bag = widget("giftBag2_Button");
    EXPECT_TRUE(bag->isVisible());
    // Applied twice more on purpose: if every call started a pulse of its own, the count of
    // running actions would rise above 1.
    hud->setButtonsFunctionState();
    hud->setButtonsFunctionState();
    EXPECT_EQ(bag->getNumberOfRunningActions(), 1u);
    frames(30);  // 0.5 s: the pulse's top
    EXPECT_NEAR(bag->getScaleX(), 1.1f, 0.01f);
}

// ---- groups

class HudGroupTest : public HudTest {};

TEST_F(HudGroupTest, TheRightGroupsUnfoldFromTheirPanelsOriginAndFoldBack) {
    for (bool community : {false, true}) {
        SCOPED_TRACE(community ? "community shown" : "community hidden");
        engine::social::setEnabled(community);
        if (MainUILayer::isInstance()) MainUILayer::destroyInstance();
        build();
        notices.clear();
        ASSERT_TRUE(engine::host::tapNode(MainUILayer::kMainRightButton));
        EXPECT_TRUE(hud->isRightButtonsDispersed());
        frames(12);  // 0.2 s
        const auto& up = hud->getRightUpButtons();
        // Counted upwards in steps of 70 from the panel's origin: the three buttons stand at 70,
        // 140 and 210.
        for (size_t i = 0; i < up.size(); ++i) {
            EXPECT_TRUE(near(up[i]->getPosition(), Vec2(0, 70.f * float(i + 1)))) << up[i]->getName();
            EXPECT_EQ(up[i]->getOpacity(), 255);
            EXPECT_TRUE(up[i]->isEnabled());
        }
        const auto& left = hud->getRightLeftButtons();
        // The left group leaves the first slots free, one more of them when the community is
        // shown. With four buttons, 70 apart, they stand at -140 to -350 when it is hidden and at
        // -210 to -420 when it is shown.
        int k = community ? 3 : 2;
        for (size_t j = 0; j < left.size(); ++j)
            EXPECT_TRUE(near(left[j]->getPosition(), Vec2(-70.f * float(j + k), 0))) << left[j]->getName();
        EXPECT_TRUE(widget("stateDisperse_Image")->isVisible());
        EXPECT_FALSE(widget("stateFold_Image")->isVisible());
        // The hide button moved away.
        EXPECT_FALSE(widget(MainUILayer::kHideButton)->isEnabled());
        EXPECT_EQ(waitReplies(), (std::vector<std::string>{"wait 2"}));

        ASSERT_TRUE(engine::host::tapNode(MainUILayer::kMainRightButton));
        frames(12);
        // Folded buttons all lie on the panel's origin. They are transparent there and also
        // disabled, so the stack takes no touch.
        for (auto* b : up) {
            EXPECT_TRUE(near(b->getPosition(), Vec2()));
            EXPECT_EQ(b->getOpacity(), 0);
            EXPECT_FALSE(b->isEnabled());
        }
        EXPECT_TRUE(widget("stateFold_Image")->isVisible());
        EXPECT_TRUE(widget(MainUILayer::kHideButton)->isEnabled());
        // The notices were not cleared after the unfolding, so the list holds one reply for each
        // of the two finished motions.
        EXPECT_EQ(waitReplies(), (std::vector<std::string>{"wait 2", "wait 2"}));
    }
}

TEST_F(HudGroupTest, AnUnfoldAndAFoldWithinTheMotionGiveOneWaitReplyAfterTheFold) {
    build();
    notices.clear();
    hud->rightButtonsDisperse();
    // The fold starts halfway through the unfolding and takes its own 12 frames. The unfolding
    // would have ended at frame 12, yet nothing has been answered by frame 6 + 11 = 17; the single
    // reply comes at frame 18.
    frames(6);
    hud->rightButtonsFold();
    frames(11);
    EXPECT_TRUE(waitReplies().empty());
    frames(1);
    EXPECT_EQ(waitReplies(), (std::vector<std::string>{"wait 2"}));
    // Already folded: no motion, no reply.
    hud->rightButtonsFold();
    hud->upButtonsFold();
    // Longer than a motion, so a reply caused by these two calls would have arrived by now.
    frames(20);
    EXPECT_EQ(waitReplies().size(), 1u);
}

// ---- sliding out and in

class HudSlideTest : public HudTest {
protected:
    Vec2 at(const char* name) { return node(name)->getPosition(); }
};

TEST_F(HudSlideTest, TheSixteenNodesSlideByTheirEdgeAndBack) {
    build();
    struct Row {
        const char* name;
        Vec2 by;
    };
    // Six of the nodes stand for the rest, two for each direction: 300 down, 300 to the left and
    // 300 up.
    const Row rows[] = {{"right_left_Panel", {0, -300}}, {"mainRight_Button", {0, -300}},
                        {"rechargeReward_Button", {-300, 0}}, {"left_right_Panel", {-300, 0}},
                        {"playerState_ListView", {0, 300}},   {"mainUp_Button", {0, 300}}};
    // Taken before the slide starts, as both the hidden and the restored positions are measured
    // against it.
    std::map<std::string, Vec2> shown;
    for (const Row& r : rows) shown[r.name] = at(r.name);
    // With 0 the slide is a motion that needs frames; with 1, as further down, the nodes are in
    // place when the call returns.
    hud->uiDisappear(0);
    frames(12);
    for (const Row& r : rows) EXPECT_TRUE(near(at(r.name), shown[r.name] + r.by)) << r.name;
    EXPECT_FALSE(hud->isShown());
    EXPECT_TRUE(widget("disappear_Image")->isVisible());
    for (const char* b : {"mainUp_Button", "mainRight_Button", "mainLeft_Button"}) EXPECT_FALSE(widget(b)->isEnabled());
    hud->uiAppear(1);  // at once
    for (const Row& r : rows) EXPECT_TRUE(near(at(r.name), shown[r.name])) << r.name;
    EXPECT_TRUE(widget("mainRight_Button")->isEnabled());
}

TEST_F(HudSlideTest, TheHideButtonStaysForThePlayerAndDropsForAWalk) {
    build();
    Vec2 home = at(MainUILayer::kHideButton);
    ASSERT_TRUE(engine::host::tapNode(MainUILayer::kHideButton));
    frames(12);
    EXPECT_TRUE(hud->isHiddenByPlayer());
    EXPECT_FALSE(hud->isShown());
    // The button must stay where it is, since tapping it again is how the player brings the
    // display back.
    EXPECT_TRUE(near(at(MainUILayer::kHideButton), home));
    // Walks and stories neither show nor hide the display the player hid.
    hud->setUIVisible(true);
    EXPECT_FALSE(hud->isShown());
    // This tap also ends the player's hide. While that lasts, setUIVisible has no effect, so the
    // walk's part below could not be tested.
    ASSERT_TRUE(engine::host::tapNode(MainUILayer::kHideButton));
    frames(12);
    EXPECT_TRUE(hud->isShown());
    EXPECT_FALSE(hud->isHiddenByPlayer());

    hud->setUIVisible(false);
    frames(12);
    EXPECT_FALSE(hud->isShown());
    // A walk drops the button by 200 and disables it, so the player cannot toggle the display
    // until the walk shows it again.
    EXPECT_TRUE(near(at(MainUILayer::kHideButton), home + Vec2(0, -200)));
    EXPECT_FALSE(widget(MainUILayer::kHideButton)->isEnabled());
    hud->setUIVisible(true);
    frames(12);
    EXPECT_TRUE(near(at(MainUILayer::kHideButton), home));
}

// The player's hide slides the mini map out with the display; a walk's leaves it in place.
TEST_F(HudSlideTest, TheMiniMapGoesWithThePlayersHideAndStaysForAWalk) {
    build();
    auto* mini = VillageMiniMapControler::getInstance();
    scene->addChild(mini);
    const Vec2 home = mini->getShownPosition();
    hud->setUIVisible(false);
    frames(12);
    EXPECT_TRUE(near(mini->getPosition(), home));
    hud->setUIVisible(true);
    frames(12);
    // From here on the player hides the display, which is the case that takes the mini map along.
    ASSERT_TRUE(engine::host::tapNode(MainUILayer::kHideButton));
    frames(12);
    EXPECT_TRUE(near(mini->getPosition(), mini->getHiddenPosition()));
    hud->uiAppear(1);
    EXPECT_TRUE(near(mini->getPosition(), home));
    VillageMiniMapControler::destroyInstance();
}

// ---- message box

TEST_F(HudTest, TheMessageBoxShowsItsTextAndClosesWithoutAPauseOrAReply) {
    build();
    // An empty text is a valid message too: the box still opens and closes the same way.
    for (const char* text : {"背包已满", ""}) {
        notices.clear();
        hud->showTipConfirmUILayer(text);
        auto* box = TipConfirmUILayer::getInstance()->getLayer();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getParent(), hud->getLayer());
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(box->seekByName("tip_Text"))->getString(), text);
        frames(15);  // the pop-up's entrance
        // Opening posts these two notices and no pause. Closing has to add nothing, which is why
        // the list is cleared again before the tap.
        EXPECT_EQ(notices, (std::vector<Notice>{{"openui", {}}, {"wait", {2}}}));
        notices.clear();
        ASSERT_TRUE(engine::host::tapNode("confirm_Button"));
        EXPECT_FALSE(TipConfirmUILayer::isInstance());
        EXPECT_EQ(node("confirm_Button"), nullptr);
        // Leaves time for a reply that might come a frame late, so that the empty list means
        // something.
        frames(2);
        EXPECT_TRUE(notices.empty());
    }
}

}  // namespace
