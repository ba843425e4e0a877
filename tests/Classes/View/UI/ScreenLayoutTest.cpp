/*
 * Checks screen layouts against the names that the screens look up in them. The first test loads
 * each listed layout and asks for its widgets and clips. The second works on raw text: it finds
 * the layout that holds a name, writes a copy with that name changed into a temporary directory,
 * puts that directory at the front of the search paths and opens the screen in a running field.
 * What the engine then lists as damaged is compared with the name taken away. The opener table
 * ties a layout to the call that shows it, and the suite's parameter is an index into that table.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "../Scene/FlowTestSupport.h"
#include "UiTestSupport.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Battle/ShouFuEffectUILayer.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "View/UI/Hud/VillageMiniMapUiLayer.h"
#include "View/UI/Hud/WorldMapUILayer.h"
#include "View/UI/Party/BagUILayer.h"
#include "View/UI/Party/CureConfirmUILayer.h"
#include "View/UI/Party/RoleListUILayer.h"
#include "View/UI/Party/SkillLearnUILayer.h"
#include "View/UI/Party/ZhenXingUILayer.h"
#include "View/UI/Progress/AchievementUILayer.h"
#include "View/UI/Progress/IllustratedUILayer.h"
#include "View/UI/Progress/RankUILayer.h"
#include "View/UI/Progress/TaskUILayer.h"
#include "View/UI/ScreenLayout.h"
#include "View/UI/Shop/CaiLiaoShopUILayer.h"
#include "View/UI/Shop/ContinuousLoginUILayer.h"
#include "View/UI/Shop/ContinuousTopUpUILayer.h"
#include "View/UI/Shop/LuckyDrawUILayer.h"
#include "View/UI/Shop/MysteriousShopUILayer.h"
#include "View/UI/Shop/SaleBagUILayer.h"
#include "View/UI/Shop/ShopGoodsRow.h"
#include "View/UI/Shop/ShopUILayer.h"
#include "View/UI/Shop/SignGiftUILayer.h"
#include "View/UI/Soul/DuanZaoInfoUILayer.h"
#include "View/UI/Soul/DuanZaoListUILayer.h"
#include "View/UI/Soul/DuanZaoTaskUILayer.h"
#include "View/UI/Soul/HunLingShopUILayer.h"
#include "View/UI/System/SaveConfirmUILayer.h"
#include "View/UI/System/SystemSetUILayer.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/FileUtils.h"

namespace {

// Each string member "key": "value" of a layout's text, as [match begin, match end) and its value
// (a plain scan: the layouts hold no escaped quotes in these members).
struct StringMember {
    // The range runs from the key's opening quote to one past the value's closing quote. In
    // {"name": "ok"} the member is [1, 13) and the value is ok.
    size_t begin, end;
    std::string value;
};
// Finds the quoted key, then insists on a colon and an opening quote, with blanks allowed before
// each. A place where the key's word stands as a value, as in "file": "name", has no colon after
// it and is passed over, and so is a member whose value is a number, an object or a list.
std::vector<StringMember> stringMembers(const std::string& text, const std::string& key) {
    std::vector<StringMember> found;
    const std::string quoted = "\"" + key + "\"";
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        size_t i = at + quoted.size();
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != ':') continue;
        ++i;
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '"') continue;
        size_t close = text.find('"', i + 1);
        // A value with no closing quote ends the scan; the members found before it are still
        // returned.
        if (close == std::string::npos) break;
        found.push_back({at, close + 1, text.substr(i + 1, close - i - 1)});
        // The search goes on behind the value's closing quote, so the text of a value is not
        // itself searched for the key.
        at = close;
    }
    return found;
}

// Every "name" member naming it, renamed: a widget, an animation or a frame event.
std::string withoutName(const std::string& text, const std::string& name) {
    // Copies the text in stretches: what lies between two matches goes over untouched, and each
    // match is written anew with _gone behind its value. The whole value must be equal, so taking
    // away "ok" leaves "ok_Button" alone. With no match the result equals the input, which
    // holdsName relies on.
    std::string out;
    size_t last = 0;
    for (const StringMember& m : stringMembers(text, "name")) {
        if (m.value != name) continue;
        out.append(text, last, m.begin - last);
        out += "\"name\": \"" + name + "_gone\"";
        last = m.end;
    }
    out.append(text, last, std::string::npos);
    return out;
}

// A renamed member is longer in its value than the one it replaces, so the two texts are equal
// only when no member carried the name.
bool holdsName(const std::string& text, const std::string& name) { return withoutName(text, name) != text; }

// The layouts a layout includes, as it names them.
std::vector<std::string> includedLayouts(const std::string& text) {
    std::vector<std::string> files;
    for (const StringMember& m : stringMembers(text, "file")) {
        const std::string& v = m.value;
        // The length test comes first because size() - 4 would wrap round for a shorter value. It
        // also drops a bare ".csb", which has no file name in front.
        if (v.size() > 4 && v.compare(v.size() - 4, 4, ".csb") == 0) files.push_back(v);
    }
    return files;
}

}  // namespace

// Every screen's layout file among the sample layouts holds every widget the
// screen names: a renamed widget fails here, not on a phone.
class ScreenLayoutTest : public UiTest {};

// A missing layout stops the test, since there is no root left to search. A missing widget or clip
// is only noted, so one run reports all the gaps of the layouts it reaches.
TEST_F(ScreenLayoutTest, EverySampleLayoutHoldsItsScreensWidgets) {
    ASSERT_FALSE(allScreenLayouts().empty());
    for (const ScreenLayout* screen : allScreenLayouts()) {
        engine::Node* root = engine::CSLoader::createNode(screen->layoutFile);
        ASSERT_NE(root, nullptr) << screen->screen << ": no layout " << screen->layoutFile;
        for (const char* widget : screen->widgets) {
            EXPECT_NE(root->seekByName(widget), nullptr)
                << screen->screen << ": " << screen->layoutFile << " has no " << widget;
        }
        // The clips: an animation or a frame event of the layout's timeline, each a "name" member.
        const std::string text = testenv::readFile(engine::FileUtils::getInstance()->fullPathForFilename(screen->layoutFile));
        for (const char* clip : screen->clips)
            EXPECT_TRUE(holdsName(text, clip)) << screen->screen << ": " << screen->layoutFile << " has no clip " << clip;
    }
}

// One table over every screen layout the game names: each widget or clip its screen looks up,
// removed from a copy of the sample layout (or of the layout it includes that holds it), and the
// screen opened the way the field opens it. One damaged-file line names the layout and the name,
// nothing crashes, and the field goes on.
namespace {

struct Opener {
    // Points at the screen class's own static description, so the table copies no names.
    const ScreenLayout* layout;
    std::function<void(VillageScene*, int open)> show;  // open 1, close 2
    // Every name is looked up as the screen opens; otherwise some are looked up only on a tap, a tab or
    // another way in (a row of data the new game lacks), and only the no-crash half holds for them.
    bool atOpen = true;
    // Steps run between the opening and the reading of the damaged list. A screen that loads its
    // layout late needs more of them.
    int frames = 8;
};

// The call is pasted into the lambda's body, so the word open in a table row is the lambda's own
// parameter and must keep that name. The layout must be an object that outlives the table, because
// its address is stored.
#define VILLAGE_SCREEN(layout, call) \
    Opener { &layout, [](VillageScene* v, int open) { v->call; } }
// The same with atOpen false, for screens where opening alone does not look up all of the names.
#define VILLAGE_SCREEN_ON_USE(layout, call) \
    Opener { &layout, [](VillageScene* v, int open) { v->call; }, false }

const std::vector<Opener>& openers() {
    // Built at the first call and kept. The suite's instantiation takes the size and the test
    // names from it and the test body indexes it again, so both see the same rows in the same
    // order.
    static const std::vector<Opener> table = {
        VILLAGE_SCREEN(SaveConfirmUILayer::kScreen, showSaveConfirmUILayer(open)),
        VILLAGE_SCREEN(SystemSetUILayer::kScreen, showSystemSetUILayer(open)),
        VILLAGE_SCREEN(WorldMapUILayer::kScreen, showWorldMapUILayer(open)),
        VILLAGE_SCREEN_ON_USE(ShopUILayer::kScreen, showShopUILayer(open, 1)),
        VILLAGE_SCREEN_ON_USE(shoprow::kRowScreen, showShopUILayer(open, 1)),
        VILLAGE_SCREEN_ON_USE(CaiLiaoShopUILayer::kScreen, showCaiLiaoShopUILayer(open)),
        VILLAGE_SCREEN_ON_USE(MysteriousShopUILayer::kScreen, showMysteriousShopUILayer(open)),
        VILLAGE_SCREEN(LuckyDrawUILayer::kScreen, showLuckyDrawUILayer(open)),
        VILLAGE_SCREEN_ON_USE(ContinuousLoginUILayer::kScreen, showContinuousLoginUILayer(open)),
        VILLAGE_SCREEN_ON_USE(ContinuousLoginUILayer::kItemScreen, showContinuousLoginUILayer(open)),
        VILLAGE_SCREEN_ON_USE(ContinuousTopUpUILayer::kScreen, showContinuousTopUpUILayer(open)),
        VILLAGE_SCREEN_ON_USE(ContinuousTopUpUILayer::kItemScreen, showContinuousTopUpUILayer(open)),
        VILLAGE_SCREEN(SignGiftUILayer::kScreen, showSignGiftUILayer(open)),
        VILLAGE_SCREEN_ON_USE(SignGiftUILayer::kItemScreen, showSignGiftUILayer(open)),
        VILLAGE_SCREEN_ON_USE(SaleBagUILayer::kScreen, showSaleBagUILayer(open, 204)),
        VILLAGE_SCREEN(CureConfirmUILayer::kScreen, showCureConfirmUILayer(open)),
        VILLAGE_SCREEN_ON_USE(ZhenXingUILayer::kScreen, showZhenXingUILayer(open)),
        VILLAGE_SCREEN_ON_USE(ZhenXingUILayer::kHeadScreen, showZhenXingUILayer(open)),
        VILLAGE_SCREEN_ON_USE(SkillLearnUILayer::kScreen, showSkillLearnUILayer(open)),
        VILLAGE_SCREEN_ON_USE(SkillLearnUILayer::kRoleItemScreen, showSkillLearnUILayer(open)),
        VILLAGE_SCREEN_ON_USE(SkillLearnUILayer::kSkillItemScreen, showSkillLearnUILayer(open)),
        VILLAGE_SCREEN(HunLingShopUILayer::kScreen, showHunLingShopUILayer(open)),
        VILLAGE_SCREEN(DuanZaoInfoUILayer::kScreen, showDuanZaoInfoUILayer(open)),
        VILLAGE_SCREEN_ON_USE(DuanZaoTaskUILayer::kScreen, showDuanZaoTaskUILayer(open, 1)),
        VILLAGE_SCREEN_ON_USE(DuanZaoTaskUILayer::kItemScreen, showDuanZaoTaskUILayer(open, 1)),
        VILLAGE_SCREEN_ON_USE(DuanZaoListUILayer::kScreen, showDuanZaoListUILayer(open, 1)),
        VILLAGE_SCREEN_ON_USE(DuanZaoListUILayer::kItemScreen, showDuanZaoListUILayer(open, 1)),
        VILLAGE_SCREEN_ON_USE(RoleListUILayer::kScreen, showRoleListUILayer(open)),
        VILLAGE_SCREEN_ON_USE(RoleListUILayer::kItemScreen, showRoleListUILayer(open)),
        VILLAGE_SCREEN_ON_USE(BagUILayer::kScreen, showBagUILayer(open)),
        VILLAGE_SCREEN_ON_USE(AchievementUILayer::kScreen, showAchievementUILayer(open)),
        VILLAGE_SCREEN_ON_USE(AchievementUILayer::kItemScreen, showAchievementUILayer(open)),
        VILLAGE_SCREEN_ON_USE(TaskUILayer::kScreen, showTaskUILayerByType(open, 1)),
        VILLAGE_SCREEN_ON_USE(IllustratedUILayer::kScreen, showIllustratedUILayer(open, 0)),
        VILLAGE_SCREEN_ON_USE(IllustratedUILayer::kItemScreen, showIllustratedUILayer(open, 0)),
        VILLAGE_SCREEN_ON_USE(RankUILayer::kScreen, showRankUILayer(open, RankType_Friend)),
        VILLAGE_SCREEN(RankNameUILayer::kScreen, showRankNameUILayer(open, RankType_Friend)),
        // The mini map is rebuilt at each arrival; the area map opens from it.
        Opener{&VillageMiniMapUiLayer::kScreen,
               [](VillageScene*, int open) {
                   // A close does nothing here. The open destroys the instance before building, so
                   // the map is made from the layout as the search paths give it at that moment.
                   if (open != 1) return;
                   VillageMiniMapUiLayer::destroyInstance();
                   VillageMiniMapControler::getInstance()->initMiniMap();
               }},
        Opener{&VillageAreaMapUiLayer::kScreen,
               [](VillageScene*, int open) {
                   // The close asks isInstance first, so that it does not reach for an area map
                   // through getInstance when the opening left none.
                   if (open == 1) VillageMiniMapControler::getInstance()->showAreaMap();
                   else if (VillageAreaMapUiLayer::isInstance()) VillageAreaMapUiLayer::getInstance()->destroyUiLayer();
               }},
        Opener{&ShouFuEffectUILayer::kScreen,
               [](VillageScene*, int open) {
                   // This one runs 60 frames before the check instead of the default 8, and its
                   // close destroys the instance rather than calling a hide.
                   if (open == 1) ShouFuEffectUILayer::getInstance()->show(1);
                   else ShouFuEffectUILayer::destroyInstance();
               },
               true, 60},
    };
    return table;
}

// The parameter is an index into openers(), so one row is one test with its own field and its own
// temporary directory.
class ScreenNameRemovedTest : public flowtest::FlowTest, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        // The field is entered while the ordinary search paths are still in force; only the screen
        // opened later meets the changed layout.
        enterField();
        damaged = testenv::makeTempDir("screen_names");
    }
    void TearDown() override {
        // Puts back the paths that the test body saved and empties the engine's damaged list, both
        // of which are shared by the whole process and would otherwise reach the next test.
        engine::FileUtils::getInstance()->setSearchPaths(searchPaths);
        engine::forgetDamagedFiles();
        flowtest::FlowTest::TearDown();
    }
    // A file that no search path holds gives an empty text, so the callers see a layout with no
    // names and no includes instead of an error.
    static std::string sampleText(const std::string& file) {
        std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
        return path.empty() ? std::string() : testenv::readFile(path);
    }
    // The layout holding the name: the screen's own, or one it includes; "" when none does.
    static std::string holder(const std::string& file, const std::string& name, int depth = 0) {
        // The file's own text is tried before its includes, which are searched depth first in the
        // order they are named. The return value is the file to be rewritten, which may differ
        // from the screen's layout.
        const std::string text = sampleText(file);
        if (holdsName(text, name)) return file;
        // The depth test stands behind the name test, so files at depths 0 to 4 are still read. It
        // also ends the search when layouts include each other in a ring.
        if (depth > 3) return "";
        for (const std::string& inner : includedLayouts(text))
            if (std::string found = holder(inner, name, depth + 1); !found.empty()) return found;
        return "";
    }
    // The name is looked for together with its quotes, so a line about "ok_Button" does not count
    // as one about "ok".
    static bool told(const std::string& file, const std::string& name) {
        for (const engine::DamagedFile& f : engine::damagedFiles())
            if (f.file == file && f.what.find("\"" + name + "\"") != std::string::npos) return true;
        return false;
    }
    std::string damaged;
    std::vector<std::string> searchPaths;
};

TEST_P(ScreenNameRemovedTest, EachNameGoneIsToldOnceAndTheFieldGoesOn) {
    const Opener& opener = openers()[GetParam()];
    const ScreenLayout& screen = *opener.layout;
    auto* fu = engine::FileUtils::getInstance();
    // Saved before the first change. Each round goes back to these paths, so holder and sampleText
    // read the unchanged samples and a round removes just its own name.
    searchPaths = fu->getSearchPaths();
    std::vector<const char*> names = screen.widgets;
    names.insert(names.end(), screen.clips.begin(), screen.clips.end());
    ASSERT_FALSE(names.empty()) << screen.screen;
    for (const char* name : names) {
        SCOPED_TRACE(std::string(screen.screen) + " without " + name);
        const std::string file = holder(screen.layoutFile, name);
        ASSERT_FALSE(file.empty()) << screen.layoutFile << " holds no " << name;
        // The directory and the layout's name are joined as they are, so the copy lies under the
        // same relative name as the sample it stands in for.
        testenv::writeFile(damaged + file, withoutName(sampleText(file), name));
        std::vector<std::string> paths = searchPaths;
        // The first search path wins, so the changed copy is found before the sample of the same
        // name, while other files still come from the ordinary paths.
        paths.insert(paths.begin(), damaged);
        fu->setSearchPaths(paths);
        // Emptied right before the opening, so that only damage met from here on is counted.
        engine::forgetDamagedFiles();

        opener.show(VillageScene::getInstance(), 1);
        frames(opener.frames);
        size_t lines = 0;
        // Only lines about the changed file are counted; each comparison adds 0 or 1.
        for (const engine::DamagedFile& f : engine::damagedFiles()) lines += f.file == file;
        if (opener.atOpen) {
            EXPECT_TRUE(told(file, name)) << file << " without " << name << " went untold";
            EXPECT_EQ(lines, 1u);
        } else {
            // The opening may not have reached this name, so no line is fine too. If there is one,
            // it must be about the name that was removed and not a neighbour.
            EXPECT_LE(lines, 1u);
            if (lines == 1) EXPECT_TRUE(told(file, name)) << file << " told another name than " << name;
        }
        // The close runs while the changed copy is still in front, so it too has to cope with the
        // missing name. The paths go back after that.
        opener.show(VillageScene::getInstance(), 2);
        fu->setSearchPaths(searchPaths);
        frames(2);
        // The two frames let the close take effect. This is an ASSERT because the remaining names
        // need the field to be running.
        ASSERT_EQ(runningName(), "VillageScene");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenNameRemovedTest, ::testing::Range<size_t>(0, openers().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string n = openers()[info.param].layout->screen;
                             // The index keeps the names apart when two rows share a screen name;
                             // gtest refuses duplicates.
                             n += "_" + std::to_string(info.param);
                             // gtest takes only letters, digits and underscores in a test name.
                             // The cast is needed because isalnum is undefined for a negative
                             // char.
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
