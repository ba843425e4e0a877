#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "View/UI/BaseUI.h"
#include "View/UI/TouchFilterUILayer.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/ui/Widgets.h"

namespace {

const char* const kPopupLayout = R"({"root": {"kind": "Node", "name": "SamplePopupUI", "children": [
  {"kind": "Button", "name": "outside_Button", "normal": "tips_bg.png", "x": 100, "y": 100},
  {"kind": "Panel", "name": "root_Panel", "size": [400, 300], "x": 440, "y": 210, "children": [
    {"kind": "Button", "name": "ok_Button", "normal": "tips_bg.png", "x": 200, "y": 150}]}]}})";

const char* const kPlainLayout = R"({"root": {"kind": "Node", "name": "PlainUI", "children": [
  {"kind": "Panel", "name": "content_Panel", "size": [400, 300]}]}})";

class SampleUI : public BaseUI {
public:
    explicit SampleUI(std::string file) : _file(std::move(file)) {}
    engine::Node* createUiLayer() override {
        resetLayer();
        setLayer(BaseUI::createUiLayer(_file), true);
        runPopupAction(nullptr);
        return getLayer();
    }
    void destroyUiLayer() override { remove(); }
    bool timerPending() {
        return !engine::Director::getInstance()->getScheduler()->timersFor(this).empty();
    }

private:
    std::string _file;
};

class BaseUITest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writeLayout("SamplePopupUI.csb", kPopupLayout);
        writeLayout("PlainUI.csb", kPlainLayout);
    }
    void TearDown() override {
        if (ui) {
            ui->remove();
            ui->release();
        }
        UiTest::TearDown();
    }
    engine::Node* open(const std::string& file = "SamplePopupUI.csb") {
        ui = new SampleUI(file);
        engine::Node* root = ui->createUiLayer();
        scene->addChild(root);
        return root;
    }
    engine::ui::Button* button(const std::string& name) {
        return static_cast<engine::ui::Button*>(ui->getLayer()->seekByName(name));
    }
    bool clicks(const std::string& name) {
        bool clicked = false;
        button(name)->addClickEventListener([&](engine::Ref*) { clicked = true; });
        engine::host::tapNode(name);
        button(name)->addClickEventListener(nullptr);
        return clicked;
    }
    SampleUI* ui = nullptr;
};

TEST_F(BaseUITest, EntranceScalesThenPostsOpenAndWait) {
    engine::Node* root = open();
    EXPECT_EQ(root->getContentSize(), engine::Director::getInstance()->getVisibleSize());
    engine::Node* panel = root->seekByName("root_Panel");
    ASSERT_NE(root->getChildByName("TouchFilterUILayer"), nullptr);
    EXPECT_FLOAT_EQ(panel->getScale(), 0);
    struct Step { int passes; float scale; size_t notices; };
    const Step steps[] = {{3, 0.6f, 0}, {3, 1.2f, 0}, {3, 1.1f, 0}, {2, 1.0f + 0.2f / 6, 0}, {1, 1.0f, 2}};
    for (const auto& s : steps) {
        engine::host::stepFrames(s.passes);
        EXPECT_NEAR(panel->getScale(), s.scale, 1e-4);
        EXPECT_EQ(notices.size(), s.notices);
    }
    EXPECT_EQ(notices, (std::vector<Notice>{{"openui", {}}, {"wait", {2}}}));
    EXPECT_EQ(root->getChildByName("TouchFilterUILayer"), nullptr);
}

TEST_F(BaseUITest, FilterSwallowsEveryTouchDuringTheEntrance) {
    open();
    engine::host::stepFrames(11);
    EXPECT_FALSE(clicks("ok_Button"));
    EXPECT_FALSE(clicks("outside_Button"));
    engine::host::step();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(clicks("ok_Button"));
    EXPECT_TRUE(clicks("outside_Button"));
}

TEST_F(BaseUITest, PopupOpenedFromATouchHandler) {
    auto* opener = engine::ui::Button::create("tips_bg.png");
    opener->setName("open_Button");
    opener->setPosition(engine::Vec2(1000, 600));
    scene->addChild(opener);
    opener->addClickEventListener([this](engine::Ref*) { open(); });
    ASSERT_TRUE(engine::host::tapNode("open_Button"));
    ASSERT_NE(ui, nullptr);
    // The opener itself is covered by the filter now.
    int opened = 0;
    opener->addClickEventListener([&](engine::Ref*) { ++opened; });
    engine::host::stepFrames(6);
    engine::host::tap(1000, 600);
    EXPECT_EQ(opened, 0);
    engine::host::stepFrames(60);
    EXPECT_EQ(notices, (std::vector<Notice>{{"openui", {}}, {"wait", {2}}}));
}

