/*
 * Feeds the hub table content that is wrong in one place and checks that it carries on with a
 * usable value and a log line. One test draws a member whose soul id has no row; the other reads
 * single numbers from JSON arrays through hubtables::jsonAt.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Data/Hub/DataManager.h"
#include "Data/Hub/DataManagerTables.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "TableText.h"
#include "TestEnv.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// A lucky-draw row that names a martial soul the "Wuhun" table does not hold.
const char* kBrokenDraw = R"({
"LuckyDraw": {"columnNames": ["keyId","wuhunCount","wuhunCountPros","wuhunIds","wuhunProbabilitys","freeTime"],
  "102": [102,"1","100","209999","100",0]}
})";

class DataManagerBadRowTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        DataManager::destroyInstance();
        // The second test never asks for the table store, so it is destroyed only if it exists.
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
        testenv::EngineTest::TearDown();
    }
};

TEST_F(DataManagerBadRowTest, DrawnSoulWithoutItsRowIsLoggedNotFollowed) {
    testenv::loadTableText(kBrokenDraw);
    engine::seedRandom(1);
    HunshiDataManager* m = DataManager::getInstance()->createHunshiWithLuckyDrawId(102, false);
    // The missing soul costs the member nothing but that soul: the member itself is still built.
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(engine::logSink().contains("209999"));
}

TEST_F(DataManagerBadRowTest, TableNumbersPastTheIntRangeAreClampedWithALine) {
    struct Case { const char* json; int value; const char* line; };
    // Out-of-range numbers stop at the nearest int limit, a fraction is cut off (12.75 gives 12),
    // and a number written as text reads as 0.
    const Case cases[] = {{"[6666666611]", INT_MAX, "table number: 6.66667e+09 is above 2147483647, clamped"},
                          {"[-6666666611]", INT_MIN, "is below -2147483648, clamped"},
                          {"[12.75]", 12, ""},
                          {"[\"7\"]", 0, ""}};
    for (const auto& c : cases) {
        rapidjson::Document d;
        d.Parse(c.json);
        engine::logSink().clear();
        EXPECT_EQ(hubtables::jsonAt(d, 0), c.value) << c.json;
        if (*c.line) EXPECT_TRUE(engine::logSink().contains(c.line)) << c.json;
        // Each array has one element, so index 1 is past its end and must read as 0.
        EXPECT_EQ(hubtables::jsonAt(d, 1), 0) << c.json;
    }
}

}  // namespace
