/*
 * Checks how map actors walk, face, animate and borrow their display nodes. Walks are timed in
 * frames, so the tests step the engine by exact counts and read position, pose and the recorder's
 * replies afterwards. An actor's display node comes from a shared cache: it is handed back when
 * the actor is culled and fetched again when it returns, so tests on pools compare sizes before
 * and after. The fixture gives each test a hero standing on a known tile and an empty recorder.
 */
#include <gtest/gtest.h>

#include "VillageTestSupport.h"

using namespace villagetest;
using engine::Vec2;

// The hero on the town, standing on tile (5, 5).
class VillageSpriteTest : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        load(false);
        hero = map->getVillagePlayerControler();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the hero
        // without checking it.
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(hero->getTileCoord(), Vec2(5, 5));
        recorder->clear();
    }
    // Borrowed from the map. The pointer must not be used once a map change has begun to take the
    // old map down.
    VillagePlayerControler* hero = nullptr;
};

TEST_F(VillageSpriteTest, AWalkReachesEachTileOnTheFrameItsSpeedGives) {
    struct Case { int speed; int framesPerTile; };
    for (const Case& c : {Case{1, 12}, Case{2, 6}}) {
        SCOPED_TRACE(c.speed);
        hero->setPosition(map->positionForTileCoord(Vec2(5, 5)));
        recorder->clear();
        hero->moveToPosition(map->positionForTileCoord(Vec2(8, 5)), c.speed, 0, 0, 0);
        // The path has three tiles, (6, 5) to (8, 5); one has been taken off for the running step,
        // which leaves two.
        ASSERT_EQ(hero->getPathSteps().size(), 2u);  // the first step is already under way
        EXPECT_EQ(hero->getActionState(), ActionState_Walk);
        for (int t = 1; t <= 3; ++t) {
            Vec2 centre = map->positionForTileCoord(Vec2(5 + t, 5));
            // Checks both sides of the arrival. At speed 1 the hero is still more than 1 away
            // after frame 11 and on the centre after frame 12; at speed 2 the frames are 5 and 6.
            engine::host::stepFrames(c.framesPerTile - 1);
            EXPECT_GT(hero->getPosition().distance(centre), 1.f) << "tile " << t;
            engine::host::step();
            EXPECT_LT(hero->getPosition().distance(centre), 0.01f) << "tile " << t;
        }
        EXPECT_EQ(hero->getActionState(), ActionState_Stand);
        // The arrival face was given as 0, so the direction of the last step stays.
        EXPECT_EQ(hero->getFaceState(), Face_Right);
        EXPECT_EQ(linesOf("PlotEventProcessEvent"), std::vector<std::string>{"PlotEventProcessEvent toplace(1,0)"});
    }
}

TEST_F(VillageSpriteTest, APathGoesAroundWallsAndObstacles) {
    hero->setPosition(map->positionForTileCoord(Vec2(3, 5)));
    hero->moveToPosition(map->positionForTileCoord(Vec2(3, 2)), 1, Face_Down, 0, 0);
    std::vector<Vec2> visited{hero->getTileCoord()};
    // The cap only ends a walk that never stops: five steps of 12 frames need 60.
    for (int i = 0; i < 200 && hero->getActionState() == ActionState_Walk; ++i) {
        engine::host::step();
        if (visited.back() != hero->getTileCoord()) visited.push_back(hero->getTileCoord());
    }
    EXPECT_EQ(hero->getTileCoord(), Vec2(3, 2));
    // The last step leads right, from (2, 2) to (3, 2), so facing down can only come from the
    // argument.
    EXPECT_EQ(hero->getFaceState(), Face_Down);  // the arrival face
    for (const Vec2& t : visited) {
        EXPECT_FALSE(map->isSpriteTileAtTileCoord(t, hero)) << t.x << "," << t.y;
        EXPECT_FALSE(map->isCollideAtTileCoord(t, hero)) << t.x << "," << t.y;
    }
    // The start tile plus five steps. The straight way would take three, and passing the rock on
    // the left adds one step out and one back.
    EXPECT_EQ(visited.size(), 6u);  // round the rock at (3, 3)-(4, 3): 5 steps
}

