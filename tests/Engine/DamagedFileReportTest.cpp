// The one place the readers tell a damaged file: each file once, to the listener, in the order
// met; a needed file that is missing or a folder is told too, a lookup that may miss is not.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/DocumentNumber.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/Particle.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/TMXTiledMap.h"

using namespace engine;

namespace {

// Keeps the order of the report list, so comparing the result with an expected list checks the
// order and the absence of further files too.
std::vector<std::string> toldNames() {
    std::vector<std::string> names;
    for (const auto& f : damagedFiles()) names.push_back(f.file);
    return names;
}

// The list of damaged files and its listener are shared by the whole process, so the test empties
// the list before its first report and again at its end.
TEST(DamagedFileReport, EachFileIsToldOnceToTheListenerInTheOrderMet) {
    forgetDamagedFiles();
    std::vector<std::string> heard;
    // The listener holds heard by reference and must be taken off before this function returns,
    // which the null listener further down does.
    setDamagedFileListener([&](const DamagedFile& f) { heard.push_back(f.file + ": " + f.what); });
    EXPECT_TRUE(reportDamagedFile("b.csb", "cut short"));
    EXPECT_TRUE(reportDamagedFile("a.tmx", "no map"));
    // The file's name alone decides whether a report is new: another text about b.csb is still a
    // repeat, returns false and does not reach the listener.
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
    // Still the two lines from the first run: the report just made was accepted and remembered,
    // but nobody was listening.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(toldNames(), (std::vector<std::string>{"b.csb"}));
    forgetDamagedFiles();
}

// The narrowing functions are given a label but no file name. They take the file from the
// ReadingFile alive at that moment, so a reader must keep one in scope while it converts numbers.
TEST(DamagedFileReport, ANarrowedNumberTellsTheInnermostFileBeingRead) {
    forgetDamagedFiles();
    // 3e9 is above the largest 32-bit int, 2147483647, so it is out of range; with no ReadingFile
    // alive there is no file to blame and nothing is told.
    narrowToInt(3e9, "n");  // read from no file
    EXPECT_TRUE(damagedFiles().empty());
    {
        // ReadingFile objects nest like scopes: each becomes the current one when made and gives
        // way to the one around it when destroyed.
        ReadingFile outer("outer.json");
        narrowToInt(7, "n");  // in range
        EXPECT_TRUE(damagedFiles().empty());
        {
            ReadingFile inner("inner.json");
            // Not a number is out of range for an int as well, and is told for inner.json only,
            // although outer.json is still open around it.
            narrowToInt(std::nan(""), "n");
        }
        ASSERT_NE(ReadingFile::current(), nullptr);
        EXPECT_EQ(*ReadingFile::current(), "outer.json");
        // The inner scope has ended, so this one counts against outer.json. A byte ends at 255,
        // hence the clamp at 300.
        narrowToByte(300, "n");
    }
    EXPECT_EQ(ReadingFile::current(), nullptr);
    ASSERT_EQ(toldNames(), (std::vector<std::string>{"inner.json", "outer.json"}));
    // Index 1 is outer.json, the second file met. The text is made of the label given by the
    // caller, the value and the limit it crossed.
    EXPECT_EQ(damagedFiles()[1].what, "n: 300 is above 255, clamped");
    forgetDamagedFiles();
}

// The result is the offset where the faulty sequence starts, counted in bytes from zero, or npos
// when the whole text is sound.
TEST(DamagedFileReport, TheFirstByteThatIsNoUtf8) {
    struct Case { std::string text; size_t bad; };
    const size_t none = std::string::npos;
    // In "ab\xe6X\xb8" the lead byte at 2 promises two continuations and meets an X; the answer is
    // 2, the start of the sequence, not 3, where it breaks. The surrogate is U+D800 and the last
    // four-byte case is U+110000, one past the end of Unicode: both are well formed by their bit
    // pattern, so only a check of the decoded range refuses them.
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

// The tests on this fixture make their files in the writable folder and load them by bare name, so
// the folder has to be on the search path.
class DamagedFileReadersTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        // Put at the front, so a file made here is found before one of the same name in another
        // search folder.
        FileUtils::getInstance()->addSearchPath(writable(), true);
    }
    // Writing goes through FileUtils and is itself checked, so a failed write shows up here and
    // not as a puzzling report from a reader.
    void write(const std::string& name, const std::string& text) {
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(text, writable() + name));
    }
};

// A PNG chunk: its length, type, data and check.
std::string chunk(const std::string& type, const std::string& data) {
    std::string c;
    // PNG numbers are stored high byte first, and the length counts the data alone, without type
    // or check: 13 bytes of header data give 0, 0, 0, 13.
    for (int shift = 24; shift >= 0; shift -= 8) c.push_back(char((data.size() >> shift) & 0xff));
    c += type + data;
    // The check covers type and data but not the length, hence the skip of 4 bytes. It must be
    // taken before its own bytes are appended.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(c.data()) + 4, uInt(c.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) c.push_back(char((crc >> shift) & 0xff));
    return c;
}

