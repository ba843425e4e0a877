/*
 * Opens the gift-bag offer, the login calendar and the top-up calendar and checks their look, what
 * a tap gives and which events follow. A frame-driven clock starts one minute before a day change,
 * so stepping frames moves the animations and the calendar date together. Event lines are read
 * from the recorder in the order they came, and a calendar's rows are read back as a string of one
 * letter per row. The screens are singletons, so they are closed between cases, and the player is
 * renewed where claims would carry over.
 */
#include "ShopTestSupport.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/CalendarEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Util/HelperFunc.h"
#include "TableText.h"
#include "View/UI/Shop/ContinuousLoginUILayer.h"
#include "View/UI/Shop/ContinuousTopUpUILayer.h"
#include "View/UI/Shop/MoneyNotEnoughUILayer.h"
#include "View/UI/Shop/SaleBagUILayer.h"
#include "engine/Clock.h"
#include "engine/Particle.h"
#include "engine/Sprite.h"

namespace {

// 2026-01-01 15:59:00 UTC: one minute before a new day at UTC+8.
constexpr int64_t kBeforeMidnight = 1767283140;

class RewardScreensTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The clock takes milliseconds, hence the factor 1000. From here on time moves with the
        // stepped frames, so a slow machine cannot cross the day change by itself.
        engine::setWallClock(engine::WallClockMode::FrameDriven, kBeforeMidnight * 1000);
        recorder->listen<SaleBagUICloseEvent>("SaleBagUICloseEvent", [](SaleBagUICloseEvent* e) {
            return std::to_string(e->getCloseType());
        });
        recorder->listen<LoginRewardReceivedEvent>("LoginRewardReceivedEvent", [](LoginRewardReceivedEvent* e) {
            return std::to_string(e->getContinuousLoginDay());
        });
    }
    void TearDown() override {
        SaleBagUILayer::destroyInstance();
        ContinuousLoginUILayer::destroyInstance();
        ContinuousTopUpUILayer::destroyInstance();
        MoneyNotEnoughUILayer::destroyInstance();
        engine::setWallClock(engine::WallClockMode::Real);
        ShopTest::TearDown();
    }
    engine::Node* add(engine::Node* root) {
        scene->addChild(root, 26);
        settle();
        return root;
    }
    // The trace lines starting with one of the prefixes, in order.
    std::vector<std::string> trace(std::initializer_list<const char*> prefixes) const {
        // A line is added once per matching prefix, so prefixes that overlap, such as "Buy" and
        // "BuyStore", would list it twice.
        std::vector<std::string> out;
        for (const auto& l : recorder->lines)
            for (const char* p : prefixes)
                if (l.rfind(p, 0) == 0) out.push_back(l);
        return out;
    }
    static engine::Node* rowOf(engine::ui::ListView* list, int tag) {
        for (auto* row : list->getItems())
            if (row->getTag() == tag) return row;
        return nullptr;
    }
    // 'C' claimed, 'c' claimable, 'w' waiting, per row in list order.
    static std::string looks(engine::ui::ListView* list) {
        // The three images are tested in the order received, receive, wait, and the first visible
        // one decides the letter. A row showing none of them gives '?', which no expected string
        // contains, so the comparison fails.
        std::string out;
        for (auto* row : list->getItems())
            out += shown(row, "received_Image") ? 'C' : shown(row, "receive_Image") ? 'c' : shown(row, "wait_Image") ? 'w' : '?';
        return out;
    }
    static size_t particles(engine::Node* button) {
        size_t n = 0;
        for (auto* child : button->getChildren())
            if (dynamic_cast<engine::ParticleSystem*>(child)) ++n;
        return n;
    }
    static float scrolledPercent(engine::ui::ListView* list) {
        // The inner container moves to negative x as the list scrolls. With an inner width of
        // 1200, a view of 500 and x at -350, the range is 700 and the result 350 * 100 / 700 = 50.
        // A list that fits its view has no range and reads 0, which also avoids a division by
        // zero.
        const float range = list->getInnerContainerSize().width - list->getContentSize().width;
        return range > 0 ? -list->getInnerContainerPosition().x * 100.0f / range : 0.0f;
    }
    // A new game of its own: the hub keeps its player through a second new game.
    static void freshGame() {
        logOut();
        loadTables();
        newGame();
    }
    // Login days counted up to today, so opening counts none.
    static void loginDays(int days, std::initializer_list<int> claimed = {}) {
        player()->setContinuousLoginDays(days);
        player()->setLoginTime(getCurrentSystemTime_sec());
        for (int day : claimed) player()->loginRewardReceived(day);
    }
};