TEST_F(VillageSpriteTest, SpeedZeroAndTheOwnTilePlaceAtOnceAndStillReply) {
    hero->moveToPosition(map->positionForTileCoord(Vec2(20, 10)), 0, Face_Up, 0, 0);
    EXPECT_EQ(hero->getTileCoord(), Vec2(20, 10));
    EXPECT_EQ(hero->getFaceState(), Face_Up);
    hero->moveToPosition(hero->getPosition(), 1, 0, 0, 0);
    // No frame has run, so both replies were sent from within the calls.
    EXPECT_EQ(linesOf("PlotEventProcessEvent"),
              (std::vector<std::string>{"PlotEventProcessEvent toplace(1,0)", "PlotEventProcessEvent toplace(1,0)"}));
}

TEST_F(VillageSpriteTest, AnUnreachableTargetEndsAtTheClosestTileOrStands) {
    // Inside the wall: the walk ends next to it.
    hero->moveToPosition(map->positionForTileCoord(Vec2(5, 0)), 1, 0, 0, 0);
    // Four tiles at 12 frames each take 48 frames; 72 leave some to spare.
    engine::host::stepFrames(12 * 6);
    EXPECT_EQ(hero->getTileCoord(), Vec2(5, 1));
    EXPECT_EQ(linesOf("PlotEventProcessEvent").size(), 1u);
}

TEST_F(VillageSpriteTest, StopWalkCancelsTheStepActionsAndStands) {
    hero->moveToPosition(map->positionForTileCoord(Vec2(8, 5)), 1, 0, 0, 0);
    // Five of the twelve frames a tile takes, so the hero is stopped between two tiles.
    engine::host::stepFrames(5);
    hero->stopWalk();
    EXPECT_TRUE(hero->getIsInterrupted());
    EXPECT_EQ(hero->getActionState(), ActionState_Stand);
    Vec2 at = hero->getPosition();
    // Long enough for the cancelled step to have finished, had its action still been running.
    engine::host::stepFrames(30);
    EXPECT_EQ(hero->getPosition(), at);
    // An interrupted walk sends no reply, unlike one that ends short of an unreachable target.
    EXPECT_TRUE(linesOf("PlotEventProcessEvent").empty());
}

