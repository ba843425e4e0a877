/*
 * Covers the way of a save row from object to file and back, and the ownership of the objects
 * behind the rows. Targets encode themselves into a document, and the readers rebuild them,
 * falling back to defaults where a member is absent or unusable. SaveTargetRegistry maps a table
 * name to its file and to the factory that makes a target, while SaveTargetTables keeps live
 * targets by reference count. Factories outlast a single test, so the fixture removes them first;
 * FakeRow::live() shows whether the counted rows were freed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Data/Save/SaveDataJson.h"
#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveTargetRegistry.h"
#include "Data/Save/SaveTargetTables.h"
#include "SaveTestSupport.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

// One member of every kind, the masked holders included.
class AllKinds : public engine::Ref, public SaveDataTarget {
public:
    // Every name here has to match the one in encode. A reader that finds no member returns its
    // default without logging, so a mismatch shows up only as a wrong value.
    void decode(const rapidjson::Value& row) override {
        i = getJsonMember_Int(row, "i");
        f = getJsonMember_Float(row, "f");
        i64 = getJsonMember_Int64(row, "i64");
        submitTime = getJsonMember_Int64(row, "submitTime");
        text = getJsonMember_String(row, "text");
        acInt = getJsonMember_Int(row, "acInt");
        acFloat = getJsonMember_Float(row, "acFloat");
        acInt64 = getJsonMember_Int64(row, "acInt64");
        intMap = getJsonMember_ValueMap(row, "intMap");
        acIntMap = getJsonMember_AntValueMap(row, "acIntMap");
        // The reader returns masked floats, so the plain map is filled entry by entry through
        // their conversion. It is cleared first because decoding into a used object would
        // otherwise keep old keys.
        auto fm = getJsonMember_AntFloatValueMap(row, "floatMap");
        floatMap.clear();
        for (auto& kv : fm) floatMap[kv.first] = kv.second;
        acFloatMap = getJsonMember_AntFloatValueMap(row, "acFloatMap");
        list = getJsonMember_ValueVector(row, "list");
        acList = getJsonMember_AntValueVector(row, "acList");
        // Null when the member is absent or no object. The key then becomes -1, which differs from
        // the 0 a new object starts with.
        const rapidjson::Value* n = getJsonMember_Object(row, "nested");
        nestedKey = n ? getJsonMember_Int(*n, "keyId", -1) : -1;
    }
    // The document is handed to every call because rapidjson values take their memory from a
    // document's allocator.
    void encode(rapidjson::Value& row, rapidjson::Document& d) override {
        setJsonMember(row, "i", i, d);
        setJsonMember(row, "f", f, d);
        setJsonMember(row, "i64", i64, d);
        setJsonMember(row, "submitTime", submitTime, d);
        setJsonMember(row, "text", text, d);
        setJsonMember(row, "acInt", acInt, d);
        setJsonMember(row, "acFloat", acFloat, d);
        setJsonMember(row, "acInt64", acInt64, d);
        setJsonMember(row, "intMap", intMap, d);
        setJsonMember(row, "acIntMap", acIntMap, d);
        setJsonMember(row, "floatMap", floatMap, d);
        setJsonMember(row, "acFloatMap", acFloatMap, d);
        setJsonMember(row, "list", list, d);
        setJsonMember(row, "acList", acList, d);
        // The reference points into the row's own member storage, which rapidjson may move when a
        // member is added. Fill the nested object before adding anything else to the row.
        rapidjson::Value& n = getJsonMember(row, "nested", rapidjson::Value(rapidjson::kObjectType), d);
        setJsonMember(n, "keyId", nestedKey, d);
    }

    int i = 0;
    float f = 0;
    long long i64 = 0;
    int64_t submitTime = 0;
    std::string text;
    ACInt acInt;
    ACFloat acFloat;
    ACInt64 acInt64;
    std::map<int, int> intMap;
    std::map<int, ACInt> acIntMap;
    std::map<int, float> floatMap;
    std::map<int, ACFloat> acFloatMap;
    std::vector<int> list;
    std::vector<ACInt> acList;
    int nestedKey = 0;
};

// Members are written in stored order and without spaces, so comparing the string checks their
// order too.
std::string compact(const rapidjson::Value& v) {
    rapidjson::StringBuffer b;
    rapidjson::Writer<rapidjson::StringBuffer> w(b);
    v.Accept(w);
    return b.GetString();
}

// Parse copies the strings into the document, so the result does not depend on the text staying
// alive.
rapidjson::Document parse(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str());
    return d;
}

class SaveDataTargetTest : public testenv::EngineTest {
protected:
    // The registry a fresh process has: a game played earlier in this process joined its tables, as each
    // log-in does again.
    void SetUp() override {
        testenv::EngineTest::SetUp();
        // The list of names does not shrink as factories go, so it can be walked while they are
        // removed; a table with no factory may be unregistered as well.
        for (const std::string& table : SaveTargetRegistry::tableNames()) SaveTargetRegistry::unregisterFactory(table);
    }
};

TEST_F(SaveDataTargetTest, EveryMemberKindSurvivesTheFile) {
    AllKinds a;
    a.i = INT_MIN;
    a.f = 0.1f;
    // This is 2^53 + 1; a detour through double would bring it back as 9007199254740992.
    a.i64 = 9007199254740993LL;  // not exact in a double
    a.submitTime = 1700000000123;
    a.text = "林晨 \"quoted\" \\ 空格";
    a.acInt = INT_MAX;
    a.acFloat = -2.5e-7f;
    a.acInt64 = -(1LL << 62);
    // Keys become JSON member names, so a negative one has to survive as text and be parsed back.
    a.intMap = {{3, 30}, {-1, -10}, {2, 20}};
    a.acIntMap = {{7, 70}};
    // One third has no finite binary or decimal form, so the text must carry enough digits to give
    // the same float again.
    a.floatMap = {{1, 1.25f}, {2, 1.0f / 3.0f}};
    a.acFloatMap = {{5, 99.5f}};
    // The repeated 5 and the unsorted values show that a list keeps duplicates and order.
    a.list = {5, -1, 5, 0};
    a.acList = {ACInt(1), ACInt(2)};
    a.nestedKey = 250001;

    SaveTargetTables reg;
    reg.add("Player", 10001, &a);
    SaveDataJson out;
    out.encodeAllTargets(reg);
    std::string file = out.renderText();
    reg.clear();

    std::string text;
    rapidjson::Document doc;
    // Asserted rather than expected, because indexing a document that lacks these members below
    // would trip rapidjson's own assertion.
    ASSERT_EQ(SaveDataJson::readFileText(file, true, &text, &doc), SaveDataJson::ReadState::Loaded);
    AllKinds b;
    b.decode(doc["Player"]["10001"]);
    EXPECT_EQ(b.i, a.i);
    EXPECT_EQ(b.f, a.f);
    EXPECT_EQ(b.i64, a.i64);
    EXPECT_EQ(b.submitTime, a.submitTime);
    EXPECT_EQ(b.text, a.text);
    EXPECT_EQ(int(b.acInt), INT_MAX);
    EXPECT_EQ(float(b.acFloat), -2.5e-7f);
    EXPECT_EQ((long long)b.acInt64, -(1LL << 62));
    EXPECT_EQ(b.intMap, a.intMap);
    // The size is checked before the lookup, since operator[] on a map adds a missing key with a
    // default value.
    ASSERT_EQ(b.acIntMap.size(), 1u);
    EXPECT_EQ(int(b.acIntMap[7]), 70);
    EXPECT_EQ(b.floatMap, a.floatMap);
    EXPECT_EQ(float(b.acFloatMap[5]), 99.5f);
    EXPECT_EQ(b.list, a.list);
    ASSERT_EQ(b.acList.size(), 2u);
    EXPECT_EQ(int(b.acList[1]), 2);
    EXPECT_EQ(b.nestedKey, 250001);
}

TEST_F(SaveDataTargetTest, MapsAreWrittenInAscendingKeyOrderAndReencodingReplaces) {
    rapidjson::Document d;
    d.SetObject();
    rapidjson::Value row(rapidjson::kObjectType);
    std::map<int, int> m = {{3, 0}, {1, 0}, {2, 0}};
    std::vector<int> list = {1, 2};
    // The second round finds all three members already there. rapidjson's AddMember does not look
    // for an equal name, so the setter has to replace the value, or "m" would appear twice; a list
    // that was extended would read [1,2,1,2].
    for (int round = 0; round < 2; ++round) {
        SaveDataTarget::setJsonMember(row, "m", m, d);
        SaveDataTarget::setJsonMember(row, "l", list, d);
        SaveDataTarget::setJsonMember(row, "n", 4, d);
    }
    EXPECT_EQ(compact(row), R"({"m":{"1":0,"2":0,"3":0},"l":[1,2],"n":4})");
}

// Each case: a row as a damaged or older file may hold it, and what the reader gives.
TEST_F(SaveDataTargetTest, SingleValueReadersCheckPresenceAndKind) {
    // The flag separates two kinds of fallback: a missing member gives the default silently, while
    // one that is present but unusable is logged as well.
    struct Case {
        const char* row;
        std::function<std::string(const rapidjson::Value&)> read;
        std::string expected;
        bool logs;
    };
    // The default 7 occurs in none of the rows, so a fallback cannot be mistaken for a value read.
    auto readInt = [](const rapidjson::Value& r) { return std::to_string(SaveDataTarget::getJsonMember_Int(r, "x", 7)); };
    auto readI64 = [](const rapidjson::Value& r) {
        return std::to_string(SaveDataTarget::getJsonMember_Int64(r, "x", 7));
    };
    auto readF = [](const rapidjson::Value& r) {
        return std::to_string(SaveDataTarget::getJsonMember_Float(r, "x", 7.0f));
    };
    auto readS = [](const rapidjson::Value& r) { return SaveDataTarget::getJsonMember_String(r, "x", "dflt"); };
    auto readO = [](const rapidjson::Value& r) {
        return std::string(SaveDataTarget::getJsonMember_Object(r, "x") ? "obj" : "null");
    };
    // A number counts as an int when it has no fraction and fits: 5.0 gives 5, 5.5 gives the
    // default. 3000000000 is above 2147483647, so the int reader refuses it and the 64-bit one
    // takes it. A row that is an array is treated as having no members.
    const Case cases[] = {
        {R"({})", readInt, "7", false},
        {R"({"x":5})", readInt, "5", false},
        {R"({"x":5.0})", readInt, "5", false},
        {R"({"x":5.5})", readInt, "7", true},
        {R"({"x":"5"})", readInt, "7", true},
        {R"({"x":null})", readInt, "7", true},
        {R"({"x":3000000000})", readInt, "7", true},
        {R"([1,2])", readInt, "7", false},
        {R"({"x":3000000000})", readI64, "3000000000", false},
        {R"({"x":true})", readI64, "7", true},
        {R"({"x":2})", readF, std::to_string(2.0f), false},
        {R"({"x":[2]})", readF, std::to_string(7.0f), true},
        {R"({"x":"名"})", readS, "名", false},
        {R"({"x":12})", readS, "dflt", true},
        {R"({"x":{}})", readO, "obj", false},
        {R"({"x":[]})", readO, "null", true},
        {R"({})", readO, "null", false},
    };
    for (const auto& c : cases) {
        // The sink collects across cases, so a line left by an earlier one would make a quiet case
        // look logged.
        engine::logSink().clear();
        rapidjson::Document d = parse(c.row);
        EXPECT_EQ(c.read(d), c.expected) << c.row;
        EXPECT_EQ(!engine::logSink().lines().empty(), c.logs) << c.row;
    }
}

TEST_F(SaveDataTargetTest, ContainerReadersDropBadEntriesAndKeepTheRest) {
    rapidjson::Document d = parse(
        R"({"m":{"1":10,"a":1,"2":"x","-4":40,"99999999999":1,"3":1.5},"l":[1,"2",3,null,4.0],"bad":5,"fm":{"1":0.5,"2":"h"}})");
    // Keys "a" and "99999999999" are no ints, and the values "x" and 1.5 are not whole numbers,
    // which leaves two entries of six.
    EXPECT_EQ(SaveDataTarget::getJsonMember_ValueMap(d, "m"), (std::map<int, int>{{-4, 40}, {1, 10}}));
    // Dropped entries leave no gap, so positions shift: the 3 moves from index 2 to index 1.
    EXPECT_EQ(SaveDataTarget::getJsonMember_ValueVector(d, "l"), (std::vector<int>{1, 3, 4}));
    // A member of the wrong kind gives an empty container, the same as a missing one.
    EXPECT_TRUE(SaveDataTarget::getJsonMember_ValueMap(d, "bad").empty());
    EXPECT_TRUE(SaveDataTarget::getJsonMember_ValueVector(d, "bad").empty());
    EXPECT_TRUE(SaveDataTarget::getJsonMember_ValueMap(d, "missing").empty());
    EXPECT_TRUE(SaveDataTarget::getJsonMember_AntValueVector(d, "missing").empty());
    auto fm = SaveDataTarget::getJsonMember_AntFloatValueMap(d, "fm");
    ASSERT_EQ(fm.size(), 1u);
    EXPECT_EQ(float(fm[1]), 0.5f);
}

TEST_F(SaveDataTargetTest, KeyIdsAreStrictDecimalInts) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The whole text must be the number: a leading space or plus sign, trailing letters or a lone
    // minus refuse it. 2147483648 is one past the largest int and is refused rather than wrapped.
    const Case cases[] = {{"0", true, 0},        {"-5", true, -5},          {"10001", true, 10001},
                          {"2147483647", true, INT_MAX}, {"2147483648", false, 0}, {"", false, 0},
                          {"-", false, 0},       {"12a", false, 0},         {" 1", false, 0},
                          {"+1", false, 0},      {"abc", false, 0}};
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(SaveDataTarget::parseKeyId(c.text, &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// Reference counted but without the save interface, which both the factory path and the tables
// must turn down.
class NotATarget : public engine::Ref {};

TEST_F(SaveDataTargetTest, FactoryRegistryKnowsOnlyTheSaveTables) {
    // The fixture has just removed the factories, so this counts known tables, not joined ones.
    // Adding a save table means changing the number.
    EXPECT_EQ(SaveTargetRegistry::tableNames().size(), 14u);
    // Names are matched whole: OrderMark does not follow Order into its file, and Hunshi2 belongs
    // to none.
    EXPECT_EQ(SaveTargetRegistry::fileOfTable("OrderMark"), SaveTargetRegistry::File::Game);
    EXPECT_EQ(SaveTargetRegistry::fileOfTable("Order"), SaveTargetRegistry::File::Order);
    EXPECT_EQ(SaveTargetRegistry::fileOfTable("Hunshi"), SaveTargetRegistry::File::Game);
    EXPECT_EQ(SaveTargetRegistry::fileOfTable("Hunshi2"), SaveTargetRegistry::File::None);

    EXPECT_FALSE(SaveTargetRegistry::registerClass<savetest::FakeRow>("Players"));
    EXPECT_TRUE(engine::logSink().contains("Players"));
    EXPECT_EQ(SaveDataTarget::createSaveDataTarget("Players", 1), nullptr);
    EXPECT_EQ(SaveDataTarget::createSaveDataTarget("Item", 1), nullptr);  // known, not joined

    // Task-like tables refuse ids their data table does not know.
    ASSERT_TRUE(SaveTargetRegistry::registerFactory(
        "MainTask", [](int id) -> engine::Ref* { return id == 1 ? new savetest::FakeRow(id) : nullptr; }));
    EXPECT_EQ(SaveDataTarget::createSaveDataTarget("MainTask", 2), nullptr);
    engine::Ref* made = SaveDataTarget::createSaveDataTarget("MainTask", 1);
    ASSERT_NE(made, nullptr);
    // The object arrives with the single reference it was created with, and the caller owns it and
    // has to release it.
    EXPECT_EQ(made->getReferenceCount(), 1u);
    made->release();

    ASSERT_TRUE(SaveTargetRegistry::registerFactory("Money", [](int) -> engine::Ref* { return new NotATarget; }));
    EXPECT_EQ(SaveDataTarget::createSaveDataTarget("Money", 1), nullptr);

    SaveTargetRegistry::unregisterFactory("MainTask");
    SaveTargetRegistry::unregisterFactory("Money");
    EXPECT_FALSE(SaveTargetRegistry::hasFactory("MainTask"));
    EXPECT_EQ(savetest::FakeRow::live(), 0);
}

TEST_F(SaveDataTargetTest, RegistryHoldsOneReferenceAndReleasesOnReplace) {
    SaveTargetTables reg;
    auto* a = new savetest::FakeRow(1);
    auto* b = new savetest::FakeRow(2);
    NotATarget stranger;
    EXPECT_TRUE(reg.add("Item", 5, a));
    EXPECT_FALSE(reg.add("Item", 6, &stranger));
    // One reference belongs to the test and one to the tables. After the release below, the tables
    // alone keep the row alive, so replacing it frees it.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    a->release();
    EXPECT_TRUE(reg.add("Item", 5, b));  // the first one is released here
    b->release();
    EXPECT_EQ(savetest::FakeRow::live(), 1);
    EXPECT_EQ(static_cast<savetest::FakeRow*>(reg.get("Item", 5))->version, 2);

    // The 42 is a marker: asking for a table without rows leaves the vector as it was, while a
    // table with rows replaces the content, giving 5 alone.
    std::vector<int> keys = {42};
    reg.keyIds("Hunshi", keys);
    EXPECT_EQ(keys, std::vector<int>{42});
    // Removing from an empty table, or an id the table lacks, does nothing and leaves row 5 in
    // place.
    reg.remove("Hunshi", 1);
    reg.remove("Item", 99);
    reg.keyIds("Item", keys);
    EXPECT_EQ(keys, std::vector<int>{5});
    reg.remove("Item", 5);
    EXPECT_EQ(savetest::FakeRow::live(), 0);
}

}  // namespace
