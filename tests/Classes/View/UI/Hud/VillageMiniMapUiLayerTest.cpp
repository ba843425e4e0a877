// The mini map on the sample town and on a large map of the test's own: a
// cell per tile, a marker per actor following it, the window kept on the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../Control/Village/VillageTestSupport.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Village/VillageMiniMapSprite.h"
#include "View/UI/Hud/VillageMiniMapUiLayer.h"
#include "engine/Sprite.h"

namespace {

using engine::Vec2;

// Fixture for the mini map, built by hand on a loaded map without the booted game. The helpers
// turn nodes into plain values, such as a cell number or a picture name, that the case tables can
// compare.
class MiniMapTest : public villagetest::VillageTest {
protected:
    void SetUp() override {
        villagetest::VillageTest::SetUp();
        // The pictures are asked for by bare names such as taskIcon19.png, so their folder has to
        // be on the search path.
        engine::FileUtils::getInstance()->addSearchPath("ui/");
    }
    void TearDown() override {
        // The layer is a singleton and would otherwise live on into the next test; it goes before
        // the base fixture clears the map and scene under it.
        VillageMiniMapUiLayer::destroyInstance();
        villagetest::VillageTest::TearDown();
    }
    // The order matters: the map is loaded first, then the layer joins the scene, and
    // initMiniMapUi() comes last because it fills the layer from the loaded map.
    VillageMiniMapUiLayer* build() {
        load(false);
        VillageMiniMapUiLayer* mini = VillageMiniMapUiLayer::getInstance();
        scene->addChild(mini->createUiLayer());
        mini->initMiniMapUi();
        return mini;
    }
    // Tiles are numbered row by row, so tile (5, 5) on a map 20 wide has index 5 + 5 * 20 = 105.
    static int indexOf(int x, int y) { return x + y * int(VillageMapControler::current()->getMapSize().width); }
    // Tells which cell picture is shown by where its rectangle starts in the texture: a start of
    // three strides is cell 3. A tile without a sprite gives -1, which no case expects.
    static int cellAt(VillageMiniMapUiLayer* mini, int index) {
        engine::Sprite* cell = mini->getCell(index);
        return cell ? int(cell->getTextureRect().origin.x) / VillageMiniMapSprite::kCellStride : -1;
    }
    // Passes a missing actor on as a null marker, so the test fails on its own assert instead of
    // crashing.
    static VillageMiniMapSprite* markerOf(VillageSpriteControler* actor) { return actor ? actor->getMiniSprite() : nullptr; }
    // Gives an empty string both for a null node and for one that is not a sprite.
    static std::string textureOf(engine::Node* n) {
        auto* s = dynamic_cast<engine::Sprite*>(n);
        return s ? s->getTextureFile() : std::string();
    }
};

TEST_F(MiniMapTest, EachTileGetsTheCellOfWhatItHolds) {
    VillageMiniMapUiLayer* mini = build();
    // begin() below may only be read if the sample has at least one obstacle.
    ASSERT_FALSE(map->getSpriteCollideTiles().empty());
    const int obstacle = map->getSpriteCollideTiles().begin()->first;
    struct Case {
        const char* what;
        int index, cell;
    } cases[] = {
        {"free ground", indexOf(5, 5), 0},
        {"the border, collide value 1", indexOf(0, 0), 1},
        {"a collide value 3", indexOf(15, 15), 3},
        {"a collide property of 0", indexOf(16, 15), 0},
        {"under an obstacle", obstacle, 4},
    };
    // Cells 0, 1 and 3 equal the collide value of the tile, and a property of 0 looks like free
    // ground. Cell 4 stands for an obstacle whatever value lies beneath it.
    for (const Case& c : cases) EXPECT_EQ(cellAt(mini, c.index), c.cell) << c.what;
    EXPECT_EQ(mini->getCellCount(), int(map->getMapSize().width * map->getMapSize().height));
    engine::Sprite* free = mini->getCell(indexOf(5, 5));
    // The mini map is drawn at a tenth of the field's scale, in the position as well as in the
    // size of a cell.
    EXPECT_EQ(free->getPosition(), map->positionForTileCoord(Vec2(5, 5)) * 0.1f);
    EXPECT_FLOAT_EQ(free->getTextureRect().size.width, map->getTileSize().width * 0.1f);

    // The obstacle is drawn before the collide value; a freed tile shows the ground again.
    map->setCollideTile(obstacle, 1);
    // The tile now has a collide value of 1 as well, yet the refresh must keep cell 4.
    mini->refreshCollideSprite({obstacle});
    EXPECT_EQ(cellAt(mini, obstacle), 4);
    // The obstacle is taken off the map before the event is posted, as the layer looks the tile up
    // again when it hears of it. No refresh is called and no frame is run, so the event alone must
    // bring the cell to 1.
    map->removeSpriteCollideTile(obstacle);
    postGameEvent<VillageSpriteTileRemoveCollideEvent>(
        [&](VillageSpriteTileRemoveCollideEvent* e) { e->setCollideTileIndex({obstacle}); });
    EXPECT_EQ(cellAt(mini, obstacle), 1);
}

TEST_F(MiniMapTest, ExitsAndEventAreasShowWhereTheyLead) {
    build();
    struct ExitCase {
        int exitId, region;
    } exits[] = {
        {2000201, 48},  // east into the wild's area
        {2000202, 48},  // the fork, both ways out of the area
        {2000221, 40},  // the shop, in the town's area
        {1, 40},        // the fly list
    };
    // An exit's marker is a stretched frame, so the picture is told by where the inner sprite's
    // rectangle starts: 48 for exits leading out of the area, 40 for those staying inside it and
    // for the fly list.
    for (const ExitCase& c : exits) {
        VillageMiniMapSprite* marker = markerOf(map->getExit(c.exitId));
        ASSERT_NE(marker, nullptr) << c.exitId;
        auto* frame = dynamic_cast<engine::Scale9Sprite*>(marker->getMarkerImage());
        ASSERT_NE(frame, nullptr) << c.exitId;
        EXPECT_EQ(int(frame->getSprite()->getTextureRect().origin.x), c.region) << c.exitId;
    }
    auto* frame = dynamic_cast<engine::Scale9Sprite*>(markerOf(map->getExit(2000201))->getMarkerImage());
    // The frame is stretched to the size of its exit: this one is two tiles high, at a tenth of
    // the scale.
    EXPECT_FLOAT_EQ(frame->getContentSize().height, 2 * map->getTileSize().height * 0.1f);

    struct AreaCase {
        int areaId;
        std::string picture;
    } areas[] = {{2, "cundangdianIcon.png"}, {4, "mingxiangdianIcon.png"}, {3, "face2_6.png"}, {1, ""}};
    // Area 1 has a marker but no picture, which the empty name stands for; a missing marker would
    // already fail at the assert.
    for (const AreaCase& c : areas) {
        VillageMiniMapSprite* marker = markerOf(map->getArea(c.areaId));
        ASSERT_NE(marker, nullptr) << c.areaId;
        EXPECT_EQ(textureOf(marker->getMarkerImage()), c.picture) << c.areaId;
    }
}

TEST_F(MiniMapTest, MarkersFollowTheirActorsPlaceVisibilityAndIcons) {
    build();
    VillagePlayerControler* hero = map->getVillagePlayerControler();
    ASSERT_NE(markerOf(hero), nullptr);
    // The marker follows within the call itself, without a frame: (400, 300) on the field becomes
    // (40, 30).
    hero->setPosition(Vec2(400, 300));
    EXPECT_EQ(markerOf(hero)->getPosition(), Vec2(40, 30));

    VillageNpcControler* npc = map->getNpc(101);
    ASSERT_NE(npc, nullptr);
    // Kept for the whole test, which also shows that changes to the actor update the same marker
    // instead of replacing it.
    VillageMiniMapSprite* marker = markerOf(npc);
    npc->setVisible(false);
    EXPECT_FALSE(marker->isVisible());
    npc->setVisible(true);
    EXPECT_TRUE(marker->isVisible());
    // The last argument picks the picture, here taskIcon19.png. The first three name the task
    // entry, and removal needs just those.
    npc->addTaskIcon(TaskType_Main, 7, 2, 19);
    ASSERT_NE(marker->getTaskIcon(), nullptr);
    EXPECT_EQ(textureOf(marker->getTaskIcon()), "taskIcon19.png");
    npc->removeTaskIcon(TaskType_Main, 7, 2);
    EXPECT_EQ(marker->getTaskIcon(), nullptr);

    // The NPC waiting for his fight carries the face 8.
    VillageMiniMapSprite* fighter = markerOf(map->getNpc(104));
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(fighter->getFaceIcon(), nullptr);
    EXPECT_EQ(textureOf(fighter->getFaceIcon()), "face2_8.png");
    // A face of 0 means none, so the icon is removed.
    fighter->showDefaultFaceIcon(0);
    EXPECT_EQ(fighter->getFaceIcon(), nullptr);
}

// A map of 200 x 200 tiles, ten times the window.
class LargeMiniMapTest : public MiniMapTest {
protected:
    // Writes a map with an empty collide layer and no actors in the file, big enough to scroll on
    // both axes. It replaces the town's file before build() loads it.
    void SetUp() override {
        MiniMapTest::SetUp();
        std::string tmx =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"200\" height=\"200\" "
            "tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
            " <tileset firstgid=\"1\" name=\"village\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">\n"
            "  <image source=\"village_tiles.png\" width=\"128\" height=\"64\"/>\n"
            " </tileset>\n"
            " <layer id=\"1\" name=\"collideLayer\" width=\"200\" height=\"200\"><data encoding=\"csv\">\n";
        // Writes 40000 zeros, with no comma after the last, so the number of values matches the
        // layer's size.
        for (int i = 0; i < 200 * 200; ++i) tmx += i + 1 < 200 * 200 ? "0," : "0";
        tmx += "\n</data></layer>\n</map>\n";
        overrideMapFile("village/map_20002.tmx", tmx);
    }
};

TEST_F(LargeMiniMapTest, TheWindowStaysOnTheMapInWholeNumbers) {
    VillageMiniMapUiLayer* mini = build();
    // The numbers in the table rest on these sizes: 200 tiles of 32 make 6400, or 640 at a tenth.
    ASSERT_EQ(mini->getViewSize(), engine::Size(180, 160));
    ASSERT_EQ(mini->getMapSize(), engine::Size(640, 640));
    struct Case {
        const char* what;
        Vec2 centre, content;
    } cases[] = {
        {"bottom-left corner", Vec2(0, 0), Vec2(0, 0)},
        {"just inside half the window", Vec2(89.9f, 79.9f), Vec2(0, 0)},
        {"fractions truncated", Vec2(123.9f, 500.5f), Vec2(-33, -420)},
        {"top-right corner", Vec2(639, 639), Vec2(-460, -480)},
        {"right edge only", Vec2(600, 200), Vec2(-460, -120)},
    };
    // The content sits at half the window (90, 80) minus the centre, with the centre first held to
    // 90..550 and 80..560. For (123.9, 500.5) that is -33.9 and -420.5, cut to -33 and -420; the
    // corner (639, 639) is held to (550, 560) and gives (-460, -480).
    for (const Case& c : cases) {
        mini->setViewpointCenter(c.centre);
        EXPECT_EQ(mini->getContentLayer()->getPosition(), c.content) << c.what;
    }
    // Each frame the window follows the player and the frame the camera.
    map->getVillagePlayerControler()->setPosition(Vec2(3000, 2000));
    // The player at (3000, 2000) is at (300, 200) on the mini map, so the content lands on (-210,
    // -120), clear of the limits. The view frame moves opposite to the field map, at a tenth of
    // its offset.
    mini->update();
    EXPECT_EQ(mini->getContentLayer()->getPosition(), Vec2(90 - 300, 80 - 200));
    EXPECT_EQ(mini->getViewFrame()->getPosition(), Vec2() - map->getMapPosition() * 0.1f);
}

TEST_F(MiniMapTest, AMapSmallerThanTheWindowNeverScrolls) {
    VillageMiniMapUiLayer* mini = build();
    // The window shrinks to the map's size, which leaves no room to scroll; even a centre far off
    // the map must keep the content at zero.
    EXPECT_EQ(mini->getViewSize(), mini->getMapSize());
    for (Vec2 c : {Vec2(0, 0), Vec2(50, 30), Vec2(900, 900)}) {
        mini->setViewpointCenter(c);
        EXPECT_EQ(mini->getContentLayer()->getPosition(), Vec2(0, 0));
    }
}

}  // namespace
