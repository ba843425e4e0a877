/*
 * Drives the engine's clipping, grid and physics pieces through their public calls with a headless
 * host that steps frames and taps points. The first two tests hang a tappable panel under a
 * clipping node or a waving grid and count taps to see that the wrapper does not block input. The
 * physics test builds bodies from polygons in a property list, hangs them on nodes and asks the
 * scene's world which shapes lie under a point. Frame steps matter throughout: references held by
 * the autorelease pool are let go only then, so reference counts and destruction are checked after
 * a step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/NodeGrid.h"
#include "engine/Physics.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

class ClippingPhysicsTest : public testenv::EngineTest {
protected:
    // The base fixture is set up first, then the widget hooks are reset, so no hook set by an
    // earlier test reaches this one.
    void SetUp() override {
        EngineTest::SetUp();
        ui::resetWidgetHooks();
    }
    // The listener keeps the bare pointer, so the counter behind taps must outlive the panel's
    // last tap.
    ui::Layout* touchPanel(float x, float y, float w, float h, int* taps) {
        auto* p = ui::Layout::create();
        p->setPosition(Vec2(x, y));
        p->setContentSize(Size(w, h));
        p->setTouchEnabled(true);
        p->addClickEventListener([taps](Ref*) { ++*taps; });
        return p;
    }
};

TEST_F(ClippingPhysicsTest, ClippingKeepsItsStencilAsideAndLetsTouchesThrough) {
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    host::step();

    auto* stencil = LayerColor::create(Color4B(0, 0, 0, 255), 10, 10);
    auto* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.05f);
    int taps = 0;
    clip->addChild(touchPanel(100, 100, 50, 50, &taps));
    scene->addChild(clip);
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_EQ(stencil->getParent(), nullptr);
    EXPECT_EQ(clip->getChildrenCount(), 1u);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);

    host::tap(120, 120);  // far outside the stencil, still hit
    EXPECT_EQ(taps, 1);

    // The test's own reference keeps the stencil alive for the last count, after both the pool and
    // the clip have let go.
    stencil->retain();
    host::step();  // the pool lets its reference go
    // The two left are the clip's and the test's; setStencil(nullptr) below must drop exactly the
    // clip's.
    EXPECT_EQ(stencil->getReferenceCount(), 2u);
    clip->setStencil(nullptr);
    EXPECT_EQ(stencil->getReferenceCount(), 1u);
    stencil->release();
}

TEST_F(ClippingPhysicsTest, WavesRunForEverInAGridAndAMovedPanelKeepsItsHandler) {
    struct Case { float duration; Size grid; unsigned waves; float amplitude; bool horizontal, vertical; };
    const Case cases[] = {{10.f, Size(16, 16), 8, 8.f, true, false}, {6.f, Size(10, 10), 5, 5.f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        auto* scene = Scene::create();
        auto* director = Director::getInstance();
        // The first case finds no running scene and starts one; the second must replace the scene
        // the first left running.
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        host::step();
        int taps = 0;
        auto* panel = touchPanel(0, 0, 200, 200, &taps);
        scene->addChild(panel);

        auto* grid = NodeGrid::create();
        grid->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Removing the panel drops its parent's reference, so this one holds it until the grid
        // takes it. Passing false skips the cleanup, which is how the panel moves with its state
        // whole.
        panel->retain();
        panel->removeFromParent(false);
        grid->addChild(panel);
        panel->release();
        scene->addChild(grid, -1);
        auto* waves = Waves::create(c.duration, c.grid, c.waves, c.amplitude, c.horizontal, c.vertical);
        grid->runAction(RepeatForever::create(waves));

        // Two durations at 60 frames a second and a little more: 1207 frames for the 10 second
        // case, 727 for the 6 second one. An action that ended after one or two rounds would be
        // gone by then.
        host::stepFrames(int(c.duration * 60) * 2 + 7);
        EXPECT_EQ(grid->getNumberOfRunningActions(), 1u);
        // No tag was given to the action, so it is found under the invalid tag; the casts rely on
        // it being the RepeatForever made above.
        auto* running = static_cast<RepeatForever*>(grid->getActionByTag(Action::INVALID_TAG));
        ASSERT_NE(running, nullptr);
        auto* inner = static_cast<Waves*>(running->getInnerAction());
        EXPECT_STREQ(inner->getKind(), "Waves");
        EXPECT_EQ(inner->getGridSize(), c.grid);
        EXPECT_EQ(inner->getWaves(), c.waves);
        EXPECT_FLOAT_EQ(inner->getAmplitude(), c.amplitude);
        EXPECT_EQ(inner->isHorizontal(), c.horizontal);
        EXPECT_EQ(inner->isVertical(), c.vertical);
        EXPECT_FLOAT_EQ(inner->getDuration(), c.duration);

        host::tap(50, 50);
        EXPECT_EQ(taps, 1);
    }
}

// The game reads points as whole numbers: "{12.7,30}" is (12, 30).
std::vector<Vec2> parsePolygon(const ValueVector& strings) {
    std::vector<Vec2> pts;
    for (const Value& v : strings) {
        std::string s = v.asString();
        size_t comma = s.find(',');
        // Each string must start with a brace and hold a comma. strtol stops at the first
        // character that is no digit, so "{12.7,30}" gives 12 at the dot and 30 at the closing
        // brace: cut, not rounded.
        pts.emplace_back(float(std::strtol(s.c_str() + 1, nullptr, 10)),
                         float(std::strtol(s.c_str() + comma + 1, nullptr, 10)));
    }
    return pts;
}

// Reads the first fixture only, and turns each of its polygons into one shape of a single body.
PhysicsBody* bodyFor(const ValueMap& bodies, int n) {
    const ValueMap& fixture =
        valueAt(valueAt(bodies, "worldMap_map_" + std::to_string(n)).asValueMap(), "fixtures").asValueVector()[0]
            .asValueMap();
    auto* body = PhysicsBody::create();
    for (const Value& poly : valueAt(fixture, "polygons").asValueVector()) {
        std::vector<Vec2> pts = parsePolygon(poly.asValueVector());
        body->addShape(PhysicsShapePolygon::create(pts.data(), int(pts.size()), PHYSICSBODY_MATERIAL_DEFAULT, Vec2()));
    }
    body->setGroup(-1);
    return body;
}

TEST_F(ClippingPhysicsTest, PointQueriesFindAreasByTheirNodesWhateverTheirVisibility) {
    auto* scene = Scene::createWithPhysics();
    ASSERT_NE(scene, nullptr);
    // This scene is never run by the Director, so the guard holds it through the frame step at the
    // end.
    RefGuard keepScene(scene);
    ASSERT_NE(scene->getPhysicsWorld(), nullptr);
    scene->getPhysicsWorld()->setGravity(Vec2(0, 0));
    EXPECT_EQ(scene->getPhysicsWorld()->getGravity(), Vec2(0, 0));
    EXPECT_EQ(Scene::create()->getPhysicsWorld(), nullptr);

    ValueMap plist = FileUtils::getInstance()->getValueMapFromFile("engine_sample/maps/WorldMapBodys.plist");
    // A reference into plist, which must therefore stay alive as long as bodies is used.
    const ValueMap& bodies = valueAt(plist, "bodies").asValueMap();
    auto* root = Node::create();
    root->setPosition(Vec2(100, 100));
    scene->addChild(root);
    // Area 1: the rectangle (0,0)-(100,50) at (0,0) of root, i.e. (100,100)-(200,150) in the scene.
    auto* area1 = Node::create();
    area1->setTag(1);
    area1->setPhysicsBody(bodyFor(bodies, 1));
    root->addChild(area1);
    // Area 2: the triangle (0,0),(40,0),(20,30) at (300,0) of root, doubled, and hidden.
    auto* area2 = Node::create();
    area2->setTag(2);
    area2->setPosition(Vec2(300, 0));
    area2->setScale(2);
    area2->setVisible(false);
    area2->setPhysicsBody(bodyFor(bodies, 2));
    root->addChild(area2);
    // Overlaps area 1, attached later.
    auto* area3 = Node::create();
    area3->setTag(3);
    area3->setPosition(Vec2(90, 40));
    area3->setPhysicsBody(bodyFor(bodies, 2));
    root->addChild(area3);

    EXPECT_GT(area1->getPhysicsBody()->getMass(), 0.f);
    EXPECT_EQ(area1->getPhysicsBody()->getGroup(), -1);
    EXPECT_EQ(area1->getPhysicsBody()->getNode(), area1);

    struct Case { Vec2 p; std::vector<int> tags; };
    // Tags are expected in the order the areas were attached. Area 3 starts at (190,140) in the
    // scene, and at y 145 its left edge is at about x 193.3, so (195,145) lies in it and in area
    // 1.
    const Case cases[] = {
        {Vec2(150, 125), {1}},      {Vec2(100, 100), {1}},  // corner counts
        {Vec2(200, 130), {1}},      {Vec2(201, 130), {}},   // "{100.7,0}" was cut to 100
        {Vec2(150, 151), {}},       {Vec2(440, 150), {2}},  // hidden and scaled: (400,100)-(480,100)-(440,160)
        {Vec2(440, 161), {}},       {Vec2(195, 145), {1, 3}},
    };
    PhysicsWorld* world = scene->getPhysicsWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        std::vector<int> tags;
        for (PhysicsShape* s : world->getShapes(c.p)) tags.push_back(s->getBody()->getNode()->getTag());
        EXPECT_EQ(tags, c.tags);
    }

    int calls = 0;
    // Two shapes lie at this point, so a count of one proves that the walk stopped.
    world->queryPoint([&](PhysicsWorld&, PhysicsShape&, void*) { return ++calls < 1; }, Vec2(195, 145), nullptr);
    EXPECT_EQ(calls, 1);  // false stops the walk

    // Out of the scene's tree, or destroyed: no longer found.
    area3->removeFromParent();
    EXPECT_EQ(world->getShapes(Vec2(195, 145)).size(), 1u);
    auto* other = Scene::createWithPhysics();
    RefGuard keepOther(other);
    area2->retain();
    area2->removeFromParent(false);
    other->addChild(area2);
    area2->release();
    EXPECT_TRUE(world->getShapes(Vec2(440, 150)).empty());
    // Now a child of the scene and not of root, area 2 loses root's (100,100): its doubled
    // triangle is (300,0), (380,0), (340,60), which holds (340,30).
    EXPECT_EQ(other->getPhysicsWorld()->getShapes(Vec2(340, 30)).size(), 1u);
    host::step();  // the removed area is destroyed with its body
    EXPECT_EQ(world->getShapes(Vec2(195, 145)).size(), 1u);
}

TEST_F(ClippingPhysicsTest, BadPolygonsAreRefusedWithALogLine) {
    // Two points enclose no area, so no shape is made, and the null that comes back may be handed
    // to addShape, which returns null in turn.
    Vec2 two[] = {Vec2(0, 0), Vec2(1, 1)};
    EXPECT_EQ(PhysicsShapePolygon::create(two, 2), nullptr);
    EXPECT_EQ(PhysicsBody::create()->addShape(nullptr), nullptr);
    EXPECT_TRUE(logSink().contains("physics"));
}

}  // namespace
