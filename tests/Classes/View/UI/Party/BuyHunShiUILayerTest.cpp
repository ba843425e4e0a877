// The member offer on the booted field scene, opened by the scene's screen-16
// request as a story opens it and answered by taps on its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Base/Event/ActionEvents.h"
#include "Base/Event/BattleEvents.h"
#include "Base/Event/GameIds.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/StoreEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "EventRecorder.h"
#include "View/UI/Battle/BattleStartEffectUILayer.h"
#include "View/UI/Battle/CatchedEffectUILayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Party/BuyHunShiUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "engine/HostScene.h"
#include "engine/ui/Widgets.h"

namespace {

using Lines = std::vector<std::string>;
// "HunshiShop": 501 sells 秦风 as channel goods 19401 and fights NPC fight 3;
// 504 sells 钱松 for 3000 gold; 505 sells 赵山 as goods 19403 for 4000 gold.
constexpr int kChannelOffer = 501, kGoldOffer = 504, kGoodsOffer = 505;

class BuyHunShiUILayerTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        recorder = std::make_unique<eventtest::EventRecorder>();
        recorder->listen<BuyHunshiEvent>("BuyHunshiEvent", [](BuyHunshiEvent* e) { return std::to_string(e->getShopKId()); });
        recorder->listen<BuyStoreGoodsEvent>("BuyStoreGoodsEvent",
                                             [](BuyStoreGoodsEvent* e) { return std::to_string(e->getGoodsKid()); });
        recorder->listen<ShowBattleStartEffectEvent>("ShowBattleStartEffectEvent", nullptr);
        recorder->listen<CatchEffectDoneEvent>("CatchEffectDoneEvent", nullptr);
    }
    void TearDown() override {
        recorder.reset();
        MoneyNotEnoughUILayer::destroyInstance();
        CatchedEffectUILayer::destroyInstance();
        BuyHunShiUILayer::destroyInstance();
        BattleStartEffectUILayer::destroyInstance();
        TipsUiLayer::destroyInstance();
        flowtest::FlowTest::TearDown();
    }
    static PlayerDataManager* player() { return DataManager::getInstance()->getPlayerDataManager(); }
    static BuyHunShiUILayer* offer() { return BuyHunShiUILayer::isInstance() ? BuyHunShiUILayer::getInstance() : nullptr; }
    static void request(int type, int kid) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(type);
            e->setUiId(16);
            e->addParameter(kid);
            e->addParameter(0);
        });
        frames(20);
    }
    static engine::Node* widget(const char* name) { return offer()->getLayer()->seekByName(name); }
    static void tap(const char* name) {
        engine::Node* b = widget(name);
        ASSERT_NE(b, nullptr) << name;
        engine::Rect r = b->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
        frames(3);
    }
    static std::string label(const char* name) {
        auto* l = dynamic_cast<engine::ui::TextBMFont*>(widget(name));
        return l ? l->getString() : "<none>";
    }
    static void setGold(int n) { player()->addMoney(MoneyTypeKid_Gold, n - player()->getGold()); }
    static bool has(int hunshiId) { return player()->getRoleWithHunshiId(hunshiId) != nullptr; }
    // The events and story replies the offer set going, in order.
    Lines trace() const {
        Lines out;
        for (const auto& l : recorder->lines)
            if (l.rfind("Buy", 0) == 0 || l.rfind("ShowBattle", 0) == 0 || l.rfind("CatchEffect", 0) == 0 ||
                l.rfind("PlotEventProcessEvent closeui", 0) == 0 || l.rfind("VillagePauseEvent", 0) == 0)
                out.push_back(l);
        return out;
    }
    std::unique_ptr<eventtest::EventRecorder> recorder;
};

TEST_F(BuyHunShiUILayerTest, AGoldOfferShowsItsCardAndSellsForItsPrice) {
    struct Case {
        int gold;
        bool buys;
    } cases[] = {{2999, false}, {3000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        setGold(c.gold);
        request(1, kGoldOffer);
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->getLayer()->getParent(), VillageScene::getInstance());
        EXPECT_EQ(offer()->getLayer()->getLocalZOrder(), VillageScene::kScreenZOrder);
        auto* name = dynamic_cast<engine::ui::Text*>(widget("info_ProjectNode")->seekByName("name_Text"));
        EXPECT_EQ(name->getString(), "钱松");
        EXPECT_FALSE(widget("challenge_Button")->isVisible());  // no fight on this offer
        EXPECT_TRUE(widget("moneyIcon_Image")->isVisible());
        EXPECT_FALSE(widget("yuan_Image")->isVisible());
        EXPECT_FALSE(widget("free_Image")->isVisible());
        EXPECT_EQ(label("cost_BitmapFontLabel"), "3000");
        recorder->clear();
        tap("buy_Button");
        EXPECT_EQ(has(600008), c.buys);
        EXPECT_EQ(player()->getGold(), c.buys ? 0 : c.gold);
        if (c.buys) {
            frames(2);
            EXPECT_EQ(offer(), nullptr);
            EXPECT_EQ(trace(), (Lines{"BuyHunshiEvent 504", "PlotEventProcessEvent closeui(1)", "VillagePauseEvent 0"}));
            // The reveal of the member bought stands where the offer stood.
            ASSERT_TRUE(CatchedEffectUILayer::isInstance());
            engine::Node* reveal = CatchedEffectUILayer::getInstance()->getLayer();
            EXPECT_EQ(reveal->getParent(), VillageScene::getInstance());
            EXPECT_EQ(reveal->getLocalZOrder(), VillageScene::kScreenZOrder);
            EXPECT_EQ(CatchedEffectUILayer::getInstance()->getMember()->getKeyId(), 600008);
        } else {
            ASSERT_NE(offer(), nullptr);
            EXPECT_TRUE(MoneyNotEnoughUILayer::isInstance());
            EXPECT_EQ(trace(), Lines{});
            MoneyNotEnoughUILayer::destroyInstance();
            recorder->clear();
            tap("close_Button");
            EXPECT_EQ(offer(), nullptr);
            EXPECT_EQ(trace(), (Lines{"VillagePauseEvent 0", "PlotEventProcessEvent closeui(0)"}));
        }
    }
}

