/*
 * Turns a rectangle object of the tile map into a place measured in tiles, which can then be asked
 * whether a tile lies in it or for a random tile inside it. Types 1 and 2 also get a sprite row,
 * tile data and a standing pose, and join the visibility pass; other types stay without a look.
 * The map must be current with its tile map loaded before initWithMapValue() runs, as pixels are
 * converted with its tile size.
 */
#include "Control/Village/VillageAreaSpriteControler.h"

#include <cmath>

#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapValues.h"
#include "Control/Village/VillageSpriteCache.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Random.h"

using engine::Vec2;
using namespace villagemap;

void VillageAreaSpriteControler::initSprite(int spriteId, int spriteType) {
    _spriteId = spriteId;
    _spriteType = spriteType;
}

void VillageAreaSpriteControler::visibleUpdate() {
    if (_type == 1 || _type == 2) VillageSpriteControler::visibleUpdate();
}

void VillageAreaSpriteControler::initWithMapValue(const engine::ValueMap& object, float x, float y) {
    auto* map = VillageMapControler::current();
    if (!map) return;
    auto w = object.find("width"), h = object.find("height");
    float width = w == object.end() ? 0 : w->second.asFloat();
    float height = h == object.end() ? 0 : h->second.asFloat();
    // The engine names an object's class "type"; an area without one is a plain area (0), said nothing of.
    _type = stringOr(object, "type", "").empty() ? 0 : intOr(object, "type", 0);
    setContentSize(engine::Size());
    setPosition(Vec2(x + width / 2, y + height / 2));
    engine::Size tile = map->getTileSize();
    Vec2 corner = map->tileCoordForPosition(Vec2(x + tile.width / 2, y + tile.height / 2));
    float tw = width / tile.width, th = height / tile.height;
    // Tile rows count downward while y runs upward, so the object's lower left corner lies in its
    // last row. With 32-pixel tiles, a height of 96 and a corner in row 10, th is 3 and the
    // rectangle starts at row 8, covering rows 8 to 10.
    _area = engine::Rect(corner.x, corner.y - th + 1, tw, th);
    if (_type == 1 || _type == 2) {
        _spriteId = 600000 + _type;
        _spriteData = PrototypeDataManager::getInstance()->getDataEntity<VillageSpriteData>("VillageSprite", _spriteId);
        setSpriteTileData(VillageSpriteTileDataControler::getInstance()->getVillageSpriteTileData(_spriteId));
        _scale = _spriteData ? _spriteData->getScale() : 1.f;
        VillageSpriteCache::getInstance()->addSprite(_spriteData);
        setSpriteContentSize();
        setActionState(ActionState_Stand, Face_Down);
    }
}

int VillageAreaSpriteControler::getAreaUId() const {
    switch (_type) {
        case 1: return 10191;
        case 2: return 10192;
        case 9: return 10199;
        default: return _spriteUId;
    }
}

bool VillageAreaSpriteControler::isTileCoordInArea(const Vec2& t) const {
    // The low edges belong to the area and the high ones do not, so two areas side by side share
    // no tile.
    return _area.getMinX() <= t.x && t.x < _area.getMaxX() && _area.getMinY() <= t.y && t.y < _area.getMaxY();
}

Vec2 VillageAreaSpriteControler::getRandomPosition() const {
    auto draw = [](float lo, float hi) {
        // An area one tile wide has hi equal to lo, and its only tile is returned without a draw.
        if (hi <= lo) return lo;
        return std::floor(engine::random(lo, hi));
    };
    return Vec2(draw(_area.getMinX(), _area.getMaxX() - 1), draw(_area.getMinY(), _area.getMaxY() - 1));
}
