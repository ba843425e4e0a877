#pragma once
// Maps drawn as text ('#' a collide tile), the hero placed on a tile, and the
// field input layer over the map for touches through the engine's dispatch.
#include <string>
#include <vector>

#include "Control/Village/VillageControler.h"
#include "VillageTestSupport.h"
#include "engine/HostScene.h"

namespace villagetest {

inline std::string gridMapText(const std::vector<std::string>& rows, const std::string& objects = "") {
    int h = int(rows.size()), w = int(rows[0].size());
    std::string csv;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) csv += std::string(rows[y][x] == '#' ? "2" : "0") + (y == h - 1 && x == w - 1 ? "" : ",");
    std::string ws = std::to_string(w), hs = std::to_string(h);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" width=\"" + ws +
           "\" height=\"" + hs + "\" tilewidth=\"32\" tileheight=\"32\">\n"
           " <tileset firstgid=\"1\" name=\"village\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">\n"
           "  <image source=\"village_tiles.png\" width=\"128\" height=\"64\"/>\n"
           "  <tile id=\"1\"><properties><property name=\"collideTile\" type=\"int\" value=\"1\"/></properties></tile>\n"
           " </tileset>\n"
           " <layer id=\"1\" name=\"collideLayer\" width=\"" + ws + "\" height=\"" + hs + "\"><data encoding=\"csv\">\n" +
           csv + "\n</data></layer>\n <objectgroup id=\"2\" name=\"spriteTileLayer\"/>\n <objectgroup id=\"3\" name=\"spriteLayer\">" +
           objects + "</objectgroup>\n</map>\n";
}

class VillageMoveTest : public VillageTest {
protected:
    void TearDown() override {
        VillageControler::destroyInstance();
        VillageControler::hooks() = VillageControlerHooks();
        VillageTest::TearDown();
    }
    // The town (or a drawn map in its place), built and standing.
    void loadGrid(const std::vector<std::string>& rows, const std::string& objects = "") {
        overrideMapFile("village/map_20002.tmx", gridMapText(rows, objects));
        load(false);
    }
    // The shop map's row: no enemies, so long walks are never cut short.
    void noEncounters() {
        map->setMapData(PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", 20004));
        map->setEnemyAppearStepNum();
    }
    VillagePlayerControler* hero() const { return map->getVillagePlayerControler(); }
    void place(const engine::Vec2& t, int face = Face_Down) {
        hero()->setPosition(map->positionForTileCoord(t));
        hero()->setActionState(ActionState_Stand, face);
        map->setViewpointCenter();
    }
    // Steps until the hero stands (at most maxFrames), with the tiles it entered.
    std::vector<engine::Vec2> walkedTiles(int maxFrames = 2000) {
        std::vector<engine::Vec2> tiles;
        engine::Vec2 last = hero()->getTileCoord();
        for (int i = 0; i < maxFrames && hero()->getActionState() == ActionState_Walk; ++i) {
            engine::host::step();
            engine::Vec2 t = hero()->getTileCoord();
            if (t != last) tiles.push_back(last = t);
        }
        return tiles;
    }
    // The field input layer over the built map, in the given control type.
    VillageControler* inputLayer(int controlType) {
        map->retain();  // moved under the layer with its schedules kept
        map->removeFromParentAndCleanup(false);
        auto* layer = VillageControler::getInstance();
        scene->addChild(layer, VillageControler::kZOrder, VillageControler::kTag);
        map->release();
        layer->changeControlTypeProcess(controlType);
        return layer;
    }
    // A screen point over a tile's centre, through the camera.
    engine::Vec2 screenOf(const engine::Vec2& t) const {
        return map->getTileMap()->convertToWorldSpace(map->positionForTileCoord(t));
    }
};

}  // namespace villagetest
