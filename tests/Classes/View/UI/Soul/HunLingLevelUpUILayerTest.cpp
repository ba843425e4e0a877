/*
 * Drives the soul-spirit growth pages that follow a fight and checks what they show and when they
 * close. A test builds members whose spirits hold an old and a new year, hands them to show with a
 * battle flag, then reads the page's widgets or taps its confirm button. Outcomes come back as
 * text lines in the recorder, one per RoleLevelUpActionDoneEvent, and as sounds in the audio call
 * log. The growth layer and the level-up screen are singletons shared through getInstance, so they
 * have to be destroyed before another test or case can start fresh.
 */
#include "../Party/PartyTestSupport.h"

#include <algorithm>
#include <map>

#include "BattleEndTaps.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/TextUtil.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/SoundRows.h"
#include "Data/Role/HunlingDataManager.h"
#include "View/UI/Party/PartyWidgets.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "View/UI/Soul/HunLingLevelUpUILayer.h"
#include "engine/Audio.h"

namespace {

constexpr int kFrostSpirit = 300001;  // "霜焰灵", year ceiling 9999

// The growth shown over a plain scene: members of the sample game whose
// spirits carry the years from before a fight in their backups.
class HunLingLevelUpTest : public PartyScreenTest {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        installSoundRows();  // a toast is counted by its sound
        // The recorded line gives the battle flag, then the show state: "1,0" is a growth run
        // closing in battle, "0,1" a level-up that ends and hands control back.
        recorder->listen<RoleLevelUpActionDoneEvent>("RoleLevelUpActionDoneEvent", [](RoleLevelUpActionDoneEvent* e) {
            return std::to_string(e->getIsInBattle()) + "," + std::to_string(e->getShowState());
        });
    }
    void TearDown() override {
        HunLingLevelUpUILayer::destroyInstance();
        RoleLevelUpUILayer::destroyInstance();
        PartyScreenTest::TearDown();
    }
    // getInstance creates the layer when there is none, so isInstance is asked first; otherwise
    // checking for a closed page would bring it back.
    static HunLingLevelUpUILayer* growth() {
        return HunLingLevelUpUILayer::isInstance() ? HunLingLevelUpUILayer::getInstance() : nullptr;
    }
    // A spirit that grew from `before` to `after` years in the fight just won.
    static HunlingDataManager* grew(HunshiDataManager* m, int before, int after, bool capped = false) {
        // The order matters: the first year has to be in place when the backup is taken, and only
        // then may the second replace it. With 50 and 60 the backup keeps 50 and the page shows "+
        // 10".
        HunlingDataManager* s = HunlingDataManager::create(kFrostSpirit);
        s->setYear(before);
        s->setYear_BackUp();
        s->setYear(after);
        // This flag drives the year-max tip. Without capped the spirit keeps the value it was
        // created with.
        if (capped) s->setYearMaxFlag(1);
        m->addHunling(s, 0);
        return s;
    }
    // A member with no soul spirit of its own.
    static HunshiDataManager* bare() {
        // Emptying the list leaves only the spirits a test adds through grew, so a page's rows can
        // be compared exactly. Repeated calls give separate members, which the tests with several
        // pages rely on.
        HunshiDataManager* m = member(join(600002));
        m->setHunlingList({});
        return m;
    }
    // A failed ASSERT returns from this helper alone, so the calling test runs on. The page must
    // be waiting before the tap, since an empty or hidden run has nothing to confirm.
    static void confirm() {
        ASSERT_NE(growth(), nullptr);
        ASSERT_TRUE(growth()->waitsForConfirm());
        battletest::tapOn(growth()->getLayer()->seekByName(HunLingLevelUpUILayer::kConfirmButton));
    }
    std::vector<std::string> closings() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the line, which makes this a prefix
        // test. The order of posting is kept.
        for (const auto& l : recorder->lines)
            if (l.rfind("RoleLevelUpActionDoneEvent", 0) == 0) out.push_back(l);
        return out;
    }
    // Counts over the whole call log as it stands, so a caller takes one count before an action
    // and one after and compares the difference.
    static int toasts() {
        const auto& calls = engine::audio::AudioEngine::getInstance()->callLog();
        return int(std::count_if(calls.begin(), calls.end(),
                                 [](const std::string& l) { return l.find("SE_6006") != std::string::npos; }));
    }
};

