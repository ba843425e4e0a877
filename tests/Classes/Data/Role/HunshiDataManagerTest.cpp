/*
 * Tests a party member's record: how soul power becomes a level, how fused spirits bring rings and
 * skills, and how the record is saved and read back. Most tests build a member with the helpers
 * below, change it through addHunli, rongheHunling or addHunlingYear, and check the derived
 * values. Levels and rings depend on each other: a ring needs a high enough level, and levels past
 * ten need rings. The save tests compare rows or decode damaged JSON and check what is kept and
 * logged.
 */
#include <gtest/gtest.h>

#include "../Player/PlayerRecordFixture.h"
#include "Base/Event/SoulItemEvents.h"
#include "Data/Role/Formula.h"
#include "Data/Role/HunhuanDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Log.h"

namespace {

// A member with one martial soul and the given level, built by hand.
HunshiDataManager* member(int level, int levelMax = 49) {
    HunshiDataManager* m = HunshiDataManager::create();
    m->setKeyId(600001);
    // The limit goes in before the level, because the level search on the next line stops at it.
    m->setLevel_max(levelMax);
    // This sets the level from soul power without asking for rings, so member(25) really is at
    // level 25 with none. Only later calls such as addHunli hold the level to what the rings
    // allow.
    m->setLevelWithHunli(Formula_LevelUpNeedExp(level));
    m->addWuhun(WuhunDataManager::create(200001));
    // All six attributes get the same small values. The tests below use code 1 as HP and code 6 as
    // the spirit that pays for added years.
    for (int code = 1; code <= 6; ++code) m->setAttribute(code, 10.0f, 0.0f, 1.0f);
    m->setAttributes();
    // Current values are filled from the full ones, so setAttributes has to run first.
    m->setCurAttsMax();
    m->setCurJingshen();
    return m;
}

HunlingDataManager* spirit(int kind, int year) {
    HunlingDataManager* h = HunlingDataManager::create(kind);
    // The year decides the year level and with it the rings owed: 950 is level 2 and 1000 is level
    // 3.
    h->setYear(year);
    return h;
}

}  // namespace

using HunshiDataManagerTest = RecordTest;

TEST_F(HunshiDataManagerTest, FullValuesFollowTheFloatOrderOfOperations) {
    struct Case {
        int code;
        float base, var, up;
        int level;
        std::vector<int> souls;
        int expected;
    };
    // Results are compared as exact ints, so regrouping the float operations can fail a case by
    // one through rounding alone.
    const Case cases[] = {
        {1, 100, 20, 50, 1, {}, 140},
        {1, 100, 20, 50, 10, {200001}, 650},         // the worked example
        {1, 100, 20, 50, 10, {200001, 200002}, 698},  // each soul counts 0.65
        {2, 50, 5, 3, 10, {}, 58},
    };
    for (const Case& c : cases) {
        HunshiDataManager* m = HunshiDataManager::create();
        m->setAttribute(c.code, c.base, c.var, c.up);
        for (int id : c.souls) m->addWuhun(WuhunDataManager::create(id));
        m->setLevel(c.level);
        // The full values depend on souls and level, so they are computed after both are set.
        m->setAttributes();
        EXPECT_EQ(m->getAttribute(c.code), c.expected) << "code " << c.code << " level " << c.level;
    }
}

TEST_F(HunshiDataManagerTest, LevelFromSoulPowerStopsAtTheFirstUnreachedLevel) {
    // Thresholds are inclusive: 299 is still level 2 and 300 is level 3. Zero power gives level 1,
    // and two billion stops at level_max, 49.
    const std::pair<int, int> cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {1300, 5}, {10100, 10},
                                         {1176980, 49}, {2000000000, 49}};
    for (auto& c : cases) {
        HunshiDataManager* m = HunshiDataManager::create();
        m->setLevel_max(49);
        m->setLevelWithHunli(c.first);
        EXPECT_EQ(m->getLevel(), c.second) << "hunli " << c.first;
    }
}

TEST_F(HunshiDataManagerTest, WithoutRingsTheLevelStaysAtTen) {
    HunshiDataManager* m = member(1);
    // Two million is more than the 1176980 that reaches level 49, so only the missing rings can
    // hold the level at 10.
    m->addHunli(2000000, 0);
    EXPECT_EQ(m->getLevel(), 10);
    EXPECT_EQ(m->getHunli_levelUpNeed(), Formula_LevelUpNeedExp(11));
    // The level-up refilled HP to the new full value.
    EXPECT_EQ(m->getAttribute_cur(1), m->getAttribute(1));
}

