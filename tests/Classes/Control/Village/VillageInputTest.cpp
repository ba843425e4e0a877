/*
 * Drives the village input layer with simulated touches and checks what the hero does.
 * inputLayer(1) gives joystick control, where a touch shows the stick and its offset sets the
 * direction, and inputLayer(0) gives taps, where touching down starts a walk along a path. Stories
 * and battles switch the layer off and on through game events. Touches act at once, but the hero
 * moves only when frames are stepped or walkUpdate() is called.
 */
#include <gtest/gtest.h>

#include "Base/Event/BattleEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "VillageMoveSupport.h"

using namespace villagetest;
using engine::Vec2;

class VillageInputTest : public VillageMoveTest {
protected:
    // Ten by ten open tiles, 320 points a side.
    static std::vector<std::string> open10() {
        return std::vector<std::string>(10, "..........");
    }
};

TEST_F(VillageInputTest, TheJoystickGivesTheDirectionOfItsAngleWithoutADeadZone) {
    loadGrid(open10());
    place(Vec2(5, 5));
    auto* layer = inputLayer(1);
    const float r = layer->getJoystickRadius();
    ASSERT_GT(r, 0.f);
    struct Case { Vec2 offset; int dir; Vec2 knob; };
    const Case cases[] = {
        {{3 * r, 0}, Face_Right, {r, 0}},  // the knob stays on the rim
        {{-1, 0}, Face_Left, {-1, 0}},     // one point is enough
        {{0, 20}, Face_Up, {0, 20}},
        {{0, -20}, Face_Down, {0, -20}},
        {{5, 5}, Face_None, {5, 5}},       // exactly diagonal keeps the facing
    };
    Vec2 down(900, 300);  // open ground, away from every actor
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        engine::host::touchBegan(0, down.x, down.y);
        EXPECT_TRUE(layer->isJoystickVisible());
        int before = hero()->getFaceState();
        engine::host::touchMoved(0, down.x + c.offset.x, down.y + c.offset.y);
        EXPECT_EQ(layer->getDir(), c.dir);
        EXPECT_LT(layer->getKnobPosition().distance(down + c.knob), 0.01f);
        // Face_None is 0, so the diagonal case compares with the facing read before the move. He
        // walks in that case too.
        EXPECT_EQ(hero()->getFaceState(), c.dir ? c.dir : before);
        EXPECT_EQ(hero()->getActionState(), ActionState_Walk);
        engine::host::touchEnded(0, down.x + c.offset.x, down.y + c.offset.y);
        EXPECT_FALSE(layer->isJoystickVisible());
        EXPECT_EQ(hero()->getActionState(), ActionState_Stand);
        place(Vec2(5, 5));
    }
}

TEST_F(VillageInputTest, AJoystickWalkSlidesAroundAWallCornerIntoTheGap) {
    loadGrid({"..........", "..........", "..........", "####.#####", "..........", "..........", "..........",
              "..........", "..........", ".........."});
    place(Vec2(5, 5), Face_Up);
    hero()->setPosition(hero()->getPosition() - Vec2(3, 0));  // x 173, 3 left of the column's centre
    auto* layer = inputLayer(1);
    (void)layer;
    engine::host::touchBegan(0, 900, 300);
    // Forty points straight up, so the direction is Face_Up throughout; the sideways steps below
    // come from the wall, not from the stick.
    engine::host::touchMoved(0, 900, 340);
    ASSERT_EQ(hero()->getActionState(), ActionState_Walk);
    ASSERT_EQ(hero()->getFaceState(), Face_Up);
    // Up to the wall, then pushed back to row 4's centre and drawn 8 a frame to column 4.
    std::vector<float> xs;
    float rowCentre = map->positionForTileCoord(Vec2(4, 4)).y;
    // Row 2 lies beyond the wall in row 3. The limit of 40 frames ends the loop if he never gets
    // through.
    for (int i = 0; i < 40 && hero()->getTileCoord().y > 2; ++i) {
        engine::host::step();
        // Only changes of x are noted, so the frames spent walking straight up add nothing. Once
        // he slides, y must stay on the row's centre.
        if (xs.empty() || xs.back() != hero()->getPositionX()) {
            xs.push_back(hero()->getPositionX());
            if (xs.size() > 1) {
                EXPECT_FLOAT_EQ(hero()->getPositionY(), rowCentre) << "frame " << i;
            }
        }
    }
    // From 173 to the centre of column 4 at 144 are 29 points: three steps of 8, then the last 5,
    // so he doesn't overshoot.
    EXPECT_EQ(xs, (std::vector<float>{173, 165, 157, 149, 144}));
    EXPECT_EQ(hero()->getTileCoord(), Vec2(4, 2));  // through the gap
    // A cancelled touch ends the walk like an ended one.
    engine::host::touchCancelled(0, 900, 340);
    EXPECT_EQ(hero()->getActionState(), ActionState_Stand);
    Vec2 at = hero()->getPosition();
    engine::host::stepFrames(10);
    EXPECT_EQ(hero()->getPosition(), at);
}

TEST_F(VillageInputTest, TheJoystickStopsAtTheMapEdgeAndCapsLongFrames) {
    loadGrid(open10());
    place(Vec2(5, 5), Face_Right);
    map->playerWalk(Face_Right);
    // At 320 units a second, 0.2 s asks for 64. The cap of one tile keeps a slow frame from
    // carrying him past a tile unchecked.
    hero()->walkUpdate(0.2f);  // 64 units asked, 32 walked
    EXPECT_FLOAT_EQ(hero()->getPositionX(), map->positionForTileCoord(Vec2(5, 5)).x + 32);
    // Far more frames than the three tiles left need, so he pushes against the edge for most of
    // them and must rest on the last tile's centre.
    for (int i = 0; i < 200; ++i) engine::host::step();
    EXPECT_EQ(hero()->getTileCoord(), Vec2(9, 5));
    EXPECT_FLOAT_EQ(hero()->getPositionX(), map->positionForTileCoord(Vec2(9, 5)).x);
}

