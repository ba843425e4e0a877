/*
 * Checks the stock of an auction house: when a new draw is due, what it contains, how prices are
 * rounded, and how purchases and saving affect it. A stock is created for a house id, and
 * refreshItems() compares the play time it is given with the stored refresh time to decide whether
 * to draw. That stored time drives most cases, so tests set it directly or through an earlier
 * draw. The tables are loaded without the hub.
 */
#include <gtest/gtest.h>

#include <set>

#include "Data/Player/AuctionHouseDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "TestEnv.h"
#include "engine/Random.h"

namespace {

class AuctionHouseTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Loaded before any stock is created, since the goods to draw are listed in these tables.
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp(), so the tables go while the engine environment
        // still stands.
        PrototypeDataManager::destoryInstance();
        EngineTest::TearDown();
    }
};

TEST_F(AuctionHouseTest, DrawIsDueAfterAnHourOfPlay) {
    struct Case {
        // Times are in seconds and a draw is due once 3600 have passed: from 1000, 4599 is 3599
        // later and draws nothing, while 4600 is exactly 3600 later and draws.
        int64_t refreshTime, now;
        bool draws;
        int64_t refreshAfter;
    } cases[] = {
        {0, 12345, true, 12345},  // never drawn: draws whatever the play time
        {1000, 4599, false, 1000},
        {1000, 4600, true, 4600},
        {5000, 3000, false, 3000},  // a clock behind the last draw pulls it back
        {0, 0, true, 0},
    };
    for (const auto& c : cases) {
        // A new stock for each case, because goods left from an earlier draw would make the
        // emptiness check meaningless.
        AuctionHouseDataManager* stock = AuctionHouseDataManager::create(1);
        ASSERT_NE(stock, nullptr);
        stock->setRefreshTime(c.refreshTime);
        stock->refreshItems(c.now);
        EXPECT_EQ(!stock->getCurrentItems().empty(), c.draws) << c.refreshTime << " " << c.now;
        EXPECT_EQ(stock->getRefreshTime(), c.refreshAfter) << c.refreshTime << " " << c.now;
    }
}

TEST_F(AuctionHouseTest, PulledBackClockDrawsAnHourLater) {
    AuctionHouseDataManager* stock = AuctionHouseDataManager::create(1);
    stock->setRefreshTime(5000);
    stock->refreshItems(3000);
    // The hour counts from the pulled-back 3000, not from 5000: 6599 is one second short and 6600
    // is due.
    stock->refreshItems(6599);
    EXPECT_TRUE(stock->getCurrentItems().empty());
    stock->refreshItems(6600);
    EXPECT_FALSE(stock->getCurrentItems().empty());
}

TEST_F(AuctionHouseTest, DrawAtPlayTimeZeroDrawsAgainNextTime) {
    AuctionHouseDataManager* stock = AuctionHouseDataManager::create(1);
    // A draw at 0 stores 0, the same value as never having drawn, so the call at 10 draws again
    // after ten seconds. Taking one good out first makes that visible, as the count returns to 2.
    stock->refreshItems(0);
    auto first = stock->getCurrentItems();
    stock->removeItem(first.begin()->first);
    stock->refreshItems(10);
    EXPECT_EQ(stock->getCurrentItems().size(), 2u);
    EXPECT_EQ(stock->getRefreshTime(), 10);
}

TEST_F(AuctionHouseTest, SurplusTime) {
    AuctionHouseDataManager* stock = AuctionHouseDataManager::create(1);
    stock->setRefreshTime(1000);
    // 1000 + 3600 - 4000 leaves 600. At 5000 the draw is 400 overdue, and the answer stops at 0
    // instead of going negative.
    EXPECT_EQ(stock->getSurplusRefreshTime(4000), 600);
    EXPECT_EQ(stock->getSurplusRefreshTime(5000), 0);
}

// Prices round down, in steps of 10000 from 100000 up and in steps of 100 below it: 109999 becomes
// 100000, 99999 becomes 99900, and 99 becomes 0.
TEST_F(AuctionHouseTest, PriceRounding) {
    struct Case {
        int rolled, shown;
    } cases[] = {{100000, 100000}, {100001, 100000}, {109999, 100000}, {99999, 99900}, {150, 100}, {99, 0}};
    for (const auto& c : cases) EXPECT_EQ(AuctionHouseDataManager::roundPrice(c.rolled), c.shown) << c.rolled;
}

