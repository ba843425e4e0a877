// An area map file ("world_1.tmx", a TMX map whose object groups place the towns, decorations and
// exits) as the area map screen of a new game builds it: the player's town marked and centred, a drag
// over the map, taps on a grid over the screen, a scroll to the town, the close.
#include "FuzzTarget.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Hud/MapSelectUILayer.h"
#include "View/UI/Hud/VillageAreaMapUiLayer.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"

SM_FUZZ_TARGET(areamap) {
    fuzz::freshRuntime();
    // Area 1's row names this file; the scratch folder is searched before the sample's.
    fuzz::writeInput("world_1.tmx", data, size);
    fuzz::startNewGame();
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::host::step();

    auto* screen = VillageAreaMapUiLayer::getInstance();
    scene->addChild(screen->createUiLayer());
    screen->initAreaMapUi(1);
    screen->showPlayerIcon(101);
    screen->setMapCenter(101);
    engine::host::stepFrames(20);
    engine::host::drag(engine::Vec2(640, 360), engine::Vec2(300, 200), 6, 1);
    engine::host::stepFrames(4);
    for (float x : {160.f, 480.f, 800.f, 1120.f})
        for (float y : {120.f, 360.f, 600.f}) {
            engine::host::tap(x, y);
            engine::host::stepFrames(2);
            if (MapSelectUILayer::isInstance()) MapSelectUILayer::destroyInstance();
            if (!VillageAreaMapUiLayer::isInstance()) break;
        }
    if (VillageAreaMapUiLayer::isInstance()) {
        VillageAreaMapUiLayer::getInstance()->moveToMapCenter(101, false);
        engine::host::stepFrames(40);
        VillageAreaMapUiLayer::getInstance()->destroyUiLayer();
    }
    MapSelectUILayer::destroyInstance();
    TipsUiLayer::destroyInstance();
    fuzz::endGame();
    return 0;
}
