// The built sample data set: complete, in step with the manifest, and every id
// a row names present in its table.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Base/Util/HelperFunc.h"
#include "Data/Prototype/PrototypeRules.h"
#include "Data/Save/SaveCheck.h"
#include "PrototypeTestSupport.h"

namespace {

// The values of every "fnt": "..." member of a layout's text, read as plain text.
std::vector<std::string> fontNames(const std::string& text) {
    std::vector<std::string> out;
    const std::string key = "\"fnt\":";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        // Moving past the key first makes each round advance, also when the value turns out not to
        // be a string and the loop goes on.
        at += key.size();
        while (at < text.size() && text[at] == ' ') ++at;
        if (at >= text.size() || text[at] != '"') continue;
        // The increment steps over the opening quote, so at is the first character of the name and
        // end its closing quote.
        size_t end = text.find('"', ++at);
        // Without a closing quote there is no complete name left to read, so the search ends with
        // what it has.
        if (end == std::string::npos) break;
        // A label with an empty font name asks for no file and is left out.
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Loads the sample tables twice for each test: store builds typed records from them, and source
// gives raw cells by column position. The base SetUp must run first, because it drops the store of
// an earlier test before getInstance makes the new one.
class SampleDataTest : public PrototypeStoreTest {
protected:
    void SetUp() override {
        PrototypeStoreTest::SetUp();
        store = PrototypeDataManager::getInstance();
        store->initDataMap("Prototype.data");
        source.initDataSource(testenv::sampleResources() + "/Prototype.data");
    }
    // True when the store can give a record for this key, so a missing row counts as absent.
    bool has(const char* table, int id) { return store->getDataEntity(table, id) != nullptr; }

    PrototypeDataManager* store = nullptr;
    PrototypeDataJson source;  // raw cells, for the checks that go by column name
};

TEST_F(SampleDataTest, EveryTableMatchesTheManifestAndBuildsEveryRow) {
    for (const auto& table : PrototypeData::getTableManifest()) {
        const auto& positions = store->getColumnPositions(table.tableName);
        // The store maps names to positions. Turning that into a list ordered by position lets the
        // comparison catch columns in the wrong order as well as missing or extra ones.
        std::vector<std::string> inFile(positions.size());
        // at() throws when a position lies beyond the number of columns, so a gap in the numbering
        // fails the test and writes nothing outside the list.
        for (const auto& p : positions) inFile.at(size_t(p.second)) = p.first;
        std::vector<std::string> expected;
        for (const auto& c : table.columns) expected.push_back(c.name);
        EXPECT_EQ(inFile, expected) << table.tableName;

        const auto& keys = store->getKeyIdsInTable(table.tableName);
        EXPECT_FALSE(keys.empty()) << table.tableName;
        for (int key : keys) {
            // Asking for the record is what makes the store build the row, so a row that cannot be
            // turned into its type shows up here as null.
            PrototypeData* record = store->getDataEntity(table.tableName, key);
            ASSERT_NE(record, nullptr) << table.tableName << " " << key;
        }
    }
    EXPECT_FALSE(store->getKeyIdsInTable("FightRank").empty());
    // The loop above demands rows of every manifest table, so Constant, which must give no keys,
    // cannot be one of them.
    EXPECT_TRUE(store->getKeyIdsInTable("Constant").empty());
}

TEST_F(SampleDataTest, FixedRowsTheGameAsksFor) {
    // Both ends belong to the range: {"Init", 1, 1} asks for one row and {"Sound", 6001, 6012} for
    // twelve.
    struct Range {
        const char* table;
        int from, to;
    } ranges[] = {
        {"Init", 1, 1},           {"Hunji", 510001, 510001}, {"Hunhuan", 400001, 400006}, {"HunlingLevel", 1, 6},
        {"HunshiType", 1, 5},     {"AttributeType", 1, 6},   {"VillageMap", 20002, 20002}, {"Money", 900001, 900001},
        {"Money", 900003, 900005}, {"HunlingShop", 401, 403}, {"LuckyDraw", 101, 103},    {"LuckyDrawHunling", 201, 203},
        {"Store", 19102, 19102},  {"Store", 19105, 19105},   {"Store", 19107, 19107},     {"Store", 19201, 19206},
        {"Store", 19301, 19302},  {"Store", 19501, 19502},   {"Store", 19601, 19606},     {"RoleItem", 111001, 111011},
        {"Item", 111001, 111011}, {"Item", 113001, 113003},  {"FightFormation", 1, 9},    {"ContinuousTopUp", 1, 7},
        {"PlayerState", 1, 1},    {"Sound", 101, 101},       {"Sound", 203, 203},         {"Sound", 301, 302},
        {"Sound", 6001, 6012},    {"Sound", 6015, 6016},     {"Sound", 6018, 6020},       {"Sound", 5006, 5007},
    };
    for (const auto& r : ranges)
        for (int id = r.from; id <= r.to; ++id) EXPECT_TRUE(has(r.table, id)) << r.table << " " << id;

    auto* init = store->getDataEntity<InitData>("Init", 1);
    ASSERT_NE(init, nullptr);
    EXPECT_FALSE(isEmptyList(init->getRoleIds()));
    // The two lists belong together by index, one position for each starting role, so their
    // lengths must agree.
    EXPECT_EQ(init->getRoleIds().size(), init->getPositionIds().size());
    auto* first = store->getDataEntity<VillageMapData>("VillageMap", 20002);
    ASSERT_NE(first, nullptr);
    // An empty list would let the loop below pass without checking a single team.
    ASSERT_FALSE(isEmptyList(first->getEnemyTeamIds()));
    for (int team : first->getEnemyTeamIds()) {
        auto* t = store->getDataEntity<VillageEnemyTeamData>("VillageEnemyTeam", team);
        ASSERT_NE(t, nullptr) << team;
        EXPECT_FALSE(isEmptyList(t->getDropPros())) << team;
        // The size of a team is itself a key: a team of three enemies needs row 3 of
        // FightFormation.
        EXPECT_TRUE(has("FightFormation", int(t->getEnemyIds().size()))) << team;
    }
    // Rows keyed by year level or by a row in file order.
    const auto& areas = store->getKeyIdsInTable("WorldMap");
    // Keys must be 1, 2, 3 and so on in file order, so that the place of a row and its key can
    // stand for each other.
    for (size_t n = 0; n < areas.size(); ++n) EXPECT_EQ(areas[n], int(n) + 1);
}

// Tells how the ids are held in a cell. Int is one number and List a separated text. Reward is
// also such a text, but each id picks its own table. The Json kinds are arrays whose number gives
// the levels of nesting, counting the one inside each entry.
enum class Ref { Int, List, Reward, Json1, Json2, Json3 };
// One rule of the data: each id other than 0 in this column must be a key of the target table.
struct Link {
    const char* table;
    const char* column;
    Ref how;
    const char* target;  // unused for rewards
};

// A new column that holds ids needs a row here to be checked. Renaming a column in the data means
// renaming it here too, because the test stops at a column it cannot find. Ids whose target
// depends on another column or on a calculation are handled in LinksThatNeedARule.
const Link kLinks[] = {
    {"Hunshi", "hunshiType", Ref::Int, "HunshiType"},        {"Hunshi", "shopId", Ref::Int, "HunshiShop"},
    {"Hunshi", "wuhunIds", Ref::List, "Wuhun"},              {"Hunshi", "hunhuanDatas", Ref::Json3, "Hunhuan"},
    {"Hunshi", "hunjiDatas", Ref::Json3, "Hunji"},           {"Hunshi", "hunlingDatas", Ref::Json3, "Hunling"},
    {"Hunshou", "hunshouType", Ref::Int, "HunshouType"},     {"Hunshou", "hunjiDatas", Ref::Json2, "Hunji"},
    {"RoleItem", "keyId", Ref::Int, "Item"},                 {"Init", "itemIds", Ref::Reward, ""},
    {"Init", "roleIds", Ref::List, "Hunshi"},                {"Init", "duanzaoHammerId", Ref::Int, "HammerItem"},
    {"Init", "spriteId", Ref::Int, "VillageSprite"},         {"HunlingItem", "hunlingId", Ref::Int, "Hunling"},
    {"HunlingItem", "keyId", Ref::Int, "Item"},              {"HunLingSuiPian", "hunlingId", Ref::Reward, ""},
    {"HunLingSuiPian", "keyId", Ref::Int, "Item"},           {"SkillItem", "skillId", Ref::Int, "Hunji"},
    {"SkillItem", "keyId", Ref::Int, "Item"},                {"Ronghe", "hunlingId", Ref::Int, "Hunling"},
    {"Ronghe", "wuhunId", Ref::Int, "Wuhun"},                {"Ronghe", "hunjiIds", Ref::Json1, "Hunji"},
    {"ShengLingTai", "costItemKid", Ref::Int, "Item"},       {"LuckyDraw", "randomHunjiIds", Ref::List, "Hunji"},
    {"LuckyDraw", "hunjiIds_Passive", Ref::List, "Hunji"},   {"LuckyDraw", "rareWuhunIds", Ref::List, "Wuhun"},
    {"LuckyDraw", "wuhunIds", Ref::List, "Wuhun"},           {"LuckyDraw", "imageIds", Ref::List, "RoleImage"},
    {"LuckyDrawHunling", "rareHunlingIds", Ref::List, "HunlingItem"},
    {"LuckyDrawHunling", "hunlingIds", Ref::List, "HunlingItem"},
    {"IArena", "moneyType", Ref::Int, "Money"},              {"IArenaNpc", "roleAIds", Ref::List, "IArenaNpcRole"},
    {"IArenaNpc", "roleBIds", Ref::List, "IArenaNpcRole"},   {"IArenaNpc", "roleCIds", Ref::List, "IArenaNpcRole"},
    {"IArenaNpc", "itemIds", Ref::List, "Item"},             {"IArenaNpc", "dropItemIds", Ref::Reward, ""},
    {"IArenaNpc", "roleCount", Ref::Int, "FightFormation"},  {"IArenaNpc", "arenaId", Ref::Int, "IArena"},
    {"IArenaNpcRole", "roleId", Ref::Int, "Hunshou"},        {"IArenaNpcRole", "hunjiDatas", Ref::Json3, "Hunji"},
    {"Shop", "goodsKid", Ref::Reward, ""},                   {"Shop", "moneyType", Ref::Int, "Money"},
    {"BattleShop", "goodsKid", Ref::Reward, ""},             {"BattleShop", "moneyType", Ref::Int, "Money"},
    {"CaiLiaoShop", "goodsKid", Ref::Reward, ""},            {"CaiLiaoShop", "moneyType", Ref::Int, "Money"},
    {"HunjiShop", "hunJiKid", Ref::Int, "Hunji"},            {"HunjiShop", "moneyType", Ref::Int, "Money"},
    {"HunlingShop", "itemIds", Ref::List, "HunlingItem"},    {"HunlingShop", "moneyType", Ref::Int, "Money"},
    {"HunshiShop", "hunShiId", Ref::Int, "Hunshi"},          {"HunshiShop", "moneyType", Ref::Int, "Money"},
    {"HunshiShop", "fightId", Ref::Int, "NpcFight"},         {"Store", "costMoneyType", Ref::Int, "Money"},
    {"Store", "gotItemKid", Ref::Reward, ""},                {"AuctionHouse", "items", Ref::List, "AuctionHouseItem"},
    {"AuctionHouseItem", "itemId", Ref::Int, "Item"},        {"AuctionHouseItem", "moneyType", Ref::Int, "Money"},
    {"ChestItem", "keyId", Ref::Int, "Item"},                {"ChestItem", "itemIds", Ref::Reward, ""},
    {"ChestItem", "costIds", Ref::List, "Item"},             {"ContinuousLogin", "rewardKid", Ref::Reward, ""},
    {"ContinuousTopUp", "rewardKid", Ref::Reward, ""},       {"Duanzao", "costItemIds", Ref::List, "Item"},
    {"Duanzao", "miniGameId", Ref::Int, "MiniGame1"},        {"Duanzao", "rewardItemIds", Ref::List, "Item"},
    {"Duanzao", "jingjie", Ref::Int, "DuanzaoJingjie"},      {"MetalItem", "keyId", Ref::Int, "Item"},
    {"HammerItem", "keyId", Ref::Int, "Item"},               {"VillageMap", "bgmId", Ref::Int, "Sound"},
    {"VillageMap", "enemyTeamIds", Ref::List, "VillageEnemyTeam"},
    {"VillageMap", "exitIds", Ref::List, "VillageExit"},     {"VillageMap", "parentMapId", Ref::Int, "VillageMap"},
    {"VillageSprite", "sound", Ref::Int, "Sound"},           {"VillageChest", "itemIds", Ref::Reward, ""},
    {"VillageEnemy", "randomHunjiIds", Ref::List, "Hunji"},  {"VillageEnemy", "hunhuanDatas", Ref::Json3, "Hunhuan"},
    {"VillageEnemy", "hunjiDatas", Ref::Json3, "Hunji"},     {"VillageEnemy", "hunlingDatas", Ref::Json3, "Hunling"},
    {"VillageEnemy", "hunshiType", Ref::Int, "HunshiType"},  {"VillageEnemy", "wuhunIds", Ref::List, "Wuhun"},
    {"VillageEnemy", "randomHunlingIds", Ref::List, "Hunling"},
    {"VillageEnemy", "imageIds", Ref::List, "RoleImage"},    {"VillageEnemyTeam", "enemyIds", Ref::List, "VillageEnemy"},
    {"VillageEnemyTeam", "dropItemIds", Ref::Reward, ""},    {"VillageExit", "toExit", Ref::Int, "VillageExit"},
    {"NpcFight", "itemIds", Ref::List, "Item"},              {"NpcFight", "bgmId", Ref::Int, "Sound"},
    {"NpcFight", "dropItemIds", Ref::Reward, ""},            {"NpcFight", "roleIds", Ref::List, "NpcRole"},
    {"NpcRole", "hunhuanDatas", Ref::Json3, "Hunhuan"},      {"NpcRole", "hunjiDatas", Ref::Json3, "Hunji"},
    {"NpcRole", "hunlingDatas", Ref::Json3, "Hunling"},      {"NpcRole", "hunshiType", Ref::Int, "HunshiType"},
    {"NpcRole", "wuhunIds", Ref::List, "Wuhun"},             {"MainTask", "rewardIds", Ref::Reward, ""},
    {"MainTask", "costIds", Ref::Reward, ""},                {"MainTask", "nextTaskId", Ref::Int, "MainTask"},
    {"BranchTask", "rewardIds", Ref::Reward, ""},            {"BranchTask", "costIds", Ref::Reward, ""},
    {"DailyTask", "rewardIds", Ref::Reward, ""},             {"ForgingTask", "rewardIds", Ref::Reward, ""},
    {"ForgingTask", "costIds", Ref::Reward, ""},             {"Achievement", "rewardIds", Ref::Reward, ""},
    {"MainAchievement", "achievementList", Ref::List, "Achievement"},
    {"FunctionItem", "keyId", Ref::Int, "Item"},
};

// Ids of a JSON cell: at depth 0 the number, or the first element of an
// array; deeper, the same for every element one level down.
void collect(const rapidjson::Value& v, int depth, std::vector<int>& out) {
    if (depth == 0) {
        // An entry such as [510001, 3] names its id first, and what follows is not an id. The
        // depth stays 0, so an array in first place is opened the same way.
        if (v.IsArray() && !v.Empty()) return collect(v[0], 0, out);
        if (v.IsInt()) out.push_back(v.GetInt());
        return;
    }
    // A value that is no array where one is expected holds no ids and is passed over without a
    // failure.
    if (!v.IsArray()) return;
    // With depth 2, [[[510001,1],[510002,1]],[[510003,1]]] gives 510001, 510002 and 510003: two
    // levels are walked through, then the first element of each inner array is taken.
    for (const auto& e : v.GetArray()) collect(e, depth - 1, out);
}

TEST_F(SampleDataTest, EveryIdARowNamesExists) {
    // Counts the ids really looked up, so that the test cannot pass on cells that all read as
    // empty or 0.
    int checked = 0;
    for (const auto& link : kLinks) {
        const auto& positions = store->getColumnPositions(link.table);
        auto column = positions.find(link.column);
        // The iterator is used in the loop below, so a missing column has to stop the test here.
        ASSERT_NE(column, positions.end()) << link.table << "." << link.column;
        for (int key : store->getKeyIdsInTable(link.table)) {
            // Raw cells let one loop serve all tables; typed records would need a different getter
            // for each column.
            engine::Value cell = source.getTableColumnValue(link.table, key, column->second);
            std::vector<int> ids;
            switch (link.how) {
                case Ref::Int: ids.push_back(prototype::intFromValue(cell)); break;
                case Ref::List:
                case Ref::Reward: getIntListSeparateFromString(ids, prototype::stringFromValue(cell)); break;
                default: {
                    PrototypeJsonCell json(prototype::stringFromValue(cell));
                    // Text that does not parse gives null, from which collect would take no ids.
                    // Without this check a broken cell would look like one that names nothing.
                    EXPECT_FALSE(json.isNull()) << link.table << " " << key << "." << link.column;
                    // Json1 and Json2 share depth 1, because depth 0 takes both a bare number and
                    // the first element of an array: [510001, 510002] and [[510001, 2]] are both
                    // read correctly.
                    collect(json.root(), link.how == Ref::Json3 ? 2 : 1, ids);
                }
            }
            for (int id : ids) {
                if (id == 0) continue;  // none
                // The target is chosen for each id, so one reward list may mix tables: 111002 is
                // looked up in Item and 900001 in Money.
                const char* target = link.how == Ref::Reward ? prototype::rewardTableName(id) : link.target;
                EXPECT_TRUE(has(target, id)) << link.table << " " << key << "." << link.column << " -> " << target
                                             << " " << id;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 200);
}

// Covers links that are not plain ids in one column: the id must first be calculated, or another
// field of the row decides which table it belongs to.
TEST_F(SampleDataTest, LinksThatNeedARule) {
    for (int key : store->getKeyIdsInTable("HunshiShop")) {
        auto* offer = store->getDataEntity<HunshiShopData>("HunshiShop", key);
        // An offer without a store id has no Store row to check. Otherwise 401, for example, must
        // lead to row 19401.
        if (offer->getStoreId() > 0) {
            EXPECT_TRUE(has("Store", prototype::storeKeyIdForHunshiOffer(offer->getStoreId()))) << key;
        }
    }
    for (int key : store->getKeyIdsInTable("Hunji")) {
        auto* skill = store->getDataEntity<HunjiData>("Hunji", key);
        // Type 2 is a passive skill, whose two lists are both read by the passive rules. For other
        // types state is read as the caster's side and state2 as the enemy's, and the same leading
        // number can mean different forms there.
        const auto own = skill->getType() == 2 ? prototype::SkillList::Passive : prototype::SkillList::ActiveOwn;
        const auto enemy = skill->getType() == 2 ? prototype::SkillList::Passive : prototype::SkillList::ActiveEnemy;
        // The parser returns ids only for forms that name buffs, so the percentages of a heal are
        // not mistaken for buff keys.
        for (int buff : prototype::parseSkillEffect(skill->getState(), own).buffIds) EXPECT_TRUE(has("Buff", buff)) << key;
        for (int buff : prototype::parseSkillEffect(skill->getState2(), enemy).buffIds) EXPECT_TRUE(has("Buff", buff)) << key;
    }
    for (const char* table : {"VillageEnemy", "NpcRole"})
        for (int key : store->getKeyIdsInTable(table)) {
            // Stays 0 when the record is missing or has neither type, and then the ASSERT below
            // fails before a target table is chosen.
            int roleType = 0, roleId = 0;
            // The two tables build different record types that are read through their own getters,
            // so the cast finds out which one this row has.
            if (auto* e = dynamic_cast<VillageEnemyData*>(store->getDataEntity(table, key))) {
                roleType = e->getRoleType();
                roleId = e->getRoleId();
            } else if (auto* n = dynamic_cast<NpcRoleData*>(store->getDataEntity(table, key))) {
                roleType = n->getRoleType();
                roleId = n->getRoleId();
            }
            ASSERT_TRUE(roleType == 1 || roleType == 2) << table << " " << key;
            const char* target = roleType == 2 ? "Hunshou" : "Hunshi";
            // Type 1 may leave its role id at 0 for no fixed role. Type 2 may not, so its 0 is
            // looked up too and has to be a real key.
            if (roleType == 2 || roleId != 0) {
                EXPECT_TRUE(has(target, roleId)) << table << " " << key;
            }
        }
    for (int key : store->getKeyIdsInTable("Duanzao")) {
        auto* recipe = store->getDataEntity<DuanzaoData>("Duanzao", key);
        // Only type 1 adds the grade to the reward id; the plain ids of the others are covered by
        // the link table.
        if (recipe->getType() != 1) continue;
        // Each score threshold is one grade, so a recipe with three thresholds and reward 120100
        // needs items 120101, 120102 and 120103. An item of 0 means none and ends the inner loop
        // at once.
        for (int item : recipe->getRewardItemIds())
            for (size_t g = 1; item != 0 && g <= recipe->getSuccessScore().size(); ++g)
                EXPECT_TRUE(has("Item", prototype::forgingRewardId(1, item, int(g)))) << key;
    }
    // The map is part of the exit's own key, so exit 20103 needs map 201.
    for (int key : store->getKeyIdsInTable("VillageExit")) EXPECT_TRUE(has("VillageMap", prototype::mapIdOfActor(key))) << key;
    for (int key : store->getKeyIdsInTable("ChestItem"))
        for (int npc : store->getDataEntity<ChestItemData>("ChestItem", key)->getNpcIds())
            if (npc) {
                EXPECT_TRUE(has("VillageMap", prototype::mapIdOfActor(npc))) << key;
            }
    for (int key : store->getKeyIdsInTable("FunctionItem")) {
        auto* f = store->getDataEntity<FunctionItemData>("FunctionItem", key);
        if (f->getType() == 1) {
            // For type 1 the first parameter is a PlayerState key. at() makes an empty list fail
            // the test by throwing.
            EXPECT_TRUE(has("PlayerState", f->getParameters().at(0))) << key;
        }
    }
}

// What rows and layouts imply beyond other rows: a map file for every field map with one, a
// monster-level row for every level a member reaches, the bitmap font of every layout label, the
// speed lines of every big move.
TEST_F(SampleDataTest, FilesAndLevelsTheRowsImply) {
    // Reads a raw cell by column name. The position comes from the store and the value from
    // source, which works because both loaded the same tables. An unknown column name throws.
    auto cell = [&](const char* table, int key, const char* column) {
        return source.getTableColumnValue(table, key, store->getColumnPositions(table).at(column));
    };
    const std::string root = testenv::sampleResources() + "/";
    for (int key : store->getKeyIdsInTable("VillageMap")) {
        const std::string file = prototype::stringFromValue(cell("VillageMap", key, "fileName"));
        // A map may go without a file, but a name that is given must exist below the resource
        // folder.
        if (!file.empty()) {
            EXPECT_TRUE(std::filesystem::exists(root + file)) << key << " " << file;
        }
    }
    // The highest levelMax of any Hunshi row sets how far HunshouLevel has to reach.
    int highest = 0;
    for (int key : store->getKeyIdsInTable("Hunshi"))
        highest = std::max(highest, prototype::intFromValue(cell("Hunshi", key, "levelMax")));
    // If the column read as 0 everywhere, the loop below would check nothing and still pass.
    EXPECT_GT(highest, 1);
    // Every level in between is needed too, because monsterLevelForYear stops at the first missing
    // row and would never reach the levels behind a gap.
    for (int level = 1; level <= highest; ++level) EXPECT_TRUE(has("HunshouLevel", level)) << level;

    // Layouts name their fonts without a folder; the search folders find them.
    std::set<std::string> names;
    std::vector<std::string> layouts;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        // Only the bare file name is kept, so a font or animation is found whatever folder it lies
        // in.
        names.insert(e.path().filename().string());
        if (e.path().extension() == ".csb") layouts.push_back(e.path().string());
    }
    int fonts = 0;
    for (const std::string& layout : layouts) {
        const std::string text = testenv::readFile(layout);
        for (const std::string& fnt : fontNames(text)) {
            ++fonts;
            // A layout may give a path with its font; only the last part is compared, to match how
            // names was filled.
            EXPECT_TRUE(names.count(std::filesystem::path(fnt).filename().string())) << layout << ": " << fnt;
        }
    }
    // Layouts that could no longer be read as text would give no font names, and the loop would
    // pass without checking one.
    EXPECT_GT(fonts, 0);

    // A big move's cut-in falls back to its speed lines when the caster has no close-up picture.
    int bigMoves = 0;
    for (int key : store->getKeyIdsInTable("Hunji")) {
        // An effectLevel of 3 marks the big moves; other skills need no speed lines.
        if (prototype::intFromValue(cell("Hunji", key, "effectLevel")) != 3) continue;
        ++bigMoves;
        const std::string lines = prototype::stringFromValue(cell("Hunji", key, "suduxianName"));
        // An empty name is refused before the lookup. The name goes into the message in quotes, so
        // that an empty one can be seen.
        EXPECT_TRUE(!lines.empty() && names.count(lines + ".ExportJson")) << key << " \"" << lines << "\"";
    }
    EXPECT_GT(bigMoves, 0);
}

// The data tool gives back the tables it packed.
TEST_F(SampleDataTest, ToolRoundTrip) {
    const std::string tool = std::string(SM_BINARY_DIR) + "/Tools/datatool";
    const std::string dir = writable() + "unpacked";
    const std::string repacked = writable() + "Repacked.data";
    const std::string sample = testenv::sampleResources() + "/Prototype.data";
    // system gives 0 only when the command ran and ended with 0. The single quotes keep a path
    // with spaces in one piece for the shell.
    ASSERT_EQ(system((tool + " unpack '" + sample + "' '" + dir + "'").c_str()), 0);
    ASSERT_EQ(system((tool + " pack '" + dir + "' '" + repacked + "'").c_str()), 0);
    bool ok1 = false, ok2 = false;
    // The tables are compared as parsed JSON, so a different layout of the text or order of
    // members does not count as a change.
    rapidjson::Document a, b;
    a.Parse(descrambleText(testenv::readFile(sample), &ok1).c_str());
    b.Parse(descrambleText(testenv::readFile(repacked), &ok2).c_str());
    // Two texts that failed to descramble could both parse to nothing and then compare equal, so
    // both flags are checked first.
    ASSERT_TRUE(ok1 && ok2);
    EXPECT_TRUE(a == b);
    // Packed with the check value a save ends with; the tool unpacks no file that fails it or has none.
    const std::string packed = testenv::readFile(repacked);
    // Receives the length of the text in front of the check value, which the altered copies below
    // are cut and changed by.
    size_t body = 0;
    EXPECT_EQ(savecheck::openSeal(packed.data(), packed.size(), &body), savecheck::Seal::Good);
    std::string changed = packed, unchecked = packed, endingChanged = packed;
    // The replacement depends on the old byte, so the copy is sure to differ. Both letters belong
    // to the alphabet, which leaves the check value as the thing that fails.
    changed[packed.size() / 2] = changed[packed.size() / 2] == 'A' ? 'B' : 'A';
    unchecked.resize(body);
    // The first byte of the ending is what marks a check value. With it changed the ending is no
    // longer recognised, so the tool reports none and not a wrong one.
    endingChanged[body] = '9';
    struct Case {
        const char* what;
        std::string bytes;
        const char* said;
    };
    const Case refused[] = {
        {"a changed byte", changed, "fails its check value: it was changed after it was packed"},
        {"no check value", unchecked, "has no check value"},
        {"the ending's \"=\" changed", endingChanged, "has no check value"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // The repacked file is overwritten in each round; the altered copies were made beforehand
        // and do not depend on it.
        testenv::writeFile(repacked, c.bytes);
        const std::string err = writable() + "err.txt";
        // The output goes to a second folder, so the tables unpacked above stay as they are.
        EXPECT_NE(system((tool + " unpack '" + repacked + "' '" + dir + "2' 2> '" + err + "'").c_str()), 0);
        const std::string said = testenv::readFile(err);
        EXPECT_EQ(said.find("datatool: " + repacked + " "), 0u) << said;  // names the file
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("pack it again"), std::string::npos) << said;
    }

    // The name is not ASCII, so this also shows that its UTF-8 bytes survive encoding and
    // decoding.
    testenv::writeFile(writable() + "save.json", R"({"Player": {"1": {"name": "林晨"}}})");
    ASSERT_EQ(system((tool + " encode '" + writable() + "save.json' '" + writable() + "save_x.data'").c_str()), 0);
    ASSERT_EQ(system((tool + " decode '" + writable() + "save_x.data' '" + writable() + "back.json'").c_str()), 0);
    rapidjson::Document save;
    save.Parse(testenv::readFile(writable() + "back.json").c_str());
    // Indexing with a member name needs an object, so a failed parse must stop the test here.
    ASSERT_TRUE(save.IsObject());
    EXPECT_STREQ(save["Player"]["1"]["name"].GetString(), "林晨");
}

// Asked for, the usage is the answer: standard output, exit 0; a call the tool cannot read gets
// it on standard error with exit 64; every refusal of pack and unpack says it is the tool's.
TEST_F(SampleDataTest, ToolHelpAndRefusalsSayWhatTheyAre) {
    const std::string tool = std::string(SM_BINARY_DIR) + "/Tools/datatool";
    const std::string dir = writable(), out = dir + "out.txt", err = dir + "err.txt";
    // The folder no_tables stays empty, which is the failure its case asks for.
    for (const char* folder : {"no_tables", "broken", "one"}) std::filesystem::create_directory(dir + folder);
    testenv::writeFile(dir + "broken/Hunshi.json", "{\"columns\": [");
    // This table is complete and can be packed, so the case that uses it fails only because its
    // output folder does not exist.
    testenv::writeFile(dir + "one/Notes.json", R"({"columns": ["keyId"], "rows": [{"keyId": 1}]})");
    testenv::writeFile(dir + "noise.data", "AAAA");
    // The usage must appear on exactly the stream named by the two flags: a help case expects it
    // on standard output and not on standard error, and a refusal on neither.
    struct Case {
        std::string args;
        int code;
        bool usageOut, usageErr;
        const char* said;  // on standard error after "datatool: ", when not the usage
    };
    const Case cases[] = {
        {"--help", 0, true, false, nullptr},
        {"-h", 0, true, false, nullptr},
        {"", 64, false, true, nullptr},
        {"frobnicate a b", 64, false, true, nullptr},
        {"pack '" + dir + "no_tables' '" + dir + "x.data'", 1, false, false, "no tables in "},
        {"pack '" + dir + "broken' '" + dir + "x.data'", 1, false, false, "Hunshi.json: "},
        {"pack '" + dir + "one' '" + dir + "no/such/x.data'", 1, false, false, "cannot write "},
        {"unpack '" + dir + "missing.data' '" + dir + "t'", 1, false, false, "cannot read "},
        {"unpack '" + dir + "noise.data' '" + dir + "t'", 1, false, false, "has no check value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const int status = system((tool + " " + c.args + " > '" + out + "' 2> '" + err + "'").c_str());
        // system returns a wait status and not the exit code itself. The code can be taken from it
        // only when the process ended by itself and not by a signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code);
        const std::string said = testenv::readFile(err), shown = testenv::readFile(out);
        // rfind with position 0 can only match at the very start, so a usage text that follows
        // other output does not count.
        EXPECT_EQ(shown.rfind("usage: datatool pack ", 0) == 0, c.usageOut) << shown;
        EXPECT_EQ(said.rfind("usage: datatool pack ", 0) == 0, c.usageErr) << said;
        // Cases that print the usage have no message of their own, and the checks below are for
        // refusals only.
        if (!c.said) continue;
        EXPECT_EQ(said.rfind("datatool: ", 0), 0u) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // A refusal keeps standard output empty, so a script that reads it never takes an error
        // for a result.
        EXPECT_EQ(shown, "");
    }
}

// An output that is one of the tool's inputs, however it is spelt, is refused before anything is
// written: every input keeps its bytes.
TEST_F(SampleDataTest, ToolNeverWritesOverItsInput) {
    const std::string tool = std::string(SM_BINARY_DIR) + "/Tools/datatool";
    const std::string dir = writable(), err = dir + "err.txt", tables = dir + "tables";
    const std::string sample = testenv::sampleResources() + "/Prototype.data";
    ASSERT_EQ(system((tool + " unpack '" + sample + "' '" + tables + "'").c_str()), 0);
    // Input for the encode case, which names this one file as both input and output.
    testenv::writeFile(dir + "x.json", R"({"a": 1})");
    testenv::writeFile(dir + "packed.data", testenv::readFile(sample));
    testenv::writeFile(dir + "Hunshi.json", testenv::readFile(sample));  // a packed file named as one of its tables
    // Writing through this link would change a table inside the folder being packed, although the
    // path itself lies outside it.
    std::filesystem::create_symlink(tables + "/Hunshi.json", dir + "link.json");
    struct Case {
        std::string args;
        std::string input;  // the file that must keep its bytes
        const char* said;
    };
    // The same input is reached directly, through "..", and through a link, so comparing path
    // texts would not be enough. New.json overwrites nothing but would join the tables of that
    // folder, so it is refused with a message of its own. The last case would unpack a table named
    // Hunshi onto the packed file it is read from.
    const Case cases[] = {
        {"pack '" + tables + "' '" + tables + "/Hunshi.json'", tables + "/Hunshi.json", "is the input "},
        {"pack '" + tables + "' '" + tables + "/../tables/Hunshi.json'", tables + "/Hunshi.json", "is the input "},
        {"pack '" + tables + "' '" + dir + "link.json'", tables + "/Hunshi.json", "is the input "},
        {"pack '" + tables + "' '" + tables + "/New.json'", tables + "/Hunshi.json",
         "lies in the tables folder "},
        {"encode '" + dir + "x.json' '" + dir + "x.json'", dir + "x.json", "is the input "},
        {"decode '" + dir + "packed.data' '" + dir + "packed.data'", dir + "packed.data", "is the input "},
        {"unpack '" + dir + "Hunshi.json' '" + dir + "'", dir + "Hunshi.json", "is the input "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Taken anew for each case, right before the tool runs, so the comparison below sees only
        // what this call did.
        const std::string before = testenv::readFile(c.input);
        const int status = system((tool + " " + c.args + " 2> '" + err + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string said = testenv::readFile(err);
        EXPECT_EQ(said.rfind("datatool: ", 0), 0u) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // The exit code and message alone would not show that the refusal came before the first
        // write; the unchanged bytes do.
        EXPECT_EQ(testenv::readFile(c.input), before);
    }
    // The case with New.json compares another file of the folder, so that the new one was not
    // created has to be checked separately.
    EXPECT_FALSE(std::filesystem::exists(tables + "/New.json"));
}

// A file the tool cannot decode says why on standard error, by the game's own alphabet check.
TEST_F(SampleDataTest, ToolDecodeSaysWhyAFileDoesNotDecode) {
    // Exit code 1 stands for a file that cannot be descrambled at all, and 2 for one that
    // descrambles to something other than JSON.
    const std::string tool = std::string(SM_BINARY_DIR) + "/Tools/datatool";
    const std::string dir = writable();
    testenv::writeFile(dir + "readable.json", "{\"Player\": {}}\n");
    // The stray character follows four valid ones, so the message has to give its position counted
    // from 0, which is 4.
    testenv::writeFile(dir + "junk.data", "AAAA!AAA");
    // Base64-style text ends in two "=" at most, so three are refused by their number although
    // each is an accepted character.
    testenv::writeFile(dir + "padded.data", "AA===");
    testenv::writeFile(dir + "text.data", scrambleText("not json") + "\n");
    testenv::writeFile(dir + "good.data", scrambleText("{\"a\": 1}") + "\n");
    // Nothing but white space counts as empty and is not reported as a character outside the
    // alphabet.
    testenv::writeFile(dir + "blank.data", " \n");
    struct Case { const char* file; int code; const char* said; };
    // The empty name in the first case leaves just the folder's path, which is how the tool is
    // handed a folder.
    const Case cases[] = {
        {"", 1, "is a folder, not a scrambled file"},
        {"missing.data", 1, "cannot be read"},
        {"blank.data", 1, "is empty"},
        {"readable.json", 1, "byte 0 ('{') is outside the alphabet (it looks like readable JSON)"},
        {"junk.data", 1, "byte 4 ('!') is outside the alphabet"},
        {"padded.data", 1, "3 \"=\" at the end"},
        {"text.data", 2, "decodes, but not to JSON"},
        {"good.data", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string err = dir + "err.txt";
        // The decoded text is thrown away, since only the exit code and the message on standard
        // error are checked here.
        int status = system((tool + " decode '" + dir + c.file + "' > /dev/null 2> '" + err + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.code);
        const std::string said = testenv::readFile(err);
        // A successful decode must leave standard error empty, not merely end with 0.
        if (!c.said) {
            EXPECT_EQ(said, "");
            continue;
        }
        // The message must give the path as it was passed, so that a user who decodes several
        // files can tell which one failed.
        EXPECT_NE(said.find(std::string("datatool: ") + dir + c.file), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

}  // namespace
