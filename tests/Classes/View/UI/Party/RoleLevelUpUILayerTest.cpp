/*
 * Checks the screen that presents soul power and level gains after they were added to members. The
 * fixture copies the fighting members, and grow() changes them before show() compares current
 * values with the backed-up ones. Without a level gained the screen moves on by itself; with one,
 * or when forced, it waits on the gains panel for a confirm. Each presentation ends with one done
 * event that returns the battle flag and show state given to show(), and the tests follow it
 * through the recorder.
 */
#include <gtest/gtest.h>

#include "Base/Event/SoulItemEvents.h"
#include "Base/Event/BattleEvents.h"
#include "Data/Role/Formula.h"
#include "PartyTestSupport.h"
#include "View/UI/Common/RewardTipsUiLayer.h"
#include "View/UI/Party/RoleLevelUpUILayer.h"
#include "engine/HostHooks.h"

namespace {

class RoleLevelUpUILayerTest : public PartyScreenTest {
protected:
    void SetUp() override {
        PartyScreenTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("role");
        recorder->listen<RoleLevelUpActionDoneEvent>("RoleLevelUpActionDoneEvent", [](RoleLevelUpActionDoneEvent* e) {
            return std::string(e->getIsInBattle() ? "true," : "false,") + std::to_string(e->getShowState());
        });
        // Recorded so that the exact comparisons of lines below would also fail on a battle end
        // nobody expects.
        recorder->listen<BattleEndEvent>("BattleEndEvent", nullptr);
        // Keyed by fight position in an ordered map, so begin() is the member on the lowest
        // position.
        for (auto& kv : player()->getRoleMap_Fight()) fighters[kv.first] = kv.second;
        // The test with a following member steps to the second entry, so two fighters are a
        // precondition.
        ASSERT_GE(fighters.size(), 2u);
    }
    void TearDown() override {
        RoleLevelUpUILayer::destroyInstance();
        RewardTipsUiLayer::destroyInstance();
        PartyScreenTest::TearDown();
    }
    static HunshiDataManager* asMember(RoleDataManager* r) { return dynamic_cast<HunshiDataManager*>(r); }
    // Soul power up to the need of level (current + levels), plus extra.
    static void grow(HunshiDataManager* m, int levels, int extra) {
        // With levels above 0 the target is the need at the level aimed for. With 0 it is the
        // present soul power, the difference is zero and only extra is added: grow(m, 0, 7) adds
        // 7.
        int target = levels > 0 ? Formula_LevelUpNeedExp(m->getLevel() + levels) : m->getHunli();
        m->addHunli(target - m->getHunli() + extra, 0);
    }
    static RoleLevelUpUILayer* screen() { return RoleLevelUpUILayer::getInstance(); }
    static engine::Node* find(const std::string& name) {
        // isInstance is asked first because getInstance would make a new screen after the old one
        // had ended, and the later isInstance checks would then see it.
        engine::Node* root = RoleLevelUpUILayer::isInstance() ? screen()->getLayer() : nullptr;
        return root ? root->seekByName(name) : nullptr;
    }
    static bool visible(const std::string& name) {
        engine::Node* n = find(name);
        return n && n->isVisible();
    }
    bool done() const {
        // rfind from position 0 matches only at the start of the line, so the text after the name
        // does not matter.
        for (auto& l : recorder->lines)
            if (l.rfind("RoleLevelUpActionDoneEvent", 0) == 0) return true;
        return false;
    }
    std::map<int, RoleDataManager*> fighters;
};

TEST(RoleLevelUpBarTest, StartAndTargetFillFollowTheLevelsGained) {
    struct Case {
        const char* what;
        int hunliBackUp, needBackUp;
        int levels, hunli, need;
        float start, target;
        float finalFill;  // where the bar's run leaves it
    };
    // The target is 100 for each level plus the fill of the new level: one level with 260 of 400
    // gives 100 + 65 = 165. A fill past its need is held at 99.9, so one level with 250 of 100
    // gives 199.9. A need of 0 gives 0 instead of a division.
    const Case cases[] = {
        {"no level", 50, 200, 0, 110, 200, 25, 55, 55},
        {"one level", 150, 200, 1, 260, 400, 75, 165, 65},
        {"several levels", 0, 100, 3, 10, 1000, 0, 301, 1},
        {"at the cap, past the need", 250, 200, 0, 500, 200, 99.9f, 99.9f, 99},
        {"a level and past the new need", 50, 100, 1, 250, 100, 50, 199.9f, 99},
        {"exactly the need", 200, 200, 0, 200, 200, 100, 99.9f, 99},
        {"no need (damaged record)", 10, 0, 0, 10, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(RoleLevelUpUILayer::startPercent(c.hunliBackUp, c.needBackUp), c.start) << c.what;
        float target = RoleLevelUpUILayer::targetPercent(c.levels, c.hunli, c.need);
        EXPECT_FLOAT_EQ(target, c.target) << c.what;
        // The cast drops the fraction and the remainder drops the full turns: 165 ends at 65,
        // 199.9 becomes 199 and ends at 99. Exactly 100 is kept, as its remainder would show an
        // empty bar.
        int t = int(target);
        EXPECT_EQ(float(t == 100 ? 100 : t % 100), c.finalFill) << c.what;
    }
}

TEST_F(RoleLevelUpUILayerTest, AMemberWithoutALevelMovesOnByItselfAndHandsTheFlagsBack) {
    HunshiDataManager* m = asMember(fighters.begin()->second);
    grow(m, 0, 7);
    // The 7 points must not reach the next level, or the gains panel would open and wait for a
    // touch.
    ASSERT_EQ(m->getLevel(), m->getLevel_backUp());
    screen()->show(m, false, false, 0);
    engine::Node* root = screen()->getLayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(root->getLocalZOrder(), RoleLevelUpUILayer::kZOrder);
    EXPECT_EQ(textOf(find("info_Text")), "获得魂力");
    EXPECT_EQ(textOf(find("exp_BitmapFontLabel")), "7");
    EXPECT_FALSE(visible("text_levelUp_Sprite"));
    EXPECT_EQ(textOf(find("roleName_Text")), m->getName());
    ASSERT_NE(find("rolePos_Node")->getChildByTag(RoleLevelUpUILayer::kFigureTag), nullptr);
    // 25 steps of 0.03 s, then the 1.0 s finish: no touch needed, no gains panel.
    engine::host::stepFrames(40);
    EXPECT_FALSE(done());
    ASSERT_TRUE(engine::host::runUntil([this] { return done(); }, 120));
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"RoleLevelUpActionDoneEvent false,0"}))
        << "outside a battle the end ends no battle";
    EXPECT_FALSE(RoleLevelUpUILayer::isInstance());
}

