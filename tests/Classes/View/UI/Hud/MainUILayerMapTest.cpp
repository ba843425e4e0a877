#include <gtest/gtest.h>

#include "Base/Event/PlayerStateEvents.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "HudTestSupport.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// The display over the sample field maps, loaded one step a frame as the loading scene does.
class HudMapTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::seedRandom(33);
        engine::FileUtils::getInstance()->addSearchPath("village/");
        player->setSpriteId(100001);
        player->setCurMapId(20002);
        player->setCurPosition(engine::Vec2(176, 464));
        player->setCurFaceState(2);
        VillageMapControler::setPlayerRecord(player);
        map = VillageMapControler::getInstance();
        scene->addChild(map);
    }
    void TearDown() override {
        MainUILayer::destroyInstance();
        if (TaskManager::isInstance()) TaskManager::destroyInstance();
        VillageMapControler::destroyInstance();
        VillageSpriteTileDataControler::destroyInstance();
        VillageMapControler::hooks() = VillageMapHooks();
        VillageMapControler::setPlayerRecord(nullptr);
        HudTest::TearDown();
    }
    // The saved map (exit 0) or the map behind an exit.
    void load(int exitId = 0) {
        if (exitId) map->changeMap(exitId);
        for (int step = exitId ? 0 : 1; step <= 6; ++step) {
            map->loadingMapProcess(step);
            engine::host::step();
        }
    }
    std::vector<std::string> destinations() const {
        std::vector<std::string> out;
        for (auto* b : hud->getUpLeftButtons()) out.push_back(b->getName() + " " + std::to_string(b->getTag()));
        return out;
    }
    VillageMapControler* map = nullptr;
};

// The town's exits lead to two shops; the wild's and the shop's to none.
TEST_F(HudMapTest, TheDestinationButtonsAndTheMarkFollowEachMap) {
    build();
    struct Case {
        int exitId;  // the arrival exit; 0: the saved town
        std::vector<std::string> destinations;
        bool danger;
    };
    const Case cases[] = {
        {0, {"up_left_2_Button 2000222", "up_left_3_Button 2000221"}, true},
        {2000301, {}, true},  // the wild
        {2000201, {"up_left_2_Button 2000222", "up_left_3_Button 2000221"}, true},
        {2000521, {}, false},  // the town's shop: no shops, no enemies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitId);
        load(c.exitId);
        EXPECT_EQ(destinations(), c.destinations);
        bool any = !c.destinations.empty();
        EXPECT_EQ(widget("mainUp_Button")->isVisible(), any);
        EXPECT_EQ(widget("mainUp_Button")->isTouchEnabled(), any);
        EXPECT_EQ(node("up_left_Panel")->isVisible(), any);
        for (const char* name : {"up_left_1_Button", "up_left_4_Button", "up_left_5_Button"})
            EXPECT_FALSE(widget(name)->isEnabled()) << name;
        EXPECT_EQ(node("danger_Image")->isVisible(), c.danger);
        EXPECT_NE(node("safe_Image")->isVisible(), c.danger);
    }
}

TEST_F(HudMapTest, AnActiveRepellentMakesADangerousMapSafe) {
    build();
    load();
    EXPECT_TRUE(node("danger_Image")->isVisible());
    player->addPlayerState(1, 1, 60);
    postGameEvent<PlayerStateUpdateEvent>();
    EXPECT_TRUE(node("safe_Image")->isVisible());
    EXPECT_FALSE(node("danger_Image")->isVisible());
}

// Every phase the engine reports posts the walk to the exit; the group folds at once.
TEST_F(HudMapTest, ADestinationButtonWalksToItsExitOnEveryPhase) {
    build();
    load();
    ASSERT_TRUE(engine::host::tapNode("mainUp_Button"));
    EXPECT_TRUE(hud->isUpButtonsDispersed());
    frames(12);
    EXPECT_TRUE(near(node("up_left_2_Button")->getPosition(), engine::Vec2(-70, 0)));
    EXPECT_TRUE(near(node("up_left_3_Button")->getPosition(), engine::Vec2(-140, 0)));
    recorder->clear();
    ASSERT_TRUE(engine::host::tapNode("up_left_3_Button"));
    EXPECT_EQ(linesOf("VillagePlayerMoveToExit"),
              (std::vector<std::string>{"VillagePlayerMoveToExit 2000221", "VillagePlayerMoveToExit 2000221"}));
    EXPECT_FALSE(hud->isUpButtonsDispersed());
}

// A shop type the layout has no button for is one log line; the other shops keep theirs.
TEST_F(HudMapTest, AShopTypeWithoutItsButtonIsLoggedAndSkipped) {
    std::string layout = testenv::readFile(testenv::sampleResources() + "/ui/MainUI.csb");
    size_t at = layout.find("\"up_left_3_Button\"");
    ASSERT_NE(at, std::string::npos);
    layout.replace(at, 18, "\"up_left_9_Button\"");
    writeLayout("MainUI.csb", layout);
    build();
    engine::logSink().clear();
    load();
    EXPECT_EQ(destinations(), (std::vector<std::string>{"up_left_2_Button 2000222"}));
    EXPECT_TRUE(engine::logSink().hasLine(
        "MainUILayer: \"MainUI.csb\" has no \"up_left_3_Button\" for shop type 3, the shop has no destination button"));
}

// The destination toggle folds the screen buttons and the other way round.
TEST_F(HudMapTest, EachToggleFoldsTheOtherGroupFirst) {
    build();
    load();
    ASSERT_TRUE(engine::host::tapNode("mainUp_Button"));
    ASSERT_TRUE(engine::host::tapNode("mainRight_Button"));
    EXPECT_TRUE(hud->isRightButtonsDispersed());
    EXPECT_FALSE(hud->isUpButtonsDispersed());
    ASSERT_TRUE(engine::host::tapNode("mainUp_Button"));
    EXPECT_FALSE(hud->isRightButtonsDispersed());
    EXPECT_TRUE(hud->isUpButtonsDispersed());
    // Entering a map folds its destination group first.
    load(2000301);
    EXPECT_FALSE(hud->isUpButtonsDispersed());
}

TEST_F(HudMapTest, WhileSlidOutNoGroupUnfolds) {
    build();
    load();
    hud->uiDisappear(1);
    for (const char* toggle : {"mainRight_Button", "mainUp_Button"}) {
        EXPECT_FALSE(engine::host::tapNode(toggle)) << toggle;
    }
    EXPECT_FALSE(hud->isRightButtonsDispersed());
    EXPECT_FALSE(hud->isUpButtonsDispersed());
}

}  // namespace