TEST_F(HunshiDataManagerTest, RingsComeWithTheLevelThatAllowsThem) {
    // One level short of the first ring, so the fusion below leaves a ring owed that a later
    // level-up has to deliver.
    HunshiDataManager* m = member(9);
    WuhunDataManager* soul = m->getWuhunWithIndex(0);
    m->rongheHunling(soul, spirit(300001, 950));  // year level 2: one ring owed
    EXPECT_EQ(m->getHunHuanCountByWuHunUid(soul->getUId()), 0);

    // Adds exactly the power missing to the level 10 threshold of 10100, so the ring must appear
    // at that level and not one later.
    m->addHunli(Formula_LevelUpNeedExp(10) - m->getHunli(), 0);
    ASSERT_EQ(m->getHunhuanList().size(), 1u);
    EXPECT_EQ(m->getHunhuanList().at(0)->getPositionId(), 1);
    EXPECT_EQ(m->getLevel(), 10);
    // getLevelMax is the limit the rings allow, one ring raising it from 10 to 20. It is not the
    // level_max field, which member sets to 49.
    EXPECT_EQ(m->getLevelMax(), 20);
    // The ring brought the pair's first skill, listed as new since the backup.
    ASSERT_EQ(m->getNewHunjiList().size(), 1u);
    EXPECT_EQ(m->getNewHunjiList().at(0)->getKeyId(), 510002);

    // The ring count is the smaller of what the level allows and what the year level owes. Level
    // 25 allows two and year level 3 owes two; level 15 allows only one.
    HunshiDataManager* high = member(25);
    high->rongheHunling(high->getWuhunWithIndex(0), spirit(300001, 1000));  // year level 3: two rings
    EXPECT_EQ(high->getHunhuanList().size(), 2u);
    HunshiDataManager* mid = member(15);
    mid->rongheHunling(mid->getWuhunWithIndex(0), spirit(300001, 1000));
    EXPECT_EQ(mid->getHunhuanList().size(), 1u);
}

TEST_F(HunshiDataManagerTest, NextRingTakesTheFirstFreePosition) {
    HunshiDataManager* m = member(40);
    int soul = m->getWuhunWithIndex(0)->getUId();
    // Position 3 is left as a gap. The next ring must fill it, although the highest position in
    // use stays 4.
    for (int p : {1, 2, 4}) {
        HunhuanDataManager* r = HunhuanDataManager::create(0);
        r->setPositionId(p);
        m->addHunhuan(r, soul, 0);
    }
    EXPECT_EQ(m->getHunhuanPositionIdByWuhunUId(soul), 3);
    EXPECT_EQ(m->getHunhuanPositionIdMax(), 4);
}

TEST_F(HunshiDataManagerTest, FusionTestNamesTheRingShortfall) {
    HunshiDataManager* m = member(20);
    WuhunDataManager* soul = m->getWuhunWithIndex(0);
    m->rongheHunling(soul, spirit(300001, 1000));
    // Level 20 allows two rings and both are taken, so the check that follows can fail for want of
    // a free ring place.
    ASSERT_EQ(m->getHunHuanCountByWuHunUid(soul->getUId()), 2);
    // Clearing the log first makes sure the line found below comes from this check and not from
    // the fusion above.
    engine::logSink().clear();
    EXPECT_FALSE(m->isCanRongheWithHunlingData(soul, spirit(300002, 10)));
    EXPECT_TRUE(engine::logSink().hasLine("魂灵融合失败，不需要魂环，拥有魂环2，需要魂环2"));
}

