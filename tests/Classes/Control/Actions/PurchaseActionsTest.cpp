/*
 * Posts purchase events for a test player, then checks the lines the recorder collected and what
 * the player holds afterwards. Small builders turn an amount or an item into its expected lines,
 * and concat() joins them in order. Where the whole list is compared, a missing, extra or swapped
 * line fails; the larger store-goods table looks for single lines instead. The rows of a table run
 * inside one test, so loops that check exact holdings first set the gold and items by hand or
 * rebuild everything with TearDown() and SetUp().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"

using eventtest::post;
using Lines = std::vector<std::string>;

namespace {

// Adds nothing to its base; it gives these tests their own suite name. The player, the recorder
// and the inBattle flag used below are inherited.
class PurchaseEventsTest : public eventtest::ActionTest {};

// The lines one gold charge leaves, in order. n is the positive price and only the money event
// carries the minus sign: 360 gives "spent 金币消耗 360" and ends with "AddMoneyEvent 900001,-360".
Lines goldSpent(int n) {
    return {"spent 金币消耗 " + std::to_string(n), "sound 6004", "TaskProcessEvent 2()", "AchievementProcessEvent 20()",
            "AddMoneyEvent 900001," + std::to_string(-n)};
}
// The lines one delivered item leaves, from the progress notices to the drop event that closes the
// delivery. Item 111002 with count 3 appears as "111002,3" in the item event and as "111002x3" in
// the toast and the drop event.
Lines itemGot(int id, int n, bool paid = false) {
    std::string d = std::to_string(id) + "x" + std::to_string(n);
    return {"TaskProcessEvent 2()", "AchievementProcessEvent 2()",
            "AddItemEvent " + std::to_string(id) + "," + std::to_string(n), "tips " + d + (paid ? " paid" : " free"),
            "AddDropItemsEvent " + d};
}
// Joins the parts in the order given. That order is part of what is tested, because the result is
// compared with the recorded lines element by element.
Lines concat(std::initializer_list<Lines> parts) {
    Lines out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One purchase from an item shop. In the rows that deliver nothing, goodsKid names an item whose
// count must stay at 0.
struct ShopCase {
    const char* name;
    int shopKid, count, goldBefore;
    Lines expected;
    // goldAfter is goldBefore less price times count. The first row starts at 1000 and buys 3 at
    // 120, so 360 is charged and 640 is left.
    int goldAfter, goodsKid, goodsAfter;
};

TEST_F(PurchaseEventsTest, ItemShopsChargeDeliverAndReport) {
    // The first number of the closing achievement line differs by shop: 1 for row 101, 2 for 202,
    // 3 for 301 and 6 for 601. Row 301 sends that report with a cost of 0 and moves neither gold
    // nor goods, while a refused purchase or a count of 0 leaves no line at all. The material shop
    // row spends exactly what is held, 600 of 600, so a price equal to the purse is accepted.
    const std::vector<ShopCase> cases = {
        {"3 from the shop at 120", 101, 3, 1000,
         concat({goldSpent(360), itemGot(111002, 3),
                 {"TaskProcessEvent 12(111002,3)", "analytics 购买道具 商店=回血丹", "AchievementProcessEvent 18(1,900001,360)"}}),
         640, 111002, 3},
        {"the battle shop", 202, 1, 600,
         concat({goldSpent(500), itemGot(111010, 1),
                 {"TaskProcessEvent 12(111010,1)", "analytics 购买道具 战斗商店=还魂丹",
                  "AchievementProcessEvent 18(2,900001,500)"}}),
         100, 111010, 1},
        {"the material shop", 601, 2, 600,
         concat({goldSpent(600), itemGot(150010, 2),
                 {"TaskProcessEvent 12(150010,2)", "analytics 购买道具 材料商店=玄铁",
                  "AchievementProcessEvent 18(6,900001,600)"}}),
         0, 150010, 2},
        {"another group only reports", 301, 1, 500, {"AchievementProcessEvent 18(3,900001,0)"}, 500, 111002, 0},
        {"a price above the purse changes nothing", 102, 13, 1000, {}, 1000, 111004, 0},
        {"a count of 0 buys nothing", 101, 0, 1000, {}, 1000, 111002, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one player, so leftover gold is removed before the row's own amount is
        // added. Without this the second row would start with 640 + 600 instead of 600.
        player->removeMoney(900001);
        player->addMoney(900001, c.goldBefore);
        // Item 111002 is bought in the first row and expected at 0 in two later ones, so what
        // earlier rows delivered has to go first.
        player->removeItem(c.goodsKid);
        // Cleared after the resets and right before the post, so that the comparison covers this
        // purchase alone.
        recorder->clear();
        post<BuyItemEvent>([&](BuyItemEvent* e) {
            e->setItemKid(c.shopKid);
            e->setCount(c.count);
        });
        EXPECT_EQ(recorder->lines, c.expected);
        EXPECT_EQ(player->getGold(), c.goldAfter);
        EXPECT_EQ(player->getItemCount(c.goodsKid), c.goodsAfter);
    }
}

// The stock item goes with the purchase; buying it again takes nothing.
TEST_F(PurchaseEventsTest, AnAuctionItemNoLongerInStockChargesNothing) {
    AuctionHouseDataManager* house = player->getAuctionHouseData(1);
    house->refreshItems(1);
    // Checked before begin() is dereferenced below, which would be undefined on an empty stock.
    ASSERT_FALSE(house->getCurrentItems().empty());
    // Plain auto copies the entry, so the stock id and the price stay usable after the purchase
    // has taken the entry out of the stock.
    auto [ahItem, price] = *house->getCurrentItems().begin();
    // The stock is keyed by auction row, while the player receives the item that row names. The
    // event needs the first id and the item count the second.
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<AuctionHouseItemData>("AuctionHouseItem", ahItem);
    int goods = row->getItemId();
    // Ten more than the price, so that exactly 10 left proves a single full charge.
    player->addMoney(900001, price + 10);
    // The init-capture makes an ordinary variable of ahItem, because C++17 does not let a lambda
    // capture a structured binding by name. The inner lambda can then capture it plainly.
    auto buy = [ahItem = ahItem] {
        post<BuyAuctionHouseItemEvent>([ahItem](BuyAuctionHouseItemEvent* e) {
            e->setAhKid(1);
            e->setAhItemKid(ahItem);
            e->setCount(1);
        });
    };
    buy();
    EXPECT_EQ(recorder->lines, concat({goldSpent(price), itemGot(goods, 1),
                                       {"AchievementProcessEvent 18(8,900001," + std::to_string(price) + ")"}}));
    EXPECT_FALSE(house->findItem(ahItem));
    EXPECT_EQ(player->getGold(), 10);
    // Drops the lines of the first purchase, so that an empty list afterwards speaks for the
    // second attempt only.
    recorder->clear();
    buy();
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_EQ(player->getGold(), 10);
    EXPECT_EQ(player->getItemCount(goods), 1);
}

// The refusal is tested at its edge: the purse is one gold short, and gold, stock and recorded
// lines must all stay as they were.
TEST_F(PurchaseEventsTest, AnAuctionItemAboveThePurseStaysInStock) {
    AuctionHouseDataManager* house = player->getAuctionHouseData(1);
    house->refreshItems(1);
    auto [ahItem, price] = *house->getCurrentItems().begin();
    player->addMoney(900001, price - 1);
    post<BuyAuctionHouseItemEvent>([ahItem = ahItem](BuyAuctionHouseItemEvent* e) {
        e->setAhKid(1);
        e->setAhItemKid(ahItem);
        e->setCount(1);
    });
    EXPECT_TRUE(recorder->lines.empty());
    EXPECT_TRUE(house->findItem(ahItem));
    EXPECT_EQ(player->getGold(), price - 1);
}

TEST_F(PurchaseEventsTest, FightPositionsOpenForTheirPrice) {
    // One request to open a position. The price travels in the event's count field, and goldAfter
    // shows whether the handler charged it.
    struct PosCase {
        const char* name;
        int pos, moneyType, price, goldBefore;
        bool opened;
        int goldAfter;
    };
    // Each row uses its own position because an opened one is not closed again between rows. The
    // gold row pays 300 of 500. The 900003 row opens position 8 with only 100 gold held against a
    // price of 500, which shows that gold is not looked at for that money type. Position 9 stays
    // closed with 200 held against 300.
    const std::vector<PosCase> cases = {
        {"gold", 7, 900001, 300, 500, true, 200},
        {"paid as store goods: no second charge", 8, 900003, 500, 100, true, 100},
        {"a notice only", 0, 900001, 300, 500, false, 500},
        {"too dear", 9, 900001, 300, 200, false, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->removeMoney(900001);
        player->addMoney(900001, c.goldBefore);
        post<BuyFightPositionEvent>([&](BuyFightPositionEvent* e) {
            e->setPosId(c.pos);
            e->setMoneyType(MoneyTypeKid(c.moneyType));
            e->setCount(c.price);
        });
        // 0 is not a position that could be looked up, so for that row only the untouched gold is
        // checked.
        if (c.pos) {
            EXPECT_EQ(player->isFightPosOpend(c.pos), c.opened);
        }
        EXPECT_EQ(player->getGold(), c.goldAfter);
    }
}

// The gold is chosen so that each step proves one charge: 6000 less 5000 leaves 1000, and 4000
// more allows exactly one further purchase at 5000. The steps build on each other and cannot be
// reordered.
TEST_F(PurchaseEventsTest, AMemberOfferAddsOrOpensTheMember) {
    addMember(600001);
    player->addMoney(900001, 6000);
    auto buy = [](int shop, int hunshiId) {
        post<BuyHunshiEvent>([&](BuyHunshiEvent* e) {
            e->setShopKId(shop);
            // Each purchase brings a newly created record of the member, even when the player
            // already holds one with the same id. The handler has to find the held one by that id.
            e->setHunshiDM(HunshiDataManager::createWithHunshiId(hunshiId));
        });
    };
    buy(503, 600005);  // no store id: paid here
    EXPECT_EQ(player->getGold(), 1000);
    ASSERT_NE(player->getRoleWithHunshiId(600005), nullptr);
    // Its row names the offer's shop: bought, the member joins unlocked.
    EXPECT_TRUE(dynamic_cast<HunshiDataManager*>(player->getRoleWithHunshiId(600005))->isOpened());
    EXPECT_EQ(player->getAllRoles().size(), 2u);
    // The same offer again: the held member is opened, no second member.
    auto* held = dynamic_cast<HunshiDataManager*>(player->getRoleWithHunshiId(600005));
    // Closes the member first; it is already open from the first purchase, so the second one would
    // otherwise have nothing visible to change.
    held->setOpenState(0);
    player->addMoney(900001, 4000);
    buy(503, 600005);
    EXPECT_EQ(player->getAllRoles().size(), 2u);
    EXPECT_EQ(held->getOpenState(), 1);
    // Paid as store goods: nothing charged here.
    buy(501, 600003);
    // Still 0 from the second purchase of offer 503, so offer 501 gave its member without any gold
    // being held.
    EXPECT_EQ(player->getGold(), 0);
    ASSERT_NE(player->getRoleWithHunshiId(600003), nullptr);
    EXPECT_TRUE(dynamic_cast<HunshiDataManager*>(player->getRoleWithHunshiId(600003))->isOpened());
    // Too dear: nothing.
    recorder->clear();
    buy(503, 600004);
    EXPECT_EQ(player->getRoleWithHunshiId(600004), nullptr);
    // The event itself is still heard when the purchase is refused, but none of the lines of a
    // charge or of a new member come with it.
    EXPECT_EQ(recorder->lines, Lines{"BuyHunshiEvent 503"});
}

// The first purchase costs 800 of 1000. The free one adds a second item with the gold still at
// 200, and the third is refused because 200 does not cover 800.
TEST_F(PurchaseEventsTest, SoulSpiritShopAndSkillLearning) {
    player->addMoney(900001, 1000);
    post<HunLingShopBuyEvent>([](HunLingShopBuyEvent* e) {
        e->setShopId(402);
        e->setHunLingId(140001);
    });
    EXPECT_EQ(player->getItemCount(140001), 1);
    EXPECT_EQ(player->getGold(), 200);
    post<HunLingShopBuyEvent>([](HunLingShopBuyEvent* e) {
        e->setShopId(402);
        e->setHunLingId(140001);
        e->setFree(1);
    });
    EXPECT_EQ(player->getItemCount(140001), 2);
    EXPECT_EQ(player->getGold(), 200);
    post<HunLingShopBuyEvent>([](HunLingShopBuyEvent* e) {  // too dear
        e->setShopId(402);
        e->setHunLingId(140001);
    });
    EXPECT_EQ(player->getItemCount(140001), 2);

    auto* member = HunshiDataManager::createWithHunshiId(600001);
    player->addRole(member);
    // Remembered as a baseline, since the checks concern the one skill that is learned and not how
    // many the member starts with.
    size_t skills = member->getHunjiList().size();
    auto learn = [member] {
        post<SkillLearnEvent>([member](SkillLearnEvent* e) {
            e->setHunShiDM(member);
            e->setHunJiShopKid(301);
        });
    };
    learn();  // 1000 asked, 200 held
    EXPECT_EQ(member->getHunjiList().size(), skills);
    // 200 held and 800 added make exactly the 1000 asked, so the skill is learned and nothing is
    // left over.
    player->addMoney(900001, 800);
    learn();
    EXPECT_EQ(member->getHunjiList().size(), skills + 1);
    EXPECT_EQ(member->getHunjiList().back()->getKeyId(), 510002);
    EXPECT_EQ(player->getGold(), 0);
}

// The cost is posted as a negative count. With no gold held, -500 is refused and the member stays
// at 0 health; with one unit of 900005 held, -1 restores full health and uses up that unit.
TEST_F(PurchaseEventsTest, HealingRevivesTheWholePartyForItsCost) {
    int uid = addMember(600001);
    auto* member = player->getRoleWithUId(uid);
    member->setAttribute_cur(ATTR_HP, 0);
    auto cure = [](int kind, int count) {
        post<CureRoleEvent>([=](CureRoleEvent* e) {
            e->setMoneyType(MoneyTypeKid(kind));
            e->setCount(count);
        });
    };
    cure(900001, -500);  // nothing held
    EXPECT_EQ(member->getAttribute_cur(ATTR_HP), 0);
    player->addMoney(900005, 1);
    cure(900005, -1);
    EXPECT_EQ(member->getAttribute_cur(ATTR_HP), member->getAttribute(ATTR_HP));
    EXPECT_EQ(player->getMoneyCount(900005), 0);
}

// Store goods: the special effect first, then the goods, the cost, and the
// journal in battle or an automatic save outside.
TEST_F(PurchaseEventsTest, StoreGoodsFollowTheirRowAndWhereTheyAreBought) {
    // One delivery with the lines that must and must not appear. Their order is not checked here.
    // An entry excludes only its exact text: "SaveGameEvent 1,1" may be forbidden while
    // "SaveGameEvent 1,0" is expected.
    struct Flow {
        const char* name;
        int kid, type;
        bool free, battle;
        std::vector<std::string> mustHave;
        std::vector<std::string> mustNotHave;
        // Set when the order was already written to the journal. The last row differs from the
        // second one only in this flag, and the journal line must then be missing.
        bool journalled = false;
    };
    // Rows that share an id show what the circumstances change. 19202 saves with "1,1" outside
    // battle; in battle it shows the tip instead, and as a journal delivery it is charged but
    // neither journalled, saved nor reported. The draw goods save with "1,0". 19601 and 19602 are
    // both posted free, yet only the row that normally costs something is saved.
    const std::vector<Flow> flows = {
        {"gift bag outside battle", 19202, 0, false, false,
         {"BuySaleBagEvent", "AddItemEvent 111002,5", "AddMoneyEvent 900001,500", "AddMoneyEvent 900003,-600",
          "TopUpEvent 600", "journal 19202", "SaveGameEvent 1,1", "analytics 付费 礼包2"},
         {"sound 5006", "tip " + text("buyStoreGoods1") + " 20"}},
        {"gift bag in battle is journalled", 19202, 0, false, true,
         {"AddMoneyEvent 900003,-600", "TopUpEvent 600", "journal 19202", "tip " + text("buyStoreGoods1") + " 20",
          "analytics 付费 礼包2"},
         {"SaveGameEvent 1,1"}},
        {"journal delivery: charged, no journal, no save, no report", 19202, 1, false, false,
         {"AddItemEvent 111002,5", "AddMoneyEvent 900003,-600", "TopUpEvent 600"},
         {"SaveGameEvent 1,1", "journal 19202", "analytics 付费 礼包2"}},
        {"shop type 1 plays its sound and reports the cost", 19102, 0, false, false,
         {"AddMoneyEvent 900001,10000", "AchievementProcessEvent 18(7,900003,600)", "sound 5006", "SaveGameEvent 1,1"},
         {}},
        {"a paid draw saves silently", 19603, 0, false, false,
         {"LuckyDrawEvent 103", "SaveGameEvent 1,0", "analytics 付费 魂师抽奖3"}, {"SaveGameEvent 1,1"}},
        {"a soul-spirit draw", 19606, 0, false, false, {"LuckyDrawEvent 203", "SaveGameEvent 1,0"}, {}},
        {"a free draw of a costless row: no save, no report", 19601, 0, true, false, {"LuckyDrawEvent 101"},
         {"SaveGameEvent 1,0", "analytics 付费 魂师抽奖1"}},
        {"a free paid row: no charge, no report, still saved", 19602, 0, true, false,
         {"LuckyDrawEvent 102", "SaveGameEvent 1,0"}, {"TopUpEvent 300", "analytics 付费 魂师抽奖2", "journal 19602"}},
        {"a free paid row in battle: not journalled, its redelivery would charge it", 19602, 0, true, true,
         {"LuckyDrawEvent 102", "tip " + text("buyStoreGoods1") + " 20"}, {"TopUpEvent 300", "journal 19602"}},
        {"member goods name the offer that sells them", 19401, 0, false, false, {"BuyHunshiEvent 501"},
         {"BuyHunshiEvent 0"}},
        {"the fight-position goods open position 8", 19502, 0, false, false, {"BuyFightPositionEvent 8"},
         {"BuyFightPositionEvent 0"}},
        {"a settled free order is in the journal already", 19202, 0, false, true,
         {"AddMoneyEvent 900003,-600", "tip " + text("buyStoreGoods1") + " 20"}, {"journal 19202"}, true},
    };
    for (const auto& f : flows) {
        SCOPED_TRACE(f.name);
        // Written for every row, so a battle row does not carry over into the next one.
        inBattle = f.battle;
        recorder->clear();
        postBuyStoreGoods(f.kid, f.type, f.free, f.journalled);
        settle();
        const auto& lines = recorder->lines;
        // Compares whole lines, not parts of them, so an entry has to spell out every parameter.
        auto has = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
        for (const auto& l : f.mustHave) EXPECT_TRUE(has(l)) << l;
        for (const auto& l : f.mustNotHave) EXPECT_FALSE(has(l)) << l;
        // Holds for free orders too: 19601 is posted only once in this test, and free, yet its id
        // counts as bought.
        EXPECT_TRUE(player->isStoreIdBuyed(f.kid));
    }
}

// Goods delivered with no screen open (a free order, the journal) still give
// their position or member, and nothing beyond the goods' own cost is charged.
TEST_F(PurchaseEventsTest, DeliveredGoodsOpenTheirPositionOrGiveTheirMember) {
    // A position of 0 means that none may open, and a hunshiId of 0 that no member may join.
    struct Delivery {
        const char* name;
        int kid, type;
        bool free;
        int position, hunshiId;
        int gold = 6000;  // after the delivery, from 6000
    };
    const std::vector<Delivery> cases = {
        {"position goods bought", 19502, BuyStoreGoodsEvent::Type_Purchase, false, 8, 0},
        {"position goods from the journal", 19502, BuyStoreGoodsEvent::Type_Redelivery, false, 8, 0},
        {"position goods as a free order", 19502, BuyStoreGoodsEvent::Type_Purchase, true, 8, 0},
        {"member goods of offer 501", 19401, BuyStoreGoodsEvent::Type_Purchase, false, 0, 600003},
        {"member goods of offer 502 from the journal", 19402, BuyStoreGoodsEvent::Type_Redelivery, false, 0, 600004},
        {"member goods as a free order", 19402, BuyStoreGoodsEvent::Type_Purchase, true, 0, 600004},
        // Priced in gold: the goods' own 4000 is the only charge.
        {"member goods of offer 505 bought for gold", 19403, BuyStoreGoodsEvent::Type_Purchase, false, 0, 600007, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened positions and added members would spoil the next row, so each row gets a fresh
        // fixture. TearDown() has to come first, because the framework has already called SetUp()
        // before the body and will call TearDown() once more after it.
        TearDown();
        SetUp();
        for (int pos = 7; pos <= 9; ++pos) ASSERT_FALSE(player->isFightPosOpend(pos)) << pos;
        player->addMoney(900001, 6000);
        size_t members = player->getAllRoles().size();
        recorder->clear();
        postBuyStoreGoods(c.kid, c.type, c.free);
        settle();
        // Checks the neighbours as well: for position 8, both 7 and 9 must stay closed, and for
        // member goods all three must.
        for (int pos = 7; pos <= 9; ++pos) EXPECT_EQ(player->isFightPosOpend(pos), pos == c.position) << pos;
        if (c.hunshiId) {
            EXPECT_NE(player->getRoleWithHunshiId(c.hunshiId), nullptr);
            EXPECT_EQ(player->getAllRoles().size(), members + 1);
        } else {
            EXPECT_EQ(player->getAllRoles().size(), members);
        }
        EXPECT_EQ(player->getGold(), c.gold);
        // rfind(prefix, 0) == 0 asks whether a line starts with the prefix. In rows that leave the
        // gold at 6000, each money line must concern 900003, so a charge followed by an equal
        // refund in gold would fail here too. The row priced in gold is exempt.
        for (const auto& l : recorder->lines)
            if (l.rfind("AddMoneyEvent ", 0) == 0 && c.gold == 6000) EXPECT_EQ(l.rfind("AddMoneyEvent 900003,", 0), 0u) << l;
    }
}

// Goods the store does not deliver are no purchase: the listeners (the revival
// offer, the host's purchase line) hear only goods that arrived.
TEST_F(PurchaseEventsTest, OnlyDeliveredStoreGoodsReachTheListeners) {
    struct Case {
        const char* name;
        int kid, gold;
        bool free, delivered;
        int goldAfter;
    };
    // The pairs around each price fix the limit: 199 is refused and 200 accepted for the revival,
    // and 3999 is one short of the 4000 the member goods cost. The free revival succeeds with
    // nothing held.
    const std::vector<Case> cases = {
        {"a revival one gold short", 19501, 199, false, false, 199},
        {"a revival paid to the last gold", 19501, 200, false, true, 0},
        {"a free revival needs no gold", 19501, 0, true, true, 0},
        {"member goods above the purse", 19403, 3999, false, false, 3999},
        {"no such row", 19999, 500, false, false, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Adds the difference to what the fresh player holds, so the purse ends at exactly the
        // row's amount whatever it started with.
        player->addGold(c.gold - player->getGold());
        recorder->clear();
        // The refusal is read from the returned event at once and kept as a bool, so no pointer to
        // the event is held across settle().
        const bool refused = postGameEvent<BuyStoreGoodsEvent>([&](BuyStoreGoodsEvent* b) {
                                 b->setGoodsKid(c.kid);
                                 b->setIsFree(c.free);
                             })->isRefused();
        settle();
        EXPECT_EQ(refused, !c.delivered);
        const std::string heard = "BuyStoreGoodsEvent " + std::to_string(c.kid) + ",0," + (c.free ? "1" : "0");
        // Counting instead of searching also catches a listener line that arrives twice.
        EXPECT_EQ(std::count(recorder->lines.begin(), recorder->lines.end(), heard), c.delivered ? 1 : 0);
        EXPECT_EQ(player->isStoreIdBuyed(c.kid), c.delivered);
        EXPECT_EQ(player->getGold(), c.goldAfter);
        // front() is evaluated only when the expectation fails, and then the list has at least one
        // line.
        if (!c.delivered) EXPECT_TRUE(recorder->lines.empty()) << recorder->lines.front();
    }
}

// The exact order of one purchase outside battle.
TEST_F(PurchaseEventsTest, AStorePurchaseInItsExactOrder) {
    postBuyStoreGoods(19201, BuyStoreGoodsEvent::Type_Purchase, false);
    // The inner braces merely group the steps, as concat() flattens them. The goods come in list
    // order, one toast covers them all, and the cost of 100 follows the delivery. The purchase
    // event's own line stands last, after everything it caused.
    EXPECT_EQ(recorder->lines,
              concat({{"BuySaleBagEvent"},
                      {"TaskProcessEvent 2()", "AchievementProcessEvent 2()", "AddItemEvent 111001,5"},
                      {"gained 金币产出 1000 from 10", "TaskProcessEvent 2()", "AchievementProcessEvent 20()",
                       "AddMoneyEvent 900001,1000"},
                      {"TaskProcessEvent 2()", "AchievementProcessEvent 2()", "AddItemEvent 113001,1"},
                      {"tips 111001x5,900001x1000,113001x1 paid", "AddDropItemsEvent 111001x5,900001x1000,113001x1"},
                      {"sound 6004", "TaskProcessEvent 2()", "AchievementProcessEvent 20()", "AddMoneyEvent 900003,-100"},
                      {"TopUpEvent 100"},
                      // Journalled before the save that is to hold it is rendered.
                      {"journal 19201"},
                      {"AchievementProcessEvent 23()", "map position stored", "SaveGameEvent 1,1"},
                      {"analytics 付费 新手礼包", "BuyStoreGoodsEvent 19201,0,0"}}));
}

TEST_F(PurchaseEventsTest, DrawGoods19603DrawBeforeTheirItems) {
    postBuyStoreGoods(19603, BuyStoreGoodsEvent::Type_Purchase, false);
    const auto& lines = recorder->lines;
    // Returns the index of the exact line, or the list's size when it is absent, so a draw that
    // was never recorded cannot count as earlier.
    auto at = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
    EXPECT_LT(at("LuckyDrawEvent 103"), at("AddDropItemsEvent"));
    EXPECT_EQ(player->getAllRoles().size(), 3u);
}

}  // namespace
