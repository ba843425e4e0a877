/*
 * Checks a notice that works through a queue of skills and closes itself once none is left. Each
 * test puts its layer on the scene, fills the queue and calls the notice directly. Accepting or
 * showing a skill removes it from the queue and starts a two-second wait, while declining removes
 * it and moves on at once.
 */
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "View/UI/Party/LearnNewSkillUILayer.h"

namespace {

// The notice's layer on the running scene, as its caller would add it.
class LearnNewSkillUILayerTest : public UiTest {
protected:
    void TearDown() override {
        LearnNewSkillUILayer::destroyInstance();
        UiTest::TearDown();
    }
    LearnNewSkillUILayer* open(std::initializer_list<int> queued) {
        auto* notice = LearnNewSkillUILayer::getInstance();
        scene->addChild(notice->createUiLayer());
        for (int kid : queued) notice->queueSkill(kid);
        return notice;
    }
    // Holds because the fixture's scene has no other children.
    bool onScene() const { return !scene->getChildren().empty(); }
};

TEST_F(LearnNewSkillUILayerTest, AnEmptyQueueClosesItAtOnce) {
    open({})->checkNewSkillState();
    EXPECT_FALSE(LearnNewSkillUILayer::isInstance());
    EXPECT_FALSE(onScene());

    // Declining a skill that was never queued also closes an empty notice.
    open({})->replaceSkillCallBack(false, 7);
    EXPECT_FALSE(LearnNewSkillUILayer::isInstance());
    EXPECT_FALSE(onScene());
}

TEST_F(LearnNewSkillUILayerTest, EachSkillIsShownForTwoSecondsUntilNoneIsLeft) {
    auto* notice = open({501, 502});
    EXPECT_TRUE(notice->getLayer()->isCascadeOpacityEnabled());
    EXPECT_EQ(notice->createUiLayer(), notice->getLayer());  // built once

    notice->replaceSkillCallBack(true, 501);
    EXPECT_EQ(notice->getSkillQueue(), std::vector<int>{502});
    engine::host::stepSeconds(2.1);
    ASSERT_TRUE(LearnNewSkillUILayer::isInstance());  // one skill still waits

    notice->showNewSkill(502);
    EXPECT_TRUE(notice->getSkillQueue().empty());
    // 1.8 s and then 0.3 s bracket the two seconds: still open before, closed after.
    engine::host::stepSeconds(1.8);
    EXPECT_TRUE(LearnNewSkillUILayer::isInstance());
    engine::host::stepSeconds(0.3);
    EXPECT_FALSE(LearnNewSkillUILayer::isInstance());
    EXPECT_FALSE(onScene());
}

TEST_F(LearnNewSkillUILayerTest, DecliningASkillDropsItAndKeepsTheRest) {
    auto* notice = open({501, 502});
    notice->replaceSkillCallBack(false, 501);
    EXPECT_EQ(notice->getSkillQueue(), std::vector<int>{502});
    EXPECT_TRUE(LearnNewSkillUILayer::isInstance());
    notice->replaceSkillCallBack(false, 502);
    EXPECT_FALSE(LearnNewSkillUILayer::isInstance());
}

}  // namespace
