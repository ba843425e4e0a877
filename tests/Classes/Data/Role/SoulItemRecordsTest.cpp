/*
 * Creates soul, ring, skill and fighter records by kind id, puts an age, level or attribute on
 * them and compares the values they derive from it. The numeric ids choose the data row, so the
 * expected limits and costs belong to those rows. Each test creates its own records, so no test
 * builds on another's results.
 */
#include <gtest/gtest.h>

#include "../RecordTestTables.h"
#include "Data/Role/HunhuanDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/HunshouDataManager.h"

using SoulItemRecordsTest = RecordTest;

TEST_F(SoulItemRecordsTest, YearLevelsAtTheirBoundaries) {
    // The pairs sit on both sides of a limit: 99 is still level 1 and 100 is level 2. A negative
    // age counts as level 1.
    const std::pair<int, int> cases[] = {{-5, 1}, {99, 1}, {100, 2}, {999, 2}, {1000, 3}, {99999, 4}, {100000, 5},
                                         {1000000, 6}};
    for (auto& c : cases) {
        HunlingDataManager* h = HunlingDataManager::create(300001);
        h->setYear(c.first);
        EXPECT_EQ(h->getYearLevel(), c.second) << c.first;
        // Created on row 400005 so that an age of 99 has to move the record to 400001.
        HunhuanDataManager* r = HunhuanDataManager::create(400005);
        r->setYear(c.first);
        EXPECT_EQ(r->getLevel(), c.second);
        EXPECT_EQ(r->getKeyId(), 400000 + c.second);  // the ring's row follows its level
    }
}

TEST_F(SoulItemRecordsTest, GrowthStepIsCappedAndCanFallBack) {
    struct Case {
        int kind, year, add, year_after, level_after, cost_up;
    };
    const Case cases[] = {
        {300002, 999, 10, 999, 2, 0},     // already at the kind's highest year
        {300002, 700, 500, 999, 2, 0},    // capped at yearMax
        {300001, 950, 100, 1050, 3, 4},   // new year level costs 7 - 3
        {300001, 100, 50, 150, 2, 0},     // same level, no cost
    };
    for (const Case& c : cases) {
        HunlingDataManager* h = HunlingDataManager::create(c.kind);
        h->setYear(c.year);
        h->addYear(c.add);
        EXPECT_EQ(h->getYear(), c.year_after);
        EXPECT_EQ(h->getYearLevel(), c.level_after);
        // The backup is the age before the step, also when the cap cuts the step short: 700 + 500
        // gives 999 with a backup of 700.
        EXPECT_EQ(h->getYear_backUp(), c.year);
        EXPECT_EQ(h->getJingshenCostUp(), c.cost_up);
    }
    HunlingDataManager* h = HunlingDataManager::create(300001);
    h->setYear(1050);
    // The fall goes to the last year of the level below: 1050 is level 3 and drops to 999. Level 1
    // has none below it, so 50 drops to 0.
    h->yearMax();
    EXPECT_EQ(h->getYear(), 999);
    EXPECT_EQ(h->getYearLevel(), 2);
    EXPECT_EQ(h->getYearMaxFlag(), 1);
    h->setYear(50);
    h->yearMax();
    EXPECT_EQ(h->getYear(), 0);
    EXPECT_EQ(h->getYearLevel(), 1);
}

TEST_F(SoulItemRecordsTest, CoolDownCountsRoundsAndNeverGoesNegative) {
    HunjiDataManager* s = HunjiDataManager::create(510002);
    s->hunjiRun();
    EXPECT_EQ(s->getCoolDown(), 3);
    EXPECT_FALSE(s->isCanUse());
    // One update takes off one round and stops at zero, which also lifts a negative count: 2 gives
    // 1, -4 gives 0.
    const std::pair<int, int> steps[] = {{2, 1}, {0, 0}, {-4, 0}};
    for (auto& c : steps) {
        s->setCoolDown(c.first);
        s->coolDownUpdate();
        EXPECT_EQ(s->getCoolDown(), c.second);
    }
    HunjiDataManager* basic = HunjiDataManager::create(510001);
    basic->hunjiRun();
    EXPECT_TRUE(basic->isCanUse());
}

TEST_F(SoulItemRecordsTest, SkillsEquipUntilSixAreOn) {
    RoleDataManager* r = HunshouDataManager::create();
    for (int i = 0; i < 7; ++i) r->addHunji(HunjiDataManager::create(510002), 1, 0, 0);
    EXPECT_EQ(r->getHunjiList_Active_On_Count(1), 6);
    EXPECT_EQ(r->getHunji(7)->getOnState(), 0);
    r->addHunji(HunjiDataManager::create(510003), 0, 0, 0);
    EXPECT_EQ(r->getHunjiList_Active(0).size(), 1u);      // only skills without a martial soul
    // Counted over every equipped skill, so the skill without a soul arrives off.
    EXPECT_EQ(r->getHunjiList_Active_On(0).size(), 6u);
}

TEST_F(SoulItemRecordsTest, FighterCurrentValues) {
    RoleDataManager* r = HunshouDataManager::create();
    r->setAttribute(1, 150, 0, 0);
    r->setAttribute(1, 999, 9, 9);  // only the first call counts
    r->setLevel(1);
    r->setAttributes();
    r->setCurAttsMax();
    EXPECT_EQ(r->getAttribute(1), 150);
    // The current value is already at its maximum of 150, so the 10 is lost.
    r->addAttribute(1, 10);
    EXPECT_EQ(r->getAttribute_cur(1), 150);
    EXPECT_EQ(r->getAttribute_BackUp(1), 150);
    r->addAttribute(1, -200);
    EXPECT_EQ(r->getAttribute_cur(1), -50);  // no floor
    r->setAttribute_cur(1, 0.0f);
    // 33 percent of 150 is 49.5, and the fraction is dropped.
    r->addAttributePercent(1, 33);
    EXPECT_EQ(r->getAttribute_cur(1), 49);
    r->setAttribute_cur(1, 0.0f);
    r->makeSureLive();
    EXPECT_EQ(r->getAttribute_cur(1), 1);
    r->setFightPosition(4);
    // A locked position other than 0 hides the normal one, which is kept and shows again once the
    // lock is 0.
    r->setFightPos_locked(7);
    EXPECT_EQ(r->getFightPosition(), 7);
    r->setFightPos_locked(0);
    EXPECT_EQ(r->getFightPosition(), 4);
}

TEST_F(SoulItemRecordsTest, MonsterLevelFromAge) {
    const std::pair<int, int> cases[] = {{99, 1}, {100, 2}, {499, 2}, {5000, 3}};
    for (auto& c : cases) {
        HunshouDataManager* m = HunshouDataManager::create();
        m->setYear(c.first);
        EXPECT_EQ(m->getLevel(), c.second) << c.first;
    }
    HunshouDataManager* m = HunshouDataManager::create();
    m->setYear(1000);
    EXPECT_EQ(m->getYearLevel(), 3);
    m->setStar(4);
    EXPECT_EQ(m->getStar(), 1);
}
