#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Value.h"
#include "engine/Vector.h"

namespace engine {

// Flip and rotation bits stored in the high end of a gid.
enum TMXTileFlags : uint32_t {
    kTMXTileHorizontalFlag = 0x80000000u,
    kTMXTileVerticalFlag = 0x40000000u,
    kTMXTileDiagonalFlag = 0x20000000u,
    kTMXTileRotatedHexagonalFlag = 0x10000000u,
    kTMXFlipedAll = 0xF0000000u,
    kTMXFlippedMask = 0x0FFFFFFFu,
};

// One tile layer: a node of the map's pixel size holding the gids; nothing is drawn.
class TMXLayer : public Node {
public:
    static TMXLayer* create(const std::string& name, const Size& layerSize, std::vector<uint32_t> tiles,
                            const Size& mapPixelSize);
    std::string getKind() const override { return "TMXLayer"; }
    const std::string& getLayerName() const { return _layerName; }
    // In tiles.
    const Size& getLayerSize() const { return _layerSize; }
    // x from the left, y from the top; out of range gives 0. The flip bits are
    // masked off the result and reported through flags.
    uint32_t getTileGIDAt(const Vec2& tile, uint32_t* flags = nullptr) const;
    const ValueMap& getProperties() const { return _properties; }
    Value getProperty(const std::string& name) const;
    void setProperties(const ValueMap& p) { _properties = p; }

private:
    std::string _layerName;
    Size _layerSize;
    std::vector<uint32_t> _tiles;  // raw, row by row from the top
    ValueMap _properties;
};

// An object group is data, not a node.
class TMXObjectGroup : public Ref {
public:
    static TMXObjectGroup* create(const std::string& name);
    const std::string& getGroupName() const { return _groupName; }
    // ValueMap per object, in file order.
    const ValueVector& getObjects() const { return _objects; }
    ValueVector& getObjects() { return _objects; }
    // The first object of that name; empty when none.
    ValueMap getObject(const std::string& name) const;
    const ValueMap& getProperties() const { return _properties; }
    ValueMap& getProperties() { return _properties; }
    Value getProperty(const std::string& name) const;

private:
    std::string _groupName;
    ValueVector _objects;
    ValueMap _properties;
};

// Orthogonal TMX map. Tile layers are children (z and tag = index among the tile layers).
class TMXTiledMap : public Node {
public:
    // Null and a log line when the file is missing or not a usable map.
    static TMXTiledMap* create(const std::string& tmxFile);
    bool initWithTMXFile(const std::string& tmxFile);
    std::string getKind() const override { return "TMXTiledMap"; }

    const Size& getMapSize() const { return _mapSize; }
    const Size& getTileSize() const { return _tileSize; }
    const ValueMap& getProperties() const { return _properties; }
    Value getProperty(const std::string& name) const;
    // Per-tile properties of a tileset; empty when none. Flip bits are ignored.
    ValueMap getPropertiesForGID(int gid) const;
    // Every tile's properties that has some, by gid.
    const std::map<uint32_t, ValueMap>& getTileProperties() const { return _tileProperties; }

    TMXLayer* getLayer(const std::string& name) const;
    TMXObjectGroup* getObjectGroup(const std::string& name) const;
    const Vector<TMXObjectGroup*>& getObjectGroups() const { return _objectGroups; }

private:
    Size _mapSize;
    Size _tileSize;
    ValueMap _properties;
    std::map<uint32_t, ValueMap> _tileProperties;
    Vector<TMXLayer*> _layers;  // kept so a reparented layer is still found
    Vector<TMXObjectGroup*> _objectGroups;
};

}  // namespace engine
