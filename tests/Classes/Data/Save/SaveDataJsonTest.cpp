/*
 * Writes save files and tables of rows, then checks what SaveDataJson makes of them. Reading goes
 * from a file's bytes through initSaveJson to a ReadState and a document that the table queries
 * search; writing goes from a SaveTargetTables through a document, or straight to text, and both
 * ways must give the same result. The tables hold references to rows the tests own, so they are
 * cleared while those rows still exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Base/Util/Scramble.h"
#include "Data/Save/SaveDataJson.h"
#include "Data/Save/SaveTargetTables.h"
#include "SaveTestSupport.h"
#include "TestEnv.h"
#include "engine/Log.h"

namespace {

using ReadState = SaveDataJson::ReadState;
using savetest::FakeRow;

class SaveDataJsonTest : public testenv::EngineTest {
protected:
    // Takes a bare file name, as initSaveJson does; both resolve it against the writable folder.
    void put(const std::string& name, const std::string& content) { testenv::writeFile(writable() + name, content); }
};

TEST_F(SaveDataJsonTest, ReadsOnlyWholeFilesOfItsOwnFormat) {
    // Scrambled without a check value behind it, so the damaged cases must be recognised from the
    // word or its JSON alone.
    const std::string good = scrambleText(R"({"Item":{"3":{"count":4}}})");
    struct Case {
        const char* what;
        std::string content;
        ReadState state;
    };
    // Blank content counts as no save, while content that does not open as one scrambled JSON
    // object is damage. The foreign bytes are given a length of 10 because a plain literal would
    // end at their first zero byte. The deep nesting needs a parser that does not recurse per
    // level, as 100,000 nested calls could exhaust the stack.
    const Case cases[] = {
        {"empty", "", ReadState::Absent},
        {"white space only", " \n\t \r\n", ReadState::Absent},
        {"whole", good, ReadState::Loaded},
        {"line end after", good + "\n", ReadState::Loaded},
        {"white space around", "  " + good + " \n", ReadState::Loaded},
        {"truncated", good.substr(0, good.size() / 2), ReadState::Damaged},
        {"cut by one", good.substr(0, good.size() - 1), ReadState::Damaged},
        {"foreign bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10), ReadState::Damaged},
        {"plain JSON", R"({"Item":{}})", ReadState::Damaged},
        {"scrambled array", scrambleText("[1,2]"), ReadState::Damaged},
        {"scrambled garbage", scrambleText("{\"Item\":"), ReadState::Damaged},
        {"scrambled trailing junk", scrambleText("{} x"), ReadState::Damaged},
        {"scrambled nothing", "====", ReadState::Damaged},
        {"100,000 unclosed [", scrambleText("{\"Item\":" + std::string(100000, '[')), ReadState::Damaged},
        {"100,000 nested [ beside the rows",
         scrambleText("{\"Item\":{\"3\":{\"count\":4}},\"Deep\":" + std::string(100000, '[') +
                      std::string(100000, ']') + "}"),
         ReadState::Loaded},
    };
    for (const auto& c : cases) {
        put("save_u.data", c.content);
        SaveDataJson json;
        json.initSaveJson("save_u.data");
        EXPECT_EQ(json.getReadState(), c.state) << c.what;
        EXPECT_EQ(json.isSaveExsit(), c.state == ReadState::Loaded) << c.what;
        // Holds for absent and damaged files too, so a query can search the document without
        // looking at the state first.
        EXPECT_TRUE(json.getDocument().IsObject()) << c.what;
        if (c.state == ReadState::Loaded) {
            EXPECT_EQ(json.getSaveValue("Item", 3, "count").asInt(), 4) << c.what;
        }
    }
    SaveDataJson missing;
    missing.initSaveJson("save_none.data");
    EXPECT_EQ(missing.getReadState(), ReadState::Absent);
    EXPECT_EQ(missing.getPath(), writable() + "save_none.data");
}

TEST_F(SaveDataJsonTest, FileIsOneCompactScrambledWordWithTablesInNameOrder) {
    FakeRow a(1), b(2), c(3);
    SaveTargetTables reg;
    // Added out of name order, so the order in the file cannot come from the order of the calls.
    reg.add("Player", 10001, &a);
    reg.add("Hunshi", -5, &b);
    reg.add("Item", 7, &c);
    reg.replaceTable("Money", {});  // an empty table leaves no member
    SaveDataJson json;
    json.bindFile("save_u.data");
    ASSERT_TRUE(json.saveAllTargets(reg));
    std::string file = testenv::readFile(writable() + "save_u.data");
    // White space ends the word for a reader, and more text after it makes the save damaged.
    EXPECT_EQ(file.find_first_of(" \t\r\n"), std::string::npos);

    bool ok = false;
    // Descrambling stops at the "=" that starts the check value, so the sealed file can be passed
    // in whole.
    std::string text = descrambleText(file, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(text.find_first_of(" \t\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Money"), std::string::npos);
    EXPECT_LT(text.find("\"Hunshi\""), text.find("\"Item\""));
    EXPECT_LT(text.find("\"Item\""), text.find("\"Player\""));
    EXPECT_NE(text.find(R"("-5":{"version":2)"), std::string::npos);

    SaveDataJson back;
    back.initSaveJson("save_u.data");
    std::vector<std::string> tables;
    back.getSaveTableNames(tables);
    EXPECT_EQ(tables, (std::vector<std::string>{"Hunshi", "Item", "Player"}));
    std::vector<int> keys;
    back.getSaveTableKeyIds("Hunshi", keys);
    EXPECT_EQ(keys, std::vector<int>{-5});
    std::vector<std::string> columns;
    back.getSaveTableColumnNames("Item", columns);
    EXPECT_EQ(columns, (std::vector<std::string>{"version", "name", "payload"}));
    EXPECT_EQ(back.getSaveValue("Player", 10001, "name").asString(), "");
    // The payload is a sequence, not a single number, so asking for an int gives -1, just as row 4
    // does, which the table lacks.
    EXPECT_EQ(back.getSaveValue("Player", 10001, "payload").asInt(), -1);
    EXPECT_EQ(back.getSaveValue("Player", 4, "version").asInt(), -1);
    reg.clear();
}

TEST_F(SaveDataJsonTest, EachSaveStartsFromAnEmptyDocument) {
    FakeRow a(1), b(2);
    SaveTargetTables reg;
    reg.add("Item", 1, &a);
    reg.add("Money", 2, &b);
    SaveDataJson json;
    json.encodeAllTargets(reg);
    const std::string first = json.renderText();
    // Encoding again without a change must give the same text; members left from the first pass
    // would appear twice or keep removed rows alive.
    json.encodeAllTargets(reg);
    EXPECT_EQ(json.renderText(), first);

    // This was the table's last row, so the whole table has to vanish although the previous pass
    // wrote it.
    reg.remove("Money", 2);
    json.encodeAllTargets(reg);
    bool ok = false;
    EXPECT_EQ(descrambleText(json.renderText(), &ok).find("Money"), std::string::npos);

    // A save that outgrows the memory the last one used renders as a fresh document does.
    std::vector<std::unique_ptr<FakeRow>> many;
    for (int i = 0; i < 3000; ++i) {
        many.push_back(std::make_unique<FakeRow>(i));
        reg.add("Item", 100 + i, many.back().get());
    }
    // The first round makes the used document grow, the second runs on the memory it has grown to.
    for (int round = 0; round < 2; ++round) {
        json.encodeAllTargets(reg);
        SaveDataJson fresh;
        fresh.encodeAllTargets(reg);
        EXPECT_EQ(json.renderText(), fresh.renderText()) << round;
    }
    // The rows in many are declared after reg and so are destroyed before it; the tables must let
    // go of them here.
    reg.clear();
}

// A row that is no object once encoded: written as an empty one.
class ScalarRow : public engine::Ref, public SaveDataTarget {
public:
    void decode(const rapidjson::Value&) override {}
    void encode(rapidjson::Value& row, rapidjson::Document&) override { row.SetInt(5); }
};

TEST_F(SaveDataJsonTest, TheStreamedSaveIsTheDocumentsTextForEveryShape) {
    FakeRow small(3), big(4);
    big.payload.assign(40000, 123456789);  // beyond the memory kept from row to row
    // The quote and the line end need escaping and the name has multi-byte characters, so the long
    // string is more than a plain copy.
    big.name = std::string(20000, 'x') + "林晨\"\n";
    ScalarRow scalar;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, SaveDataTarget*>> rows;  // table, target
    };
    const Case cases[] = {
        {"nothing", {}},
        {"one row", {{"Player", &small}}},
        {"a row bigger than the kept memory between two small ones", {{"Item", &small}, {"Item", &big}, {"Money", &small}}},
        {"a row that is no object", {{"Player", &scalar}, {"Item", &small}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveTargetTables reg;
        int key = 1;
        // Ref and SaveDataTarget are separate bases of a row, so only a dynamic_cast gets from one
        // to the other. The running key gives the same small row ids 1 and 3, with the big one
        // between them as 2.
        for (const auto& r : c.rows) reg.add(r.first, key++, dynamic_cast<engine::Ref*>(r.second));
        for (bool encoded : {true, false}) {
            SaveDataJson document, streamed;
            document.setEncoded(encoded);
            streamed.setEncoded(encoded);
            document.encodeAllTargets(reg);
            const std::string expected = document.renderText();
            EXPECT_EQ(streamed.renderAllTargets(reg), expected);
            EXPECT_EQ(streamed.renderAllTargets(reg), expected);  // and again on the kept memory
        }
        reg.clear();
    }
}

TEST_F(SaveDataJsonTest, RowsAndTablesOfTheWrongShapeAreNotHandedOut) {
    put("save_u.data", scrambleText(R"({"Item":{"1":5,"x":{},"2":{"count":1}},"Money":[1],"Hunshi":{}})"));
    SaveDataJson json;
    json.initSaveJson("save_u.data");
    ASSERT_EQ(json.getReadState(), ReadState::Loaded);
    std::vector<int> keys;
    json.getSaveTableKeyIds("Item", keys);
    // Ids are taken from the member names alone, so row 1 is listed though its value is the number
    // 5; asking for the row itself then gives null. The name "x" is no id and is logged and left
    // out.
    EXPECT_EQ(keys, (std::vector<int>{1, 2}));
    EXPECT_TRUE(engine::logSink().contains("\"x\""));
    EXPECT_EQ(json.getSaveTableColumnValue("Item", 1), nullptr);
    EXPECT_NE(json.getSaveTableColumnValue("Item", 2), nullptr);
    // The vector still holds 1 and 2 from the table before, which would hide whether Money adds
    // anything.
    keys.clear();
    json.getSaveTableKeyIds("Money", keys);
    EXPECT_TRUE(keys.empty());
    std::vector<std::string> columns;
    json.getSaveTableColumnNames("Hunshi", columns);
    json.getSaveTableColumnNames("Money", columns);
    EXPECT_TRUE(columns.empty());
}

}  // namespace
