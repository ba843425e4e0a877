// The one place the readers tell a damaged file: each file once, to the listener, in the order
// met; a missing file is no damaged one.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/DocumentNumber.h"
#include "engine/FileUtils.h"
#include "engine/Skeleton.h"
#include "engine/TMXTiledMap.h"

using namespace engine;

namespace {

std::vector<std::string> toldNames() {
    std::vector<std::string> names;
    for (const auto& f : damagedFiles()) names.push_back(f.file);
    return names;
}

TEST(DamagedFileReport, EachFileIsToldOnceToTheListenerInTheOrderMet) {
    forgetDamagedFiles();
    std::vector<std::string> heard;
    setDamagedFileListener([&](const DamagedFile& f) { heard.push_back(f.file + ": " + f.what); });
    EXPECT_TRUE(reportDamagedFile("b.csb", "cut short"));
    EXPECT_TRUE(reportDamagedFile("a.tmx", "no map"));
    EXPECT_FALSE(reportDamagedFile("b.csb", "cut short again"));
    EXPECT_EQ(heard, (std::vector<std::string>{"b.csb: cut short", "a.tmx: no map"}));
    ASSERT_EQ(damagedFiles().size(), 2u);
    EXPECT_EQ(damagedFiles()[0].what, "cut short");  // the first word about it is kept
    EXPECT_EQ(toldNames(), (std::vector<std::string>{"b.csb", "a.tmx"}));

    // A new run starts with none told; without a listener they are only remembered.
    forgetDamagedFiles();
    EXPECT_TRUE(damagedFiles().empty());
    setDamagedFileListener(nullptr);
    EXPECT_TRUE(reportDamagedFile("b.csb", "cut short"));
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(toldNames(), (std::vector<std::string>{"b.csb"}));
    forgetDamagedFiles();
}

TEST(DamagedFileReport, ANarrowedNumberTellsTheInnermostFileBeingRead) {
    forgetDamagedFiles();
    narrowToInt(3e9, "n");  // read from no file
    EXPECT_TRUE(damagedFiles().empty());
    {
        ReadingFile outer("outer.json");
        narrowToInt(7, "n");  // in range
        EXPECT_TRUE(damagedFiles().empty());
        {
            ReadingFile inner("inner.json");
            narrowToInt(std::nan(""), "n");
        }
        ASSERT_NE(ReadingFile::current(), nullptr);
        EXPECT_EQ(*ReadingFile::current(), "outer.json");
        narrowToByte(300, "n");
    }
    EXPECT_EQ(ReadingFile::current(), nullptr);
    ASSERT_EQ(toldNames(), (std::vector<std::string>{"inner.json", "outer.json"}));
    EXPECT_EQ(damagedFiles()[1].what, "n: 300 is above 255, clamped");
    forgetDamagedFiles();
}

TEST(DamagedFileReport, TheFirstByteThatIsNoUtf8) {
    struct Case { std::string text; size_t bad; };
    const size_t none = std::string::npos;
    for (const Case& c : {Case{"", none}, Case{"plain", none}, Case{"\xe6\xb8\xb8\xe6\x88\x8f", none},
                          Case{"a\xf0\x9f\x98\x80", none},     // four bytes
                          Case{"ab\xe6X\xb8", 2},               // a continuation replaced
                          Case{"\xe6\xb8", 0},                   // cut short
                          Case{"a\x80", 1},                       // a lone continuation
                          Case{"\xc0\xaf", 0},                   // overlong
                          Case{"\xed\xa0\x80", 0},               // a surrogate
                          Case{"\xf4\x90\x80\x80", 0},           // past U+10FFFF
                          Case{"ok\xff", 2}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(firstBadUtf8(c.text), c.bad);
    }
}

class DamagedFileReadersTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        FileUtils::getInstance()->addSearchPath(writable(), true);
    }
    void write(const std::string& name, const std::string& text) {
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(text, writable() + name));
    }
};