// The sample house lists three goods and draws two; no good twice, prices inside their rounded ranges.
TEST_F(AuctionHouseTest, DrawWithoutRepetitionInsidePriceRanges) {
    // Forty fixed seeds try many rolls, and a wrong count can be repeated from the seed printed
    // with it.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::seedRandom(seed);
        AuctionHouseDataManager* stock = AuctionHouseDataManager::create(1);
        stock->refreshItems(100);
        auto items = stock->getCurrentItems();
        ASSERT_EQ(items.size(), 2u) << seed;
        for (const auto& kv : items) {
            switch (kv.first) {
                case 1: EXPECT_EQ(kv.second, 100); break;
                // This good's range straddles 100000, where the rounding step changes, so both
                // neighbours 99900 and 100000 can appear.
                case 2: EXPECT_TRUE(kv.second == 99900 || kv.second == 100000) << kv.second; break;
                case 3: EXPECT_TRUE(kv.second >= 120000 && kv.second <= 130000 && kv.second % 10000 == 0); break;
                default: ADD_FAILURE() << "unknown good " << kv.first;
            }
        }
    }
}

TEST_F(AuctionHouseTest, PurchaseRemovesOneEntryAndKeepsTheDrawTime) {
    AuctionHouseDataManager* stock = AuctionHouseDataManager::create(1);
    stock->refreshItems(500);
    int bought = stock->getCurrentItems().begin()->first;
    ASSERT_TRUE(stock->findItem(bought));
    stock->removeItem(bought);
    // The second removal finds nothing and must change nothing: one good is left, not zero.
    stock->removeItem(bought);
    EXPECT_FALSE(stock->findItem(bought));
    EXPECT_EQ(stock->getCurrentItems().size(), 1u);
    EXPECT_EQ(stock->getRefreshTime(), 500);
}

TEST_F(AuctionHouseTest, SaveRowRoundTripAndOlderNumberForm) {
    AuctionHouseDataManager* stock = AuctionHouseDataManager::create(1);
    stock->refreshItems(7200);
    rapidjson::Document doc;
    doc.SetObject();
    rapidjson::Value row(rapidjson::kObjectType);
    stock->encode(row, doc);
    // Decoded into a separate stock, so a match can come only from the saved row.
    AuctionHouseDataManager* back = AuctionHouseDataManager::create(1);
    back->decode(row);
    EXPECT_EQ(back->getCurrentItems(), stock->getCurrentItems());
    EXPECT_EQ(back->getRefreshTime(), 7200);

    struct Case {
        const char* json;
        // A fraction is cut off, text or a missing field gives 0, and 9000000000 does not fit in
        // 32 bits, so it must be read as a 64-bit number.
        int64_t refreshTime;
    } cases[] = {{R"({"refreshTime": 1234.9})", 1234}, {R"({"refreshTime": "x"})", 0}, {R"({})", 0},
                 {R"({"refreshTime": 9000000000})", 9000000000LL}};
    for (const auto& c : cases) {
        rapidjson::Document r;
        r.Parse(c.json);
        // The stock still holds the goods from the round trip, so the first pass also shows that
        // decoding a row without goods clears the old ones.
        back->decode(r);
        EXPECT_EQ(back->getRefreshTime(), c.refreshTime) << c.json;
        EXPECT_TRUE(back->getCurrentItems().empty());
    }
}

TEST_F(AuctionHouseTest, UnknownHouseKeepsAnEmptyStock) {
    AuctionHouseDataManager* stock = AuctionHouseDataManager::create(99);
    // An id without a house row still yields an object, whose refresh draws nothing.
    ASSERT_NE(stock, nullptr);
    stock->refreshItems(100);
    EXPECT_TRUE(stock->getCurrentItems().empty());
    EXPECT_EQ(BranchTaskDataManager::create(99)->getBranchTaskData(), nullptr);
    // Takes an id from the table itself, so the check holds whichever rows the sample has.
    auto ids = PrototypeDataManager::getInstance()->getAllDataEntityKeyIdsInTable("BranchTask");
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(BranchTaskDataManager::create(ids[0])->getBranchTaskData()->getKeyId(), ids[0]);
}

}  // namespace
