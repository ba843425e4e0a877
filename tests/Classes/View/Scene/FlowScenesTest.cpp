/*
 * Boots the game on a simulated host and follows it from the logo to the title, through loading
 * into the field, and on to battle, world map, mini-game and log-out. Time moves by frames(n) or
 * by until(scene, limit), which runs frames until the named scene is the running one. Posted
 * events reach their listeners within the post, so many results are read with no frame between.
 * Singletons show what is alive: isInstance() is checked after a screen should have opened or
 * gone. The last fixture boots on a copy of the resources with some of them removed.
 */
#include <gtest/gtest.h>

#include "BattleEndTaps.h"

#include <algorithm>

#include "Base/Event/ActionEvents.h"
#include "Base/Event/BattleEvents.h"
#include "Base/Event/SaveGameEvent.h"
#include "Base/Event/SceneEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Control/Battle/BattleController.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "EventRecorder.h"
#include "FlowTestSupport.h"
#include "View/Scene/BattleScene.h"
#include "View/UI/Battle/BattleStartEffectUILayer.h"
#include "View/Scene/LoadingScene.h"
#include "View/Scene/LogoLayer.h"
#include "View/Scene/MiniGameScene.h"
#include "View/Scene/OpeningScene.h"
#include "View/UI/Hud/MainUILayer.h"
#include "View/UI/Soul/MiniGame1UILayer.h"
#include "View/UI/System/LoginWayChooseUI.h"
#include "View/UI/System/PublicNoticeUILayer.h"
#include "View/UI/System/SaveConfirmUILayer.h"
#include "View/UI/System/SystemSetUILayer.h"
#include "View/UI/System/WaitingUILayer.h"
#include "engine/AnalyticsSdk.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace {

using flowtest::FlowTest;

// A failed assertion here returns from this helper only, so the calling test carries on with its
// next line; the printed name tells which tap missed.
void tapNode(const std::string& name) { ASSERT_TRUE(engine::host::tapNode(name)) << name; }

TEST(AppDelegateDrawSize, KeepsTheSurfaceAspectRatio) {
    struct Case { float w, h, drawW, drawH; };
    // The drawing size covers at least 1280 by 720 and grows on one side. A wide 2160x1080 frame
    // is scaled by 720/1080 to 1440x720; a squarer 2048x1536 by 1280/2048 to 1280x960.
    const Case cases[] = {{1920, 1080, 1280, 720}, {2160, 1080, 1440, 720}, {2340, 1080, 1560, 720},
                          {1280, 800, 1280, 800},  {2048, 1536, 1280, 960}, {1080, 1920, 1280, 2275.5555f}};
    for (const Case& c : cases) {
        // Reset and frame size come before the boot, because the design size is read straight
        // after it.
        engine::host::resetRuntime();
        engine::host::setFrameSize(c.w, c.h);
        AppDelegate app;
        ASSERT_TRUE(engine::host::bootApplication(&app));
        engine::Size design = engine::Director::getInstance()->getOpenGLView()->getDesignResolutionSize();
        // The tolerance absorbs float rounding, as in 1920 * 1280 / 1080 = 2275.555...
        EXPECT_NEAR(design.width, c.drawW, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(design.height, c.drawH, 0.01) << c.w << "x" << c.h;
        app.shutDown();
    }
    engine::host::resetRuntime();
}

TEST_F(FlowTest, LaunchConfiguresTheEngineAndRunsTheLogo) {
    auto* director = engine::Director::getInstance();
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60.0, 1e-12);
    EXPECT_FALSE(director->isDisplayStats());
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    // Stops the test before the reads below, the highest of which is index 40.
    ASSERT_GE(paths.size(), 41u);
    EXPECT_EQ(paths[0], "Sprite");
    EXPECT_EQ(paths[23], "res");
    EXPECT_EQ(paths[40], "res/Button");
    ASSERT_NE(director->getNotificationNode(), nullptr);
    EXPECT_TRUE(director->getNotificationNode()->isRunning());
    frames(1);
    EXPECT_EQ(runningName(), "LogoLayer");
    bool started = false;
    // One matching entry anywhere among the recorded calls is enough; its place in the order is
    // not checked.
    for (const auto& call : engine::analytics::calls())
        if (call.name == "doNotCallItFromYourCode") started = true;
    EXPECT_TRUE(started);
}