TEST_F(RoleLevelUpUILayerTest, ALevelRiseWaitsOnItsGainsPanelThenTheNextMemberRuns) {
    auto it = fighters.begin();
    HunshiDataManager* first = asMember(it->second);
    HunshiDataManager* second = asMember((++it)->second);
    grow(first, 2, 0);
    grow(second, 0, 3);
    ASSERT_EQ(first->getLevel() - first->getLevel_backUp(), 2);
    screen()->show(fighters, true, false, 0);
    EXPECT_EQ(screen()->getShownUid(), first->getUId()) << "ascending fight positions";
    EXPECT_EQ(textOf(find("info_Text")), "等级提升");
    EXPECT_EQ(textOf(find("exp_BitmapFontLabel")), "2");
    EXPECT_TRUE(visible("text_levelUp_Sprite"));
    EXPECT_EQ(screen()->getScroller()->getStepCount(), 56) << "two wraps";
    ASSERT_TRUE(engine::host::runUntil([] { return visible(RoleLevelUpUILayer::kGainsPanel); }, 120));
    EXPECT_EQ(textOf(find("levelFrom_BitmapFontLabel")), std::to_string(first->getLevel_backUp()));
    EXPECT_EQ(textOf(find("levelTo_BitmapFontLabel")), std::to_string(first->getLevel()));
    // Which of the two title widgets shows depends on the sample data, so the test works out the
    // case and expects exactly one of them.
    bool sameTitle = first->getHunshiTitleName() == first->getHunshiTitle_backUp();
    EXPECT_EQ(visible("chengHaoBg_Sprite"), sameTitle);
    EXPECT_EQ(visible("chengHao_Panel"), !sameTitle);
    auto* attrs = dynamic_cast<engine::ui::ListView*>(find("arrt_ListView"));
    ASSERT_NE(attrs, nullptr);
    auto items = attrs->getItems();
    std::vector<engine::Node*> rows(items.begin(), items.end());
    // The row tags are attribute ids, and the loop below uses them to look up the expected value
    // and gain.
    EXPECT_EQ(tagsOf(rows), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (engine::Node* row : rows) {
        int id = row->getTag();
        EXPECT_EQ(textOf(row->seekByName("current_BitmapFontLabel")), std::to_string(first->getAttribute(id)));
        EXPECT_EQ(textOf(row->seekByName("add_BitmapFontLabel")),
                  "+ " + std::to_string(first->getAttribute(id) - first->getAttribute_BackUp(id)));
    }
    engine::host::stepFrames(120);
    EXPECT_TRUE(visible(RoleLevelUpUILayer::kGainsPanel)) << "it waits for the confirm button";
    EXPECT_FALSE(done());

    tapAt(find(RoleLevelUpUILayer::kConfirmButton));
    // No frame is stepped after the tap: the confirm itself moves to the next member, hides the
    // panel and empties the list, so one member's rows never mix with another's.
    EXPECT_EQ(screen()->getShownUid(), second->getUId());
    EXPECT_FALSE(visible(RoleLevelUpUILayer::kGainsPanel));
    EXPECT_EQ(attrs->getItems().size(), 0u);
    EXPECT_EQ(textOf(find("info_Text")), "获得魂力");
    ASSERT_TRUE(engine::host::runUntil([this] { return done(); }, 130));
    EXPECT_EQ(recorder->lines.back(), "RoleLevelUpActionDoneEvent true,0");
}

TEST_F(RoleLevelUpUILayerTest, ForcedGainsWaitForConfirmWhichEndsAtOnce) {
    HunshiDataManager* m = asMember(fighters.begin()->second);
    grow(m, 0, 1);
    // The third argument forces the gains panel although no level was gained, which is why each
    // gain reads + 0. The last argument returns as the event's show state.
    screen()->show(m, false, true, 1);
    ASSERT_TRUE(engine::host::runUntil([] { return visible(RoleLevelUpUILayer::kGainsPanel); }, 120));
    for (engine::Node* row : dynamic_cast<engine::ui::ListView*>(find("arrt_ListView"))->getItems())
        EXPECT_EQ(textOf(row->seekByName("add_BitmapFontLabel")), "+ 0");
    tapAt(find(RoleLevelUpUILayer::kConfirmButton));
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"RoleLevelUpActionDoneEvent false,1"}))
        << "a confirm on the last member finishes without the delay";
    EXPECT_FALSE(RoleLevelUpUILayer::isInstance());
}

