// The achievement screen on the booted field scene: group order, stars,
// expansion by state, a claim's row and score, and the reward detail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Task/AchievementItem.h"
#include "Control/Task/AchievementManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Progress/AchievementUILayer.h"
#include "engine/HostScene.h"
#include "engine/ui/Widgets.h"

namespace {

// Drives the achievement screen on a booted field scene and checks what its node tree shows. The
// screen tests put achievement states into AchievementManager where they need them, open the
// screen through VillageScene, then read rows, labels and buttons back by node name. A row carries
// its group number as tag, which is how row() and order() identify it. States go in before open(),
// so the rows are built from them. The percent test needs no scene and calls the static
// progressPercent() alone.
TEST(AchievementBar, PercentIsWholeAndWithinBounds) {
    // Progress past the target stays at 100 (20 of 10) and negative progress at 0 (-4 of 10). A
    // target of zero or less counts as complete, so 3 of 0 and 0 of -2 both give 100 with no
    // division by zero.
    struct Case { int reached, target, percent; } cases[] = {
        {0, 1, 0}, {1, 1, 100}, {5, 10, 50}, {1, 3, 33}, {20, 10, 100}, {-4, 10, 0}, {3, 0, 100}, {0, -2, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(AchievementUILayer::progressPercent(c.reached, c.target), c.percent) << c.reached << "/" << c.target;
}

class AchievementScreenTest : public flowtest::FlowTest {
protected:
    // The field must be entered before a test body runs, because open() goes through the
    // VillageScene instance.
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
    }
    // The screen is a singleton and would carry its rows into the next test, so it is destroyed
    // while the scene is still up.
    void TearDown() override {
        AchievementUILayer::destroyInstance();
        flowtest::FlowTest::TearDown();
    }
    static AchievementUILayer* screen() { return AchievementUILayer::getInstance(); }
    // Writes the state straight into the manager's item; no claim is made, so a test can start
    // from a half-claimed group.
    static void setState(int id, int state) {
        AchievementManager::getInstance()->getAchievementItem(id)->setAchievementState(state);
    }
    // Runs 20 frames after opening, so that checks and taps meet a screen that has had time to
    // settle.
    static void open() {
        VillageScene::getInstance()->showAchievementUILayer(1);
        frames(20);
    }
    // Gives nullptr for a group that has no row yet, as with one beyond the first page.
    static engine::Node* row(int group) {
        for (engine::Node* r : screen()->getScrollView()->getChildren())
            if (r->getTag() == group) return r;
        return nullptr;
    }
    // A missing node counts as hidden, so a false result does not tell the two apart.
    static bool shown(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        return n && n->isVisible();
    }
    static std::string textOf(engine::Node* root, const std::string& name) {
        engine::Node* n = root ? root->seekByName(name) : nullptr;
        if (auto* t = dynamic_cast<engine::ui::Text*>(n)) return t->getString();
        if (auto* l = dynamic_cast<engine::ui::TextBMFont*>(n)) return l->getString();
        return "<none>";
    }
    // Lists groups in child order, not by position on screen; the spacing checks cover the
    // positions.
    static std::vector<int> order() {
        std::vector<int> out;
        for (engine::Node* r : screen()->getScrollView()->getChildren()) out.push_back(r->getTag());
        return out;
    }
    // Counts over threeStar_1_Image to threeStar_3_Image, so the result runs from 0 to 3.
    static int litStars(engine::Node* r) {
        int n = 0;
        for (int k = 1; k <= 3; ++k) n += shown(r, "threeStar_" + std::to_string(k) + "_Image") ? 1 : 0;
        return n;
    }
    static float height(engine::Node* r) { return r->seekByName("info_bg_Image")->getContentSize().height; }
    // Taps the middle of the node's world rectangle through the host, so the touch takes the input
    // path rather than calling a handler.
    static void tapAt(engine::Node* n) {
        engine::Rect rect = n->getWorldRect();
        engine::host::tap(rect.getMidX(), rect.getMidY());
    }
};

TEST_F(AchievementScreenTest, ClaimableGroupsComeFirstWithTheirRowExpanded) {
    // Group 4 (6, 7, 8): 6 claimed, 7 claimable. Group 1 (1, 2): 1 claimed. Group 2 (3): claimed.
    setState(6, AchievementState_Rewarded);
    setState(7, AchievementState_Reached);
    setState(1, AchievementState_Rewarded);
    setState(2, AchievementState_Ongoing);
    setState(3, AchievementState_Rewarded);
    setState(4, AchievementState_Ongoing);
    setState(5, AchievementState_Ongoing);
    open();
    engine::Node* root = screen()->getLayer();
    EXPECT_EQ(root->getParent(), VillageScene::getInstance());
    EXPECT_EQ(root->getLocalZOrder(), VillageScene::kScreenZOrder);
    // Group 4 leads because achievement 7 can be claimed. The others keep their number order, and
    // the fully claimed group 2 is not moved to the end.
    EXPECT_EQ(order(), (std::vector<int>{4, 1, 2, 3, 5, 6}));
    // The stars column is the number of claimed achievements: group 4 has 6 claimed, so one star
    // is lit while 7 is on display. Just group 4 has something to claim, so it alone is open with
    // a bright button.
    struct Case { int group; std::string name; bool three; int stars; bool open, button, bright; } cases[] = {
        {4, "健谈", true, 1, true, true, true},
        {1, "身经百战", true, 1, false, false, false},
        {2, "沉迷", false, 0, false, false, false},
        {3, "行者", true, 0, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        engine::Node* r = row(c.group);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(textOf(r, "name_Text"), c.name);
        EXPECT_EQ(shown(r, "three_star_Panel"), c.three);
        EXPECT_EQ(shown(r, "one_star_Panel"), !c.three);
        // Group 2 has one achievement and uses the single-star plate, so its star is checked after
        // the loop instead.
        if (c.three) EXPECT_EQ(litStars(r), c.stars);
        EXPECT_EQ(shown(r, "normalState_Panel"), c.open);
        EXPECT_EQ(height(r), c.open ? 220.0f : 130.0f);
        EXPECT_EQ(shown(r, "receive_Button"), c.button);
        if (c.button) EXPECT_EQ(static_cast<engine::ui::Widget*>(r->seekByName("receive_Button"))->isBright(), c.bright);
    }
    EXPECT_TRUE(shown(row(2), "oneStar_Image"));
    // Rows stand one above the other, each its background's height and 10 apart.
    EXPECT_FLOAT_EQ(row(4)->getPositionY() - row(1)->getPositionY(), 230.0f);
    EXPECT_FLOAT_EQ(row(1)->getPositionY() - row(2)->getPositionY(), 140.0f);

    // Touching a fully claimed group shows its last one with a dimmed received button.
    screen()->itemTouchedRespond(row(2));
    auto* button = static_cast<engine::ui::Widget*>(row(2)->seekByName("receive_Button"));
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isBright());
    // Dimming is not enough by itself: touch must be off too, so a received reward cannot be
    // claimed again from this button.
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_TRUE(shown(row(2), "received_Image"));
    EXPECT_EQ(height(row(2)), 220.0f);
    // A claimable row stays expanded whatever the mark.
    screen()->itemTouchedRespond(row(4));
    EXPECT_TRUE(shown(row(4), "normalState_Panel"));
    EXPECT_EQ(height(row(4)), 220.0f);
    // Collapsing the claimed group again.
    screen()->itemTouchedRespond(row(2));
    // The touch on row 4 in between must leave row 2 expanded; had it closed row 2, this second
    // touch would open it again and the height would be 220.
    EXPECT_EQ(height(row(2)), 130.0f);
    EXPECT_FALSE(shown(row(2), "receive_Button"));
}

TEST_F(AchievementScreenTest, GroupsBeyondAPageComeWithABounceAtTheBottom) {
    open();
    EXPECT_EQ(screen()->getRowsShown(), AchievementUILayer::kPageSize);
    // Scroll events are handed to the listener directly. Reaching the bottom just shows the hint;
    // the bounce that follows adds the rows and hides it.
    screen()->listViewScrollEvent(engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM);
    EXPECT_TRUE(shown(screen()->getLayer(), "tips_Text")) << "more groups wait below";
    screen()->listViewScrollEvent(engine::ui::ScrollView::EventType::BOUNCE_BOTTOM);
    EXPECT_FALSE(shown(screen()->getLayer(), "tips_Text"));
    // No states were set in this test, so nothing is claimable and the groups come in number
    // order, with 7 added at the end.
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // A group of three shows its first ongoing one on the three-star plate, a group of one on the single star.
    EXPECT_EQ(textOf(row(6), "name_Text"), "百战之师");
    EXPECT_TRUE(shown(row(6), "three_star_Panel"));
    EXPECT_EQ(litStars(row(6)), 0);
    EXPECT_TRUE(shown(row(7), "one_star_Panel"));
    EXPECT_FALSE(shown(row(7), "oneStar_Image"));
    // Every group is shown: the next bounce adds nothing and the hint stays away.
    screen()->listViewScrollEvent(engine::ui::ScrollView::EventType::BOUNCE_BOTTOM);
    // The count stops at the seven groups there are instead of growing by another page.
    EXPECT_EQ(screen()->getRowsShown(), 7);
    screen()->listViewScrollEvent(engine::ui::ScrollView::EventType::SCROLL_TO_BOTTOM);
    EXPECT_FALSE(shown(screen()->getLayer(), "tips_Text"));
}

TEST_F(AchievementScreenTest, AClaimPaysShowsTheGroupsNextAndRaisesTheScore) {
    setState(6, AchievementState_Rewarded);
    setState(7, AchievementState_Reached);
    open();
    auto* manager = AchievementManager::getInstance();
    // Score and gold are read before the tap, so the checks below measure the claim's own change
    // and do not depend on the starting values.
    const int score = manager->getAchievementCompletedScore();
    PlayerDataManager* player = DataManager::getInstance()->getPlayerDataManager();
    const int gold = player->getGold();
    EXPECT_EQ(textOf(screen()->getLayer(), "score_BitmapFontLabel"),
              std::to_string(score) + "/" + std::to_string(manager->getAchievementMaxScore()));
    engine::Node* r = row(4);
    ASSERT_TRUE(shown(r, "receive_Button"));
    // The button's tag is the id of the achievement it claims. It has to move on to 8 after the
    // claim, or a later tap would name the one already paid.
    EXPECT_EQ(r->seekByName("receive_Button")->getTag(), 7);
    tapAt(r->seekByName("receive_Button"));
    EXPECT_EQ(manager->getAchievementItem(7)->getAchievementState(), AchievementState_Rewarded);
    EXPECT_EQ(player->getGold(), gold + 100);
    EXPECT_EQ(textOf(screen()->getLayer(), "score_BitmapFontLabel"),
              std::to_string(score + 10) + "/" + std::to_string(manager->getAchievementMaxScore()));
    // The same row, now on the group's next achievement, kept open.
    EXPECT_EQ(row(4), r);
    EXPECT_EQ(textOf(r, "name_Text"), "豪客");
    // Achievements 6 and 7 are both claimed now, so two stars are lit while 8 is on display.
    EXPECT_EQ(litStars(r), 2);
    EXPECT_TRUE(shown(r, "normalState_Panel"));
    EXPECT_EQ(r->seekByName("receive_Button")->getTag(), 8);
    EXPECT_EQ(textOf(r, "progress_BitmapFontLabel"), "0/10");
}

TEST_F(AchievementScreenTest, HoldingARewardCellShowsItsDetailUntilReleased) {
    setState(7, AchievementState_Reached);
    open();
    auto* rewards = dynamic_cast<engine::ui::ListView*>(row(4)->seekByName("reward_ListView"));
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->getItems().size(), 1u);
    engine::ui::Widget* cell = rewards->getItem(0);
    // The cell's tag is the id of the reward item, the same id used below to look up the item's
    // name.
    EXPECT_EQ(cell->getTag(), 900001);
    EXPECT_EQ(textOf(cell, "count_BitmapFontLabel"), "100");
    using T = engine::ui::Widget::TouchEventType;
    // A touch can end by release or by cancellation, and both must remove the detail. The second
    // round also shows that it can be opened again after being removed.
    for (T end : {T::ENDED, T::CANCELED}) {
        screen()->itemInfoButtonRespond(cell, T::BEGAN);
        engine::Node* info = screen()->getLayer()->getChildByName(AchievementUILayer::kInfoNodeName);
        ASSERT_NE(info, nullptr);
        // rfind with position 0 tests for a prefix: the text must start with the item's name, a
        // colon and a line break, whatever description follows.
        EXPECT_EQ(textOf(info, "info_Text").rfind(DataManager::getInstance()->getDropItemName(900001) + ":\n", 0), 0u);
        screen()->itemInfoButtonRespond(cell, end);
        EXPECT_EQ(screen()->getLayer()->getChildByName(AchievementUILayer::kInfoNodeName), nullptr);
    }
}

}  // namespace