// A whole 1x1 picture: header, one pixel's data, the closing chunk.
std::string png() {
    // One row of one pixel is five bytes: the row's filter byte and four channels, all zero. The
    // 64 bytes are ample room for so little data once compressed.
    std::string pixel(5, '\0'), packed(64, '\0');
    uLongf n = uLongf(packed.size());
    // n goes in as the room available and comes out as the bytes used, so packed has to be cut to
    // it; otherwise the chunk would carry trailing zeros.
    compress(reinterpret_cast<Bytef*>(&packed[0]), &n, reinterpret_cast<const Bytef*>(pixel.data()), uLong(pixel.size()));
    packed.resize(n);
    // The header holds zero bytes, so its string is made with an explicit length of 13; without it
    // the text would end at the first zero. It says width 1, height 1, 8 bits a channel, colour
    // with alpha.
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", std::string("\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 13)) +
           chunk("IDAT", packed) + chunk("IEND", "");
}

// Text files whose form the engine checks without using them: a skeleton's atlas, a bitmap font.
const std::string kAtlas = "\nf.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nhead\n  xy: 0, 0\n  size: 32, 32\n";
// The count must agree with the char lines that follow, since cutting off the second one is a case
// of its own. The face is quoted and holds a blank, which lets a cut after 15 characters end
// inside the quotes.
const std::string kFont =
    "info face=\"f font\" size=24 bold=0\ncommon lineHeight=24 base=20 pages=0\nchars count=2\n"
    "char id=48 x=0 y=0 width=12 height=24\nchar id=49 x=12 y=0 width=12 height=24\n";
// Serves two readers: as a plain property list it only has to parse, while as a particle file it
// must also hold the duration number.
const std::string kParticle = "<plist><dict><key>duration</key><real>-1</real></dict></plist>";
// The first "16" is the tilewidth, which the changed byte case relies on. The nested tile and
// property give the renamed element case something below the root to work on.
const std::string kTileset =
    "<?xml version=\"1.0\"?><tileset name=\"t\" tilewidth=\"16\" tileheight=\"16\"><tile id=\"0\"><properties>"
    "<property name=\"p\" value=\"1\"/></properties></tile></tileset>";
