#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Base/Event/PlotEvents.h"
#include "Base/Event/SelectMapUISelectedEvent.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/Scramble.h"
#include "Control/Plot/PlotEvent.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "FlowTestSupport.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "View/UI/Shop/ContinuousLoginUILayer.h"
#include "View/UI/System/SystemSetUILayer.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"

namespace {

// The booted game on its first map, with a private story folder searched first.
class FieldStoryWiringTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        enterField();
        _stories = testenv::makeTempDir("fieldstories");
        auto* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.insert(paths.begin(), _stories);
        files->setSearchPaths(paths);
        map = VillageMapControler::current();
        ASSERT_NE(map, nullptr);
        ASSERT_NE(hero(), nullptr);
    }
    // Runs a one-off story of the private folder under that id.
    void runStory(int id, const std::string& json) {
        testenv::writeFile(_stories + "pEvent" + std::to_string(id) + ".json", scrambleText(json));
        ASSERT_TRUE(PlotEventManager::getInstance()->runEvent(id, 0, 1));
        frames(2);
    }
    bool storyRunning() const { return PlotEventManager::getInstance()->getIsEventRunning(); }
    VillagePlayerControler* hero() const { return map->getVillagePlayerControler(); }
    engine::Node* arrow() const { return hero()->getGuideNode(); }
    bool arrowShown() const { return arrow() && arrow()->isVisible() && arrow()->getParent(); }
    bool filterUp() const { return map->getChildByName(VillageMapControler::kTouchFilterName) != nullptr; }
    // Taps the tile beside the hero and gives him time to walk there.
    bool tapMovesHero() {
        engine::Vec2 start = hero()->getTileCoord();
        engine::Vec2 beside = map->positionForTileCoord(start + engine::Vec2(1, 0));
        engine::Vec2 screen = map->getTileMap()->convertToWorldSpace(beside);
        engine::host::tap(screen.x, screen.y);
        frames(20);
        return hero()->getTileCoord() != start;
    }
    // Rides the town's fork train to that exit: three seconds out, the map built a step a frame,
    // and the login calendar the first quiet arrival opens closed (the map holds still under it).
    void rideTrainTo(int toExitId) {
        postGameEvent<SelectMapUISelectedEvent>([toExitId](SelectMapUISelectedEvent* e) {
            e->setToExitId(toExitId);
            e->setExitId(kForkExit);
        });
        onTheWay();
        frames(180);
        for (int i = 0; i < 60 && (map->getIsLoadingMap() || !hero()); ++i) frames(1);
        ASSERT_EQ(map->getMapId(), toExitId / 100);
        ASSERT_NE(hero(), nullptr);
        arrived();
        frames(1);
        // As its close button does; the map resumes.
        if (ContinuousLoginUILayer::isInstance()) ContinuousLoginUILayer::getInstance()->destroyUiLayer();
        ASSERT_FALSE(ContinuousLoginUILayer::isInstance());
    }
    void onTheWay() {
        leaving = arrowShown();
        EXPECT_FALSE(hero()->isVisible());
        EXPECT_TRUE(filterUp());
    }
    void arrived() { arriving = arrowShown(); }
    static constexpr int kForkExit = 2000202;  // the town's exit with a train
    VillageMapControler* map = nullptr;
    bool leaving = false, arriving = false;  // the arrow on screen as the train left and arrived

private:
    std::string _stories;
};

// A story that waits for the test's "wait" 1 reply, after the commands given.
std::string waitingStory(const std::string& firstCommands = "") {
    return "[" + firstCommands + R"({"id": 90, "type": "wait", "parameters": {"type": 1}}])";
}

