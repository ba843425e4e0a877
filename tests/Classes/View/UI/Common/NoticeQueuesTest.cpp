/*
 * Checks the timing and order of three kinds of queued notices: task texts, reward lines and side
 * notices. Time is moved by whole frames, 60 to the second, so a check one frame before a change
 * and another one on it pin the exact length. Notices hang on the notification node and not on the
 * scene. When a queue runs dry its layer goes away, and the next notice builds a new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "../UiTestSupport.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Util/RichTextEx.h"
#include "Data/Player/DropItemDataManager.h"
#include "View/GameServices.h"
#include "View/UI/Common/RewardTipsUiLayer.h"
#include "View/UI/Common/SideTipsUiLayer.h"
#include "View/UI/Common/TaskTipsUiLayer.h"

namespace {

class NoticeQueuesTest : public UiTest {
protected:
    // Each queue is hidden before its singleton is destroyed, and the services go last of the
    // three steps. This runs after every test, including those that never installed the services.
    void TearDown() override {
        TaskTipsUiLayer::getInstance()->hideTaskTips();
        RewardTipsUiLayer::getInstance()->hideRewardItemTips();
        SideTipsUiLayer::getInstance()->hideLeftSideTips();
        TaskTipsUiLayer::destroyInstance();
        RewardTipsUiLayer::destroyInstance();
        SideTipsUiLayer::destroyInstance();
        removeGameServices();
        UiTest::TearDown();
    }
    // Finds the text by its tag; a null root or a child of another type gives null.
    static RichTextEx* notice(engine::Node* root) {
        return root ? dynamic_cast<RichTextEx*>(root->getChildByTag(99)) : nullptr;
    }
    // Counts the elements of the first line, or 0 when there is no text. The tests use texts of
    // one, two and three characters, so the count tells which one is on show.
    static size_t chars(engine::Node* root) {
        RichTextEx* r = notice(root);
        return r && !r->getLines().empty() ? r->getLines()[0].size() : 0;
    }
};

// Three texts at once: one after another, each 1 s shown and 1 s fading.
TEST_F(NoticeQueuesTest, TaskNoticesFollowEachOtherEveryTwoSeconds) {
    auto* tips = TaskTipsUiLayer::getInstance();
    tips->showTaskTips("一");
    tips->showTaskTips("二二");
    tips->showTaskTips("三三三");
    engine::Node* root = tips->getLayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), notification);
    EXPECT_EQ(root->getLocalZOrder(), 1100);
    EXPECT_EQ(root->getPosition(), engine::Vec2(640, 720 - 100));
    struct Step { int frames; size_t chars; bool present; };
    // The frames add up from step to step: 119 still shows the first text, 120 the second, 240 the
    // third, and at 360 the layer is gone. That is 2 s, or 120 frames, for each text.
    const Step steps[] = {{0, 1, true}, {119, 1, true}, {1, 2, true}, {119, 2, true}, {1, 3, true}, {119, 3, true},
                          {1, 0, false}};
    for (const auto& s : steps) {
        engine::host::stepFrames(s.frames);
        ASSERT_EQ(tips->getLayer() != nullptr, s.present);
        if (s.present) {
            EXPECT_EQ(chars(tips->getLayer()), s.chars);
        }
    }
    // The finished layer must also leave its parent, not just be forgotten by the singleton.
    EXPECT_EQ(notification->getChildrenCount(), 0u);
}

TEST_F(NoticeQueuesTest, TheQueueGoesOnAcrossASceneChange) {
    auto* tips = TaskTipsUiLayer::getInstance();
    tips->showTaskTips("一");
    tips->showTaskTips("二二");
    // The old scene goes while the first text is showing; the count of frames runs on, so the
    // second text is due at 120 as usual.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    engine::host::stepFrames(120);
    ASSERT_NE(tips->getLayer(), nullptr);
    EXPECT_EQ(chars(tips->getLayer()), 2u);
    engine::host::stepFrames(120);
    EXPECT_EQ(tips->getLayer(), nullptr);
}

TEST_F(NoticeQueuesTest, AStoryStartingDropsTheQueue) {
    auto* tips = TaskTipsUiLayer::getInstance();
    tips->showTaskTips("一");
    tips->showTaskTips("二");
    // The event takes effect while it is being posted: no frame is stepped before the layer and
    // the queue are checked.
    postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(true); });
    EXPECT_EQ(tips->getLayer(), nullptr);
    EXPECT_EQ(tips->getQueueSize(), 0u);
    // The queue is emptied but not blocked, so a later text shows at once. Its "#1" prefix is not
    // drawn; it colours the character behind it.
    tips->showTaskTips("#1红");
    ASSERT_NE(tips->getLayer(), nullptr);
    EXPECT_EQ(notice(tips->getLayer())->getLines()[0][0]->getColor(), engine::Color3B(196, 40, 40));
}

TEST_F(NoticeQueuesTest, RewardSoundsFollowTheFirstBatchsPaidFlag) {
    installGameServices();
    auto* tips = RewardTipsUiLayer::getInstance();
    engine::Vector<DropItemDataManager*> paid, free;
    paid.pushBack(DropItemDataManager::create(900001, 5));
    free.pushBack(DropItemDataManager::create(900001, 6));
    eventhooks::showRewardItemTips(paid, true);
    eventhooks::showRewardItemTips(free, false);  // waits; keeps the paid sound
    EXPECT_EQ(tips->getLayer()->getPosition(), engine::Vec2(640, 200));
    EXPECT_EQ(effectPlays("SE_6012.mp3"), 1);
    // The second batch takes its turn after 120 frames and plays the paid sound again, although it
    // was queued as free.
    engine::host::stepFrames(120);
    EXPECT_EQ(effectPlays("SE_6012.mp3"), 2);
    EXPECT_EQ(effectPlays("SE_6011.mp3"), 0);
    engine::host::stepFrames(120);
    EXPECT_EQ(tips->getLayer(), nullptr);
    // With the queue empty this batch is a first one again, so its own flag now picks the sound.
    eventhooks::showRewardItemTips(free, false);
    EXPECT_EQ(effectPlays("SE_6011.mp3"), 1);
}

// A side notice takes 0.2 s in, its seconds, 0.4 s out; only the first gets the icon.
TEST_F(NoticeQueuesTest, SideNoticesSlideInTurn) {
    installGameServices();
    auto* side = SideTipsUiLayer::getInstance();
    eventhooks::showSideTips("成就一", 2.0f);
    eventhooks::showSideTips("成就二", 2.0f);
    engine::Node* root = side->getLayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), notification);
    engine::Node* icon = root->seekByName("littleIcon_Sprite");
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(effectPlays("SE_6006.mp3"), 1);
    // The slide is measured by the plate's width: from minus half of it to plus half of it, in 12
    // frames (0.2 s).
    const float plate = root->seekByName("bg_Image")->getContentSize().width;
    EXPECT_FLOAT_EQ(root->getPositionX(), -plate / 2);
    engine::host::stepFrames(12);
    EXPECT_FLOAT_EQ(root->getPositionX(), plate / 2);
    // 12 + 143 = 155 frames, one short of the full 2.6 s (0.2 + 2.0 + 0.4, or 156 frames). The
    // notice on show still counts in the queue, hence 2.
    engine::host::stepFrames(143);
    EXPECT_EQ(side->getQueueSize(), 2u);
    engine::host::step();
    EXPECT_EQ(side->getQueueSize(), 1u);
    EXPECT_FALSE(icon->isVisible());
    // The same root serves the second notice, so the opacity lost in the fade must be restored.
    EXPECT_EQ(root->getOpacity(), 255);
    EXPECT_EQ(effectPlays("SE_6006.mp3"), 2);
    engine::host::stepFrames(156);
    EXPECT_EQ(side->getLayer(), nullptr);
    // The emptied queue must accept a new notice and build its layer again.
    side->showLeftSideTips("成就三", false, 1.0f);
    EXPECT_NE(side->getLayer(), nullptr);
}

}  // namespace