// ---- gift-bag offer

TEST_F(RewardScreensTest, TheOfferShowsItsRowInItsLayout) {
    // The rows cover a gold price, a price without the gold unit, a free bag and the second
    // layout, which has no title. Store keys are 19000 plus n, so 204 opens row 19204.
    struct Case {
        int n;
        const char* layout;
        const char* title;  // null: the layout has no title
        std::string info, cost;
        bool free;
    } cases[] = {
        {204, SaleBagUILayer::kLayoutFile, "giftBag_4_title.png", "礼包4。", "需要1800金币", false},
        {201, SaleBagUILayer::kLayoutFile, "giftBag_title.png", "新手礼包。", "需要100", false},
        {209, SaleBagUILayer::kLayoutFile, "giftBag_title.png", "免费领取的礼包。", "免费", true},  // the layout's own title
        {301, SaleBagUILayer::kRideLayoutFile, nullptr, "魂灵大礼包。", "需要1800", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        engine::Node* root = add(SaleBagUILayer::getInstance()->createUiLayer(c.n));
        EXPECT_EQ(SaleBagUILayer::getInstance()->getStoreKid(), 19000 + c.n);
        EXPECT_EQ(root->getName(), std::string(c.layout).substr(0, std::string(c.layout).find('.')));
        auto* title = widget<engine::Sprite>(root, "title_Sprite");
        if (c.title) {
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getTextureFile(), c.title);
        } else {
            EXPECT_EQ(title, nullptr);
        }
        EXPECT_EQ(text(root, "itemInfo_Text"), c.info);
        EXPECT_EQ(text(root, "costTip_Text"), c.cost);
        EXPECT_EQ(shown(root, "receiveText_Image"), c.free);
        EXPECT_EQ(shown(root, "buyText_Image"), !c.free);
        SaleBagUILayer::destroyInstance();
    }
}

TEST_F(RewardScreensTest, TheOfferListsItsItemsWithTheirLook) {
    engine::Node* root = add(SaleBagUILayer::getInstance()->createUiLayer(204));
    // The first item is the fragment, large and marked, its count not shown.
    auto* first = widget<engine::ui::ImageView>(root, "itemIcon_Image");
    EXPECT_EQ(first->getTextureFile(), "item_130001.png");
    EXPECT_FLOAT_EQ(first->getScale(), 0.9f);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(text(root, "itemName_Text"), "霜焰灵碎片");
    // The first item has the large place, so the small nodes start with the second item: node 1
    // shows item two and node 2 shows item three.
    struct Case { int node; std::string name, count; } cases[] = {{1, "回血丹", "+5"}, {2, "金币", "+1500"}};
    for (const auto& c : cases) {
        engine::Node* node = root->seekByName("item_" + std::to_string(c.node) + "_ProjectNode");
        ASSERT_NE(node, nullptr) << c.node;
        EXPECT_EQ(text(node, "name_Text"), c.name) << c.node;
        EXPECT_EQ(label(node, "count_BitmapFontLabel"), c.count) << c.node;
        EXPECT_FLOAT_EQ(node->seekByName("icon_Image")->getScale(), 1.0f) << c.node;
    }
    SaleBagUILayer::destroyInstance();
    // A party member's name is drawn in its star colour.
    root = add(SaleBagUILayer::getInstance()->createUiLayer(209));
    auto* name = widget<engine::ui::Text>(root, "itemName_Text");
    HunshiDataManager* member = hub()->createHunshi(600003);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(name->getString(), member->getName());
    EXPECT_EQ(name->getTextColor(), engine::Color4B(DataManager::getStarColor(member->getStar())));
}

