// The healing confirmation on the booted field scene, opened by the scene's
// screen-11 request as a story opens it and answered by taps on its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/ActionEvents.h"
#include "Base/Event/GameIds.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/RoleDataManager.h"
#include "EventRecorder.h"
#include "View/UI/Party/CureConfirmUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/HostScene.h"
#include "engine/ui/Widgets.h"

namespace {

using Lines = std::vector<std::string>;

class CureConfirmUILayerTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        recorder = std::make_unique<eventtest::EventRecorder>();
        ASSERT_FALSE(player()->getAllRoles().empty());
        wounded()->setAttribute_cur(ATTR_HP, 0);
        wounded()->setAttribute_cur(ATTR_ENERGY, 0);
    }
    void TearDown() override {
        recorder.reset();
        MoneyNotEnoughUILayer::destroyInstance();
        CureConfirmUILayer::destroyInstance();
        flowtest::FlowTest::TearDown();
    }
    static PlayerDataManager* player() { return DataManager::getInstance()->getPlayerDataManager(); }
    static RoleDataManager* wounded() { return player()->getAllRoles().at(0); }
    static bool healed() {
        return wounded()->getAttribute_cur(ATTR_HP) == wounded()->getAttribute(ATTR_HP) &&
               wounded()->getAttribute_cur(ATTR_ENERGY) == wounded()->getAttribute(ATTR_ENERGY);
    }
    static void setMoney(int kind, int n) { player()->addMoney(kind, n - player()->getMoneyCount(kind)); }
    static void request(int type) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(type);
            e->setUiId(11);
        });
        frames(20);
    }
    static void tap(const char* button) {
        engine::Node* b = CureConfirmUILayer::getInstance()->getLayer()->seekByName(button);
        ASSERT_NE(b, nullptr) << button;
        engine::Rect r = b->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
        frames(2);
    }
    static engine::Node* widget(const char* name) { return CureConfirmUILayer::getInstance()->getLayer()->seekByName(name); }
    static std::string label(const char* name) {
        auto* l = dynamic_cast<engine::ui::TextBMFont*>(widget(name));
        return l ? l->getString() : "<none>";
    }
    Lines answers() const {
        Lines out;
        for (const auto& l : recorder->lines)
            if (l.rfind("PlotEventProcessEvent closeui", 0) == 0) out.push_back(l.substr(22));
        return out;
    }
    std::unique_ptr<eventtest::EventRecorder> recorder;
};

TEST_F(CureConfirmUILayerTest, AHealCountIsSpentBeforeGold) {
    setMoney(MoneyTypeKid_CureCount, 3);
    setMoney(MoneyTypeKid_Gold, 1000);
    request(1);
    ASSERT_TRUE(CureConfirmUILayer::isInstance());
    engine::Node* root = CureConfirmUILayer::getInstance()->getLayer();
    EXPECT_EQ(root->getParent(), VillageScene::getInstance());
    EXPECT_EQ(root->getLocalZOrder(), VillageScene::kScreenZOrder);
    EXPECT_TRUE(widget("times_BitmapFontLabel")->isVisible());
    EXPECT_TRUE(widget("tips2_Text")->isVisible());
    EXPECT_EQ(label("times_BitmapFontLabel"), "3");
    EXPECT_FALSE(widget("costTip_Text")->isVisible());
    EXPECT_FALSE(widget("costMoneyIcon_Sprite")->isVisible());
    tap("confirm_Button");
    EXPECT_FALSE(CureConfirmUILayer::isInstance());
    EXPECT_TRUE(healed());
    EXPECT_EQ(player()->getMoneyCount(MoneyTypeKid_CureCount), 2);
    EXPECT_EQ(player()->getGold(), 1000);
    EXPECT_EQ(answers(), (Lines{"closeui(1)"}));
}

TEST_F(CureConfirmUILayerTest, WithoutAHealCountGoldPaysOrTheShortagePromptOpens) {
    struct Case {
        int gold;
        bool heals;
        int goldAfter;
    } cases[] = {{500, true, 0}, {800, true, 300}, {499, false, 499}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        wounded()->setAttribute_cur(ATTR_HP, 0);
        recorder->clear();
        setMoney(MoneyTypeKid_CureCount, 0);
        setMoney(MoneyTypeKid_Gold, c.gold);
        request(1);
        EXPECT_TRUE(widget("costTip_Text")->isVisible());
        EXPECT_FALSE(widget("times_BitmapFontLabel")->isVisible());
        EXPECT_EQ(label("cost_BitmapFontLabel"), "500");
        tap("confirm_Button");
        EXPECT_EQ(healed(), c.heals);
        EXPECT_EQ(player()->getGold(), c.goldAfter);
        EXPECT_EQ(CureConfirmUILayer::isInstance(), !c.heals);
        EXPECT_EQ(MoneyNotEnoughUILayer::isInstance(), !c.heals);
        EXPECT_EQ(answers(), c.heals ? Lines{"closeui(1)"} : Lines{});
        if (!c.heals) {
            // The prompt lies beside the screen, which stays open under it.
            engine::Node* prompt = MoneyNotEnoughUILayer::getInstance()->getLayer();
            EXPECT_EQ(prompt->getParent(), VillageScene::getInstance());
            EXPECT_EQ(prompt->getLocalZOrder(), VillageScene::kScreenZOrder);
            MoneyNotEnoughUILayer::destroyInstance();
            tap("cancel_Button");
            EXPECT_EQ(answers(), Lines{"closeui(0)"});
        }
    }
}

TEST_F(CureConfirmUILayerTest, CancelAndTheCloseRequestHealAndChargeNothing) {
    setMoney(MoneyTypeKid_CureCount, 2);
    for (bool byRequest : {false, true}) {
        SCOPED_TRACE(byRequest ? "close request" : "cancel");
        recorder->clear();
        request(1);
        if (byRequest) request(0);
        else tap("cancel_Button");
        EXPECT_FALSE(CureConfirmUILayer::isInstance());
        EXPECT_FALSE(healed());
        EXPECT_EQ(player()->getMoneyCount(MoneyTypeKid_CureCount), 2);
        EXPECT_EQ(answers(), Lines{"closeui(0)"});
    }
}

}  // namespace