TEST_F(BaseUITest, RemovedDuringEntranceGivesNoNotices) {
    open();
    engine::host::stepFrames(5);
    ui->remove();
    EXPECT_EQ(ui->getLayer(), nullptr);
    engine::host::stepFrames(30);
    EXPECT_TRUE(notices.empty());
}

// A story waits on the entrance's replies: a layout without its pop-up panel is told, and the
// screen replies at its first step as if the entrance had ended.
TEST_F(BaseUITest, LayoutWithoutPopupPanelIsToldAndRepliesAsIfItsEntranceEnded) {
    engine::forgetDamagedFiles();
    engine::Node* root = open("PlainUI.csb");
    EXPECT_EQ(root->getChildByName("TouchFilterUILayer"), nullptr);
    engine::host::stepFrames(30);
    EXPECT_EQ(notices, (std::vector<Notice>{{"openui", {}}, {"wait", {2}}}));
    ASSERT_EQ(engine::damagedFiles().size(), 1u);
    EXPECT_EQ(engine::damagedFiles()[0].file, "PlainUI.csb");
    EXPECT_NE(engine::damagedFiles()[0].what.find("\"root_Panel\""), std::string::npos);
}

TEST_F(BaseUITest, MissingLayoutLogsAndStandsInEmpty) {
    engine::Node* root = open("NoSuchUI.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(engine::logSink().contains("NoSuchUI.csb"));
}

TEST_F(BaseUITest, ResetLayerDiscardsAHeldRoot) {
    engine::Node* first = open();
    first->retain();
    ui->createUiLayer();
    EXPECT_TRUE(engine::logSink().hasLine("_layer must be nullptr!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NE(ui->getLayer(), first);
    engine::host::step();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();
}

TEST_F(BaseUITest, SetLayerWithTheHeldNodeKeepsCounts) {
    engine::Node* root = open();
    unsigned before = root->getReferenceCount();
    ui->setLayer(root, true);
    EXPECT_EQ(root->getReferenceCount(), before);
    ui->setLayer(nullptr, false);
    EXPECT_EQ(root->getReferenceCount(), before - 1);
}

TEST_F(BaseUITest, NoticesCarryTheirParameters) {
    BaseUI::pushCloseUiEvent(1);
    BaseUI::pushCloseUiEvent(0);
    BaseUI::pushWaitEvent(1);
    BaseUI::pushVillagePauseEvent(1);
    BaseUI::pushVillagePauseEvent(0);
    BaseUI::pushOpenUiEvent();
    EXPECT_EQ(notices, (std::vector<Notice>{{"closeui", {1}}, {"closeui", {0}}, {"wait", {1}}, {"pause", {1}},
                                            {"pause", {0}}, {"openui", {}}}));
}

TEST_F(BaseUITest, IdleClipsFollowEachOther) {
    engine::Node* root = open("PlainUI.csb");
    engine::seedRandom(11);
    ui->runLOLCatAction();
    ASSERT_TRUE(ui->timerPending());
    auto clip = [&] { return static_cast<engine::timeline::ActionTimeline*>(root->getActionByTag(BaseUI::kIdleClipTag)); };
    ASSERT_TRUE(engine::host::runUntil([&] { return clip() != nullptr; }, 181));
    EXPECT_LE(engine::host::frameIndex(), 1u + 180 + 1);
    EXPECT_FALSE(ui->timerPending());
    EXPECT_TRUE(clip()->isPlaying());
    std::string name = clip()->getPlayingAnimation();
    EXPECT_TRUE(name == "animation0" || name == "animation1" || name == "animation2") << name;
    ASSERT_TRUE(engine::host::runUntil([&] { return !clip()->isPlaying(); }, 60));
    // The last frame arms the next pause of 1 to 3 s.
    EXPECT_TRUE(ui->timerPending());
}

TEST_F(BaseUITest, RemovedScreenHearsNoIdleTimer) {
    open("PlainUI.csb");
    ui->runLOLCatAction();
    engine::host::stepFrames(30);
    ui->remove();
    EXPECT_FALSE(ui->timerPending());
    engine::host::stepFrames(240);
    EXPECT_FALSE(ui->timerPending());
}

TEST_F(BaseUITest, RemovedScreenStopsItsIdleClip) {
    engine::Node* root = open("PlainUI.csb");
    root->retain();
    ui->runLOLCatAction();
    ASSERT_TRUE(engine::host::runUntil([&] { return root->getActionByTag(BaseUI::kIdleClipTag) != nullptr; }, 181));
    ui->remove();
    EXPECT_EQ(root->getActionByTag(BaseUI::kIdleClipTag), nullptr);
    engine::host::stepFrames(240);
    EXPECT_FALSE(ui->timerPending());
    root->release();
}

// A screen freed while the scene still shows its root: nothing may call back into it.
TEST_F(BaseUITest, FreedScreenGetsNoCallbacksFromItsLiveRoot) {
    struct Case { bool duringEntrance; };
    for (const Case c : {Case{true}, Case{false}}) {
        engine::Node* root = open(c.duringEntrance ? "SamplePopupUI.csb" : "PlainUI.csb");
        engine::RefGuard keep(root);
        if (c.duringEntrance) {
            engine::host::stepFrames(5);
        } else {
            ui->runLOLCatAction();
            ASSERT_TRUE(engine::host::runUntil([&] { return root->getActionByTag(BaseUI::kIdleClipTag) != nullptr; }, 181));
        }
        // What came while the screen lived (the replies of a layout without an entrance) is not the point.
        notices.clear();
        ui->release();
        ui = nullptr;
        engine::host::stepFrames(300);
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(root->getActionByTag(BaseUI::kIdleClipTag), nullptr);
        root->removeFromParentAndCleanup(true);
    }
}

TEST_F(BaseUITest, RemoveListenerDropsTheScreensListeners) {
    open("PlainUI.csb");
    int heard = 0;
    GameEvent::addGameEventListener(typeid(PlotEventProcessEvent), ui, [&](engine::EventCustom*) { ++heard; });
    BaseUI::pushOpenUiEvent();
    ui->removeListener();
    BaseUI::pushOpenUiEvent();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(GameEvent::listenerCountOf(ui), 0u);
}

TEST_F(BaseUITest, FilterActsOnlyWhileInTheScene) {
    open("PlainUI.csb");
    auto* target = engine::ui::Button::create("tips_bg.png");
    target->setName("target_Button");
    target->setPosition(engine::Vec2(300, 300));
    scene->addChild(target);
    int hits = 0;
    target->addClickEventListener([&](engine::Ref*) { ++hits; });
    auto* filter = TouchFilterUILayer::create();
    filter->setVisible(false);
    filter->setContentSize(engine::Size(1, 1));
    ui->getLayer()->addChild(filter, 0, "TouchFilterUILayer");
    engine::host::tap(300, 300);
    EXPECT_EQ(hits, 0);
    ui->removeTouchFilterUILayer();
    engine::host::tap(300, 300);
    EXPECT_EQ(hits, 1);
}

}  // namespace

TEST_F(BaseUITest, FindsNamedWidgetsOfATypeAndBindsATouchEnd) {
    open();
    engine::host::stepFrames(12);
    EXPECT_NE(ui->findWidget<engine::ui::Button>("ok_Button"), nullptr);
    struct Missing { const char* name; bool asText; };
    for (const Missing& m : {Missing{"no_Button", false}, Missing{"ok_Button", true}}) {
        engine::logSink().clear();
        bool found = m.asText ? ui->findWidget<engine::ui::Text>(m.name) != nullptr
                              : ui->findWidget<engine::ui::Button>(m.name) != nullptr;
        EXPECT_FALSE(found) << m.name;
        ASSERT_EQ(engine::logSink().lines().size(), 1u) << m.name;
        EXPECT_NE(engine::logSink().lines()[0].find(std::string("has no \"") + m.name + "\""), std::string::npos);
    }
    int ended = 0;
    engine::ui::Button* ok = ui->bindButton("ok_Button", [&] { ++ended; }, 6001);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getClickSound(), 6001);
    ASSERT_TRUE(engine::host::tapNode("ok_Button"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(ui->bindButton("no_Button", [&] { ++ended; }), nullptr);
}
