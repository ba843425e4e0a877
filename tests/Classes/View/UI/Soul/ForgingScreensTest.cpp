// The forging screens over a new game of the sample tables: the hammer game on
// its scene, the reckoning's booking, the information screen, the recipe list
// and the task board, each driven by frames and its own buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../../Data/Hub/DataManagerTestSupport.h"
#include "Base/Event/ActionEvents.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Task/TaskManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "EventRecorder.h"
#include "View/Scene/MiniGameScene.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "View/UI/Soul/DuanZaoCalculationUILayer.h"
#include "View/UI/Soul/DuanZaoInfoUILayer.h"
#include "View/UI/Soul/DuanZaoListUILayer.h"
#include "View/UI/Soul/DuanZaoTaskUILayer.h"
#include "View/UI/Soul/MiniGame1UILayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostScene.h"
#include "engine/Particle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "ServiceTaps.h"

namespace {

using Lines = std::vector<std::string>;

// An item counts as hit up to half its width from the mark, and that half is cut into thirds. With
// width 60 the half is 30, so 10 away is still level 3, 20 is level 2 and 30 is level 1, while 31
// scores nothing.
TEST(MiniGameRules, ScoreLevelsHalfAnItemEachSideInThreeBands) {
    // An item 60 wide: bands of 10 on each side of the mark at 300.
    struct Case { float x; int level; };
    // Pairs such as 310 and 311 sit on both sides of a band's edge and pin the edge as inclusive.
    // Values below 300 check that the distance counts the same on the left.
    const Case cases[] = {{300, 3}, {310, 3}, {290, 3}, {311, 2}, {320, 2}, {321, 1},
                          {329, 1}, {331, 0}, {270, 1}, {269, 0}, {200, 0}, {900, 0}};
    for (const Case& c : cases) EXPECT_EQ(MiniGame1UILayer::scoreLevelAt(c.x, 300, 60), c.level) << c.x;
}

// These functions are called without a screen, so the arithmetic behind the reckoning is pinned
// apart from its layout and animation.
TEST(ReckoningRules, RewardIdsBarStartAndTarget) {
    // A type 1 reward adds the grade to its base id: 120100 at grade 3 gives 120103. A type 2 id
    // passes through unchanged, and id 0 stays 0 even with a grade, so an empty reward slot can't
    // turn into item 2.
    struct Reward { int id, type, grade, expected; };
    for (const Reward& r : {Reward{120100, 1, 3, 120103}, Reward{120100, 1, 0, 120100}, Reward{151002, 2, 1, 151002},
                            Reward{0, 1, 2, 0}})
        EXPECT_EQ(DuanZaoCalculationUILayer::rewardIdFor(r.id, r.type, r.grade), r.expected) << r.id << "," << r.type;
    // The share is truncated, so 199 of 200 gives 99 and not 100. A need of 0 gives 0 instead of a
    // division. The fields are 64 bits wide because 2000000000 times 100 doesn't fit in 32.
    struct Start { int64_t exp, need; int percent; };
    // Never above full, never below empty, no overflow near the top level's need.
    for (const Start& s : {Start{0, 200, 0}, Start{150, 200, 75}, Start{199, 200, 99}, Start{260, 200, 100},
                           Start{-5, 200, 0}, Start{10, 0, 0}, Start{2000000000, 2100000000, 95}})
        EXPECT_EQ(DuanZaoCalculationUILayer::startPercent(s.exp, s.need), s.percent) << s.exp << "/" << s.need;
    // The target counts 100 for a level gained plus the share of the current one: two levels and
    // 500 of 1000 make 250. A share that is above zero but under one percent is lifted to 1, so 1
    // of 1000 still shows, while 0 stays 0.
    struct Target { int gained; int64_t exp, need; int percent; };
    for (const Target& t : {Target{0, 1, 1000, 1}, Target{0, 0, 1000, 0}, Target{2, 500, 1000, 250},
                            Target{0, 999, 1000, 99}, Target{1, 2000000000, 2100000000, 195}})
        EXPECT_EQ(DuanZaoCalculationUILayer::targetPercent(t.gained, t.exp, t.need), t.percent) << t.gained << " " << t.exp;
}

// Fixture for the forging screens. The screens are singletons that outlive a test body, so a test
// may leave one open and TearDown closes it. Tests act through events or the screens' own handlers
// and read the outcome from recorder, tips and the widgets.
class ForgingScreensTest : public HubTest {
protected:
    // The base set-up and the new game come first because the screens read the player and the
    // tables. The recorder comes last, so nothing posted during the set-up reaches its lines.
    void SetUp() override {
        HubTest::SetUp();
        newGame();
        auto* files = engine::FileUtils::getInstance();
        files->addSearchPath("ui");
        files->addSearchPath("effect");
        field = engine::Scene::create();
        // The field stands for the place the player came from. The step lets the director make it
        // the running scene, and later tests compare the running scene's name with it once a
        // forging is over.
        engine::Director::getInstance()->runWithScene(field);
        engine::host::step();
        // The game's own mini-game and toast, the toast's key noted first.
        services = std::make_unique<servicetest::GameServices>();
        // The lambda holds this and appends to tips, so it may run only while the fixture is
        // alive.
        servicetest::tap(eventhooks::showTipsByKey, [this](const std::string& key, float) { tips.push_back(key); });
        recorder = std::make_unique<eventtest::EventRecorder>();
        // A listener returns only the event's values. The recorder puts the class name and a space
        // in front, which gives lines such as "MiniGame1BeginEvent 1,0": recipe 1, no tutorial.
        recorder->listen<MiniGame1BeginEvent>("MiniGame1BeginEvent", [](MiniGame1BeginEvent* e) {
            return std::to_string(e->getKeyId()) + "," + std::to_string(e->getTeach_Duanzao());
        });
        // The values are the recipe and then the grade, where -1 stands for a forging that was
        // given up.
        recorder->listen<MiniGame1DoneEvent>("MiniGame1DoneEvent", [](MiniGame1DoneEvent* e) {
            return std::to_string(e->getDuanZaoKid()) + "," + std::to_string(e->getPinJie());
        });
        recorder->listen<AddItemEvent>("AddItemEvent", [](AddItemEvent* e) {
            return std::to_string(e->getItemKid()) + "," + std::to_string(e->getCount());
        });
    }
    // The recorder goes first, so whatever the closing screens post is no longer noted. The
    // reckoning's layer hangs on the mini-game scene, so it and the game are closed before that
    // scene. The services and the base fixture follow once the screens are gone.
    void TearDown() override {
        recorder.reset();
        DuanZaoCalculationUILayer::destroyInstance();
        MiniGame1UILayer::destroyInstance();
        MiniGameScene::destroyInstance();
        DuanZaoInfoUILayer::destroyInstance();
        DuanZaoListUILayer::destroyInstance();
        DuanZaoTaskUILayer::destroyInstance();
        services.reset();
        HubTest::TearDown();
    }
    static PlayerDataManager* player() { return hub()->getPlayerDataManager(); }
    // Changes the bag through the same event the game uses, so listeners such as the forging tasks
    // react to it. A negative n takes items away. The call also leaves an AddItemEvent line in the
    // recorder, which is why several tests clear it afterwards.
    static void give(int id, int n) {
        postGameEvent<AddItemEvent>([&](AddItemEvent* e) {
            e->setItemKid(id);
            e->setCount(n);
        });
    }
    // The recorded lines of one event class.
    Lines only(const std::string& name) const {
        // The space after the name keeps out classes whose names merely begin the same way. The
        // second comparison lets in an event recorded without values. The order of recording is
        // kept.
        Lines out;
        for (const std::string& line : recorder->lines)
            if (line.rfind(name + " ", 0) == 0 || line == name) out.push_back(line);
        return out;
    }
    static std::string runningName() {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        return s ? s->getName() : "";
    }
    // Looks through the whole layer of the screen. The result is null both for a missing name and
    // for a node of another class, so W has to be the widget's real type or one of its bases.
    template <class W>
    static W* widget(BaseUI* screen, const std::string& name) {
        return dynamic_cast<W*>(screen->getLayer()->seekByName(name));
    }
    // The lists store the id of what a row shows in its tag: recipes, tasks or metals. Comparing
    // tags therefore checks both the contents and their order.
    static std::vector<int> rowTags(engine::ui::ListView* list) {
        std::vector<int> tags;
        for (engine::ui::Widget* row : list->getItems()) tags.push_back(row->getTag());
        return tags;
    }
    // The game begun from its event, on its scene, through the countdown to its first item.
    MiniGame1UILayer* beginGame(int kid, int teach) {
        // Posting the event skips the recipe list, so no level is checked and no materials are
        // taken.
        postGameEvent<MiniGame1BeginEvent>([&](MiniGame1BeginEvent* e) {
            e->setKeyId(kid);
            e->setTeach_Duanzao(teach);
        });
        engine::host::step();
        auto* game = MiniGame1UILayer::getInstance();
        // The countdown takes about four times 61 frames and the first tick a few more, some 250
        // in all, so 400 leaves room. Callers rely on the wait when they take item 0 straight
        // away.
        engine::host::runUntil([game] { return !game->getItems().empty(); }, 400);
        return game;
    }

