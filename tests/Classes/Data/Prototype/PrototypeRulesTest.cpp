/*
 * Checks the lookup, parsing, pricing and draw rules of the prototype namespace, mostly by running
 * small tables of inputs against exact expected results. Rules that read the table store run on
 * the PrototypeStoreTest fixture, which drops the store before and after a test, so such a test
 * must load its own JSON before it asks anything. The remaining rules are called directly with
 * plain values. Random rules become checkable through weights or intervals that leave one outcome,
 * through bounds, or through two draws started from the same seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Base/Util/HelperFunc.h"
#include "Data/Prototype/PrototypeRules.h"
#include "PrototypeTestSupport.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using namespace prototype;

// An id outside the reward ranges gives an empty string and not a null pointer, which EXPECT_STREQ
// would tell apart. 400001 is a Hunhuan key, yet it names no reward table.
TEST(PrototypeIds, RewardKindsAndRingRows) {
    struct Case {
        int id;
        const char* table;
    } cases[] = {{111002, "Item"},    {200001, "Wuhun"}, {300001, "Hunling"}, {510001, "Hunji"},
                 {600001, "Hunshi"},  {700001, "Hunshou"}, {900001, "Money"},  {400001, ""}, {0, ""}};
    for (const auto& c : cases) EXPECT_STREQ(rewardTableName(c.id), c.table) << c.id;
    // The lower bound of a step belongs to the step: 99 still gives 400001 while 100 gives 400002,
    // and 999 and 1000 part in the same way.
    struct Year {
        long long year;
        int key;
    } years[] = {{0, 400001}, {99, 400001}, {100, 400002}, {999, 400002}, {1000, 400003}, {100000, 400005}, {2000000, 400006}};
    for (const auto& y : years) EXPECT_EQ(hunhuanKeyIdForYear(y.year), y.key) << y.year;
    // An actor id holds its map id above the last two digits, so 20103 / 100 = 201. A map id holds
    // its area the same way: 20002 / 100 = 200.
    EXPECT_EQ(mapIdOfActor(20103), 201);
    EXPECT_EQ(mapIdOfActor(20201), 202);
    EXPECT_EQ(areaIdOfMap(20002), 200);
}

// Tables for the lookups by interval and by year.
const char kLookups[] = R"({
  "HunshiStar": {"columnNames": ["attInterval", "name", "keyId"],
                 "1": ["0,100", "", 1], "2": ["100,200", "", 2], "3": ["200,1000", "", 3]},
  "JingshenJingjie": {"columnNames": ["jingshenPro", "name", "keyId"], "2": ["50,80", "", 2], "3": ["80,90", "", 3]},
  "HunshouLevel": {"columnNames": ["year", "keyId"], "1": [10, 1], "2": [100, 2], "3": [1000, 3], "5": [5000, 5]}
})";

// An interval includes its minimum, so 100 falls in "100,200" and not in "0,100". A value outside
// all rows, such as -1 or 1000, falls back to 1. JingshenJingjie has no row 1 here, so a 1 from
// that lookup can only be the fallback.
TEST_F(PrototypeStoreTest, LookupsByIntervalExcludeTheMaximum) {
    loadText(kLookups);
    struct Case {
        double value;
        int star;
        int jingjie;
    } cases[] = {{-1, 1, 1}, {0, 1, 1}, {99.9, 1, 1}, {100, 2, 1}, {199, 2, 1}, {200, 3, 1},
                 {50, 1, 2}, {80, 1, 3}, {90, 1, 1}, {999.5, 3, 1}, {1000, 1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(starForAttributeTotal(c.value), c.star) << c.value;
        EXPECT_EQ(jingjieForSpirit(c.value), c.jingjie) << c.value;
    }
}

// The level is the last row whose year has been reached: 99 gives 1 and 100 gives 2. A year below
// the first row's 10 still gives level 1, never 0.
TEST_F(PrototypeStoreTest, MonsterLevelFromYear) {
    loadText(kLookups);
    struct Case {
        long long year;
        int level;
    } cases[] = {{0, 1}, {9, 1}, {10, 1}, {99, 1}, {100, 2}, {999, 2}, {1000, 3}, {1000000, 3}};
    for (const auto& c : cases) EXPECT_EQ(monsterLevelForYear(c.year), c.level) << c.year;  // stops at the gap before 5
    EXPECT_EQ(yearForMonsterLevel(2), 100);
    // Level 4 has no row, so the reverse lookup answers 0 and not the year of a neighbour.
    EXPECT_EQ(yearForMonsterLevel(4), 0);
}

TEST_F(PrototypeStoreTest, AttributeRollsDrawEachCodeAndPartInOrder) {
    // Code c (1-based) has one interval [c, c] for the base, so every part is known.
    std::string base = "[", weights = "[", var = "[", up = "[";
    // The separator after the sixth entry is the closing bracket, so each text ends as a complete
    // JSON array of six entries.
    for (int c = 1; c <= 6; ++c) {
        const char* sep = c < 6 ? "," : "]";
        // The finished text is [[[1,1]],[[2,2]], and so on up to [[6,6]]]: for each code a list of
        // intervals, here with just one.
        base += "[[" + std::to_string(c) + "," + std::to_string(c) + "]]" + sep;
        var += "[[0.5,0.5]]" + std::string(sep);
        up += "[[1,2],[7,7]]" + std::string(sep);
        // Odd codes can draw only the second up interval, [7,7], and even codes only the first,
        // [1,2], because the other weight is 0.
        weights += std::string(c % 2 ? "[0,1]" : "[1,0]") + sep;
    }
    rapidjson::Document b, w, v, u, one;
    b.Parse(base.c_str());
    w.Parse(weights.c_str());
    v.Parse(var.c_str());
    u.Parse(up.c_str());
    // Base and var have one interval per code, so a single weight of 1 leaves nothing to chance.
    one.Parse("[[1],[1],[1],[1],[1],[1]]");
    engine::seedRandom(7);
    // The arguments come in pairs of intervals and their weights, for base, var and up in that
    // order.
    AttributeRolls rolls = rollAttributes(b, one, v, one, u, w, "HunshiType");
    for (int c = 0; c < 6; ++c) {
        EXPECT_FLOAT_EQ(rolls[c].base, float(c + 1));
        EXPECT_FLOAT_EQ(rolls[c].var, 0.5f);
        // Here c counts from 0, so an even c is one of the odd codes that were given the weights
        // [0,1].
        if (c % 2 == 0) {
            EXPECT_FLOAT_EQ(rolls[c].up, 7.f);  // weight on the second interval
        } else {
            // The value within [1,2] depends on the random numbers, so only the bounds are
            // checked, both ends allowed.
            EXPECT_TRUE(rolls[c].up >= 1.f && rolls[c].up <= 2.f);
        }
    }
    // A default rapidjson value is null. Rolling from nulls must still give six entries that can
    // be read, with 0 in them; the last one stands as the sample.
    rapidjson::Value null;
    AttributeRolls empty = rollAttributes(null, null, null, null, null, null, "HunshiType");
    EXPECT_FLOAT_EQ(empty[5].up, 0.f);
}

// The three parts of a goal are checked apart because codes can share two of them: 6 and 7 differ
// only in aim, as do 8 and 9. Codes 0 and 13 lie just outside the range and give None in all
// three.
TEST(PrototypeSkills, GoalCodes) {
    struct Case {
        int goal;
        SkillAim aim;
        SkillReach reach;
        SkillPlacement placement;
    } cases[] = {
        {1, SkillAim::Self, SkillReach::Caster, SkillPlacement::OnTarget},
        {2, SkillAim::OwnLiving, SkillReach::OwnTarget, SkillPlacement::OnTarget},
        {3, SkillAim::OwnLiving, SkillReach::OwnSide, SkillPlacement::OwnSideCentre},
        {5, SkillAim::OwnLiving, SkillReach::None, SkillPlacement::OwnSideCentre},
        {6, SkillAim::FrontRowEnemy, SkillReach::EnemyTarget, SkillPlacement::OnTarget},
        {7, SkillAim::AnyEnemy, SkillReach::EnemyTarget, SkillPlacement::OnTarget},
        {8, SkillAim::FrontRowEnemy, SkillReach::EnemyRow, SkillPlacement::EnemySideCentre},
        {9, SkillAim::AnyEnemy, SkillReach::EnemyRow, SkillPlacement::EnemySideCentre},
        {10, SkillAim::AnyEnemy, SkillReach::EnemyColumn, SkillPlacement::EnemySideCentre},
        {11, SkillAim::AnyEnemy, SkillReach::EnemySide, SkillPlacement::EnemySideCentre},
        {12, SkillAim::PassiveOnly, SkillReach::BattleStart, SkillPlacement::None},
        {0, SkillAim::None, SkillReach::None, SkillPlacement::None},
        {13, SkillAim::None, SkillReach::None, SkillPlacement::None},
    };
    for (const auto& c : cases) {
        SkillGoal g = skillGoal(c.goal);
        EXPECT_EQ(g.aim, c.aim) << c.goal;
        EXPECT_EQ(g.reach, c.reach) << c.goal;
        EXPECT_EQ(g.placement, c.placement) << c.goal;
    }
    // Positions 1 to 9 form three rows of three, so 5 lies in the row 4, 5, 6 and 6 in the column
    // 3, 6, 9. Position 0 gives zeros. The extra parentheses keep the commas of the array from
    // splitting the macro's arguments.
    EXPECT_EQ(rowPositions(5), (std::array<int, 3>{4, 5, 6}));
    EXPECT_EQ(columnPositions(6), (std::array<int, 3>{3, 6, 9}));
    EXPECT_EQ(columnPositions(7), (std::array<int, 3>{1, 4, 7}));
    EXPECT_EQ(rowPositions(0), (std::array<int, 3>{0, 0, 0}));
}

// The first number of a list picks the form, but its meaning depends on which list it stands in.
// {4, 20, 10} heals in ActiveOwn and does nothing in ActiveEnemy. In an active list {1, 100, 7, 8}
// has a chance before its buffs, while in a passive one {1, 6} the buffs start at once.
TEST(PrototypeSkills, EffectListForms) {
    using F = SkillEffectForm;
    struct Case {
        std::vector<int> list;
        SkillList which;
        F form;
        int number;  // chance, spirit limit or hp percent
        std::vector<int> buffs;
    } cases[] = {
        {{0}, SkillList::ActiveOwn, F::Nothing, 0, {}},
        {{1, 100, 7, 8}, SkillList::ActiveOwn, F::AddBuffsByChance, 100, {7, 8}},
        {{1, 0, 7}, SkillList::ActiveEnemy, F::AddBuffsByChance, 0, {7}},
        {{2, 50, 9}, SkillList::ActiveEnemy, F::AddBuffsBySpirit, 50, {9}},
        {{2, 50, 9}, SkillList::ActiveOwn, F::Nothing, 0, {}},
        {{3, 4, 5}, SkillList::ActiveEnemy, F::RemoveBuffs, 0, {4, 5}},
        {{4, 20, 10}, SkillList::ActiveOwn, F::Heal, 20, {}},
        {{4, 20, 10}, SkillList::ActiveEnemy, F::Nothing, 0, {}},
        {{1}, SkillList::ActiveOwn, F::Nothing, 0, {}},
        {{1, 6}, SkillList::Passive, F::AddPassiveBuffs, 0, {6}},
        {{5, 6}, SkillList::Passive, F::AddPassiveBuffsToWuhun205, 0, {6}},
        {{3, 6}, SkillList::Passive, F::Nothing, 0, {}},
        {{}, SkillList::ActiveOwn, F::Nothing, 0, {}},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const auto& c = cases[i];
        SkillEffect e = parseSkillEffect(c.list, c.which);
        EXPECT_EQ(e.form, c.form) << i;
        EXPECT_EQ(e.buffIds, c.buffs) << i;
        // One expected column serves three fields, so the parsed form picks the field to compare.
        // Forms without a number fall through to chance, which must then be 0.
        int number = e.form == F::AddBuffsBySpirit ? e.spiritLimit : e.form == F::Heal ? e.hpPercent : e.chance;
        EXPECT_EQ(number, c.number) << i;
    }
    // The table above has room for one number per case, so the second number of a heal is checked
    // here.
    EXPECT_EQ(parseSkillEffect({4, 20, 10}, SkillList::ActiveOwn).energyPercent, 10);
    // A roll equal to the chance passes. With rolls starting at 1, a chance of 0 therefore never
    // passes, and a roll of 100 still passes a chance of 100.
    EXPECT_TRUE(chancePasses(1, 1));
    EXPECT_FALSE(chancePasses(1, 0));  // the roll is at least 1
    EXPECT_TRUE(chancePasses(100, 100));
}

// The hundreds of a goods id pick the shop: 150 / 100 = 1 is Shop and 650 / 100 = 6 is
// CaiLiaoShop. Ids below 100, from 700 on or negative are checked to give an empty name.
TEST(PrototypeShops, GoodsAndStoreIds) {
    struct Case {
        int id;
        const char* table;
    } cases[] = {{150, "Shop"},        {250, "BattleShop"}, {350, "HunjiShop"}, {450, "HunlingShop"},
                 {550, "HunshiShop"},  {650, "CaiLiaoShop"}, {750, ""},         {99, ""}, {-150, ""}};
    for (const auto& c : cases) EXPECT_STREQ(shopTableNameForGoodsId(c.id), c.table) << c.id;
    // Two blocks of three goods map to two blocks of draws: 19601 to 19603 start at 101, and 19604
    // to 19606 start at 201. The ids next to the blocks give 0.
    struct Draw {
        int store;
        int draw;
    } draws[] = {{19601, 101}, {19603, 103}, {19604, 201}, {19606, 203}, {19600, 0}, {19607, 0}, {19102, 0}};
    for (const auto& d : draws) EXPECT_EQ(luckyDrawIdForStoreGoods(d.store), d.draw) << d.store;
    // The Store key is the offer's id plus 19000.
    EXPECT_EQ(storeKeyIdForHunshiOffer(401), 19401);
    // The price is divided by 100 as a whole number, so 650 shows as 6 and the rest is dropped.
    EXPECT_EQ(shownChannelPrice(650), 6);
}

// Prices are cut down, never rounded up: below 100000 to a multiple of 100, from there on to a
// multiple of 10000. So 99999 becomes 99900 and 123456 becomes 120000.
TEST(PrototypeShops, AuctionPriceRounding) {
    struct Case {
        int drawn;
        int price;
    } cases[] = {{150, 100}, {199, 100}, {99, 0}, {99950, 99900}, {99999, 99900}, {100000, 100000},
                 {100050, 100000}, {250000, 250000}, {123456, 120000}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(roundAuctionPrice(c.drawn), c.price) << c.drawn;
    engine::seedRandom(1);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(drawAuctionPrice({150, 199}), 100);
        // This interval straddles the change of step: 99950 to 99999 become 99900, and 100000 to
        // 100050 become 100000, so just two results are possible.
        int p = drawAuctionPrice({99950, 100050});
        EXPECT_TRUE(p == 99900 || p == 100000) << p;
    }
    // One number is no interval, so the price is 0.
    EXPECT_EQ(drawAuctionPrice({5}), 0);
}

TEST(PrototypeShops, DrawsWithoutRepetitionAndDrops) {
    engine::seedRandom(3);
    for (int i = 0; i < 30; ++i) {
        // Id 3 has weight 0, so two draws must give 1 and 2 in either order. The size check and
        // the set together rule out a repeat.
        auto drawn = drawWithoutRepetition({1, 2, 3}, {1, 1, 0}, 2, "AuctionHouse");
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{1, 2}));
    }
    // No positive weight left.
    EXPECT_EQ(drawWithoutRepetition({1, 2}, {1, 0}, 2, "AuctionHouse"), (std::vector<int>{1}));
    // A drop needs as many weights as ids, otherwise nothing drops. A drawn id of 0 means no drop,
    // so its count of 4 is ignored. Missing counts still let id 5 through, with count 0.
    struct Case {
        std::vector<int> ids, weights, counts;
        int id, count;
    } cases[] = {
        {{5, 6}, {0, 3}, {1, 2}, 6, 2},
        {{5, 6}, {0}, {1, 2}, 0, 0},
        {{0, 6}, {1, 0}, {4, 2}, 0, 0},
        {{5}, {1}, {}, 5, 0},
    };
    for (const auto& c : cases) {
        Drop d = drawDrop(c.ids, c.weights, c.counts, "NpcFight");
        EXPECT_EQ(d.id, c.id);
        EXPECT_EQ(d.count, c.count);
    }
}

// Weights below 0 count as 0 in every draw and are told once for the table and the entry the table
// gives, however often it is drawn and wherever a drawn entry moved them; the seeded draws are the
// ones the same weights set to 0 give.
TEST(PrototypeShops, WeightsBelowZeroInDrawsAreToldOncePerEntry) {
    struct Case {
        const char* table;
        std::vector<int> weights, cleaned;
        std::vector<std::string> told;  // the entries named, in order
    } cases[] = {
        {"AuctionHouseBelow1", {3, -1, 2, -4}, {3, 0, 2, 0}, {"entry 1 ", "entry 3 "}},
        {"AuctionHouseBelow2", {-2, 5, 5}, {0, 5, 5}, {"entry 0 "}},
        {"AuctionHouseBelow3", {-1, -1}, {0, 0}, {"entry 0 ", "entry 1 "}},
        {"AuctionHouseBelow4", {1, 1, 1}, {1, 1, 1}, {}},
    };
    // What has been told is remembered across draws, so it is cleared first. The cases also use
    // different table names, so none can silence the warnings of another.
    forgetToldWeights();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        std::vector<int> ids;
        // Ids run one above their index. The log is expected to name the index: weight -1 at index
        // 1 has id 2 but is told as entry 1.
        for (size_t i = 0; i < c.weights.size(); ++i) ids.push_back(int(i) + 1);
        engine::logSink().clear();
        for (int draw = 0; draw < 20; ++draw) {
            // The seed is set again before each draw, so both draws of a pair start from the same
            // random numbers and can differ only through their weights.
            engine::seedRandom(unsigned(draw));
            auto drawn = drawWithoutRepetition(ids, c.weights, 2, c.table);
            engine::seedRandom(unsigned(draw));
            EXPECT_EQ(drawn, drawWithoutRepetition(ids, c.cleaned, 2, "AuctionHouseClean"));
            engine::seedRandom(unsigned(draw));
            // This draw uses the same table name as the one above, so it must add no further line
            // for entries already told.
            Drop d = drawDrop(ids, c.weights, {}, c.table);
            engine::seedRandom(unsigned(draw));
            EXPECT_EQ(d.id, drawDrop(ids, c.cleaned, {}, "AuctionHouseClean").id);
        }
        const auto& lines = engine::logSink().lines();
        // Forty draws per table may leave only one line per negative entry. This is an ASSERT
        // because the loop below indexes told by line number.
        ASSERT_EQ(lines.size(), c.told.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find(std::string("table ") + c.table + ": "), 0u) << lines[i];
            EXPECT_NE(lines[i].find(c.told[i]), std::string::npos) << lines[i];
        }
    }
}

// Grade 1 is the highest and belongs to the last threshold: with three thresholds, 100 gives 3,
// 200 gives 2 and 300 gives 1. Below the first threshold, or with no thresholds, the grade is 0.
TEST(PrototypeForging, GradesRewardsAndHits) {
    struct Case {
        std::vector<int> thresholds;
        int score;
        int grade;
    } cases[] = {{{100, 200, 300}, 99, 0},  {{100, 200, 300}, 100, 3}, {{100, 200, 300}, 199, 3},
                 {{100, 200, 300}, 200, 2}, {{100, 200, 300}, 299, 2}, {{100, 200, 300}, 300, 1},
                 {{150}, 149, 0},           {{150}, 150, 1},           {{}, 500, 0}};
    for (const auto& c : cases) EXPECT_EQ(forgingGrade(c.score, c.thresholds), c.grade) << c.score;
    // For type 1 the grade is added to the base id, 120100 + 2 = 120102; for type 2 the id stays
    // as it is.
    EXPECT_EQ(forgingRewardId(1, 120100, 2), 120102);
    EXPECT_EQ(forgingRewardId(2, 120100, 2), 120100);
    // Level 2 at rate 1.5 gives 2 * 10 * 1.5 = 30 points, doubled to 60 from the eleventh hit of a
    // combo. Fractions are dropped: 1 * 10 * 1.25 = 12.5 counts as 12.
    struct Hit {
        int level, combo;
        float rate;
        int points;
    } hits[] = {{2, 1, 1.5f, 30}, {2, 11, 1.5f, 60}, {2, 10, 1.5f, 30}, {0, 20, 2.f, 0}, {1, 1, 1.25f, 12}};
    for (const auto& h : hits) EXPECT_EQ(hammerHitPoints(h.level, h.combo, h.rate), h.points);
}

// The first list holds the cells of all rows in one run, and the length of the second gives the
// number of rows. A cell of -1 accepts any value, which is why 77 and 3 match in the first row.
TEST(PrototypeConditions, RowLayout) {
    ConditionRows fight({1, 1, -1, 201, -1}, {2});
    EXPECT_EQ(fight.rowCount(), 1);
    EXPECT_EQ(fight.columnCount(), 5);
    EXPECT_TRUE(fight.rowMatches(0, {1, 1, 77, 201, 3}));
    EXPECT_FALSE(fight.rowMatches(0, {1, 2, 77, 201, 3}));  // a lost fight
    EXPECT_FALSE(fight.rowMatches(0, {1, 1, 77, 202, 3}));

    // Nine cells over two rows make 9 / 2 = 4 columns, so at(1, 3) reads index 1 * 4 + 3 = 7, the
    // value 8.
    ConditionRows two({1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 1});  // the ninth element is never read
    EXPECT_EQ(two.columnCount(), 4);
    EXPECT_EQ(two.at(1, 0), 5);
    EXPECT_EQ(two.at(1, 3), 8);
    // Row 2 would land on index 8, which exists and holds 9. The answer is -1 because the row
    // number is checked, not just the index.
    EXPECT_EQ(two.at(2, 0), -1);

    ConditionRows none({1, 2}, {});
    EXPECT_EQ(none.rowCount(), 0);
    // Without rows nothing matches, so an empty condition does not count as met.
    EXPECT_FALSE(none.rowMatches(0, {1}));

    EXPECT_EQ(unlockPairs({1001, 5, 1002, 2}), (std::vector<std::pair<int, int>>{{1001, 5}, {1002, 2}}));
    EXPECT_TRUE(unlockPairs({0}).empty());
    // The 9 has no partner and is dropped, leaving the pair 7 and 3.
    EXPECT_EQ(unlockPairs({7, 3, 9}).size(), 1u);
}

}  // namespace
