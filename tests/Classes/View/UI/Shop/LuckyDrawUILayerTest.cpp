/*
 * Taps its way through the lucky-draw screen and checks what it posts, shows and takes. A test
 * puts the player's draw count, free-draw time, bag or gold into a known state, taps a draw button
 * and compares the recorded event lines. The screen and its pop-ups are singletons that outlive a
 * test body, so they are destroyed between table rows and again at tear-down. The draw count
 * belongs to a day, which is why the last draw time is set along with it.
 */
#include "ShopTestSupport.h"

#include "Base/Event/CalendarEvents.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "View/UI/Battle/CatchedEffectUILayer.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Shop/LuckyDrawUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Soul/HunLingGetEffectUILayer.h"

namespace {

class LuckyDrawTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        recorder->listen<LuckyDrawEvent>("LuckyDrawEvent", [](LuckyDrawEvent* e) { return std::to_string(e->getLuckyDrawId()); });
    }
    void TearDown() override {
        // The braced list needs one common element type, which holds because the destroyInstance
        // functions share a signature. They run before the base tear-down so that no screen is
        // left over from this test.
        for (auto destroy : {&LuckyDrawUILayer::destroyInstance, &MoneyNotEnoughUILayer::destroyInstance,
                             &CatchedEffectUILayer::destroyInstance, &HunLingGetEffectUILayer::destroyInstance,
                             &TipsUiLayer::destroyInstance})
            destroy();
        ShopTest::TearDown();
    }
    engine::Node* open() {
        engine::Node* root = LuckyDrawUILayer::getInstance()->createUiLayer();
        scene->addChild(root, LuckyDrawUILayer::kZOrder);
        settle();
        return root;
    }
    static engine::Node* root() { return LuckyDrawUILayer::getInstance()->getLayer(); }
    // The closing quote is part of the search, so a longer toast that merely begins with the text
    // does not match.
    static bool toastSays(const std::string& text) {
        return engine::host::dump().find("text=\"" + text + "\"") != std::string::npos;
    }
    std::vector<std::string> draws() const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind("LuckyDrawEvent", 0) == 0 || l.rfind("BuyStoreGoodsEvent", 0) == 0) out.push_back(l);
        return out;
    }
    // Grows or fills the party bag to the given free places.
    static void leaveBagPlaces(int free) {
        // The bag must hold the party plus the wanted free places. With 5 in the role list, 2
        // places wanted and a bag of 6, missing is 5 + 2 - 6 = 1 and the bag grows by one. A
        // larger bag gives zero or less and is filled by the loop instead.
        const int missing = player()->getRoleListCount() + free - player()->getHunshiBagCount();
        if (missing > 0) player()->addMoney(MoneyTypeKid_HunshiBag, missing);
        // The loop relies on the event being handled at once: a place must be taken before the
        // free count is read again.
        while (player()->getHunshiBagFreeCount() > free) {
            HunshiDataManager* m = DataManager::buildHunshi(600004);
            m->setOpenState(1);
            postGameEvent<AddHunshiEvent>([m](AddHunshiEvent* e) { e->setHunshiDM(m); });
        }
    }
};

TEST_F(LuckyDrawTest, ADrawIsRefusedByTheCapThenTheBagThenTheMoneyInThatOrder) {
    struct Case {
        const char* what;
        int drawsToday, bagPlaces, gold, draw;
        int64_t freeTime;
        std::string tipKey;  // empty: no tip
        std::vector<std::string> posted;
        bool shortage;
    };
    // Several rows would fail more than one check, and the expected tip tells which came first:
    // the first row has 20 draws, no bag place and no gold, yet gives the cap's tip. The last two
    // rows differ by one gold, 999 against 1000, to pin the price of draw 2.
    const Case cases[] = {
        {"the cap first, even for a free draw", 20, 0, 0, 1, 0, "LuckyDrawTip1", {}, false},
        {"a full bag before the free draw", 5, 0, 0, 1, 0, "hunshiBagMaxCountAndFull", {}, false},
        {"two places are too few for the triple", 5, 2, 0, 3, 0, "hunshiBagMaxCountAndFull", {}, false},
        {"the soul-spirit tab never asks the bag", 5, 0, 0, 4, 0, "", {"LuckyDrawEvent 201", "BuyStoreGoodsEvent 19604"}, false},
        {"a free draw takes no money", 5, 1, 0, 1, 0, "", {"LuckyDrawEvent 101", "BuyStoreGoodsEvent 19601"}, false},
        {"a costless row without the free time", 5, 1, 0, 1, 60, "", {"LuckyDrawEvent 101", "BuyStoreGoodsEvent 19601"}, false},
        {"gold short", 5, 1, 999, 2, 60, "", {}, true},
        {"gold enough", 5, 1, 1000, 2, 60, "", {"LuckyDrawEvent 102", "BuyStoreGoodsEvent 19602"}, false},
    };
    for (const auto& c : cases) {
        // A last draw dated now makes drawsToday count for today. With an older date the count
        // would start anew and the row with 20 draws would not meet the cap.
        player()->setLastDrawTime(getCurrentSystemTime_sec());
        player()->setLuckyDrawTimesToday(c.drawsToday);
        player()->setLuckyDrawFreeTime(c.freeTime);
        leaveBagPlaces(c.bagPlaces);
        setGold(c.gold);
        open();
        if (c.draw >= 4) tap(root(), "tag_2_Button");
        clearTrace();
        // A toast left by the previous row could otherwise satisfy the text search below.
        TipsUiLayer::destroyInstance();
        tap(root(), "draw_" + std::to_string(c.draw) + "_Button");
        engine::host::stepFrames(2);
        EXPECT_EQ(draws(), c.posted) << c.what;
        if (!c.tipKey.empty()) EXPECT_TRUE(toastSays(TextUtil::getInstance()->getText(c.tipKey))) << c.what;
        EXPECT_EQ(MoneyNotEnoughUILayer::isInstance() && MoneyNotEnoughUILayer::getInstance()->getLayer(), c.shortage) << c.what;
        for (auto destroy : {&LuckyDrawUILayer::destroyInstance, &MoneyNotEnoughUILayer::destroyInstance,
                             &CatchedEffectUILayer::destroyInstance, &HunLingGetEffectUILayer::destroyInstance})
            destroy();
    }
}

