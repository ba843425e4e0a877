// Tile maps (with the sample tileset beside them): layers, tiles, properties and objects.
#include "FuzzTarget.h"
#include "engine/TMXTiledMap.h"

SM_FUZZ_TARGET(tilemap) {
    fuzz::freshRuntime();
    fuzz::writeInput("fuzz.tmx", data, size);
    auto* map = engine::TMXTiledMap::create("fuzz.tmx");
    if (!map) return 0;
    const engine::Size s = map->getMapSize();
    for (auto* child : map->getChildren()) {
        auto* layer = dynamic_cast<engine::TMXLayer*>(child);
        if (!layer) continue;
        // The three points are the first tile, the last tile and one left of the map. With a map
        // width and height of 0 the second becomes (-1, -1), which is outside too.
        for (const engine::Vec2& p : {engine::Vec2(0, 0), engine::Vec2(s.width - 1, s.height - 1), engine::Vec2(-1, 3)}) {
            uint32_t flags = 0;
            // Whatever id the layer gives, even for the outside point, goes on to the property
            // lookup.
            map->getPropertiesForGID(int(layer->getTileGIDAt(p, &flags)));
        }
    }
    for (auto* group : map->getObjectGroups()) group->getObject("spawn");
    return 0;
}
