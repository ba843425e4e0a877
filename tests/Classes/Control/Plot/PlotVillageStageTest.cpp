#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Controler/Village/VillageTestSupport.h"
#include "Control/Controler/Village/VillageNpcControler.h"
#include "Control/Controler/Village/VillagePlayerControler.h"
#include "Control/Plot/PlotVillageStage.h"

namespace {

// The story's map effects on the sample town, through the field map itself.
class PlotVillageStageTest : public villagetest::VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        enterMap(2000201);
        PlotVillageStage::install();
        stage = PlotMapStage::getStage();
        effects = static_cast<PlotVillageStage*>(stage)->getEffects();
    }
    void TearDown() override {
        PlotVillageStage::uninstall();
        VillageTest::TearDown();
    }
    PlotMapStage* stage = nullptr;
    PlotMapEffects* effects = nullptr;
};

TEST_F(PlotVillageStageTest, ActorsOfTheShownMapAreFoundByTypeAndId) {
    EXPECT_NE(stage->getVillageSprite(SpriteType_Player, 0), nullptr);
    ASSERT_NE(stage->getVillageSprite(SpriteType_Npc, 101), nullptr);
    EXPECT_EQ(stage->getVillageSprite(SpriteType_Npc, 999), nullptr);
    EXPECT_EQ(stage->getVillageSprite(SpriteType_Chest, 1), nullptr);
    EXPECT_EQ(stage->getMapId(), villagetest::kTown);
    EXPECT_EQ(stage->getPlayerTileCoord().x, map->getVillagePlayerControler()->getTileCoord().x);
}

TEST_F(PlotVillageStageTest, APlacedNpcRepliesAndAHiddenOneIsStoredInThePlayersFlags) {
    effects->spriteMoveToPosition(SpriteType_Npc, 101, 6, 5, 1.0f, 2, 0, false, true);
    engine::host::step();
    EXPECT_EQ(linesOf("PlotEventProcessEvent"), (std::vector<std::string>{"PlotEventProcessEvent toplace(2,101)"}));
    EXPECT_EQ(map->getNpcMap().at(101)->getTileCoord().x, 6);
    effects->setSpriteVisible(SpriteType_Npc, 101, 0);
    EXPECT_FALSE(map->getNpcMap().at(101)->isVisible());
    EXPECT_EQ(player->getNpcState(101), 0);
}

TEST_F(PlotVillageStageTest, ShakesMoveTheFieldMapAndEndWhereTheyBegan) {
    engine::Vec2 start = map->getPosition();
    effects->showScreenShake(1, 1);
    for (int i = 0; i < 30; ++i) engine::host::step();
    EXPECT_EQ(linesOf("PlotEventProcessEvent"), (std::vector<std::string>{"PlotEventProcessEvent screenshake()"}));
    EXPECT_NEAR(map->getPosition().y, start.y, 0.01f);
}

}  // namespace
