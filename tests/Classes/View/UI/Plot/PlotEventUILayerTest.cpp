/*
 * Checks the story layer's dialogue, toasts, covers, bubbles, confirmations and tutorial pointers,
 * largely by counting frames at 60 a second. A running event puts a fresh tree on the scene or
 * takes it away, and the show methods build their panels under that tree. Replies to the script
 * collect in the inherited list of notices, so a test can check both what was sent and when. The
 * tutorial tests add a small display with two registered buttons and follow a touch from the
 * overlay to the real widget's listener.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../UiTestSupport.h"
#include "Base/Event/ActionEvents.h"
#include "Base/Event/BattleEvents.h"
#include "Data/Fight/FightDataManager.h"
#include "Base/Util/RichTextEx.h"
#include "Base/Util/TextUtil.h"
#include "Control/Plot/PlotEventItemData.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "engine/Action.h"
#include "engine/GLView.h"
#include "engine/HostScene.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"
#include "rapidjson/document.h"

namespace {

// The base provides the scene, the notices and the sound counts. This class adds a layer with a
// script already running, so a test starts with a tree in place.
class PlotEventUILayerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        layer = PlotEventUILayer::getInstance();
        // A skip goes into the same list as the replies, so a check for an empty list also proves
        // that nothing was skipped.
        GameEvent::addGameEventListener(typeid(PlotEventSkipEvent), this,
                                        [this](engine::EventCustom*) { notices.push_back({"skipevent", {}}); });
        running(true);
    }
    void TearDown() override {
        // The layer goes first, before the two managers that the tests make it use.
        PlotEventUILayer::destroyInstance();
        TeachManager::destroyInstance();
        TextUtil::destroyInstance();
        UiTest::TearDown();
    }
    // Sent as an event and not as a call on the layer, so it also shows whether the layer is still
    // listening.
    static void running(bool on) { postGameEvent<PlotEventRunningEvent>([on](PlotEventRunningEvent* e) { e->setIsRunning(on); }); }
    static PlotEventItemData* record(const std::string& json) {
        rapidjson::Document d;
        d.Parse(json.c_str());
        auto* r = PlotEventItemData::create();
        r->decode(d);
        return r;
    }
    // The drops share one id and differ in their counts: three of them carry 10, 11 and 12.
    static engine::Vector<DropItemDataManager*> drops(int n) {
        engine::Vector<DropItemDataManager*> list;
        for (int i = 0; i < n; ++i) {
            list.pushBack(DropItemDataManager::create(900001, 10 + i));
        }
        return list;
    }
    // The frame (counted from the call) at which the first notice came, or -1.
    int framesToNotice(int limit) {
        // The list is checked before each step. A reply sent inside the show call therefore gives
        // 0, and one sent during the 60th step gives 60.
        for (int f = 0; f <= limit; ++f) {
            if (!notices.empty()) return f;
            engine::host::step();
        }
        return -1;
    }
    // Asked anew each time, because each running event replaces or removes the tree. Null while no
    // script runs.
    engine::Node* root() const { return layer->getLayer(); }
    PlotEventUILayer* layer = nullptr;
};

TEST_F(PlotEventUILayerTest, TreeStandsOnTheSceneWhileAScriptRuns) {
    engine::Node* first = root();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(first->getLocalZOrder(), 10000);
    EXPECT_NE(first->seekByName("bg_Panel"), nullptr);
    ASSERT_NE(layer->getSkipButton(), nullptr);
    // Held by the test, so that its parent can still be read after the layer has dropped the tree.
    first->retain();
    running(true);  // a fresh tree; the old one leaves
    EXPECT_NE(root(), first);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    running(false);
    EXPECT_EQ(root(), nullptr);
    EXPECT_EQ(layer->getSkipButton(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Uninstalled, the layer takes its tree along and hears no more scripts.
    running(true);
    // Held so that the object outlives the destroyed instance and can be shown to ignore the next
    // running event.
    layer->retain();
    PlotEventUILayer::destroyInstance();
    EXPECT_EQ(layer->getLayer(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    running(true);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    layer->release();
    // The member pointed at the released object, so it is set to a live instance before the
    // teardown.
    layer = PlotEventUILayer::getInstance();
}

// Each timed step answers at the exact frame of its timing (60 frames a second).
TEST_F(PlotEventUILayerTest, EveryTimedReplyAtItsFrame) {
    // The frame is the number of steps from the call to the reply, with 0 for a reply sent within
    // the call.
    struct Case {
        const char* name;
        std::function<void(PlotEventUILayer*)> show;
        int frame;
        Notice reply;
    };
    // Item toasts take 60 frames each, so three costs end at 180 and an empty list at 0. The
    // second argument picks the reply: 1 "giveitem", 2 "submittask", 3 "costtaskitem" with a 2. A
    // single function takes 120 frames where a single skill takes 60.
    const std::vector<Case> cases = {
        {"fade in", [](PlotEventUILayer* l) { l->showScreenSwitch(0); }, 60, {"screen", {}}},
        {"fade out", [](PlotEventUILayer* l) { l->showScreenSwitch(1); }, 60, {"screen", {}}},
        {"flash", [](PlotEventUILayer* l) { l->showScreenFlash(); }, 18, {"screenflash", {}}},
        {"bubble", [](PlotEventUILayer* l) { l->showAirTalk(2, 1, "喂"); }, 120, {"airtalk", {}}},
        {"one reward", [](PlotEventUILayer* l) { l->showRewardItemTips(drops(1), 1); }, 60, {"giveitem", {}}},
        {"three costs", [](PlotEventUILayer* l) { l->showRewardItemTips(drops(3), 3); }, 180, {"costtaskitem", {2}}},
        {"submit", [](PlotEventUILayer* l) { l->showRewardItemTips(drops(2), 2); }, 120, {"submittask", {}}},
        {"no rewards", [](PlotEventUILayer* l) { l->showRewardItemTips({}, 1); }, 0, {"giveitem", {}}},
        {"team", [](PlotEventUILayer* l) { l->showTeamChangeTips({{5, 1}, {3, 0}}); }, 120, {"team", {}}},
        {"skill", [](PlotEventUILayer* l) { l->showSkillLearnTips({"学会了火球"}); }, 60, {"skill", {}}},
        {"function", [](PlotEventUILayer* l) { l->showChangeFunctionTips({{5, 1}}); }, 120, {"function", {}}},
    };
    for (const auto& c : cases) {
        // A fresh tree for each case, so that no cover or toast of the last one is still running.
        running(true);
        notices.clear();
        c.show(layer);
        EXPECT_EQ(framesToNotice(400), c.frame) << c.name;
        ASSERT_FALSE(notices.empty()) << c.name;
        EXPECT_EQ(notices.front(), c.reply) << c.name;
        // Another 200 frames, more than the longest case needs, would bring out a second reply.
        engine::host::stepFrames(200);
        EXPECT_EQ(notices.size(), 1u) << c.name;
    }
}

// Without a tree (no script running) a show still answers, so no script waits for ever.
TEST_F(PlotEventUILayerTest, WithoutATreeEveryTimedStepAnswersAtOnce) {
    running(false);
    const std::vector<std::pair<std::function<void(PlotEventUILayer*)>, Notice>> cases = {
        {[](PlotEventUILayer* l) { l->showScreenSwitch(1); }, {"screen", {}}},
        {[](PlotEventUILayer* l) { l->showScreenFlash(); }, {"screenflash", {}}},
        {[](PlotEventUILayer* l) { l->showAirTalk(2, 1, "x"); }, {"airtalk", {}}},
        {[](PlotEventUILayer* l) { l->showRewardItemTips(drops(2), 2); }, {"submittask", {}}},
        {[](PlotEventUILayer* l) { l->showFightConfirmUi(); }, {"fight", {0}}},
    };
    // No frame is stepped here, so the reply has to be sent inside the show call itself. The fight
    // question answers with 0, as its cancel button does.
    for (const auto& c : cases) {
        notices.clear();
        c.first(layer);
        EXPECT_EQ(notices, std::vector<Notice>{c.second}) << c.second.type;
    }
}

// Without the layout files every panel is an empty node: nothing breaks, the timed steps still answer.
TEST_F(PlotEventUILayerTest, MissingLayoutsLeaveEmptyPanels) {
    // Leaves only the writable folder to search, so the layouts are not found. The running event
    // after it is needed because the tree from the set-up was built while they still were.
    engine::FileUtils::getInstance()->setSearchPaths({writable()});
    running(true);
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(layer->getSkipButton(), nullptr);
    layer->refreshSkipButton(true);
    layer->setTouchEnable(false);
    layer->showDialogPanel(record(R"({"id": 1, "type": "talk", "text": "陈夫子:你好"})"));
    // With no text node to type into, the typing counts as over, so a script that waits for its
    // end is not held up.
    EXPECT_TRUE(layer->isDialogTextActionOver());
    // The log names the panel's own file.
    EXPECT_TRUE(engine::logSink().hasLine("DialogUI: \"DialogUI.csb\" has no \"rightName_Text\""));
    layer->showAsidePanel(record(R"({"id": 1, "type": "aside", "text": "很久以前"})"));
    layer->showFightConfirmUi();
    layer->showScreenSwitch(1);
    layer->showAirTalk(2, 1, "喂");
    layer->showSkillLearnTips({"学会了"});
    engine::host::stepFrames(120);
    // The cover and the skill toast are both due at frame 60 and answer in the order of their
    // calls. The bubble follows at 120. The empty fight panel sends nothing, not even the replies
    // of an entrance.
    EXPECT_EQ(notices, (std::vector<Notice>{{"screen", {}}, {"skill", {}}, {"airtalk", {}}}));
    running(false);
}

TEST_F(PlotEventUILayerTest, AnUnlockedFunctionsButtonFliesHomeOnce) {
    auto* hud = engine::Node::create();
    scene->addChild(hud);
    // The display is moved off the origin so that the conversion shows: the screen centre (640,
    // 360) less (100, 0) is (540, 360) in the button's parent.
    hud->setPosition(engine::Vec2(100, 0));
    auto* button = engine::ui::Button::create("tips_bg.png");
    button->setPosition(engine::Vec2(50, 600));
    // Opacity 90 and hidden are states the flight has to change and later give back, so both are
    // set to values that differ from those during the flight.
    button->setOpacity(90);
    button->setVisible(false);
    hud->addChild(button);
    auto* other = engine::ui::Button::create("tips_bg.png");
    layer->addButonToFunctionButtonMap(5, other);
    layer->addButonToFunctionButtonMap(5, button);  // replaces the first
    layer->showChangeFunctionTips({{5, 1}});
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(button->getPosition(), engine::Vec2(540, 360));  // the screen centre in the hud's space
    engine::host::stepFrames(30);
    // The button rests at the centre for the first 30 frames and uses the next 30 to fly home,
    // where its old opacity and visibility return.
    EXPECT_EQ(button->getPosition(), engine::Vec2(540, 360));
    engine::host::stepFrames(30);
    EXPECT_NEAR(button->getPosition().distance(engine::Vec2(50, 600)), 0, 0.01);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->getOpacity(), 90);
    // The landing is not the end of the step: the reply comes at frame 120, another 60 frames
    // later.
    EXPECT_TRUE(notices.empty());
    engine::host::stepFrames(60);
    EXPECT_EQ(notices, (std::vector<Notice>{{"function", {}}}));
    // Flown once: a second unlock shows its toast without a flight.
    layer->showChangeFunctionTips({{5, 1}});
    // A new flight would have put the button at the screen centre within the call, so standing at
    // home right away proves there is none.
    EXPECT_NEAR(button->getPosition().distance(engine::Vec2(50, 600)), 0, 0.01);
    layer->removeButonToFunctionButtonMap(5);
}

TEST_F(PlotEventUILayerTest, AnUnknownRewardKindShowsAndAnswersNothing) {
    // The kind 7 has no reply of its own. The toast still plays and its node cleans itself up, but
    // a script waiting on it would get no answer.
    layer->showRewardItemTips(drops(1), 7);
    EXPECT_NE(root()->getChildByName("tipsUiNode"), nullptr);
    engine::host::stepFrames(120);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(root()->getChildByName("tipsUiNode"), nullptr);
}

TEST_F(PlotEventUILayerTest, ToastsComeOneASecondWithTheirSoundAndHideStopsTheReply) {
    layer->showRewardItemTips(drops(3), 3);
    // The first toast and its sound start inside the call, the second after 60 frames.
    EXPECT_EQ(effectPlays("SE_6011.mp3"), 1);
    engine::host::stepFrames(60);
    EXPECT_EQ(effectPlays("SE_6011.mp3"), 2);
    // Hidden with one toast still to come. The reply was due at frame 180, and the 200 frames
    // below run past that point, so it has to end with the node.
    layer->hideRewardItemTips();
    EXPECT_EQ(root()->getChildByName("tipsUiNode"), nullptr);
    engine::host::stepFrames(200);
    EXPECT_TRUE(notices.empty());
}

// Faults: a second cover reuses the first, so one fade or hide clears the screen.
TEST_F(PlotEventUILayerTest, OneCoverAtATime) {
    // Counts the children by tag, since two covers side by side could not be told apart from a
    // lookup that returns just one.
    auto covers = [this] {
        int n = 0;
        for (auto* c : root()->getChildren()) n += c->getTag() == PlotEventUILayer::kCoverTag;
        return n;
    };
    layer->showScreenClose();
    layer->showScreenClose();
    EXPECT_EQ(covers(), 1);
    layer->hideScreenClose();
    EXPECT_EQ(covers(), 0);

    layer->showScreenClose();
    // Switch 1 clears the screen: it takes the cover that is already up, fades it and removes it
    // by frame 60.
    layer->showScreenSwitch(1);  // fades the cover that is up
    EXPECT_EQ(covers(), 1);
    engine::host::stepFrames(60);
    EXPECT_EQ(covers(), 0);

    // Switch 0 darkens the screen and leaves its cover standing at full opacity, for a later
    // switch 1 or hide to clear.
    layer->showScreenSwitch(0);
    engine::host::stepFrames(60);
    engine::Node* black = root()->getChildByTag(PlotEventUILayer::kCoverTag);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getOpacity(), 255);
    layer->showScreenSwitch(1);
    // The same node and not merely an equal one: a second cover would leave the first in place
    // once the fade ends.
    EXPECT_EQ(root()->getChildByTag(PlotEventUILayer::kCoverTag), black);
    EXPECT_EQ(black->getLocalZOrder(), 101);
}

TEST_F(PlotEventUILayerTest, SkipConfirmationRemovesTheCoverThenSkips) {
    // The button has to be shown first, or the tap would have nothing to hit.
    layer->refreshSkipButton(true);
    layer->showScreenClose();
    ASSERT_TRUE(engine::host::tapNode("skip_Button"));
    engine::Node* confirm = root()->getChildByName("SkipConfirmUI");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getLocalZOrder(), 111);
    // Cancel closes the question and sends nothing, so it can be asked again by the next tap.
    ASSERT_TRUE(engine::host::tapNode("cancel_Button"));
    EXPECT_EQ(root()->getChildByName("SkipConfirmUI"), nullptr);
    EXPECT_TRUE(notices.empty());
    ASSERT_TRUE(engine::host::tapNode("skip_Button"));
    ASSERT_TRUE(engine::host::tapNode("confirm_Button"));
    EXPECT_EQ(root()->getChildByName("SkipConfirmUI"), nullptr);
    // The confirm takes the black cover down along with the question, and a single notice goes
    // out.
    EXPECT_EQ(root()->getChildByTag(PlotEventUILayer::kCoverTag), nullptr);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].type, "skipevent");
}

TEST_F(PlotEventUILayerTest, ABattleHidesTheSkipButtonUntilItEnds) {
    layer->refreshSkipButton(true);
    // The question is opened first to prove that a battle closes it, while the cover stays in the
    // tree.
    ASSERT_TRUE(engine::host::tapNode("skip_Button"));
    layer->showScreenClose();
    layer->battleOccurProcess();
    auto* skip = layer->getSkipButton();
    EXPECT_FALSE(skip->isVisible());
    EXPECT_EQ(root()->getChildByName("SkipConfirmUI"), nullptr);
    EXPECT_NE(root()->getChildByTag(PlotEventUILayer::kCoverTag), nullptr);  // the panels move with the tree
    // A request to show the button has no effect while the battle lasts. The end of the battle is
    // what brings it back, enabled and at its own order.
    layer->refreshSkipButton(true);
    EXPECT_FALSE(skip->isVisible());
    layer->battleEndProcess();
    EXPECT_TRUE(skip->isVisible());
    EXPECT_TRUE(skip->isEnabled());
    EXPECT_EQ(skip->getLocalZOrder(), 110);
    EXPECT_EQ(root()->getParent(), scene);
    running(false);
    layer->battleOccurProcess();  // no tree: nothing happens
    EXPECT_EQ(root(), nullptr);
}

TEST_F(PlotEventUILayerTest, TheMiniGameEventsMoveTheTreeAndBlockTheSkipButton) {
    layer->refreshSkipButton(true);
    // The mini game arrives as events, not as direct calls as the battle does above, and it blocks
    // the button in the same way until its done event.
    postGameEvent<MiniGame1BeginEvent>();
    EXPECT_FALSE(layer->getSkipButton()->isVisible());
    layer->refreshSkipButton(true);
    EXPECT_FALSE(layer->getSkipButton()->isVisible());
    postGameEvent<MiniGame1DoneEvent>();
    EXPECT_TRUE(layer->getSkipButton()->isVisible());
    EXPECT_EQ(root()->getParent(), scene);
}

TEST_F(PlotEventUILayerTest, TouchSwitchesOnTheBackground) {
    // The background panel is the node whose touch is switched, so it is read directly.
    auto* bg = static_cast<engine::ui::Widget*>(root()->seekByName("bg_Panel"));
    layer->setTouchEnable(false);
    EXPECT_FALSE(bg->isTouchEnabled());
    layer->setTouchEnable(true);
    EXPECT_TRUE(bg->isTouchEnabled());
}

TEST_F(PlotEventUILayerTest, DialogueTypesThenWaitsForTheTap) {
    // The text is split at its colons, and the part before the first one is the speaker's name.
    layer->showDialogPanel(record(R"({"id": 1, "type": "talk", "text": "陈夫子:你好:多余"})"));
    engine::Node* panel = root()->getChildByName("dialogUi");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 102);
    EXPECT_TRUE(panel->seekByName("rightDialog_Panel")->isVisible());
    EXPECT_FALSE(panel->seekByName("leftDialog_Panel")->isVisible());
    EXPECT_EQ(static_cast<engine::ui::Text*>(panel->seekByName("rightName_Text"))->getString(), "陈夫子");
    engine::Node* arrow = panel->seekByName("arrowSprite");
    ASSERT_NE(arrow, nullptr);
    // The arrow belongs to the end of the typing: it stays hidden until the text is complete or
    // stopped.
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_FALSE(layer->isDialogTextActionOver());
    EXPECT_EQ(effectPlays("SE_6016.mp3"), 1);

    // A tap during the typing only reports "talk" and leaves the text running. Whoever receives it
    // decides what follows, here by stopping the typing.
    ASSERT_TRUE(engine::host::tapNode("dialogUi/bg_Panel"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].type, "talk");
    layer->stopDialogTextAction();
    EXPECT_TRUE(layer->isDialogTextActionOver());
    EXPECT_TRUE(arrow->isVisible());
    layer->hideDialogPanel();
    EXPECT_EQ(root()->getChildByName("dialogUi"), nullptr);
    layer->hideDialogPanel();  // closed: only forgets the text
    EXPECT_TRUE(layer->isDialogTextActionOver());
}

TEST_F(PlotEventUILayerTest, ALongNameWidensItsBackground) {
    // A name needs 26 for each character plus 25. Three characters need 103, so the plate keeps
    // its 160 and the name sits at 80. Nine need 259, so the plate grows to 259 and the name moves
    // to its middle, 129.5.
    struct Case { const char* speaker; float plate; float nameX; };
    const Case cases[] = {
        {"陈夫子", 160, 80},                             // 3 x 26 + 25 fits in 160
        {"陈夫子陈夫子陈夫子", 9 * 26 + 25, (9 * 26 + 25) / 2.0f},
    };
    for (const auto& c : cases) {
        layer->showDialogPanel(record(std::string(R"({"id": 1, "type": "talk", "text": ")") + c.speaker + ":嗯\"}"));
        engine::Node* panel = root()->getChildByName("dialogUi");
        EXPECT_FLOAT_EQ(panel->seekByName("rightNameBg_Image")->getContentSize().width, c.plate) << c.speaker;
        EXPECT_FLOAT_EQ(panel->seekByName("rightName_Text")->getPositionX(), c.nameX) << c.speaker;
        layer->hideDialogPanel();
    }
}

TEST_F(PlotEventUILayerTest, TypingEndsAtItsSpeed) {
    // Two characters: the second fades in from 0.1 s to 0.2 s.
    layer->showDialogPanel(record(R"({"id": 1, "type": "talk", "text": "你好"})"));
    // A text without a colon has no speaker, so the name plate is hidden.
    EXPECT_FALSE(root()->getChildByName("dialogUi")->seekByName("rightNameBg_Image")->isVisible());
    // 11 frames are about 0.18 s, just before the second character is done at 0.2 s. Two more make
    // about 0.22 s, just after it. The two checks thus hold the end of the typing between them.
    engine::host::stepFrames(11);
    EXPECT_FALSE(layer->isDialogTextActionOver());
    engine::host::stepFrames(2);
    EXPECT_TRUE(layer->isDialogTextActionOver());
}

TEST_F(PlotEventUILayerTest, NarrationTapsAndPicture) {
    // The picture id 0 stands for no picture, and the image node is then hidden. The id 12 further
    // down shows it.
    layer->showAsidePanel(record(R"({"id": 1, "type": "aside", "text": "很久以前", "parameters": {"chatuid": 0}})"));
    engine::Node* panel = root()->getChildByName("asideUi");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 103);
    EXPECT_FALSE(panel->seekByName("chaTu_Image")->isVisible());
    ASSERT_TRUE(engine::host::tapNode("asideUi/bg_Panel"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].type, "aside");
    // Closed first, so that the second narration is the only panel with this name.
    layer->hideAsidePanel();
    layer->showAsidePanel(record(R"({"id": 1, "type": "aside", "text": "很久以前", "parameters": {"chatuid": 12}})"));
    EXPECT_TRUE(root()->getChildByName("asideUi")->seekByName("chaTu_Image")->isVisible());
}

TEST_F(PlotEventUILayerTest, BubblesStayInsideAndHideDropsTheirReplies) {
    layer->showAirTalk(2, 1, "喂");  // no map: the corner, pulled inside
    layer->showAirTalk(2, 2, "嗯");
    engine::Node* bubble = nullptr;
    // The bubble's root is looked for by a child it contains, and the last match is kept.
    for (auto* c : root()->getChildren())
        if (c->seekByName("dialogBg_Image")) bubble = c;
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getPosition(), engine::Vec2(130, 45));
    engine::host::stepFrames(120);
    // Both bubbles began in the same frame and run side by side, so both replies are in by frame
    // 120.
    EXPECT_EQ(notices, (std::vector<Notice>{{"airtalk", {}}, {"airtalk", {}}}));
    notices.clear();
    layer->showAirTalk(2, 1, "喂");
    layer->hideAirTalk();
    // Ten frames past the moment when the reply was due, so one that outlived the hide would be
    // seen.
    engine::host::stepFrames(130);
    EXPECT_TRUE(notices.empty());
}

TEST_F(PlotEventUILayerTest, FightConfirmationAnswersAfterItsEntrance) {
    layer->showFightConfirmUi();
    engine::Node* panel = root()->getChildByName("fightConfirmUi");
    ASSERT_NE(panel, nullptr);
    // Each button has a click sound of its own, so the two numbers must not be swapped.
    EXPECT_EQ(static_cast<engine::ui::Button*>(panel->seekByName("fight_Button"))->getClickSound(), 6007);
    EXPECT_EQ(static_cast<engine::ui::Button*>(panel->seekByName("cancel_Button"))->getClickSound(), 6008);
    engine::host::stepFrames(12);
    // The entrance reports itself with two replies. They are cleared before the tap, so that the
    // answer stands alone in the list.
    EXPECT_EQ(notices, (std::vector<Notice>{{"openui", {}}, {"wait", {2}}}));
    notices.clear();
    ASSERT_TRUE(engine::host::tapNode("fightConfirmUi/cancel_Button"));
    // Cancel answers the fight with 0 and closes the panel by the same tap.
    EXPECT_EQ(notices, (std::vector<Notice>{{"fight", {0}}}));
    EXPECT_EQ(root()->getChildByName("fightConfirmUi"), nullptr);
}

// Fault: the shown counts pair by index with the ids, as the grant does.
TEST_F(PlotEventUILayerTest, RewardRowsKeepTheirOwnCounts) {
    // In the first case the id 0 is dropped together with its count 5, so 100001 keeps 2 and does
    // not inherit the 5. Where the counts run out, as with {7} for two ids, the second row reads
    // 0.
    struct Case { std::vector<int> ids, counts; std::vector<std::pair<int, int>> rows; };
    const Case cases[] = {
        {{0, 100001, 600001}, {5, 2, 0}, {{100001, 2}, {600001, 0}}},
        {{100001, 0, 100002}, {3, 9, 4}, {{100001, 3}, {100002, 4}}},
        {{100001, 100002}, {7}, {{100001, 7}, {100002, 0}}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(PlotEventUILayer::rewardRows(c.ids, c.counts), c.rows);
}

TEST_F(PlotEventUILayerTest, AMissingBranchTaskReadsAsRefused) {
    layer->showAcceptBTaskPanel(999999);
    // The reply carries 0, the refusal, and is sent within the call, so the script goes on even
    // though there is no panel to tap.
    EXPECT_EQ(notices, (std::vector<Notice>{{"accepttask", {0}}}));
}

// Adds a display with two buttons that stand far enough apart for a tap to hit only one of them.
// Both record their name when pressed, which shows whether a touch reached the real listener.
class TeachOverlayTest : public PlotEventUILayerTest {
protected:
    void SetUp() override {
        PlotEventUILayerTest::SetUp();
        hud = engine::Node::create();
        // The order 21 lies far below the 10000 of the story tree, so the overlay covers these
        // buttons.
        scene->addChild(hud, 21);
        for (const char* name : {"bag_Button", "shop_Button"}) {
            auto* b = engine::ui::Button::create("tips_bg.png");
            b->setName(name);
            b->setPosition(std::string(name) == "bag_Button" ? engine::Vec2(200, 200) : engine::Vec2(900, 200));
            // The name is captured as a pointer to a string literal, which stays valid after the
            // loop is over.
            b->addTouchEventListener([this, name](engine::Ref*, engine::ui::Widget::TouchEventType t) {
                if (t == engine::ui::Widget::TouchEventType::ENDED) pressed.push_back(name);
            });
            hud->addChild(b);
            // Registered under the same name that a script step gives as its second text; this is
            // how the step finds the widget.
            TeachManager::getInstance()->addTeachNode(name, b);
        }
        layer->setTouchEnable(false);  // as the tutorial steps do
    }
    engine::Node* hud = nullptr;
    std::vector<std::string> pressed;
};

TEST_F(TeachOverlayTest, OnlyThePointedWidgetTakesTheTouch) {
    // The first text is the hint and the second names the registered widget. The parameters set
    // the direction of the arrow and a value to pass on.
    layer->showTeachButtonUi(record(R"({"id": 1, "type": "button", "texts": ["点这里", "bag_Button"],
                                        "parameters": {"dir": 2, "par1": 4}})"));
    engine::Node* overlay = root()->getChildByName("teachUi");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 109);
    // The real button is hidden while a copy with the same name takes its place on the overlay, so
    // the player still sees one button.
    auto* real = static_cast<engine::ui::Widget*>(hud->getChildByName("bag_Button"));
    EXPECT_FALSE(real->isVisible());
    engine::Node* arrow = overlay->seekByName("arrow_Image");
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    auto* copy = static_cast<engine::ui::Widget*>(overlay->seekByName("bg_Panel")->getChildByName("bag_Button"));
    ASSERT_NE(copy, nullptr);
    // The step's value is put on the copy, the widget that is touched while the overlay is up.
    EXPECT_EQ(copy->getTeachParameter("par1"), 4);

    engine::host::tap(900, 200);  // the other button lies under the overlay
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(notices.empty());
    engine::host::tap(200, 200);
    // A tap on the copy runs the real button's listener once and answers the step as well.
    EXPECT_EQ(pressed, std::vector<std::string>{"bag_Button"});
    EXPECT_EQ(notices, (std::vector<Notice>{{"button", {}}}));
    layer->hideTeachButtonUi();
    // The hide has to give the real button back, or it would be missing from the display
    // afterwards.
    EXPECT_TRUE(real->isVisible());
    EXPECT_EQ(root()->getChildByName("teachUi"), nullptr);
}

// A widget of the display still sliding (the display coming back, its buttons spreading, its
// layout moving) is judged once it stops: pointed at where it ends, passed if that is off the screen.
TEST_F(TeachOverlayTest, ASlidingWidgetIsJudgedWhereItStops) {
    using engine::Vec2;
    // The slide is started right before the step comes. A case that waits shows and answers
    // nothing at first, and ends either with a pointer or with a bare reply.
    struct Case {
        const char* what;
        Vec2 from;                          // the button's place as the step comes
        std::function<void(engine::Node* button, engine::Node* hud)> slide;
        bool waits;                         // nothing shows nor answers as the step comes
        bool pointed;                       // else passed
        Vec2 pointedAt;
    };
    const Case cases[] = {
        {"sliding onto the screen", {-800, 200},
         [](engine::Node* b, engine::Node*) { b->runAction(engine::MoveTo::create(0.2f, Vec2(200, 200))); }, true,
         true, {200, 200}},
        {"sliding off the screen", {200, 200},
         [](engine::Node* b, engine::Node*) { b->runAction(engine::MoveTo::create(0.2f, Vec2(-800, 200))); }, true,
         false, {}},
        {"its layout sliding in", {200, 200},
         [](engine::Node*, engine::Node* hud) {
             // Only the parent moves here: the button itself has no action, yet it stands at -400
             // on the screen at first. The wait therefore has to look at the nodes above the
             // widget too.
             hud->setPosition(Vec2(-600, 0));
             hud->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, Vec2(0, 0)),
                                                     engine::DelayTime::create(0.1f)));
         },
         true, true, {200, 200}},
        {"an endless bounce is no slide", {200, 200},
         [](engine::Node* b, engine::Node*) {
             // This action never finishes, so waiting for its end would hold the step for ever.
             // The button sways by 8 around its place and is pointed at right away.
             b->runAction(engine::RepeatForever::create(engine::Sequence::create(
                 engine::MoveBy::create(0.5f, Vec2(0, 8)), engine::MoveBy::create(0.5f, Vec2(0, -8)))));
         },
         false, true, {200, 200}},
        {"a slide that never ends is judged where it stands", {-800, 200},
         [](engine::Node* b, engine::Node*) {
             // Paused right after its start, the move makes no progress and never ends. The wait
             // has to give up by itself, and the button, still at -800, is passed.
             b->runAction(engine::MoveTo::create(0.2f, Vec2(200, 200)));
             b->pause();
         },
         true, false, {}},
        {"standing still, off the screen", {-800, 200}, [](engine::Node*, engine::Node*) {}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* button = hud->getChildByName("bag_Button");
        layer->hideTeachButtonUi();
        // Clears what the last case left behind: the overlay, the pause, running actions and the
        // moved display. A button still paused would keep the next slide from moving.
        button->resume();
        hud->stopAllActions();
        button->stopAllActions();
        hud->setPosition(Vec2());
        button->setPosition(c.from);
        c.slide(button, hud);
        notices.clear();
        layer->showTeachButtonUi(record(R"({"id": 1, "type": "button", "texts": ["点这里", "bag_Button"]})"));
        // An overlay or a reply right after the call means the layer has already judged the
        // widget. A case that waits must show neither.
        const bool shownAtOnce = root()->getChildByName("teachUi") != nullptr;
        EXPECT_EQ(shownAtOnce || !notices.empty(), !c.waits);
        // Longer than the slides, which take 0.3 s at the most, and long enough for the wait on
        // the paused move to run out.
        engine::host::stepSeconds(2.5);
        engine::Node* overlay = root()->getChildByName("teachUi");
        if (!c.pointed) {
            EXPECT_EQ(overlay, nullptr);
            // A passed step still sends its reply, just without a pointer, so the script does not
            // stand still on a widget that cannot be reached.
            EXPECT_EQ(notices, (std::vector<Notice>{{"button", {}}}));
            continue;
        }
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(notices.empty());
        auto* copy = overlay->seekByName("bg_Panel")->getChildByName("bag_Button");
        ASSERT_NE(copy, nullptr);
        EXPECT_NEAR(copy->getPositionX(), c.pointedAt.x, 8.5f);  // the bounce's reach
        EXPECT_NEAR(copy->getPositionY(), c.pointedAt.y, 8.5f);
        // The tap goes to the place where the slide ended, which proves that the copy there takes
        // touches and not only that it is drawn there.
        engine::host::tap(c.pointedAt.x, c.pointedAt.y);
        EXPECT_EQ(notices, (std::vector<Notice>{{"button", {}}}));
    }
    layer->hideTeachButtonUi();
}

// The widget's own touch answers the step while it slides: no pointer comes after.
TEST_F(TeachOverlayTest, ATouchMidSlideAnswersTheStepAndNothingShowsAfter) {
    auto* button = hud->getChildByName("bag_Button");
    // The leading second keeps an action on the button while it stands still at (200, 200). The
    // step therefore waits, and the tap below has a fixed place to hit.
    button->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                               engine::MoveBy::create(0.2f, engine::Vec2(0, 1))));
    layer->showTeachButtonUi(record(R"({"id": 1, "type": "button", "texts": ["点这里", "bag_Button"]})"));
    EXPECT_EQ(root()->getChildByName("teachUi"), nullptr);
    engine::host::step();
    engine::host::tap(200, 200);
    EXPECT_EQ(pressed, std::vector<std::string>{"bag_Button"});
    // The reply comes from the real button's own touch, before any overlay exists.
    EXPECT_EQ(notices, (std::vector<Notice>{{"button", {}}}));
    // The action ends after 1.2 s. The wait must have been dropped by the touch, or the pointer
    // would appear now for a step that is already answered, or a second reply would go out.
    engine::host::stepSeconds(2.5);
    EXPECT_EQ(root()->getChildByName("teachUi"), nullptr);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(button->isVisible());
}

TEST_F(TeachOverlayTest, MissingOrHiddenWidgetsAnswerAtOnce) {
    // Three ways to have no target: a name never registered, a button that is hidden, and a tap
    // step naming an unknown widget. Each answers with its own type.
    struct Case { const char* json; const char* reply; };
    const Case cases[] = {
        {R"({"id": 1, "type": "button", "texts": ["x", "no_Button"]})", "button"},
        {R"({"id": 1, "type": "button", "texts": ["x", "shop_Button"]})", "button"},
        {R"({"id": 1, "type": "tapscreen", "texts": ["x", "no_Button"]})", "tapscreen"},
    };
    hud->getChildByName("shop_Button")->setVisible(false);
    for (const auto& c : cases) {
        notices.clear();
        if (std::string(c.reply) == "button") layer->showTeachButtonUi(record(c.json));
        else layer->showTeachTapScreenUi(record(c.json));
        EXPECT_EQ(notices, (std::vector<Notice>{{c.reply, {}}})) << c.json;
        EXPECT_EQ(root()->getChildByName("teachUi"), nullptr) << c.json;
    }
    engine::host::tap(200, 200);  // the gate is open again
    EXPECT_EQ(pressed, std::vector<std::string>{"bag_Button"});
}

// "button" scales its offsets to the design size, "tapscreen" takes them as they are.
TEST_F(TeachOverlayTest, HintBoxOffsets) {
    struct Case { const char* type; float designWidth; float moved; };
    // 100 at a design width of 1440 against 1280 gives 112.5, and the box moves by the whole
    // number 112. At 1280 the offset stays 100, and the tap step keeps 100 at either width.
    const Case cases[] = {{"button", 1280, 100}, {"button", 1440, 112}, {"tapscreen", 1440, 100}};
    for (const auto& c : cases) {
        // The design size belongs to the view, so each case gets a view of its own before the step
        // is shown.
        auto* view = engine::GLView::createWithRect("t", engine::Rect(0, 0, c.designWidth, 720));
        view->setDesignResolutionSize(c.designWidth, 720, engine::ResolutionPolicy::EXACT_FIT);
        engine::Director::getInstance()->setOpenGLView(view);
        auto* r = record(std::string(R"({"id": 1, "type": ")") + c.type +
                         R"(", "texts": ["x", "bag_Button"], "parameters": {"offx": 100}})");
        if (std::string(c.type) == "button") layer->showTeachButtonUi(r);
        else layer->showTeachTapScreenUi(r);
        engine::Node* box = root()->getChildByName("teachUi")->seekByName("dialog_Panel");
        // 430 is where the box stands without an offset, so the difference is the move alone.
        EXPECT_FLOAT_EQ(box->getPositionX() - 430, c.moved) << c.type << " " << c.designWidth;
        layer->hideTeachButtonUi();
    }
}

TEST_F(TeachOverlayTest, TapScreenTakesAnyTapAndHolesKeepTheWidget) {
    layer->showTeachTapScreenUi(record(R"({"id": 1, "type": "tapscreen", "text": "随便点"})"));
    EXPECT_FALSE(root()->getChildByName("teachUi")->seekByName("arrow_Image")->isVisible());
    // The tap lies over the shop button. The overlay takes it as the answer, and the button
    // beneath is not pressed.
    engine::host::tap(900, 200);
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(notices, (std::vector<Notice>{{"tapscreen", {}}}));
    layer->hideTeachTapScreenUi();

    // With type 2 the real button stays visible and a separate background node is put beside the
    // overlay. That node hangs on the tree itself, so the hide has to remove it too.
    layer->showTeachButtonUi(record(R"({"id": 1, "type": "button", "texts": ["x", "bag_Button"],
                                        "parameters": {"type": 2}})"));
    EXPECT_TRUE(hud->getChildByName("bag_Button")->isVisible());
    EXPECT_NE(root()->getChildByName("teachBGPanel"), nullptr);
    layer->hideTeachButtonUi();
    EXPECT_EQ(root()->getChildByName("teachBGPanel"), nullptr);
}

}  // namespace

namespace {

// The developers' fight test on the story tree: either button ends the fight its way.
TEST_F(PlotEventUILayerTest, TheFightTestEndsTheFightWonOrLost) {
    // Counts the end events, so that a fight ended twice by one tap would be noticed.
    int ends = 0;
    GameEvent::addGameEventListener(typeid(BattleEndEvent), this, [&ends](engine::EventCustom*) { ++ends; });
    struct Case { const char* button; int result; } cases[] = {{"fight_Button", 1}, {"cancel_Button", 2}};
    for (const auto& c : cases) {
        layer->showFightTestUi();
        engine::Node* panel = root()->getChildByName(PlotEventUILayer::kFightTestName);
        ASSERT_NE(panel, nullptr) << c.button;
        EXPECT_EQ(panel->getLocalZOrder(), PlotEventUILayer::kFightZ);
        auto* info = dynamic_cast<engine::ui::Text*>(panel->seekByName("info_Text"));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getString(), "测试战斗，确认成功，取消失败。");
        // Lets the entrance end, so that the button takes the tap and its place is read where it
        // came to rest.
        engine::host::stepFrames(20);
        const int before = ends;
        engine::Rect r = panel->seekByName(c.button)->getWorldRect();
        engine::host::tap(r.getMidX(), r.getMidY());
        // The result is stored as 1 for the fight button and 2 for the cancel button.
        EXPECT_EQ(FightDataManager::getInstance()->getFightResult(), c.result) << c.button;
        EXPECT_EQ(ends, before + 1) << c.button;
        EXPECT_EQ(root()->getChildByName(PlotEventUILayer::kFightTestName), nullptr) << c.button;
    }
    // The listener refers to the local counter, so it has to go before this function returns.
    GameEvent::removeAllGameEventListener(this);
    // Removes the stored result with its manager, so that later tests do not find it.
    FightDataManager::destroyInstance();
}

}  // namespace