TEST_F(VillageSpriteTest, PosesPlayTheirAnimationsAndRightMirrorsLeft) {
    auto* sk = dynamic_cast<engine::SkeletonAnimation*>(hero->getSprite());
    ASSERT_NE(sk, nullptr);
    EXPECT_EQ(sk->getSkin(), "pi_1");
    struct Case { int action, face; const char* animation; float scaleX; };
    // There are no separate animations for the right: the left ones are used with a scaleX of -1.
    // Walking up is mirrored as well.
    const Case cases[] = {
        {ActionState_Walk, Face_Right, "walkleft", -1}, {ActionState_Walk, Face_Up, "walkup", -1},
        {ActionState_Stand, Face_Left, "standleft", 1}, {ActionState_Stand, Face_Down, "standdown", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        hero->setActionState(c.action, c.face);
        EXPECT_EQ(hero->getCurrentAnimation(), c.animation);
        EXPECT_EQ(sk->getCurrent(0)->getAnimationName(), c.animation);
        EXPECT_EQ(sk->getScaleX(), c.scaleX);
    }
    // The same pose again does nothing, even after the animation was changed directly.
    sk->setAnimation(0, "stand", true);
    hero->setActionState(ActionState_Stand, Face_Down);
    // The check for a repeated pose goes by the stored action and face, not by what the skeleton
    // is playing, so "stand" stays.
    EXPECT_EQ(sk->getCurrent(0)->getAnimationName(), "stand");
}

TEST_F(VillageSpriteTest, FacesTowardsTilesAndReverse) {
    struct Case { Vec2 tile; int face; };
    // From (5, 5), tile (7, 7) is 2 away on both axes and the vertical one wins the tie. The
    // hero's own tile gives up.
    for (const Case& c : {Case{{8, 5}, Face_Right}, Case{{2, 5}, Face_Left}, Case{{5, 9}, Face_Down},
                          Case{{5, 1}, Face_Up}, Case{{7, 7}, Face_Down}, Case{{5, 5}, Face_Up}})
        EXPECT_EQ(hero->faceToPosition(c.tile), c.face) << c.tile.x << "," << c.tile.y;
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(VillageSpriteControler::reverseFace(VillageSpriteControler::reverseFace(f)), f);
    // Reversing twice would also hold if nothing were reversed, so one real pair is pinned down.
    EXPECT_EQ(VillageSpriteControler::reverseFace(Face_Left), Face_Right);
}

TEST_F(VillageSpriteTest, ALookWithoutRowOrRecordLogsAndHasNoSize) {
    engine::logSink().clear();
    auto* ghost = VillageNpcControler::create();
    ghost->initSprite(299999, SpriteType_Npc);
    EXPECT_TRUE(engine::logSink().contains("look 299999 has no \"VillageSprite\" row"));
    EXPECT_TRUE(engine::logSink().contains("look 299999 has no \"spriteTile.json\" record"));
    EXPECT_EQ(ghost->getContentSize(), engine::Size());
    // Without a look there is no node to show, and each of these calls has to cope with that.
    ghost->addSprite();
    ghost->visibleUpdate();
    ghost->setActionState(ActionState_Walk, Face_Left);
    EXPECT_EQ(ghost->getSprite(), nullptr);
    // With an empty size the actor does not even collide on its own tile.
    EXPECT_FALSE(ghost->isCollideAtTileCoord(ghost->getTileCoord()));
}

// ---- the display cache

TEST_F(VillageSpriteTest, CulledActorsGiveTheirNodesBackAndGetThemAgain) {
    auto* cache = VillageSpriteCache::getInstance();
    auto* npc = map->getNpcMap().at(104);  // shown, standing on tile (22, 14)
    ASSERT_NE(npc, nullptr);
    npc->setVisible(true);
    // Culling is run by hand, which makes the node's return to the pool visible without stepping a
    // frame.
    map->spriteVisibleUpdate();
    ASSERT_NE(npc->getSprite(), nullptr);
    // Other actors may use the same look, so the pool is compared with this size and not with a
    // fixed number.
    size_t pooled = cache->getPoolSize(200001);
    engine::Node* node = npc->getSprite();

    npc->setPosition(Vec2(5000, 5000));
    map->spriteVisibleUpdate();
    EXPECT_EQ(npc->getSprite(), nullptr);
    EXPECT_EQ(cache->getPoolSize(200001), pooled + 1);
    // The raw pointer is still good here because the pool now holds the node.
    EXPECT_EQ(node->getParent(), nullptr);

    npc->setPosition(map->positionForTileCoord(Vec2(22, 14)));
    map->spriteVisibleUpdate();
    ASSERT_NE(npc->getSprite(), nullptr);
    // One node went in and one came out. It need not be the same one, as the pool hands out its
    // oldest first.
    EXPECT_EQ(cache->getPoolSize(200001), pooled);
    EXPECT_EQ(npc->getCurrentAnimation(), "standleft");  // the pose replays on the node it got
}

TEST_F(VillageSpriteTest, APoolStopsGrowingPastItsCapAndBuildsOnDemand) {
    auto* cache = VillageSpriteCache::getInstance();
    cache->removeSprites();
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<VillageSpriteData>("VillageSprite", 500001);
    for (int i = 0; i < 60; ++i) cache->addSprite(row);
    // addSprite still adds at exactly the cap and stops beyond it, hence one more than the cap
    // after 60 calls.
    EXPECT_EQ(cache->getPoolSize(500001), VillageSpriteCache::kPoolCap + 1);
    std::vector<engine::Node*> taken;
    // Two more than the pool holds, so the last two have to be built on the spot.
    for (size_t i = 0; i < VillageSpriteCache::kPoolCap + 3; ++i) {
        engine::Node* n = cache->getSprite(row);
        ASSERT_NE(n, nullptr);
        // A taken node has left the pool, so the test needs its own reference until it gives the
        // node back.
        n->retain();
        taken.push_back(n);
    }
    EXPECT_EQ(cache->getPoolSize(500001), 0u);
    for (auto* n : taken) {
        cache->setSprite(row, n);
        n->release();
    }
    // Returned nodes are all accepted; the cap holds back addSprite but not setSprite.
    EXPECT_EQ(cache->getPoolSize(500001), VillageSpriteCache::kPoolCap + 3);
    // Nodes circulate: the first given back is the first taken.
    EXPECT_EQ(cache->getSprite(row), taken.front());
}

TEST_F(VillageSpriteTest, AMapChangeEmptiesThePools) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<VillageSpriteData>("VillageSprite", 100001);
    VillageSpriteCache::getInstance()->addSprite(row);
    // Makes sure there is something to empty, or the zero below would prove nothing.
    ASSERT_GT(VillageSpriteCache::getInstance()->getPoolSize(100001), 0u);
    map->changeMap(2000301);
    // Just step 0 is run, before later steps create actors that could use the cache again.
    map->loadingMapProcess(0);
    for (int id : {100001, 200001, 300001, 500001})
        EXPECT_EQ(VillageSpriteCache::getInstance()->getPoolSize(id), 0u) << id;
}

