#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/SceneEvents.h"
#include "EventRecorder.h"
#include "FlowTestSupport.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Shop/AuctionHouseUILayer.h"
#include "View/UI/Shop/CaiLiaoShopUILayer.h"
#include "View/UI/Shop/MysteriousShopUILayer.h"
#include "View/UI/Shop/ShopUILayer.h"

namespace {
using flowtest::FlowTest;

// The field scene opens each shop at its z-order with its "in shop" notice and
// closes it on the close request; button 8 of the display opens the mysterious shop.
class VillageShopsTest : public FlowTest {};

TEST_F(VillageShopsTest, TheFieldOpensTheShopsAtTheirOrders) {
    enterField();
    auto request = [](int uiId, int open, int parameter) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(open);
            e->setUiId(uiId);
            e->addParameter(parameter);
            e->addParameter(0);
        });
    };
    struct Case {
        int uiId;  // 0: the display's button 8
        int parameter;
        std::function<engine::Node*()> layer;
        int z;
        std::string notice;
    } cases[] = {
        {1, 2, [] { return ShopUILayer::isInstance() ? ShopUILayer::getInstance()->getLayer() : nullptr; },
         VillageScene::kListZOrder, "AchievementProcessEvent 19(1)"},
        {2, 0, [] { return CaiLiaoShopUILayer::isInstance() ? CaiLiaoShopUILayer::getInstance()->getLayer() : nullptr; },
         VillageScene::kScreenZOrder, "AchievementProcessEvent 19(6)"},
        {5, 1, [] { return AuctionHouseUILayer::isInstance() ? AuctionHouseUILayer::getInstance()->getLayer() : nullptr; },
         VillageScene::kScreenZOrder, ""},
        {0, 0, [] { return MysteriousShopUILayer::isInstance() ? MysteriousShopUILayer::getInstance()->getLayer() : nullptr; },
         VillageScene::kListZOrder, "AchievementProcessEvent 19(7)"},
    };
    for (const auto& c : cases) {
        eventtest::EventRecorder recorder;
        if (c.uiId) {
            request(c.uiId, 1, c.parameter);
        } else {
            postGameEvent<ButtonTouchEvent>([](ButtonTouchEvent* e) {
                e->setButtonTag(8);
                e->setTouchType(ButtonTouchEvent::kTouchEnded);
            });
        }
        engine::Node* layer = c.layer();
        ASSERT_NE(layer, nullptr) << c.uiId;
        EXPECT_EQ(layer->getParent(), VillageScene::getInstance()) << c.uiId;
        EXPECT_EQ(layer->getLocalZOrder(), c.z) << c.uiId;
        if (c.uiId == 1) EXPECT_EQ(ShopUILayer::getInstance()->getShopNumber(), 2);
        const bool noticed = std::find(recorder.lines.begin(), recorder.lines.end(), c.notice) != recorder.lines.end();
        if (!c.notice.empty()) EXPECT_TRUE(noticed) << c.uiId;
        for (const auto& line : recorder.lines)
            if (c.notice.empty()) EXPECT_EQ(line.rfind("AchievementProcessEvent 19(", 0), std::string::npos) << line;
        frames(30);
        if (c.uiId) request(c.uiId, 0, 0);
        else MysteriousShopUILayer::getInstance()->destroyUiLayer();
        EXPECT_EQ(c.layer(), nullptr) << c.uiId;
    }
    EXPECT_EQ(ShopUILayer::isInstance(), false);
}

}  // namespace
