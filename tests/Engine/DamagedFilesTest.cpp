/*
 * Feeds broken input to the engine's number converters, JSON reader, text metrics and loaders,
 * then checks both the value that comes out and the message left in logSink(). Tests of loaders
 * put a small text into the writable folder with write(), load it by path or bare name and look at
 * the resulting object. Where playback matters, the object joins the running scene and
 * host::step() or host::stepFrames() moves time on while listeners record what they hear. The log
 * sink, the damaged-file list and the armature manager are shared state, so several tests reset
 * them before a check that an old entry could satisfy.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/Base64.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/DocumentNumber.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "engine/TMXTiledMap.h"
#include "engine/Value.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

// Damaged files get a log line and the fall-back: no crash, hang or sanitizer report.
class DamagedFilesTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        // Lets loaders find bare names such as "m.tmx" or "s.json" in the folder that write()
        // fills.
        FileUtils::getInstance()->addSearchPath(writable(), true);
    }
    // Through the file layer, as the game writes: parsed-file caches forget the old text.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = writable() + name;
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // returning a string cannot do. A failed write is recorded and the path still goes back to
        // the caller.
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(text, path));
        return path;
    }
    // Repeats open and close equally often around inner, so brackets stay balanced and depth is
    // the only thing wrong: nested(2, "[", "1", "]") gives "[[1]]".
    static std::string nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += open;
        s += inner;
        for (int i = 0; i < levels; ++i) s += close;
        return s;
    }
};

TEST_F(DamagedFilesTest, NarrowedNumbersAreClampedWithALogLine) {
    struct Case { double v; int lo, hi, expected; const char* log; };
    // Converting a double outside int's range is undefined behaviour in C++, so the limits have to
    // be applied before the cast. NaN compares false with both limits and needs its own answer,
    // the lower one: 5 for the range 5 to 9. A fraction is cut towards zero without a message,
    // -7.9 to -7.
    for (const Case& c : {Case{3e9, INT_MIN, INT_MAX, INT_MAX, "n: 3e+09 is above 2147483647, clamped"},
                          Case{-1e300, INT_MIN, INT_MAX, INT_MIN, "n: -1e+300 is below -2147483648, clamped"},
                          Case{300, 0, 255, 255, "n: 300 is above 255, clamped"},
                          Case{std::nan(""), 5, 9, 5, "n: not a number, 5 used"},
                          Case{-7.9, INT_MIN, INT_MAX, -7, nullptr}}) {
        SCOPED_TRACE(c.v);
        logSink().clear();
        EXPECT_EQ(narrowToInt(c.v, "n", c.lo, c.hi), c.expected);
        // A null log means the conversion must stay silent, so the whole sink has to be empty and
        // not just free of one line.
        if (c.log) {
            EXPECT_TRUE(logSink().hasLine(c.log));
        } else {
            EXPECT_TRUE(logSink().lines().empty());
        }
    }
    // Numbers written as text (table lists, object names) read as atoi would, but clamped.
    struct TextCase { const char* text; int expected; bool logged; };
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 42,7" gives 42. INT_MIN written out in full is in range and must not be logged as clamped.
    for (const TextCase& c : {TextCase{"6666666611", INT_MAX, true}, TextCase{"-99999999999999999999", INT_MIN, true},
                              TextCase{" 42,7", 42, false}, TextCase{"-2147483648", INT_MIN, false},
                              TextCase{"abc", 0, false}, TextCase{"", 0, false}}) {
        SCOPED_TRACE(c.text);
        logSink().clear();
        EXPECT_EQ(textToInt(c.text, "t"), c.expected);
        EXPECT_EQ(logSink().contains("t: "), c.logged);
    }
    // The settings store's numbers go through Value::asInt.
    logSink().clear();
    // A number and a numeric text take different ways through asInt, and both must end at the int
    // limits.
    EXPECT_EQ(Value(3e9).asInt(), INT_MAX);
    EXPECT_EQ(Value(std::string("-99999999999")).asInt(), INT_MIN);
    EXPECT_TRUE(logSink().contains("Value::asInt: 3e+09 is above"));
}

TEST_F(DamagedFilesTest, DeepJsonIsRefusedWithoutRecursion) {
    rapidjson::Document doc;
    std::string why;
    // 100000 open brackets would cost a recursive parser one stack frame each. The refusal has to
    // come from a depth limit, before the stack runs out.
    const std::string deep = nested(100000, "[", "", "]");
    EXPECT_FALSE(parseJson(doc, deep, &why));
    EXPECT_TRUE(doc.IsNull());
    EXPECT_EQ(why, "nested deeper than 200 levels");
    // Exactly 200 levels still parse, which fixes the limit as inclusive: level 201 is the first
    // one refused.
    EXPECT_TRUE(parseJson(doc, nested(200, "[", "1", "]"), &why));
    // Text after the root value is an error too. It is reported by its position, unlike the depth
    // message above.
    EXPECT_FALSE(parseJson(doc, "{\"a\":1} x", &why));
    EXPECT_NE(why.find("offset"), std::string::npos);
}

// One row of the layout test: a fragment of JSON, the message it must cause and a check on the
// node built from it.
struct LayoutCase {
    const char* name;
    std::string root;  // the "root" object's members
    // Empty when no message is looked for; the row then tests the node alone and does not prove
    // that the log stayed silent.
    std::string log;
    std::function<void(Node*)> check;
};

TEST_F(DamagedFilesTest, LayoutNumbersAndEntriesOfTheWrongKind) {
    // Bad values are handled one by one, so the rest of the node survives: in [1.5,0,300] the
    // first channel is cut to 1 and the third clamped to 255, while a list holding a string is
    // dropped whole and the colour stays white.
    const std::vector<LayoutCase> cases = {
        {"opacity above 255", R"("opacity":300)", "layout: opacity: 300 is above 255, clamped",
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"opacity below 0", R"("opacity":-1)", "layout: opacity: -1 is below 0, clamped",
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"background opacity", R"("kind":"Panel","bgOpacity":1e5)", "layout: bgOpacity: 100000 is above 255, clamped",
         [](Node* n) { EXPECT_EQ(dynamic_cast<ui::Layout*>(n)->getBackGroundColorOpacity(), 255); }},
        {"tag of 1e10", R"("tag":1e10)", "layout: tag: 1e+10 is above 2147483647, clamped",
         [](Node* n) { EXPECT_EQ(n->getTag(), INT_MAX); }},
        {"fractional colour", R"("color":[1.5,0,300])", "layout: colour: 300 is above 255, clamped",
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(1, 0, 255)); }},
        {"colour of strings", R"("color":["a",0,0])", "layout: colour \"color\" is no list of numbers, ignored",
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B::WHITE); }},
        {"children that are no objects", R"("children":[5,"x",{"name":"kept"}])", "",
         [](Node* n) {
             // A fatal assertion leaves only this lambda, not the test, but that is enough to keep
             // at(0) below from reading an empty list.
             ASSERT_EQ(n->getChildrenCount(), 1u);
             EXPECT_EQ(n->getChildren().at(0)->getName(), "kept");
         }},
        {"a bitmap font that is not there", R"("kind":"BitmapFontLabel","fnt":"no_such.fnt","text":"12")",
         "layout: bitmap font: no_such.fnt is missing",
         [](Node* n) { EXPECT_EQ(dynamic_cast<ui::TextBMFont*>(n)->getFntFile(), "no_such.fnt"); }},
        {"area text of height 0 takes the text's height",
         R"("kind":"Text","text":"abc","fontSize":20,"ignoreSize":false,"size":[100,0])", "",
         [](Node* n) { EXPECT_EQ(n->getContentSize(), Size(100, 25)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share messages of the same shape, so a line left by an earlier row must not count
        // for this one.
        logSink().clear();
        // Wraps the fragment into a whole file: "tag":1e10 becomes {"root":{"tag":1e10}}. The same
        // file name serves each row, which works only because write() makes the parsed-file cache
        // drop the previous text.
        std::string file = write("case.csb", "{\"root\":{" + c.root + "}}");
        Node* n = CSLoader::createNode(file);
        ASSERT_NE(n, nullptr);
        c.check(n);
        if (!c.log.empty()) {
            EXPECT_TRUE(logSink().hasLine(c.log));
        }
    }
}

TEST_F(DamagedFilesTest, TimelineEntriesAndFramesOfTheWrongKind) {
    // Each of the three lists mixes an entry of the wrong kind with a usable one, so the test
    // shows that the bad entry is skipped and its neighbour is still read.
    std::string file = write("tl.csb", R"({"root":{},"timeline":{"duration":1e12,
        "events":[5,{"frame":2.5,"name":"e"}],
        "tracks":[3,{"target":"","property":"opacity","frames":[[1.5,0],[4,[200]]]}],
        "animations":[[],{"name":"a","start":-1e20,"end":1e20}]}})");
    auto* tl = CSLoader::createTimeline(file);
    ASSERT_NE(tl, nullptr);
    // Frame numbers are held between 0 and 10000000: the duration 1e12 and the end 1e20 drop to
    // the upper bound, the start -1e20 rises to 0.
    EXPECT_EQ(tl->getDuration(), 10000000);
    EXPECT_EQ(tl->getAnimationInfo("a").startIndex, 0);
    EXPECT_EQ(tl->getAnimationInfo("a").endIndex, 10000000);
    // Only the beginnings of the messages are compared; the wording after "of " is left open.
    for (const char* line : {"layout: a timeline event of " , "layout: a timeline track of ",
                             "layout: a timeline animation of "})
        EXPECT_TRUE(logSink().contains(line)) << line;
    // The key read at frame 1 from 1.5 still interpolates towards frame 4.
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(tl);
    // Frame 2 lies a third of the way from the key at 1 to the key at 4, so opacity is 200 / 3,
    // rounded to 67. Had the first key stayed at 1.5, the result would be 200 * 0.5 / 2.5 = 40.
    tl->gotoFrameAndPause(2);
    EXPECT_EQ(n->getOpacity(), 67);
}

TEST_F(DamagedFilesTest, LayoutNestingAndIncludesAreBounded) {
    // Too deep for the reader: refused like an invalid file.
    std::string deep = write("deep.csb", "{\"root\":" + nested(20000, "{\"children\":[", "{}", "]}") + "}");
    EXPECT_EQ(CSLoader::createNode(deep), nullptr);
    EXPECT_TRUE(logSink().contains("nested deeper than 200 levels"));

    // A file that includes itself twice: each include is refused, the rest loads.
    logSink().clear();
    std::string self = writable() + "self.csb";
    // The include names the file by the same full path that createNode() gets below.
    write("self.csb", R"({"root":{"children":[{"kind":"ProjectNode","file":")" + self +
                          R"("},{"kind":"ProjectNode","file":")" + self + R"("}]}})");
    Node* n = CSLoader::createNode(self);
    ASSERT_NE(n, nullptr);
    // A refused include still leaves a plain Node in its place, so the child count matches the
    // file.
    EXPECT_EQ(n->getChildrenCount(), 2u);
    EXPECT_TRUE(logSink().contains("includes itself; loaded as Node"));

    // Two files that include each other.
    logSink().clear();
    std::string a = writable() + "a.csb", b = writable() + "b.csb";
    write("a.csb", R"({"root":{"children":[{"kind":"ProjectNode","file":")" + b + R"("}]}})");
    write("b.csb", R"({"root":{"children":[{"kind":"ProjectNode","file":")" + a + R"("}]}})");
    // Loading goes from a to b and back to a, so the check must cover the whole chain of open
    // files and not just the direct parent. The message names a, the file met for the second time.
    ASSERT_NE(CSLoader::createNode(a), nullptr);
    EXPECT_TRUE(logSink().contains(a + " includes itself"));
}

// Builds the base64 text of a zlib stream that is tiny in the map file but inflates to the given
// number of zero bytes.
std::string zlibOf(size_t zeros) {
    std::string raw(zeros, '\0');
    uLongf n = compressBound(uLong(raw.size()));
    std::string out(n, '\0');
    // n goes in as the capacity of out, which compressBound() made large enough, and comes back as
    // the real length. Without the resize below, unused bytes would be encoded as part of the
    // stream.
    compress2(reinterpret_cast<Bytef*>(&out[0]), &n, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9);
    out.resize(n);
    return base64Encode(out, kStandardBase64Alphabet);
}

TEST_F(DamagedFilesTest, TileMapSizesOpacitiesAndInflationAreChecked) {
    auto map = [](const std::string& mapAttrs, const std::string& layers) {
        return "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" " + mapAttrs + ">" + layers + "</map>";
    };
    const std::string small = "width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"";
    // An opacity of -1 marks a map that must be refused; other values are what the layer must end
    // up with.
    struct Case { const char* name; std::string text; std::string log; int opacity; };
    // Opacity is scaled by 255 before it is clamped, hence 510 and -255 in the messages. The sizes
    // are chosen to overflow int: 70000 tiles of 70000 pixels are 4900000000, and 100000 by 100000
    // tiles are 10000000000. The last row packs 16 MiB of zeros for a map of a single tile, so
    // inflation must stop at the expected size instead of growing its buffer.
    const std::vector<Case> cases = {
        {"opacity 2", map(small, "<layer name=\"l\" width=\"2\" height=\"1\" opacity=\"2\"><data encoding=\"csv\">1,2</data></layer>"),
         "TMX: layer opacity: 510 is above 255, clamped", 255},
        {"opacity -1", map(small, "<layer name=\"l\" width=\"2\" height=\"1\" opacity=\"-1\"><data encoding=\"csv\">1,2</data></layer>"),
         "TMX: layer opacity: -255 is below 0, clamped", 0},
        {"an int product past int",
         map("width=\"70000\" height=\"1\" tilewidth=\"70000\" tileheight=\"16\"", ""),
         "TMX: m.tmx: map of 70000x1 tiles of 70000x16 is too large", -1},
        {"a layer far larger than any map",
         map(small, "<layer name=\"l\" width=\"100000\" height=\"100000\"><data encoding=\"csv\">1</data></layer>"),
         "TMX: m.tmx: layer \"l\": layer too large", -1},
        {"a stream that inflates past its one tile",
         map("width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"",
             "<layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"base64\" compression=\"zlib\">" +
                 zlibOf(16u << 20) + "</data></layer>"),
         "TMX: m.tmx: layer \"l\": cannot inflate zlib data to 1 tiles", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logSink().clear();
        write("m.tmx", c.text);
        auto* m = TMXTiledMap::create("m.tmx");
        if (c.opacity < 0) {
            EXPECT_EQ(m, nullptr);
        } else {
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->getLayer("l")->getOpacity(), c.opacity);
        }
        EXPECT_TRUE(logSink().contains(c.log)) << c.log;
    }
}

TEST_F(DamagedFilesTest, SkeletonEntriesNumbersAndTinyLoops) {
    write("s.atlas", "s.png\nsize: 64,64\n");
    // Bones, slots, animations and events each hold one entry that is no object. The loops of
    // 1e-30 and 1e-12 seconds are far shorter than any frame.
    write("s.json", R"({"bones":[3,{"name":"b"}],"slots":[null,{"name":"s","attachment":"a"}],
        "animations":{"bad":5,
          "spin":{"duration":1e-30,"loop":true},
          "blink":{"duration":1e-12,"loop":true,"events":[7,{"name":"e","time":0,"int":1e10}]}}})");
    auto* sk = SkeletonAnimation::createWithJsonFile("s.json", "s.atlas");
    ASSERT_NE(sk, nullptr);
    EXPECT_NE(sk->findBone("b"), nullptr);
    EXPECT_EQ(sk->getAttachment("s"), "a");
    EXPECT_EQ(sk->findAnimation("bad"), nullptr);
    EXPECT_TRUE(logSink().contains("skeleton: an entry of s.json is no object, skipped"));
    EXPECT_TRUE(logSink().hasLine("skeleton: event int: 1e+10 is above 2147483647, clamped"));
    scene->addChild(sk);

    // Shorter than a frame: one loop a frame, not 10^10.
    int completes = 0, events = 0, lastInt = 0;
    sk->setCompleteListener([&](int, int) { ++completes; });
    sk->setEventListener([&](int, SkeletonEvent* e) {
        ++events;
        lastInt = e->intValue;
    });
    sk->setAnimation(0, "spin", true);
    host::stepFrames(10);
    // About one completion per frame over ten frames, with slack for the frame on which the
    // animation starts.
    EXPECT_GE(completes, 8);
    EXPECT_LE(completes, 10);
    sk->setAnimation(0, "blink", true);
    host::stepFrames(10);
    EXPECT_GE(events, 8);
    EXPECT_LE(events, 11);
    EXPECT_EQ(lastInt, INT_MAX);

    // A long stall catches up a bounded number of loops in one advance.
    events = 0;
    // One step now covers a million times its normal span, while the loop still lasts 1e-12
    // seconds. Playing out each loop would hang the test, so the advance needs a cap; only the
    // upper bound is checked.
    sk->setTimeScale(1e6f);
    host::step();
    EXPECT_LE(events, 65);
}

TEST_F(DamagedFilesTest, ArmatureFrameCountsAndEventOrder) {
    // The events of "m" stand in the file as 1, 0, 2 and must fire by frame number, not in file
    // order.
    write("arm.ExportJson", R"({"name":"arm","movements":[7,
        {"name":"big","frames":1e10,"events":[4]},
        {"name":"m","frames":3,"events":[{"frame":1,"name":"one"},{"frame":0,"name":"zero"},{"frame":2,"name":"two"}]}]})");
    auto* adm = armature::ArmatureDataManager::getInstance();
    adm->addArmatureFileInfo("arm.ExportJson");
    ASSERT_NE(adm->getArmatureData("arm"), nullptr);
    EXPECT_EQ(adm->getArmatureData("arm")->movements.at("big").frames, 10000000);
    EXPECT_TRUE(logSink().hasLine("armature: frame count: 1e+10 is above 10000000, clamped"));
    EXPECT_TRUE(logSink().contains("armature: an entry of arm.ExportJson is no object, skipped"));

    auto* a = armature::Armature::create("arm");
    ASSERT_NE(a, nullptr);
    scene->addChild(a);
    std::vector<std::string> fired;
    a->getAnimation()->setFrameEventCallFunc([&](armature::Bone*, const std::string& e, int, int) { fired.push_back(e); });
    // The last argument 0 plays the movement once, so no event can come a second time.
    a->getAnimation()->play("m", -1, 0);
    host::stepFrames(2);
    // The first advance reaches frames 0 and 1: frame 0's event first.
    EXPECT_EQ(fired, (std::vector<std::string>{"zero", "one", "two"}));
    // Drops the shared manager with its data, so that another test can register its own "arm".
    armature::ArmatureDataManager::destroyInstance();
}

// A movement its file lacks is a damaged file, told once naming it, and ends at once, as one of no
// length: whoever waits for its end sees it, by its name, on the next frame. A loop, which has no
// end, starts and stays still.
TEST_F(DamagedFilesTest, AMovementItsFileLacksEndsAtOnceAndTellsTheFile) {
    write("s.atlas", "s.png\nsize: 64,64\n");
    write("s.json", R"({"animations": {"stand": {"duration": 1, "loop": true}}})");
    write("arm.ExportJson", R"({"name": "arm", "movements": [{"name": "stand", "frames": 30}]})");
    // Another test also registers an armature named "arm" with other movements; a new manager
    // makes sure that the file written above is the one looked up.
    armature::ArmatureDataManager::destroyInstance();
    armature::ArmatureDataManager::getInstance()->addArmatureFileInfo("arm.ExportJson");
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "asked to loop" : "played once");
        // Without this the second pass would find the two records of the first and prove nothing
        // about the looping case.
        forgetDamagedFiles();
        auto* sk = SkeletonAnimation::createWithJsonFile("s.json", "s.atlas");
        auto* arm = armature::Armature::create("arm");
        ASSERT_NE(sk, nullptr);
        ASSERT_NE(arm, nullptr);
        scene->addChild(sk);
        scene->addChild(arm);
        std::vector<std::string> heard;
        sk->setStartListener([&](int) { heard.push_back("skeleton start"); });
        // Reads the name from the current track entry, so the entry of a missing animation must
        // exist and carry the name asked for.
        sk->setCompleteListener([&](int track, int) { heard.push_back("skeleton end " + sk->getCurrent(track)->getAnimationName()); });
        // Whatever is not START is written down as "end", so any unexpected further event would
        // show up in the list and fail the comparison.
        arm->getAnimation()->setMovementEventCallFunc([&](armature::Armature*, armature::MovementEventType t, const std::string& id) {
            heard.push_back(std::string("armature ") + (t == armature::MovementEventType::START ? "start " : "end ") + id);
        });
        EXPECT_FALSE(sk->hasEvent("attack", "attackEnv"));
        // Setting a missing animation still returns an entry, so callers may use the result as
        // usual.
        ASSERT_NE(sk->setAnimation(0, "attack", loop), nullptr);
        arm->getAnimation()->play("attack", -1, loop ? 1 : -1);
        arm->getAnimation()->play("attack", -1, loop ? 1 : -1);  // asked again: told once all the same
        // Two records after four calls: hasEvent() and setAnimation() share one for the skeleton,
        // and both play() calls share one for the armature.
        ASSERT_EQ(damagedFiles().size(), 2u);
        EXPECT_EQ(damagedFiles()[0].file, "s.json");
        EXPECT_EQ(damagedFiles()[0].what, "skeleton: s.json has no animation \"attack\"; it ends at once");
        EXPECT_EQ(damagedFiles()[1].file, "arm.ExportJson");
        EXPECT_EQ(damagedFiles()[1].what, "armature: arm.ExportJson has no movement \"attack\"; it ends at once");
        host::stepFrames(5);
        // Although play() ran twice, the armature's start is heard once. Five frames pass, so an
        // end repeated on later frames would be caught as well.
        if (loop)
            EXPECT_EQ(heard, (std::vector<std::string>{"skeleton start", "armature start attack"}));
        else
            EXPECT_EQ(heard, (std::vector<std::string>{"skeleton start", "skeleton end attack", "armature start attack",
                                                       "armature end attack"}));
        EXPECT_EQ(arm->getAnimation()->isPlaying(), loop);
        // The movements it holds play as before.
        heard.clear();
        sk->setAnimation(0, "stand", true);
        arm->getAnimation()->play("stand", -1, 0);
        // One frame more than the 30 of "stand", enough for the armature to reach its end. Only
        // the last entry heard is compared, whatever the skeleton reported before.
        host::stepFrames(31);
        EXPECT_EQ(heard.back(), "armature end stand");
        // The listeners hold heard by reference and it dies with this pass; nodes left in the
        // scene would call into it when the next pass steps frames.
        sk->removeFromParent();
        arm->removeFromParent();
    }
    // The query for a frame event the game waits for.
    write("ev.ExportJson", R"({"name": "ev", "movements": [{"name": "m", "frames": 3, "events": [{"frame": 1, "name": "hit"}]}]})");
    armature::ArmatureDataManager::getInstance()->addArmatureFileInfo("ev.ExportJson");
    const armature::ArmatureData* ev = armature::ArmatureDataManager::getInstance()->getArmatureData("ev");
    ASSERT_NE(ev, nullptr);
    // True needs both the movement and the event in it; an unknown movement answers false like an
    // unknown event.
    EXPECT_TRUE(ev->hasFrameEvent("m", "hit"));
    EXPECT_FALSE(ev->hasFrameEvent("m", "hot"));
    EXPECT_FALSE(ev->hasFrameEvent("n", "hit"));
    EXPECT_EQ(ev->file, "ev.ExportJson");
    // Both the manager and the damaged-file list outlive the test, so they are emptied for
    // whatever runs next.
    armature::ArmatureDataManager::destroyInstance();
    forgetDamagedFiles();
}

TEST_F(DamagedFilesTest, InvalidUtf8BytesCountAsOneWideCharacterEach) {
    struct Case { const char* name; std::string text; size_t count; float width; };
    // At size 10 a wide character measures 10 and an ASCII one 5. A rejected sequence counts byte
    // by byte, so three bad bytes are 3 characters and 30 wide, while a valid two-byte sequence is
    // 1 character and 10 wide.
    for (const Case& c : {Case{"overlong NUL", "\xC0\x80", 2, 20}, Case{"overlong slash", "\xE0\x80\xAF", 3, 30},
                          Case{"surrogate", "\xED\xA0\x80", 3, 30}, Case{"past U+10FFFF", "\xF4\x90\x80\x80", 4, 40},
                          Case{"valid two bytes", "\xC3\xA9", 1, 10}, Case{"ASCII", "ab", 2, 10}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::codePointCount(c.text), c.count);
        EXPECT_EQ(text::measure(c.text, 10, 0).size.width, c.width);
        // The added "xyz" shows that the cut falls right after the counted characters: for the
        // valid two bytes, a count of 1 must give 2 bytes.
        EXPECT_EQ(text::prefixBytes(c.text + "xyz", c.count), c.text.size());
    }
    // Length limits cut where the metrics count.
    auto* box = ui::EditBox::create(Size(100, 20), "");
    box->setMaxLength(3);
    // The literal is split because a hex escape takes in all hex digits that follow, and a, b and
    // c are hex digits. The two bad bytes use up two of the three places, leaving one for "a".
    box->setText("\xC0\x80" "abc");
    EXPECT_EQ(std::string(box->getText()), "\xC0\x80" "a");
}

TEST_F(DamagedFilesTest, AreaTextSizedWithHeightZeroTakesItsHeight) {
    auto* t = ui::Text::create("abc", "Arial", 20);
    // Has to be off before a size is set, so that the given size is used instead of the text's
    // own. Height 0 then means "as high as the text", 25 at font size 20, while 60 is kept as
    // given.
    t->ignoreContentAdaptWithSize(false);
    t->setContentSize(Size(100, 0));
    EXPECT_EQ(t->getContentSize(), Size(100, 25));
    t->setContentSize(Size(100, 60));
    EXPECT_EQ(t->getContentSize(), Size(100, 60));
}

}  // namespace
