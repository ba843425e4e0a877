/*
 * Taps the three offers of the soul-spirit shop and checks what each sale posts, costs and opens.
 * A draw button sells at once or, for the second offer, opens a choice list with its own buy
 * button. A sale posts HunLingShopBuyEvent and shows a reveal, while too little gold opens the
 * money prompt instead. Gold and teach parameters are set before the tap, and the recorder's trace
 * is cleared between taps so that each one is judged by its own events.
 */
#include "../Shop/ShopTestSupport.h"

#include "Base/Event/SoulItemEvents.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Soul/HunLingGetEffectUILayer.h"
#include "View/UI/Soul/HunLingShopUILayer.h"

namespace {

class HunLingShopTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Recorded as shop id, item id and free flag: "401,140002,1" is item 140002 handed out
        // free by offer 401. The flag is the last character, which the tests use when the item is
        // random.
        recorder->listen<HunLingShopBuyEvent>("HunLingShopBuyEvent", [](HunLingShopBuyEvent* e) {
            return eventtest::joined({e->getShopId(), e->getHunLingId(), e->getFree()});
        });
    }
    void TearDown() override {
        for (auto destroy : {&HunLingShopUILayer::destroyInstance, &HunLingShopSelectUILayer::destroyInstance,
                             &HunLingGetEffectUILayer::destroyInstance, &MoneyNotEnoughUILayer::destroyInstance})
            destroy();
        ShopTest::TearDown();
    }
    // The root is added to the scene here. shop() and drawButton() reach into the layer this
    // creates, so open has to come first.
    engine::Node* open() {
        engine::Node* root = HunLingShopUILayer::getInstance()->createUiLayer();
        scene->addChild(root, 26);
        settle();
        return root;
    }
    static engine::Node* shop() { return HunLingShopUILayer::getInstance()->getLayer(); }
    // Null while there is no choice list, so a test can tell whether the second offer opened one.
    static engine::Node* choice() {
        return HunLingShopSelectUILayer::isInstance() ? HunLingShopSelectUILayer::getInstance()->getLayer() : nullptr;
    }
    static engine::ui::Widget* drawButton(int n) {
        return dynamic_cast<engine::ui::Widget*>(shop()->seekByName("draw_" + std::to_string(n) + "_Button"));
    }
    std::vector<std::string> lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // Ends the reveal directly instead of waiting for its confirm button to appear.
    void closeReveal() { HunLingGetEffectUILayer::destroyInstance(); }
};

TEST_F(HunLingShopTest, TheTutorialPressOfTheFirstOfferIsFreeAndServesThatPressAlone) {
    // Without gold a paid press cannot go through, so a sale here shows that the press was free.
    setGold(0);
    open();
    drawButton(1)->setTeachParameters({{"par1", 140002}});
    tap(shop(), "draw_1_Button");
    EXPECT_EQ(lines("HunLingShopBuyEvent"), std::vector<std::string>{"HunLingShopBuyEvent 401,140002,1"});
    EXPECT_TRUE(lines("AddMoneyEvent").empty());
    ASSERT_TRUE(HunLingGetEffectUILayer::isInstance());
    EXPECT_EQ(HunLingGetEffectUILayer::getInstance()->getItemKid(), 140002);
    closeReveal();
    // Without "par1" the same button is paid and weighted again.
    setGold(5000);
    drawButton(1)->setTeachParameters({});
    clearTrace();
    tap(shop(), "draw_1_Button");
    // The item is drawn by weight, so its id goes unchecked. The size is asserted before the line
    // is indexed; the flag must be 0, and 5000 less the price of 500 leaves 4500.
    ASSERT_EQ(lines("HunLingShopBuyEvent").size(), 1u);
    EXPECT_EQ(lines("HunLingShopBuyEvent")[0].back(), '0');
    EXPECT_EQ(player()->getGold(), 4500);
}

TEST_F(HunLingShopTest, ARandomThirdOfferStaysPaidAndWeightedAfterATutorialPress) {
    setGold(0);
    open();
    drawButton(1)->setTeachParameters({{"par1", 140002}});
    tap(shop(), "draw_1_Button");
    closeReveal();
    clearTrace();
    // Left standing, the tutorial's item and free flag would hand 140002 out for nothing.
    tap(shop(), "draw_3_Button");
    // Gold is still 0, so the paid third offer ends at the prompt and sells nothing.
    EXPECT_TRUE(lines("HunLingShopBuyEvent").empty());
    // The left side is evaluated first, so getInstance is not called when no prompt exists.
    EXPECT_TRUE(MoneyNotEnoughUILayer::isInstance() && MoneyNotEnoughUILayer::getInstance()->getLayer());
    MoneyNotEnoughUILayer::destroyInstance();
    setGold(5000);
    clearTrace();
    tap(shop(), "draw_3_Button");
    ASSERT_EQ(lines("HunLingShopBuyEvent").size(), 1u);
    // "HunLingShopBuyEvent 403," is exactly 24 characters long; the item id behind it is random.
    // The price of 1200 takes 5000 down to 3800.
    EXPECT_EQ(lines("HunLingShopBuyEvent")[0].substr(0, 24), "HunLingShopBuyEvent 403,");
    EXPECT_EQ(lines("HunLingShopBuyEvent")[0].back(), '0');
    EXPECT_EQ(player()->getGold(), 3800);
}

TEST_F(HunLingShopTest, TheChoiceListSellsTheSelectedItemAtTheOffersPriceOrOpensThePrompt) {
    struct Case { int gold; std::vector<std::string> bought; bool prompt; };
    // The two cases sit one gold apart around the price of 800: 799 buys nothing and opens the
    // prompt, 800 buys and leaves 0.
    const Case cases[] = {{799, {}, true}, {800, {"HunLingShopBuyEvent 402,140001,0"}, false}};
    for (const auto& c : cases) {
        setGold(c.gold);
        open();
        tap(shop(), "draw_2_Button");
        settle();
        ASSERT_NE(choice(), nullptr);
        EXPECT_EQ(choice()->getLocalZOrder(), HunLingShopSelectUILayer::kZOrder);
        // Nothing in the list has been tapped yet, so 140001 is the selection it opens with, and
        // the buy button sells that.
        EXPECT_EQ(HunLingShopSelectUILayer::getInstance()->selectedItemKid(), 140001);
        EXPECT_EQ(label(choice(), "itemCount_BitmapFontLabel"), "+0");
        clearTrace();
        tap(choice(), "buy_Button");
        EXPECT_EQ(lines("HunLingShopBuyEvent"), c.bought) << c.gold;
        EXPECT_EQ(MoneyNotEnoughUILayer::isInstance() && MoneyNotEnoughUILayer::getInstance()->getLayer(), c.prompt);
        if (c.prompt) EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getLayer()->getLocalZOrder(), HunLingShopSelectUILayer::kZOrder);
        else {
            EXPECT_TRUE(HunLingGetEffectUILayer::isInstance());
            EXPECT_EQ(label(choice(), "goldCount_BitmapFontLabel"), "0");
            // The owned counts keep their opening values.
            EXPECT_EQ(label(choice(), "itemCount_BitmapFontLabel"), "+0");
        }
        // The shop and the choice list are still open here, with a prompt or a reveal beside them.
        // They all go so that the next case opens its own.
        for (auto destroy : {&HunLingShopUILayer::destroyInstance, &HunLingShopSelectUILayer::destroyInstance,
                             &HunLingGetEffectUILayer::destroyInstance, &MoneyNotEnoughUILayer::destroyInstance})
            destroy();
    }
}

}  // namespace