    // The running scene before and after a forging, and the parent of the list, information and
    // board layers.
    engine::Scene* field = nullptr;
    std::unique_ptr<eventtest::EventRecorder> recorder;
    std::unique_ptr<servicetest::GameServices> services;
    Lines tips;
};

TEST_F(ForgingScreensTest, TheGameCountsDownOnItsSceneAndTheTutorialFixesTheFirstSides) {
    // Posts the event itself instead of using beginGame, which would run past the countdown this
    // test looks at.
    postGameEvent<MiniGame1BeginEvent>([](MiniGame1BeginEvent* e) {
        e->setKeyId(1);
        e->setTeach_Duanzao(1);
    });
    engine::host::step();
    ASSERT_EQ(runningName(), "MiniGameScene");
    auto* game = MiniGame1UILayer::getInstance();
    EXPECT_EQ(game->getLayer()->getLocalZOrder(), MiniGameScene::kMiniGameZOrder);
    // One count a second; play begins on the fourth.
    std::vector<int> counts;
    // 61 frames are one more than a second at 60 frames, so rounding in the frame times can't
    // leave a count one frame short. The values run from 2 down to -1, where -1 means that play
    // has begun.
    for (int second = 0; second < 4; ++second) {
        engine::host::stepFrames(61);
        counts.push_back(game->getCountdown());
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0, -1}));
    engine::host::stepFrames(7);
    ASSERT_EQ(game->getItems().size(), 1u) << "the first item comes on the first tick";
    std::vector<bool> left;
    // Waits for a fourth item so that at least three are on the track. The comparison needs the
    // first item to be still there: without it the list would begin with a right one.
    engine::host::runUntil([game] { return game->getSpawnedCount() >= 4; }, 300);
    for (engine::ui::Widget* item : game->getItems()) left.push_back(item->seekByName("left_Image")->isVisible());
    ASSERT_GE(left.size(), 3u);
    EXPECT_EQ(std::vector<bool>(left.begin(), left.begin() + 3), (std::vector<bool>{true, false, true}));
}