TEST_F(DamagedFileReadersTest, EveryReaderTellsItsDamagedFileOnEachLoad) {
    auto layout = [] { CSLoader::createNode("f.csb"); };
    auto timeline = [] { CSLoader::createTimeline("f.csb"); };
    auto skeleton = [] { SkeletonAnimation::createWithJsonFile("f.json", "f.atlas"); };
    auto armature = [] {
        armature::ArmatureDataManager::destroyInstance();
        armature::ArmatureDataManager::getInstance()->addArmatureFileInfo("f.ExportJson");
    };
    auto map = [] { TMXTiledMap::create("f.tmx"); };
    auto plist = [] { FileUtils::getInstance()->getValueMapFromFile("f.plist"); };
    const std::string grid = R"(<layer name="l"><data encoding="csv">1,2</data></layer>)";
    auto tmx = [](const std::string& mapAttrs, const std::string& body) {
        return "<?xml version=\"1.0\"?><map width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"" + mapAttrs +
               ">" + body + "</map>";
    };
    struct Case {
        const char* name;
        const char* file;  // written with text; null: nothing written
        std::string text;
        std::function<void()> load;
        const char* what;  // part of what is told; null: nothing is told
    };
    const std::vector<Case> cases = {
        {"a layout cut short", "f.csb", R"({"root": {"kind": "Pan)", layout, "invalid layout file: f.csb"},
        {"a layout without a root", "f.csb", "{}", layout, "no root node in f.csb"},
        {"a layout member renamed", "f.csb", R"({"root": {"nqme": "a"}})", layout, "holds \"nqme\""},
        {"a layout kind renamed", "f.csb", R"({"root": {"kind": "Pbnel"}})", layout, "unknown node kind \"Pbnel\""},
        {"a layout text's byte no UTF-8", "f.csb", "{\"root\": {\"kind\": \"Text\", \"text\": \"\xe6X\xb8\"}}", layout,
         "holds a byte that is no UTF-8 at offset 35"},
        {"a layout number out of range", "f.csb", R"({"root": {"opacity": 300}})", layout, "300 is above 255"},
        {"a timeline event no object", "f.csb", R"({"timeline": {"events": [5]}})", timeline, "is no object"},
        {"a sound layout", "f.csb", R"({"root": {"kind": "Sprite", "image": "no_such.png"}})", layout, nullptr},
        {"a skeleton cut short", "f.json", R"({"bones": [)", skeleton, "invalid file: f.json"},
        {"a skeleton member renamed", "f.json", R"({"bqnes": []})", skeleton, "holds \"bqnes\""},
        {"a skeleton event number", "f.json", R"({"animations": {"a": {"events": [{"int": 1e20}]}}})", skeleton,
         "skeleton: event int: 1e+20 is above"},
        {"an armature cut short", "f.ExportJson", R"({"movements": [{)", armature, "invalid file: f.ExportJson"},
        {"an armature member renamed", "f.ExportJson", R"({"movements": [{"name": "a", "framqs": 3}]})", armature,
         "holds \"framqs\""},
        {"an armature frame count", "f.ExportJson", R"({"movements": [{"name": "a", "frames": -4}]})", armature,
         "armature: frame count: -4 is below 0"},
        {"a sound armature", "f.ExportJson", R"({"movements": [{"name": "a", "frames": 4}]})", armature, nullptr},
        {"an empty map", "f.tmx", "", map, "an empty file"},
        {"a map cut short", "f.tmx", tmx("", grid).substr(0, 60), map, "not a valid map file"},
        {"a map's size no number", "f.tmx", tmx("", "").replace(tmx("", "").find("\"2\""), 3, "\"2x\""), map,
         "<map> \"width\" = \"2x\" is no number"},
        {"a map element renamed", "f.tmx", tmx("", "<lqyer name=\"l\"/>" + grid), map, "<lqyer> is no element"},
        {"a map attribute renamed", "f.tmx", tmx(" nqme=\"a\"", grid), map, "\"nqme\" is no attribute"},
        {"a map's tiles short", "f.tmx", tmx("", R"(<layer name="l"><data encoding="csv">1</data></layer>)"), map,
         "expected 2 tiles, found 1"},
        {"a map's int property no number", "f.tmx",
         tmx("", R"(<properties><property name="p" type="int" value="1q"/></properties>)" + grid), map,
         "int property \"p\" = \"1q\" is no number"},
        {"a map of another orientation", "f.tmx", tmx(" orientation=\"hexagonal\"", grid), map,
         "orientation hexagonal is not supported"},
        {"a sound map", "f.tmx", tmx("", grid), map, nullptr},
        {"a property list of garbage", "f.plist", "garbage", plist, "cannot read a dictionary from f.plist"},
        {"a missing layout", nullptr, "", layout, nullptr},
        {"a missing map", nullptr, "", map, nullptr},
        {"a missing property list", nullptr, "", plist, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"f.csb", "f.json", "f.atlas", "f.ExportJson", "f.tmx", "f.plist"})
            FileUtils::getInstance()->removeFile(writable() + f);
        if (c.file) write(c.file, c.text);
        if (c.file && std::string(c.file) == "f.json") write("f.atlas", "");
        // Read once by the file's cache, told on every load: a later run hears it again.
        for (int load = 0; load < 2; ++load) {
            SCOPED_TRACE(load);
            forgetDamagedFiles();
            c.load();
            if (!c.what) {
                EXPECT_TRUE(damagedFiles().empty()) << damagedFiles()[0].file << ": " << damagedFiles()[0].what;
                continue;
            }
            ASSERT_EQ(toldNames(), std::vector<std::string>{c.file});
            EXPECT_NE(damagedFiles()[0].what.find(c.what), std::string::npos) << damagedFiles()[0].what;
        }
    }
    forgetDamagedFiles();
}

}  // namespace
