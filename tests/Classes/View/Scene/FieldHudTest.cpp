/*
 * Drives the booted game with simulated taps and posted events, and checks how the heads-up
 * display on the field answers. The fixture enters the field and keeps the display's singleton,
 * while root() looks up the scene child that carries it. Two states are checked apart: whether
 * that root node is visible, and whether the display itself counts as shown. Posted events take
 * effect within the post, so results are read without running a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Base/Event/PlotEvents.h"
#include "FlowTestSupport.h"
#include "View/UI/Hud/MainUILayer.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/Progress/TaskUILayer.h"
#include "engine/HostScene.h"
#include "engine/Log.h"

namespace {

// The heads-up display on the booted field scene: who slides it, shows it and folds its groups.
class FieldHudTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        hud = MainUILayer::getInstance();
        frames(15);
    }
    engine::Node* root() const { return VillageScene::getInstance()->getChildByTag(VillageScene::kMainUITag); }
    static void storyRuns(bool running) {
        postGameEvent<PlotEventRunningEvent>([&](PlotEventRunningEvent* e) { e->setIsRunning(running); });
    }
    // Matches whole lines exactly, so a longer line that merely contains the text is not counted.
    static int lines(const std::string& line) {
        const auto& all = engine::logSink().lines();
        return int(std::count(all.begin(), all.end(), line));
    }
    MainUILayer* hud = nullptr;
};

TEST_F(FieldHudTest, TheDisplayIsTheFieldScenesAndStoriesSlideItUnlessThePlayerHidIt) {
    ASSERT_EQ(root(), hud->getLayer());
    EXPECT_EQ(root()->getLocalZOrder(), VillageScene::kMainUIZOrder);
    // The order matters: the first round must end with the display shown, because the second
    // begins by tapping the hide button.
    for (bool hiddenByPlayer : {false, true}) {
        SCOPED_TRACE(hiddenByPlayer ? "hidden by the player" : "shown");
        if (hiddenByPlayer) ASSERT_TRUE(engine::host::tapNode(MainUILayer::kHideButton));
        storyRuns(true);
        EXPECT_FALSE(root()->isVisible());
        EXPECT_FALSE(hud->isShown());
        storyRuns(false);
        EXPECT_TRUE(root()->isVisible());
        // The root comes back in both rounds, but the display stays away if the player had hidden
        // it.
        EXPECT_EQ(hud->isShown(), !hiddenByPlayer);
        EXPECT_EQ(hud->isHiddenByPlayer(), hiddenByPlayer);
    }
}

// The tutorial's show sets the root visible and slides the display in at once, whoever hid it.
TEST_F(FieldHudTest, TheTutorialsShowAndHideReachTheFieldsDisplay) {
    PlotEventUIDelegate* layer = PlotEventUILayer::getInstance();
    hud->uiDisappear(1);
    layer->setMainUILayerVisible(false);
    EXPECT_FALSE(root()->isVisible());
    layer->setMainUILayerVisible(true);
    EXPECT_TRUE(root()->isVisible());
    EXPECT_TRUE(hud->isShown());
    // No frame has run since the show, so the button already stands at its final place.
    EXPECT_EQ(hud->getLayer()->seekByName("mainRight_Button")->getPosition(), engine::Vec2(1230, 50));
}

TEST_F(FieldHudTest, ATouchOnTheFieldFoldsTheOpenGroups) {
    ASSERT_TRUE(engine::host::tapNode(MainUILayer::kMainRightButton));
    ASSERT_TRUE(hud->isRightButtonsDispersed());
    engine::host::tap(640, 300);
    EXPECT_FALSE(hud->isRightButtonsDispersed());
}

// A press of began and ended posts two notices; the field scene acts on the end alone.
TEST_F(FieldHudTest, AScreenButtonOpensItsScreenOnce) {
    // Drops earlier lines, so the two counted below come from this tap.
    engine::logSink().clear();
    const size_t childrenBefore = VillageScene::getInstance()->getChildrenCount();
    ASSERT_TRUE(engine::host::tapNode("task_Button"));
    EXPECT_EQ(lines("任务"), 2);
    ASSERT_TRUE(TaskUILayer::isInstance());
    EXPECT_EQ(VillageScene::getInstance()->getChildrenCount(), childrenBefore + 1);
    TaskUILayer::getInstance()->destroyUiLayer();

    ASSERT_TRUE(engine::host::tapNode(MainUILayer::kMainRightButton));
    // Lets the group unfold before one of its buttons is tapped.
    frames(15);
    ASSERT_TRUE(engine::host::tapNode("right_up_2_Button"));
    frames(1);
    EXPECT_EQ(runningName(), "WorldMapScene");
    // Two scenes on the stack mean the map was pushed over the field, not put in its place.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStack().size(), 2u);
}

}  // namespace