// A story steps on at the purchase's "closeui" 1 and may open the next offer at once.
TEST_F(BuyHunShiUILayerTest, TheNextOfferAStoryOpensOnThePurchaseStaysOpen) {
    setGold(3000);
    request(1, kGoldOffer);
    ASSERT_NE(offer(), nullptr);
    int owner = 0;
    GameEvent::addGameEventListener(typeid(PlotEventProcessEvent), &owner, [](engine::EventCustom* e) {
        auto* reply = static_cast<PlotEventProcessEvent*>(e);
        if (reply->getType() != "closeui" || reply->getParameters() != std::vector<int>{1}) return;
        postGameEvent<OpenUiEvent>([](OpenUiEvent* open) {
            open->setType(1);
            open->setUiId(16);
            open->addParameter(kGoodsOffer);
        });
    });
    tap("buy_Button");
    GameEvent::removeAllGameEventListener(&owner);
    frames(20);
    EXPECT_TRUE(has(600008));
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(offer()->getShopKid(), kGoodsOffer);
    EXPECT_NE(offer()->getLayer()->getParent(), nullptr);
}

TEST_F(BuyHunShiUILayerTest, GoodsPricedInGoldArriveAsThisOffersPurchase) {
    setGold(4500);
    request(1, kGoodsOffer);
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(label("cost_BitmapFontLabel"), "4000");
    recorder->clear();
    tap("buy_Button");
    frames(2);
    EXPECT_TRUE(has(600007));
    EXPECT_EQ(player()->getGold(), 500);
    EXPECT_EQ(offer(), nullptr);
    const Lines t = trace();
    // The goods' answer delivers the member inside it, as this offer's purchase.
    EXPECT_NE(std::find(t.begin(), t.end(), "BuyStoreGoodsEvent 19403"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "BuyHunshiEvent 505"), t.end());
    EXPECT_EQ(std::count(t.begin(), t.end(), "PlotEventProcessEvent closeui(1)"), 1);
}

TEST_F(BuyHunShiUILayerTest, GoodsOfAnotherOfferLeaveThisOneOpen) {
    request(1, kGoldOffer);
    ASSERT_NE(offer(), nullptr);
    postGameEvent<BuyStoreGoodsEvent>([](BuyStoreGoodsEvent* e) {
        e->setGoodsKid(19401);
        e->setIsFree(true);
    });
    frames(2);
    EXPECT_TRUE(has(600003));  // delivered all the same
    EXPECT_FALSE(has(600008));
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(std::count(recorder->lines.begin(), recorder->lines.end(), "PlotEventProcessEvent closeui(1)"), 0);
}

TEST_F(BuyHunShiUILayerTest, AChannelOfferShowsYuanAndItsChallengeDimsOnceWon) {
    request(1, kChannelOffer);
    ASSERT_NE(offer(), nullptr);
    // 1000 in the channel's cents: 10 yuan, centred in the buy button.
    EXPECT_EQ(label("cost_BitmapFontLabel"), "10");
    EXPECT_TRUE(widget("yuan_Image")->isVisible());
    EXPECT_FALSE(widget("moneyIcon_Image")->isVisible());
    engine::Node* cost = widget("cost_BitmapFontLabel");
    engine::Node* yuan = widget("yuan_Image");
    const float button = widget("buy_Button")->getContentSize().width;
    const float x = std::trunc((button - cost->getContentSize().width - yuan->getContentSize().width - 2.0f) / 2.0f);
    EXPECT_FLOAT_EQ(cost->getPositionX(), x);
    EXPECT_FLOAT_EQ(yuan->getPositionX(), x + cost->getContentSize().width + 2.0f);
    recorder->clear();
    tap("buy_Button");
    ASSERT_NE(offer(), nullptr);  // the channel answers; the offer waits
    EXPECT_FALSE(has(600003));

    auto* challenge = dynamic_cast<engine::ui::Button*>(widget("challenge_Button"));
    ASSERT_TRUE(challenge->isVisible());
    EXPECT_TRUE(challenge->isBright());
    player()->setNpcFightState(3, 1);
    postGameEvent<BattleEndEvent>();
    frames(1);
    EXPECT_FALSE(challenge->isBright());
    recorder->clear();
    tap("challenge_Button");
    EXPECT_TRUE(TipsUiLayer::isInstance());
    EXPECT_EQ(trace(), Lines{});
}

TEST_F(BuyHunShiUILayerTest, TheChallengeStartsTheNpcFight) {
    request(1, kChannelOffer);
    ASSERT_NE(offer(), nullptr);
    recorder->clear();
    tap("challenge_Button");
    EXPECT_EQ(trace(), Lines{"ShowBattleStartEffectEvent"});
    EXPECT_NE(offer(), nullptr);
}

}  // namespace
