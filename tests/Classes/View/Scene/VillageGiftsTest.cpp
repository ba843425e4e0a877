#include <gtest/gtest.h>

#include <functional>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Event/VillageEvents.h"
#include "EventRecorder.h"
#include "FlowTestSupport.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Shop/ContinuousLoginUILayer.h"
#include "View/UI/Shop/ContinuousTopUpUILayer.h"
#include "View/UI/Shop/GiftExchangeUILayer.h"
#include "View/UI/Shop/SaleBagUILayer.h"
#include "View/UI/Shop/SignGiftUILayer.h"

namespace {
using flowtest::FlowTest;

// The field scene opens the gift screens from the display's buttons and the
// open-screen requests, and the login calendar by itself after a map change.
class VillageGiftsTest : public FlowTest {
protected:
    static void button(int tag) {
        postGameEvent<ButtonTouchEvent>([tag](ButtonTouchEvent* e) {
            e->setButtonTag(tag);
            e->setTouchType(ButtonTouchEvent::kTouchEnded);
        });
    }
    static void request(int uiId, int open, int parameter) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(open);
            e->setUiId(uiId);
            e->addParameter(parameter);
        });
    }
    static void changeMap() { postGameEvent<VillageChangeMapEvent>(); }
    static void story(bool running) {
        postGameEvent<PlotEventRunningEvent>([running](PlotEventRunningEvent* e) { e->setIsRunning(running); });
    }
};

TEST_F(VillageGiftsTest, TheDisplaysButtonsAndScreen18OpenTheirScreens) {
    enterField();
    ContinuousLoginUILayer::destroyInstance();  // whatever the arrival opened
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<engine::Node*()> layer;
        engine::Node* parent;  // null: the running scene
        int z;
    } cases[] = {
        {"button 21", [] { button(21); }, [] { return SaleBagUILayer::getInstance()->getLayer(); },
         VillageScene::getInstance(), VillageScene::kScreenZOrder},
        {"screen 18", [] { request(18, 1, 202); }, [] { return SaleBagUILayer::getInstance()->getLayer(); },
         VillageScene::getInstance(), VillageScene::kScreenZOrder},
        {"button 7", [] { button(7); }, [] { return ContinuousLoginUILayer::getInstance()->getLayer(); },
         VillageScene::getInstance(), VillageScene::kScreenZOrder},
        {"button 9", [] { button(9); }, [] { return ContinuousTopUpUILayer::getInstance()->getLayer(); },
         VillageScene::getInstance(), VillageScene::kScreenZOrder},
        {"button 22", [] { button(22); }, [] { return SignGiftUILayer::getInstance()->getLayer(); },
         VillageScene::getInstance(), VillageScene::kScreenZOrder},
        {"button 20", [] { button(20); }, [] { return GiftExchangeUILayer::getInstance()->getLayer(); }, nullptr,
         GiftExchangeUILayer::kZOrder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        engine::Node* layer = c.layer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getParent(), c.parent ? c.parent : running());
        EXPECT_EQ(layer->getLocalZOrder(), c.z);
        frames(30);
        for (auto destroy : {&SaleBagUILayer::destroyInstance, &ContinuousLoginUILayer::destroyInstance,
                             &ContinuousTopUpUILayer::destroyInstance, &SignGiftUILayer::destroyInstance,
                             &GiftExchangeUILayer::destroyInstance})
            destroy();
    }
    // The bag of button 21 is row 19204, that of screen 18 its parameter; a close request closes the offer.
    button(21);
    EXPECT_EQ(SaleBagUILayer::getInstance()->getStoreKid(), 19204);
    request(18, 1, 202);
    EXPECT_EQ(SaleBagUILayer::getInstance()->getStoreKid(), 19202);
    eventtest::EventRecorder recorder;
    recorder.listen<SaleBagUICloseEvent>("SaleBagUICloseEvent", nullptr);
    request(18, 0, 0);
    EXPECT_EQ(SaleBagUILayer::getInstance()->getLayer(), nullptr);
    EXPECT_NE(std::find(recorder.lines.begin(), recorder.lines.end(), "SaleBagUICloseEvent"), recorder.lines.end());
    SaleBagUILayer::destroyInstance();
}

TEST_F(VillageGiftsTest, TheLoginCalendarOpensByItselfOnceWhenNoStoryRuns) {
    enterField();
    ContinuousLoginUILayer::destroyInstance();
    VillageScene* field = VillageScene::getInstance();
    // The arrival asked already; a later change with a claimable day and no story opens it, once.
    if (!field->isLoginRewardShown()) {
        story(true);
        changeMap();
        EXPECT_EQ(ContinuousLoginUILayer::getInstance()->getLayer(), nullptr);
        story(false);
        changeMap();
        ASSERT_NE(ContinuousLoginUILayer::getInstance()->getLayer(), nullptr);
        EXPECT_EQ(ContinuousLoginUILayer::getInstance()->getLayer()->getParent(), field);
    }
    EXPECT_TRUE(field->isLoginRewardShown());
    ContinuousLoginUILayer::getInstance()->destroyUiLayer();
    changeMap();
    EXPECT_EQ(ContinuousLoginUILayer::getInstance()->getLayer(), nullptr);
    ContinuousLoginUILayer::destroyInstance();
}

}  // namespace
