/*
 * Builds a scene around the WorldMapUILayer singleton: create gives an autoreleased scene or null,
 * and the destructor closes the layer if it still exists.
 */
#include "View/Scene/WorldMapScene.h"

#include "View/UI/Hud/WorldMapUILayer.h"
#include "engine/Physics.h"

WorldMapScene* WorldMapScene::create() {
    auto* scene = new WorldMapScene();
    if (!scene->initWorldMap()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool WorldMapScene::initWorldMap() {
    if (!engine::Scene::initWithPhysics()) return false;
    setName("WorldMapScene");
    // Zero gravity keeps physics bodies on the map from falling.
    if (auto* world = getPhysicsWorld()) world->setGravity(engine::Vec2(0, 0));
    addChild(WorldMapUILayer::getInstance()->createUiLayer());
    return true;
}

WorldMapScene::~WorldMapScene() {
    if (WorldMapUILayer::isInstance()) WorldMapUILayer::getInstance()->destroyUiLayer();
}
