// The map selection on the booted field scene: opened by the scene's open
// request and by the multi-way exit, answered by taps on its rows and button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "MapChoiceTrace.h"
#include "Base/Event/ActionEvents.h"
#include "Base/Event/SelectMapUISelectedEvent.h"
#include "Control/Plot/TeachManager.h"
#include "Control/Village/VillageExitControler.h"
#include "Control/Village/VillageMapControler.h"
#include "EventRecorder.h"
#include "View/UI/Hud/MapSelectUILayer.h"
#include "engine/HostScene.h"
#include "engine/Log.h"
#include "engine/ui/Widgets.h"

namespace {

using Lines = std::vector<std::string>;

// The village's exit towards the city and the general store.
constexpr int kForkExit = 2000202;

// Runs the map selection on the field's map 20002, whose exit kForkExit has two destinations.
// Requests and taps go in, and the recorder's trace shows what the screen answers.
class MapSelectUILayerTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        ASSERT_NE(VillageMapControler::current(), nullptr);
        ASSERT_EQ(VillageMapControler::current()->getMapId(), 20002);
        // Created after the field has been entered, so the trace holds none of the events of the
        // way there.
        recorder = mapchoice::recorder();
    }
    void TearDown() override {
        // The recorder goes first, so it hears nothing of the screen's and the scene's teardown.
        recorder.reset();
        MapSelectUILayer::destroyInstance();
        flowtest::FlowTest::TearDown();
    }
    // Type 1 opens the screen and 0 closes it; 8 is the screen's id and the exit id travels as the
    // parameter. The frames let the opening or closing finish.
    static void request(int type, int exitId) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(type);
            e->setUiId(8);
            e->addParameter(exitId);
        });
        frames(20);
    }
    static MapSelectUILayer* screen() { return MapSelectUILayer::getInstance(); }
    static void tapNode(engine::Node* n) { mapchoice::tapNode(n); }
    // "name text" per row, in list order.
    static Lines rows() {
        Lines out;
        for (engine::ui::Widget* row : screen()->getMapListView()->getItems()) {
            auto* t = dynamic_cast<engine::ui::Text*>(row->getChildByName("name_Text"));
            out.push_back(row->getName() + " " + (t ? t->getString() : "<none>"));
        }
        return out;
    }
    // The selections, pauses and story replies, in order.
    Lines answers() const { return mapchoice::answers(*recorder); }
    std::unique_ptr<eventtest::EventRecorder> recorder;
};

TEST_F(MapSelectUILayerTest, TheRowsNameTheDestinationsInOrderAndAChoicePostsOneEvent) {
    request(1, kForkExit);
    ASSERT_TRUE(MapSelectUILayer::isInstance());
    engine::Node* root = screen()->getLayer();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), VillageScene::getInstance());
    EXPECT_EQ(root->getLocalZOrder(), VillageScene::kScreenZOrder);
    EXPECT_EQ(rows(), (Lines{"chooseMapItem_2000301 临川城外", "chooseMapItem_2000401 杂货铺"}));
    // The guide points at a row by its name.
    EXPECT_EQ(TeachManager::getInstance()->getTeachNode("chooseMapItem_2000401"),
              screen()->getMapListView()->getItems().at(1));
    // Opening pauses the field first and then gives the two story replies.
    EXPECT_EQ(answers(), (Lines{"pause 1", "openui()", "wait(2)"}));

    recorder->clear();
    tapNode(screen()->getMapListView()->getItems().at(1));
    frames(2);
    EXPECT_FALSE(MapSelectUILayer::isInstance());
    Lines after = answers();
    // Three entries must exist before the range begin() + 3 is formed. Only those three are
    // compared, so whatever follows the choice is left open.
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(Lines(after.begin(), after.begin() + 3),
              (Lines{"selected 2000202->2000401", "pause 0", "closeui(0)"}));
    int selections = 0;
    // Each comparison adds 0 or 1. The count covers the whole trace, so a second choice posted
    // after the first three entries would be found.
    for (const auto& l : after) selections += l.rfind("selected", 0) == 0;
    EXPECT_EQ(selections, 1);
}

TEST_F(MapSelectUILayerTest, ClosingAnswersWithoutAChoice) {
    struct Case {
        const char* how;
        // Values from 0 up are passed on as the request's type, so -1 is free to stand for the
        // button.
        int closeType;  // 0: a close request; -1: the close button
    };
    for (const Case& c : {Case{"button", -1}, Case{"request", 0}}) {
        SCOPED_TRACE(c.how);
        request(1, kForkExit);
        ASSERT_TRUE(MapSelectUILayer::isInstance());
        recorder->clear();
        if (c.closeType < 0) tapNode(screen()->getLayer()->seekByName("close_Button"));
        else request(c.closeType, 0);
        frames(2);
        EXPECT_FALSE(MapSelectUILayer::isInstance());
        EXPECT_EQ(answers(), (Lines{"pause 0", "closeui(0)"}));
        // The player is still on the same map: closing pauses and resumes the field without any
        // "selected" entry.
        EXPECT_EQ(VillageMapControler::current()->getMapId(), 20002);
    }
}

TEST_F(MapSelectUILayerTest, WalkingIntoTheForkOpensItsList) {
    VillageExitControler* fork = VillageMapControler::current()->getExit(kForkExit);
    ASSERT_NE(fork, nullptr);
    // Fires the exit's own event directly, so no walk has to be played.
    fork->pushToExitEvent();
    frames(20);
    ASSERT_TRUE(MapSelectUILayer::isInstance());
    EXPECT_EQ(screen()->getExitId(), kForkExit);
    EXPECT_EQ(screen()->getToExitIds(), (std::vector<int>{2000301, 2000401}));
    // With more than one destination the exit waits for a choice, so no map may be loading yet.
    EXPECT_FALSE(VillageMapControler::current()->getIsLoadingMap());
}

// A story opening the list for an exit the map lacks must not wait for ever.
TEST_F(MapSelectUILayerTest, AnExitTheMapLacksOpensNothingAndStillAnswers) {
    engine::logSink().clear();
    request(1, 2000399);
    EXPECT_FALSE(MapSelectUILayer::isInstance());
    EXPECT_TRUE(engine::logSink().contains("has no exit 2000399"));
    // No screen opened, so there is no pause entry at all. The closing reply still comes, and it
    // is what lets a waiting story go on.
    EXPECT_EQ(answers(), (Lines{"openui()", "wait(2)", "closeui(0)"}));
}

}  // namespace