// Checks the strike's points, combo and particle together. A level is worth ten points at rate 1,
// so a hit 18 away lies in the second band and gives 20. The right hammer on a left item scores
// nothing even at the mark, just like a strike 45 away.
TEST_F(ForgingScreensTest, AStrikeScoresTheNearestItemByItsBandAndSide) {
    struct Case { float offset; bool rightHammer; int points; int combo; const char* particle; };
    // The first item is a left one (the tutorial's sides); the hammer row's rate is 1.
    const Case cases[] = {{0, false, 30, 1, "Particle_1"},  {-18, false, 20, 1, "Particle_1"},
                          {30, false, 10, 1, "Particle_1"}, {0, true, 0, 0, "Particle_3"},
                          {45, false, 0, 0, "Particle_3"}};
    for (const Case& c : cases) {
        // A new game for every case, since score and combo add up within one.
        auto* game = beginGame(1, 1);
        engine::ui::Widget* item = game->getItems().at(0);
        // The item is moved by a running action, which would carry it off the chosen position if
        // it weren't stopped first.
        item->stopAllActions();
        item->setPositionX(game->getHitMark() + c.offset);
        // The second argument names the hammer: 0 is the left one and 1 the right one.
        game->hitMiniGameItemNode(game->getNearestItem(), c.rightHammer ? 1 : 0);
        EXPECT_EQ(game->getTotalScore(), c.points) << c.offset << " " << c.rightHammer;
        EXPECT_EQ(game->getCombo(), c.combo) << c.offset;
        EXPECT_NE(game->getItemPanel()->getParent()->getChildByName(c.particle), nullptr) << c.offset;
        // The item leaves the list whether or not the strike scored. The pointer is only compared
        // here, as the widget may already be gone.
        EXPECT_FALSE(game->getItems().contains(item));
        // Ends the game without a reckoning, and the step lets the scene change finish before the
        // next case begins another.
        MiniGame1UILayer::miniGame1End();
        engine::host::step();
    }
}

// Here the hammer is swung instead of the hit being called directly, so the link from the
// animation's frame event to the strike is covered too.
TEST_F(ForgingScreensTest, TheHammerSwingStrikesAtItsFrameEventAndAnEmptyTrackScoresNothing) {
    auto* game = beginGame(1, 1);
    EXPECT_EQ(only("PlotEventProcessEvent").back(), "PlotEventProcessEvent wait(1)") << "play has begun";
    engine::ui::Widget* item = game->getItems().at(0);
    item->stopAllActions();
    item->setPositionX(game->getHitMark());
    // Drops the notices of the countdown, leaving those of the swing and its hit for the
    // comparison below.
    recorder->clear();
    game->leftActionStart();
    // Nothing is scored by the call itself; the strike falls within these five frames.
    engine::host::stepFrames(5);
    EXPECT_EQ(game->getTotalScore(), 30);
    EXPECT_TRUE(game->getItems().empty());
    // The swing's own notices first, then the hit's.
    EXPECT_EQ(only("PlotEventProcessEvent"), (Lines{"PlotEventProcessEvent openui()", "PlotEventProcessEvent wait(2)",
                                                   "PlotEventProcessEvent wait(2)"}));
    // With no item to strike, the score stays at 30 and the combo at 1, so a swing at nothing
    // doesn't count as a miss. The 20 frames are well beyond the five in which the left hammer
    // struck.
    game->rightActionStart();
    engine::host::stepFrames(20);
    EXPECT_EQ(game->getTotalScore(), 30);
    EXPECT_EQ(game->getCombo(), 1);
}

