/*
 * Opens the shop screens in the shared scene and checks what they list, how a press on a row's buy
 * button ends, and what they post when opened and closed. Each screen is a singleton whose list
 * view holds rows tagged with their kid, so the helpers find, compare and press rows by tag. A
 * press leads to a buy dialog, a purchase event, a tip or the money prompt, and the tests tell
 * these apart through the recorded events, the tips and the player's state. Tests that reopen a
 * screen destroy its layer first, so the list is built anew from current data.
 */
#include "ShopTestSupport.h"

#include "Data/Player/AuctionHouseDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "View/UI/Shop/AuctionHouseBuyConfirmUILayer.h"
#include "View/UI/Shop/AuctionHouseUILayer.h"
#include "View/UI/Shop/BuyConfirmUILayer.h"
#include "View/UI/Shop/CaiLiaoShopUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Shop/MysteriousShopUILayer.h"
#include "View/UI/Shop/SaleGiftBagUILayer.h"
#include "View/UI/Shop/ShopUILayer.h"
#include "engine/Audio.h"

namespace {

class ShopScreensTest : public ShopTest {
protected:
    void TearDown() override {
        // A braced list in a range-for needs one common element type, so a class added here must
        // have a static destroyInstance() of the same signature as the others. All of them run
        // before the base teardown, whether or not the test opened that screen.
        for (auto destroy : {&ShopUILayer::destroyInstance, &CaiLiaoShopUILayer::destroyInstance,
                             &MysteriousShopUILayer::destroyInstance, &SaleGiftBagUILayer::destroyInstance,
                             &AuctionHouseUILayer::destroyInstance, &BuyConfirmUILayer::destroyInstance,
                             &AuctionHouseBuyConfirmUILayer::destroyInstance, &MoneyNotEnoughUILayer::destroyInstance})
            destroy();
        ShopTest::TearDown();
    }
    // Screens are handed over without a parent. This attaches the root at z and settles the scene,
    // which has to happen before rows are pressed by position; z also matters to the prompt, which
    // copies it from the shop.
    engine::Node* add(engine::Node* root, int z) {
        scene->addChild(root, z);
        settle();
        return root;
    }
    // Returns the tags in list order, so comparing the result checks the sorting as well as the
    // contents.
    static std::vector<int> tags(engine::ui::ListView* list) {
        std::vector<int> out;
        for (auto* row : list->getItems()) out.push_back(row->getTag());
        return out;
    }
    // Yields null when no row has the tag. One test relies on that to show that a row is no longer
    // listed.
    static engine::ui::Widget* rowOf(engine::ui::ListView* list, int tag) {
        for (auto* row : list->getItems())
            if (row->getTag() == tag) return row;
        return nullptr;
    }
    // Collects the tags of the rows whose selection picture is visible, so a result of one tag
    // also proves that the previous row lost its mark.
    static std::vector<int> selected(engine::ui::ListView* list) {
        std::vector<int> out;
        for (auto* row : list->getItems())
            if (row->seekByName("selected_Image")->isVisible()) out.push_back(row->getTag());
        return out;
    }
    // The buy button of the row (named as the row layout has it, or after its Store row).
    static void tapBuy(engine::ui::ListView* list, int tag) {
        // A fatal assertion in a helper returns from the helper and not from the calling test, so
        // after a missing row the test goes on and its later checks may fail too.
        engine::Node* row = rowOf(list, tag);
        ASSERT_NE(row, nullptr) << tag;
        engine::Node* button = row->seekByName("buy_Button");
        if (!button) button = row->seekByName("buy_Button_" + std::to_string(tag));
        ASSERT_NE(button, nullptr) << tag;
        // The press goes to the middle of the button in world coordinates and so passes through
        // normal touch handling, instead of calling the handler.
        engine::Rect r = button->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
    }
    // Keeps the pause and closeui lines of the trace in the order posted; rfind(prefix, 0) == 0 is
    // a starts-with test. Purchases and other events drop out, so they cannot disturb the
    // comparison.
    std::vector<std::string> pauses() const {
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            if (l.rfind("VillagePauseEvent", 0) == 0 || l.rfind("PlotEventProcessEvent closeui", 0) == 0) out.push_back(l);
        return out;
    }
};

// ---- goods and material shops

TEST_F(ShopScreensTest, TheGoodsShopListsItsNumberByKeyId) {
    // Shop 9 has no goods: its list is empty, nothing is selected and the info text falls back to
    // a fixed message. In the other shops the first row is selected on opening, and the info text
    // describes it.
    struct Case { int number; std::vector<int> rows; std::string info; } cases[] = {
        {1, {101, 102, 104, 105}, "回血丹：回血丹，杂货铺有售。"},
        {2, {103}, "捕兽网：捕兽网，杂货铺有售。"},
        {9, {}, "暂时没有商品!"},
    };
    // The gold display cuts to whole ten-thousands: 123456 reads "12w", with the remaining 3456
    // dropped.
    setGold(123456);
    for (const auto& c : cases) {
        engine::Node* root = add(ShopUILayer::getInstance()->createUiLayer(c.number), 25);
        auto* list = ShopUILayer::getInstance()->getGoodsListView();
        EXPECT_EQ(tags(list), c.rows) << c.number;
        if (!c.rows.empty()) EXPECT_EQ(selected(list), std::vector<int>{c.rows.front()}) << c.number;
        EXPECT_EQ(text(root, "info_Text"), c.info) << c.number;
        EXPECT_EQ(label(root, "goldCount_BitmapFontLabel"), "12w") << c.number;
        ShopUILayer::getInstance()->destroyUiLayer();
    }
}

TEST_F(ShopScreensTest, ARowShowsItsGoodsAndItsItemsLook) {
    add(ShopUILayer::getInstance()->createUiLayer(1), 25);
    auto* list = ShopUILayer::getInstance()->getGoodsListView();
    // The three rows separate the two features of the icon: 101 has neither, 104 is scaled to 0.9
    // and carries the mark, 105 is scaled without a mark.
    struct Case { int tag; std::string cost; float scale; bool mark; } cases[] = {
        {101, "120", 1.0f, false}, {104, "500", 0.9f, true}, {105, "12w", 0.9f, false}};
    for (const auto& c : cases) {
        engine::Node* row = rowOf(list, c.tag);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(label(row, "cost_BitmapFontLabel"), c.cost) << c.tag;
        EXPECT_FALSE(shown(row, "count_BitmapFontLabel")) << c.tag;
        auto* icon = widget<engine::ui::ImageView>(row, "icon_Image");
        EXPECT_FLOAT_EQ(icon->getScale(), c.scale) << c.tag;
        EXPECT_EQ(icon->getLocalZOrder(), 1) << c.tag;
        ASSERT_EQ(icon->getChildrenCount(), c.mark ? 1u : 0u) << c.tag;
        if (c.mark) {
            engine::Node* mark = icon->getChildren().front();
            // Anchor (1, 0) placed at (width, 0) puts the mark's lower right corner on the lower
            // right corner of the icon.
            EXPECT_EQ(mark->getAnchorPoint(), engine::Vec2(1, 0));
            EXPECT_EQ(mark->getPosition(), engine::Vec2(icon->getContentSize().width, 0));
        }
        EXPECT_EQ(row->seekByName("iconBg_Image")->getChildrenCount(), 1u) << c.tag;
    }
}

TEST_F(ShopScreensTest, ARowsBuyButtonSelectsItsRowAndOpensTheDialogForIt) {
    setGold(1000);
    engine::Node* root = add(ShopUILayer::getInstance()->createUiLayer(1), 25);
    auto* list = ShopUILayer::getInstance()->getGoodsListView();
    tapBuy(list, 102);
    // Row 101 was selected on opening, so the press on the button has to move the selection and
    // the info text as well as open the dialog.
    EXPECT_EQ(selected(list), std::vector<int>{102});
    EXPECT_EQ(text(root, "info_Text"), "解毒丹：解毒丹，杂货铺有售。");
    // The layer is tested and not just the instance, because getInstance() hands out an instance
    // even when no dialog has been opened.
    ASSERT_NE(BuyConfirmUILayer::getInstance()->getLayer(), nullptr);
    EXPECT_EQ(BuyConfirmUILayer::getInstance()->getLayer()->getParent(), root);
    EXPECT_EQ(BuyConfirmUILayer::getInstance()->getItemKid(), 102);

    // The dialog was opened by the tap and has not been laid out by add(), so the scene is settled
    // before its buttons are pressed.
    settle();
    engine::Node* dialog = BuyConfirmUILayer::getInstance()->getLayer();
    tap(dialog, "right_Button");
    tap(dialog, "confirm_Button");
    EXPECT_EQ(purchases(), std::vector<std::string>{"BuyItemEvent 102,2"});
    // Two pieces at 80 gold: 1000 - 160 = 840.
    EXPECT_EQ(player()->getGold(), 840);
    EXPECT_EQ(player()->getItemCount(111004), 2);
    // The gold display followed; the list stayed as it was.
    EXPECT_EQ(label(root, "goldCount_BitmapFontLabel"), "840");
    EXPECT_EQ(tags(list), (std::vector<int>{101, 102, 104, 105}));
    EXPECT_TRUE(ShopUILayer::isInstance());
}

TEST_F(ShopScreensTest, AnyMoneyChangeRedrawsTheGold) {
    engine::Node* root = add(CaiLiaoShopUILayer::getInstance()->createUiLayer(), 26);
    EXPECT_EQ(tags(CaiLiaoShopUILayer::getInstance()->getGoodsListView()), (std::vector<int>{601, 602}));
    // Raises the gold to 99999 directly, whatever the starting amount was. The event that follows
    // is for another currency, so the label can reach 99999 only if the shop rereads the gold on
    // any money event.
    player()->addGold(99999 - player()->getGold());
    postGameEvent<AddMoneyEvent>([](AddMoneyEvent* e) { e->setMoneyType(MoneyTypeKid(900002)); e->setCount(5); }, Origin_Other);
    EXPECT_EQ(label(root, "goldCount_BitmapFontLabel"), "99999");
    // Without a currency set, the event adds gold. The one piece takes 99999, the last amount
    // written out in full, to 100000, which reads "10w".
    postGameEvent<AddMoneyEvent>([](AddMoneyEvent* e) { e->setCount(1); }, Origin_Other);
    EXPECT_EQ(label(root, "goldCount_BitmapFontLabel"), "10w");
}

// Opening posts a pause of 1; closing posts a pause of 0 and then the closeui answer. The trace
// therefore has one opening and two closings, the second from the material shop that was never
// opened.
TEST_F(ShopScreensTest, OpeningPausesTheFieldAndClosingAnswersTheStory) {
    add(ShopUILayer::getInstance()->createUiLayer(1), 25);
    tap(ShopUILayer::getInstance()->getLayer(), "close_Button");
    EXPECT_FALSE(ShopUILayer::isInstance());
    // A close request for a shop never opened still lets the field and the story go on.
    CaiLiaoShopUILayer::getInstance()->destroyUiLayer();
    EXPECT_EQ(pauses(), (std::vector<std::string>{"VillagePauseEvent 1", "VillagePauseEvent 0", "PlotEventProcessEvent closeui(0)", "VillagePauseEvent 0",
                                                  "PlotEventProcessEvent closeui(0)"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// ---- mysterious shop

TEST_F(ShopScreensTest, TheMysteriousShopListsThisBuildsRowsByPriority) {
    // 19104 (free), 19102 (channel), 19106 (once only), 19103 (bag size), 19108 (another currency);
    // 19109 belongs to another platform, the others to other shops.
    auto order = [] {
        // listedRows() is static and builds the list from the tables and the player's record, so
        // the order can be checked without opening the screen.
        std::vector<int> out;
        for (auto* r : MysteriousShopUILayer::listedRows()) out.push_back(r->getKeyId());
        return out;
    };
    EXPECT_EQ(order(), (std::vector<int>{19104, 19102, 19106, 19103, 19108}));
    // Both rows are recorded as bought, but just the once-only 19106 disappears. 19102 stays,
    // which shows that a purchase record alone does not hide a row.
    player()->addBuyedStoreId(19106);
    player()->addBuyedStoreId(19102);  // sold again and again
    EXPECT_EQ(order(), (std::vector<int>{19104, 19102, 19103, 19108}));
}

TEST_F(ShopScreensTest, ThePriceShowsByCostCurrency) {
    add(MysteriousShopUILayer::getInstance()->createUiLayer(), 25);
    auto* list = MysteriousShopUILayer::getInstance()->getGoodsListView();
    // Exactly one of the money icon, the yuan sign and the free picture is shown per row. The free
    // row hides its cost label, so its empty price is not compared. The discount panel appears on
    // 19106 alone.
    struct Case { int tag; bool cost; std::string price; bool money, yuan, free, discount; std::string count; } cases[] = {
        {19104, false, "", false, false, true, false, "+1"},
        {19102, true, "6", false, true, false, false, "+10000"},
        {19106, true, "300", true, false, false, true, "+3"},
        {19103, true, "5000", true, false, false, false, "+5"},
        {19108, true, "100", true, false, false, false, "+1"},
    };
    for (const auto& c : cases) {
        engine::Node* row = rowOf(list, c.tag);
        ASSERT_NE(row, nullptr) << c.tag;
        EXPECT_EQ(shown(row, "cost_BitmapFontLabel"), c.cost) << c.tag;
        if (c.cost) EXPECT_EQ(label(row, "cost_BitmapFontLabel"), c.price) << c.tag;
        EXPECT_EQ(shown(row, "moneyIcon_Image"), c.money) << c.tag;
        EXPECT_EQ(shown(row, "yuan_Image"), c.yuan) << c.tag;
        EXPECT_EQ(shown(row, "free_Image"), c.free) << c.tag;
        EXPECT_EQ(shown(row, "discount_Panel"), c.discount) << c.tag;
        EXPECT_EQ(label(row, "count_BitmapFontLabel"), c.count) << c.tag;
        // The buy button carries the row's kid in its name, which is the second name that tapBuy()
        // looks for.
        EXPECT_NE(row->seekByName("buy_Button_" + std::to_string(c.tag)), nullptr) << c.tag;
    }
    // Price, gap and sign centred as one group on the button.
    engine::Node* row = rowOf(list, 19102);
    engine::Node* cost = row->seekByName("cost_BitmapFontLabel");
    engine::Node* yuan = row->seekByName("yuan_Image");
    const engine::Size b = cost->getParent()->getContentSize();
    const float w1 = cost->getContentSize().width, w2 = yuan->getContentSize().width;
    // The group is price, a gap of 2 and the sign; half of the remaining width is its left edge,
    // cut to a whole number. With a button 121 wide and widths of 40 and 20, (121 - 62) / 2 = 29.5
    // becomes 29, so the sign starts at 29 + 40 + 2 = 71.
    const float x = float(int((b.width - w1 - w2 - 2) / 2));
    EXPECT_EQ(cost->getPosition(), engine::Vec2(x, b.height / 2));
    EXPECT_EQ(yuan->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(yuan->getPosition(), engine::Vec2(x + w1 + 2, b.height / 2));
}

// The steps share one open shop and build on each other: the 300 gold pays for exactly row 19106,
// and the purchases made here are what the later refusals and the shortage depend on. Reordering
// them changes the results.
TEST_F(ShopScreensTest, EachMysteriousRoadEndsAsItsRowSays) {
    engine::Node* root = add(MysteriousShopUILayer::getInstance()->createUiLayer(), 25);
    auto* list = MysteriousShopUILayer::getInstance()->getGoodsListView();
    setGold(300);
    // Channel-paid: only the closed-billing tip.
    tapBuy(list, 19102);
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(tips, std::vector<std::string>{"计费已关闭"});
    EXPECT_EQ(servicetest::shownToast(), "计费已关闭");
    // Free: at once, without a money test.
    const int potions = player()->getItemCount(111002);
    tapBuy(list, 19104);
    EXPECT_EQ(purchases(), std::vector<std::string>{"BuyStoreGoodsEvent 19104"});
    // Compared with the amount held before the press, so the check does not depend on what the
    // player starts with.
    EXPECT_EQ(player()->getItemCount(111002), potions + 1);
    // Gold: bought, charged, and the gold display follows.
    tapBuy(list, 19106);
    EXPECT_EQ(player()->getGold(), 0);
    EXPECT_EQ(player()->getItemCount(130001), 3);
    EXPECT_EQ(label(root, "goldCount_BitmapFontLabel"), "0");
    // Once-only rows stay listed and refuse a second purchase.
    clearTrace();
    tips.clear();
    // Both goods were bought above while the screen stayed open, so their rows are still there to
    // be pressed. The tip has to come before the money test: with 0 gold, 19106 would otherwise
    // meet the prompt.
    tapBuy(list, 19106);
    tapBuy(list, 19104);
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(tips, (std::vector<std::string>{"“霜焰灵碎片”只能购买一次", "“免费回血丹”只能购买一次"}));
    // Short of gold: the prompt beside the shop, at its z-order.
    tapBuy(list, 19103);
    ASSERT_TRUE(MoneyNotEnoughUILayer::isInstance());
    engine::Node* prompt = MoneyNotEnoughUILayer::getInstance()->getLayer();
    EXPECT_EQ(prompt->getParent(), scene);
    EXPECT_EQ(prompt->getLocalZOrder(), 25);
    // The shop's prompt offers the same gold row, 19102, as offer kind 1 does.
    EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getOfferedStoreKid(), 19102);
    MoneyNotEnoughUILayer::destroyInstance();
    // Another currency always meets the prompt, with nothing to offer.
    player()->addMoney(900002, 500);
    // The 500 held would cover the price of 100, so it is the currency that leads to the prompt.
    // The offer of 0 means that confirming it would sell nothing.
    tapBuy(list, 19108);
    ASSERT_TRUE(MoneyNotEnoughUILayer::isInstance());
    EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getOfferedStoreKid(), 0);
    EXPECT_TRUE(purchases().empty());
}

TEST_F(ShopScreensTest, ABagAtItsCapIsRefusedBeforeAnyPriceTest) {
    auto* bag = PrototypeDataManager::getInstance()->getDataEntity<MoneyData>("Money", 900004);
    // Fills currency 900004, which row 19103 adds to, exactly to its maximum. With 0 gold the
    // price test would fail as well, so getting the tip instead of the prompt proves which test
    // comes first.
    player()->addMoney(900004, bag->getMaxCount() - player()->getMoneyCount(900004));
    setGold(0);
    add(MysteriousShopUILayer::getInstance()->createUiLayer(), 25);
    tapBuy(MysteriousShopUILayer::getInstance()->getGoodsListView(), 19103);
    EXPECT_EQ(tips, std::vector<std::string>{"“背包扩充”已达到上限"});
    EXPECT_EQ(servicetest::shownToast(), "“背包扩充”已达到上限");
    EXPECT_FALSE(MoneyNotEnoughUILayer::isInstance());
    EXPECT_TRUE(purchases().empty());
}

TEST_F(ShopScreensTest, TheMysteriousShopOpensTheGiftBagsBesideItAndClosesQuietly) {
    // Counts the log lines that begin with the given effect, so repeated plays are noticed and not
    // just a missing one.
    auto plays = [](const std::string& file) {
        int n = 0;
        for (const auto& line : engine::audio::AudioEngine::getInstance()->callLog())
            if (line.rfind("playEffect " + file, 0) == 0) ++n;
        return n;
    };
    add(MysteriousShopUILayer::getInstance()->createUiLayer(), 25);
    EXPECT_EQ(plays("SE_5001.mp3"), 1);
    tap(MysteriousShopUILayer::getInstance()->getLayer(), "giftBag_Button");
    ASSERT_NE(SaleGiftBagUILayer::getInstance()->getLayer(), nullptr);
    EXPECT_EQ(SaleGiftBagUILayer::getInstance()->getLayer()->getParent(), scene);
    EXPECT_EQ(SaleGiftBagUILayer::getInstance()->getLayer()->getLocalZOrder(), 25);
    settle();
    // The gift-bag shop closes first and resumes the field while the mysterious shop stays.
    tap(SaleGiftBagUILayer::getInstance()->getLayer(), "close_Button");
    EXPECT_TRUE(MysteriousShopUILayer::isInstance());
    tap(MysteriousShopUILayer::getInstance()->getLayer(), "close_Button");
    EXPECT_FALSE(MysteriousShopUILayer::isInstance());
    // One play of the closing sound is expected in total, although two screens have been closed by
    // now.
    EXPECT_EQ(plays("SE_5007.mp3"), 1);
    // The two opening pauses come first. The gift-bag shop then closes with a pause of 0 and the
    // closeui answer, while the mysterious shop closes with the pause of 0 alone; that missing
    // answer is the quiet close.
    EXPECT_EQ(pauses(), (std::vector<std::string>{"VillagePauseEvent 1", "VillagePauseEvent 1", "VillagePauseEvent 0", "PlotEventProcessEvent closeui(0)",
                                                  "VillagePauseEvent 0"}));
}

// ---- gift-bag shop

TEST_F(ShopScreensTest, TheGiftBagShopListsThisBuildsBagsAndTheirPrices) {
    add(SaleGiftBagUILayer::getInstance()->createUiLayer(), 26);
    auto* list = SaleGiftBagUILayer::getInstance()->getGoodsListView();
    // The rows come in ascending order of kid, and the info text starts with the first of them.
    EXPECT_EQ(tags(list), (std::vector<int>{19201, 19202, 19203, 19204, 19205, 19206, 19207}));
    EXPECT_EQ(text(SaleGiftBagUILayer::getInstance()->getLayer(), "info_Text"), "新手礼包：新手礼包。");
    // The picture's number is the kid less 19000, so 19203 uses gift_price_203.png. Unlike in the
    // mysterious shop, this picture sits in the middle of the button and is not grouped with the
    // cost label.
    struct Case { int tag; std::string price, picture; } cases[] = {
        {19201, "1", "gift_price_201.png"}, {19203, "12", "gift_price_203.png"}, {19205, "24", "gift_price_205.png"}};
    for (const auto& c : cases) {
        engine::Node* row = rowOf(list, c.tag);
        EXPECT_EQ(label(row, "cost_BitmapFontLabel"), c.price) << c.tag;
        auto* yuan = widget<engine::ui::ImageView>(row, "yuan_Image");
        EXPECT_EQ(yuan->getTextureFile(), c.picture) << c.tag;
        const engine::Size b = yuan->getParent()->getContentSize();
        EXPECT_EQ(yuan->getPosition(), engine::Vec2(b.width / 2, b.height / 2)) << c.tag;
        EXPECT_FALSE(shown(row, "moneyIcon_Image")) << c.tag;
        EXPECT_FALSE(shown(row, "count_BitmapFontLabel")) << c.tag;
    }
    tapBuy(list, 19203);
    EXPECT_EQ(tips, std::vector<std::string>{"计费已关闭"});
    EXPECT_TRUE(purchases().empty());
}

TEST_F(ShopScreensTest, TheOnceOnlyBagIsRefusedAfterItsPurchase) {
    add(SaleGiftBagUILayer::getInstance()->createUiLayer(), 26);
    // The purchase is posted directly, because a press in this shop ends at the closed-billing tip
    // and could not produce one.
    postBuyStoreGoods(19201, BuyStoreGoodsEvent::Type_Purchase, false);
    auto* list = SaleGiftBagUILayer::getInstance()->getGoodsListView();
    ASSERT_NE(rowOf(list, 19201), nullptr);
    // Removes any tip shown by the purchase itself, so that just the refusal is compared.
    tips.clear();
    tapBuy(list, 19201);
    EXPECT_EQ(tips, std::vector<std::string>{"“新手礼包”只能购买一次"});
    // The open list keeps a bought bag and refuses it on press. The row disappears when the screen
    // is built again, which is why the shop is closed and reopened here.
    SaleGiftBagUILayer::getInstance()->destroyUiLayer();
    add(SaleGiftBagUILayer::getInstance()->createUiLayer(), 26);
    EXPECT_EQ(rowOf(SaleGiftBagUILayer::getInstance()->getGoodsListView(), 19201), nullptr);
}

// ---- auction house

TEST_F(ShopScreensTest, TheAuctionStockIsRedrawnAfterAnHour) {
    // The stock lasts 3600 seconds. At 3599 one second is left and the stock is kept; at exactly
    // 3600 it is drawn again and the clock returns to a full hour. After 9000 the new refresh time
    // is the moment of opening, 19000, and not a whole number of hours after 10000.
    struct Case { int64_t after; bool redrawn; std::string shown; } cases[] = {
        {0, false, "01:00:00"}, {3599, false, "00:00:01"}, {3600, true, "01:00:00"}, {9000, true, "01:00:00"}};
    for (const auto& c : cases) {
        player()->setGameTime(10000);
        AuctionHouseDataManager* house = player()->getAuctionHouseData(1);
        // An earlier case may have left a refresh time later than 10000. Zero makes the stock
        // overdue, so the next call draws it and stamps 10000 as the start of the hour.
        house->setRefreshTime(0);
        house->refreshItems(10000);
        player()->setGameTime(10000 + c.after);
        engine::Node* root = add(AuctionHouseUILayer::getInstance()->createUiLayer(1), 26);
        EXPECT_EQ(house->getRefreshTime(), c.redrawn ? 10000 + c.after : 10000) << c.after;
        EXPECT_EQ(label(root, "time_BitmapFontLabel"), c.shown) << c.after;
        std::vector<int> stock;
        for (const auto& kv : house->getCurrentItems()) stock.push_back(kv.first);
        // The rows must follow the stock's own order and show what was drawn last, not what was
        // there before a redraw.
        EXPECT_EQ(tags(AuctionHouseUILayer::getInstance()->getGoodsListView()), stock) << c.after;
        AuctionHouseUILayer::getInstance()->destroyUiLayer();
    }
}

TEST_F(ShopScreensTest, TheCountdownStopsAtZero) {
    player()->setGameTime(20000);
    AuctionHouseDataManager* house = player()->getAuctionHouseData(1);
    house->setRefreshTime(0);
    // Drawing the stock 3597 seconds before the current time leaves 3 of the 3600 seconds on the
    // clock.
    house->refreshItems(20000 - 3597);
    engine::Node* root = add(AuctionHouseUILayer::getInstance()->createUiLayer(1), 26);
    EXPECT_EQ(label(root, "time_BitmapFontLabel"), "00:00:03");
    engine::host::stepSeconds(2.0);
    EXPECT_EQ(label(root, "time_BitmapFontLabel"), "00:00:01");
    // Seven seconds have now passed against the three that were left. The clock must hold at zero,
    // neither going negative nor beginning another hour while the screen is open.
    engine::host::stepSeconds(5.0);
    EXPECT_EQ(label(root, "time_BitmapFontLabel"), "00:00:00");
    EXPECT_EQ(AuctionHouseUILayer::getInstance()->getSurplusTime(), 0);
}

TEST_F(ShopScreensTest, AnAuctionGoodIsSoldOnce) {
    player()->setGameTime(5000);
    engine::Node* root = add(AuctionHouseUILayer::getInstance()->createUiLayer(1), 26);
    auto* list = AuctionHouseUILayer::getInstance()->getGoodsListView();
    // The test makes no refresh call of its own, so the stock comes from opening the screen. Two
    // rows are needed because the second is pressed, which ties the selection, the dialog and the
    // price to the pressed row.
    ASSERT_GE(list->getItems().size(), 2u);
    const int second = list->getItems().at(1)->getTag();
    AuctionHouseDataManager* house = player()->getAuctionHouseData(1);
    // Read before the purchase, because the item leaves the stock when it is sold and at() would
    // then throw.
    const int price = house->getCurrentItems().at(second);
    setGold(price);
    tapBuy(list, second);
    EXPECT_EQ(selected(list), std::vector<int>{second});
    ASSERT_NE(AuctionHouseBuyConfirmUILayer::getInstance()->getLayer(), nullptr);
    EXPECT_EQ(AuctionHouseBuyConfirmUILayer::getInstance()->getLayer()->getParent(), root);
    settle();
    tap(AuctionHouseBuyConfirmUILayer::getInstance()->getLayer(), "confirm_Button");
    EXPECT_EQ(player()->getGold(), 0);
    EXPECT_EQ(label(root, "goldCount_BitmapFontLabel"), "0");
    // The row stays; a second press meets the tip.
    ASSERT_NE(rowOf(list, second), nullptr);
    tapBuy(list, second);
    EXPECT_EQ(tips, std::vector<std::string>{"该物品已被买走"});
    // Still one purchase after two presses: the second ended at the tip, without another event.
    EXPECT_EQ(purchases().size(), 1u);
}

}  // namespace
