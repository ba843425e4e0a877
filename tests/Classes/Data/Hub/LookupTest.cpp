/*
 * Checks the hub's lookups that turn ids, names and condition numbers into icons, texts, table
 * rows and colours. Expected values come mostly from the same prototype rows or text keys the hub
 * should use, so the tests follow edits to the sample tables. A few literals pin ids, names and
 * colour values. The fixture loads the tables before each test, and no game is started here.
 */
#include <gtest/gtest.h>

#include "DataManagerTestSupport.h"

namespace {

class LookupTest : public HubTest {};

// Resolves a text key to its wording, so the checks name keys and hold whatever the wording is.
std::string text(const char* key) { return TextUtil::getInstance()->getText(key); }

TEST_F(LookupTest, RewardIconsByKind) {
    auto* hunshi = PrototypeDataManager::getInstance()->getDataEntity<HunshiData>("Hunshi", 600001);
    ASSERT_NE(hunshi, nullptr);
    // The icon name is built from two fields of the row, and both hub calls below must arrive at
    // the same string.
    std::string head = "head_" + hunshi->getFileName() + "_" + hunshi->getSkinName() + ".png";
    EXPECT_EQ(hub()->getHunShiHeadTexture(600001), head);
    EXPECT_EQ(hub()->getDropItemIconTexture(600001), head);
    auto* gold = PrototypeDataManager::getInstance()->getDataEntity<MoneyData>("Money", 900001);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(hub()->getDropItemIconTexture(900001), gold->getTexture());
    EXPECT_EQ(hub()->getMoneyLittleIconTexture(900001), gold->getLittleIconTexture());
    // Skills, martial souls, soul spirits and monsters have no drop icon.
    for (int id : {510001, 200001, 300001, 700001}) EXPECT_EQ(hub()->getDropItemIconTexture(id), "") << id;
}

TEST_F(LookupTest, RewardNamesByKind) {
    auto* store = PrototypeDataManager::getInstance();
    EXPECT_EQ(hub()->getDropItemName(600001), store->getDataEntity<HunshiData>("Hunshi", 600001)->getName());
    EXPECT_EQ(hub()->getDropItemName(200001), store->getDataEntity<WuhunData>("Wuhun", 200001)->getName());
    EXPECT_EQ(hub()->getDropItemName(900001), store->getDataEntity<MoneyData>("Money", 900001)->getName());
    EXPECT_EQ(hub()->getDropItemDes(700001), store->getDataEntity<HunshouData>("Hunshou", 700001)->getDes());
    // Ids with no name or description here fall back to a text holding the kind and the id. The
    // kind is the leading digit of the six: 510001 gives type 5, 400001 gives type 4.
    EXPECT_EQ(hub()->getDropItemName(510001), "type=5,itemId=510001");
    EXPECT_EQ(hub()->getDropItemDes(400001), "type=4,itemId=400001");
}

TEST_F(LookupTest, TaskConditionTexts) {
    struct Case {
        // The platform changes the text as well as the result: result 1 reads taskTip1 with
        // platform 0 but taskTip4 with platform 2, and result 2 goes from taskTip2 at -1 to
        // taskTip5 at 1.
        int result, platform;
        const char* key;
    } fights[] = {{1, 0, "taskTip1"}, {1, 2, "taskTip4"}, {2, -1, "taskTip2"}, {2, 1, "taskTip5"},
                  {-1, -1, "taskTip"},  {0, 3, "taskTip3"}};
    for (const auto& c : fights)
        EXPECT_EQ(hub()->getTaskFightResultDescription(c.result, c.platform), text(c.key)) << c.result << c.platform;

    // A second argument of -1 selects a general text for the task type, whereas type 1 with id 1
    // gives the name of that MainTask row.
    EXPECT_EQ(hub()->getTaskDescription(1, -1), text("taskTip11"));
    EXPECT_EQ(hub()->getTaskDescription(4, -1), text("taskTip14"));
    EXPECT_EQ(hub()->getTaskDescription(7, 1), text("taskTip15"));
    EXPECT_EQ(hub()->getTaskDescription(1, 1),
              PrototypeDataManager::getInstance()->getDataEntity<MainTaskData>("MainTask", 1)->getName());
    EXPECT_EQ(hub()->getLuckyDrawDescription(3, 1), text("taskTip7"));
    EXPECT_EQ(hub()->getLuckyDrawDescription(2, -1), text("taskTip9"));
    // With type 1 the id 101 shows up in the text key itself, unlike the two draws above.
    EXPECT_EQ(hub()->getLuckyDrawDescription(1, 101), text("luckydrawTip101"));
    EXPECT_EQ(hub()->getForgingDescription(-1), text("taskTip6"));
    EXPECT_EQ(hub()->getDropItemDescription(1, -1), text("item"));
    EXPECT_EQ(hub()->getDropItemDescription(5, 7), "type=5,itemId=7");
    EXPECT_EQ(hub()->getMapDescription(20002), "青石村");
    EXPECT_EQ(hub()->getObstacleDescription(3), "");
}

TEST_F(LookupTest, NpcByName) {
    NpcData* master = hub()->getNpcData("陈夫子");
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->getKeyId(), 1);
    EXPECT_EQ(hub()->getNpcData("无名"), nullptr);
    // Asked twice on purpose: a failed search must leave nothing behind that changes the next
    // answer, and a known name must still be found after it.
    EXPECT_EQ(hub()->getNpcData("无名"), nullptr);
    EXPECT_EQ(hub()->getNpcData("老铁")->getKeyId(), 2);
}

