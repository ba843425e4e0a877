/*
 * Checks the free helper functions for parsing lists, drawing by weight, reading intervals and
 * formatting times, money and versions, mostly as tables of input and expected result. Draws with
 * a single possible outcome are compared exactly; the others are repeated thousands of times from
 * a fixed seed and their shares compared within a tolerance. The weight functions also write to
 * the log sink, and the tests count those lines, so the sink is cleared right before the calls
 * that matter. Masked ACInt values run through the same functions as plain ints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Base/Util/HelperFunc.h"
#include "TestEnv.h"
#include "engine/Clock.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

class HelperFuncTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        // A weight below 0 is told once and then remembered beyond a single call. Forgetting that
        // before each test keeps the line counts independent of which tests ran earlier.
        forgetToldWeights();
    }
};

TEST_F(HelperFuncTest, IntListsFromText) {
    struct Case { std::string text; std::vector<int> list; };
    // An empty piece reads as 0, so "" gives one 0 and "5," gives 5 and 0. Leading blanks are
    // skipped and reading stops at the first character that is no digit, as in " 7x".
    const Case cases[] = {{"3,8", {3, 8}}, {"", {0}}, {"5,", {5, 0}}, {"1,,2", {1, 0, 2}},
                          {" 7x,-2", {7, -2}}, {"0", {0}}};
    for (const auto& c : cases) {
        // The list starts with a 99 to show that the function appends and leaves existing entries
        // alone.
        std::vector<int> out{99};
        getIntListSeparateFromString(out, c.text);
        std::vector<int> expected{99};
        expected.insert(expected.end(), c.list.begin(), c.list.end());
        EXPECT_EQ(out, expected) << c.text;
    }
    std::vector<ACInt> masked;
    getIntListSeparateFromString(masked, "4;5", ';');
    ASSERT_EQ(masked.size(), 2u);
    EXPECT_EQ(masked[1], 5);
}

TEST_F(HelperFuncTest, EmptyListMarker) {
    // A single 0 is what an empty text parses to, so exactly that list counts as empty. A list
    // with no entries does not.
    EXPECT_TRUE(isEmptyList(std::vector<int>{0}));
    EXPECT_FALSE(isEmptyList(std::vector<int>{}));
    EXPECT_FALSE(isEmptyList(std::vector<int>{0, 0}));
    EXPECT_FALSE(isEmptyList(std::vector<int>{1}));
}

TEST_F(HelperFuncTest, StringListsMapsAndSplits) {
    std::vector<std::string> pieces;
    getStringListSeparateFromString(pieces, "a,,b", ',');
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "", "b"}));
    std::map<int, int> m;
    // Key 1 appears twice and keeps its first value, 10; the later 30 is dropped.
    getIntMapSeparateFromString(m, "1,10:2,20:1,30");
    EXPECT_EQ(m, (std::map<int, int>{{1, 10}, {2, 20}}));
    std::vector<std::string> tokens;
    // Unlike the list reader above, this split skips leading, doubled and trailing separators, so
    // three tokens remain.
    EXPECT_EQ(splitString("  a b  c ", " ", tokens), 3);
    std::string code = "AbC-9";
    toLowerCase(code);
    EXPECT_EQ(code, "abc-9");
    // The check only looks for characters that are not digits. An empty text has none and passes,
    // while a minus sign fails.
    EXPECT_TRUE(isIntString(""));
    EXPECT_TRUE(isIntString("007"));
    EXPECT_FALSE(isIntString("-1"));
}

TEST_F(HelperFuncTest, Utf8Split) {
    std::vector<std::string> chars;
    EXPECT_EQ(utf8_to_charset("a中b", chars), 3);
    EXPECT_EQ(chars[1], "中");
    chars.clear();
    // The first byte announces a character of three bytes but only two are there. The last piece
    // then holds just those two, with no read past the end.
    utf8_to_charset(std::string("x\xE4\xB8"), chars);  // cut short by the end
    EXPECT_EQ(chars.back(), std::string("\xE4\xB8"));
}

TEST_F(HelperFuncTest, WeightedPickFixedOutcomes) {
    struct Case { std::vector<int> weights; int index; };
    // At most one entry in each list is above 0, so the result doesn't depend on the random
    // numbers: that entry's index, or -1 when there is none.
    const Case cases[] = {{{0, 5, 0}, 1}, {{3}, 0}, {{0}, -1}, {{}, -1}, {{0, 0}, -1}, {{-3, 1}, 1}, {{-3}, -1}};
    for (const auto& c : cases)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(getIndexWithProbabilityList(c.weights, "Shop"), c.index);
}

TEST_F(HelperFuncTest, WeightedPickFollowsTheWeights) {
    engine::seedRandom(11);
    int counts[3] = {0, 0, 0};
    // Weights 1, 0 and 3 should give about 1000, 0 and 3000 of the 4000 draws, hence the ratio of
    // 3 between the last and the first.
    for (int i = 0; i < 4000; ++i) ++counts[getIndexWithProbabilityList(std::vector<int>{1, 0, 3}, "Shop")];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(double(counts[2]) / counts[0], 3.0, 0.4);
    rapidjson::Document d;
    d.Parse("[0, 2]");
    EXPECT_EQ(getIndexWithProbabilityList(d, "Shop"), 1);
    // A JSON value that is not an array draws nothing and gives -1.
    d.Parse("{}");
    EXPECT_EQ(getIndexWithProbabilityList(d, "Shop"), -1);
}

// A weight below 0 counts as 0: the other entries keep their shares of the
// positive weights, in every form a table's weights take, and the first draw
// says so in one line per such entry naming the table; later draws say nothing.
TEST_F(HelperFuncTest, WeightsBelowZeroCountAsZeroWithALineNamingTheTable) {
    struct Case {
        std::vector<int> weights;
        std::vector<double> shares;  // empty: nothing can be drawn
    };
    // Shares are taken over the positive weights alone: in {0, -7, 3, -1, 1} they sum to 4, so 3
    // gets 0.75 and 1 gets 0.25. In {INT_MAX, INT_MIN, 1} the last entry's share is so small that
    // it is written as 0.
    const Case cases[] = {
        {{10, -5, 10}, {0.5, 0, 0.5}},
        {{INT_MIN, INT_MAX, INT_MAX}, {0, 0.5, 0.5}},
        {{5, -10}, {1, 0}},
        {{-10, 5}, {0, 1}},
        {{0, -7, 3, -1, 1}, {0, 0, 0.75, 0, 0.25}},
        {{INT_MAX, INT_MIN, 1}, {1, 0, 0}},
        {{-1, -1}, {}},
        {{-3}, {}},
        {{1, 3}, {0.25, 0.75}},  // no weight below 0: no line
    };
    const int draws = 4000;
    for (const auto& c : cases) {
        std::string shown;
        for (int w : c.weights) shown += std::to_string(w) + " ";
        SCOPED_TRACE(shown);
        const bool negative = std::any_of(c.weights.begin(), c.weights.end(), [](int w) { return w < 0; });
        rapidjson::Document json;
        json.SetArray();
        for (int w : c.weights) json.PushBack(w, json.GetAllocator());
        std::vector<ACInt> masked(c.weights.begin(), c.weights.end());
        // One line is expected per entry below 0, so {0, -7, 3, -1, 1} has to produce two.
        const size_t below = size_t(std::count_if(c.weights.begin(), c.weights.end(), [](int w) { return w < 0; }));
        // Each case and form its own table: what one told, the next must tell again.
        const std::string table = "LuckyDraw" + std::to_string(&c - cases);
        const std::function<int()> forms[] = {
            [&] { return getIndexWithProbabilityList(c.weights, table + "i"); },
            [&] { return getIndexWithProbabilityList(masked, table + "m"); },
            [&] { return getIndexWithProbabilityList(json, table + "j"); },
        };
        for (size_t form = 0; form < 3; ++form) {
            SCOPED_TRACE(form);
            // Each form starts from the same seed, so none depends on how many numbers the one
            // before it used.
            engine::seedRandom(5);
            std::vector<int> counts(c.weights.size(), 0);
            for (int i = 0; i < draws; ++i) {
                // Cleared before each draw, so the count below belongs to this draw alone: all
                // lines on the first, none on later ones.
                engine::logSink().clear();
                const int picked = forms[form]();
                const auto& lines = engine::logSink().lines();
                ASSERT_EQ(lines.size(), i == 0 ? below : 0u);
                for (const auto& line : lines) EXPECT_EQ(line.find("table " + table), 0u) << line;
                if (i == 0 && negative) EXPECT_NE(lines[0].find("is below 0, it counts as 0"), std::string::npos) << lines[0];
                // With no share to hit, each draw must give -1, which can't be used as an index
                // into counts.
                if (c.shares.empty()) {
                    ASSERT_EQ(picked, -1);
                    continue;
                }
                ASSERT_GE(picked, 0);
                ASSERT_LT(picked, int(counts.size()));
                ++counts[size_t(picked)];
            }
            // Does not run when shares is empty. At 4000 draws a share of 0.5 strays by about
            // 0.008 on average, so 0.03 leaves ample room.
            for (size_t i = 0; i < c.shares.size(); ++i)
                EXPECT_NEAR(double(counts[i]) / draws, c.shares[i], 0.03) << "entry " << i;
        }
    }
}

// A JSON weight past the int range is read once per entry and clamped: one line for its table and
// entry, however often the table is drawn; draws keep the clamped shares.
TEST_F(HelperFuncTest, JsonWeightsPastTheIntRangeAreToldOncePerEntry) {
    rapidjson::Document json;
    // The entries become INT_MAX, INT_MIN and INT_MAX, and the negative one counts as 0, leaving
    // half the draws each to indexes 0 and 2. The three clamp lines are all that is logged: the
    // clamped negative adds no second line of its own.
    json.Parse("[1e12, -1e12, 1e12, 0]");
    engine::seedRandom(9);
    int counts[4] = {0, 0, 0, 0};
    engine::logSink().clear();
    for (int i = 0; i < 2000; ++i) {
        int picked = getIndexWithProbabilityList(json, "VillageEnemyTeamJson");
        ASSERT_GE(picked, 0);
        ++counts[picked];
    }
    const auto& lines = engine::logSink().lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "table weight: 1e+12 is above 2147483647, clamped");
    EXPECT_EQ(lines[1], "table weight: -1e+12 is below -2147483648, clamped");
    EXPECT_EQ(lines[2], "table weight: 1e+12 is above 2147483647, clamped");
    EXPECT_EQ(counts[1] + counts[3], 0);
    EXPECT_NEAR(double(counts[0]) / 2000, 0.5, 0.05);
}

// Weights summing past the int range: each entry keeps its share of the whole sum.
TEST_F(HelperFuncTest, WeightedPickKeepsEveryShareWhenTheSumPassesTheIntRange) {
    struct Case { std::vector<int> weights; std::vector<double> shares; };
    // Three times 1500000000 is 4500000000, more than twice the largest int, so the sum and the
    // draw need a wider range for the last entry to keep its third.
    const Case cases[] = {
        {{1500000000, 1500000000, 1500000000}, {1 / 3.0, 1 / 3.0, 1 / 3.0}},
        {{2000000000, 2000000000}, {0.5, 0.5}},
        {{INT_MAX, 0, INT_MAX, 1}, {0.5, 0, 0.5, 0}},
        {{1000000000, 2000000000, 1000000000}, {0.25, 0.5, 0.25}},
    };
    engine::seedRandom(7);
    const int draws = 6000;
    for (const auto& c : cases) {
        std::vector<int> counts(c.weights.size(), 0);
        for (int i = 0; i < draws; ++i) {
            int picked = getIndexWithProbabilityList(c.weights, "Shop");
            ASSERT_GE(picked, 0);
            ASSERT_LT(picked, int(counts.size()));
            ++counts[size_t(picked)];
        }
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_NEAR(double(counts[i]) / draws, c.shares[i], 0.025) << "entry " << i << " of " << c.weights.size();
    }
}

TEST_F(HelperFuncTest, IntervalPicks) {
    // One entry is the value itself and no entries give 0. With {1, 3, 99} both ends can come up
    // and the third entry is ignored.
    EXPECT_EQ(getIntValueWithIntervalList(std::vector<int>{7}), 7);
    EXPECT_EQ(getIntValueWithIntervalList(std::vector<int>{}), 0);
    EXPECT_EQ(getIntValueWithIntervalList(std::vector<int>{2, 2}), 2);
    for (int i = 0; i < 50; ++i) {
        int v = getIntValueWithIntervalList(std::vector<int>{1, 3, 99});
        EXPECT_TRUE(v >= 1 && v <= 3);
        rapidjson::Document d;
        d.Parse("[0.5, 1.5]");
        float f = getFloatValueWithIntervalList(d);
        // Here the lower end can come up and the upper one cannot, unlike the int version.
        EXPECT_TRUE(f >= 0.5f && f < 1.5f);
    }
}

// A table number past the int range is clamped with a line naming the read, never converted as is.
TEST_F(HelperFuncTest, TableNumbersPastTheIntRangeAreClamped) {
    // picked is the index drawn from the whole list, interval the first entry read as a list of
    // one, and talent the first weight after an addition of 5. An empty line means that no log
    // text is looked for.
    struct Case { const char* json; int picked; int interval; int talent; const char* line; };
    // 6666666611 clamps to INT_MAX, and adding 5 leaves it there instead of wrapping. The negative
    // one clamps to INT_MIN, which counts as 0 in the draw, so index 1 is picked, while the
    // addition gives INT_MIN + 5.
    const Case cases[] = {
        {"[6666666611, 1]", 0, INT_MAX, INT_MAX, "table weight: 6.66667e+09 is above 2147483647, clamped"},
        {"[-6666666611, 1]", 1, INT_MIN, INT_MIN + 5, "is below -2147483648, clamped"},
        {"[1e300, 0]", 0, INT_MAX, INT_MAX, "table weight: 1e+300 is above"},
        {"[2147483647, 0]", 0, INT_MAX, INT_MAX, ""},
    };
    for (const auto& c : cases) {
        rapidjson::Document d;
        d.Parse(c.json);
        engine::logSink().clear();
        for (int i = 0; i < 10; ++i) EXPECT_EQ(getIndexWithProbabilityList(d, "Shop"), c.picked) << c.json;
        if (*c.line) EXPECT_TRUE(engine::logSink().contains(c.line)) << c.json;
        rapidjson::Document one;
        // The entry is copied with the new document's own allocator, so one does not share memory
        // with d.
        one.SetArray().PushBack(rapidjson::Value(d[0], one.GetAllocator()), one.GetAllocator());
        EXPECT_EQ(getIntValueWithIntervalList(one), c.interval) << c.json;
        EXPECT_EQ(probabilityListTalentAddition(d, 5).front(), c.talent) << c.json;
    }
}

TEST_F(HelperFuncTest, TimeFormats) {
    struct Case { int64_t s; const char* full; const char* noHour; };
    // Hours are not limited to a day: 360000 seconds are 100 hours. Without the hour field they
    // turn into minutes, so 3725 seconds read 62:05, as 62 * 60 + 5 = 3725.
    const Case cases[] = {{0, "00:00:00", "00:00"}, {59, "00:00:59", "00:59"}, {600, "00:10:00", "10:00"},
                          {3725, "01:02:05", "62:05"}, {86399, "23:59:59", "1439:59"},
                          {360000, "100:00:00", "6000:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(timeFormat(c.s), c.full);
        EXPECT_EQ(timeFormatNoHour(c.s), c.noHour);
    }
}

TEST_F(HelperFuncTest, MoneyYearAndPriceFormats) {
    struct Case { int64_t v; const char* money; const char* year; };
    // From 100000 on the value is shown in units of 10000, rounded, with an exact half going to
    // the even number: 12.5 becomes 12 and 13.5 becomes 14.
    const Case cases[] = {{99999, "99999", "99999"}, {100000, "10w", "10万"}, {125000, "12w", "12万"},
                          {135000, "14w", "14万"}, {1234567, "123w", "123万"}, {0, "0", "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatMoney(c.v), c.money);
        EXPECT_EQ(formatYear(c.v), c.year);
    }
    // The price is given in hundredths, so 600 reads 6.00.
    EXPECT_EQ(formatPrice_RMB(600), "6.00");
    EXPECT_EQ(formatFloat(2.5f, "%.1f"), "2.5");
}

TEST_F(HelperFuncTest, YearLevels) {
    struct Case { int64_t year; int level; };
    // A new level starts at 100, 1000, 10000, 100000 and 1000000, and a negative year still has
    // level 1.
    const Case years[] = {{-5, 1}, {99, 1}, {100, 2}, {999, 2}, {1000, 3}, {99999, 4}, {100000, 5},
                          {999999, 5}, {1000000, 6}};
    for (const auto& c : years) EXPECT_EQ(yearToLevel(c.year), c.level) << c.year;
    // Indexed by level. Levels 5 and 6 share the same maximum, and level 0 or below gives 0.
    const int maxima[] = {0, 99, 999, 9999, 99999, 999999, 999999};
    for (int level = 0; level <= 6; ++level) EXPECT_EQ(levelToYearMax(level), maxima[level]);
    EXPECT_EQ(levelToYearMax(-1), 0);
}

TEST_F(HelperFuncTest, DayDifferenceAtUtcPlus8) {
    // Taking off the remainder gives midnight UTC, and 16 hours more is midnight at UTC+8, where
    // the day changes. 23 hours and 59 minutes from there is still the same day, while one minute
    // across it already counts as 1.
    const int64_t day0_1600 = 1700000000 - (1700000000 % 86400) + 16 * 3600;  // 16:00 UTC
    EXPECT_EQ(getDayDifference(day0_1600, day0_1600 + 86400 - 60), 0);
    EXPECT_EQ(getDayDifference(day0_1600 - 60, day0_1600), 1);
    EXPECT_EQ(getDayDifference(day0_1600, day0_1600 + 3 * 86400), 3);
    // 64-bit seconds past 2038 keep working.
    EXPECT_EQ(getDayDifference(4102444800LL, 4102444800LL + 86400), 1);
}

TEST_F(HelperFuncTest, CurrentTimeFollowsTheWallClock) {
    engine::setWallClock(engine::WallClockMode::Fixed, 4102444800123LL);
    // The clock holds milliseconds, and the seconds form drops the last 123 of them.
    EXPECT_EQ(getCurrentSystemTime_sec(), 4102444800LL);
    EXPECT_EQ(getCurrentSystemTime(), 4102444800123LL);
}

TEST_F(HelperFuncTest, VersionFromTheJavaSide) {
    EXPECT_EQ(getVersion(), "1.0.0");
    EXPECT_TRUE(engine::logSink().hasLine("version=1.0.0"));
    // With the Java method gone the version is empty, no call is recorded, and the log names the
    // method that was not found.
    engine::jni::JniHelper::removeMethod("AppActivity", "getVersionAndroid", "()Ljava/lang/String;");
    engine::jni::JniHelper::clearCallLog();
    EXPECT_EQ(getVersion(), "");
    EXPECT_TRUE(engine::jni::JniHelper::callLog().empty());
    EXPECT_TRUE(engine::logSink().contains("getVersionAndroid"));
    // Puts the removed method back, so that later tests find the full set again.
    engine::jni::JniHelper::resetMethods();
}

TEST_F(HelperFuncTest, DesignSizeKeepsTheWindowAspect) {
    struct Case { engine::Size frame, expected; };
    // One side of the design size is kept and the other grows to match the window. At 4:3 the
    // width stays and the height becomes 1280 * 3 / 4 = 960; at 2:1 the height stays and the width
    // becomes 720 * 2 = 1440.
    const Case cases[] = {{{1280, 720}, {1280, 720}}, {{1024, 768}, {1280, 960}}, {{2160, 1080}, {1440, 720}}};
    for (const auto& c : cases) {
        engine::Size s = getDrawSizeByDesignSize({1280, 720}, c.frame);
        EXPECT_FLOAT_EQ(s.width, c.expected.width);
        EXPECT_FLOAT_EQ(s.height, c.expected.height);
    }
}

TEST_F(HelperFuncTest, MaskedValueBehavesAsAPlainNumber) {
    ACInt a = 5;
    a += 3;
    a *= 2;
    EXPECT_EQ(a, 16);
    ACFloat f = 1.5f;
    f -= 0.5f;
    EXPECT_FLOAT_EQ(f, 1.0f);
    // Starts above the 32-bit range, so a masked value cut to an int would fail the comparison.
    ACInt64 big = 5000000000LL;
    ++big;
    EXPECT_EQ(big.get(), 5000000001LL);
    ACInt b = a;
    EXPECT_TRUE(b == a && b > 15 && b < 17);
}

}  // namespace
