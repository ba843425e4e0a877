/*
 * Supplies the headless side of the battle screens: a scene and a field node with a "center"
 * child, both built on first use and held by a retain until destroyBattleScene. battleScreens()
 * returns the registered object or a static fallback, so its callers need no null check.
 */
#include "Control/Battle/BattleScreens.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace {
BattleScreens* g_screens = nullptr;

// A skeleton with no file behind it: every movement asked of it ends at once.
class EmptySkeleton : public engine::SkeletonAnimation {};
}  // namespace

BattleScreens* battleScreens() {
    static BattleScreens headless;
    return g_screens ? g_screens : &headless;
}

void setBattleScreens(BattleScreens* screens) { g_screens = screens; }
bool battleScreensInstalled() { return g_screens != nullptr; }

engine::Node* BattleScreens::getBattleScene() {
    if (!_scene) {
        _scene = engine::Scene::create();
        _scene->retain();
    }
    return _scene;
}

void BattleScreens::pushBattleScene() {
    engine::Director::getInstance()->pushScene(static_cast<engine::Scene*>(getBattleScene()));
}

void BattleScreens::popBattleScene() {
    auto* d = engine::Director::getInstance();
    // A scene pushed on top of the battle is left alone; only a running battle scene is popped.
    if (_scene && d->getRunningScene() == _scene) d->popScene();
}

void BattleScreens::destroyBattleScene() {
    // Both pointers go back to null, so the next request builds a fresh scene or field.
    if (_field) {
        _field->removeFromParent();
        _field->release();
        _field = nullptr;
    }
    if (_scene) {
        _scene->release();
        _scene = nullptr;
    }
}

engine::Node* BattleScreens::createFieldLayer() {
    if (!_field) {
        _field = engine::Node::create();
        _field->retain();
        _field->addChild(engine::Node::create(), 0, "center");
    }
    return _field;
}

engine::Node* BattleScreens::getCenter() {
    return createFieldLayer()->getChildByName("center");
}

engine::SkeletonAnimation* BattleScreens::createSkeleton(const std::string& file) {
    // Without the skeleton files the caller still gets an object it can animate and retain.
    if (auto* s = engine::SkeletonAnimation::createWithJsonFile(file + ".json", file + ".atlas")) return s;
    engine::log("battle: no skeleton \"%s\", the fighter stands without one", file.c_str());
    auto* s = new EmptySkeleton();
    s->autorelease();
    return s;
}
