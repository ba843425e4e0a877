/*
 * Drives the shop dialogs through taps, touch events and direct calls, then checks the widgets,
 * the recorded purchase events and the player's gold. The dialogs are singletons: a test opens one
 * through its instance, lets the scene settle, acts on widgets found by name and reads the outcome
 * back from the instance. The fixture's helpers place the money prompt and the buy-count dialog in
 * the shared scene, and its teardown destroys whatever a test left open. Tests that walk a table
 * of cases on those two destroy the dialog between cases, so that a case does not start from the
 * count or offer of the one before.
 */
#include "ShopTestSupport.h"

#include "Data/Player/AuctionHouseDataManager.h"
#include "View/UI/Shop/AuctionHouseBuyConfirmUILayer.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"
#include "View/UI/Shop/GoodsBuyConfirmUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"

namespace {

class ShopDialogsTest : public ShopTest {
protected:
    // The dialogs live in singletons and would outlast the test body, so they go before the base
    // fixture takes its own state down. The calls also run for dialogs that a test never opened or
    // that have already closed themselves, so destroyInstance() has to accept an absent instance.
    void TearDown() override {
        MoneyNotEnoughUILayer::destroyInstance();
        GoodsBuyConfirmUILayer::destroyInstance();
        BuyConfirmUILayer::destroyInstance();
        AuctionHouseBuyConfirmUILayer::destroyInstance();
        ShopTest::TearDown();
    }
    // The prompt beside a caller standing in the scene at z.
    engine::Node* promptBeside(int moneyType, int offerKind, int z = 25) {
        // The caller exists to give the prompt a parent and a z-order. It must be in the scene at
        // z before showBeside() runs, because the prompt takes its place from it.
        auto* caller = engine::Node::create();
        scene->addChild(caller, z);
        MoneyNotEnoughUILayer::showBeside(caller, moneyType, offerKind);
        settle();
        return MoneyNotEnoughUILayer::getInstance()->getLayer();
    }
    // Opens the buy-count dialog for one good under a fresh host node and returns its root. The
    // order is layer first, then the good, then the parent, then settle(), so the returned widgets
    // are ready for taps and label checks. The host itself is not removed by this helper.
    engine::Node* openCount(int kid) {
        auto* host = engine::Node::create();
        scene->addChild(host, 25);
        engine::Node* root = BuyConfirmUILayer::getInstance()->createUiLayer();
        BuyConfirmUILayer::getInstance()->setItemKid(kid);
        host->addChild(root);
        settle();
        return root;
    }
    static GoodsBuyConfirmUILayer* goods() { return GoodsBuyConfirmUILayer::getInstance(); }
};

TEST_F(ShopDialogsTest, ThePromptOffersTheGoldRowOfItsOfferKind) {
    // For gold (900001) the offer depends on the kind: kind 2 gives row 19107, while 1 and the
    // otherwise unlisted 7 both give 19102, so 19102 acts as the default. The other currencies
    // give 0, which stands for no offer, whatever the kind.
    struct Case { int money, offerKind, offered; } cases[] = {
        {900001, 1, 19102}, {900001, 2, 19107}, {900001, 7, 19102}, {900002, 1, 0}, {900002, 2, 0}, {900004, 1, 0}};
    for (const auto& c : cases) {
        engine::Node* prompt = promptBeside(c.money, c.offerKind);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getOfferedStoreKid(), c.offered) << c.money << "/" << c.offerKind;
        // Only gold has a text of its own, and every currency gets it.
        EXPECT_EQ(text(prompt, "info_Text"), "金币不足，是否购买金币？");
        EXPECT_EQ(prompt->getLocalZOrder(), 25);
        MoneyNotEnoughUILayer::destroyInstance();
    }
}

