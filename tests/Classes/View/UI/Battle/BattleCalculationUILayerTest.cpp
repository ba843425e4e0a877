/*
 * Plays sample battles to a win and follows the result screen from its spoken line to the end of
 * the battle. winToTheLine arranges the fight, strengthens the party and feeds orders until the
 * screen is attached to a parent. A tap then dismisses the line and brings up either the level-ups
 * or the soul spirits' growth, whose done event leads on to BattleEndEvent. The event trace shows
 * that order and that the end comes once. The portrait choice is checked apart, without a battle.
 */
#include <gtest/gtest.h>

#include "../../../Control/Battle/BattleTestSupport.h"
#include "Base/Event/SoulItemEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Data/Prototype/SoundRows.h"
#include "View/UI/Battle/BattleCalculationUILayer.h"
#include "View/UI/Battle/GetItemUILayer.h"
#include "View/UI/Soul/HunLingLevelUpUILayer.h"
#include "engine/Audio.h"

namespace {

// A sample battle won quickly: the party made strong, its orders fed.
class BattleCalculationUILayerTest : public BattleTest {
protected:
    // The base set-up has to run first, since the listener below is added to the trace it
    // provides.
    void SetUp() override {
        BattleTest::SetUp();
        installSoundRows();
        // Traced as the in-battle flag and the show state, so the event that ends a battle reads
        // "true,0".
        events->listen<RoleLevelUpActionDoneEvent>("RoleLevelUpActionDoneEvent", [](RoleLevelUpActionDoneEvent* e) {
            return std::string(e->getIsInBattle() ? "true," : "false,") + std::to_string(e->getShowState());
        });
    }
    void TearDown() override {
        // The pop-ups are singletons and may still be up when a test stops at a failed assertion;
        // they go before the battle beneath them does.
        GetItemUILayer::destroyInstance();
        HunLingLevelUpUILayer::destroyInstance();
        BattleTest::TearDown();
    }
    static void strongParty() {
        for (auto& kv : hub()->getPlayerDataManager()->getRoleMap_Fight()) {
            // Raises the attribute and its current value together, so that a fighter enters the
            // battle with all of its 5000.
            kv.second->setAttribute(ATTR_HP, 5000, 0, 0);
            kv.second->setAttribute_cur(ATTR_HP, 5000);
        }
    }
    static BattleCalculationUILayer* screen() { return BattleCalculationUILayer::getInstance(); }
    static bool lineUp() {
        // isInstance is asked first, so that polling before the screen exists never reaches
        // getInstance.
        return BattleCalculationUILayer::isInstance() && screen()->getLayer() && screen()->getLayer()->getParent();
    }
    static engine::Node* find(const std::string& name) { return screen()->getLayer()->seekByName(name); }
    // Plays the battle by its orders until the result screen shows its line.
    bool winToTheLine(int map = 20002, int team = 1) {
        hub()->fightWithVillageMapEnemy(team, map);
        // Placed between arranging the fight and starting it, so the battle begins with the raised
        // values.
        strongParty();
        occur();
        battle()->setIsAutoFight(true);
        // Orders are fed on each poll, because the battle would otherwise stand still at a choice.
        // The limit of 60 * 300 is 18000 frames; past it the result is false.
        return engine::host::runUntil(
            [] {
                feedOrders();
                return lineUp();
            },
            60 * 300, 60.0);
    }
    int endCount() const {
        std::vector<std::string> n = names();
        return int(std::count(n.begin(), n.end(), std::string("BattleEndEvent")));
    }
    static bool played(const std::string& line) {
        // Looks for a part of the logged call, so the text around the file name does not matter.
        for (const auto& l : engine::audio::AudioEngine::getInstance()->callLog())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
};

TEST(BattleCalculationPortraitTest, TheSpriteIdPicksTheHerosPortrait) {
    // 100102 and 100103 have portraits of their own, 100101 and 100104 share the third, and ids
    // outside this group, 0 included, fall back to the first.
    const std::pair<int, const char*> cases[] = {
        {100102, "halfHead_hero.png"}, {100103, "halfHead_hero2.png"}, {100101, "halfHead_hero3.png"},
        {100104, "halfHead_hero3.png"}, {100001, "halfHead_hero.png"}, {0, "halfHead_hero.png"},
    };
    for (auto [id, file] : cases) EXPECT_STREQ(BattleCalculationUILayer::portraitFor(id), file) << id;
}

TEST_F(BattleCalculationUILayerTest, AWinRunsLineDropsLevelUpsAndEndInOrder) {
    ASSERT_TRUE(winToTheLine());
    engine::Node* root = screen()->getLayer();
    EXPECT_EQ(root->getParent(), BattleScene::getInstance());
    EXPECT_EQ(root->getLocalZOrder(), BattleCalculationUILayer::kZOrder);
    int n = screen()->getWinLine();
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 10);
    EXPECT_EQ(static_cast<engine::ui::Text*>(find("chat_Text"))->getString(),
              TextUtil::getInstance()->getText("battleWinTips" + std::to_string(n)));
    EXPECT_EQ(engine::audio::AudioEngine::getInstance()->currentMusic(), "BGM_401.mp3");
    EXPECT_FALSE(engine::audio::AudioEngine::getInstance()->isMusicLooping());
    EXPECT_TRUE(played("SE_" + std::to_string(5031 + n) + ".mp3")) << "the line's own sound";
    // Whether this map drops anything may differ from run to run, so the pop-up is compared with
    // the drop list and not with a fixed answer.
    bool dropped = !fight()->getDropItemList().empty();
    EXPECT_EQ(GetItemUILayer::isInstance(), dropped);
    EXPECT_EQ(indexOf("BattleEndEvent"), -1) << "the line waits for its touch";
    engine::host::stepFrames(120);  // past a drops pop-up's entrance too
    EXPECT_EQ(indexOf("BattleEndEvent"), -1);

