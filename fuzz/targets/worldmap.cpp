// A world map shape file ("WorldMapBodys.plist", the polygons of each area's touch body) as the world
// map scene of a new game reads it: the screen built on its physics scene, then taps on a grid over
// the screen, each reaching an area's body or none.
#include "Control/Village/VillageMapScreenControlers.h"
#include "FuzzTarget.h"
#include "View/Scene/WorldMapScene.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "View/UI/Hud/WorldMapUILayer.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"

SM_FUZZ_TARGET(worldmap) {
    fuzz::freshRuntime();
    // The scratch folder is searched first.
    fuzz::writeInput(WorldMapUILayer::kBodiesFile, data, size);
    fuzz::startNewGame();
    auto* director = engine::Director::getInstance();
    if (auto* scene = WorldMapScene::create()) director->runWithScene(scene);
    engine::host::stepFrames(20);
    for (int area = 0; area <= 3; ++area) WorldMapUILayer::getInstance()->getWorldMapBodyWithIndex(area);
    for (float x : {100.f, 340.f, 640.f, 940.f, 1180.f})
        for (float y : {80.f, 360.f, 640.f}) {
            engine::host::tap(x, y);
            engine::host::stepFrames(2);
        }
    director->replaceScene(engine::Scene::create());
    engine::host::step();
    WorldMapUILayer::destroyInstance();
    VillageAreaMapUiLayer::destroyInstance();
    VillageAreaMapControler::destroyInstance();
    TipsUiLayer::destroyInstance();
    fuzz::endGame();
    return 0;
}