// Confirming replaces the prompt by the goods dialog. That dialog hangs directly in the scene at
// its own kZOrder instead of taking over the prompt's z-order of 25.
TEST_F(ShopDialogsTest, ConfirmingTheGoldOfferShowsItAboveEveryScreen) {
    engine::Node* prompt = promptBeside(900001, 1);
    tap(prompt, "confirm_Button");
    EXPECT_FALSE(MoneyNotEnoughUILayer::isInstance());
    ASSERT_TRUE(GoodsBuyConfirmUILayer::isInstance());
    engine::Node* dialog = goods()->getLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), GoodsBuyConfirmUILayer::kZOrder);
    EXPECT_EQ(goods()->getStoreKid(), 19102);
}

// Covers the two ways to leave the prompt without a follow-up dialog: confirming when the offer is
// 0, and cancelling although gold does have an offer.
TEST_F(ShopDialogsTest, ThePromptOfACurrencyWithoutOfferOnlyCloses) {
    engine::Node* prompt = promptBeside(900002, 1);
    tap(prompt, "confirm_Button");
    EXPECT_FALSE(MoneyNotEnoughUILayer::isInstance());
    EXPECT_FALSE(GoodsBuyConfirmUILayer::isInstance());
    prompt = promptBeside(900001, 1);
    tap(prompt, "cancel_Button");
    EXPECT_FALSE(MoneyNotEnoughUILayer::isInstance());
    EXPECT_FALSE(GoodsBuyConfirmUILayer::isInstance());
}