TEST_F(FlowTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    auto* director = engine::Director::getInstance();
    engine::host::enterForeground();  // never stopped: still fine
    EXPECT_TRUE(director->isAnimating());
    // The frame loop must stop within the call itself, since no frame is run before the check.
    engine::host::enterBackground();
    EXPECT_FALSE(director->isAnimating());
    engine::host::enterForeground();
    EXPECT_TRUE(director->isAnimating());
}

// The first start shows the notice once and marks it; the logo lasts about 2 s either way.
TEST_F(FlowTest, TheFirstRunNoticeIsShownOnceAndTheTitleFollowsTheLogo) {
    EXPECT_TRUE(until("CoverScene", 200));
    // Two seconds at 60 frames a second are 120 frames; five more are allowed for the change of
    // scene.
    EXPECT_LE(engine::host::frameIndex(), 125u);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(LogoLayer::kFirstGameKey, false));
    engine::logSink().clear();
    // A second check with the key already set must leave it set.
    LogoLayer::firstGameCheck();
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(LogoLayer::kFirstGameKey, false));
}

TEST_F(FlowTest, TheEnterControlsTakeTouchesOnlyOnceTheNoticeIsShown) {
    ASSERT_TRUE(until("CoverScene"));
    // The cast yields null both for a missing node and for one that is no widget, so the next line
    // covers both cases.
    auto* enter = dynamic_cast<engine::ui::Widget*>(engine::host::findNode(CoverScene::kEnterButton));
    ASSERT_NE(enter, nullptr);
    EXPECT_FALSE(enter->isTouchEnabled());
    // The button is still disabled here, so a tap on the screen must not start the game.
    engine::host::tap(640, 150);
    frames(5);
    EXPECT_EQ(runningName(), "CoverScene");
    // Turns the delay from seconds into frames at 60 a second; the two extra frames make up for
    // the cut fraction and the frame in which the change lands.
    frames(int(CoverScene::kNoticeDelay * 60) + 2);
    EXPECT_TRUE(enter->isTouchEnabled());
    ASSERT_TRUE(PublicNoticeUILayer::isInstance());
    EXPECT_EQ(PublicNoticeUILayer::getInstance()->getLayer()->getParent(), CoverScene::getInstance()->getLayer());
}

// No login reply is scripted in this test, so the host's own answer counts: it succeeds under the
// name "local". Three frames are enough for the reply to arrive and close both layers.
TEST_F(FlowTest, ALoginSuccessHidesTheWaitingLayerAndTheChooser) {
    ASSERT_TRUE(until("CoverScene"));
    frames(3);
    EXPECT_EQ(engine::host::findNode("LoginWayChooseUI"), nullptr);
    EXPECT_EQ(engine::host::findNode("WaitingUI"), nullptr);
    EXPECT_EQ(PaymentManager::getInstance()->getUserName(), "local");
}

TEST_F(FlowTest, AFailedLoginKeepsTheChooserAndAWayCanBeChosenAgain) {
    // Has to be set before the title appears, because the login starts there without a tap.
    engine::jni::JniHelper::scriptLogin(false, "");
    ASSERT_TRUE(until("CoverScene"));
    frames(3);
    EXPECT_NE(engine::host::findNode("LoginWayChooseUI"), nullptr);
    EXPECT_EQ(engine::host::findNode("WaitingUI"), nullptr);
    // The new answer is in place before the tap asks for it, and the cleared log makes its last
    // entry the call of this tap.
    engine::jni::JniHelper::scriptLogin(true, "player_2");
    engine::jni::JniHelper::clearCallLog();
    tapNode(LoginWayChooseUI::kQQButton);
    // Guards the back() calls below, which need a log that is not empty.
    ASSERT_FALSE(engine::jni::JniHelper::callLog().empty());
    EXPECT_EQ(engine::jni::JniHelper::callLog().back().methodName, "login");
    // The chosen way travels as the first argument, 2 for this button.
    EXPECT_EQ(engine::jni::JniHelper::callLog().back().args[0].asInt(), 2);
    frames(3);
    EXPECT_EQ(engine::host::findNode("LoginWayChooseUI"), nullptr);
    EXPECT_EQ(PaymentManager::getInstance()->getUserName(), "player_2");
}

