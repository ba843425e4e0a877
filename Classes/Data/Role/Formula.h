#pragma once

// The game's growth, combat and price numbers. Single-precision float unless
// noted, results truncated toward zero; the order of operations is part of the
// result, since saves and balance depend on the exact integers.

int Formula_Attribute_HP(int a, int b, float c, float d, int e);
int Formula_Attribute_MP(int a, int b, float c, float d, int e);
int Formula_Attribute(int a, int b, float c, float d, int e);
float Formula_WuhunAddition(int n);
int Formula_LevelUpNeedExp(int level);
int Formula_RoleOfferExp(int level, float mult, int ignored);
int Formula_RoleGetExp(int level, float mult, int x, int avg, int n);
int Formula_HunlingGetYear(int sum);
int Formula_AttackDamage(int p, float rate, int s, int e, int d, float bonus, int base);
int Formula_SpAttackDamage(float rate, int s, int e, int d, float bonus, int base, int g);
int Formula_FangyuJianmian(int damage);
int Formula_GetDuanZaoExp(int exp, int grade);
int Formula_GetDuanZaoMetalExp(int exp, int grade);
int Formula_DuanzaoLevelUpNeedExp(int level);
int Formula_FightPositionNeedGold(int n);
int Formula_FreeRoleGoldCount(int star);
int Formula_GetFightRank(int a, int b);
int Formula_GetAchievementScoreRank(int a, int b);
