// The world map pushed over the booted field: hidden and reached areas, its
// hit shapes, the bobbing icons, and a reached area opening its area map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Scene/FlowTestSupport.h"
#include "Control/Task/TaskManager.h"
#include "ToastText.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "Data/Player/PlayerDataManager.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "View/UI/Hud/WorldMapUILayer.h"
#include "engine/Director.h"
#include "engine/HostScene.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::Vec2;

// Fixture that enters the field first, because the world map is opened from the village scene and
// returns to it.
class WorldMapTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        flowtest::FlowTest::SetUp();
        enterField();
        player = DataManager::getInstance()->getPlayerDataManager();
        ASSERT_NE(player, nullptr);
    }
    // The assert leaves only this helper, so a failed opening is reported here while the calling
    // test still runs on.
    void openWorldMap() {
        VillageScene::getInstance()->showWorldMapUILayer(1);
        frames(5);
        ASSERT_EQ(runningName(), "WorldMapScene");
    }
    static engine::Node* node(const std::string& name) {
        return WorldMapUILayer::getInstance()->getLayer()->seekByName(name);
    }
    // Lists the icons in child order, which the tests compare as well. An area without an icon
    // node gives an empty list, the same as a node without icons.
    static std::vector<std::string> iconsOn(int area) {
        std::vector<std::string> out;
        if (engine::Node* n = WorldMapUILayer::getInstance()->getAreaMapIconPosNodeById(area))
            for (engine::Node* c : n->getChildren())
                if (auto* s = dynamic_cast<engine::Sprite*>(c)) out.push_back(s->getTextureFile());
        return out;
    }
    static std::string tip() { return shownToast(); }
    PlayerDataManager* player = nullptr;
};

TEST_F(WorldMapTest, ATouchChoosesTheAreaUnderItReachedOrNot) {
    // Set before the map opens, so that area 1 is shown and area 2 stays hidden.
    player->setAreaReached(1);
    openWorldMap();
    EXPECT_TRUE(node("Sprite_1")->isVisible());
    EXPECT_FALSE(node("Sprite_2")->isVisible());
    // The tag holds the area's id.
    EXPECT_EQ(node("Sprite_1")->getTag(), 1);
    ASSERT_NE(node("Sprite_1")->getPhysicsBody(), nullptr);
    EXPECT_EQ(node("Sprite_1")->getPhysicsBody()->getGroup(), -1);

    // Outside every shape: nothing.
    if (TipsUiLayer::isInstance()) TipsUiLayer::getInstance()->hideTips();
    // Any earlier toast has been hidden, so an empty tip afterwards proves that this tap raised
    // none.
    engine::host::tap(640, 650);
    frames(5);
    EXPECT_EQ(runningName(), "WorldMapScene");
    EXPECT_EQ(tip(), "");
    // The hidden area keeps its shape: it is not open yet.
    engine::host::tap(880, 360);
    frames(5);
    EXPECT_EQ(runningName(), "WorldMapScene");
    EXPECT_EQ(tip(), "“临川城一带”尚未开放");
    // The tap is answered by the tip alone; no area map may open behind the world map.
    EXPECT_FALSE(VillageAreaMapControler::isInstance());
    // A reached area: its area map on the field, the mini map hidden until it closes.
    engine::host::tap(400, 360);
    frames(5);
    EXPECT_EQ(runningName(), "VillageScene");
    EXPECT_FALSE(WorldMapUILayer::isInstance());
    ASSERT_TRUE(VillageAreaMapUiLayer::isInstance());
    EXPECT_EQ(VillageAreaMapControler::getInstance()->getAreaId(), 1);
    EXPECT_FALSE(VillageMiniMapControler::getInstance()->isVisible());
    // Closed directly and without a frame, so the mini map must come back within the call.
    VillageAreaMapUiLayer::getInstance()->destroyUiLayer();
    EXPECT_TRUE(VillageMiniMapControler::getInstance()->isVisible());
}

TEST_F(WorldMapTest, ThePlayersHeadAndTheMainTasksIconsBobOverTheirAreas) {
    openWorldMap();
    std::vector<std::string> expected1, expected2;
    // Map ids carry their area in the hundreds: 101 / 100 = 1. The value of each entry is the
    // number of the icon's picture. Whatever is not in area 1 is expected on area 2.
    for (const auto& kv : TaskManager::getInstance()->getAreaMapShowTaskIconMapIds())
        (kv.first / 100 == 1 ? expected1 : expected2).push_back("taskIcon" + std::to_string(kv.second) + ".png");
    // The head is added after the task icons, so it is the last child; the line that fetches it
    // with back() relies on this.
    expected1.push_back("areaMapPlayerHead.png");
    EXPECT_EQ(iconsOn(1), expected1);
    EXPECT_EQ(iconsOn(2), expected2);
    engine::Node* head = WorldMapUILayer::getInstance()->getAreaMapIconPosNodeById(1)->getChildren().back();
    // The bobbing runs as an action on the icon, so a running action is taken as proof of it.
    EXPECT_NE(head->getNumberOfRunningActions(), 0u);
}

TEST_F(WorldMapTest, NoMainTaskAndAnAreaWithoutItsNodeShowNothing) {
    TaskManager::getInstance()->setMainTaskItem(nullptr);
    // Changed before the map opens, as the head is placed by the current area. Without a node for
    // area 7 it must be left out and not fall back to another area.
    VillageMapControler::current()->setAreaId(7);  // no "iconPos_Node_7"
    openWorldMap();
    EXPECT_TRUE(iconsOn(1).empty());
    EXPECT_TRUE(iconsOn(2).empty());
}

TEST(WorldMapPoints, EachCoordinateIsReadAsAWholeNumber) {
    struct Case {
        const char* text;
        Vec2 point;
    } cases[] = {
        {"{12.7,30}", Vec2(12, 30)}, {"{-3.9, +4}", Vec2(-3, 4)}, {"{5,x}", Vec2(5, 0)}, {"no braces", Vec2(0, 0)},
    };
    for (const Case& c : cases) EXPECT_EQ(WorldMapUILayer::parsePoint(c.text), c.point) << c.text;
}

TEST_F(WorldMapTest, TheCloudsNeverStartAndNeverPassThree) {
    openWorldMap();
    // Two seconds of ordinary running produce no cloud.
    frames(120);
    EXPECT_EQ(WorldMapUILayer::getInstance()->getCloudCount(), 0);
    // Called directly, the check does create clouds, and 200 calls are far more than the limit
    // allows, so the cap is really put to the test.
    for (int i = 0; i < 200; ++i) WorldMapUILayer::getInstance()->checkNewCloud(1.0f);
    EXPECT_LE(WorldMapUILayer::getInstance()->getCloudCount(), WorldMapUILayer::kMaxClouds);
    EXPECT_GT(WorldMapUILayer::getInstance()->getCloudCount(), 0);
}

}  // namespace