TEST_F(RoleLevelUpUILayerTest, AnEmptyMapEndsAfterASecond) {
    screen()->show(std::map<int, RoleDataManager*>{}, true, false, 0);
    // The one-second wait runs out somewhere between 50 and 70 frames.
    engine::host::stepFrames(50);
    EXPECT_FALSE(done());
    ASSERT_TRUE(engine::host::runUntil([this] { return done(); }, 20));
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"RoleLevelUpActionDoneEvent true,0"}));
}

TEST_F(RoleLevelUpUILayerTest, APresentationOpenedFromItsOwnDoneEventSurvivesTheEnd) {
    HunshiDataManager* m = asMember(fighters.begin()->second);
    grow(m, 0, 1);
    int opened = 0;
    // The listener refers to locals of this test, so it has to be removed before they go out of
    // scope.
    GameEvent::addGameEventListener(typeid(RoleLevelUpActionDoneEvent), this, [&](engine::EventCustom* e) {
        // State 1 marks the first presentation. The one opened here uses state 0 and the counter
        // allows a single opening, so its own done event starts nothing more.
        if (static_cast<RoleLevelUpActionDoneEvent*>(e)->getShowState() == 1 && opened++ == 0)
            screen()->show(m, false, false, 0);
    });
    screen()->show(m, false, true, 1);
    ASSERT_TRUE(engine::host::runUntil([] { return visible(RoleLevelUpUILayer::kGainsPanel); }, 120));
    tapAt(find(RoleLevelUpUILayer::kConfirmButton));
    // The confirm posts the done event in the same call, so the new show() runs inside the old
    // one's ending. That ending must not destroy the screen it finds afterwards.
    ASSERT_TRUE(RoleLevelUpUILayer::isInstance()) << "the next presentation is not torn down by the last";
    ASSERT_TRUE(engine::host::runUntil([this] { return recorder->lines.size() == 2; }, 130));
    EXPECT_EQ(recorder->lines.back(), "RoleLevelUpActionDoneEvent false,0");
    GameEvent::removeAllGameEventListener(this);
}

}  // namespace