// Replaces the first occurrence only and returns a new text, leaving the shared constants whole.
// from must occur in text: replace throws on the npos that find gives otherwise.
std::string changed(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// A table of damaged and sound files, each made afresh in the writable folder, loaded twice and
// compared with what was told. The sound rows matter as much as the damaged ones: they catch a
// check that has grown too strict and reports good files.
TEST_F(DamagedFileReadersTest, EveryReaderTellsItsDamagedFileOnEachLoad) {
    // The loaders use fixed names, so a row chooses only the content of the file and who reads it.
    // Their results are dropped, because only the reports are looked at.
    auto layout = [] { CSLoader::createNode("f.csb"); };
    auto timeline = [] { CSLoader::createTimeline("f.csb"); };
    // Needs two files; the loop below supplies a sound atlas so that rows about f.json fail for
    // f.json alone.
    auto skeleton = [] { SkeletonAnimation::createWithJsonFile("f.json", "f.atlas"); };
    // The manager is destroyed before each load, so the new one starts with nothing added by an
    // earlier row or by the first of the two loads.
    auto armature = [] {
        armature::ArmatureDataManager::destroyInstance();
        armature::ArmatureDataManager::getInstance()->addArmatureFileInfo("f.ExportJson");
    };
    auto map = [] { TMXTiledMap::create("f.tmx"); };
    auto plist = [] { FileUtils::getInstance()->getValueMapFromFile("f.plist"); };
    auto picture = [] { Sprite::create("f.png"); };
    // One file stands for both stages, so a damaged one is read for each of them and must still be
    // told once.
    auto shader = [] { GLProgram::createWithFilenames("f.vsh", "f.vsh"); };
    auto particle = [] { ParticleSystemQuad::create("f.plist"); };
    // A missing animation is noticed only when it is asked for, so loading is not enough here. The
    // load may return null, hence the test before use.
    auto playSkeleton = [] {
        if (auto* s = SkeletonAnimation::createWithJsonFile("f.json", "f.atlas")) s->setAnimation(0, "stand", false);
    };
    // The skin and weapon slot a battle role is dressed in, by name.
    auto dressSkeleton = [] {
        if (auto* s = SkeletonAnimation::createWithJsonFile("f.json", "f.atlas")) {
            s->setSkin("pi_1");
            // With the skin renamed this call follows a setSkin that has already missed; whatever
            // it finds, the file must still be told once, with the skin's text first.
            s->setAttachment("wuqi", "wuqi/weapon_1");
            s->setSkin("pi_1");  // asked again: told once
        }
    };
    // As with the skeleton, a renamed movement is still a valid file and comes to light only when
    // the armature is asked to play it.
    auto playArmature = [] {
        armature::ArmatureDataManager::destroyInstance();
        armature::ArmatureDataManager::getInstance()->addArmatureFileInfo("f.ExportJson");
        if (auto* a = armature::Armature::create("f")) a->getAnimation()->play("a");
    };
    // kFont holds glyphs 48 and 49, the digits 0 and 1, so the 2 in this text has none. The sound
    // font row expects nothing told: a character the font lacks is no damage to the file.
    const std::string fontLayout = R"({"root": {"kind": "BitmapFontLabel", "fnt": "f.fnt", "text": "12"}})";
    const std::string atlasLabelLayout = R"({"root": {"kind": "AtlasLabel", "charMap": "f.png", "text": "12"}})";
    const std::string soundSkeleton = R"({"bones": [{"name": "root"}], "animations": {"stand": {"duration": 1}}})";
    // The slot is the only place where "wuqi" follows "name", so a row can rename the slot and
    // leave the same word in the skins alone.
    const std::string dressedSkeleton = R"({"bones": [{"name": "root"}], "slots": [{"name": "wuqi", "bone": "root"}],
        "skins": {"default": {"wuqi": []}, "pi_1": {"wuqi": ["wuqi/weapon_1"]}}})";
    const std::string whole = png();
    std::string dataByte = whole;
    // The signature takes 8 bytes and the header chunk 25 (4 length, 4 type, 13 data, 4 check), so
    // the pixels' chunk starts at 33 and its data 8 bytes later. One bit is flipped and the stored
    // check left as it was, so the two no longer agree.
    dataByte[33 + 8] ^= 0x10;  // the first byte of the pixels' chunk
    // Two tiles, as the map of width 2 and height 1 made by tmx needs.
    const std::string grid = R"(<layer name="l"><data encoding="csv">1,2</data></layer>)";
    // mapAttrs goes straight after the last fixed attribute inside the tag, so unless empty it
    // must begin with a blank.
    auto tmx = [](const std::string& mapAttrs, const std::string& body) {
        return "<?xml version=\"1.0\"?><map width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"" + mapAttrs +
               ">" + body + "</map>";
    };
    std::string badHeader = png();
    // The width follows 8 bytes of signature, 4 of length and 4 of type, so it fills bytes 16 to
    // 19. The row expects the same words as for a file that is no PNG at all, unlike damage in a
    // later chunk.
    badHeader[17] = 'x';  // the width's byte: the header's check fails
    // The tileset lives in a file of its own, so rows can damage f.tsx while the map naming it
    // stays sound.
    const std::string tileMap = tmx("", "<tileset firstgid=\"1\" source=\"f.tsx\"/>" + grid);
    // Text writes the row's text, and an empty text makes an empty file, which the readers tell
    // apart from a missing one. Folder puts a directory under the file's name; Nothing leaves the
    // name unused.
    enum Made { Text, Folder, Nothing };
    // Rows are filled in by position, so the order of these members is fixed by the table. The
    // members with defaults come last, which lets most rows stop after what.
    struct Case {
        const char* name;
        const char* file;  // what is made, and told
        std::string text;
        std::function<void()> load;
        const char* what;  // part of what is told; null: nothing is told
        Made made = Text;
        // The sound file that names it (a layout naming a font, a map naming its tileset), made too.
        const char* holder = nullptr;
        std::string holderText = "";
    };
    // Byte offsets count from zero over the whole file: in the layout text row 35 characters stand
    // before the \xe6, so the offset is 35. Cuts are placed with care too: the atlas cut after 10
    // characters ends in "siz", so its page has no size, and the picture without its closing chunk
    // loses 12 bytes, the length, type and check of a chunk without data. The tile number
    // 4294967296 is 2 to the 32nd, the first that no longer fits in 32 bits. Where an element is
    // renamed, its closing tag is too, so the XML still parses.
    const std::vector<Case> cases = {
        {"a layout cut short", "f.csb", R"({"root": {"kind": "Pan)", layout, "invalid layout file: f.csb"},
        {"a layout without a root", "f.csb", "{}", layout, "no root node in f.csb"},
        {"a layout member renamed", "f.csb", R"({"root": {"nqme": "a"}})", layout, "holds \"nqme\""},
        {"a layout kind renamed", "f.csb", R"({"root": {"kind": "Pbnel"}})", layout, "unknown node kind \"Pbnel\""},
        {"a layout entry's kind changed to one that reads less", "f.csb",
         R"({"root": {"kind": "Node", "name": "root_Panel", "image": "p.png", "scale9": true}})", layout,
         "layout: entry \"root_Panel\" is a Node, which reads no \"image\"; ignored"},
        {"a layout value of another kind", "f.csb", R"({"root": {"kind": "Node", "name": "root_Panel", "x": "10"}})",
         layout, "layout: entry \"root_Panel\" holds \"x\" that is not a number; ignored"},
        {"a layout flag of another kind", "f.csb", R"({"root": {"kind": "Node", "visible": 1}})", layout,
         "holds \"visible\" that is not true or false"},
        {"an armature value of another kind", "f.ExportJson", R"({"movements": [{"name": "a", "frames": "4"}]})",
         armature, "\"frames\" holds a value that is not a number; its default taken"},
        {"a skeleton value of another kind", "f.json", R"({"bones": [{"name": "root", "x": "1"}]})", skeleton,
         "\"x\" holds a value that is not a number; its default taken"},
        {"a layout member held twice", "f.csb", R"({"root": {"kind": "Node", "name": "n", "x": 60, "x": 24}})", layout,
         "layout: entry \"n\" holds \"x\" twice; the first is read"},
        {"a member held twice among many", "f.csb",
         R"({"root": {"kind": "Node", "name": "n", "tag": 1, "anchor": [0, 0], "ignoreSize": true, "size": [1, 1],)"
         R"("x": 1, "y": 1, "scale": 1, "rotation": 0, "visible": true, "opacity": 255, "color": [1, 1, 1], "z": 0,)"
         R"("cascadeOpacity": true, "cascadeColor": true, "touchEnabled": false, "y": 2}})",
         layout, "layout: entry \"n\" holds \"y\" twice; the first is read"},
        {"an armature member held twice", "f.ExportJson", R"({"movements": [{"name": "a", "frames": 4, "name": "b"}]})",
         armature, "holds \"name\" twice; the first is read"},
        {"a skeleton member held twice", "f.json", R"({"bones": [{"name": "root", "x": 1, "x": 2}]})", skeleton,
         "holds \"x\" twice; the first is read"},
        {"a sound layout entry of each kind's own members", "f.csb",
         R"({"root": {"kind": "ImageView", "name": "root_Panel", "scale9": true, "children": [)"
         R"({"kind": "Text", "text": "a", "font": "Arial", "fontSize": 20, "hAlign": "center"},)"
         R"({"kind": "ListView", "direction": "horizontal", "bounce": false, "gravity": "left", "innerSize": [1, 1]}]}})",
         layout, nullptr},
        {"a layout text's byte no UTF-8", "f.csb", "{\"root\": {\"kind\": \"Text\", \"text\": \"\xe6X\xb8\"}}", layout,
         "holds a byte that is no UTF-8 at offset 35"},
        {"a layout number out of range", "f.csb", R"({"root": {"opacity": 300}})", layout, "300 is above 255"},
        {"a timeline event no object", "f.csb", R"({"timeline": {"events": [5]}})", timeline, "is no object"},
        {"a layout's bitmap font missing", "no_such.fnt", "", layout, "no_such.fnt is missing", Nothing, "f.csb",
         R"({"root": {"kind": "BitmapFontLabel", "fnt": "no_such.fnt"}})"},
        {"a layout's atlas label picture missing", "no_such.png", "", layout, "no_such.png is missing", Nothing, "f.csb",
         R"({"root": {"kind": "AtlasLabel", "charMap": "no_such.png"}})"},
        {"a sound layout", "f.csb", R"({"root": {"kind": "Sprite", "image": "engine_sample/icon.png"}})", layout, nullptr},
        {"a skeleton cut short", "f.json", R"({"bones": [)", skeleton, "invalid file: f.json"},
        {"a skeleton member renamed", "f.json", R"({"bqnes": []})", skeleton, "holds \"bqnes\""},
        {"a skeleton event number", "f.json", R"({"animations": {"a": {"events": [{"int": 1e20}]}}})", skeleton,
         "skeleton: event int: 1e+20 is above"},
        {"a skeleton slot naming a bone it lacks", "f.json",
         R"({"bones": [{"name": "wuqi"}], "slots": [{"name": "s", "bone": "wusi"}]})", skeleton,
         "slot \"s\" names bone \"wusi\", which it lacks"},
        {"a skeleton bone's parent it lacks", "f.json", R"({"bones": [{"name": "a", "parent": "rqot"}]})", skeleton,
         "bone \"a\" names bone \"rqot\""},
        {"a skeleton name's byte no UTF-8", "f.json", "{\"bones\": [{\"name\": \"\xe6X\xb8\"}]}", skeleton,
         "holds a byte that is no UTF-8 at offset 21"},
        {"a sound skeleton", "f.json",
         R"({"bones": [{"name": "root"}, {"name": "a", "parent": "root"}], "slots": [{"name": "s", "bone": "a"}]})",
         skeleton, nullptr},
        {"an armature cut short", "f.ExportJson", R"({"movements": [{)", armature, "invalid file: f.ExportJson"},
        {"an armature member renamed", "f.ExportJson", R"({"movements": [{"name": "a", "framqs": 3}]})", armature,
         "holds \"framqs\""},
        {"an armature frame count", "f.ExportJson", R"({"movements": [{"name": "a", "frames": -4}]})", armature,
         "armature: frame count: -4 is below 0"},
        {"an armature name's byte no UTF-8", "f.ExportJson", "{\"name\": \"f\xe9\", \"movements\": []}", armature,
         "holds a byte that is no UTF-8 at offset 11"},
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
        {"a map's tileset missing", "f.tsx", "", map, "f.tsx is missing", Nothing, "f.tmx", tileMap},
        {"a sound map", "f.tmx", tmx("", grid), map, nullptr},
        {"a property list of garbage", "f.plist", "garbage", plist, "cannot read a dictionary from f.plist"},
        {"a property list's byte no UTF-8", "f.plist", "<plist><dict><key>a\xff</key><string>b</string></dict></plist>",
         plist, "holds a byte that is no UTF-8 at offset 19"},
        {"a picture that is no PNG", "f.png", "GIF89a", picture, "f.png is no PNG picture"},
        {"a picture's header byte changed", "f.png", badHeader, picture, "f.png is no PNG picture"},
        {"a sound picture", "f.png", png(), picture, nullptr},
        {"a shader's byte no UTF-8", "f.vsh", "void main() {}\xff", shader, "holds a byte that is no UTF-8"},
        {"a sound shader", "f.vsh", "void main() {}", shader, nullptr},
        // Needed files that are not there, each reader: missing, a folder in its place, empty.
        {"a missing layout", "f.csb", "", layout, "layout: f.csb is missing", Nothing},
        {"a layout that is a folder", "f.csb", "", layout, "layout: f.csb is a folder, not a file", Folder},
        {"an empty layout", "f.csb", "", layout, "layout: f.csb is an empty file"},
        {"a missing skeleton", "f.json", "", skeleton, "skeleton: f.json is missing", Nothing},
        {"a skeleton that is a folder", "f.json", "", skeleton, "f.json is a folder", Folder},
        {"an empty skeleton", "f.json", "", skeleton, "skeleton: f.json is an empty file"},
        {"a missing armature", "f.ExportJson", "", armature, "armature: f.ExportJson is missing", Nothing},
        {"an armature that is a folder", "f.ExportJson", "", armature, "f.ExportJson is a folder", Folder},
        {"an empty armature", "f.ExportJson", "", armature, "armature: f.ExportJson is an empty file"},
        {"a missing map", "f.tmx", "", map, "TMX: f.tmx is missing", Nothing},
        {"a map that is a folder", "f.tmx", "", map, "f.tmx is a folder", Folder},
        {"a missing property list", "f.plist", "", plist, "plist: f.plist is missing", Nothing},
        {"a property list that is a folder", "f.plist", "", plist, "f.plist is a folder", Folder},
        {"an empty property list", "f.plist", "", plist, "plist: f.plist is an empty file"},
        {"a missing picture", "f.png", "", picture, "texture: f.png is missing", Nothing},
        {"a picture that is a folder", "f.png", "", picture, "f.png is a folder", Folder},
        {"an empty picture", "f.png", "", picture, "texture: f.png is an empty file"},
        {"a missing shader", "f.vsh", "", shader, "shader: f.vsh is missing", Nothing},
        {"an empty shader", "f.vsh", "", shader, "shader: f.vsh is an empty file"},
        {"a missing particle file", "f.plist", "", particle, "particle: f.plist is missing", Nothing},
        // Each reader, the rest of what may befall its file: a folder, empty, cut short, a byte
        // changed, a name it must hold renamed, and sound.
        {"a layout cut in half", "f.csb", std::string(R"({"root": {"kind": "Panel", "name": "root_Panel"}})").substr(0, 25), layout,
         "invalid layout file: f.csb"},
        {"a bitmap font that is a folder", "f.fnt", "", layout, "f.fnt is a folder", Folder, "f.csb", fontLayout},
        {"an empty bitmap font", "f.fnt", "", layout, "layout: bitmap font: f.fnt is an empty file", Text, "f.csb",
         fontLayout},
        {"a bitmap font cut in half", "f.fnt", kFont.substr(0, kFont.size() / 2), layout, "layout: bitmap font f.fnt: ",
         Text, "f.csb", fontLayout},
        {"a bitmap font without its last glyph", "f.fnt", kFont.substr(0, kFont.find("char id=49")), layout,
         "\"chars\" counts 2, the font holds 1", Text, "f.csb", fontLayout},
        {"a bitmap font without its size", "f.fnt", changed(kFont, " size=24", ""), layout, "gives the font no size", Text,
         "f.csb", fontLayout},
        {"a bitmap font's byte changed", "f.fnt", changed(kFont, "size=24", "size=2x"), layout,
         "size \"2x\" is no whole number", Text, "f.csb", fontLayout},
        {"a bitmap font's line kind renamed", "f.fnt", changed(kFont, "common", "cqmmon"), layout,
         "is of no kind a font holds (\"cqmmon\")", Text, "f.csb", fontLayout},
        {"a bitmap font's value not closed", "f.fnt", kFont.substr(0, 15), layout, "value of \"face\" is not closed", Text,
         "f.csb", fontLayout},
        {"a sound bitmap font", "f.fnt", kFont, layout, nullptr, Text, "f.csb", fontLayout},
        {"an atlas label picture that is a folder", "f.png", "", layout, "f.png is a folder", Folder, "f.csb",
         atlasLabelLayout},
        {"an empty atlas label picture", "f.png", "", layout, "texture: f.png is an empty file", Text, "f.csb",
         atlasLabelLayout},
        {"an atlas label picture cut in half", "f.png", whole.substr(0, whole.size() / 2), layout, "cut short", Text,
         "f.csb", atlasLabelLayout},
        {"an atlas label picture's data byte changed", "f.png", dataByte, layout, "chunk 1 (IDAT) fails its check", Text,
         "f.csb", atlasLabelLayout},
        {"an atlas label picture's closing chunk renamed", "f.png", changed(whole, "IEND", "IENd"), layout,
         "(IENd) fails its check", Text, "f.csb", atlasLabelLayout},
        {"a sound atlas label picture", "f.png", whole, layout, nullptr, Text, "f.csb", atlasLabelLayout},
        {"a skeleton cut in half", "f.json", soundSkeleton.substr(0, soundSkeleton.size() / 2), skeleton,
         "invalid file: f.json"},
        {"a skeleton's animation renamed", "f.json", changed(soundSkeleton, "stand", "stqnd"), playSkeleton,
         "skeleton: f.json has no animation \"stand\""},
        {"a sound skeleton, its animation played", "f.json", soundSkeleton, playSkeleton, nullptr},
        {"a skeleton's skin renamed", "f.json", changed(dressedSkeleton, "\"pi_1\"", "\"pq_1\""), dressSkeleton,
         "skeleton: f.json has no skin \"pi_1\"; it stays as it was"},
        {"a skeleton's slot renamed", "f.json", changed(dressedSkeleton, "\"name\": \"wuqi\"", "\"name\": \"wuqq\""),
         dressSkeleton, "skeleton: f.json has no slot \"wuqi\"; it stays as it was"},
        {"a sound skeleton, dressed", "f.json", dressedSkeleton, dressSkeleton, nullptr},
        {"a missing atlas", "f.atlas", "", skeleton, "skeleton: f.atlas is missing", Nothing, "f.json", soundSkeleton},
        {"an atlas that is a folder", "f.atlas", "", skeleton, "f.atlas is a folder", Folder, "f.json", soundSkeleton},
        {"an empty atlas", "f.atlas", "", skeleton, "skeleton: f.atlas is an empty file", Text, "f.json", soundSkeleton},
        {"an atlas cut in half", "f.atlas", kAtlas.substr(0, 10), skeleton, "page \"f.png\" has no \"size\"", Text,
         "f.json", soundSkeleton},
        {"an atlas's byte changed", "f.atlas", changed(kAtlas, "64,64", "64;64"), skeleton,
         "size \"64;64\" is no width and height", Text, "f.json", soundSkeleton},
        {"an atlas's size renamed", "f.atlas", changed(kAtlas, "size: 64", "sizq: 64"), skeleton,
         "page \"f.png\" has no \"size\"", Text, "f.json", soundSkeleton},
        {"an atlas's byte no UTF-8", "f.atlas", changed(kAtlas, "head", "he\xff"), skeleton,
         "holds a byte that is no UTF-8 at offset", Text, "f.json", soundSkeleton},
        {"an armature cut in half", "f.ExportJson", std::string(R"({"movements": [{"name": "a", "frames": 4}]})").substr(0, 22),
         armature, "invalid file: f.ExportJson"},
        {"an armature's movement renamed", "f.ExportJson", R"({"movements": [{"name": "q", "frames": 4}]})", playArmature,
         "armature: f.ExportJson has no movement \"a\""},
        {"a sound armature, its movement played", "f.ExportJson", R"({"movements": [{"name": "a", "frames": 4}]})",
         playArmature, nullptr},
        {"an empty map file", "f.tmx", "", map, "TMX: f.tmx is an empty file"},
        {"a map's tile number with a minus", "f.tmx", changed(tmx("", grid), "1,2", "0-0,2"), map,
         "csv value \"0-0\" is no tile number"},
        {"a map's tile number with a plus", "f.tmx", changed(tmx("", grid), "1,2", "+1,2"), map,
         "csv value \"+1\" is no tile number"},
        {"a map's tile number with a blank inside", "f.tmx", changed(tmx("", grid), "1,2", "1,2 2"), map,
         "csv value \"2 2\" is no tile number"},
        {"a map's tile number past 32 bits", "f.tmx", changed(tmx("", grid), "1,2", "1,4294967296"), map,
         "csv value \"4294967296\" is no tile number"},
        {"a map's tile numbers blank around them", "f.tmx", changed(tmx("", grid), "1,2", "\n 1 ,\t2,\n"), map, nullptr},
        {"a tileset that is a folder", "f.tsx", "", map, "f.tsx is a folder", Folder, "f.tmx", tileMap},
        {"an empty tileset", "f.tsx", "", map, "TMX: f.tsx is an empty file", Text, "f.tmx", tileMap},
        {"a tileset cut in half", "f.tsx", kTileset.substr(0, kTileset.size() / 2), map, "cannot read tileset f.tsx",
         Text, "f.tmx", tileMap},
        {"a tileset's byte changed", "f.tsx", changed(kTileset, "\"16\"", "\"1x\""), map, "\"tilewidth\" = \"1x\" is no number",
         Text, "f.tmx", tileMap},
        {"a tileset element renamed", "f.tsx", changed(changed(kTileset, "<tile ", "<tqle "), "</tile>", "</tqle>"), map, "<tqle> is no element", Text,
         "f.tmx", tileMap},
        {"a sound tileset", "f.tsx", kTileset, map, nullptr, Text, "f.tmx", tileMap},
        {"a property list cut in half", "f.plist", kParticle.substr(0, kParticle.size() / 2), plist,
         "cannot read a dictionary from f.plist"},
        {"a property list's key element renamed", "f.plist", changed(kParticle, "<key>duration</key>", "<kqy>duration</kqy>"),
         plist, "plist: <kqy> where a <key> belongs"},
        {"a property list's value element renamed", "f.plist",
         "<plist><dict><key>duration</key><rexl>-1</rexl></dict></plist>", plist,
         "plist: <rexl> is no value of a property list"},
        {"a sound property list", "f.plist", kParticle, plist, nullptr},
        {"a particle file that is a folder", "f.plist", "", particle, "f.plist is a folder", Folder},
        {"an empty particle file", "f.plist", "", particle, "particle: f.plist is an empty file"},
        {"a particle file cut in half", "f.plist", kParticle.substr(0, kParticle.size() / 2), particle,
         "particle: cannot read a dictionary from f.plist"},
        {"a particle file's byte no UTF-8", "f.plist", changed(kParticle, "duration", "dur\xe6tion"), particle,
         "holds a byte that is no UTF-8"},
        {"a particle file's duration renamed", "f.plist", changed(kParticle, "duration", "duratiqn"), particle,
         "particle: f.plist holds no \"duration\" number"},
        {"a sound particle file", "f.plist", kParticle, particle, nullptr},
        {"a picture cut in half", "f.png", whole.substr(0, whole.size() / 2), picture, "f.png is a damaged PNG picture"},
        {"a picture without its closing chunk", "f.png", whole.substr(0, whole.size() - 12), picture,
         "it is cut short: no closing IEND chunk"},
        {"a picture's data byte changed", "f.png", dataByte, picture, "chunk 1 (IDAT) fails its check"},
        {"a picture's closing chunk renamed", "f.png", changed(whole, "IEND", "IENd"), picture, "(IENd) fails its check"},
        {"a shader that is a folder", "f.vsh", "", shader, "f.vsh is a folder", Folder},
        // A shader is only read as text: cut short or a letter changed, it is still built.
        {"a shader cut in half", "f.vsh", "void ma", shader, nullptr},
        {"a shader's name changed", "f.vsh", "void mqin() {}", shader, nullptr},
    };
    // The names the rows make or ask for. A row that makes a file under a new name needs it added
    // here, or the file stays behind and is found by the rows after it.
    const char* const made[] = {"f.csb", "f.json", "f.atlas", "f.ExportJson", "f.tmx", "f.tsx", "f.plist",
                                "f.png", "f.vsh", "f.fnt", "no_such.fnt", "no_such.png"};
    auto clear = [&] {
        Director::getInstance()->getTextureCache()->removeAllTextures();  // kept by path, not by content
        for (const char* f : made) {
            // Copes with a file, a folder or nothing under the name. The removal bypasses
            // FileUtils, so its cached entries are dropped as well; otherwise a lookup could still
            // answer for a file that is gone.
            std::filesystem::remove_all(writable() + f);
            FileUtils::getInstance()->purgeCachedEntries();
        }
    };
    // Order matters: clear what the last row left, make the helper files, make the row's own file,
    // and only then load.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // A sound atlas for rows that load a skeleton, harmless to the others. Rows about the
        // atlas itself make their own, or leave it missing.
        if (std::string(c.file) != "f.atlas") write("f.atlas", kAtlas);
        if (c.holder) write(c.holder, c.holderText);
        if (c.made == Folder) {
            std::filesystem::create_directory(writable() + c.file);
            // The directory was made behind FileUtils' back, so anything it remembers about this
            // name has to be dropped.
            FileUtils::getInstance()->purgeCachedEntries();
        } else if (c.made == Text) {
            write(c.file, c.text);
        }
        // Read once by the file's cache, told on every load: a later run hears it again.
        for (int load = 0; load < 2; ++load) {
            SCOPED_TRACE(load);
            // Repeats are silent, so without this the second load would add nothing new and would
            // prove nothing about telling the file again.
            forgetDamagedFiles();
            c.load();
            if (!c.what) {
                // The text after << is evaluated only when the expectation fails, that is when the
                // list is not empty, so index 0 exists by then.
                EXPECT_TRUE(damagedFiles().empty()) << damagedFiles()[0].file << ": " << damagedFiles()[0].what;
                continue;
            }
            // Exactly this one file: a sound holder must not be blamed for the damaged file it
            // names. It is an ASSERT because the next line reads index 0, and its failure ends the
            // whole test, not just this row.
            ASSERT_EQ(toldNames(), std::vector<std::string>{c.file});
            // Only a part of the text is compared, so a reader may put its own prefix or further
            // detail around it.
            EXPECT_NE(damagedFiles()[0].what.find(c.what), std::string::npos) << damagedFiles()[0].what;
        }
    }
    // The last row's files would otherwise stay in the writable folder and on the search path.
    clear();
    forgetDamagedFiles();
}

