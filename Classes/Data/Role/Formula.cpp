/*
 * Computes attributes, experience, damage, costs and ranks from plain numbers, without shared
 * state. The arithmetic is largely in float, so the order of operations affects rounding and thus
 * the truncated result. Float and double results returned as int pass through toInt, which clamps
 * them to the int range.
 */
#include "Data/Role/Formula.h"

#include <climits>
#include <cmath>

namespace {

// Truncation toward zero that stays defined for values outside int.
int toInt(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

// A count below 1 counts as 1, so no formula divides by zero members or levels.
float divisor(float v) { return v < 1.0f ? 1.0f : v; }

// Only a zero defence divisor counts as 1: small defences (below 1) are real and must raise the damage.
float defenceDivisor(float v) { return v == 0.0f ? 1.0f : v; }

}  // namespace

// The growth part t is multiplied by e and added to a: a = 100, b = 10, c = 20, d = 50, e = 3
// gives t = 10 and a result of 130.
int Formula_Attribute_HP(int a, int b, float c, float d, int e) {
    float t = ((float(b) + c) * d) / 150.0f;
    return toInt(float(a) + t * float(e));
}

int Formula_Attribute_MP(int a, int b, float c, float d, int e) {
    float t = (((float(b) + c) / 2.0f) * d) / 100.0f;
    return toInt(float(a) + t * float(e));
}

int Formula_Attribute(int a, int b, float c, float d, int e) {
    float t = (((float(b) + c) / 3.0f) * d) / 100.0f;
    return toInt(float(a) + t * float(e));
}

// Falls by 0.35 per step: 1 gives 1.0, 2 gives 0.65, 3 gives 0.3, and from 4 on the result is
// negative.
float Formula_WuhunAddition(int n) { return 1.0f - (float(n) - 1.0f) * 0.35f; }

int Formula_LevelUpNeedExp(int level) {
    float L = float(level);
    return toInt((L * 100.0f) * (L * (L / 10.0f) + 0.1f));
}

int Formula_RoleOfferExp(int level, float mult, int) {
    float L = float(level);
    return toInt(((L * 150.0f) / divisor((L - 1.0f) * 0.05f + 3.0f)) * mult);
}

int Formula_RoleGetExp(int level, float mult, int x, int avg, int n) {
    int o = Formula_RoleOfferExp(level, mult, x);
    // An average above the level costs 6 percent per level of difference, and one below it adds as
    // much. From 17 levels above, q is no longer positive and the floor of 1 applies.
    int q = toInt(float(o) - float(o) * (float(avg - level) * 0.06f));
    float fn = divisor(float(n));
    // Members share a pool that grows by half per extra member: q = 100 with n = 2 gives 150 / 2 =
    // 75.
    int r = toInt((float(q) + float(q) * ((fn - 1.0f) * 0.5f)) / fn);
    return r < 1 ? 1 : r;
}

int Formula_HunlingGetYear(int sum) {
    int r = toInt(float(sum) / 50.0f);
    return r < 1 ? 1 : r;
}

// p enters twice, so damage grows with its square. The base is added after the bonus and is not
// scaled by it.
int Formula_AttackDamage(int p, float rate, int s, int e, int d, float bonus, int base) {
    float fp = float(p);
    float u = (fp / 10.0f) * rate;
    u = u * ((float(s) / 100.0f + 100.0f) / 100.0f);
    float w = ((float(e) / 50.0f + float(d)) / 1.2f * 100.0f) / 100.0f;
    u = u * (fp / defenceDivisor(w));
    u = u * bonus + float(base);
    int r = toInt(u);
    return r < 1 ? 1 : r;
}

// Here g enters both the first factor and v, and s raises both as well.
int Formula_SpAttackDamage(float rate, int s, int e, int d, float bonus, int base, int g) {
    float fg = float(g);
    float u = (fg / 50.0f) * rate;
    u = u * ((float(s) / 100.0f + 50.0f) / 100.0f);
    float v = fg / 50.0f + float(s);
    float w = ((float(e) / 50.0f + float(d)) * 7.0f) / 100.0f;
    u = u * (v / defenceDivisor(w));
    u = u * bonus + float(base);
    int r = toInt(u);
    return r < 1 ? 1 : r;
}

int Formula_FangyuJianmian(int damage) { return toInt(float(damage) * 0.7f); }

// Lower grades earn more: grade 1 gives 2.2 times exp, grade 5 exp itself.
int Formula_GetDuanZaoExp(int exp, int grade) {
    float X = float(exp);
    return toInt(X + X * ((5.0f - float(grade)) * 0.3f));
}

int Formula_GetDuanZaoMetalExp(int exp, int grade) { return Formula_GetDuanZaoExp(exp, grade); }

// Level 2 costs 16 * 50 = 800; from level 13 the result is capped at INT_MAX.
int Formula_DuanzaoLevelUpNeedExp(int level) { return toInt(std::pow(4.0, double(level)) * 50.0); }

// Doubles with each n: 3 costs 500000, 4 costs 1000000.
int Formula_FightPositionNeedGold(int n) { return toInt(std::pow(2.0, double(n - 3)) * 500000.0); }

int Formula_FreeRoleGoldCount(int star) { return star * 100; }

// Ranks up to 50 are returned unchanged; beyond that the rank is estimated from b and never goes
// above place 51. For b = 1000 it is 52946 - 9900 = 43046. The product is formed in long long
// because b * 99 could overflow int.
int Formula_GetFightRank(int a, int b) {
    if (a <= 50) return a;
    long long r = 52946 - (static_cast<long long>(b) * 99) / 10;
    return r < 51 ? 51 : toInt(double(r));
}

int Formula_GetAchievementScoreRank(int a, int b) {
    if (a <= 50) return a;
    long long r = 66450 - (static_cast<long long>(b) * 499) / 10;
    return r < 51 ? 51 : toInt(double(r));
}
