/*
 * Builds an exit from its tile map object and decides where the hero goes from it.
 * initWithMapValue() reads the destinations, works out the tile rectangle and hangs a row of
 * marker sprites on the parent layer; animation and scale calls are passed on to these markers.
 * initSprite() has to run first, since without its sprite row no marker is made. pushToExitEvent()
 * tells the plots, then changes the map or asks for a choice, and changeMap() turns to the world
 * map when the destination has no row.
 */
#include "Control/Village/VillageExitControler.h"

#include <sstream>

#include "Base/Event/PlotEvents.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapValues.h"
#include "Control/Village/VillageSpriteCache.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"
#include "engine/Skeleton.h"

using engine::Vec2;
using namespace villagemap;

VillageExitControler::~VillageExitControler() {
    // The markers belong to the parent layer; only the reference taken for this list is given back
    // here.
    for (auto* m : _markers) m->release();
}

void VillageExitControler::initSprite(int spriteId, int spriteType) {
    _spriteType = spriteType;
    _spriteId = spriteId;
    _spriteData = PrototypeDataManager::getInstance()->getDataEntity<VillageSpriteData>("VillageSprite", spriteId);
    setSpriteTileData(VillageSpriteTileDataControler::getInstance()->getVillageSpriteTileData(spriteId));
    if (!_spriteData) engine::log("exit look %d has no \"VillageSprite\" row, no markers", spriteId);
    _scale = _spriteData ? _spriteData->getScale() : 1.f;
}

bool VillageExitControler::isToOtherArea() const {
    auto* map = VillageMapControler::current();
    if (!map) return false;
    int own = map->getParentAreaId(map->getMapId());
    // An exit without a list is judged by its single destination. An exit id divided by 100 is its
    // map id: 10203 lies on map 102. Ids of 0 or less are passed over.
    std::vector<int> targets = _toExits;
    if (targets.empty()) targets.push_back(_toExitId);
    for (int to : targets)
        if (to > 0 && map->getParentAreaId(to / 100) != own) return true;
    return false;
}

bool VillageExitControler::initWithMapValue(const engine::ValueMap& object, float x, float y,
                                            engine::Node* parentLayer) {
    auto* map = VillageMapControler::current();
    if (!map) return false;
    auto w = object.find("width"), h = object.find("height");
    float width = w == object.end() ? 0 : w->second.asFloat();
    float height = h == object.end() ? 0 : h->second.asFloat();
    int exitId = nameId(object);
    setSpriteUId(exitId);
    int face = intOr(object, "face", 0);
    if (has(object, "toExit")) {
        _toExitId = intOr(object, "toExit", 0);
    } else if (has(object, "toExits")) {
        std::stringstream ss(object.at("toExits").asString());
        std::string part;
        // Empty pieces are skipped and a piece that is no plain id is reported and left out, so
        // "10101,,x" yields the one destination 10101.
        while (std::getline(ss, part, ',')) {
            if (part.empty()) continue;
            if (plainId(part)) _toExits.push_back(leadingInt(part));
            else tellDamaged(engine::formatLine("map %d: exit %d: \"toExits\" holds \"%s\", no exit id; left out",
                                                map->getMapId(), exitId, part.c_str()));
        }
        _toExitId = exitId;
    }
    _aniSpriteId = intOr(object, "aniSpriteId", 0);
    engine::Size tile = map->getTileSize();
    setContentSize(engine::Size(width, height));
    _exitSize = engine::Size(width / tile.width, height / tile.height);
    setPosition(Vec2(x + width / 2, y + height / 2));
    Vec2 corner = map->tileCoordForPosition(Vec2(x + tile.width / 2, y + tile.height / 2));
    float tw = width / tile.width, th = height / tile.height;
    // Rows count downward from the top of the map, so the first row is found by going up from the
    // lower corner: an exit 3 tiles wide and 1 high at corner (4, 9) covers row 9 alone.
    _area = engine::Rect(corner.x, corner.y - th + 1, tw, th);
    // One marker every two tiles along the exit, never more than the map's own side holds.
    float span = 0, side = 0;
    Vec2 step;
    engine::Size mapTiles = map->getMapSize();
    if (face == Face_Up || face == Face_Down) {
        span = _exitSize.width;
        side = mapTiles.width;
        step = Vec2(2 * tile.width, 0);
    } else if (face == Face_Left || face == Face_Right) {
        span = _exitSize.height;
        side = mapTiles.height;
        step = Vec2(0, 2 * tile.height);
    }
    // Written as a negation so that a NaN span also lands here and is replaced before the cast to
    // int below.
    if (!(span <= side)) {
        villagemap::tellDamaged(engine::formatLine(
            "map %d: exit %d spans %g tiles, more than the map's %g; its markers stop at the map's side",
            map->getMapId(), exitId, double(span), double(side)));
        span = side;
    }
    int n = span > 0 ? int(span) : 0;
    // Half the span in whole numbers, but at least one marker. A span of 6 gives n = 3 and a start
    // of -1 step, so the markers stand at -1, 0 and 1 steps, 64 pixels apart with 32-pixel tiles.
    // A span of 1, or a face outside the four directions, gives one marker at offset 0.
    n = std::max(1, n / 2);
    Vec2 start = step * ((1.f - float(n)) / 2.f);
    for (int i = 0; parentLayer && _spriteData && i < n; ++i) {
        engine::Node* marker = VillageSpriteCache::createSprite(_spriteData);
        if (!marker) break;
        Vec2 world = convertToWorldSpace(start + step * float(i));
        // The markers hang on the actor layer, in its space.
        marker->setPosition(parentLayer->convertToNodeSpace(world));
        marker->setScale(_scale);
        parentLayer->addChild(marker);
        // The list keeps its own reference, so a marker outlives its removal from the layer until
        // the destructor runs.
        marker->retain();
        _markers.push_back(marker);
    }
    setActionState(ActionState_Stand, face);
    if (exitId == 0) {
        villagemap::tellDamaged(engine::formatLine("map %d: exit object without an exit id, not built", map->getMapId()));
        return false;
    }
    return true;
}

