/*
 * Checks the way from a scrambled file to usable data: the base64 codec with its own alphabet, the
 * JSON table reader that descrambles and parses, and the text lookup with its name and word lists.
 * Tests write files into a temporary folder set as the resource root, then read them back by bare
 * name. Files that cannot be used are expected to yield empty results and an entry in a shared
 * list of damaged files. That list and the text singleton outlive a single read, so tests clear
 * them around their checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/Util/JsonFileReader.h"
#include "Base/Util/Scramble.h"
#include "Base/Util/TextUtil.h"
#include "TestEnv.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

class ScrambledJsonTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        testenv::EngineTest::SetUp();
        root = testenv::makeTempDir("json");
        engine::FileUtils::getInstance()->setResourceRoot(root);
    }
    // The path is plain concatenation, so the file lands inside the folder only if root ends in a
    // separator.
    void put(const std::string& name, const std::string& text) { testenv::writeFile(root + name, text); }
    std::string root;
};

TEST(ScrambleAlphabet, HasSixtyFourDistinctCharactersWithoutPadding) {
    std::string a = kScrambleAlphabet;
    ASSERT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find('='), std::string::npos);
    // std::unique compares neighbours alone, so the characters are sorted first to bring equal
    // ones together.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(std::unique(a.begin(), a.end()), a.end());
}

TEST(ScrambleCodec, EncodingLengthsAndPadding) {
    struct Case { std::string in; size_t len; std::string tail; };
    // Three bytes become four characters, and an incomplete group is filled up with "=". So "abcd"
    // is one full group plus a single byte: 8 characters ending in "==". Empty input still yields
    // a buffer, holding an empty string.
    const Case cases[] = {{"a", 4, "=="}, {"ab", 4, "="}, {"abc", 4, ""}, {"abcd", 8, "=="}, {"", 0, ""}};
    for (const auto& c : cases) {
        char* out = nullptr;
        int n = base64EncodeWithExternalAlphabet(reinterpret_cast<const unsigned char*>(c.in.data()),
                                                 unsigned(c.in.size()), &out, kScrambleAlphabet);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(size_t(n), c.len);
        EXPECT_EQ(strlen(out), c.len);
        std::string s(out);
        EXPECT_EQ(s.substr(s.size() - c.tail.size()), c.tail);
        // The encoder allocates with new[] and leaves the buffer to its caller, even when the
        // length is 0.
        delete[] out;
    }
}

TEST(ScrambleCodec, RoundTripsEveryByteAndSkipsNoise) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += char(i);
    std::string s = scrambleText(bytes);
    bool ok = false;
    EXPECT_EQ(descrambleText(s, &ok), bytes);
    EXPECT_TRUE(ok);
    std::string noisy;
    // Steps of 7 against groups of 4 put the noise before each of the four positions within a
    // group at some point, so skipping must not disturb the decoder's place in the group. Text
    // after the padding must add nothing to the result.
    for (size_t i = 0; i < s.size(); ++i) noisy += (i % 7 == 0 ? "\r\n " : "") + std::string(1, s[i]);
    EXPECT_EQ(descrambleText(noisy + "=trailing junk", &ok), bytes);
}

TEST(ScrambleCodec, OneCharacterBeforePaddingFails) {
    std::string s = scrambleText("abcd");  // 6 characters, then "=="
    // The fifth character carries just 6 bits, too few for a byte, so the whole input is refused,
    // including the complete group before it.
    std::string broken = s.substr(0, 5) + "=";
    // A pointer that is not null to begin with proves that the decoder itself sets it to null on
    // failure. It must not be read or freed.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    int n = base64DecodeWithExternalAlphabet(reinterpret_cast<const unsigned char*>(broken.data()),
                                             unsigned(broken.size()), &out, kScrambleAlphabet);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ScrambledJsonTest, ReadsScrambledTablesAndTypedCells) {
    put("t.data", scrambleText(R"({"T":{"columnNames":["a"],"1":[1],"big":3000000000,"half":2.5,"s":"x","b":true}})"));
    JsonFileReader r;
    // No setEncoded call comes before this, so the reader descrambles by default.
    r.initWithJsonFile("t.data");
    ASSERT_TRUE(r.isFileExsit());
    std::vector<std::string> tables, cols;
    r.getTableNames(tables);
    r.getTableColumnNames("T", cols);
    EXPECT_EQ(tables, (std::vector<std::string>{"T"}));
    // Column names are the member keys of the table object, so the key "columnNames" itself comes
    // first and not the "a" inside its array.
    EXPECT_EQ(cols.front(), "columnNames");
    // 3000000000 is above the largest 32-bit int, 2147483647, so the cell arrives as a double
    // instead of overflowing.
    EXPECT_EQ(r.getValue("T", "big").getType(), engine::Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(r.getValue("T", "big").asDouble(), 3000000000.0);
    EXPECT_DOUBLE_EQ(r.getValue("T", "half").asDouble(), 2.5);
    EXPECT_EQ(r.getValue("T", "s").asString(), "x");
    // A boolean cell reads as -1, the same answer as a missing cell or table, so a caller cannot
    // tell these apart.
    EXPECT_EQ(r.getValue("T", "b").asInt(), -1);
    EXPECT_EQ(r.getValue("T", "absent").asInt(), -1);
    EXPECT_EQ(r.getValue("Nope", "s").asInt(), -1);
    r.clearJsonFile();
    // Clearing leaves an empty object rather than a null document, and isFileExsit keeps its
    // answer from the load.
    EXPECT_TRUE(r.getDocument().IsObject());
    EXPECT_TRUE(r.isFileExsit());
}

// Each file the reader cannot use is told damaged under its name, with what is wrong.
TEST_F(ScrambledJsonTest, BadFilesGiveAnEmptyObject) {
    struct Case { const char* name; std::string bytes; bool encoded; bool hasText; const char* told; bool folder = false; };
    // hasText says that text was obtained, not that it parsed, which is why notjson.json expects
    // true. In badbyte.json the bytes {"T":" take offsets 0 to 5, so the stray byte is at 6. The
    // last two are valid JSON of the wrong shape: they give no cells but are not reported.
    const Case cases[] = {
        {"missing.json", "", true, false, "missing.json is missing"},
        {"folder.json", "", true, false, "folder.json is a folder, not a file", true},
        {"empty.json", "", false, false, "empty.json is an empty file"},
        {"notjson.json", scrambleText("this is { not json"), true, true, "notjson.json is no JSON document"},
        {"baddecode.json", std::string("abcde="), true, false, "baddecode.json does not descramble"},
        {"noalphabet.json", std::string("%%%"), true, false, "noalphabet.json does not descramble"},
        {"badbyte.json", "{\"T\":\"\xe6X\"}", false, true, "badbyte.json holds a byte that is no UTF-8 at offset 6"},
        {"array.json", "[1,2,3]", false, true, nullptr},
        {"plainread.json", "{\"T\":5}", false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folder) std::filesystem::create_directory(root + c.name);
        else if (std::string(c.name) != "missing.json") put(c.name, c.bytes);
        // The list is shared by the whole process; without this, entries of the previous case
        // would spoil the count of one below.
        engine::forgetDamagedFiles();
        JsonFileReader r;
        r.setEncoded(c.encoded);
        r.initWithJsonFile(c.name);
        EXPECT_EQ(r.isFileExsit(), c.hasText);
        std::vector<std::string> cols;
        r.getTableColumnNames("T", cols);  // a member of another type than an object
        EXPECT_TRUE(cols.empty());
        EXPECT_EQ(r.getValue("T", "x").asInt(), -1);
        const auto told = engine::damagedFiles();
        if (!c.told) {
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].file, c.name);
        EXPECT_NE(told[0].what.find(c.told), std::string::npos) << told[0].what;
    }
    engine::forgetDamagedFiles();
}

class TextUtilTest : public ScrambledJsonTest {
protected:
    // The singleton holds on to texts read from this test's folder, so it is dropped before the
    // next test writes its own.
    void TearDown() override {
        TextUtil::destroyInstance();
        ScrambledJsonTest::TearDown();
    }
};

TEST_F(TextUtilTest, FirstKeyWinsAndMissingKeysAreEmpty) {
    put("Text.json", R"([{"name":"a","text":"一"},{"name":"a","text":"二"},{"name":"leadName","text":"林晨"},
                         {"name":5,"text":"bad"},{"text":"no name"}])");
    auto* t = TextUtil::getInstance();
    EXPECT_EQ(t->getText("a"), "一");
    EXPECT_EQ(t->getText("nope"), "");
    EXPECT_EQ(t->getLeadName(), "林晨");
    EXPECT_EQ(TextUtil::isInstance(), t);
}

TEST_F(TextUtilTest, MissingTableGivesEmptyTexts) {
    auto* t = TextUtil::getInstance();
    EXPECT_FALSE(t->doLoadData());
    EXPECT_EQ(t->getText("saveTip1"), "");
    EXPECT_EQ(t->getLeadName(), "");
}

TEST_F(TextUtilTest, NamesComeFromTheListsByGender) {
    // Each list has one entry, which makes the random pick predictable. Gender 1 takes the second
    // part from hunshiName1.txt, while 0 and 2 both take it from hunshiName2.txt.
    put("playerName1.txt", "赵");
    put("playerName2.txt", "明");
    put("hunshiName.txt", "林");
    put("hunshiName1.txt", "战");
    put("hunshiName2.txt", "雪");
    auto* t = TextUtil::getInstance();
    EXPECT_EQ(t->getRandomName(), "赵明");
    EXPECT_EQ(t->getHunshiName(1), "林战");
    EXPECT_EQ(t->getHunshiName(0), "林雪");
    EXPECT_EQ(t->getHunshiName(2), "林雪");
    EXPECT_TRUE(engine::logSink().hasLine("hunshiName = 林雪"));
}

// A list that cannot be read gives no part of the name, and is told once.
TEST_F(TextUtilTest, NameListsThatCannotBeReadGiveNoPart) {
    // A valid empty table keeps Text.json out of the damaged list, which is compared in full
    // below.
    put("Text.json", "[]");
    put("playerName1.txt", "");
    put("playerName2.txt", "\xe6X");
    engine::forgetDamagedFiles();
    auto* t = TextUtil::getInstance();
    // The empty first list adds nothing. The second is reported for its bad byte, yet its content
    // is still used as it stands.
    EXPECT_EQ(t->getRandomName(), "\xe6X");
    EXPECT_EQ(t->getHunshiName(1), "");
    std::vector<std::string> told;
    for (const auto& f : engine::damagedFiles()) told.push_back(f.file);
    // The order is that of reading. hunshiName2.txt is absent too, but gender 1 does not ask for
    // it, so it is not reported.
    EXPECT_EQ(told, (std::vector<std::string>{"playerName1.txt", "playerName2.txt", "hunshiName.txt",
                                              "hunshiName1.txt"}));
    engine::forgetDamagedFiles();
}

TEST_F(TextUtilTest, RandomNamesAreSeeded) {
    put("playerName1.txt", "a,b,c,d");
    put("playerName2.txt", "1,2,3,4");
    auto* t = TextUtil::getInstance();
    engine::seedRandom(3);
    std::string first = t->getRandomName() + t->getRandomName();
    engine::seedRandom(3);
    EXPECT_EQ(t->getRandomName() + t->getRandomName(), first);
}

TEST_F(TextUtilTest, SensitiveWordsAreMaskedBytewise) {
    // The list holds an empty entry between two commas; it has to be passed over, since an empty
    // word would match at every position.
    put("sensitiveWords.txt", "ab,坏,,a*,*");
    auto* t = TextUtil::getInstance();
    EXPECT_EQ(t->checkSensitiveWords("xabyab"), "x**y**");
    // Masking counts bytes: the one masked character takes three bytes in UTF-8 and so becomes
    // three stars.
    EXPECT_EQ(t->checkSensitiveWords("好坏"), "好***");
    // A word holding "*" matches its own mask; the search must go on past it.
    EXPECT_EQ(t->checkSensitiveWords("a*a*"), "****");
    EXPECT_EQ(t->checkSensitiveWords("x*"), "x*");
}

}  // namespace