TEST_F(VillageSpriteTest, ASpiritLookHangsOneEffectPerEventKeyOnItsBone) {
    auto* spirit = VillageNpcControler::create();
    spirit->initSprite(220101, SpriteType_Npc);
    spirit->setPosition(map->positionForTileCoord(Vec2(14, 6)));
    // The spirit must be in the running scene for its skeleton to advance and fire events.
    map->getActorLayer()->addChild(spirit);
    spirit->addSprite();
    spirit->setActionState(ActionState_Stand, Face_Down);
    engine::host::stepSeconds(0.5);  // both events of "standdown" have fired
    // Two events but one effect: they share the key "head,5", made of the bone's name and the z
    // order, and the second adds nothing.
    ASSERT_EQ(spirit->getBoneEffects().size(), 1u);
    auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(spirit->getSprite());
    ASSERT_NE(skeleton, nullptr);
    engine::Node* effect = spirit->getBoneEffects().at("head,5");
    EXPECT_EQ(effect->getParent(), skeleton);
    EXPECT_EQ(effect->getLocalZOrder(), 5);
    auto* bone = skeleton->findBone("head");
    // A bone's world position is relative to its skeleton, so it fits directly as the position of
    // a child of that skeleton.
    EXPECT_EQ(effect->getPosition(), Vec2(bone->worldX, bone->worldY));
}

TEST_F(VillageSpriteTest, ActorsLowerOnTheMapDrawInFrontAfterEachFrame) {
    auto* npc = map->getNpcMap().at(102);  // tile (9, 12), below the hero
    EXPECT_GT(npc->getLocalZOrder(), hero->getLocalZOrder());
    hero->setPosition(map->positionForTileCoord(Vec2(9, 14)));
    // The draw order is brought up to date as a frame runs, so one has to pass after the hero
    // moves from row 5 to row 14, below the NPC on row 12.
    engine::host::step();
    EXPECT_GT(hero->getLocalZOrder(), npc->getLocalZOrder());
}