// The story layer passes the pause on to the running game, so the test sets it there and reads it
// from the game.
TEST_F(ForgingScreensTest, ATutorialStepHoldsTheGameThroughTheStoryLayer) {
    auto* game = beginGame(1, 1);
    engine::ui::Widget* item = game->getItems().at(0);
    PlotEventUILayer::getInstance()->setMiniGamePaused(true);
    EXPECT_TRUE(game->isPaused());
    float x = item->getPositionX();
    float elapsed = game->getElapsedTime();
    engine::host::stepFrames(30);
    // Exact equality is right for these floats: while held, neither value may be touched at all.
    EXPECT_EQ(item->getPositionX(), x);
    EXPECT_EQ(game->getElapsedTime(), elapsed) << "no spawning, misses or end while held";
    PlotEventUILayer::getInstance()->setMiniGamePaused(false);
    engine::host::stepFrames(10);
    // Items travel from right to left, so moving on means a smaller x.
    EXPECT_LT(item->getPositionX(), x);
    // TearDown doesn't close the story layer, so the test that opened it does.
    PlotEventUILayer::destroyInstance();
}

TEST_F(ForgingScreensTest, AnItemPastTheMarkByItsWidthGoesAndEndsTheCombo) {
    auto* game = beginGame(1, 1);
    engine::ui::Widget* first = game->getItems().at(0);
    first->stopAllActions();
    first->setPositionX(game->getHitMark());
    // A hit first brings the combo to 1; otherwise a combo of 0 at the end would prove nothing.
    game->hitMiniGameItemNode(first, 0);
    ASSERT_EQ(game->getCombo(), 1);
    engine::host::runUntil([game] { return !game->getItems().empty(); }, 200);
    engine::ui::Widget* second = game->getItems().at(0);
    second->stopAllActions();
    // One unit beyond the limit, which is a full item width left of the mark. The seven frames
    // after it cover the tick on which passed items are looked for.
    second->setPositionX(game->getHitMark() - second->getContentSize().width - 1);
    engine::host::stepFrames(7);
    EXPECT_FALSE(game->getItems().contains(second));
    EXPECT_EQ(game->getCombo(), 0);
    EXPECT_EQ(widget<engine::ui::TextBMFont>(game, "combo_BitmapFontLabel")->getString(), "+0");
}

// Giving up closes the game with its done event but opens no reckoning and books no item.
TEST_F(ForgingScreensTest, GivingUpFromThePausePanelEndsTheForgingWithoutReckoning) {
    give(150010, 2);
    auto* game = beginGame(1, 0);
    engine::host::stepFrames(30);
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    // Gives the pause panel time to finish its entrance, which swallows touches, before its own
    // button is tapped.
    engine::host::stepFrames(20);
    EXPECT_TRUE(game->isPaused());
    float x = game->getItems().at(0)->getPositionX();
    engine::host::stepFrames(30);
    EXPECT_EQ(game->getItems().at(0)->getPositionX(), x) << "paused items stand still";
    recorder->clear();
    ASSERT_TRUE(engine::host::tapNode("confirm_Button"));
    engine::host::step();
    // Grade -1 keeps giving up apart from grade 0, a failed forging that does go through the
    // reckoning.
    EXPECT_EQ(only("MiniGame1DoneEvent"), (Lines{"MiniGame1DoneEvent 1,-1"}));
    EXPECT_TRUE(only("AddItemEvent").empty());
    EXPECT_FALSE(MiniGame1UILayer::isInstance());
    EXPECT_FALSE(DuanZaoCalculationUILayer::isInstance());
    EXPECT_EQ(runningName(), field->getName());
}

// Plays a forging to its natural end with top-level hits and the matching hammer, then follows the
// result through the reckoning to the field.
TEST_F(ForgingScreensTest, APlayedRunIsGradedReckonedAndConfirmedBackToTheField) {
    auto* game = beginGame(1, 0);
    // Every item struck when it stands closest to the mark.
    engine::host::runUntil(
        [game] {
            for (engine::ui::Widget* item : game->getItems())
                if (game->getScoreLevel(item) == 3) {
                    bool left = item->seekByName("left_Image")->isVisible();
                    game->hitMiniGameItemNode(item, left ? 0 : 1);
                    // The hit removes the item from the list being walked, so the loop must stop
                    // here. The next frame's call starts over on the changed list.
                    break;
                }
            return DuanZaoCalculationUILayer::isInstance();
        },
        3000);
    ASSERT_TRUE(DuanZaoCalculationUILayer::isInstance());
    // The game is still alive under the reckoning and keeps its grade; both close on the confirm
    // button.
    EXPECT_EQ(game->getPinJie(), 1);
    auto* reckoning = DuanZaoCalculationUILayer::getInstance();
    EXPECT_EQ(reckoning->getLayer()->getParent(), MiniGameScene::getInstance());
    EXPECT_EQ(reckoning->getLayer()->getLocalZOrder(), DuanZaoCalculationUILayer::kZOrder);
    // Recipe 1 gives a type 1 reward, so grade 1 turns 120100 into 120101. It is booked when the
    // reckoning opens, before anything is confirmed.
    EXPECT_EQ(only("AddItemEvent"), (Lines{"AddItemEvent 120101,1"}));
    engine::host::stepFrames(20);
    recorder->clear();
    ASSERT_TRUE(engine::host::tapNode("confirm_Button"));
    engine::host::step();
    EXPECT_EQ(only("MiniGame1DoneEvent"), (Lines{"MiniGame1DoneEvent 1,1"}));
    EXPECT_FALSE(DuanZaoCalculationUILayer::isInstance());
    EXPECT_FALSE(MiniGame1UILayer::isInstance());
    EXPECT_EQ(runningName(), field->getName());
}

