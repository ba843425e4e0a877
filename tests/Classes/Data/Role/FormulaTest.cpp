/*
 * Pins the game's number formulas to expected results, with related formulas grouped in one test.
 * The functions are called directly with plain numbers, so no engine or tables are needed. Besides
 * ordinary values, the cases cover a party of zero, a defender without defence and scores at both
 * ends of int. A deliberate change of balance therefore needs new expected values here.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Data/Role/Formula.h"

namespace {

// With c and d at zero, all three results equal a: 50 in the second case, not b's 60. In the last
// case the growth over a = 300 is 381, 286 and 190, close to 4 : 3 : 2.
TEST(Formula, Attributes) {
    struct Case { int a, b; float c, d; int e; int hp, mp, other; };
    const Case cases[] = {
        {100, 100, 20.f, 1.5f, 10, 112, 109, 106},
        {50, 60, 0.f, 0.f, 30, 50, 50, 50},
        {10, 10, 5.5f, 2.f, 1, 10, 10, 10},
        {300, 320, 15.f, 3.f, 57, 681, 586, 490},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(Formula_Attribute_HP(c.a, c.b, c.c, c.d, c.e), c.hp);
        EXPECT_EQ(Formula_Attribute_MP(c.a, c.b, c.c, c.d, c.e), c.mp);
        EXPECT_EQ(Formula_Attribute(c.a, c.b, c.c, c.d, c.e), c.other);
    }
}

TEST(Formula, MartialSoulShare) {
    EXPECT_EQ(Formula_WuhunAddition(1), 1.0f);
    EXPECT_FLOAT_EQ(Formula_WuhunAddition(0), 1.35f);
    EXPECT_FLOAT_EQ(Formula_WuhunAddition(2), 0.65f);
    EXPECT_NEAR(Formula_WuhunAddition(3), 0.3f, 1e-6);
}

TEST(Formula, LevelAndForgingThresholds) {
    struct Case { int level, need, forging; };
    // The forging values fit 50 * 4^level: 50 * 16 = 800 at level 2 and 50 * 1048576 = 52428800 at
    // level 10.
    const Case cases[] = {{1, 20, 200}, {2, 100, 800}, {10, 10100, 52428800}, {0, 0, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(Formula_LevelUpNeedExp(c.level), c.need) << c.level;
        EXPECT_EQ(Formula_DuanzaoLevelUpNeedExp(c.level), c.forging) << c.level;
    }
}

TEST(Formula, BattleExperience) {
    struct Case { int level; float mult; int avg, n, exp; };
    const Case cases[] = {
        {10, 1.0f, 10, 1, 434},
        {10, 1.0f, 10, 2, 325},
        {1, 1.0f, 100, 3, 1},  // far below the party: never under 1
        {10, 1.0f, 10, 0, 434},  // no party: counts as one member, no division by zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formula_RoleGetExp(c.level, c.mult, 0, c.avg, c.n), c.exp) << c.level << "/" << c.n;
    EXPECT_EQ(Formula_HunlingGetYear(0), 1);
    EXPECT_EQ(Formula_HunlingGetYear(49), 1);
    EXPECT_EQ(Formula_HunlingGetYear(149), 2);
}

TEST(Formula, DamageIsAtLeastOneAndFinite) {
    // The tiny rate pushes the raw damage below 1, so this checks the lower limit and not the
    // formula.
    EXPECT_EQ(Formula_AttackDamage(100, 0.0001f, 0, 100, 100, 1.f, 0), 1);
    EXPECT_EQ(Formula_SpAttackDamage(0.0001f, 0, 100, 100, 1.f, 0, 100), 1);
    // A defender with neither energy nor defence: the divisor counts as 1.
    int phys = Formula_AttackDamage(100, 1.f, 100, 0, 0, 1.f, 0);
    int skill = Formula_SpAttackDamage(1.f, 100, 0, 0, 1.f, 0, 500);
    EXPECT_GT(phys, 1);
    // A float division by zero gives infinity, which has no defined int value, so the result must
    // stay strictly below INT_MAX.
    EXPECT_LT(phys, INT_MAX);
    EXPECT_GT(skill, 1);
    EXPECT_LT(skill, INT_MAX);
    EXPECT_EQ(Formula_AttackDamage(200, 1.f, 100, 500, 50, 1.f, 10), 90);
    EXPECT_EQ(Formula_SpAttackDamage(1.2f, 80, 400, 60, 1.f, 5, 600), 146);
    EXPECT_EQ(Formula_FangyuJianmian(9), 6);
}

TEST(Formula, DamageAgainstWeakDefenceKeepsItsDivisor) {
    // Divisors between 0 and 1 stay as they are: low defence means more damage.
    struct Case { int p; float rate; int s, e, d, g, physical, skill; };
    // Damage times divisor stays about the same across both cases: 2424 * 0.4166 and 121 * 8.33
    // are both near 1010. Raising the first divisor to 1 would therefore cut 2424 to about 1010.
    const Case cases[] = {
        {100, 1.f, 100, 25, 0, 500, 2424, 16028},  // physical w = 0.4166, skill w = 0.035
        {100, 1.f, 100, 0, 10, 500, 121, 801},     // physical w = 8.33, skill w = 0.7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(Formula_AttackDamage(c.p, c.rate, c.s, c.e, c.d, 1.f, 0), c.physical);
        EXPECT_EQ(Formula_SpAttackDamage(c.rate, c.s, c.e, c.d, 1.f, 0, c.g), c.skill);
    }
}

TEST(Formula, ForgingPricesAndRanks) {
    EXPECT_EQ(Formula_GetDuanZaoExp(100, 5), 100);
    // Both forging results fit 30 percent more per step below 5: four steps turn 100 into 220, and
    // one step below turns it into 130.
    EXPECT_EQ(Formula_GetDuanZaoExp(100, 1), 220);
    EXPECT_EQ(Formula_GetDuanZaoMetalExp(100, 4), 130);
    EXPECT_EQ(Formula_FightPositionNeedGold(3), 500000);
    EXPECT_EQ(Formula_FightPositionNeedGold(4), 1000000);
    EXPECT_EQ(Formula_FreeRoleGoldCount(3), 300);
    EXPECT_EQ(Formula_GetFightRank(7, 0), 7);
    // Rank 7 comes back unchanged, while 51 is replaced by an estimate from the score. The
    // expected values fit 52946 - 9.9 * score, with 51 as the lowest result.
    EXPECT_EQ(Formula_GetFightRank(51, 0), 52946);
    EXPECT_EQ(Formula_GetFightRank(51, 60000), 51);
    EXPECT_EQ(Formula_GetAchievementScoreRank(51, 10), 65951);
}

// Scores from a damaged save may be anything: the ranks stay defined and within 51 and int.
TEST(Formula, RanksOfAnyScoreStayInRange) {
    struct Case { int b; int fight; int achievement; };
    // At -1000 the fight rank is 52946 + 9900 = 62846. The same slope at INT_MIN gives about 21
    // billion, which int cannot hold, so the result stops at INT_MAX.
    for (const Case& c : {Case{INT_MAX, 51, 51}, Case{INT_MIN, INT_MAX, INT_MAX}, Case{-1000, 62846, 116350}}) {
        SCOPED_TRACE(c.b);
        EXPECT_EQ(Formula_GetFightRank(60, c.b), c.fight);
        EXPECT_EQ(Formula_GetAchievementScoreRank(60, c.b), c.achievement);
    }
}

}  // namespace
