// A field map as the game builds it: a whole TMX file with its object groups, optionally followed by
// a line "%%" and an obstacle-tile table ("spriteTile.json"), built through the loading steps one
// per frame, then taps on the spriteAtPosition road, walks to tapped points and a joystick walk.
#include <string>

#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageSpriteCache.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "FuzzTarget.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Random.h"

SM_FUZZ_TARGET(fieldmap) {
    fuzz::freshRuntime();
    static const bool tables = [] {
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        return true;
    }();
    (void)tables;
    engine::seedRandom(uint32_t(size));
    std::string input = fuzz::text(data, size), tiles;
    size_t cut = input.find("\n%%\n");
    if (cut != std::string::npos) {
        tiles = input.substr(cut + 4);
        input.resize(cut);
        fuzz::writeInput("spriteTile.json", reinterpret_cast<const uint8_t*>(tiles.data()), tiles.size());
    }
    engine::FileUtils::getInstance()->createDirectory(fuzz::scratch() + "village/");
    // The town's row names this file; the scratch folder is searched first.
    fuzz::writeInput("village/map_20002.tmx", reinterpret_cast<const uint8_t*>(input.data()), input.size());
    engine::FileUtils::getInstance()->addSearchPath("village/");

    auto* player = PlayerDataManager::create();
    player->retain();
    player->setSpriteId(100001);
    player->setCurMapId(20002);
    player->setCurPosition(engine::Vec2(176, 464));
    player->setCurFaceState(2);
    VillageMapControler::setPlayerRecord(player);
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::host::step();
    auto* map = VillageMapControler::getInstance();
    scene->addChild(map);
    for (int step = 1; step <= 6; ++step) {
        map->loadingMapProcess(step);
        engine::host::step();
    }
    // Taps where the actors and the map's corners are, as the field's input layer passes them on.
    const engine::Size px = map->getMapPixelSize();
    const engine::Vec2 points[] = {{16, 16}, {px.width / 2, px.height / 2}, {px.width - 8, px.height - 8},
                                   {176, 464}, {-40, px.height + 40}};
    int taps = 0;
    for (const auto& kv : map->getNpcMap()) {
        if (++taps > 4) break;
        map->spriteAtPosition(map->getTileMap() ? map->getTileMap()->convertToWorldSpace(kv.second->getPosition())
                                                : kv.second->getPosition());
        engine::host::stepFrames(5);
    }
    for (const engine::Vec2& p : points) {
        engine::Vec2 world = map->getTileMap() ? map->getTileMap()->convertToWorldSpace(p) : p;
        if (!map->spriteAtPosition(world)) map->playerMoveToPosition(world);
        engine::host::stepFrames(20);
        engine::logSink().clear();
    }
    for (int face = 1; face <= 4; ++face) {
        map->playerWalk(face);
        engine::host::stepFrames(10);
    }
    map->playerWalkEnd();
    engine::host::stepFrames(2);

    VillageMapControler::destroyInstance();
    VillageSpriteTileDataControler::destroyInstance();
    VillageMapControler::hooks() = VillageMapHooks();
    VillageMapControler::setPlayerRecord(nullptr);
    player->release();
    engine::host::step();
    return 0;
}