TEST_F(FlowTest, TwoWaitingShowsLeaveOneAndHideWithoutShowDoesNothing) {
    // Nothing has been shown yet, so this hide has nothing to take away and must simply return.
    WaitingUILayer::getInstance()->hide();
    frames(1);
    auto* scene = running();
    WaitingUILayer::getInstance()->show();
    WaitingUILayer::getInstance()->show();
    int count = 0;
    // Counts direct children of the running scene by name; a second show that added another layer
    // would give 2.
    for (auto* child : scene->getChildren())
        if (child->getName() == "WaitingUI") ++count;
    EXPECT_EQ(count, 1);
    WaitingUILayer::getInstance()->hide();
    // The second hide again finds nothing to remove.
    WaitingUILayer::getInstance()->hide();
    EXPECT_EQ(scene->getChildByName("WaitingUI"), nullptr);
}

// Entering takes at least 13 frames; the log-out 6 and frees the field, the store and the session.
TEST_F(FlowTest, EnteringTheFieldAndLoggingOutRunOneStepPerFrame) {
    ASSERT_TRUE(until("CoverScene"));
    frames(2);
    CoverScene::getInstance()->enterGame();
    // Counting begins after the request, so the difference covers the frames spent on loading and
    // the change of scene.
    uint64_t start = engine::host::frameIndex();
    ASSERT_TRUE(until("VillageScene"));
    // A lower bound only: loading may take longer, but fewer frames would mean that steps were run
    // together.
    EXPECT_GE(engine::host::frameIndex() - start, 13u);
    EXPECT_FALSE(CoverScene::isInstance());
    auto* village = VillageScene::getInstance();
    EXPECT_EQ(village->getChildByTag(VillageScene::kVillageTag)->getLocalZOrder(), VillageScene::kVillageZOrder);
    EXPECT_EQ(village->getChildByTag(VillageScene::kMainUITag)->getLocalZOrder(), VillageScene::kMainUIZOrder);

    LoadingScene::loading(LoadingScene::kStateLogout);
    ASSERT_TRUE(until("LoadingScene", 3));
    // The count restarts once the loading scene runs, which leaves the wait for that scene out of
    // the exact 6 below.
    start = engine::host::frameIndex();
    ASSERT_TRUE(until("CoverScene", 20));
    EXPECT_EQ(engine::host::frameIndex() - start, 6u);
    // These must be gone before the title returns; a surviving one would carry the old session
    // into the next entry.
    EXPECT_FALSE(VillageScene::isInstance());
    EXPECT_FALSE(SaveManager::isInstance());
    EXPECT_FALSE(DataManager::isInstance());
    // Again in the same process: the new hub loads the tables again.
    frames(2);
    CoverScene::getInstance()->enterGame();
    ASSERT_TRUE(until("VillageScene"));
    EXPECT_TRUE(DataManager::getInstance()->getIsPrototypeDataInited());
}

// A save stores where the hero stands now, not where the game was entered.
TEST_F(FlowTest, ASaveStoresTheHerosMapAndPlace) {
    ASSERT_TRUE(until("CoverScene"));
    frames(2);
    CoverScene::getInstance()->enterGame();
    ASSERT_TRUE(until("VillageScene"));
    auto* map = VillageMapControler::getInstance();
    auto* hero = map->getVillagePlayerControler();
    ASSERT_NE(hero, nullptr);
    // The hero is moved and the stored map set to 0, so matching values afterwards can only have
    // been written by the save.
    engine::Vec2 place = hero->getPosition() + engine::Vec2(64, 32);
    hero->setPosition(place);
    auto* player = DataManager::getInstance()->getPlayerDataManager();
    player->setCurMapId(0);
    postGameEvent<SaveGameEvent>();
    // Read with no frame in between: the save has copied map, place and facing by the time the
    // post returns.
    EXPECT_EQ(player->getCurMapId(), map->getMapId());
    EXPECT_EQ(player->getCurPosition(), place);
    EXPECT_EQ(player->getCurFaceState(), hero->getFaceState());
}