// Recipes 1 and 3 give a reward whose id grows with the grade, while recipe 2 gives the fixed
// 151002. At grade 0 nothing is booked and the reward list is hidden.
TEST_F(ForgingScreensTest, TheReckoningBooksByGradeAndRecipeType) {
    struct Case { int recipe, grade; Lines items; size_t rewardRows; const char* result; };
    const Case cases[] = {
        {1, 3, {"AddItemEvent 120103,1"}, 1, "resultText_3_Sprite"},
        {1, 0, {}, 0, "resultText_0_Sprite"},
        {2, 1, {"AddItemEvent 151002,1"}, 1, "resultText_1_Sprite"},
        // The empty second slot makes no drop and no row.
        {3, 2, {"AddItemEvent 120102,1"}, 1, "resultText_2_Sprite"},
    };
    for (const Case& c : cases) {
        recorder->clear();
        auto* screen = DuanZaoCalculationUILayer::getInstance();
        // The booking happens inside show, so the events can be read at once without running a
        // frame.
        screen->show(c.recipe, c.grade);
        EXPECT_EQ(only("AddItemEvent"), c.items) << c.recipe << "/" << c.grade;
        auto* rewards = widget<engine::ui::ListView>(screen, "reward_ListView");
        EXPECT_EQ(rewards->getItems().size(), c.rewardRows) << c.recipe;
        EXPECT_EQ(rewards->isVisible(), c.grade != 0);
        EXPECT_TRUE(screen->getLayer()->seekByName(c.result)->isVisible());
        EXPECT_GT(player()->getDuanzaoExpAdded(), 0) << "exp is credited whatever the grade";
        // The next case then gets a newly built screen, with no rows or result picture left from
        // this one.
        DuanZaoCalculationUILayer::destroyInstance();
    }
}

TEST_F(ForgingScreensTest, TheExpBarStartsWhereTheExperienceStoodBeforeALevelUp) {
    // 150 of 200 is 75 percent, the value the bar has to start from although show has already
    // credited the experience and raised the level.
    player()->setDuanzaoExp_cur(150);  // of 200 at level 1
    auto* screen = DuanZaoCalculationUILayer::getInstance();
    screen->show(1, 1);
    ASSERT_EQ(player()->getDuanzaoshiLevel(), 2);
    auto* bar = widget<engine::ui::LoadingBar>(screen, "exp_LoadingBar");
    EXPECT_EQ(screen->getExpScroller()->getCurrentValue(), 75.0f);
    EXPECT_EQ(widget<engine::ui::Text>(screen, "info_Text")->getString(), "锻造等级提升");
    EXPECT_EQ(widget<engine::ui::TextBMFont>(screen, "exp_BitmapFontLabel")->getString(), "1");
    // Waits for the bar's own actions to end, since its percentage is only final then.
    engine::host::runUntil([bar] { return bar->getNumberOfRunningActions() == 0; }, 600);
    // Integer division truncates the share in the same way as the screen's rule.
    int expected = player()->getDuanzaoExp_cur() * 100 / player()->getDuanzaoExp_max();
    EXPECT_EQ(int(bar->getPercent()), expected) << "one wrap, then the new level's share";
}