TEST_F(ShopDialogsTest, TheStoreRowPicksItsBuyButton) {
    // A channel-paid row shows buy_Button, and a row paid in game money, including the free 19104
    // with its "+0", shows buy_2_Button. The cost is compared just for the second group, so the
    // empty cost strings of channel rows are placeholders in the table.
    struct Case { int kid; bool channel; std::string cost; bool countShown; std::string count; } cases[] = {
        {19102, true, "", true, "+10000"},
        {19107, true, "", true, "+25000"},
        {19103, false, "+5000", true, "+5"},
        {19104, false, "+0", true, "+1"},
        {19202, true, "", false, "+0"},  // no got item: the count stays hidden
    };
    for (const auto& c : cases) {
        goods()->show(c.kid);
        settle();
        // The layer is fetched again after each show(), because the dialog is not destroyed
        // between cases and an older pointer need not be the current one.
        engine::Node* d = goods()->getLayer();
        EXPECT_EQ(shown(d, "buy_Button"), c.channel) << c.kid;
        EXPECT_EQ(shown(d, "buy_2_Button"), !c.channel) << c.kid;
        // Visibility alone is not enough here: the unused button must also refuse touches.
        EXPECT_EQ(widget<engine::ui::Widget>(d, "buy_2_Button")->isTouchEnabled(), !c.channel) << c.kid;
        if (!c.channel) {
            EXPECT_EQ(label(d, "cost_BitmapFontLabel"), c.cost) << c.kid;
        }
        engine::Node* panel = d->seekByName("items_Panel");
        // Exactly one child shows that the previous case's item was cleared, since show() runs
        // five times on the same instance.
        ASSERT_EQ(panel->getChildrenCount(), 1u) << c.kid;
        engine::Node* item = panel->getChildren().front();
        EXPECT_EQ(shown(item, "count_BitmapFontLabel"), c.countShown) << c.kid;
        EXPECT_EQ(label(item, "count_BitmapFontLabel"), c.count) << c.kid;
        EXPECT_EQ(text(d, "costTip_Text"),
                  PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", c.kid)->getDes2());
    }
    // A second show replaced the first in place.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

// With billing closed, the press ends in a tip and a closed dialog. No purchase event may be
// posted, or the goods would be handed out unpaid.
TEST_F(ShopDialogsTest, AChannelPaidPressOnlyTipsAndCloses) {
    goods()->show(19102);
    settle();
    tap(goods()->getLayer(), "buy_Button");
    EXPECT_FALSE(GoodsBuyConfirmUILayer::isInstance());
    EXPECT_EQ(tips, std::vector<std::string>{"计费已关闭"});
    EXPECT_TRUE(purchases().empty());
}

TEST_F(ShopDialogsTest, GameMoneyBuysOrStacksThePrompt) {
    // Row 19103 costs 5000, so this is exactly enough: the purchase goes through and leaves 0
    // gold, which sets up the refused second attempt below.
    setGold(5000);
    goods()->show(19103);
    settle();
    tap(goods()->getLayer(), "buy_2_Button");
    EXPECT_EQ(purchases(), std::vector<std::string>{"BuyStoreGoodsEvent 19103"});
    EXPECT_EQ(player()->getGold(), 0);
    EXPECT_FALSE(GoodsBuyConfirmUILayer::isInstance());

    goods()->show(19103);
    settle();
    // Drops the first purchase from the trace, so that the empty check after the next tap speaks
    // for the second press.
    clearTrace();
    tap(goods()->getLayer(), "buy_2_Button");
    EXPECT_TRUE(purchases().empty());
    ASSERT_TRUE(GoodsBuyConfirmUILayer::isInstance());
    ASSERT_TRUE(MoneyNotEnoughUILayer::isInstance());
    engine::Node* dialog = goods()->getLayer();
    engine::Node* prompt = MoneyNotEnoughUILayer::getInstance()->getLayer();
    EXPECT_EQ(prompt->getParent(), dialog->getParent());
    EXPECT_EQ(prompt->getLocalZOrder(), dialog->getLocalZOrder());
    // Parent and z-order are equal, so the later order of arrival is what puts the prompt in front
    // of the dialog that opened it.
    EXPECT_GT(prompt->getOrderOfArrival(), dialog->getOrderOfArrival());

    // The gold offer reuses the open dialog.
    settle();
    tap(prompt, "confirm_Button");
    EXPECT_EQ(goods()->getStoreKid(), 19102);
    // The first purchase's reward line and toast stand on the scene beside it.
    std::vector<engine::Node*> others;
    // The scene also holds the two notice layers left by the first purchase. With those filtered
    // out, the goods dialog must be the single node remaining: the prompt is gone and no second
    // dialog was added.
    for (engine::Node* c : scene->getChildren())
        if (c != servicetest::noticeLayer<TipsUiLayer>() && c != servicetest::noticeLayer<RewardTipsUiLayer>())
            others.push_back(c);
    EXPECT_EQ(others, std::vector<engine::Node*>{goods()->getLayer()});
}

TEST_F(ShopDialogsTest, AFreeRowGoesThroughTheGameMoneyButton) {
    // With 0 gold against a price of 0 the money test still passes, so the row is bought and no
    // prompt appears.
    setGold(0);
    goods()->show(19104);
    settle();
    tap(goods()->getLayer(), "buy_2_Button");
    EXPECT_EQ(purchases(), std::vector<std::string>{"BuyStoreGoodsEvent 19104"});
    EXPECT_FALSE(MoneyNotEnoughUILayer::isInstance());
    EXPECT_EQ(player()->getItemCount(111002) > 0, true);
}

TEST_F(ShopDialogsTest, ARowInAnotherCurrencyAlwaysMeetsThePrompt) {
    // The player holds 1000 of currency 900002 on purpose: the prompt appears because of the row's
    // currency, not because of a shortage. Its offer is 0, as for any non-gold currency in the
    // prompt's case table.
    player()->addMoney(900002, 1000);
    goods()->show(19108);
    settle();
    tap(goods()->getLayer(), "buy_2_Button");
    EXPECT_TRUE(purchases().empty());
    ASSERT_TRUE(MoneyNotEnoughUILayer::isInstance());
    EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getOfferedStoreKid(), 0);
}

// ---- the buy-count dialog

TEST_F(ShopDialogsTest, CountTapsWrapBothWays) {
    // The count runs from 1 to 99 and wraps at both ends. One left tap from 1 gives 99, and at 120
    // gold apiece the total reads 99 * 120 = 11880; a second gives 98 and 11760. The first case,
    // without taps, pins the opening count of 1.
    struct Case { std::vector<const char*> taps; int count; std::string total; } cases[] = {
        {{}, 1, "120"},
        {{"right_Button"}, 2, "240"},
        {{"left_Button"}, 99, "11880"},
        {{"left_Button", "right_Button"}, 1, "120"},
        {{"left_Button", "left_Button"}, 98, "11760"},
    };
    for (const auto& c : cases) {
        engine::Node* d = openCount(101);
        for (const char* b : c.taps) tap(d, b);
        EXPECT_EQ(BuyConfirmUILayer::getInstance()->getCount(), c.count);
        EXPECT_EQ(label(d, "count_BitmapFontLabel"), std::to_string(c.count));
        EXPECT_EQ(label(d, "costCount_BitmapFontLabel"), c.total);
        BuyConfirmUILayer::destroyInstance();
    }
}

TEST_F(ShopDialogsTest, AHoldStepsFromItsEleventhTick) {
    // ticks held, then released (true) or dragged off (false): the count after.
    struct Case { int ticks; bool released; int plusCount; int minusCount; } cases[] = {
        {0, true, 2, 99},  {10, true, 2, 99},  {11, true, 3, 98},  {15, true, 7, 94},
        {10, false, 1, 1}, {11, false, 2, 99}, {110, true, 3, 98},  // a hundred steps go round once
    };
    for (const auto& c : cases) {
        for (int dir : {+1, -1}) {
            openCount(101);
            auto* d = BuyConfirmUILayer::getInstance();
            using T = engine::ui::Widget::TouchEventType;
            auto respond = [&](T t) { dir > 0 ? d->rightButtonRespond(t) : d->leftButtonRespond(t); };
            respond(T::BEGAN);
            // The tick handlers are called by hand with a delta of 0, so the outcome depends on
            // the number of calls and not on elapsed time. No frame is stepped between BEGAN and
            // the end of the touch, so the scheduler adds no ticks of its own.
            for (int i = 0; i < c.ticks; ++i) dir > 0 ? d->plusBuyCount(0) : d->minusBuyCount(0);
            respond(c.released ? T::ENDED : T::CANCELED);
            int expected = dir > 0 ? c.plusCount : c.minusCount;
            EXPECT_EQ(d->getCount(), expected) << c.ticks << (c.released ? " released " : " cancelled ") << dir;
            // The next hold starts from an empty accumulator.
            respond(T::BEGAN);
            int before = d->getCount();
            // Ten ticks stay below the threshold. If the earlier hold had left its ticks behind,
            // one of these would already be past the tenth and change the count.
            for (int i = 0; i < 10; ++i) dir > 0 ? d->plusBuyCount(0) : d->minusBuyCount(0);
            EXPECT_EQ(d->getCount(), before);
            respond(T::CANCELED);
            BuyConfirmUILayer::destroyInstance();
        }
    }
}

// Runs the same repeat through real touches and the scheduler instead of direct calls.
TEST_F(ShopDialogsTest, AHeldButtonRepeatsOnTheSchedulerUntilReleased) {
    engine::Node* d = openCount(101);
    engine::Rect r = d->seekByName("right_Button")->getWorldRect();
    engine::host::touchBegan(1, r.getMidX(), r.getMidY());
    engine::host::stepFrames(30);
    // The exact number of repeats depends on the timer, so the test asks just for some progress
    // and then compares against this value.
    int held = BuyConfirmUILayer::getInstance()->getCount();
    EXPECT_GT(held, 1);
    engine::host::touchEnded(1, r.getMidX(), r.getMidY());
    // The release itself counts as one more step, and the thirty frames after it must add nothing,
    // which shows that the repeat was unscheduled.
    EXPECT_EQ(BuyConfirmUILayer::getInstance()->getCount(), held + 1);
    engine::host::stepFrames(30);
    EXPECT_EQ(BuyConfirmUILayer::getInstance()->getCount(), held + 1);
    // Closed while held: no timer is left behind.
    engine::host::touchBegan(1, r.getMidX(), r.getMidY());
    // The dialog goes away while the finger is still down. Neither the following frames nor the
    // late release may reach the destroyed instance; r is a plain rectangle copied earlier, so it
    // can still be used.
    BuyConfirmUILayer::destroyInstance();
    engine::host::stepFrames(5);
    engine::host::touchEnded(1, r.getMidX(), r.getMidY());
}

TEST_F(ShopDialogsTest, TheGoodIsPricedFromItsTable) {
    // Goods from different number ranges must each find their own row: 101 and 201 are the same
    // item by name but cost 120 and 150. The unknown kid 999 must still open, with an empty name,
    // price 0 and gold as the currency. The scale of 0.9 and the extra child on the icon vary
    // separately: 104 has both, 105 just the scale.
    struct Case { int kid; std::string name; int price; int money; float iconScale; bool mark; } cases[] = {
        {101, "回血丹", 120, 900001, 1.0f, false},
        {104, "霜焰灵碎片", 500, 900001, 0.9f, true},
        {105, "霜焰灵(百年)", 120000, 900001, 0.9f, false},
        {201, "回血丹", 150, 900001, 1.0f, false},
        {601, "玄铁", 300, 900001, 1.0f, false},
        {999, "", 0, 900001, 1.0f, false},  // no such table
    };
    for (const auto& c : cases) {
        engine::Node* d = openCount(c.kid);
        auto* dialog = BuyConfirmUILayer::getInstance();
        EXPECT_EQ(dialog->getUnitPrice(), c.price) << c.kid;
        EXPECT_EQ(dialog->getMoneyType(), c.money) << c.kid;
        EXPECT_EQ(text(d, "name_Text"), c.name) << c.kid;
        auto* icon = widget<engine::ui::ImageView>(d, "icon_Image");
        EXPECT_FLOAT_EQ(icon->getScale(), c.iconScale) << c.kid;
        EXPECT_EQ(icon->getChildrenCount() == 1, c.mark) << c.kid;
        BuyConfirmUILayer::destroyInstance();
    }
    // From here the total is abbreviated: 120000 reads as "12w", whereas the 11880 of the wrap
    // test is written out.
    engine::Node* d = openCount(105);
    EXPECT_EQ(label(d, "costCount_BitmapFontLabel"), "12w");
}

TEST_F(ShopDialogsTest, AnOfferSoldAsStoreGoodsTakesTheStorePrice) {
    // Walks the real table instead of fixed cases. An offer with a store id is priced by the Store
    // row at 19000 plus that id, so an id of 103 would mean row 19103; an id of 0 keeps the
    // offer's own price.
    for (int kid : PrototypeDataManager::getInstance()->getAllDataEntityKeyIdsInTable("HunshiShop")) {
        auto* offer = PrototypeDataManager::getInstance()->getDataEntity<HunshiShopData>("HunshiShop", kid);
        openCount(kid);
        auto* d = BuyConfirmUILayer::getInstance();
        if (offer->getStoreId() != 0) {
            auto* store = PrototypeDataManager::getInstance()->getDataEntity<StoreData>("Store", 19000 + offer->getStoreId());
            EXPECT_EQ(d->getUnitPrice(), store->getCostCount()) << kid;
            EXPECT_EQ(d->getMoneyType(), store->getCostMoneyType()) << kid;
        } else {
            EXPECT_EQ(d->getUnitPrice(), offer->getPrice()) << kid;
        }
        BuyConfirmUILayer::destroyInstance();
    }
}

TEST_F(ShopDialogsTest, ConfirmBuysWithExactlyEnoughGold) {
    // Two pieces at 120 cost 240, so 239 is one short and 240 is the smallest sum that buys.
    setGold(239);
    engine::Node* d = openCount(101);
    tap(d, "right_Button");
    tap(d, "confirm_Button");
    EXPECT_TRUE(purchases().empty());
    // A refused purchase keeps the dialog open with its count of 2, so the player can confirm
    // again without choosing anew.
    ASSERT_TRUE(BuyConfirmUILayer::isInstance());
    EXPECT_EQ(BuyConfirmUILayer::getInstance()->getCount(), 2);
    ASSERT_TRUE(MoneyNotEnoughUILayer::isInstance());
    EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getLayer()->getParent(), d->getParent());
    MoneyNotEnoughUILayer::destroyInstance();

    setGold(240);
    tap(d, "confirm_Button");
    // The event carries the good and the count, and the dialog closes itself once the purchase is
    // made.
    EXPECT_EQ(purchases(), std::vector<std::string>{"BuyItemEvent 101,2"});
    EXPECT_FALSE(BuyConfirmUILayer::isInstance());
    EXPECT_EQ(player()->getGold(), 0);
}