TEST_F(LuckyDrawTest, TheFreeDrawRestartsTheCountdownAndDrawOneShowsItsPriceAgain) {
    player()->setLuckyDrawFreeTime(0);
    leaveBagPlaces(1);
    open();
    EXPECT_TRUE(shown(root(), "free_Image"));
    EXPECT_FALSE(shown(root(), "cost_1_BitmapFontLabel"));
    tap(root(), "draw_1_Button");
    EXPECT_EQ(player()->getLuckyDrawFreeTime(), 86400);
    engine::host::stepFrames(61);
    EXPECT_FALSE(shown(root(), "free_Image"));
    EXPECT_TRUE(shown(root(), "freeBg_Image"));
    EXPECT_TRUE(shown(root(), "cost_1_BitmapFontLabel"));
    EXPECT_EQ(label(root(), "times_BitmapFontLabel"), "19");
    // Draw 1's row costs nothing: there is no currency whose icon to look up.
    EXPECT_FALSE(engine::logSink().contains("\"Money\" has no row 0"));
}

TEST_F(LuckyDrawTest, ADrawAfterMidnightStartsTheNewDaysCountFirst) {
    // The screen is opened before the old date is set, so the draw itself has to notice the day
    // change. If the 20 old draws still counted, the cap would refuse this one; instead the count
    // restarts at 0 and the draw makes it 1.
    open();
    // Twenty draws made on an earlier day, the screen left open since.
    player()->setLastDrawTime(getCurrentSystemTime_sec() - 2 * 86400);
    player()->setLuckyDrawTimesToday(20);
    player()->setLuckyDrawFreeTime(60);
    tap(root(), "tag_2_Button");
    tap(root(), "draw_4_Button");
    EXPECT_EQ(draws(), (std::vector<std::string>{"LuckyDrawEvent 201", "BuyStoreGoodsEvent 19604"}));
    EXPECT_EQ(player()->getLuckyDrawTimesToday(), 1);
}

TEST_F(LuckyDrawTest, TheTabsPutTheChosenButtonAboveTheBackgroundAndTheOtherBelow) {
    open();
    const int bg = root()->seekByName("bg_ProjectNode")->getLocalZOrder();
    struct Case { const char* tab; int z1, z2; bool panel1; };
    // The second tab is tapped twice to show that choosing the current tab again changes nothing.
    const Case cases[] = {{"tag_2_Button", bg - 1, bg + 1, false}, {"tag_2_Button", bg - 1, bg + 1, false},
                          {"tag_1_Button", bg + 1, bg - 1, true}};
    for (const auto& c : cases) {
        tap(root(), c.tab);
        EXPECT_EQ(root()->seekByName("tag_1_Button")->getLocalZOrder(), c.z1) << c.tab;
        EXPECT_EQ(root()->seekByName("tag_2_Button")->getLocalZOrder(), c.z2) << c.tab;
        EXPECT_EQ(shown(root(), "hunShi_Panel"), c.panel1) << c.tab;
        EXPECT_EQ(shown(root(), "hunLing_Panel"), !c.panel1) << c.tab;
        EXPECT_EQ(shown(root(), "selected_Image_1"), c.panel1) << c.tab;
    }
}

TEST_F(LuckyDrawTest, ATripleDrawRevealsItsPrizesOneByOneEachAfterItsConfirm) {
    setGold(5000);
    player()->setLuckyDrawFreeTime(60);
    recorder->listen<HunLingGetEffectDoneEvent>("HunLingGetEffectDoneEvent", [](HunLingGetEffectDoneEvent* e) {
        return std::to_string(e->getHunLingItemId());
    });
    open();
    tap(root(), "tag_2_Button");
    tap(root(), "draw_6_Button");
    std::vector<int> revealed;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(HunLingGetEffectUILayer::isInstance()) << i;
        revealed.push_back(HunLingGetEffectUILayer::getInstance()->getItemKid());
        // The index counts the prizes already brought up: it reads 1 while the first is on show
        // and falls back to 0 after the third confirm. The frames that follow let the reveal play
        // before its button is tapped.
        EXPECT_EQ(LuckyDrawUILayer::getInstance()->getRevealIndex(), i + 1);
        engine::host::stepFrames(60);
        ASSERT_TRUE(engine::host::tapNode("confirm_Button")) << i;
    }
    EXPECT_FALSE(HunLingGetEffectUILayer::isInstance());
    EXPECT_EQ(LuckyDrawUILayer::getInstance()->getRevealIndex(), 0);
    // The rare pool's prize first.
    ASSERT_EQ(revealed.size(), 3u);
    EXPECT_EQ(revealed[0], 140002);
    EXPECT_EQ(player()->getGold(), 2000);
}

}  // namespace