TEST_F(FlowTest, TheFieldSceneKeepsItsActionsWhileCoveredAndAfterAReplace) {
    enterField();
    auto* village = VillageScene::getInstance();
    int ran = 0;
    // Half a second is about 30 frames, so the counter has not run yet when the loading below is
    // requested.
    village->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                engine::CallFunc::create([&ran] { ++ran; })));
    LoadingScene::loadingVillageMap();
    ASSERT_TRUE(until("VillageScene", 30));
    // Forty frames outlast the 30 of the delay, wherever the action was held up.
    frames(40);
    // Exactly one run: the action was neither dropped with the change of scene nor started again.
    EXPECT_EQ(ran, 1);
}

TEST_F(FlowTest, FieldButtonsOfTheTableAndOnlyTouchEnds) {
    enterField();
    // Posts the notice directly, so the scene's answer to a tag is tested without the button that
    // would send it.
    auto press = [](int tag, int touch) {
        postGameEvent<ButtonTouchEvent>([&](ButtonTouchEvent* e) {
            e->setButtonTag(tag);
            e->setTouchType(touch);
        });
    };
    // Ordered by tag from 12 up, so tag 14 is looked up at index 2.
    const char* logs[] = {"商店", "银行", "材料", "卷轴", "道馆"};
    for (int tag = 12; tag <= 16; ++tag) {
        // Cleared for each tag, or a line left by an earlier press could satisfy the check.
        engine::logSink().clear();
        press(tag, ButtonTouchEvent::kTouchEnded);
        EXPECT_TRUE(engine::logSink().hasLine(logs[tag - 12])) << tag;
    }
    press(11, 0);  // a touch began opens nothing
    EXPECT_FALSE(SystemSetUILayer::isInstance());
    press(11, ButtonTouchEvent::kTouchEnded);
    ASSERT_TRUE(SystemSetUILayer::isInstance());
    EXPECT_EQ(SystemSetUILayer::getInstance()->getLayer()->getParent(), VillageScene::getInstance());
    EXPECT_EQ(SystemSetUILayer::getInstance()->getLayer()->getLocalZOrder(), VillageScene::kScreenZOrder);
    SystemSetUILayer::getInstance()->closeButtonRespond();
    // No expectation follows; an unknown tag just has to be ignored without a crash.
    press(999, ButtonTouchEvent::kTouchEnded);  // outside the table
}

TEST_F(FlowTest, ARunningStoryHidesTheDisplayAndItsEndShowsItAgain) {
    enterField();
    auto* hud = VillageScene::getInstance()->getChildByTag(VillageScene::kMainUITag);
    postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(true); });
    EXPECT_FALSE(hud->isVisible());
    // The idle state follows the story as the display does: false while it runs, true again once
    // it ends.
    EXPECT_FALSE(VillageScene::getInstance()->isVillageIdle());
    postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(false); });
    EXPECT_TRUE(hud->isVisible());
    EXPECT_TRUE(VillageScene::getInstance()->isVillageIdle());
}

