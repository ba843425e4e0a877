/*
 * Checks that repeated loads of layouts, timelines and skeletons give equal but independent
 * results, and that they follow changes to the files and the search paths. A table of file kinds,
 * each able to produce its files at a version and to read that version back from a load, is
 * crossed with a table of ways a file can change. Other tests turn whole trees into text to
 * compare two loads of the sample layouts, or compare the log lines that damaged files give on a
 * first and a second load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RunningSceneTest.h"
#include "engine/CSLoader.h"
#include "engine/FileUtils.h"
#include "engine/HostScene.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

// Layouts, timelines and skeletons are read once per file and built from what was read:
// a later load must still see a file written since, or another file the search now finds,
// and a damaged file must say so on every load.
class ParsedFilesTest : public RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        first = testenv::makeTempDir("parsed_a");
        // Only the first folder goes on the search path here; the second stays off it until a test
        // adds it.
        second = testenv::makeTempDir("parsed_b");
        FileUtils::getInstance()->addSearchPath(first, true);
    }
    static void put(const std::string& dir, const std::string& name, const std::string& text) {
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, dir + "/" + name));
    }

public:
    // Public because the Forget lambdas in a test body reach these through a ParsedFilesTest
    // reference, which protected access from the derived test class would not allow.
    std::string first, second;
};

// Each kind of file: its files' texts for a version, and the version a fresh load shows.
struct Kind {
    const char* name;
    // Pairs of file name and text, as a kind may need several files: a skeleton has an atlas
    // beside its json.
    std::function<std::vector<std::pair<std::string, std::string>>(int version)> files;
    // Gives -1, which no version uses, when the load fails or an expected part is missing.
    std::function<int()> load;
};

// Each kind carries the version in a value that a load shows: a layout in a tag, a timeline in its
// duration (version 2 writes 20, and 20 / 10 = 2), a skeleton in its width.
std::vector<Kind> kinds() {
    // The child c lets a load tell a fully built tree from a bare root. The lambdas below capture
    // this helper by value because they outlive the function inside the returned vector.
    auto layout = [](int v) { return R"({"root":{"tag":)" + std::to_string(v) + R"(,"children":[{"name":"c"}]}})"; };
    return {
        {"layout", [layout](int v) { return std::vector<std::pair<std::string, std::string>>{{"l.csb", layout(v)}}; },
         [] {
             Node* n = CSLoader::createNode("l.csb");
             return n && n->getChildByName("c") ? n->getTag() : -1;
         }},
        {"timeline",
         [](int v) {
             return std::vector<std::pair<std::string, std::string>>{
                 {"t.csb", R"({"root":{},"timeline":{"duration":)" + std::to_string(10 * v) + "}}"}};
         },
         [] {
             auto* tl = CSLoader::createTimeline("t.csb");
             return tl ? tl->getDuration() / 10 : -1;
         }},
        {"layout included by another",
         [layout](int v) {
             // outer.csb has the same text in each version, so the new version can only come from
             // inner.csb.
             return std::vector<std::pair<std::string, std::string>>{
                 {"outer.csb", R"({"root":{"children":[{"kind":"ProjectNode","file":"inner.csb"}]}})"},
                 {"inner.csb", layout(v)}};
         },
         [] {
             Node* n = CSLoader::createNode("outer.csb");
             return n && n->getChildrenCount() == 1 ? n->getChildren()[0]->getTag() : -1;
         }},
        {"skeleton",
         [](int v) {
             return std::vector<std::pair<std::string, std::string>>{
                 {"s.atlas", "s.png\nsize: 64,64\n"},
                 {"s.json", R"({"width":)" + std::to_string(v) +
                                R"(,"bones":[{"name":"root","x":1}],"animations":{"idle":{"duration":1}}})"}};
         },
         [] {
             // The scale of 2 doubles the content size, so version 2 has a width of 4 and halving
             // it gives the version back.
             auto* s = SkeletonAnimation::createWithJsonFile("s.json", "s.atlas", 2.f);
             if (!s || !s->findAnimation("idle") || !s->findBone("root")) return -1;
             return int(s->getContentSize().width / 2);
         }},
    };
}

// Goes through FileUtils, unlike testenv::writeFile, so the file layer learns of the change
// without a purge. A failed write ends only this function, not the calling test.
void writeThrough(const std::string& dir, const Kind& k, int version) {
    for (const auto& [name, text] : k.files(version))
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, dir + "/" + name));
}

TEST_F(ParsedFilesTest, ALaterLoadSeesWritesAndSearchChanges) {
    // A way to make version 2 the one that a load must find, applied after version 1 has been
    // loaded.
    struct Forget {
        const char* name;
        std::function<void(ParsedFilesTest&, const Kind&)> apply;
    };
    const std::vector<Forget> forgets = {
        {"the file written again", [](ParsedFilesTest& t, const Kind& k) { writeThrough(t.first, k, 2); }},
        {"another folder searched first",
         [](ParsedFilesTest& t, const Kind& k) {
             // Version 1 stays in the first folder, so the same name has to resolve to the folder
             // now placed in front.
             writeThrough(t.second, k, 2);
             FileUtils::getInstance()->addSearchPath(t.second, true);
         }},
        {"the search folders set anew",
         [](ParsedFilesTest& t, const Kind& k) {
             // The whole list is replaced, so the first folder drops out of the search together
             // with its version 1.
             writeThrough(t.second, k, 2);
             FileUtils::getInstance()->setSearchPaths({t.second});
         }},
        {"written behind the file layer, then purged",
         [](ParsedFilesTest& t, const Kind& k) {
             // This write gives FileUtils no notice of the change, which is why the purge has to
             // follow.
             for (const auto& [name, text] : k.files(2)) testenv::writeFile(t.first + "/" + name, text);
             FileUtils::getInstance()->purgeCachedEntries();
         }},
    };
    for (const auto& k : kinds()) {
        for (const auto& f : forgets) {
            SCOPED_TRACE(std::string(k.name) + ", " + f.name);
            // The previous row may have left another search order and version 2 in the first
            // folder, so both are put back before version 1 is loaded.
            FileUtils::getInstance()->setSearchPaths({first});
            writeThrough(first, k, 1);
            EXPECT_EQ(k.load(), 1);
            EXPECT_EQ(k.load(), 1);  // the second load, from what was read
            f.apply(*this, k);
            EXPECT_EQ(k.load(), 2);
        }
    }
}

TEST_F(ParsedFilesTest, TwoLoadsGiveTwoTreesThatChangeApart) {
    put(first, "l.csb", R"({"root":{"name":"r","children":[{"name":"c","x":5}]}})");
    Node* a = CSLoader::createNode("l.csb");
    ASSERT_NE(a, nullptr);
    // If the two trees shared nodes, or this changed what was read, b below would show 50 instead
    // of 5.
    a->getChildByName("c")->setPositionX(50);
    Node* b = CSLoader::createNode("l.csb");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(b->getChildByName("c")->getPositionX(), 5);
    put(first, "s.atlas", "s.png\nsize: 64,64\n");
    // The comma operator makes sure s.json is written before the skeleton is created from it.
    auto* s1 = (put(first, "s.json", R"({"slots":[{"name":"hand","attachment":"x"}]})"),
                SkeletonAnimation::createWithJsonFile("s.json", "s.atlas"));
    ASSERT_NE(s1, nullptr);
    // Must stay with s1; if it reached the data kept from the file, s2 would start with y.
    s1->setAttachment("hand", "y");
    auto* s2 = SkeletonAnimation::createWithJsonFile("s.json", "s.atlas");
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->getAttachment("hand"), "x");
}

// Everything a build sets on a node, one line per node in tree order.
void describe(Node* n, int depth, std::ostringstream& out) {
    // The depth becomes the indent, so the same nodes nested differently give different text. The
    // int casts make opacity and colour print as numbers, since a character-sized type would be
    // streamed as a character.
    out << std::string(depth, ' ') << n->getKind() << " \"" << n->getName() << "\" tag=" << n->getTag()
        << " z=" << n->getLocalZOrder() << " pos=" << n->getPositionX() << "," << n->getPositionY()
        << " anchor=" << n->getAnchorPoint().x << "," << n->getAnchorPoint().y << " size=" << n->getContentSize().width
        << "," << n->getContentSize().height << " scale=" << n->getScaleX() << "," << n->getScaleY()
        << " rot=" << n->getRotation() << " vis=" << n->isVisible() << " op=" << int(n->getOpacity())
        << " color=" << int(n->getColor().r) << "," << int(n->getColor().g) << "," << int(n->getColor().b)
        << " cascade=" << n->isCascadeOpacityEnabled() << n->isCascadeColorEnabled() << n->dumpExtra();
    // Touch flags and layout rules exist on widgets only, so the line of a plain node ends before
    // this part.
    if (auto* w = dynamic_cast<ui::Widget*>(n)) {
        const auto& r = w->layoutRules();
        out << " widget=" << w->isTouchEnabled() << w->isEnabled() << w->isBright() << w->isSwallowTouches()
            << w->isPropagateTouchEvents() << w->isIgnoreContentAdaptWithSize() << " rules=" << r.usePercentPosition
            << r.percentPosition.x << "," << r.percentPosition.y << r.usePercentSize << r.percentSize.x << ","
            << r.percentSize.y << r.pinLeft << r.pinRight << r.pinTop << r.pinBottom << r.left << "," << r.right << ","
            << r.top << "," << r.bottom << r.stretchWidth << r.stretchHeight;
    }
    out << "\n";
    for (Node* c : n->getRawChildren()) describe(c, depth + 1, out);
}

// What one load shows, in a form that two loads can be compared by.
struct Loaded {
    std::string tree;
    std::vector<std::string> lines;
};
Loaded loadLayout(const std::string& file) {
    // Cleared first, so that lines holds just what this load logged.
    logSink().clear();
    Loaded l;
    Node* n = CSLoader::createNode(file);
    std::ostringstream out;
    if (n) describe(n, 0, out);
    // A failed load gives a text of its own, because two failed loads would compare equal; the
    // sample test rules it out by name.
    l.tree = n ? out.str() + host::dumpTree(n) : "(none)";
    l.lines = logSink().lines();
    return l;
}

TEST_F(ParsedFilesTest, EverySampleLayoutBuildsTheSameTreeFromWhatWasRead) {
    namespace fs = std::filesystem;
    const fs::path root = testenv::sampleResources();
    std::vector<std::string> dirs, layouts;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        // Each folder below the root becomes a search path, so names used inside a layout can
        // resolve wherever the samples keep the file.
        if (e.is_directory()) dirs.push_back(e.path().string());
        else if (e.path().extension() == ".csb") layouts.push_back(e.path().string());
    }
    // Directory iteration has no fixed order. Sorting fixes the search order, and with it which of
    // two files of the same name is found.
    std::sort(dirs.begin(), dirs.end());
    std::sort(layouts.begin(), layouts.end());
    // With a wrong or empty sample folder the loop below would check nothing and still pass.
    ASSERT_GT(layouts.size(), 20u);
    auto* fu = FileUtils::getInstance();
    fu->setSearchPaths(dirs);
    for (const auto& path : layouts) {
        SCOPED_TRACE(path);
        // Makes the first load read the files anew; the second then builds from what the first has
        // read.
        fu->purgeCachedEntries();
        Loaded fresh = loadLayout(path);
        Loaded again = loadLayout(path);
        EXPECT_NE(fresh.tree, "(none)");
        EXPECT_EQ(again.tree, fresh.tree);
        EXPECT_EQ(again.lines, fresh.lines);
    }
}

TEST_F(ParsedFilesTest, DamagedFilesTellTheirLinesOnEveryLoad) {
    struct Case {
        const char* name;
        std::string file, text;
        std::function<bool()> load;  // true when the load gave its fallback
        // The layout and skeleton lines that one load must log, in this order.
        std::vector<std::string> lines;
    };
    const std::string dir = first + "/";
    // Offsets count characters from 0: the text {"root": is 8 long, so the missing value is
    // reported at offset 8, and the lone { gives offset 1.
    const std::vector<Case> cases = {
        {"a layout that is no JSON", "bad.csb", "{\"root\":",
         [] { return CSLoader::createNode("bad.csb") == nullptr; },
         {"layout: invalid layout file: bad.csb (Invalid value. at offset 8)"}},
        {"a timeline of a layout that is no object", "arr.csb", "[1]",
         [] { return CSLoader::createTimeline("arr.csb") == nullptr; },
         {"layout: invalid layout file: arr.csb (no object)"}},
        {"a layout without a root", "noroot.csb", "{}", [] { return CSLoader::createNode("noroot.csb") == nullptr; },
         {"layout: no root node in noroot.csb"}},
        {"a skeleton that is no JSON", "bad.json", "{",
         [] { return SkeletonAnimation::createWithJsonFile("bad.json", "s.atlas") == nullptr; },
         {"skeleton: invalid file: bad.json (Missing a name for object member. at offset 1)"}},
        {"a skeleton with damaged entries", "dmg.json",
         R"({"bones":[1],"animations":{"a":{"duration":1,"events":[{"name":"e","int":1e10}]}}})",
         [] {
             // The bone entry 1 is skipped without losing the animation, and the event's 1e10 is
             // clamped to INT_MAX instead of dropping the event.
             auto* s = SkeletonAnimation::createWithJsonFile("dmg.json", "s.atlas");
             return s && s->findAnimation("a") && s->findAnimation("a")->events.at(0).second.intValue == INT_MAX;
         },
         {"skeleton: an entry of dmg.json is no object, skipped",
          "skeleton: event int: 1e+10 is above 2147483647, clamped"}},
        {"a layout with damaged entries", "dmg.csb",
         R"({"root":{"tag":1e10,"color":["a",1,2],"children":[1,{"kind":"Sprite","image":"nope.png"},)"
         R"({"kind":"Blob","opacity":300,"z":-1e10},{"kind":"Panel","bgColor":[1,2,999]}]}})",
         [] {
             // Of the four entries under children, the number 1 builds no node and has no line in
             // the list below. The Sprite without its image, the unknown Blob and the Panel
             // remain, which makes three.
             Node* n = CSLoader::createNode("dmg.csb");
             return n && n->getTag() == INT_MAX && n->getChildrenCount() == 3;
         },
         {"layout: tag: 1e+10 is above 2147483647, clamped", "layout: colour \"color\" is no list of numbers, ignored",
          "layout: sprite image missing: nope.png", "layout: unknown node kind \"Blob\"; loaded as Node",
          "layout: opacity: 300 is above 255, clamped", "layout: z: -1e+10 is below -2147483648, clamped",
          "layout: colour: 999 is above 255, clamped"}},
    };
    // The skeleton rows share this good atlas, so what they log comes from the json alone.
    put(first, "s.atlas", "s.png\nsize: 64,64\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(first, c.file, c.text);
        // Nothing is written or purged between the two loads, so the second shows whether the
        // lines are told again when the file was already read.
        for (int load = 0; load < 2; ++load) {
            SCOPED_TRACE(load);
            logSink().clear();
            EXPECT_TRUE(c.load());
            std::vector<std::string> told;
            // rfind from position 0 can match only at the start, so this is a prefix test that
            // leaves out lines from elsewhere in the engine.
            for (const auto& l : logSink().lines())
                if (l.rfind("layout:", 0) == 0 || l.rfind("skeleton:", 0) == 0) told.push_back(l);
            EXPECT_EQ(told, c.lines);
        }
    }
}

}  // namespace