// One file is one line, whatever names it is asked for by: a damaged picture found by its name and
// by its path is told once.
TEST_F(DamagedFileReadersTest, OnePictureAskedForByTwoNamesIsToldOnce) {
    std::string cut = png();
    // Half a picture keeps the signature and the header but loses the closing chunk, so it is
    // recognised as a PNG and then found damaged.
    cut.resize(cut.size() / 2);
    write("f.png", cut);
    forgetDamagedFiles();
    EXPECT_EQ(Sprite::create("f.png"), nullptr);
    // The full path leads to the same file as the bare name before it, so it must count as a
    // repeat. The third load checks that going back to the first name does not tell it again
    // either.
    EXPECT_EQ(Sprite::create(writable() + "f.png"), nullptr);
    EXPECT_EQ(Sprite::create("f.png"), nullptr);
    // The name told is the one first asked for, not the full path.
    EXPECT_EQ(toldNames(), std::vector<std::string>{"f.png"});
    std::filesystem::remove(writable() + "f.png");
    FileUtils::getInstance()->purgeCachedEntries();
    forgetDamagedFiles();
}

// What may miss by design stays quiet: a lookup, a probe, a file's size, a path asked of the search.
TEST_F(DamagedFileReadersTest, LookupsThatMayMissTellNothing) {
    forgetDamagedFiles();
    // The folder has a picture's name and is there on disk, so it shows that a lookup answers for
    // files only and does not mistake a folder for one.
    std::filesystem::create_directory(writable() + "folder.png");
    auto* fu = FileUtils::getInstance();
    // The folder was not made through FileUtils, so what it may have cached is dropped before the
    // lookups.
    fu->purgeCachedEntries();
    // A name with nothing behind it and a folder must look alike to the lookups: not there, an
    // empty path, size 0, no texture.
    for (const char* name : {"no_such.csb", "folder.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fu->isFileExist(name));
        EXPECT_EQ(fu->fullPathForFilename(name), "");
        EXPECT_EQ(fu->getFileSize(name), 0);
        // Asks only for a texture already in the cache. A miss returns null and starts no load, so
        // there is nothing to report.
        EXPECT_EQ(Director::getInstance()->getTextureCache()->getTextureForKey(name), nullptr);
    }
    // Gives the reason as words for a caller to use, and takes a bare name or a full path. Asking
    // is not reporting: the list is still empty afterwards.
    EXPECT_EQ(fu->whyNoFile("no_such.csb"), "missing");
    EXPECT_EQ(fu->whyNoFile("folder.png"), "a folder");
    EXPECT_EQ(fu->whyNoFile(writable() + "folder.png"), "a folder");
    EXPECT_TRUE(damagedFiles().empty());
    // A name the reader is given empty is no file asked for.
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(""), nullptr);
    EXPECT_TRUE(damagedFiles().empty());
}

