// The area map on the booted field scene: built from the area's own file,
// dragged and clamped, scrolled for a story, flying and leaving by its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "MapChoiceTrace.h"
#include "Base/Event/ActionEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/SelectMapUISelectedEvent.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/RecordTables.h"
#include "EventRecorder.h"
#include "ToastText.h"
#include "View/UI/Hud/MapSelectUILayer.h"
#include "View/UI/Hud/VillageAreaMapSprite.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "engine/FileUtils.h"
#include "engine/HostScene.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::Vec2;
using Lines = std::vector<std::string>;

// Fixture for the area map over a really booted field. The tests drive the map by events and taps
// as the game does, then compare the lines caught by the recorder with the state of the nodes.
class AreaMapTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        // The hook runs before enterField() so that a derived fixture can still change the files
        // the field is loaded from.
        beforeTheField();
        enterField();
        ASSERT_EQ(VillageMapControler::current()->getMapId(), 20002);
        // Created only once the field is entered, so the replies of a test start with its own
        // first request and not with those of the boot.
        recorder = mapchoice::recorder();
    }
    void TearDown() override {
        // Released before the base fixture takes the scene down, as it was created on top of it.
        recorder.reset();
        flowtest::FlowTest::TearDown();
    }
    virtual void beforeTheField() {}
    // In these tests type 1 opens the map of areaId and type 0 closes it, where areaId is passed
    // as 0. The 20 frames let the request run through, so callers can check the result at once.
    static void request(int type, int areaId) {
        postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
            e->setType(type);
            e->setUiId(10);
            e->addParameter(areaId);
        });
        frames(20);
    }
    static VillageAreaMapUiLayer* screen() { return VillageAreaMapUiLayer::getInstance(); }
    static engine::Node* content() { return screen()->getContentLayer(); }
    static void tapNode(engine::Node* n) { mapchoice::tapNode(n); }
    // Looks only at the direct children of the content layer, so the background inside a town tile
    // is not listed. Children that are not sprites are skipped.
    static std::vector<std::string> pictures() {
        std::vector<std::string> out;
        for (engine::Node* n : content()->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(n)) out.push_back(s->getTextureFile());
        return out;
    }
    Lines answers() const { return mapchoice::answers(*recorder); }
    int countOf(const std::string& line) const {
        int n = 0;
        for (const auto& l : answers()) n += l == line;
        return n;
    }
    std::unique_ptr<eventtest::EventRecorder> recorder;
};

// The town's tile on area 1's file (1280 x 768, tiles of 32): centred at (-64, 4).
const Vec2 kTownTile(-64, 4);

TEST_F(AreaMapTest, TheAreaIsBuiltFromItsFileWithThePlayerOnHisMap) {
    request(1, 1);
    ASSERT_TRUE(VillageAreaMapUiLayer::isInstance());
    ASSERT_TRUE(VillageAreaMapControler::isInstance());
    EXPECT_EQ(screen()->getLayer()->getParent(), VillageAreaMapControler::getInstance());
    EXPECT_EQ(VillageAreaMapControler::getInstance()->getParent(), VillageScene::getInstance());
    // The order counts too: the game is paused first, then the open request is answered, then the
    // wait is reported.
    EXPECT_EQ(answers(), (Lines{"pause 1", "openui()", "wait(2)"}));
    auto* name = dynamic_cast<engine::ui::Text*>(screen()->getLayer()->seekByName("name_Text"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "青石村一带");
    EXPECT_EQ(screen()->getMapSize(), engine::Size(1280, 768));
    EXPECT_EQ(screen()->getViewSize(), engine::Size(800, 480));

    ASSERT_EQ(screen()->getMapTiles().size(), 1u);
    VillageAreaMapSprite* town = screen()->getMap(101);
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->getPosition(), kTownTile);
    auto* townName = dynamic_cast<engine::ui::Text*>(town->getNameText());
    auto* levels = dynamic_cast<engine::ui::Text*>(town->getLevelText());
    ASSERT_TRUE(townName && levels);
    EXPECT_EQ(townName->getString(), "青石村");
    EXPECT_EQ(levels->getString(), "(等级1-5)");
    // The current main task decides the tile's look.
    auto icons = TaskManager::getInstance()->getAreaMapShowTaskIconMapIds();
    // Taken from the task manager instead of being fixed, so the test holds whether or not the
    // sample's main task points at map 101. Background and icon have to agree with it together.
    const bool marked = icons.count(101) > 0;
    EXPECT_EQ(town->getBackground()->getTextureFile(), marked ? "areaMapBottom2.png" : "areaMapBottom1.png");
    EXPECT_EQ(town->getTaskIcon() != nullptr, marked);

    // One decoration (the gid whose sprite id is 0 is left out), one exit, the player's head.
    std::vector<std::string> shown = pictures();
    // Sorted, so the test does not depend on the order in which the layer adds its children.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"areaMapExit1.png", "areaMapPlayerHead.png", "areaMapSprite1.png"}));
    ASSERT_NE(screen()->getPlayerIcon(), nullptr);
    EXPECT_EQ(screen()->getPlayerIcon()->getPosition(), kTownTile);
    // The content moves opposite to the player's tile: the tile at (-64, 4) puts the content at
    // (64, -4), which brings the tile to the middle of the view. That lies inside the scroll
    // limits, so no clamping shows here.
    EXPECT_EQ(content()->getPosition(), Vec2() - kTownTile);

    // Drops the lines of the opening, leaving just the replies to the close request.
    recorder->clear();
    request(0, 0);
    EXPECT_FALSE(VillageAreaMapUiLayer::isInstance());
    EXPECT_FALSE(VillageAreaMapControler::isInstance());
    EXPECT_EQ(answers(), (Lines{"pause 0", "closeui(0)"}));
}