TEST_F(VillageInputTest, TapsWalkOnTouchDownOnlyAndMovesOrEndsDoNothing) {
    load(false);
    place(Vec2(5, 5));
    int folds = 0;
    VillageControler::hooks().foldButtons = [&folds] { ++folds; };
    auto* layer = inputLayer(0);
    Vec2 target = screenOf(Vec2(9, 5));
    engine::host::touchBegan(0, target.x, target.y);
    EXPECT_EQ(folds, 1);
    EXPECT_FALSE(layer->isJoystickVisible());
    // The finger slides about three tiles to the left and lifts there; the walk still goes to the
    // tile first touched.
    engine::host::touchMoved(0, target.x - 100, target.y);
    engine::host::touchEnded(0, target.x - 100, target.y);
    EXPECT_EQ(walkedTiles(), (std::vector<Vec2>{{6, 5}, {7, 5}, {8, 5}, {9, 5}}));
}

TEST_F(VillageInputTest, InputIsOffWhileAStoryRunsOrABattleStartsOutsideOne) {
    loadGrid(open10());
    place(Vec2(5, 5));
    auto* layer = inputLayer(1);
    auto running = [](bool on) { postGameEvent<PlotEventRunningEvent>([on](PlotEventRunningEvent* e) { e->setIsRunning(on); }); };
    engine::host::touchBegan(0, 900, 300);
    engine::host::touchMoved(0, 950, 300);
    running(true);  // the story hides the joystick; the rest of the touch is ignored
    EXPECT_FALSE(layer->isJoystickVisible());
    EXPECT_FALSE(layer->getIsTouchEnable());
    EXPECT_EQ(hero()->getActionState(), ActionState_Stand);
    engine::host::touchMoved(0, 990, 300);
    engine::host::touchEnded(0, 990, 300);
    EXPECT_EQ(hero()->getActionState(), ActionState_Stand);
    postGameEvent<ShowBattleStartEffectEvent>();  // a story's fight leaves input to the story
    // If the battle event had switched input off on its own account, it would still be off after
    // the story's end.
    running(false);
    EXPECT_TRUE(layer->getIsTouchEnable());
    postGameEvent<ShowBattleStartEffectEvent>();
    EXPECT_FALSE(layer->getIsTouchEnable());
    engine::host::touchBegan(0, 900, 300);
    EXPECT_FALSE(layer->isJoystickVisible());
    engine::host::touchEnded(0, 900, 300);
    // Outside a story the battle holds the input until this event gives it back.
    postGameEvent<BattleEndEvent>();
    EXPECT_TRUE(layer->getIsTouchEnable());
    // An unknown control type claims touches and does nothing.
    layer->changeControlTypeProcess(7);
    engine::host::touchBegan(0, 900, 300);
    EXPECT_FALSE(layer->isJoystickVisible());
    engine::host::touchEnded(0, 900, 300);
}

TEST_F(VillageInputTest, TheLayerRemovesOnlyItsOwnListenersWhenItGoes) {
    loadGrid(open10());
    inputLayer(1);
    int heard = 0;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* other = engine::EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed; the counter still shows that this listener was
    // asked.
    other->onTouchBegan = [&heard](engine::Touch*, engine::Event*) { ++heard; return false; };
    dispatcher->addEventListenerWithFixedPriority(other, 50);
    int stories = 0;
    int owner = 0;
    // The address of owner serves only as the key for removing the listener. It listens to the
    // same event type as the layer, so removal by type alone would take it away too.
    GameEvent::addGameEventListener(typeid(PlotEventRunningEvent), &owner, [&stories](engine::EventCustom*) { ++stories; });
    // Destroying the village takes the map with it, which is why the fixture's map pointer is
    // cleared at the end.
    VillageControler::destroyInstance();
    EXPECT_FALSE(VillageMapControler::isInstance());
    engine::host::touchBegan(0, 10, 10);
    engine::host::touchEnded(0, 10, 10);
    postGameEvent<PlotEventRunningEvent>([](PlotEventRunningEvent* e) { e->setIsRunning(true); });
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(stories, 1);
    // Both listeners refer to local variables and the dispatcher outlives the test, so they have
    // to go before it returns.
    GameEvent::removeGameEventListener(typeid(PlotEventRunningEvent), &owner);
    dispatcher->removeEventListener(other);
    map = nullptr;
}

TEST_F(VillageInputTest, AJoystickTouchOnAnNpcWalksThereWithoutAJoystick) {
    load(false);
    auto* npc = map->getNpcMap().begin()->second;
    ASSERT_NE(npc, nullptr);
    int folds = 0;
    VillageControler::hooks().foldButtons = [&folds] { ++folds; };
    auto* layer = inputLayer(1);
    // Actor positions are relative to the tile map, while touches need screen points.
    Vec2 at = map->getTileMap()->convertToWorldSpace(npc->getPosition());
    engine::host::touchBegan(0, at.x, at.y);
    EXPECT_FALSE(layer->isJoystickVisible());
    EXPECT_EQ(folds, 1);
    EXPECT_EQ(hero()->getTargetNpc(npc->getSpriteUId()), npc);
    // The layer is in joystick mode, yet the touch on the NPC switches the hero to a path walk
    // with that NPC as its target.
    EXPECT_EQ(hero()->getControlType(), VillagePlayerControler::ControlType_Path);
    engine::host::touchEnded(0, at.x, at.y);
}
