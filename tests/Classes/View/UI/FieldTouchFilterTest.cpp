/*
 * Checks that a map change puts a touch filter on the map node, and that the end of the exit step
 * takes it off again.
 */
#include <gtest/gtest.h>

#include "Control/Village/VillageMapControler.h"
#include "UiTestSupport.h"
#include "View/GameServices.h"

// The field map asks for its touch filter through a hook the game's services fill in.
class FieldTouchFilterTest : public UiTest {
protected:
    void TearDown() override {
        removeGameServices();
        VillageMapControler::destroyInstance();
        UiTest::TearDown();
    }
};

TEST_F(FieldTouchFilterTest, AMapChangeHoldsTheSwallowingFilterUntilTheArrival) {
    // Must come before changeMap, which needs the hook filled to get its filter.
    installGameServices();
    auto* map = VillageMapControler::getInstance();
    scene->addChild(map);
    map->changeMap(2000301);
    auto* filter = map->getChildByName(VillageMapControler::kTouchFilterName);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->getKind(), "TouchFilterUILayer");
    map->toExitAniProcess();
    EXPECT_EQ(map->getChildByName(VillageMapControler::kTouchFilterName), nullptr);
}