TEST_F(ForgingScreensTest, TheListShowsEachTabsRecipesWithTheirLevelLooks) {
    // createUiLayer builds the screen for the given tab and hands back its layer, which the caller
    // has to put on a scene.
    field->addChild(DuanZaoListUILayer::getInstance()->createUiLayer(1), 26);
    auto* list = DuanZaoListUILayer::getInstance();
    EXPECT_EQ(rowTags(list->getItemListView()), (std::vector<int>{1, 3}));
    engine::ui::Widget* first = list->getItemListView()->getItem(0);
    EXPECT_TRUE(first->seekByName("new_Image")->isVisible());
    EXPECT_TRUE(first->seekByName("selected_Image")->isVisible());
    EXPECT_FALSE(list->getItemListView()->getItem(1)->seekByName("selected_Image")->isVisible());
    EXPECT_TRUE(list->getStartButton()->isBright());
    auto* tab1 = widget<engine::ui::Button>(list, "tag_1_Button");
    auto* tab2 = widget<engine::ui::Button>(list, "tag_2_Button");
    // The panel's depth is the base for the tabs: the chosen one is drawn one step in front of it
    // and the other one step behind.
    int z = list->getLayer()->seekByName("bg_ProjectNode")->getLocalZOrder();
    list->tagButtonsRespond(tab2);
    EXPECT_EQ(list->getTagIndex(), 2);
    EXPECT_EQ(rowTags(list->getItemListView()), (std::vector<int>{2}));
    // Recipe 2 lies above the forging level, so its row is tinted grey, has no new mark and leaves
    // the start button dim.
    engine::ui::Widget* grey = list->getItemListView()->getItem(0);
    EXPECT_EQ(grey->seekByName("bg_Image")->getColor(), engine::Color3B(136, 136, 136));
    EXPECT_FALSE(grey->seekByName("new_Image")->isVisible());
    EXPECT_FALSE(list->getStartButton()->isBright());
    EXPECT_EQ(tab2->getLocalZOrder(), z + 1);
    EXPECT_TRUE(tab2->isBright());
    EXPECT_EQ(tab1->getLocalZOrder(), z - 1);
    EXPECT_FALSE(tab1->isBright());
    EXPECT_TRUE(tab2->seekByName("selected_Image_2")->isVisible());
    EXPECT_FALSE(tab1->seekByName("selected_Image_1")->isVisible());
}

// The level is checked before the materials: tab 2 reports the level even with 9 iron in the bag.
// A refusal takes nothing, and a start takes the exact amounts, with one event for each material
// slot.
TEST_F(ForgingScreensTest, StartChecksTheLevelThenTheMaterialsAndTakesThemBeforeTheGame) {
    struct Case { int tab; ssize_t row; int iron; Lines tips; Lines events; };
    const Case cases[] = {
        {2, 0, 9, {"DuanZaoLevelNotEnoughTips"}, {}},
        {1, 0, 1, {"caiLiaoNotEnoughTip"}, {}},
        // Recipe 3 names the iron twice (2 and 2): three are not enough.
        {1, 1, 3, {"caiLiaoNotEnoughTip"}, {}},
        {1, 0, 2, {}, {"AddItemEvent 150010,-2", "MiniGame1BeginEvent 1,0"}},
        {1, 1, 4, {}, {"AddItemEvent 150010,-2", "AddItemEvent 150010,-2", "MiniGame1BeginEvent 3,0"}},
    };
    for (const Case& c : cases) {
        // Sets the iron to the case's number by adding the difference, which is negative after a
        // case that left more. Going from 9 to 1 gives -8.
        give(150010, c.iron - player()->getItemCount(150010));
        field->addChild(DuanZaoListUILayer::getInstance()->createUiLayer(c.tab), 26);
        auto* list = DuanZaoListUILayer::getInstance();
        list->getItemListView()->setCurSelectedIndex(c.row);
        list->selectRow(c.row);
        tips.clear();
        recorder->clear();
        list->confirmButtonRespond();
        EXPECT_EQ(tips, c.tips) << c.tab << "/" << c.row << " with " << c.iron;
        // Collects the lines by class, items first, which is how the expected lists are written.
        Lines events = only("AddItemEvent");
        for (const std::string& line : only("MiniGame1BeginEvent")) events.push_back(line);
        EXPECT_EQ(events, c.events) << c.tab << "/" << c.row << " with " << c.iron;
        if (!c.events.empty()) {
            // The starting cases hold exactly what their recipe needs, 2 for recipe 1 and 4 for
            // recipe 3, so the bag ends empty.
            EXPECT_EQ(player()->getItemCount(150010), 0);
            EXPECT_FALSE(list->getStartButton()->isTouchEnabled());
            MiniGame1UILayer::miniGame1End();
        }
        DuanZaoListUILayer::getInstance()->destroyUiLayer();
        engine::host::step();
    }
}

TEST_F(ForgingScreensTest, ATypeWithoutRecipesLeavesThePanelEmptyAndNothingToStart) {
    field->addChild(DuanZaoListUILayer::getInstance()->createUiLayer(3), 26);
    auto* list = DuanZaoListUILayer::getInstance();
    EXPECT_TRUE(list->getItemListView()->getItems().empty());
    EXPECT_FALSE(list->getStartButton()->isTouchEnabled());
    EXPECT_EQ(widget<engine::ui::Text>(list, "goal_Text")->getString(), "");
    recorder->clear();
    // The handler is called directly, past the disabled button, so it has to cope with having no
    // recipe selected.
    list->confirmButtonRespond();
    EXPECT_TRUE(only("MiniGame1BeginEvent").empty());
}