TEST_F(RewardScreensTest, EachWayToBuyTheOffer) {
    // The gold amounts sit around the price of 1800: 2000 buys, while 1799 is one short and brings
    // the prompt. Bag 202 ignores the 5000 gold because it is paid through the channel, and bag
    // 209 is delivered with no gold at all.
    struct Case {
        const char* what;
        int n, gold;
        std::vector<std::string> trace;  // purchases, closing notices and story replies
        bool open, prompt;
        std::vector<std::string> tips;
    } cases[] = {
        // The purchase's answer closes the offer before its listeners hear of it.
        {"a weekly bag in gold closes by its purchase", 204, 2000,
         {"PlotEventProcessEvent closeui(1)", "BuyStoreGoodsEvent 19204"}, false, false, {}},
        {"too little gold: the prompt beside the offer", 204, 1799, {}, true, true, {}},
        {"channel-paid: only the payment front's tip", 202, 5000, {}, true, false, {"计费已关闭"}},
        {"a free row is received and the offer stays", 209, 0, {"BuyStoreGoodsEvent 19209"}, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setGold(c.gold);
        engine::Node* root = add(SaleBagUILayer::getInstance()->createUiLayer(c.n));
        clearTrace();
        tips.clear();
        tap(root, "buy_Button");
        EXPECT_EQ(trace({"Buy", "SaleBagUICloseEvent", "PlotEventProcessEvent closeui"}), c.trace);
        EXPECT_EQ(SaleBagUILayer::getInstance()->getLayer() != nullptr, c.open);
        EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getLayer() != nullptr, c.prompt);
        if (c.prompt) {
            EXPECT_EQ(MoneyNotEnoughUILayer::getInstance()->getLayer()->getParent(), root->getParent());
        }
        EXPECT_EQ(tips, c.tips);
        SaleBagUILayer::destroyInstance();
        // Both screens are removed here, since a prompt left by the row that is short of gold
        // would fail the rows after it.
        MoneyNotEnoughUILayer::destroyInstance();
    }
    // The player is kept through the whole loop, so what the delivered offers gave adds up to 3; a
    // refused case that delivered this item anyway would show here too.
    EXPECT_EQ(player()->getItemCount(130001), 1 + 2);
}

TEST_F(RewardScreensTest, AMountBagStaysOpenAfterItsPurchaseAndTheCloseButtonSaysSo) {
    engine::Node* root = add(SaleBagUILayer::getInstance()->createUiLayer(301));
    // The purchase is posted directly instead of through the button, which isolates how the open
    // screen reacts to it: this one stays, where the weekly bag closes.
    postBuyStoreGoods(19301, BuyStoreGoodsEvent::Type_Purchase, false);
    EXPECT_EQ(SaleBagUILayer::getInstance()->getLayer(), root);
    clearTrace();
    tap(root, "close_Button");
    // VillagePauseEvent is among the prefixes but missing from the expected list, so the check
    // also proves that closing this offer does not post it. The 0 marks a close by button, where a
    // purchase gave closeui(1).
    EXPECT_EQ(trace({"SaleBagUICloseEvent", "PlotEventProcessEvent closeui", "VillagePauseEvent"}),
              (std::vector<std::string>{"SaleBagUICloseEvent 0", "PlotEventProcessEvent closeui(0)"}));
    EXPECT_EQ(scene->getChildByName("GiftBagRideUI"), nullptr);
}

// ---- login calendar