TEST_F(HunshiDataManagerTest, YearsAreSharedPerRingAndPaidFromOneSpiritBudget) {
    HunshiDataManager* m = member(30);
    WuhunDataManager* soul = m->getWuhunWithIndex(0);
    HunlingDataManager* first = spirit(300001, 950);
    HunlingDataManager* second = spirit(300001, 950);
    m->rongheHunling(soul, first);
    m->rongheHunling(soul, second);
    HunhuanDataManager* third = HunhuanDataManager::create(0);
    m->addHunhuan(third, soul->getUId(), 0);  // a third ring, so the share is 100 / 3
    ASSERT_EQ(m->getHunhuanList().size(), 3u);

    // Both reach year level 3, costing 4 spirit more each; 5 pays for one.
    m->setAttribute_cur(6, 5.0f);
    m->addHunlingYear(100);
    // The share is an int, so 100 / 3 becomes 33 and the remainder is not handed out.
    EXPECT_EQ(m->getHunLingAddYear(), 33);
    EXPECT_EQ(first->getYear(), 983);  // 950 + 33 stays in level 2

    HunshiDataManager* n = member(30);
    HunlingDataManager* a = spirit(300001, 990);
    HunlingDataManager* b = spirit(300001, 990);
    n->rongheHunling(n->getWuhunWithIndex(0), a);
    n->rongheHunling(n->getWuhunWithIndex(0), b);
    n->setAttribute_cur(6, 5.0f);
    int levelUps = 0;
    GameEvent::addGameEventListener(typeid(HunLingLevelUpEvent), &levelUps, [&](engine::EventCustom*) { ++levelUps; });
    // Both spirits would go from 990 to 1040 and cross 1000. The first pays 4 of the 5 spirit; the
    // 1 left cannot pay for the second, which stops at 999 with its flag set.
    n->addHunlingYear(100);  // two rings: 50 each
    // The listener holds a reference to the local counter, so it has to go before the test
    // returns. The counter's address is the key it was registered under.
    GameEvent::removeAllGameEventListener(&levelUps);
    EXPECT_EQ(a->getYear(), 1040);
    EXPECT_EQ(a->getYearLevel(), 3);
    EXPECT_EQ(b->getYear(), 999);
    EXPECT_EQ(b->getYearMaxFlag(), 1);
    EXPECT_EQ(levelUps, 1);
    // Rings take over the year of the spirit they came from, so both have to change together.
    for (auto* ring : n->getHunHuanListByHunLingUid(a->getUId())) EXPECT_EQ(ring->getYear(), 1040);
}

TEST_F(HunshiDataManagerTest, NoRingsMeansNoYears) {
    HunshiDataManager* m = member(5);
    // With no rings there is nothing to divide the years by, so the share must be 0 and not a
    // division by zero.
    m->addHunlingYear(100);
    EXPECT_EQ(m->getHunLingAddYear(), 0);
}

TEST_F(HunshiDataManagerTest, ListOrderKeyAndShopLock) {
    HunshiDataManager* lead = HunshiDataManager::createWithHunshiId(600001);
    lead->setUId(1);
    lead->setLevel(20);
    lead->setStar(3);
    lead->setFightPosition(1);
    // The sort key packs several fields into one number, so a change to how one of them is
    // weighted shows up here.
    EXPECT_EQ(lead->getShowPRI(), 283020);

    HunshiDataManager* shop = HunshiDataManager::createWithHunshiId(600002);
    EXPECT_FALSE(shop->isOpened());
    shop->setOpenState(1);
    EXPECT_TRUE(shop->isOpened());
}

TEST_F(HunshiDataManagerTest, LingwuUsesRunOutAtOneHundred) {
    HunshiDataManager* m = member(1);
    // Each use adds 2 to attribute 1, so the hundredth use brings the permanent bonus to 200 and
    // leaves no uses.
    for (int i = 0; i < 100; ++i) m->addAttributeForever({1, 2});
    EXPECT_FALSE(m->canUseLingwuItem());
    EXPECT_EQ(m->getCanUseLingwuCount(), 0);
    EXPECT_EQ(m->getAttribute_Forever(1), 200);
}

TEST_F(HunshiDataManagerTest, SaveRowRoundTripsAndRebuildsDerivedValues) {
    HunshiDataManager* m = HunshiDataManager::createWithHunshiId(600001);
    m->addHunli(Formula_LevelUpNeedExp(10), 0);
    // This overload takes an item id; its row names the spirit and year 950. At level 10 that
    // gives one ring and its skill, which the cooldown line below needs.
    m->rongheHunling(m->getWuhunWithIndex(0), 130001);
    m->addHunli(0, 1);
    m->getHunjiList().at(0)->setCoolDown(3);
    m->setAttribute_cur(1, 7.0f);
    const std::string first = rowText(m);

    rapidjson::Document row;
    row.Parse(first.c_str());
    HunshiDataManager* back = HunshiDataManager::create();
    back->decode(row);
    // Encoding the decoded member again must give the same text, so a saved field that decode
    // drops or alters shows up here.
    EXPECT_EQ(rowText(back), first);
    EXPECT_EQ(back->getLevel(), m->getLevel());
    EXPECT_EQ(back->getStar(), m->getStar());
    EXPECT_EQ(back->getAttribute(1), m->getAttribute(1));
    EXPECT_EQ(back->getAttribute_cur(1), 7);  // saved current HP stays
    // The cooldown of 3 is not written to the row: it comes back as 0 although both texts match.
    EXPECT_EQ(back->getHunjiList().at(0)->getCoolDown(), 0);
    EXPECT_EQ(back->getCurrentWuhunUId(), 1);
}