// A file found that then cannot be read is told with the system's reason: one that became a folder
// since it was found, one without read permission.
TEST_F(DamagedFileReadersTest, AFileThatCannotBeReadIsToldWithTheReason) {
    forgetDamagedFiles();
    // A folder made under the path stands in for a file that changed after the lookup. The path is
    // handed to the read directly, so the search, which would refuse a folder, is not involved.
    std::filesystem::create_directory(writable() + "gone.csb");
    // Filled beforehand to show that a failed read empties the buffer, so a caller cannot take old
    // bytes for the file's content.
    std::string bytes = "stale";
    EXPECT_FALSE(readNeededFile("gone.csb", writable() + "gone.csb", bytes, "layout"));
    EXPECT_EQ(bytes, "");
    ASSERT_EQ(toldNames(), std::vector<std::string>{"gone.csb"});
    // The part in brackets is the system's own text for the error, which is why it differs from
    // the "is a folder" that a failed lookup gives.
    EXPECT_EQ(damagedFiles()[0].what, "layout: cannot read gone.csb (Is a directory)");
    // Permission bits do not stop root from reading, so the second half cannot fail as wanted and
    // is left out; the list is still emptied on the way.
    if (geteuid() == 0) {
        forgetDamagedFiles();
        return;  // root reads any file
    }
    write("f.csb", R"({"root": {}})");
    // Mode 0 takes away every permission on the file but leaves it in its folder, so the lookup
    // finds it and only the opening fails.
    ASSERT_EQ(chmod((writable() + "f.csb").c_str(), 0), 0);
    forgetDamagedFiles();
    EXPECT_EQ(CSLoader::createNode("f.csb"), nullptr);
    ASSERT_EQ(toldNames(), std::vector<std::string>{"f.csb"});
    // The full search and load path is used here, so this also shows that the system's reason
    // reaches the report through the layout reader.
    EXPECT_NE(damagedFiles()[0].what.find("layout: cannot read f.csb (Permission denied)"), std::string::npos);
    forgetDamagedFiles();
}

}  // namespace