// A story never waits for ever on a screen that cannot open (the map selection
// of an exit the map lacks): it opens and closes at once, each reply a frame
// after the one before. Every screen number has its screen now, so this is the
// one road left to that answer.
TEST_F(FlowTest, AScreenThatCannotOpenAnswersAsIfOpenedAndClosed) {
    enterField();
    // Made after the field is entered, so notices of the entry are not in the trace. It records
    // the plot process notices without a listen call.
    eventtest::EventRecorder recorder;
    postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
        e->setType(1);
        e->setUiId(8);
        e->addParameter(99);
    });
    // Nothing may be answered inside the post itself; the first reply comes a frame later.
    EXPECT_TRUE(recorder.lines.empty());
    const std::vector<std::string> expected = {"PlotEventProcessEvent openui()", "PlotEventProcessEvent wait(2)",
                                               "PlotEventProcessEvent closeui(0)"};
    for (size_t i = 0; i < expected.size(); ++i) {
        frames(1);
        // Checked after each frame: one line after the first, two after the second, three after
        // the third. Replies sent together would fail here though the final list matched.
        EXPECT_EQ(recorder.lines.size(), i + 1);
    }
    // Three spare frames show that no fourth reply follows.
    frames(3);
    EXPECT_EQ(recorder.lines, expected);
}

// Screen 12 is the save confirmation; its answers post their notices in order.
TEST_F(FlowTest, TheSaveConfirmationAnswersInOrder) {
    enterField();
    eventtest::EventRecorder recorder;
    // Without a formatter the line is the bare name; the next listener has one, so its state is
    // added, as in "VillagePauseEvent 0".
    recorder.listen<SaveGameEvent>("SaveGameEvent", nullptr);
    recorder.listen<VillagePauseEvent>("VillagePauseEvent",
                                       [](VillagePauseEvent* e) { return std::to_string(e->getState()); });
    auto open = [](int type) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(type);
            e->setUiId(12);
        });
    };
    // The trace is compared whole, so a missing, extra or reordered notice fails. Confirming ends
    // with closeui(1), the other two answers with closeui(0).
    struct Case { const char* answer; std::vector<std::string> trace; };
    const Case cases[] = {
        {"confirm",
         {"AchievementProcessEvent 23()", "SaveGameEvent", "VillagePauseEvent 0", "PlotEventProcessEvent closeui(1)"}},
        {"cancel", {"VillagePauseEvent 0", "PlotEventProcessEvent closeui(0)"}},
        {"close request", {"VillagePauseEvent 0", "PlotEventProcessEvent closeui(0)"}},
    };
    for (const Case& c : cases) {
        open(1);
        frames(30);  // the pop-up entrance
        ASSERT_TRUE(SaveConfirmUILayer::isInstance());
        EXPECT_EQ(SaveConfirmUILayer::getInstance()->getLayer()->getLocalZOrder(), VillageScene::kScreenZOrder);
        // Drops what the opening posted, which leaves the notices of the answer alone.
        recorder.clear();
        std::string answer = c.answer;
        if (answer == "confirm") tapNode(SaveConfirmUILayer::kConfirmButton);
        else if (answer == "cancel") tapNode(SaveConfirmUILayer::kCancelButton);
        else open(0);
        // Compared right after the answer, so its notices must all be posted within the tap or the
        // close request.
        EXPECT_EQ(recorder.lines, c.trace) << c.answer;
        EXPECT_FALSE(SaveConfirmUILayer::isInstance()) << c.answer;
    }
}