void VillageExitControler::setAnimation(const std::string& name) {
    if (name == _currentAnimation) return;
    for (auto* m : _markers) {
        if (auto* sk = dynamic_cast<engine::SkeletonAnimation*>(m)) {
            // A skeleton that lacks the animation, or fails to start it, falls back to "stand".
            if (!sk->findAnimation(name) || !sk->setAnimation(0, name, true)) sk->setAnimation(0, "stand", true);
        } else if (auto* a = dynamic_cast<engine::armature::Armature*>(m)) {
            a->getAnimation()->play(name);
        }
    }
    _currentAnimation = name;
}

void VillageExitControler::setSpriteScaleX(float sx) {
    for (auto* m : _markers) m->setScaleX(sx);
}

bool VillageExitControler::isTileCoordInArea(const Vec2& t) const {
    // The high edges are left out, so an exit of width 3 starting at column 4 holds columns 4, 5
    // and 6.
    return _area.getMinX() <= t.x && t.x < _area.getMaxX() && _area.getMinY() <= t.y && t.y < _area.getMaxY();
}

void VillageExitControler::pushToExitEvent() {
    // The plots hear of the exit first. If a story event is running after that, neither the map
    // change nor the choice of destinations takes place.
    postPlotEventTrigger("toexit", {_spriteUId});
    auto* map = VillageMapControler::current();
    if (_toExits.empty()) {
        changeMap(_toExitId);
        return;
    }
    if (map && map->getIsEventRunning()) return;
    if (auto& hook = VillageMapControler::hooks().showMapSelect) hook(_spriteUId);
}

void VillageExitControler::changeMap(int exitId) {
    auto* map = VillageMapControler::current();
    if (!map || map->getIsEventRunning()) return;
    // Both an id of 0 and an id without a row end at the world map; only the latter is worth a log
    // line.
    if (exitId == 0 || !PrototypeDataManager::getInstance()->getDataEntity("VillageExit", exitId)) {
        // No destination on the field: the world map takes over.
        if (exitId != 0)
            engine::log("map %d: exit %d leads to exit %d that has no \"VillageExit\" row, world map instead",
                        map->getMapId(), _spriteUId, exitId);
        if (auto& hook = VillageMapControler::hooks().showWorldMap) hook(_spriteUId);
        return;
    }
    map->changeMap(exitId);
}
