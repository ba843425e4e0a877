/*
 * Checks how one row of loosely typed cells becomes a typed record: which class a table name
 * selects, what the manifest lists, how each kind of column reads its cell, and what a record
 * writes to the log. The conversion tests put a single cell in a row, build a record straight from
 * it and compare one getter, with no store or data file involved. The log test reads a sink shared
 * by the whole process, so it clears the sink before each record writes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "Data/Prototype/PrototypeRecords.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

using engine::Value;

// Every column but the one given is absent from the row, so the record must also construct with
// the rest missing.
PrototypeRow rowWith(const char* column, Value v) {
    PrototypeRow row;
    row.emplace(column, std::move(v));
    return row;
}

TEST(PrototypeFactory, SelectsTheClassByExactTableName) {
    PrototypeRow row;
    // Case and a trailing space count: "hunshi" and "Hunshi " select nothing, and neither does a
    // table without a record class.
    for (const char* name : {"Constant", "", "hunshi", "FightRank", "Hunshi "})
        EXPECT_EQ(PrototypeData::createDataByTableName(name, row), nullptr) << name;
    PrototypeData* record = PrototypeData::createDataByTableName("Hunshi", row);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(dynamic_cast<HunshiData*>(record), nullptr);
    // The caller receives the one reference and must release it.
    EXPECT_EQ(record->getReferenceCount(), 1u);
    record->release();
}

TEST(PrototypeFactory, ManifestHasEveryTableOnceWithAKeyId) {
    const auto& manifest = PrototypeData::getTableManifest();
    // This total and the column total after the loop are pinned, so adding or removing a table or
    // column means updating them here.
    EXPECT_EQ(manifest.size(), 73u);
    size_t columns = 0;
    std::set<std::string> names;
    for (const auto& t : manifest) {
        EXPECT_TRUE(names.insert(t.tableName).second) << t.tableName;
        EXPECT_EQ(std::string(t.className), std::string(t.tableName) + "Data");
        std::set<std::string> seen;
        bool hasKeyId = false;
        for (const auto& c : t.columns) {
            EXPECT_TRUE(seen.insert(c.name).second) << t.tableName << "." << c.name;
            hasKeyId |= std::string(c.name) == "keyId" && c.kind == PrototypeColumnKind::INT;
        }
        EXPECT_TRUE(hasKeyId) << t.tableName;
        columns += t.columns.size();
        // An empty row must still give a record for each listed table.
        PrototypeRow row;
        PrototypeData* record = PrototypeData::createDataByTableName(t.tableName, row);
        ASSERT_NE(record, nullptr) << t.tableName;
        record->release();
    }
    EXPECT_EQ(columns, 543u);
}

// Numbers lose their fraction toward zero. Text is read as blanks, a sign and digits up to the
// first other character, so "  -7x" gives -7 and "abc" gives 0. Values too large stop at INT_MAX
// instead of wrapping.
TEST(PrototypeKinds, IntCells) {
    struct Case {
        Value cell;
        int expected;
    } cases[] = {
        {Value(42), 42},          {Value(2.9), 2},          {Value(-2.9), -2},          {Value("12ab"), 12},
        {Value("abc"), 0},        {Value("  -7x"), -7},     {Value("+3"), 3},           {Value(""), 0},
        {Value(1e12), INT_MAX},   {Value("99999999999"), INT_MAX},                       {Value(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(HunshouLevelData(rowWith("year", c.cell)).getYear(), c.expected) << c.cell.getDescription();
}

// The longest decimal start of the text counts: "1.5e1x" is 15, and an exponent without digits is
// dropped, so "2e" is 2. Hex, "inf" and "nan", which strtof would accept, must not be read as
// such.
TEST(PrototypeKinds, FloatCells) {
    struct Case {
        Value cell;
        float expected;
    } cases[] = {{Value(1.25), 1.25f}, {Value(3), 3.f},        {Value("1.5e1x"), 15.f}, {Value(" -0.5"), -0.5f},
                 {Value("x"), 0.f},      {Value("0x10"), 0.f},   {Value("inf"), 0.f},     {Value("nan"), 0.f},
                 {Value("2e"), 2.f},     {Value("3e+x"), 3.f},   {Value("+4.5E-1"), 0.45f}, {Value("-"), 0.f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(HammerItemData(rowWith("scoreRate", c.cell)).getScoreRate(), c.expected) << c.cell.getDescription();
}

TEST(PrototypeKinds, StringCells) {
    struct Case {
        Value cell;
        const char* expected;
    } cases[] = {{Value("魂师"), "魂师"}, {Value(-12), "-12"}, {Value(2.5), "2.5"}, {Value(0.1), "0.1"}, {Value(), ""}};
    for (const auto& c : cases) EXPECT_EQ(SoundData(rowWith("name", c.cell)).getName(), c.expected);
}

// Each piece between commas is read like an int cell and an empty piece is 0, so "7," gives {7, 0}
// and an empty cell gives {0}, not an empty list.
TEST(PrototypeKinds, IntListCells) {
    struct Case {
        Value cell;
        std::vector<int> expected;
    } cases[] = {
        {Value("1,2,3"), {1, 2, 3}}, {Value(""), {0}},        {Value("4,,5"), {4, 0, 5}}, {Value("7,"), {7, 0}},
        {Value(9), {9}},             {Value(" 1, 2"), {1, 2}}, {Value(), {0}},           {Value("-1,x"), {-1, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(InitData(rowWith("roleIds", c.cell)).getRoleIds(), c.expected);
}

// Only an array or object is kept. A bare "5", though valid JSON, reads as null, as do broken text
// and a number cell.
TEST(PrototypeKinds, JsonCells) {
    struct Case {
        Value cell;
        bool isArray;
        bool isNull;
    } cases[] = {
        {Value("[[1,2],[3]]"), true, false}, {Value("{\"a\":1}"), false, false}, {Value(""), false, true},
        {Value("5"), false, true},           {Value("[1,"), false, true},        {Value(5), false, true},
    };
    for (const auto& c : cases) {
        FightFormationData record(rowWith("positionDatas", c.cell));
        EXPECT_EQ(record.getPositionDatas().IsArray(), c.isArray) << c.cell.getDescription();
        EXPECT_EQ(record.getPositionDatas().IsNull(), c.isNull) << c.cell.getDescription();
    }
    FightFormationData record(rowWith("positionDatas", Value("[[2,5],[1]]")));
    EXPECT_EQ(record.getPositionDatas()[0][1].GetInt(), 5);
}

TEST(PrototypeRecord, LogDescriptionWritesScalarColumnsInGetterOrder) {
    engine::logSink().clear();
    PrototypeRow row{{"texture", Value("attr_1.png")}, {"name", Value("生命")}, {"keyId", Value(1)}};
    AttributeTypeData(row).logDescription();
    // The whole log is compared, so an extra line or another order fails.
    EXPECT_EQ(engine::logSink().lines(),
              (std::vector<std::string>{"**********AttributeTypeData***********", "_texture = attr_1.png", "_name = 生命",
                                        "_keyId = 1", "**********DATA_LOG_END***********"}));
    engine::logSink().clear();
    PrototypeRow hammer{{"effect", Value(1)}, {"name", Value("h")}, {"scoreRate", Value(1.5)}, {"keyId", Value(2)}};
    HammerItemData(hammer).logDescription();
    // Floats are written with two decimals, 1.5 as 1.50.
    EXPECT_TRUE(engine::logSink().hasLine("_scoreRate = 1.50"));
    engine::logSink().clear();
    InitData(PrototypeRow{}).logDescription();  // lists are left out
    EXPECT_FALSE(engine::logSink().contains("_roleIds"));
    // A column missing from the row still gets its line, with the fallback value.
    EXPECT_TRUE(engine::logSink().hasLine("_duanzaoLevel = 0"));
}

}  // namespace