TEST_F(AreaMapTest, WithoutAMainTaskNoTileCarriesATaskIcon) {
    // Removed before the map opens, so the tile is built without a task and must show the same
    // plain background as an unmarked tile.
    TaskManager::getInstance()->setMainTaskItem(nullptr);
    request(1, 1);
    ASSERT_NE(screen()->getMap(101), nullptr);
    EXPECT_EQ(screen()->getMap(101)->getTaskIcon(), nullptr);
    EXPECT_EQ(screen()->getMap(101)->getBackground()->getTextureFile(), "areaMapBottom1.png");
}

// The limits are half of what the map exceeds the view by: (1280 - 800) / 2 = 240 and (768 - 480)
// / 2 = 144. Only the limit that the move heads for is applied. From x = 300 a move of -10 gives
// 290, still beyond 240, because a move to the left is held only against -240; a delta of 0 on an
// axis leaves that axis as it was.
TEST_F(AreaMapTest, TheScrollIsClampedPerAxisInTheDirectionOfTheMove) {
    request(1, 1);
    // 800 x 480 of 1280 x 768: the content stays within 240 and 144 of the centre.
    struct Case {
        const char* what;
        Vec2 from, delta, to;
    } cases[] = {
        {"far right", Vec2(0, 0), Vec2(500, 0), Vec2(240, 0)},
        {"far left", Vec2(0, 0), Vec2(-500, 0), Vec2(-240, 0)},
        {"far up", Vec2(0, 0), Vec2(0, 300), Vec2(0, 144)},
        {"far down", Vec2(0, 0), Vec2(0, -300), Vec2(0, -144)},
        {"inside", Vec2(0, 0), Vec2(100, -50), Vec2(100, -50)},
        {"a vertical move leaves x alone", Vec2(300, 0), Vec2(0, 10), Vec2(300, 10)},
        {"only the direction of the move", Vec2(300, 0), Vec2(-10, 0), Vec2(290, 0)},
    };
    for (const Case& c : cases) {
        // Set directly on the node, which goes round the clamping and makes a start outside the
        // limits, such as 300, possible.
        content()->setPosition(c.from);
        // Asked before move() is called, since the answer is relative to the present position and
        // move() changes it.
        EXPECT_EQ(screen()->getMoveToPosition(c.delta), c.to) << c.what;
        screen()->move(c.delta);
        EXPECT_EQ(content()->getPosition(), c.to) << c.what;
    }
}

TEST_F(AreaMapTest, ADragOnTheMapScrollsIt) {
    request(1, 1);
    // Opening has centred the content on the player's tile, so it is put back to zero to make the
    // end position equal the drag itself.
    content()->setPosition(Vec2());
    engine::host::touchBegan(0, 640, 360);
    frames(1);
    // The two moves are (-40, -20) and (-60, -40) and add up to (-100, -60), well within the
    // limits. A frame after each lets them arrive as separate moves, so a scroll measured from the
    // wrong point would show.
    engine::host::touchMoved(0, 600, 340);
    frames(1);
    engine::host::touchMoved(0, 540, 300);
    frames(1);
    engine::host::touchEnded(0, 540, 300);
    frames(1);
    EXPECT_EQ(content()->getPosition(), Vec2(-100, -60));
}