TEST_F(ShopDialogsTest, CancelBuysNothing) {
    // There is enough gold for the 300 that good 601 costs, so it is the cancel, not a shortage,
    // that prevents the purchase.
    setGold(1000);
    engine::Node* d = openCount(601);
    tap(d, "cancel_Button");
    EXPECT_FALSE(BuyConfirmUILayer::isInstance());
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(player()->getGold(), 1000);
}

// ---- the auction-house confirmation

TEST_F(ShopDialogsTest, TheAuctionGoodIsBoughtOnceAtItsDrawnPrice) {
    AuctionHouseDataManager* house = player()->getAuctionHouseData(1);
    // The stock has to be drawn before it can be read. It maps an item to the price drawn for it,
    // and that price, not one from a table, is what the dialog must show and charge.
    house->refreshItems(player()->getGameTime());
    ASSERT_FALSE(house->getCurrentItems().empty());
    const int item = house->getCurrentItems().begin()->first;
    const int price = house->getCurrentItems().begin()->second;
    auto* host = engine::Node::create();
    scene->addChild(host, 26);
    auto open = [&] {
        engine::Node* root = AuctionHouseBuyConfirmUILayer::getInstance()->createUiLayer(1, item);
        host->addChild(root);
        settle();
        return root;
    };
    engine::Node* d = open();
    auto* dialog = AuctionHouseBuyConfirmUILayer::getInstance();
    EXPECT_EQ(dialog->getUnitPrice(), price);
    EXPECT_EQ(label(d, "count_BitmapFontLabel"), "1");
    tap(d, "right_Button");
    tap(d, "left_Button");
    EXPECT_EQ(dialog->getCount(), 1);
    // The icon is the item's own picture, not one under "ItemIcon/".
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<AuctionHouseItemData>("AuctionHouseItem", item);
    auto* itemRow = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", row->getItemId());
    EXPECT_EQ(widget<engine::ui::ImageView>(d, "icon_Image")->getTextureFile(), itemRow->getTexture());

    // One gold short: the prompt opens and the item must stay in stock, so that the second attempt
    // can still buy it.
    setGold(price - 1);
    tap(d, "confirm_Button");
    EXPECT_TRUE(purchases().empty());
    EXPECT_TRUE(MoneyNotEnoughUILayer::isInstance());
    EXPECT_TRUE(house->findItem(item));
    MoneyNotEnoughUILayer::destroyInstance();

    setGold(price);
    tap(d, "confirm_Button");
    // The event names the house, the item and the count. Afterwards the item has left the stock,
    // which is what makes it a single sale.
    EXPECT_EQ(purchases(), std::vector<std::string>{"BuyAuctionHouseItemEvent 1," + std::to_string(item) + ",1"});
    EXPECT_EQ(player()->getGold(), 0);
    EXPECT_FALSE(house->findItem(item));
    EXPECT_FALSE(AuctionHouseBuyConfirmUILayer::isInstance());
}

}  // namespace