TEST_F(RewardScreensTest, TheLoginCalendarsLooksFollowTheDaysCountedAndClaimed) {
    // The scroll target is the found day times 100 / 7: with four days claimed, day 5 is the next
    // claimable one and gives 500 / 7, about 71.4. With nothing left to claim, as after two of two
    // days, it stays 0.
    struct Case {
        int days;
        std::initializer_list<int> claimed;
        std::string looks;
        float percent;
    } cases[] = {
        {3, {}, "cccwwww", 0.0f},  // the first claimable row does not count as found: no scroll
        {7, {1, 2, 3, 4}, "CCCCccc", 500.0f / 7},
        {2, {1, 2}, "CCwwwww", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.looks);
        freshGame();
        loginDays(c.days, c.claimed);
        add(ContinuousLoginUILayer::getInstance()->createUiLayer());
        auto* list = ContinuousLoginUILayer::getInstance()->getGoodsListView();
        EXPECT_EQ(looks(list), c.looks);
        EXPECT_FLOAT_EQ(ContinuousLoginUILayer::getInstance()->getScrollPercent(), c.percent);
        for (auto* row : list->getItems()) {
            auto* get = widget<engine::ui::Button>(row, ContinuousLoginUILayer::getButtonName(row->getTag()));
            ASSERT_NE(get, nullptr);
            const bool claimable = shown(row, "receive_Image");
            EXPECT_EQ(get->isTouchEnabled(), claimable) << row->getTag();
            EXPECT_EQ(particles(get), claimable ? 1u : 0u) << row->getTag();
        }
        ContinuousLoginUILayer::getInstance()->destroyUiLayer();
    }
}

TEST_F(RewardScreensTest, TheLoginCalendarScrollsOnceHalfASecondAfterOpening) {
    loginDays(7, {1, 2, 3, 4});
    add(ContinuousLoginUILayer::getInstance()->createUiLayer());
    auto* list = ContinuousLoginUILayer::getInstance()->getGoodsListView();
    // If the rows fitted the view, scrolledPercent would read 0 throughout and the timing checks
    // below would mean nothing.
    ASSERT_GT(list->getInnerContainerSize().width, list->getContentSize().width);
    // settle() ran 20 frames of the 30 before the scroll starts.
    engine::host::stepFrames(9);
    EXPECT_FLOAT_EQ(scrolledPercent(list), 0.0f);
    engine::host::stepFrames(8);
    const float midway = scrolledPercent(list);
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 500.0f / 7);
    engine::host::stepFrames(10);
    EXPECT_NEAR(scrolledPercent(list), 500.0f / 7, 0.01f);
    // Moving the list back by hand shows that the scroll happens a single time: a second later
    // nothing has moved it again.
    list->jumpToPercentHorizontal(0);
    engine::host::stepFrames(60);
    EXPECT_FLOAT_EQ(scrolledPercent(list), 0.0f);
}

TEST_F(RewardScreensTest, AClaimAcrossTheDayChangeAtUtcPlus8) {
    // A new game has counted no day: the label shows 0 while the rows use the day counted on opening.
    engine::Node* root = add(ContinuousLoginUILayer::getInstance()->createUiLayer());
    auto* list = ContinuousLoginUILayer::getInstance()->getGoodsListView();
    EXPECT_EQ(label(root, "days_BitmapFontLabel"), "0");
    EXPECT_EQ(looks(list), "cwwwwww");
    EXPECT_EQ(text(root, "info_Text"), "第1天登录奖励");
    EXPECT_TRUE(shown(rowOf(list, 1), "selected_Image"));
    const int gold = player()->getGold();
    clearTrace();
    tap(rowOf(list, 1), ContinuousLoginUILayer::getButtonName(1));
    EXPECT_EQ(trace({"LoginRewardReceivedEvent"}), std::vector<std::string>{"LoginRewardReceivedEvent 1"});
    EXPECT_EQ(player()->getGold(), gold + 1000);
    EXPECT_EQ(looks(list), "Cwwwwww");
    auto* get = widget<engine::ui::Button>(list, ContinuousLoginUILayer::getButtonName(1));
    EXPECT_EQ(get->getNormalFile(), "button_176_blueness.png");
    EXPECT_EQ(label(root, "days_BitmapFontLabel"), "1");
    EXPECT_TRUE(shown(root, "close_Button"));
    // A second tap on the claimed day reaches nothing.
    tap(rowOf(list, 1), ContinuousLoginUILayer::getButtonName(1));
    EXPECT_EQ(player()->getGold(), gold + 1000);
    tap(root, "close_Button");
    EXPECT_FALSE(ContinuousLoginUILayer::getInstance()->getLayer());

    // Still the same day at UTC+8 a few seconds on; the next opening a minute later counts day 2.
    EXPECT_FALSE(player()->checkLoginInRewardCanReceived());
    // 3600 frames are a minute at 60 frames a second. The test began at 23:59:00 in UTC+8, so this
    // passes midnight and the next opening falls on a new day.
    engine::host::stepFrames(60 * 60);
    root = add(ContinuousLoginUILayer::getInstance()->createUiLayer());
    list = ContinuousLoginUILayer::getInstance()->getGoodsListView();
    // The label shows the count from before this opening added the new day, so it still says 1
    // while row 2 is already claimable and the player holds 2.
    EXPECT_EQ(label(root, "days_BitmapFontLabel"), "1");
    EXPECT_EQ(looks(list), "Ccwwwww");
    EXPECT_EQ(player()->getContinuousLoginDays(), 2);
}