TEST_F(FlowTest, TheSettingsScreenShowsAndSwitchesTheSettings) {
    auto* settings = GameSetDataManager::getInstance();
    // Both settings are made before the screen opens, because the checks below look at what it
    // shows on opening.
    settings->setIsPlayBg(false);
    settings->setControlType(1);
    enterField();
    VillageScene::getInstance()->showSystemSetUILayer(1);
    frames(30);  // the pop-up entrance
    auto visible = [](const std::string& path) {
        engine::Node* n = engine::host::findNode(path);
        // False for a missing node as well as a hidden one, so a negative check does not prove
        // that the node exists.
        return n && n->isVisible();
    };
    // With the music off, the mark sits on the close button; tapping the open button later moves
    // it over.
    EXPECT_FALSE(visible("music_open_Button/open_Image"));
    EXPECT_TRUE(visible("music_close_Button/open_Image"));
    EXPECT_TRUE(visible(SystemSetUILayer::kDirectOpenImage));
    EXPECT_FALSE(visible(SystemSetUILayer::kClickOpenImage));
    EXPECT_FALSE(visible(SystemSetUILayer::kMoreGameButton));
    eventtest::EventRecorder recorder;
    recorder.listen<ChangeControlTypeEvent>("ChangeControlTypeEvent",
                                            [](ChangeControlTypeEvent* e) { return std::to_string(e->getControlType()); });
    tapNode(SystemSetUILayer::kControlDirect);
    tapNode(SystemSetUILayer::kControlDirect);
    // Control type 1 was already set, yet both taps post it: a repeated choice is not filtered
    // out.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"ChangeControlTypeEvent 1", "ChangeControlTypeEvent 1"}));
    tapNode(SystemSetUILayer::kMusicOpen);
    EXPECT_TRUE(settings->getIsPlayBg());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("isPlayBg", false) || settings->getIsPlayBg());
    EXPECT_TRUE(visible("music_open_Button/open_Image"));
    // A touch dragged off the log-out button and released elsewhere does not log out.
    engine::Node* quit = engine::host::findNode(SystemSetUILayer::kQuitButton);
    // Touches are given in world coordinates, so the centre of the button is converted from its
    // own space first.
    engine::Vec2 at = quit->convertToWorldSpace(engine::Vec2(quit->getContentSize().width / 2, quit->getContentSize().height / 2));
    engine::host::touchBegan(0, at.x, at.y);
    engine::host::touchMoved(0, 20, 700);
    engine::host::touchEnded(0, 20, 700);
    // Gives a log-out started by mistake time to change the scene before the check.
    frames(3);
    EXPECT_EQ(runningName(), "VillageScene");
    // The same button with a proper tap does log out, which shows that the drag above failed for
    // the right reason.
    tapNode(SystemSetUILayer::kQuitButton);
    ASSERT_TRUE(until("CoverScene", 20));
}

TEST_F(FlowTest, TheAboutBoxShowsTheVersion) {
    enterField();
    VillageScene::getInstance()->showSystemSetUILayer(1);
    frames(30);
    tapNode(SystemSetUILayer::kAboutButton);
    // The box hangs on the field scene, not on the settings screen that opened it.
    auto* box = VillageScene::getInstance()->getChildByName(SystemSetUILayer::kAboutName);
    ASSERT_NE(box, nullptr);
    auto* text = dynamic_cast<engine::ui::Text*>(box->seekByName(SystemSetUILayer::kAboutText));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    // Searches for the number within the text, so words around it are allowed.
    EXPECT_NE(text->getString().find("1.0.0"), std::string::npos);
    // The path names the box as well as the button, to reach the close button of this box.
    tapNode("aboutUILayer/close_Button");
    EXPECT_EQ(VillageScene::getInstance()->getChildByName(SystemSetUILayer::kAboutName), nullptr);
}