TEST_F(ForgingScreensTest, TheEndOfAForgingRefreshesTheListAndTheTutorialFlagReachesTheGame) {
    give(150010, 2);
    field->addChild(DuanZaoListUILayer::getInstance()->createUiLayer(1), 26);
    auto* list = DuanZaoListUILayer::getInstance();
    // The tutorial leaves its parameters on the button, and par1 reaches the game as the event's
    // tutorial flag, the second value of the line below.
    list->getStartButton()->setTeachParameters({{"par1", 1}});
    list->confirmButtonRespond();
    EXPECT_EQ(only("MiniGame1BeginEvent"), (Lines{"MiniGame1BeginEvent 1,1"}));
    engine::host::step();
    ASSERT_EQ(runningName(), "MiniGameScene");
    engine::host::stepFrames(20);  // the entrance swallows touches
    ASSERT_TRUE(engine::host::tapNode("close_Button"));
    engine::host::stepFrames(20);
    ASSERT_TRUE(engine::host::tapNode("confirm_Button"));
    engine::host::step();
    // Given up: the materials stay spent, the recipe counts as started.
    EXPECT_TRUE(list->getStartButton()->isTouchEnabled());
    // The start had locked the button. The done event frees it again and redraws the rows, so the
    // new mark goes even though the forging was given up.
    EXPECT_FALSE(list->getItemListView()->getItem(0)->seekByName("new_Image")->isVisible());
    EXPECT_EQ(player()->getItemCount(150010), 0);
}

TEST_F(ForgingScreensTest, TheInformationScreenShowsCountsExpAndCognition) {
    player()->duanzaoFinished(2, 1);  // realm 2, a success
    player()->duanzaoFinished(1, 0);  // failed: no count
    // Experience can only be added here, so the difference to the wanted total is passed.
    player()->addMetalExp(150010, 999 - player()->getMetalExp(150010));
    player()->addMetalExp(150011, 500 - player()->getMetalExp(150011));
    field->addChild(DuanZaoInfoUILayer::getInstance()->createUiLayer(), 26);
    auto* info = DuanZaoInfoUILayer::getInstance();
    auto times = [info](int realm) {
        // The label has the same name in every slot, so the slot is looked up first and the label
        // inside it.
        auto* slot = info->getLayer()->seekByName("ProjectNode_times" + std::to_string(realm));
        return dynamic_cast<engine::ui::TextBMFont*>(slot->seekByName("times_BitmapFontLabel"))->getString();
    };
    EXPECT_EQ(times(1), "0");
    EXPECT_EQ(times(2), "1");
    EXPECT_EQ(widget<engine::ui::TextBMFont>(info, "duanZaoTimes_BitmapFontLabel")->getString(), "1");
    auto* metals = widget<engine::ui::ListView>(info, "cognition_ListView");
    ASSERT_EQ(rowTags(metals), (std::vector<int>{150010, 150011}));
    auto percent = [metals](int i) {
        return dynamic_cast<engine::ui::TextBMFont*>(metals->getItem(i)->seekByName("percent_BitmapFontLabel"))->getString();
    };
    // The metals have different needs: 999 comes just short of full for the first, while 500 is a
    // quarter for the second.
    EXPECT_EQ(percent(0), "99%") << "truncated, not rounded";
    EXPECT_EQ(percent(1), "25%");
    // A forging ending while the screen is open refreshes it.
    player()->duanzaoFinished(2, 1);
    postGameEvent<MiniGame1DoneEvent>([](MiniGame1DoneEvent* e) { e->setDuanZaoKid(2); e->setPinJie(1); });
    EXPECT_EQ(times(2), "2");
}

// Takes task 4001 through its whole round on an open board: acceptable, ongoing, reached,
// submitted. The buttons and the row marks have to follow the state at every step.
TEST_F(ForgingScreensTest, TheBoardAcceptsSubmitsAndCoolsItsTasks) {
    player()->setGameTime(600);
    field->addChild(DuanZaoTaskUILayer::getInstance()->createUiLayer(1), 26);
    auto* board = DuanZaoTaskUILayer::getInstance();
    EXPECT_EQ(rowTags(board->getItemListView()), (std::vector<int>{4001, 4002}));
    auto shown = [board](const char* name) { return board->getLayer()->seekByName(name)->isVisible(); };
    EXPECT_TRUE(shown("accept_Button"));
    EXPECT_FALSE(shown("giveUp_Button"));
    board->acceptButtonRespond();
    ForgingTaskItem* task = TaskManager::getInstance()->getForgingTaskItem(4001);
    ASSERT_EQ(task->getTaskState(), TaskState_Ongoing);
    EXPECT_TRUE(shown("giveUp_Button"));
    EXPECT_FALSE(widget<engine::ui::Button>(board, "submit_Button")->isBright());
    EXPECT_NE(board->getLayer()->seekByName("progressInfo1"), nullptr);
    // Submitting too early only shows a tip; the task stays ongoing, as the later change to
    // reached confirms.
    board->submitButtonRespond();
    EXPECT_EQ(tips, (Lines{"DuanZaoTaskTips1"}));
    // The item event alone moves the task to reached and refreshes the open board, with no call to
    // either.
    give(150010, 5);
    ASSERT_EQ(task->getTaskState(), TaskState_Reached);
    EXPECT_TRUE(widget<engine::ui::Button>(board, "submit_Button")->isBright());
    EXPECT_EQ(board->getItemListView()->getItem(0)->seekByName("finish_Image")->isVisible(), true);
    board->submitButtonRespond();
    ASSERT_EQ(task->getTaskState(), TaskState_Submitted);
    engine::ui::Widget* row = board->getItemListView()->getItem(0);
    EXPECT_TRUE(row->seekByName("cooling_Image")->isVisible());
    EXPECT_FALSE(row->seekByName("done_Image")->isVisible());
    EXPECT_TRUE(shown("cooling_Button"));
    EXPECT_FALSE(shown("giveUp_Button"));
    EXPECT_FALSE(shown("submit_Button"));
    auto* label = widget<engine::ui::TextBMFont>(board, "coolingTime_BitmapFontLabel");
    EXPECT_EQ(label->getString(), "02:00:00");
    // A little over one second of frames, so the clock drops by exactly one.
    engine::host::stepFrames(61);
    EXPECT_EQ(label->getString(), "01:59:59");
    tips.clear();
    board->coolingButtonRespond();
    EXPECT_EQ(tips, (Lines{"taskTip10"}));
    EXPECT_EQ(board->getLayer()->seekByName("progressInfo1"), nullptr) << "no progress once handed in";
}