TEST_F(RewardScreensTest, ADayRowShowsItsRewardWithItsLook) {
    loginDays(1);
    add(ContinuousLoginUILayer::getInstance()->createUiLayer());
    auto* list = ContinuousLoginUILayer::getInstance()->getGoodsListView();
    // Days 6 and 7 both shrink their icon to 0.65, but of the two just the fragment gets a mark;
    // gold keeps full size and has no mark.
    struct Case { int day; std::string count; float scale; size_t marks; } cases[] = {
        {1, "+1000", 1.0f, 0}, {6, "+6", 0.65f, 1}, {7, "+1", 0.65f, 0}};  // gold, a fragment, a party member
    for (const auto& c : cases) {
        engine::Node* row = rowOf(list, c.day);
        ASSERT_NE(row, nullptr) << c.day;
        EXPECT_EQ(label(row, "day_BitmapFontLabel"), std::to_string(c.day));
        EXPECT_EQ(label(row, "count_BitmapFontLabel"), c.count) << c.day;
        auto* icon = widget<engine::ui::ImageView>(row, "icon_Image");
        EXPECT_EQ(icon->getTextureFile(), "login_" + std::to_string(c.day) + ".png");
        EXPECT_FLOAT_EQ(icon->getScale(), c.scale) << c.day;
        EXPECT_EQ(icon->getChildrenCount(), c.marks) << c.day;
        EXPECT_EQ(row->seekByName("iconBg_Image")->getChildrenCount(), 1u) << c.day;
    }
}

TEST_F(RewardScreensTest, AnEmptyCalendarOpensWithNothingSelected) {
    // The old tables are dropped before the new text is loaded, so that the sample calendar's rows
    // cannot still be served. The replacement names its columns but holds no row.
    logOut();
    PrototypeDataManager::destoryInstance();
    testenv::loadTableText(R"({"ContinuousLogin": {"columnNames": ["des","rewardKid","texture","keyId","rewardCount","nameTexture"]}})",
                           "empty.data");
    engine::Node* root = add(ContinuousLoginUILayer::getInstance()->createUiLayer());
    EXPECT_TRUE(ContinuousLoginUILayer::getInstance()->getGoodsListView()->getItems().empty());
    EXPECT_EQ(text(root, "info_Text"), "");
    // Together with the frames of settle() this runs past the 30-frame delay, so a scroll would
    // get its chance to act on the empty list.
    engine::host::stepFrames(40);
    ContinuousLoginUILayer::getInstance()->destroyUiLayer();
}

// ---- top-up calendar