    // One tap does for both: it closes the drops pop-up if there is one and answers the line
    // beneath it.
    engine::host::tap(640, 400);
    EXPECT_FALSE(GetItemUILayer::isInstance());
    EXPECT_FALSE(find(BattleCalculationUILayer::kChatPanel)->isVisible());
    for (auto* r : battle()->getRoles())
        if (r->getSlotNode()) EXPECT_FALSE(r->getSlotNode()->isVisible());
    ASSERT_TRUE(RoleLevelUpUILayer::isInstance());
    EXPECT_EQ(RoleLevelUpUILayer::getInstance()->getMemberCount(), 2u);
    // Remembered so that the second tap can be shown to leave the level-up display on the same
    // member.
    size_t shown = RoleLevelUpUILayer::getInstance()->getShownIndex();
    engine::host::tap(640, 400);  // a second touch on the background does nothing
    EXPECT_EQ(RoleLevelUpUILayer::getInstance()->getShownIndex(), shown);

    ASSERT_TRUE(runBattle());
    // The presentation's end, then the battle's (its notices are heard before it).
    EXPECT_EQ(last(6), (std::vector<std::string>{"RoleLevelUpActionDoneEvent true,0",
                                                 "TaskProcessEvent 5(1,1,1,20002,0)",
                                                 "PlotEventTriggerEvent fightover(1,1,1,20002,0)",
                                                 "PlotEventProcessEvent fightover(1)",
                                                 "AchievementProcessEvent 11(1,1,20002,0)", "BattleEndEvent"}));
    // Counted over the whole trace, because the last six lines could not reveal an earlier end.
    EXPECT_EQ(endCount(), 1);
    EXPECT_FALSE(BattleCalculationUILayer::isInstance()) << "the scene took it along";
}

TEST_F(BattleCalculationUILayerTest, AWinOnASoulSpiritMapShowsTheGrowthAndNoLevelUps) {
    ASSERT_TRUE(winToTheLine(20003, 2));  // "sltId" 1; its one drop is certain
    ASSERT_TRUE(GetItemUILayer::isInstance());
    engine::host::stepFrames(15);  // the pop-up's entrance holds touches back
    engine::host::tap(640, 400);
    EXPECT_FALSE(GetItemUILayer::isInstance());
    EXPECT_FALSE(RoleLevelUpUILayer::isInstance());
    ASSERT_TRUE(HunLingLevelUpUILayer::isInstance());
    EXPECT_EQ(HunLingLevelUpUILayer::getInstance()->getMemberCount(), 2u);
    ASSERT_TRUE(runBattle(60));
    // The same six-line tail as after an ordinary win, so the growth display reports its end in
    // the same way as the level-ups.
    EXPECT_EQ(last(6).front(), "RoleLevelUpActionDoneEvent true,0");
    EXPECT_EQ(endCount(), 1);
}

TEST_F(BattleCalculationUILayerTest, OnlyAnInBattleDoneEventOfState0EndsTheBattle) {
    ASSERT_TRUE(winToTheLine());
    // These are the three combinations other than "in battle, state 0"; each one must leave the
    // battle running.
    for (const auto& done : {std::pair{false, 0}, std::pair{true, 1}, std::pair{false, 1}})
        postGameEvent<RoleLevelUpActionDoneEvent>([&](RoleLevelUpActionDoneEvent* e) {
            e->setIsInBattle(done.first);
            e->setShowState(done.second);
        });
    EXPECT_EQ(indexOf("BattleEndEvent"), -1);
    // The state is not set here and counts as 0 by default. The second post arrives after the
    // battle has ended and must not end it again.
    postGameEvent<RoleLevelUpActionDoneEvent>([](RoleLevelUpActionDoneEvent* e) { e->setIsInBattle(true); });
    postGameEvent<RoleLevelUpActionDoneEvent>([](RoleLevelUpActionDoneEvent* e) { e->setIsInBattle(true); });
    EXPECT_EQ(endCount(), 1) << "once";
}

}  // namespace
