/*
 * Runs the story layer over a hub with a new game, for the parts that read table data: the head
 * beside a speaker and the offer of a branch task. A running event puts the layer's tree on the
 * scene, a test then calls a show method and inspects the nodes under that tree. Replies to the
 * script are recorded as strings, which lets the offer be followed from its entrance to the tapped
 * answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../Data/Hub/DataManagerTestSupport.h"
#include "Base/Event/PlotEvents.h"
#include "Control/Plot/PlotEventItemData.h"
#include "Control/Task/TaskManager.h"
#include "View/UI/Plot/PlotEventUILayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostScene.h"
#include "engine/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widgets.h"
#include "rapidjson/document.h"

namespace {

// The story layer over a new game of the sample tables: heads from "Npc", the branch-task offer.
class PlotEventUILayerHubTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        newGame();
        auto* files = engine::FileUtils::getInstance();
        // The order matters: "ui" must be searchable before the plate is read from it, and the
        // writable folder must be added as well, or the copied head picture could not be found by
        // its name.
        files->addSearchPath("ui");
        // The sample head picture, drawn from the toast plate.
        files->writeDataToFile(files->getDataFromFile("tips_bg.png"), writable() + "npc_master.png");
        files->addSearchPath(writable());
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        // One frame lets the new scene take its place before the running event makes the layer
        // hang its tree on it.
        engine::host::step();
        layer = PlotEventUILayer::getInstance();
        postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(true); });
        GameEvent::addGameEventListener(typeid(PlotEventProcessEvent), this, [this](engine::EventCustom* e) {
            auto* p = static_cast<PlotEventProcessEvent*>(e);
            // Nothing is filtered here: the "openui" and "wait" of an entrance are recorded too,
            // and the offer test checks them.
            std::string line = p->getType();
            for (int n : p->getParameters()) line += " " + std::to_string(n);
            replies.push_back(line);
        });
    }
    void TearDown() override {
        GameEvent::removeAllGameEventListener(this);
        PlotEventUILayer::destroyInstance();
        HubTest::TearDown();
    }
    // Builds the step through its own decoding, so the tests can write it in the JSON form of a
    // script file.
    static PlotEventItemData* record(const std::string& json) {
        rapidjson::Document d;
        d.Parse(json.c_str());
        auto* r = PlotEventItemData::create();
        r->decode(d);
        return r;
    }
    PlotEventUILayer* layer = nullptr;
    std::vector<std::string> replies;
};

TEST_F(PlotEventUILayerHubTest, SpeakersWithARowShowTheirHead) {
    struct Case { const char* speaker; bool head; };
    const Case cases[] = {{"陈夫子", true}, {"无名氏", false}};
    for (const auto& c : cases) {
        // The part of the text before the colon names the speaker, so only the name differs
        // between the two cases.
        layer->showDialogPanel(record(std::string(R"({"id": 1, "type": "talk", "text": ")") + c.speaker + ":来了\"}"));
        engine::Node* side = layer->getLayer()->getChildByName("dialogUi")->seekByName("rightDialog_Panel");
        ASSERT_NE(side, nullptr);
        engine::Node* head = side->getChildByName("headSprite");
        EXPECT_EQ(head != nullptr, c.head) << c.speaker;
        if (head) {
            // The head hangs by its lower right corner, and the negative order draws it behind the
            // panel it belongs to.
            EXPECT_EQ(head->getAnchorPoint(), engine::Vec2(1, 0));
            EXPECT_EQ(head->getLocalZOrder(), -1);
            EXPECT_TRUE(static_cast<engine::Sprite*>(head)->isFlippedX());
        }
        // Closed before the next speaker, so that the panel found by name is not the old one.
        layer->hideDialogPanel();
    }
}

TEST_F(PlotEventUILayerHubTest, TheBranchTaskOfferShowsItsRewardsAndAnswers) {
    ASSERT_TRUE(TaskManager::isInstance());
    // An offer for an unknown task opens no panel, so the task is checked first to keep such a
    // failure apart from a broken panel.
    ASSERT_NE(TaskManager::getInstance()->getBranchTaskItem(2002), nullptr);
    layer->showAcceptBTaskPanel(2002);
    engine::Node* panel = layer->getLayer()->getChildByName("acceptBTaskUi");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 104);
    EXPECT_EQ(static_cast<engine::ui::Text*>(panel->seekByName("name_Text"))->getString(), "杂货铺的消息");
    // The name no longer finds a node, so code that looks up "info_Text" after the panel is shown
    // gets null.
    EXPECT_EQ(panel->seekByName("info_Text"), nullptr);  // a rich text stands in its place
    auto* list = static_cast<engine::ui::ListView*>(panel->seekByName("reward_ListView"));
    ASSERT_EQ(list->getItems().size(), 1u);
    auto* count = static_cast<engine::ui::TextBMFont*>(list->getItems().at(0)->seekByName("count_BitmapFontLabel"));
    EXPECT_EQ(count->getString(), "+200");
    EXPECT_EQ(static_cast<engine::ui::Text*>(list->getItems().at(0)->seekByName("name_Text"))->getString(),
              hub()->getDropItemName(900001));
    EXPECT_TRUE(panel->seekByName("rewardTitle_Sprite")->isVisible());
    // The entrance has to end before the buttons take a tap. By then it has sent both of its
    // replies.
    engine::host::stepFrames(12);
    EXPECT_EQ(replies, (std::vector<std::string>{"openui", "wait 2"}));
    replies.clear();
    ASSERT_TRUE(engine::host::tapNode("acceptBTaskUi/accept_Button"));
    // The parameter is the answer: 1 for accepted. The panel closes by the same tap.
    EXPECT_EQ(replies, (std::vector<std::string>{"accepttask 1"}));
    EXPECT_EQ(layer->getLayer()->getChildByName("acceptBTaskUi"), nullptr);
}

}  // namespace