TEST_F(HunLingLevelUpTest, EachSpiritsRowShowsItsYearItsGainAndItsRiseInUidOrder) {
    // risen stands for crossing a year level, not for gaining years: 50 to 60 gains ten and stays
    // in level 1, while 99 to 100 gains one and reaches level 2.
    struct Case { int before, after; const char* year; const char* gain; bool risen; };
    const Case cases[] = {
        {50, 60, "60", "+ 10", false},     // years within year level 1
        {99, 100, "100", "+ 1", true},     // a hundred years: year level 2
        {300, 300, "300", "+ 0", false},   // nothing gained
        {999, 1005, "1005", "+ 6", true},  // a thousand: year level 3
    };
    HunshiDataManager* m = bare();
    std::vector<int> uids;
    for (const auto& c : cases) uids.push_back(grew(m, c.before, c.after)->getUId());
    // Held newest first: the page still lists them by uid.
    engine::Vector<HunlingDataManager*> held;
    // Inserting at index 0 reverses the list: four spirits added as a, b, c, d are held as d, c,
    // b, a. A page that kept the held order would fail the comparison of rows with uids.
    for (auto* s : m->getHunlingList()) held.insert(0, s);
    m->setHunlingList(held);

    HunLingLevelUpUILayer::getInstance()->show({{m->getFightPosition(), m}}, true);
    ASSERT_NE(growth(), nullptr);
    EXPECT_EQ(growth()->getLayer()->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(growth()->getLayer()->getLocalZOrder(), HunLingLevelUpUILayer::kZOrder);
    ASSERT_TRUE(growth()->waitsForConfirm());
    std::vector<int> rows;
    // A row's tag is its spirit's uid, so the tags in list order give the order of the page.
    for (auto* row : growth()->getListView()->getItems()) rows.push_back(row->getTag());
    EXPECT_EQ(rows, uids);
    EXPECT_EQ(textOf(growth()->getLayer()->seekByName("roleName_Text")), m->getName());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        engine::Node* row = growth()->getListView()->getItems().at(i);
        auto* name = dynamic_cast<engine::ui::Text*>(row->seekByName("itemName_Text"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "霜焰灵") << c.before;
        // The colour follows the year after the fight, so the row that went from 99 to 100 is
        // expected in the colour of level 2. Full alpha is added because the text colour has four
        // channels.
        const engine::Color3B star = DataManager::getStarColor(yearToLevel(c.after));
        EXPECT_EQ(name->getTextColor(), engine::Color4B(star.r, star.g, star.b, 255)) << c.before;
        EXPECT_EQ(textOf(row->seekByName("current_BitmapFontLabel")), c.year) << c.before;
        EXPECT_EQ(textOf(row->seekByName("add_BitmapFontLabel")), c.gain) << c.before;
        EXPECT_EQ(row->seekByName("levelUp_Image")->isVisible(), c.risen) << c.before;
    }
    EXPECT_FALSE(growth()->getLayer()->seekByName("year_BitmapFontLabel")->isVisible());
}

TEST_F(HunLingLevelUpTest, TheYearMaxTipNamesTheMemberOncePerPage) {
    struct Case { const char* what; int capped; int toasts; };
    const Case cases[] = {{"none held back", 0, 0}, {"one held back", 1, 1}, {"two held back", 2, 1}};
    for (const auto& c : cases) {
        HunshiDataManager* m = bare();
        // The comparison flags the first spirits of the two: with capped at 1, the spirit at index
        // 0 is held back and the one at index 1 is not.
        for (int i = 0; i < 2; ++i) grew(m, 90, 99, i < c.capped);
        // Dropping the tips layer keeps a toast of the previous case from answering for this one.
        TipsUiLayer::destroyInstance();
        const int before = toasts();
        HunLingLevelUpUILayer::getInstance()->show({{0, m}}, true);
        EXPECT_EQ(toasts() - before, c.toasts) << c.what;
        if (c.toasts) {
            EXPECT_TRUE(toastSays(partywidgets::fillFormat(TextUtil::getInstance()->getText("HunLingLevelUpTips"),
                                                           {m->getName()})))
                << c.what;
        }
        // This page is never confirmed, so the layer has to be destroyed for the next case to
        // begin with a new run.
        HunLingLevelUpUILayer::destroyInstance();
    }
}

TEST_F(HunLingLevelUpTest, MembersComeInTheCallersKeyOrderAndTheLastConfirmClosesAtOnce) {
    HunshiDataManager* hero = member(1);
    for (auto* s : hero->getHunlingList()) s->setYear_BackUp();  // this fight gave it nothing
    HunshiDataManager* plain = bare();  // an empty page
    HunshiDataManager* third = bare();
    // From 120 to 130 the spirit gains years but stays in year level 2, so confirming its page
    // opens no level-up.
    grew(third, 120, 130);
    // A std::map is walked by ascending key whatever the order it was written in, so keys 5, 0, 2
    // come out as 0, 2, 5: third, plain, hero.
    const std::map<int, RoleDataManager*> roles = {{5, hero}, {0, third}, {2, plain}};
    HunLingLevelUpUILayer::getInstance()->show(roles, true);
    std::vector<RoleDataManager*> shown;
    for (int page = 0; page < 3; ++page) {
        ASSERT_NE(growth(), nullptr) << page;
        shown.push_back(growth()->getShownRole());
        if (growth()->getShownRole() == plain) EXPECT_TRUE(growth()->getListView()->getItems().empty());
        EXPECT_TRUE(closings().empty()) << "nothing ends while a page waits";
        confirm();
    }
    EXPECT_EQ(shown, (std::vector<RoleDataManager*>{third, plain, hero}));
    // No year level rose, so the third confirm closes without a delay.
    EXPECT_EQ(closings(), std::vector<std::string>{"RoleLevelUpActionDoneEvent 1,0"});
    EXPECT_EQ(growth(), nullptr);
}

TEST_F(HunLingLevelUpTest, ARisenYearLevelShowsTheMembersLevelUpBeforeTheNextPage) {
    HunshiDataManager* risen = bare();
    // From 95 to 101 the spirit crosses a hundred years and rises from level 1 to 2, which makes
    // the confirm open the level-up. The other member's 150 to 160 stays in level 2, so its
    // confirm closes the run.
    grew(risen, 95, 101);
    HunshiDataManager* next = bare();
    grew(next, 150, 160);
    HunLingLevelUpUILayer::getInstance()->show({{0, risen}, {1, next}}, true);
    confirm();
    ASSERT_TRUE(RoleLevelUpUILayer::isInstance());
    EXPECT_EQ(RoleLevelUpUILayer::getInstance()->getShownUid(), risen->getUId());
    EXPECT_FALSE(growth()->getLayer()->isVisible());
    EXPECT_FALSE(growth()->waitsForConfirm());

    // The end of a presentation another screen opened leaves the page where it was.
    postGameEvent<RoleLevelUpActionDoneEvent>([](RoleLevelUpActionDoneEvent* e) { e->setIsInBattle(true); });
    // The event just posted carries battle flag 1 and show state 0. State 1 is what continues the
    // run, so neither the index nor the visibility may change here.
    EXPECT_EQ(growth()->getIndex(), 0);
    EXPECT_FALSE(growth()->getLayer()->isVisible());

    // The level-up's own confirm hands back state 1: the next member's page.
    ASSERT_TRUE(engine::host::runUntil(
        [] {
            // The predicate does the tapping itself and is repeated until the level-up is gone.
            // The second argument bounds the wait, so a screen that stays open fails the
            // assertion.
            battletest::tapThroughTheEnd();
            return !RoleLevelUpUILayer::isInstance();
        },
        60 * 30));
    ASSERT_NE(growth(), nullptr);
    EXPECT_TRUE(growth()->getLayer()->isVisible());
    EXPECT_EQ(growth()->getShownRole(), next);
    // The first line is the event this test posted, the second the level-up's own end; the growth
    // run itself has posted nothing yet.
    EXPECT_EQ(closings(), (std::vector<std::string>{"RoleLevelUpActionDoneEvent 1,0", "RoleLevelUpActionDoneEvent 0,1"}));
    confirm();
    EXPECT_EQ(closings().back(), "RoleLevelUpActionDoneEvent 1,0");
    EXPECT_EQ(growth(), nullptr);
}

TEST_F(HunLingLevelUpTest, AnEmptyMapClosesOneSecondAfterItsBuildWithTheCallersFlag) {
    for (bool inBattle : {true, false}) {
        // Without this the closing line of the first pass would still be there when the second
        // checks that nothing has closed.
        recorder->clear();
        HunLingLevelUpUILayer::getInstance()->show(std::map<int, RoleDataManager*>{}, inBattle);
        ASSERT_NE(growth(), nullptr);
        EXPECT_FALSE(growth()->waitsForConfirm()) << "no page to confirm";
        // Fifty frames must be too few and seventy enough, which brackets the one-second delay
        // from both sides.
        engine::host::stepFrames(50);
        EXPECT_TRUE(closings().empty()) << inBattle;
        engine::host::stepFrames(20);
        EXPECT_EQ(closings(), std::vector<std::string>{"RoleLevelUpActionDoneEvent " + std::to_string(inBattle) + ",0"});
        EXPECT_EQ(growth(), nullptr);
    }
}

// A damaged install without the layout: one line, and the run still closes so the battle can end.
TEST_F(HunLingLevelUpTest, WithoutItsLayoutTheRunClosesAfterItsDelay) {
    // Each search path containing "ui" is dropped before show, so the layout cannot be found and
    // the layer has no confirm button to wait for.
    auto* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const auto& p : files->getSearchPaths())
        if (p.find("ui") == std::string::npos) paths.push_back(p);
    files->setSearchPaths(paths);
    engine::logSink().clear();
    HunLingLevelUpUILayer::getInstance()->show({{0, member(1)}}, true);
    EXPECT_TRUE(engine::logSink().contains("HunLingLevelUpUILayer: no confirm button, the growth closes by itself"));
    EXPECT_TRUE(closings().empty());
    // With no button to tap, only time can end the run: nothing is posted right after show, and
    // within seventy frames one event follows with the battle flag still 1.
    engine::host::stepFrames(70);
    EXPECT_EQ(closings(), std::vector<std::string>{"RoleLevelUpActionDoneEvent 1,0"});
    EXPECT_EQ(growth(), nullptr);
}

}  // namespace
