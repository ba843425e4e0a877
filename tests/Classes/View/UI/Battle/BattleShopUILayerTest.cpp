/*
 * Opens the shop from a running battle by its real button and checks rows, selection, gold header
 * and purchase. The fixture opens function 6, starts the encounter and runs on to the order
 * choice, where the button can be tapped. A buy button raises the confirm layer on top of the
 * shop; confirming either trades gold for the item or raises the layer for too little money. All
 * three layers are singletons, so they are destroyed after each purchase turn and again in the
 * teardown.
 */
#include <gtest/gtest.h>

#include "../../../Control/Battle/BattleTestSupport.h"
#include "Data/Player/DropItemDataManager.h"
#include "Base/Event/PurchaseEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/HelperFunc.h"
#include "View/UI/Battle/BattleShopUILayer.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"

namespace {

// The shop opened from a running battle's heads-up display (function 6 open).
class BattleShopUILayerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Traced as row key and count: one piece of row 201 reads "201,1".
        events->listen<BuyItemEvent>("BuyItemEvent", [](BuyItemEvent* e) {
            return std::to_string(e->getItemKid()) + "," + std::to_string(e->getCount());
        });
        // Done before the battle starts, so the shop button is there from the beginning and no
        // FunctionStateChangeEvent has to be posted.
        hub()->getPlayerDataManager()->setFunctionState(6, 1);
        encounter();
        occur();
        ASSERT_TRUE(engine::host::runUntil([] { return battle()->getIsChooseOrder(); }, 200));
        engine::host::stepFrames(30);
    }
    void TearDown() override {
        // Goes from the topmost layer down to the shop, and before the base class takes away the
        // battle they stand on.
        MoneyNotEnoughUILayer::destroyInstance();
        BuyConfirmUILayer::destroyInstance();
        BattleShopUILayer::destroyInstance();
        BattleTest::TearDown();
    }
    static BattleShopUILayer* shop() { return BattleShopUILayer::getInstance(); }
    static engine::Node* find(const std::string& name) { return shop()->getLayer()->seekByName(name); }
    static std::string text(const std::string& name) {
        engine::Node* n = find(name);
        if (auto* t = dynamic_cast<engine::ui::Text*>(n)) return t->getString();
        if (auto* b = dynamic_cast<engine::ui::TextBMFont*>(n)) return b->getString();
        // A missing node or one of another kind gives "?", which matches none of the expected
        // texts, so a wrong name fails its check instead of crashing.
        return "?";
    }
    static std::vector<engine::ui::Widget*> rows() {
        auto items = shop()->getGoodsListView()->getItems();
        return std::vector<engine::ui::Widget*>(items.begin(), items.end());
    }
    void openByItsButton() {
        battletest::tapOn(BattleUiLayer::getInstance()->getLayer()->seekByName("battleShop_Button"));
        ASSERT_TRUE(BattleShopUILayer::isInstance());
        engine::host::stepFrames(15);  // the entrance holds touches back
    }
};

TEST_F(BattleShopUILayerTest, TheButtonOpensEveryRowInKeyOrderWithTheGoldHeader) {
    openByItsButton();
    EXPECT_EQ(shop()->getLayer()->getParent(), BattleScene::getInstance());
    EXPECT_EQ(shop()->getLayer()->getLocalZOrder(), BattleScene::kBattleShopZOrder);
    // Opening the shop reports itself to the achievements; the count shows that one tap reports
    // once.
    EXPECT_EQ(std::count(events->lines.begin(), events->lines.end(), "AchievementProcessEvent 19(2)"), 1);
    std::vector<int> tags;
    for (auto* r : rows()) tags.push_back(r->getTag());
    EXPECT_EQ(tags, (std::vector<int>{201, 202}));
    // The first row is selected on opening, so its name and description already fill the info
    // line.
    EXPECT_TRUE(rows()[0]->seekByName("selected_Image")->isVisible());
    EXPECT_FALSE(rows()[1]->seekByName("selected_Image")->isVisible());
    EXPECT_EQ(text("info_Text"), "回血丹：回血丹");
    EXPECT_EQ(static_cast<engine::ui::TextBMFont*>(rows()[1]->seekByName("cost_BitmapFontLabel"))->getString(), "500");
    PlayerDataManager* player = hub()->getPlayerDataManager();
    EXPECT_EQ(text("goldCount_BitmapFontLabel"), formatMoney(player->getGold()));
    // Any money change, here or elsewhere, shows at once.
    postGameEvent<AddMoneyEvent>([](AddMoneyEvent* e) { e->setCount(123456); }, Origin_Other);
    // The expected text goes through the same formatter as the header and reads the player's gold
    // afresh, so the check holds whatever the starting sum was.
    EXPECT_EQ(text("goldCount_BitmapFontLabel"), formatMoney(player->getGold()));
    // Another row takes the mark and the info line.
    battletest::tapOn(rows()[1]->seekByName("icon_Image"));
    EXPECT_TRUE(rows()[1]->seekByName("selected_Image")->isVisible());
    EXPECT_FALSE(rows()[0]->seekByName("selected_Image")->isVisible());
    EXPECT_EQ(text("info_Text"), "还魂丹：还魂丹");
    battletest::tapOn(find("close_Button"));
    EXPECT_FALSE(BattleShopUILayer::isInstance());
}

TEST_F(BattleShopUILayerTest, ARowIsBoughtWithEnoughGoldAndRefusedWithTooLittle) {
    PlayerDataManager* player = hub()->getPlayerDataManager();
    struct Case {
        int gold;
        bool bought;
    };
    for (const Case& c : {Case{1000, true}, Case{100, false}}) {
        SCOPED_TRACE(c.gold);
        // Adds the difference to reach an exact sum. The first turn ends at 1000 - 150 = 850, so
        // the second adds -750 to arrive at 100.
        player->addGold(c.gold - player->getGold());
        int potions = player->getItemCount(111002);
        openByItsButton();
        battletest::tapOn(rows()[0]->seekByName("buy_Button"));
        ASSERT_TRUE(BuyConfirmUILayer::isInstance());
        EXPECT_EQ(BuyConfirmUILayer::getInstance()->getLayer()->getParent(), shop()->getLayer());
        engine::host::stepFrames(15);
        battletest::tapOn(BuyConfirmUILayer::getInstance()->getLayer()->seekByName(BuyConfirmUILayer::kConfirmButton));
        // The row costs 150: a purse of 1000 falls to 850 and gains one potion, while a purse of
        // 100 keeps both its gold and its potion count.
        EXPECT_EQ(player->getGold(), c.bought ? c.gold - 150 : c.gold);
        EXPECT_EQ(player->getItemCount(111002), potions + (c.bought ? 1 : 0));
        EXPECT_EQ(MoneyNotEnoughUILayer::isInstance(), !c.bought);
        EXPECT_EQ(text("goldCount_BitmapFontLabel"), formatMoney(player->getGold()));
        // Clears the stack so that the next turn can open the shop again from the battle's own
        // button.
        MoneyNotEnoughUILayer::destroyInstance();
        BuyConfirmUILayer::destroyInstance();
        BattleShopUILayer::destroyInstance();
    }
    // One event over both turns: the refused purchase posts none.
    EXPECT_EQ(std::count(events->lines.begin(), events->lines.end(), "BuyItemEvent 201,1"), 1);
}

}  // namespace