TEST_F(ForgingScreensTest, ACoolingThatRunsOutOnTheOpenBoardMakesTheTaskAcceptable) {
    player()->setGameTime(600);
    ForgingTaskItem* task = TaskManager::getInstance()->getForgingTaskItem(4001);
    ASSERT_TRUE(TaskManager::getInstance()->acceptForgingTask(4001));
    give(150010, 5);
    ASSERT_TRUE(TaskManager::getInstance()->submitForgingTask(4001));
    // Moves the submission back so that two seconds of cooling remain. This has to come before the
    // board is built, as the board counts on from the time left when it opens.
    task->setSubmitTime(task->getSubmitTime() - (ForgingTaskItem::kCoolingSeconds - 2));
    field->addChild(DuanZaoTaskUILayer::getInstance()->createUiLayer(1), 26);
    auto* board = DuanZaoTaskUILayer::getInstance();
    EXPECT_TRUE(board->getLayer()->seekByName("cooling_Button")->isVisible());
    // The board counts down by itself while the play clock runs on beside it.
    player()->setGameTime(player()->getGameTime() + 3);
    // 130 frames are slightly more than two seconds, enough for the board's own countdown to reach
    // its end. The play clock, moved on by three seconds, agrees by then that the cooling is over.
    engine::host::stepFrames(130);
    EXPECT_EQ(task->getTaskState(), TaskState_Acceptable);
    EXPECT_TRUE(board->getLayer()->seekByName("accept_Button")->isVisible());
    EXPECT_FALSE(board->getItemListView()->getItem(0)->seekByName("cooling_Image")->isVisible());
}

TEST_F(ForgingScreensTest, ABoardAboveTheForgingLevelRefusesAndAnEmptyLevelOffersNothing) {
    field->addChild(DuanZaoTaskUILayer::getInstance()->createUiLayer(2), 26);
    auto* board = DuanZaoTaskUILayer::getInstance();
    ASSERT_EQ(rowTags(board->getItemListView()), (std::vector<int>{4101}));
    EXPECT_EQ(board->getItemListView()->getItem(0)->seekByName("bg_Image")->getColor(), engine::Color3B(136, 136, 136));
    EXPECT_FALSE(widget<engine::ui::Button>(board, "accept_Button")->isBright());
    // The handler refuses by itself, whatever the button looks like, and leaves the task
    // acceptable.
    board->acceptButtonRespond();
    EXPECT_EQ(tips, (Lines{"DuanZaoLevelNotEnoughTips"}));
    EXPECT_EQ(TaskManager::getInstance()->getForgingTaskItem(4101)->getTaskState(), TaskState_Acceptable);
    DuanZaoTaskUILayer::getInstance()->destroyUiLayer();
    // Level 7 has no tasks, which leaves the board without a selected row.
    field->addChild(DuanZaoTaskUILayer::getInstance()->createUiLayer(7), 26);
    board = DuanZaoTaskUILayer::getInstance();
    EXPECT_TRUE(board->getItemListView()->getItems().empty());
    for (const char* name : {"accept_Button", "giveUp_Button", "submit_Button", "cooling_Button"})
        EXPECT_FALSE(widget<engine::ui::Button>(board, name)->isTouchEnabled()) << name;
    // Without a task the handler does nothing: the tips still hold just the one from the refused
    // task above.
    board->acceptButtonRespond();
    EXPECT_EQ(tips, (Lines{"DuanZaoLevelNotEnoughTips"}));
}

}  // namespace
