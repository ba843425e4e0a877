/*
 * Drives the toast layer through its public calls and reads the result from the notification node:
 * place, size, colour, sounds played and the pass on which a toast goes. Sixty passes make one
 * second here, so a delay of 2 is 120 passes, followed by a fade of 60. Plain toasts are reached
 * through getLayer() and toastText(), while the floating skill names are found by their tag, since
 * several can stand at once.
 */
#include <gtest/gtest.h>

#include "Base/Util/RichTextEx.h"
#include "Base/Util/TextUtil.h"
#include "UiTestSupport.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "engine/ui/Widgets.h"

namespace {

class TipsUiLayerTest : public UiTest {
protected:
    // The old instance is dropped after the base has set up its scene, so getInstance() starts
    // from a new one attached to this test's notification node.
    void SetUp() override {
        UiTest::SetUp();
        TipsUiLayer::destroyInstance();
        tips = TipsUiLayer::getInstance();
    }
    // The toast layer goes before the base drops the singletons it may use. TextUtil is dropped
    // here because dropSingletons() does not cover it.
    void TearDown() override {
        TipsUiLayer::destroyInstance();
        TextUtil::destroyInstance();
        UiTest::TearDown();
    }
    // Looks through the direct children by type, because the toast's rich text is not the layout's
    // own tip_Text, which stays hidden. Null means no toast, or one without rich text.
    RichTextEx* toastText() const {
        if (!tips->getLayer()) return nullptr;
        for (auto* c : tips->getLayer()->getChildren())
            if (auto* r = dynamic_cast<RichTextEx*>(c)) return r;
        return nullptr;
    }
    TipsUiLayer* tips = nullptr;
};

TEST_F(TipsUiLayerTest, ToastPlaceAndPlate) {
    tips->showTips("你好ab", 2);
    engine::Node* root = tips->getLayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), notification);
    EXPECT_EQ(root->getLocalZOrder(), 1100);
    EXPECT_EQ(root->getPosition(), engine::Vec2(640, 360 + 84));
    EXPECT_FALSE(root->seekByName("tip_Text")->isVisible());
    RichTextEx* text = toastText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getLocalZOrder(), 10);
    EXPECT_EQ(text->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(text->getColor(), engine::Color3B(255, 235, 160));
    // Font 28 from the layout: two wide and two narrow characters.
    EXPECT_EQ(text->getContentSize(), engine::Size(28 * 2 + 14 * 2, 35));
    // The plate is the text size plus a fixed border of 34 by 25, here 118 by 60.
    EXPECT_EQ(root->seekByName("bg_Image")->getContentSize(), engine::Size(84 + 34, 35 + 25));
    EXPECT_EQ(effectPlays("SE_6006.mp3"), 1);
}

TEST_F(TipsUiLayerTest, TextFadesAfterTheDelayThenTheToastGoes) {
    tips->showTips("提示", 2);
    RichTextEx* text = toastText();
    engine::Node* plate = tips->getLayer()->seekByName("bg_Image");
    struct Step { int passes; int opacity; bool present; };
    // The fade takes 255 down over 60 passes: 30 passes in leaves about 127, 59 leaves about 4,
    // and the 60th removes the toast.
    const Step steps[] = {{120, 255, true}, {30, 127, true}, {29, 4, true}, {1, 0, false}};
    for (const auto& s : steps) {
        engine::host::stepFrames(s.passes);
        ASSERT_EQ(tips->getLayer() != nullptr, s.present);
        // Text and plate leave with the toast, so neither pointer may be read after this.
        if (!s.present) break;
        EXPECT_NEAR(text->getDisplayedOpacity(), s.opacity, 2);
        EXPECT_EQ(plate->getDisplayedOpacity(), 255);
    }
    EXPECT_EQ(notification->getChildrenCount(), 0u);
}

TEST_F(TipsUiLayerTest, ZeroDelayIsGoneAfterOneSecond) {
    tips->showTips("提示", 0);
    engine::host::stepFrames(59);
    EXPECT_NE(tips->getLayer(), nullptr);
    engine::host::step();
    EXPECT_EQ(tips->getLayer(), nullptr);
}

TEST_F(TipsUiLayerTest, ANewToastReplacesTheOldAtOnce) {
    tips->showTips("第一", 2);
    engine::Node* first = tips->getLayer();
    // Held so the replaced node can still be asked for its parent and actions; the release below
    // pairs with this.
    first->retain();
    tips->showTips("第二", 2);
    EXPECT_EQ(first->getParent(), nullptr);
    // With no action left, the first toast's timer cannot take down the second.
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    first->release();
    EXPECT_EQ(notification->getChildrenCount(), 1u);
    EXPECT_EQ(effectPlays("SE_6006.mp3"), 2);
    engine::host::stepFrames(180);
    EXPECT_EQ(tips->getLayer(), nullptr);
    EXPECT_EQ(notification->getChildrenCount(), 0u);
}

TEST_F(TipsUiLayerTest, HideWithoutToastAndColourMarks) {
    tips->hideTips();
    tips->showTips("获得#1十#9个", 2);
    RichTextEx* text = toastText();
    // The marks #1 and #9 take up no glyph, which leaves four, and index 2 is the one between
    // them.
    ASSERT_EQ(text->getLines()[0].size(), 4u);
    EXPECT_EQ(text->getLines()[0][2]->getColor(), engine::Color3B(196, 40, 40));
    tips->hideTips();
    EXPECT_EQ(notification->getChildrenCount(), 0u);
}

TEST_F(TipsUiLayerTest, KeyWithoutTextShowsEmpty) {
    tips->showTipsByTextUtilName("no_such_key_here", 2);
    ASSERT_NE(toastText(), nullptr);
    EXPECT_TRUE(toastText()->getLines()[0].empty());
    EXPECT_EQ(tips->getLayer()->seekByName("bg_Image")->getContentSize(), engine::Size(34, 25));
}

TEST_F(TipsUiLayerTest, FloatingNamesBySide) {
    tips->showSkillName("火球", engine::Vec2(300, 400), 1001);
    engine::Node* first = notification->getChildByTag(1001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 1008);
    auto* tip = static_cast<engine::ui::Text*>(first->getChildByName("tip_Text"));
    ASSERT_NE(tip, nullptr);
    EXPECT_FLOAT_EQ(tip->getFontSize(), 24);
    EXPECT_EQ(tip->getString(), "火球");
    EXPECT_EQ(tip->getPosition(), engine::Vec2(300, 400));
    EXPECT_EQ(first->seekByName("bg_Image")->getContentSize(), engine::Size(48 + 34, 30 + 25));
    EXPECT_EQ(effectPlays("SE_6006.mp3"), 0);

    engine::host::stepFrames(60);
    // The same tag replaces the earlier name, while another tag stands beside it. Both live 120
    // passes from here, so the 60 already run do not shorten the new one.
    tips->showSkillName("冰箭", engine::Vec2(300, 400), 1001);
    tips->showSkillName("雷击", engine::Vec2(900, 400), 1002);
    EXPECT_EQ(notification->getChildrenCount(), 2u);
    EXPECT_NE(notification->getChildByTag(1001), first);
    engine::host::stepFrames(119);
    EXPECT_EQ(notification->getChildrenCount(), 2u);
    engine::host::step();
    EXPECT_EQ(notification->getChildrenCount(), 0u);
}

}  // namespace