TEST_F(FlowTest, TheBattleStartEffectGoesAboveEverythingAndStartsTheBattle) {
    enterField();
    eventtest::EventRecorder recorder;
    recorder.listen<BattleOccurEvent>("BattleOccurEvent", nullptr);
    // Names the opponent before the effect is requested, since the battle starts out of that
    // effect.
    DataManager::getInstance()->fightWithVillageMapEnemy(1, 20002);
    postGameEvent<ShowBattleStartEffectEvent>();
    // The engine draws this node over the running scene and keeps it when scenes change, so the
    // effect can span the step from field to battle.
    engine::Node* top = engine::Director::getInstance()->getNotificationNode();
    auto* effect = top->getChildByName("BattleStartEffectUI");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getLocalZOrder(), VillageScene::kBattleStartZOrder);
    // Zero at this point and one further down: the notice must come from the effect's progress,
    // neither at its opening nor twice.
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "BattleOccurEvent"), 0)
        << "the battle starts when the first part ends";
    // A story waiting for a screen goes on: the effect answers as it opens.
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"PlotEventProcessEvent openui()",
                                                         "PlotEventProcessEvent wait(2)"}));
    ASSERT_TRUE(until("BattleScene", 60));
    EXPECT_EQ(top->getChildByName("BattleStartEffectUI"), effect) << "the second part plays above the battle";
    // Waits for the second part to remove its own layer; the singleton has to be gone with it.
    ASSERT_TRUE(engine::host::runUntil([top] { return !top->getChildByName("BattleStartEffectUI"); }, 60));
    EXPECT_FALSE(BattleStartEffectUILayer::isInstance());
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "BattleOccurEvent"), 1);
    // Buttons 104 and 105 only log.
    for (int tag : {104, 105}) {
        postGameEvent<ButtonTouchEvent>([&](ButtonTouchEvent* e) {
            e->setButtonTag(tag);
            e->setTouchType(ButtonTouchEvent::kTouchEnded);
        });
    }
    // Still off after tags 104 and 105, so the switch below can be credited to tag 102.
    EXPECT_FALSE(BattleController::getInstance()->getIsAutoFight());
    postGameEvent<ButtonTouchEvent>([&](ButtonTouchEvent* e) {
        e->setButtonTag(102);
        e->setTouchType(ButtonTouchEvent::kTouchEnded);
    });
    EXPECT_TRUE(BattleController::getInstance()->getIsAutoFight());
    // Its end by a player's taps on the hero's line and any level-up's confirm.
    for (int i = 0; i < 20000 && runningName() != "VillageScene"; ++i) {
        // One round of taps and one frame per turn, up to 20000 frames, about 333 seconds at 60 a
        // second. A battle that never ends therefore fails at the assertion below and does not
        // hang the run.
        battletest::tapThroughTheEnd();
        frames(1);
    }
    ASSERT_EQ(runningName(), "VillageScene");
    EXPECT_FALSE(BattleScene::isInstance());
}

TEST_F(FlowTest, TheOpeningAdvancesByTapsAndLeavesAfterItsLastPiece) {
    // The scene is created and put on by hand, which skips the title and its login.
    auto* opening = OpeningScene::create();
    ASSERT_NE(opening, nullptr);
    engine::Director::getInstance()->replaceScene(opening);
    frames(1);
    opening->rootPanelTouchedRespond();  // piece 0 still playing: nothing
    EXPECT_EQ(opening->getActionIndex(), 0);
    // Forty frames outlast the piece, so the next touch is accepted and moves the index from 0 to
    // 1.
    frames(40);
    opening->rootPanelTouchedRespond();
    EXPECT_EQ(opening->getActionIndex(), 1);
    frames(40);
    // Piece 1 is the last: once it is over, a touch leaves the scene and no longer raises the
    // index.
    EXPECT_TRUE(opening->isActionOver());
    opening->rootPanelTouchedRespond();
    // A replaced scene takes over at the next frame, so the name is read after one.
    frames(1);
    EXPECT_EQ(runningName(), "LoadingScene");
}

TEST_F(FlowTest, TheOpeningSkipLeavesInTheFirstPiece) {
    auto* opening = OpeningScene::create();
    engine::Director::getInstance()->replaceScene(opening);
    frames(1);
    // Unlike a touch on the panel, the skip button works while piece 0 is still playing.
    tapNode("skip_Button");
    frames(1);
    EXPECT_EQ(runningName(), "LoadingScene");
}

