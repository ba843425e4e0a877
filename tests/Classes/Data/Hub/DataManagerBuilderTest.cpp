/*
 * Checks the members, skills and draws the hub builds from table rows. Random draws are pinned by
 * seeding the engine's generator first, so a test can either check that each result stays within
 * its row's limits or replay the same draws and compare exact numbers. The order in which a
 * builder draws is therefore part of what is tested: one extra draw shifts all that follow it.
 */
#include <gtest/gtest.h>

#include <set>

#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "DataManagerTestSupport.h"

namespace {

class DataManagerBuilderTest : public HubTest {};

TEST_F(DataManagerBuilderTest, MemberFromItsRow) {
    auto* store = PrototypeDataManager::getInstance();
    for (int id : store->getKeyIdsInTable("Hunshi")) {
        auto* row = store->getDataEntity<HunshiData>("Hunshi", id);
        HunshiDataManager* m = hub()->createHunshi(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(m->getKeyId(), id);
        EXPECT_EQ(m->getName(), row->getName());
        EXPECT_EQ(m->getLevel_max(), row->getLevelMax());
        EXPECT_LE(m->getLevel(), m->getLevel_max());
        size_t souls = 0;
        // A 0 in the row's list is an empty slot and gives no soul: three ids of which one is 0
        // make two souls.
        for (int w : row->getWuhunIds()) souls += w != 0;
        EXPECT_EQ(m->getWuhunList().size(), souls) << id;
        // Whatever the row says, the basic skill comes first, switched on and with year 10.
        HunjiDataManager* first = m->getHunjiList().at(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getKeyId(), DataManager::kBasicHunjiId);
        EXPECT_EQ(first->getOnState(), 1);
        EXPECT_EQ(first->getYear(), 10);
    }
    // An id without a row gives null, not a half-filled member.
    EXPECT_EQ(hub()->createHunshi(1), nullptr);
}

TEST_F(DataManagerBuilderTest, LuckyDrawMembers) {
    for (int draw : {101, 102, 103}) {
        // Odd seeds pass false and even seeds true, so each draw row is tried with both values of
        // the flag.
        for (uint32_t seed = 1; seed <= 15; ++seed) {
            engine::seedRandom(seed);
            HunshiDataManager* m = hub()->createHunshiWithLuckyDrawId(draw, seed % 2 == 0);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->getLevel_max(), 49);
            EXPECT_LE(m->getLevel(), 49);
            EXPECT_GE(m->getHunshiType(), 1);
            EXPECT_LE(m->getHunshiType(), 5);
            EXPECT_FALSE(m->getName().empty());
            std::set<int> souls;
            // insert reports false for an id already in the set, so a soul drawn twice for one
            // member fails here.
            for (WuhunDataManager* w : m->getWuhunList()) EXPECT_TRUE(souls.insert(w->getKeyId()).second) << draw;
        }
    }
}

TEST_F(DataManagerBuilderTest, SameSeedSameMember) {
    // Joins name, files, level and the six attributes into one text, so a difference in any of
    // them shows in a single comparison.
    auto build = [](uint32_t seed) {
        engine::seedRandom(seed);
        HunshiDataManager* m = DataManager::getInstance()->createHunshiWithLuckyDrawId(102, true);
        std::string s = m->getName() + m->getFileName() + m->getSkinName() + std::to_string(m->getLevel());
        for (int code = 1; code <= 6; ++code) s += "," + std::to_string(m->getAttribute(code));
        return s;
    };
    EXPECT_EQ(build(5), build(5));
}

// The plain attribute rolls of the test and debug builders: base, variance, growth per code, in that order.
TEST_F(DataManagerBuilderTest, TestAndDebugMembersDrawBaseThenVarianceThenGrowth) {
    // The two builders differ in the lower bound of the base roll: 50 for the test member, 100 for
    // the debug one.
    struct Case { bool debug; int baseLow; };
    const Case cases[] = {{false, 50}, {true, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debug);
        engine::seedRandom(77);
        HunshiDataManager* m = c.debug ? hub()->createDebugHushi(0, 0, 0) : hub()->createTestHushi(1);
        ASSERT_NE(m, nullptr);
        rapidjson::Document doc;
        doc.SetObject();
        rapidjson::Value row(rapidjson::kObjectType);
        // The encoded row holds base, variance and growth in separate maps keyed by the code as
        // text, so each roll can be compared by itself.
        m->encode(row, doc);

        // Starts the generator again at the builder's seed and repeats its draws: the type first,
        // then three per code, 19 in all. The call inside the next check is one of them, so it
        // must run once and in this place.
        engine::seedRandom(77);
        EXPECT_EQ(m->getHunshiType(), engine::random(1, 5));
        for (int code = 1; code <= 6; ++code) {
            std::string key = std::to_string(code);
            int base = engine::random(c.baseLow, 1000);
            int var = engine::random(1, 10);
            int up = engine::random(1, 10);
            EXPECT_EQ(row["attributeMap_base"][key.c_str()].GetDouble(), base) << code;
            EXPECT_EQ(row["attributeMap_var"][key.c_str()].GetDouble(), var) << code;
            EXPECT_EQ(row["attributeMap_up"][key.c_str()].GetDouble(), up) << code;
        }
    }
}

TEST_F(DataManagerBuilderTest, SoulSpiritDraws) {
    auto* shop = PrototypeDataManager::getInstance()->getDataEntity<HunlingShopData>("HunlingShop", 401);
    ASSERT_NE(shop, nullptr);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        engine::seedRandom(seed);
        int item = hub()->getHunlingShopRandomItem(401);
        EXPECT_NE(std::find(shop->getItemIds().begin(), shop->getItemIds().end(), item), shop->getItemIds().end());
    }
    // Row 402 and the absent row 999 both answer 0, which callers have to take as no item.
    EXPECT_EQ(hub()->getHunlingShopRandomItem(402), 0);
    EXPECT_EQ(hub()->getHunlingShopRandomItem(999), 0);
    int id = PrototypeDataManager::getInstance()->getKeyIdsInTable("LuckyDrawHunling").front();
    auto* draw = PrototypeDataManager::getInstance()->getDataEntity<LuckyDrawHunlingData>("LuckyDrawHunling", id);
    // With the flag set, the draw must come from the rare list.
    int rare = hub()->getHunlingWithLuckyDrawId(id, true);
    EXPECT_NE(std::find(draw->getRareHunlingIds().begin(), draw->getRareHunlingIds().end(), rare),
              draw->getRareHunlingIds().end());
}

TEST_F(DataManagerBuilderTest, SkillBuilderSwitchesOnlyTheBasicSkillOn) {
    HunjiDataManager* basic = hub()->createHunji(DataManager::kBasicHunjiId, 10);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->getOnState(), 1);
    int other = 0;
    // Ends with the last id that is not the basic skill; a table without one stops the test at the
    // check below.
    for (int id : PrototypeDataManager::getInstance()->getKeyIdsInTable("Hunji"))
        if (id != DataManager::kBasicHunjiId) other = id;
    ASSERT_NE(other, 0);
    HunjiDataManager* skill = hub()->createHunji(other, 1000);
    EXPECT_EQ(skill->getOnState(), 0);
    EXPECT_EQ(skill->getYear(), 1000);
}

}  // namespace