TEST_F(LookupTest, FusionMap) {
    // Runs ahead of the pair lookups, which read the fusion rows it prepares.
    hub()->initRongheMap();
    RongheData* row = hub()->getRongheData(200001, 300001);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getWuhunId(), 200001);
    // The pair is ordered, Wuhun id first; the same two ids swapped find nothing.
    EXPECT_EQ(hub()->getRongheData(300001, 200001), nullptr);
    EXPECT_EQ(hub()->getCanRongHeHunLingListByWuHunKid(200001), std::vector<int>{300001});
    // An unknown id gives an empty list, so callers can loop over the result without a special
    // case.
    EXPECT_TRUE(hub()->getCanRongHeHunLingListByWuHunKid(999999).empty());
}

TEST_F(LookupTest, Colours) {
    struct Case {
        // Marks 1 to 3 set the colour by themselves in these cases. Mark 4 lets the style choose,
        // 1 for DEFAULT1 and 0 for DEFAULT2, and mark 0 with style 2 ends at DEFAULT2.
        int mark, style;
        engine::Color3B colour;
    } fonts[] = {{4, 1, DataManager::FONT_COLOR_DEFAULT1}, {4, 0, DataManager::FONT_COLOR_DEFAULT2},
                 {1, 1, DataManager::FONT_COLOR_RED},      {2, 0, DataManager::FONT_COLOR_BLUE},
                 {3, 1, DataManager::FONT_COLOR_GREEN},    {0, 2, DataManager::FONT_COLOR_DEFAULT2}};
    for (const auto& c : fonts) EXPECT_EQ(DataManager::getFontColor(c.mark, c.style), c.colour) << c.mark;
    struct Star {
        // Red holds at 5 and still at 7, but 8 drops back to white, the colour of 0 and 1.
        int star;
        engine::Color3B colour;
    } stars[] = {{0, DataManager::STAR_COLOR_WHITE},  {1, DataManager::STAR_COLOR_WHITE},
                 {2, DataManager::STAR_COLOR_YELLOW}, {3, DataManager::STAR_COLOR_PURPLE},
                 {4, DataManager::STAR_COLOR_BLACK},  {5, DataManager::STAR_COLOR_RED},
                 {7, DataManager::STAR_COLOR_RED},    {8, DataManager::STAR_COLOR_WHITE}};
    for (const auto& c : stars) EXPECT_EQ(DataManager::getStarColor(c.star), c.colour) << c.star;
    // The tables above compare against the constants themselves and would still pass if a constant
    // changed, so two of them are pinned to their numbers.
    EXPECT_EQ(DataManager::FONT_COLOR_DEFAULT1, engine::Color3B(105, 49, 0));
    EXPECT_EQ(DataManager::STAR_COLOR_PURPLE, engine::Color3B(156, 41, 253));
}

}  // namespace