TEST_F(HunshiDataManagerTest, EncodingIntoAnEarlierRowReplacesItsItemsWithoutDoublingThem) {
    HunshiDataManager* m = member(10);
    rapidjson::Document row;
    row.Parse(R"({"Wuhun":{"1":5}})");  // the soul's entry is no object
    m->encode(row, row);
    // RapidJSON's AddMember does not replace an existing name, so encoding twice would leave two
    // entries for "1" if the old one were not replaced or removed.
    m->encode(row, row);
    const rapidjson::Value& souls = row["Wuhun"];
    ASSERT_EQ(souls.MemberCount(), 1u);
    ASSERT_TRUE(souls["1"].IsObject());
    EXPECT_EQ(souls["1"]["keyId"].GetInt(), 200001);
    // The entry is the one a fresh row gets.
    rapidjson::Document fresh;
    fresh.Parse(rowText(m).c_str());
    EXPECT_TRUE(souls["1"] == fresh["Wuhun"]["1"]);
}

TEST_F(HunshiDataManagerTest, DamagedRowLoadsWithDefaultsAndLogs) {
    rapidjson::Document row;
    // Each field is wrong in its own way: text for a number, a number for text, a soul that is no
    // object, an array for a map. Only the valid soul may survive, and one bad entry must not stop
    // the rest from loading.
    row.Parse(R"({"level":"x","name":5,"Wuhun":{"1":{"keyId":200001},"x":3},"Hunji":[],"level_max":60})");
    HunshiDataManager* m = HunshiDataManager::create();
    engine::logSink().clear();
    m->decode(row);
    EXPECT_EQ(m->getLevel(), 1);
    EXPECT_EQ(m->getLevel_max(), 49);  // no table row: 49, whatever was saved
    EXPECT_EQ(m->getWuhunList().size(), 1u);
    EXPECT_TRUE(m->getHunjiList().empty());
    EXPECT_TRUE(engine::logSink().contains("\"keyId\" is missing"));
}

TEST_F(HunshiDataManagerTest, SavedAttributesOutOfRangeTakeTheDefault) {
    rapidjson::Document row;
    // 1e300 and 1e39 do not fit a float and are dropped as entries, like the text "x". 1e30 fits a
    // float but is outside the accepted range, so it gets its own message and the default.
    row.Parse(R"({"keyId":600001,"level":1,
        "attributeMap_base":{"1":1e300,"2":1e30,"3":-1e30,"4":12},
        "attributeMap_var":{"1":3,"2":"x"},
        "attributeMap_up":{"1":1e39,"4":2}})");
    HunshiDataManager* m = HunshiDataManager::create();
    engine::logSink().clear();
    m->decode(row);
    const auto& base = m->getAttributeMap_base();
    // Of the four base entries only attribute 4 is kept; the default for the others is not stored
    // in the map.
    EXPECT_EQ(base.size(), 1u);
    EXPECT_EQ(base.at(4).get(), 12.0f);
    EXPECT_EQ(m->getAttributeMap_up().size(), 1u);
    for (const char* line : {"save: entry \"1\" of \"attributeMap_base\" dropped",
                             "save: attributeMap_base of attribute 2 is out of range (1e+30), default used",
                             "save: attributeMap_base of attribute 3 is out of range (-1e+30), default used",
                             "save: entry \"2\" of \"attributeMap_var\" dropped",
                             "save: entry \"1\" of \"attributeMap_up\" dropped"})
        EXPECT_TRUE(engine::logSink().hasLine(line)) << line;
    // The sums stay plain ints.
    for (int code = 1; code <= 6; ++code) EXPECT_GE(m->getAttribute(code), 0) << code;
}
