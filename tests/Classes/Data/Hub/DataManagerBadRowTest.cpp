#include <gtest/gtest.h>

#include "Data/Hub/DataManager.h"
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
        if (PrototypeDataManager::isInstance()) PrototypeDataManager::destoryInstance();
        testenv::EngineTest::TearDown();
    }
};

TEST_F(DataManagerBadRowTest, DrawnSoulWithoutItsRowIsLoggedNotFollowed) {
    testenv::loadTableText(kBrokenDraw);
    engine::seedRandom(1);
    HunshiDataManager* m = DataManager::getInstance()->createHunshiWithLuckyDrawId(102, false);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(engine::logSink().contains("209999"));
}

}  // namespace