TEST_F(AreaMapTest, AStoryScrollTakesHalfASecondPerTileAndRepliesAtItsEnd) {
    struct Case {
        const char* what;
        Vec2 start;
        int mapId;
        Vec2 target;
    } cases[] = {
        {"already there", Vec2() - kTownTile, 101, Vec2() - kTownTile},
        {"a map without a tile aims at the file's centre", Vec2() - kTownTile, 999, Vec2()},
        {"back from a drag", Vec2(-136, -4), 101, Vec2() - kTownTile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        request(1, 1);
        content()->setPosition(c.start);
        recorder->clear();
        // At half a second per tile of 32 and 60 frames a second, the drag case covers 200 units:
        // 200 / 32 = 6.25 tiles, 3.125 s, 187.5 frames, rounded up to 188. The small amount taken
        // off keeps a float error from lifting a whole number to the next one.
        const float distance = (c.target - c.start).length();
        const int expected = int(std::ceil(distance / 32.f * 0.5f * 60.f - 1e-3f));
        screen()->moveToMapCenter(c.mapId, false);
        // The filter blocks touches for as long as the scroll runs; it must be gone again once the
        // reply is out.
        EXPECT_NE(screen()->getLayer()->getChildByName(BaseUI::kTouchFilterName), nullptr);
        // With no distance to cover, expected is 0 and there is no earlier frame to check; the
        // reply must then come within the two frames below.
        if (expected > 1) {
            frames(expected - 1);
            EXPECT_EQ(countOf("areamapmove()"), 0);
        }
        // Passes the expected frame by one, which leaves room for rounding, while the count of
        // exactly one still catches a repeated reply.
        frames(2);
        EXPECT_EQ(countOf("areamapmove()"), 1);
        EXPECT_NEAR(content()->getPosition().x, c.target.x, 1e-3);
        EXPECT_NEAR(content()->getPosition().y, c.target.y, 1e-3);
        EXPECT_EQ(screen()->getLayer()->getChildByName(BaseUI::kTouchFilterName), nullptr);
        // Map 999 has no tile, so there is nothing that could blink.
        if (c.mapId == 101) {
            EXPECT_NE(screen()->getMap(101)->getActionByTag(VillageAreaMapSprite::kBlinkActionTag), nullptr);
        }
        // Closes the map so that the next case opens a fresh one, without a blink or filter left
        // over.
        request(0, 0);
    }
}

TEST_F(AreaMapTest, ASkippedScrollCentresAtOnceAndRepliesNothing) {
    request(1, 1);
    content()->setPosition(Vec2(-136, -4));
    recorder->clear();
    // With true the content must be in place when the call returns, so no frame is run before the
    // position is checked.
    screen()->moveToMapCenter(101, true);
    EXPECT_EQ(content()->getPosition(), Vec2() - kTownTile);
    EXPECT_NE(screen()->getMap(101)->getActionByTag(VillageAreaMapSprite::kBlinkActionTag), nullptr);
    // The same way unskipped takes 188 frames, so 300 would be enough for a late reply to show up.
    frames(300);
    EXPECT_EQ(countOf("areamapmove()"), 0);
}

TEST_F(AreaMapTest, TheFlyButtonListsTheTownsDestinationsAndAChoiceLeavesTheAreaMap) {
    request(1, 1);
    tapNode(screen()->getLayer()->seekByName("fly_Button"));
    frames(20);
    ASSERT_TRUE(MapSelectUILayer::isInstance());
    engine::Node* list = MapSelectUILayer::getInstance()->getLayer();
    EXPECT_EQ(list->getParent(), VillageAreaMapControler::getInstance());
    // These are the exits offered by the town's fly list, in the order of the rows; the tap on row
    // 0 below must therefore report 2000521.
    EXPECT_EQ(MapSelectUILayer::getInstance()->getToExitIds(), (std::vector<int>{2000521, 2000621}));
    // Cleared after the list is open, so the count at the end covers the choice alone.
    recorder->clear();
    tapNode(MapSelectUILayer::getInstance()->getMapListView()->getItems().at(0));
    frames(2);
    EXPECT_FALSE(MapSelectUILayer::isInstance());
    EXPECT_FALSE(VillageAreaMapUiLayer::isInstance());
    // Leaving by a choice must also bring back the mini map.
    EXPECT_TRUE(VillageMiniMapControler::getInstance()->isVisible());
    EXPECT_EQ(countOf("selected 1->2000521"), 1);
}

TEST_F(AreaMapTest, TheWorldMapButtonClosesTheAreaMapAndPushesTheWorldMap) {
    request(1, 1);
    tapNode(screen()->getLayer()->seekByName("worldMap_Button"));
    // A few frames for the area map to close and the new scene to become the running one.
    frames(5);
    EXPECT_FALSE(VillageAreaMapUiLayer::isInstance());
    EXPECT_FALSE(VillageAreaMapControler::isInstance());
    EXPECT_EQ(runningName(), "WorldMapScene");
}

// A town of the test's own without the fly list, and a shop that forbids flying.
class AreaMapFlyTest : public AreaMapTest {
protected:
    // Copies the town's map file without its exit 1 into a folder under the writable path and puts
    // that folder first in the search order, so the field loads the copy in place of the sample.
    // The sample file itself stays untouched.
    void beforeTheField() override {
        std::string town = engine::FileUtils::getInstance()->getStringFromFile("village/map_20002.tmx");
        size_t at = town.find("<object id=\"26\" name=\"1\"");
        // Fails here if the sample's object is written differently, instead of erasing at a wrong
        // place. The assert leaves only this function; SetUp() still goes on to enter the field.
        ASSERT_NE(at, std::string::npos);
        // Erases up to and including the line break, which relies on the object taking up a single
        // line in the file.
        town.erase(at, town.find('\n', at) + 1 - at);
        const std::string folder = writable() + "override/";
        engine::FileUtils::getInstance()->createDirectory(folder + "village/");
        testenv::writeFile(folder + "village/map_20002.tmx", town);
        engine::FileUtils::getInstance()->addSearchPath(folder, true);
    }
};

TEST_F(AreaMapFlyTest, AMapWithoutAFlyListOpensNoListAndStillAnswers) {
    request(1, 1);
    recorder->clear();
    // Emptied just before the tap, so the line found below must come from it.
    engine::logSink().clear();
    tapNode(screen()->getLayer()->seekByName("fly_Button"));
    frames(10);
    EXPECT_FALSE(MapSelectUILayer::isInstance());
    EXPECT_TRUE(engine::logSink().hasLine("MapSelectUILayer: the current map 20002 has no exit 1"));
    // The request for the list is answered as opened and then closed straight away, so whoever
    // waits for the reply is not left hanging although no list appears.
    EXPECT_EQ(answers(), (Lines{"openui()", "wait(2)", "closeui(0)"}));
    EXPECT_TRUE(VillageAreaMapUiLayer::isInstance());
}

TEST_F(AreaMapFlyTest, AMapThatForbidsFlyingShowsItsTipAndOpensNothing) {
    request(1, 1);
    auto* shop = recordRow<VillageMapData>("VillageMap", 20005);
    ASSERT_NE(shop, nullptr);
    // The tip depends on the map's type, so the record is checked first; changed data would
    // otherwise look like a failure of the button.
    ASSERT_EQ(shop->getMapType(), 1);
    // Swaps only the record of the running map; the field and the open area map stay as they are.
    VillageMapControler::current()->setMapData(shop);
    engine::logSink().clear();
    tapNode(screen()->getLayer()->seekByName("fly_Button"));
    frames(5);
    EXPECT_FALSE(MapSelectUILayer::isInstance());
    // The toast tells this case from the missing list above, where no list opens either.
    EXPECT_EQ(shownToast(), "这里无法传送");
    EXPECT_TRUE(VillageAreaMapUiLayer::isInstance());
}

}  // namespace

namespace {

// A story that shows the area map keeps the mini map hidden to its own end.
TEST_F(AreaMapTest, ClosingTheAreaMapDuringAStoryLeavesTheMiniMapToTheStory) {
    // Posts the story's start or end and runs one frame for it to take effect.
    auto running = [](bool on) {
        postGameEvent<PlotEventRunningEvent>([on](PlotEventRunningEvent* e) { e->setIsRunning(on); });
        frames(1);
    };
    // The story has to be running before the map opens, since the test is about the close finding
    // it still running.
    running(true);
    request(1, 1);
    request(0, 0);
    EXPECT_FALSE(VillageMiniMapControler::getInstance()->isVisible());
    // Only now may the mini map return, which shows that the close left it hidden and did not lose
    // it.
    running(false);
    EXPECT_TRUE(VillageMiniMapControler::getInstance()->isVisible());
}

}  // namespace
