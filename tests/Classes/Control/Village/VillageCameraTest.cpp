#include <gtest/gtest.h>

#include <algorithm>

#include "VillageMoveSupport.h"

using namespace villagetest;
using engine::Vec2;

namespace {
const std::string kScreenMove = "PlotEventProcessEvent screenmove()";

// The index among the actor layer's children: later draws on top.
int drawIndex(VillageMapControler* map, engine::Node* n) {
    const auto& c = map->getActorLayer()->getChildren();
    return int(std::find(c.begin(), c.end(), n) - c.begin());
}
}  // namespace

// A 100 x 50 field of 32-point tiles (3200 x 1600) on the 1280 x 720 screen.
class VillageCameraTest : public VillageMoveTest {
protected:
    void SetUp() override {
        VillageMoveTest::SetUp();
        loadGrid(std::vector<std::string>(50, std::string(100, '.')));
        noEncounters();
        place(Vec2(30, 25));  // the camera on him: (640, 360) - (976, 784 + 32)
        ASSERT_EQ(camera(), Vec2(-336, -456));
        recorder->clear();
    }
    Vec2 camera() const { return map->getTileMap()->getPosition(); }
};

TEST_F(VillageCameraTest, ATimedMoveRunsItsCourseWaitsAndGivesTheCameraBack) {
    // Ten tile widths to the right at speed 2: 0.5 s of moving, 0.5 s of waiting.
    map->setViewpoint(Vec2(40, 25), false, 2, false);
    EXPECT_FALSE(map->getIsViewpointFollow());
    engine::host::stepSeconds(0.25);
    EXPECT_NEAR(camera().x, -496, 12);
    EXPECT_EQ(camera().y, -456);
    engine::host::stepSeconds(0.25);
    engine::host::step();
    EXPECT_EQ(camera(), Vec2(-656, -456));
    engine::host::stepSeconds(0.4);
    EXPECT_TRUE(linesOf("PlotEventProcessEvent").empty());  // still waiting
    engine::host::stepSeconds(0.15);
    EXPECT_EQ(linesOf("PlotEventProcessEvent"), std::vector<std::string>{kScreenMove});
    EXPECT_TRUE(map->getIsViewpointFollow());
    engine::host::step();
    EXPECT_EQ(camera(), Vec2(-336, -456));  // back on the hero
}

TEST_F(VillageCameraTest, AHeldJumpStaysWhileTheHeroWalksAndASkippedMoveJumpsWithoutAReply) {
    map->setViewpoint(Vec2(60, 10), true, 0, false);  // speed 0: at once, with the reply
    Vec2 held = camera();
    EXPECT_EQ(held, Vec2(640 - 1936, 360 - 1240));  // held off the top edge
    EXPECT_EQ(linesOf("PlotEventProcessEvent"), std::vector<std::string>{kScreenMove});
    hero()->setPosition(map->positionForTileCoord(Vec2(35, 30)));
    engine::host::stepFrames(3);
    EXPECT_EQ(camera(), held);
    EXPECT_FALSE(map->getIsViewpointFollow());

    // A skipped move stops the one under way, jumps, and answers nothing.
    recorder->clear();
    map->setViewpoint(Vec2(90, 45), false, 1, false);
    engine::host::stepFrames(5);
    map->setViewpoint(Vec2(-1, -1), false, 1, true);  // back to the hero
    EXPECT_TRUE(map->getIsViewpointFollow());
    EXPECT_EQ(camera(), Vec2(640 - 1136, 360 - (1600 - 976 + 32)));
    engine::host::stepSeconds(3);
    EXPECT_TRUE(linesOf("PlotEventProcessEvent").empty());
}

class VillageDrawOrderTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        load(false);
    }
};

TEST_F(VillageDrawOrderTest, ActorsTakeTheirTileRowAndTheHeroTopsHisRow) {
    auto* hero = map->getVillagePlayerControler();
    auto* npc = map->getNpcMap().at(102);  // tile (9, 12)
    auto* rock = map->getSpriteTileMap().at(6);  // tile (10, 4), ordered once at arrival
    EXPECT_EQ(npc->getLocalZOrder(), 12);
    EXPECT_EQ(rock->getLocalZOrder(), 4);
    // In the NPC's row but higher on the screen than him: still drawn above.
    hero->setPosition(map->positionForTileCoord(Vec2(10, 12)) + Vec2(0, 10));
    engine::host::step();
    EXPECT_EQ(hero->getLocalZOrder(), 12);
    EXPECT_GT(drawIndex(map, hero), drawIndex(map, npc));
    hero->setPosition(map->positionForTileCoord(Vec2(10, 11)));
    engine::host::step();
    EXPECT_EQ(hero->getLocalZOrder(), 11);
    EXPECT_LT(drawIndex(map, hero), drawIndex(map, npc));
}

TEST_F(VillageDrawOrderTest, AnObstacleTurnsSeeThroughWhileTheHeroStandsOnItsArea) {
    auto* hero = map->getVillagePlayerControler();
    // The sample obstacles have no area tiles: the rock at (10, 4) gets the two
    // tiles below it, the hidden tile 5 at (5, 5) its own.
    auto* rock = map->getSpriteTileMap().at(6);
    auto* hidden = map->getSpriteTileMap().at(5);
    for (auto* t : {rock, hidden}) {
        auto* d = VillageSpriteTileData::create();
        ASSERT_TRUE(d->decode({{"x", engine::Value(0)}, {"y", engine::Value(0)},
                               {"areaInfo", engine::Value(t == rock ? "[[0,-1],[1,-1]]" : "[[0,0]]")}}));
        t->setSpriteTileData(d);
    }
    struct Step { Vec2 tile; int rock; };
    const Step walk[] = {{{9, 5}, 255}, {{10, 5}, 150}, {{11, 5}, 150}, {{12, 5}, 255}, {{10, 5}, 150}, {{5, 5}, 255}};
    for (const Step& s : walk) {
        SCOPED_TRACE(testing::Message() << s.tile.x << "," << s.tile.y);
        hero->setPosition(map->positionForTileCoord(s.tile));
        engine::host::step();
        EXPECT_EQ(rock->getOpacity(), s.rock);
        EXPECT_EQ(hidden->getOpacity(), 255);  // hidden: never see-through
    }
}