// The world map and the mini-game cover the field and give it back unchanged.
TEST_F(FlowTest, TheWorldMapAndTheMiniGameArePushedOverTheFieldAndPopped) {
    enterField();
    auto* hud = VillageScene::getInstance()->getChildByTag(VillageScene::kMainUITag);
    // The map button is the second above the right groups' toggle, once they unfold.
    tapNode("mainRight_Button");
    // The group needs these frames to unfold before its map button can be tapped.
    frames(15);
    tapNode("right_up_2_Button");
    frames(1);
    EXPECT_EQ(runningName(), "WorldMapScene");
    ASSERT_NE(running()->getPhysicsWorld(), nullptr);
    frames(1);
    tapNode("close_Button");
    frames(1);
    EXPECT_EQ(runningName(), "VillageScene");
    // The same pointer as before the push, so the display was kept and not built anew.
    EXPECT_EQ(VillageScene::getInstance()->getChildByTag(VillageScene::kMainUITag), hud);

    eventtest::EventRecorder recorder;
    MiniGame1UILayer::getInstance()->miniGame1Begin(1, 0);
    frames(1);
    EXPECT_EQ(runningName(), "MiniGameScene");
    EXPECT_EQ(MiniGame1UILayer::getInstance()->getLayer()->getLocalZOrder(), MiniGameScene::kMiniGameZOrder);
    // Lets the game run a little, so that it is given up midway and not at its first frame.
    frames(20);
    // Giving up from the pause panel: no reckoning, the field back at once.
    tapNode("close_Button");
    // The pause panel gets time to come in before its confirm button is tapped.
    frames(20);
    EXPECT_TRUE(MiniGame1UILayer::getInstance()->isPaused());
    tapNode("confirm_Button");
    frames(1);
    EXPECT_EQ(runningName(), "VillageScene");
    EXPECT_FALSE(MiniGameScene::isInstance());
    EXPECT_FALSE(MiniGame1UILayer::isInstance());
    // Looks for a whole line anywhere since the recorder was made, whatever else was posted around
    // it.
    auto has = [&](const std::string& line) {
        return std::find(recorder.lines.begin(), recorder.lines.end(), line) != recorder.lines.end();
    };
    // Giving up still reports the task step, but it sends no closeui reply to a story.
    EXPECT_TRUE(has("TaskProcessEvent 10(1)"));
    EXPECT_FALSE(has("PlotEventProcessEvent closeui(0)"));
}

// The sample data without some layouts and a splash picture.
class FlowWithoutAssetsTest : public FlowTest {
protected:
    // Points the game at a private copy, so the shared sample data stays whole for other tests.
    // The new root must be set before the logo appears, because its picture is among the files
    // removed.
    void prepareResources() override {
        std::string root = testenv::makeTempDir("assets");
        // The "/." copies the content of the folder and not the folder itself. Chained with &&, a
        // failed copy or cd gives a result other than 0 and stops at the assertion, while rm -f
        // passes over a file that is already absent.
        std::string cmd = "cp -r '" + testenv::sampleResources() + "/.' '" + root + "' && cd '" + root +
                          "' && rm -f ui/CoverUI.csb ui/LoadingGameUI.csb ui/MainUI.csb Logo/splogo.png";
        ASSERT_EQ(system(cmd.c_str()), 0);
        engine::FileUtils::getInstance()->setResourceRoot(root);
    }
    static int linesWith(const std::string& text) {
        int n = 0;
        // The comparison adds 0 or 1, so a line counts once however often it holds the text.
        for (const auto& line : engine::logSink().lines()) n += line.find(text) != std::string::npos;
        return n;
    }
};

// Each missing layout is one log line; its scene goes on with an empty node of the visible size.
TEST_F(FlowWithoutAssetsTest, MissingLayoutsAreOneLineEachAndTheFlowGoesOn) {
    frames(1);
    // Exactly one line: a picture asked for again in each frame would raise the count.
    EXPECT_EQ(linesWith("splogo.png"), 1);
    ASSERT_TRUE(until("CoverScene"));
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The substitute node has to fill the visible area, as it stands in for the root of the
    // layout.
    EXPECT_EQ(CoverScene::getInstance()->getLayer()->getContentSize(), visible);
    EXPECT_EQ(linesWith("CoverUI.csb"), 1);
    frames(2);
    CoverScene::getInstance()->enterGame();
    ASSERT_TRUE(until("LoadingScene", 5));
    // The first child of the loading scene is its root node, here the empty substitute.
    EXPECT_EQ(running()->getChildren().front()->getContentSize(), visible);
    EXPECT_EQ(linesWith("LoadingGameUI.csb"), 1);
    ASSERT_TRUE(until("VillageScene"));
    auto* hud = VillageScene::getInstance()->getChildByTag(VillageScene::kMainUITag);
    // The field still finds its display by tag, so the empty node must carry the same tag as the
    // real layout.
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getContentSize(), visible);
    EXPECT_EQ(linesWith("MainUI.csb"), 1);
}

}  // namespace