// The guide arrow at each moment of two stories and a train ride, on the game's own wiring.
TEST_F(FieldStoryWiringTest, TheGuideArrowFollowsStoriesAndTrains) {
    std::map<std::string, bool> shown;
    // Made during the arrival's opening story, it shows once that story is over.
    shown["the opening story is over"] = arrowShown();
    // Each moment below starts from an arrow on screen, as the arrival's notice makes it.
    auto freshArrow = [] { postGameEvent<VillageCreateMainTaskGuideIcon>(); };
    freshArrow();
    shown["a fresh arrow outside a story"] = arrowShown();
    int before = hero()->getGuideDirection();

    // The story places the hero below the town's way out, which the arrow pointed to from the side.
    runStory(9000001, waitingStory(R"({"id": 89, "type": "toplace", "parameters": [{"spritetype": 1, "x": 28,
                                        "y": 17, "speedscale": 0}]},)"));
    ASSERT_TRUE(storyRunning());
    shown["a story starts"] = arrowShown();
    EXPECT_EQ(hero()->getTileCoord(), engine::Vec2(28, 17));
    EXPECT_EQ(hero()->getControlType(), VillagePlayerControler::ControlType_Path) << "a story move steers by path";
    postPlotEventProcess("wait", {1});
    frames(2);
    ASSERT_FALSE(storyRunning());
    shown["a story ends"] = arrowShown();
    int kept = hero()->getGuideDirection();
    EXPECT_NE(kept, before);
    freshArrow();
    EXPECT_EQ(kept, hero()->getGuideDirection()) << "recomputed from the hero's new tile, as a new arrow is";

    runStory(9000001, waitingStory());
    freshArrow();
    ASSERT_NE(arrow(), nullptr);
    shown["an arrow made during a story"] = arrowShown();
    postPlotEventProcess("wait", {1});
    frames(2);
    ASSERT_FALSE(storyRunning());
    shown["the story that made it ends"] = arrowShown();

    freshArrow();
    rideTrainTo(2000401);
    shown["a train leaves"] = leaving;
    shown["a train arrives"] = arriving;
    EXPECT_FALSE(hero()->isVisible());
    frames(180);
    EXPECT_TRUE(hero()->isVisible());
    shown["the train's arrival is over"] = arrowShown();

    const std::map<std::string, bool> expected = {
        {"the opening story is over", true},   {"a fresh arrow outside a story", true},
        {"a story starts", false},             {"a story ends", true},
        {"an arrow made during a story", false}, {"the story that made it ends", true},
        {"a train leaves", false},             {"a train arrives", false},
        {"the train's arrival is over", true},
    };
    for (const auto& [moment, visible] : expected) EXPECT_EQ(shown[moment], visible) << moment;
}

// The arrival swallows touches for the train's three seconds; a walk off the train goes after them.
TEST_F(FieldStoryWiringTest, ATrainArrivalSwallowsTouchesForThreeSeconds) {
    SystemSetUILayer::sendChangeControlTypeEvent(0);  // tap to walk, as the settings choose it
    rideTrainTo(2000401);
    frames(150);
    EXPECT_TRUE(filterUp());
    EXPECT_FALSE(tapMovesHero()) << "2.5 s after the arrival";
    frames(20);  // 3.2 s
    EXPECT_FALSE(filterUp());
    EXPECT_TRUE(hero()->isVisible());
    EXPECT_TRUE(tapMovesHero());
}

// The story's "skin" gives the hero's actor the new look on the spot, in the record too.
TEST_F(FieldStoryWiringTest, AfterSkinTheHerosActorShowsTheNewLook) {
    ASSERT_EQ(hero()->getSpriteId(), 100001);
    int face = hero()->getFaceState();
    runStory(9000002, R"([{"id": 1, "type": "skin", "texts": ["hunshi_1", "pi_2"], "parameters": {"spriteid": 100002}}])");
    EXPECT_FALSE(storyRunning());
    EXPECT_EQ(hero()->getSpriteId(), 100002);
    auto* look = dynamic_cast<engine::SkeletonAnimation*>(hero()->getSprite());
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getSkin(), "pi_2");
    EXPECT_EQ(look->getParent(), hero());
    EXPECT_EQ(hero()->getFaceState(), face);
    EXPECT_EQ(DataManager::getInstance()->getPlayerDataManager()->getSpriteId(), 100002);
}

// A skip while the story scrolls the area map jumps it there; the next "closeui" still closes it.
TEST_F(FieldStoryWiringTest, ASkipDuringTheAreaMapScrollStillClosesTheAreaMap) {
    runStory(9000003, R"([{"id": 1, "type": "openui", "parameters": {"uiid": 10, "par1": 1}},
        {"id": 2, "type": "areamapmove", "parameters": {"map": 20004}},
        {"id": 3, "type": "closeui", "parameters": {"uiid": 10, "auto": 1}},
        {"id": 4, "type": "wait", "parameters": {"type": 1}}])");
    PlotEvent* story = PlotEventManager::getInstance()->getPlotEvent();
    for (int i = 0; i < 60 && story->getCurrentIndex() < 1; ++i) frames(1);
    ASSERT_EQ(story->getCurrentIndex(), 1);
    frames(10);  // mid-scroll
    ASSERT_TRUE(VillageAreaMapUiLayer::isInstance());
    postGameEvent<PlotEventSkipEvent>();
    EXPECT_EQ(story->getCurrentIndex(), 3) << "stopped at the wait";
    EXPECT_FALSE(VillageAreaMapUiLayer::isInstance());
    EXPECT_FALSE(VillageAreaMapControler::isInstance());
    frames(120);  // the stopped scroll answers nothing later
    EXPECT_EQ(story->getCurrentIndex(), 3);
    EXPECT_FALSE(VillageAreaMapUiLayer::isInstance());
}

}  // namespace