TEST_F(RewardScreensTest, TheTopUpCalendarsLooksNeedTextAndScroll) {
    // Five days with today's amount reached open five claimable rows and scroll to 5 * 100 / 7.
    // With the amount not reached the rows wait, and the need text goes to the day after the
    // count, 3 + 1 = 4, held at the last row, 7, when the count is 9.
    struct Case {
        int days, reached;
        std::string looks;
        int needDay;  // 0: no row shows the need text
        float percent;
    } cases[] = {
        {3, 0, "wwwwwww", 4, 0.0f},
        {5, 1, "cccccww", 0, 500.0f / 7},
        {9, 0, "wwwwwww", 7, 100.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.looks);
        freshGame();
        player()->setContinuousTopUpDays(c.days);
        player()->setTopUpReachedToday(c.reached);
        player()->setTopUpMoneyCount(12345);
        player()->setTopUpTime(getCurrentSystemTime_sec());
        engine::Node* root = add(ContinuousTopUpUILayer::getInstance()->createUiLayer());
        auto* list = ContinuousTopUpUILayer::getInstance()->getGoodsListView();
        EXPECT_EQ(looks(list), c.looks);
        EXPECT_FLOAT_EQ(ContinuousTopUpUILayer::getInstance()->getScrollPercent(), c.percent);
        // 12345 appears as 123: the last two digits are dropped.
        EXPECT_EQ(label(root, "topUpMoneyCount_BitmapFontLabel"), "123");
        for (auto* row : list->getItems()) {
            const bool need = row->getTag() == c.needDay;
            EXPECT_EQ(shown(row, "needTopUpCount_Text"), need) << row->getTag();
            if (need) {
                // The amount is the day times 6, so row 4 asks for 24.
                EXPECT_EQ(text(row, "needTopUpCount_Text"), "今日再充" + std::to_string(c.needDay * 6) + "元可领");
            }
        }
        ContinuousTopUpUILayer::getInstance()->destroyUiLayer();
    }
}

TEST_F(RewardScreensTest, ATopUpClaimChangesItsRowAlone) {
    player()->setContinuousTopUpDays(3);
    player()->setTopUpReachedToday(1);
    player()->setTopUpTime(getCurrentSystemTime_sec());
    add(ContinuousTopUpUILayer::getInstance()->createUiLayer());
    auto* list = ContinuousTopUpUILayer::getInstance()->getGoodsListView();
    const int gold = player()->getGold();
    // Row 2 is claimed while rows 1 and 3 are still open, so days can be claimed out of order and
    // the neighbours keep their look.
    tap(rowOf(list, 2), "get_Button");
    EXPECT_EQ(looks(list), "cCcwwww");
    EXPECT_EQ(player()->getItemCount(111010), 1);
    EXPECT_EQ(player()->getGold(), gold);
    EXPECT_EQ(particles(rowOf(list, 2)->seekByName("get_Button")), 1u);
    EXPECT_EQ(particles(rowOf(list, 1)->seekByName("get_Button")), 1u);
    // A store purchase re-reads only the need text: once today's amount is missing again, row 4 tells it.
    EXPECT_FALSE(shown(rowOf(list, 4), "needTopUpCount_Text"));
    player()->setTopUpReachedToday(0);
    postBuyStoreGoods(19209, BuyStoreGoodsEvent::Type_Purchase, false);
    EXPECT_TRUE(shown(rowOf(list, 4), "needTopUpCount_Text"));
    // A calendar opened in this state would show its rows waiting, as the case with 3 days and
    // nothing reached does above; the open list keeps its letters because the purchase does not
    // rebuild them.
    EXPECT_EQ(looks(list), "cCcwwww");
    // The closing resumes the field and tells no story.
    clearTrace();
    ContinuousTopUpUILayer::getInstance()->destroyUiLayer();
    // Closing posts the pause event with 0 and no closeui line, the reverse of the mount bag's
    // close button.
    EXPECT_EQ(trace({"PlotEventProcessEvent closeui", "VillagePauseEvent"}), std::vector<std::string>{"VillagePauseEvent 0"});
}

}  // namespace
