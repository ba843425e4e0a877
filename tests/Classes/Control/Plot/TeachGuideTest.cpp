/*
 * Checks how the tutorial guide narrows touches to one named widget and how it moves the taught
 * entry to the front of a list. Tests register buttons by name, point the guide at a name and tap
 * through the host. Sounds, clicks, cancels and replies go into one log, so their order can be
 * compared as well as their presence. Pointing at an empty or unregistered name leaves the guide
 * free.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Control/Plot/PlotEventUIAutoReply.h"
#include "Control/Plot/TeachManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Role/RoleDataManager.h"
#include "PlotTestSupport.h"
#include "engine/HostScene.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Widgets.h"

using plottest::StoryTest;

namespace {

class TeachGuideTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        guide = TeachManager::getInstance();
        engine::ui::widgetHooks().clickSound = [this](int id) { log.push_back("sound" + std::to_string(id)); };
        // Notes whether the guide still points when the reply arrives. A plain "reply button"
        // therefore proves that the guide was freed before the reply was posted.
        GameEvent::addGameEventListener(typeid(PlotEventProcessEvent), &log, [this](engine::EventCustom* e) {
            auto* r = static_cast<PlotEventProcessEvent*>(e);
            log.push_back("reply " + r->getType() + (guide->isPointing() ? " (still pointing)" : ""));
        });
    }
    void TearDown() override {
        // The listener is registered under the address of the log, so the same key takes it off
        // again. It writes to the fixture's own members and must not outlive them.
        GameEvent::removeAllGameEventListener(&log);
        StoryTest::TearDown();
    }
    // A button on the running scene, registered under its name as screens do.
    engine::ui::Button* button(const std::string& name, float x) {
        auto* b = engine::ui::Button::create();
        b->setName(name);
        b->setContentSize(engine::Size(100, 100));
        b->setPosition(engine::Vec2(x, 0));
        b->setTouchEnabled(true);
        b->addClickEventListener([this, name](engine::Ref*) { log.push_back(name + " click"); });
        // Only a cancel is logged here; a proper release already shows up through the click
        // listener.
        b->addTouchEventListener([this, name](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (t == engine::ui::Widget::TouchEventType::CANCELED) log.push_back(name + " cancel");
        });
        engine::Director::getInstance()->getRunningScene()->addChild(b);
        guide->addTeachNode(name, b);
        return b;
    }
    TeachManager* guide = nullptr;
    std::vector<std::string> log;
};

TEST_F(TeachGuideTest, GateAnswersByThePointedName) {
    engine::Node* a = engine::Node::create();
    guide->addTeachNode("use_Button", a);
    // The answer is 1 while the guide points at nothing, 2 for the pointed name and 0 for another
    // name while it points. An empty name asked during a step also gets 0.
    struct Case {
        const char* pointAt;
        const char* asked;
        int answer;
    } cases[] = {
        {"", "use_Button", 1},        {"", "", 1},
        {"use_Button", "use_Button", 2}, {"use_Button", "close_Button", 0}, {"use_Button", "", 0},
        {"nobody_Button", "close_Button", 1},  // pointing at an unregistered name releases the guide
    };
    for (const auto& c : cases) {
        // The cases share one guide, so the last one begins while "use_Button" is still pointed at
        // and has to release it.
        EXPECT_EQ(guide->setCurrentTeachNode(c.pointAt) != nullptr, std::string(c.pointAt) == "use_Button");
        EXPECT_EQ(TeachMedium::getInstance()->isTeachNodeTouchEnable(c.asked), c.answer) << c.pointAt << "/" << c.asked;
    }
    // The medium outlives the manager. With no delegate left it lets each touch through and finds
    // no node.
    TeachManager::destroyInstance();
    EXPECT_EQ(TeachMedium::getInstance()->getTeachDelegate(), nullptr);
    EXPECT_EQ(TeachMedium::getInstance()->isTeachNodeTouchEnable("close_Button"), 1);
    EXPECT_EQ(TeachMedium::getInstance()->getTeachNode("use_Button"), nullptr);
}

TEST_F(TeachGuideTest, OnlyThePointedWidgetTakesTouchesAndItsReleaseEndsTheStep) {
    button("use_Button", 0);
    button("close_Button", 200);
    guide->setCurrentTeachNode("use_Button");
    engine::host::tap(250, 50);
    EXPECT_TRUE(log.empty());  // no sound, no highlight, no callback
    engine::host::tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"sound6015", "use_Button click", "reply button"}));
    log.clear();
    engine::host::tap(250, 50);  // free again
    EXPECT_EQ(log, (std::vector<std::string>{"sound6015", "close_Button click"}));
}

TEST_F(TeachGuideTest, DraggedOffOrBegunBeforeTheStepFiresNoRelease) {
    button("use_Button", 0);
    button("close_Button", 200);
    guide->setCurrentTeachNode("use_Button");
    engine::host::touchBegan(0, 50, 50);
    engine::host::touchMoved(0, 500, 500);
    engine::host::touchEnded(0, 500, 500);
    EXPECT_EQ(log, (std::vector<std::string>{"sound6015", "use_Button cancel"}));
    EXPECT_TRUE(guide->isPointing());
    log.clear();
    // Frees the guide so that the next touch can begin on the other button. The step then starts
    // in the middle of that touch, and its release must neither click nor reply: only the sound
    // from its beginning remains.
    guide->setCurrentTeachNode("");
    engine::host::touchBegan(0, 250, 50);
    guide->setCurrentTeachNode("use_Button");
    engine::host::touchEnded(0, 250, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"sound6015"}));
}

TEST_F(TeachGuideTest, AlikeNamesTheFirstRegisteredIsFoundAndEitherPasses) {
    auto* first = button("row_Button", 0);
    button("row_Button", 200);
    EXPECT_EQ(guide->getTeachNode("row_Button"), first);
    guide->setCurrentTeachNode("row_Button");
    // This taps the second button, not the one that getTeachNode() returns. It passes because the
    // gate compares names, not nodes.
    engine::host::tap(250, 50);
    EXPECT_EQ(log.back(), "reply button");
}

TEST_F(TeachGuideTest, ADestroyedWidgetLeavesNoEntryWhateverItsNameNow) {
    auto* b = button("use_Button", 0);
    // With two entries and a new name, a clean-up that searched by the widget's present name would
    // miss both entries.
    guide->addTeachNode("also_Button", b);
    b->setName("renamed");
    b->removeFromParent();
    engine::host::step();
    EXPECT_EQ(guide->getTeachNode("use_Button"), nullptr);
    EXPECT_EQ(guide->getTeachNode("also_Button"), nullptr);
    EXPECT_EQ(guide->setCurrentTeachNode("use_Button"), nullptr);
}

TEST_F(TeachGuideTest, ListSortsPutTheTeachKeyIdFirstOnce) {
    // Key 1001 moves to the front and the others keep their order; 1009 matches nothing and 0 asks
    // for nothing. The key is back at 0 after each sort, matched or not, so it can't affect a
    // later list.
    struct Case {
        int keyId;
        std::vector<int> roles;
        std::vector<int> sorted;
    } cases[] = {
        {1001, {1005, 1001, 1003}, {1001, 1005, 1003}},
        {1009, {1005, 1001, 1003}, {1005, 1001, 1003}},
        {0, {1005, 1001}, {1005, 1001}},
    };
    for (const auto& c : cases) {
        engine::Vector<RoleDataManager*> roles;
        for (int id : c.roles) {
            auto* r = RoleDataManager::create();
            r->setKeyId(id);
            roles.pushBack(r);
        }
        guide->setTeachKeyId(c.keyId);
        guide->sortRoleDataByTeachKeyId(roles);
        std::vector<int> got;
        for (size_t i = 0; i < roles.size(); ++i) got.push_back(roles.at(i)->getKeyId());
        EXPECT_EQ(got, c.sorted) << c.keyId;
        EXPECT_EQ(guide->getTeachKeyId(), 0);
    }
}

TEST_F(TeachGuideTest, TheAutoReplyStoryLayerPointsTheGuideOrAnswersAtOnce) {
    button("use_Button", 0);
    auto* autoReply = PlotEventUIAutoReply::create();
    // Holds the layer for the whole test, since it is used again after a frame has been stepped.
    engine::RefGuard keep(autoReply);
    // The second text is the name of the widget to point at.
    auto record = [](const char* key) {
        auto* data = PlotEventItemData::create();
        data->addText("点这里");
        data->addText(key);
        return data;
    };
    // No widget has this name, so the layer replies at once and the story isn't left waiting for a
    // tap that can't come.
    autoReply->showTeachButtonUi(record("gone_Button"));
    EXPECT_EQ(log, (std::vector<std::string>{"reply button"}));
    autoReply->showTeachButtonUi(record("use_Button"));
    EXPECT_EQ(guide->getCurrentTeachName(), "use_Button");
    autoReply->showDialogPanel(record(""));
    EXPECT_EQ(log.size(), 1u);  // the dialogue tap comes on the next frame
    engine::host::step();
    // The talk reply leaves the guide pointing; the button step is still open.
    EXPECT_EQ(log.back(), "reply talk (still pointing)");
    EXPECT_EQ(autoReply->getPosted(), (std::vector<std::string>{"talk"}));
}

TEST_F(TeachGuideTest, ItemListSortUsesTheItemsTableKey) {
    PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
    std::vector<ItemDataManager*> items;
    // The taught item is put last on purpose, so the sort has to carry it past both others, which
    // keep their order.
    for (int id : {111003, 111001, 111002}) items.push_back(ItemDataManager::create(id, 1));
    guide->setTeachKeyId(111002);
    guide->sortItemDataByTeachKeyId(items);
    std::vector<int> got;
    for (auto* item : items) got.push_back(item->getItemData()->getKeyId());
    EXPECT_EQ(got, (std::vector<int>{111002, 111003, 111001}));
    EXPECT_EQ(guide->getTeachKeyId(), 0);
    guide->sortItemDataByTeachKeyId(items);  // used up: the next build keeps its order
    EXPECT_EQ(items[0]->getItemData()->getKeyId(), 111002);
    // The other tests here load no tables, so this one drops what it loaded.
    PrototypeDataManager::destoryInstance();
}

}  // namespace
