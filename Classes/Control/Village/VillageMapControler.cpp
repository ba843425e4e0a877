/*
 * Builds the field map in numbered steps, runs its per-frame passes, answers tile and collision
 * questions for the actors, and gives tasks access to them. changeMap() only notes the target,
 * blocks input and calls a hook; loadingMapProcess() must then be taken through steps 0 to 6 in
 * order, as later steps use what earlier ones built. Step 6 starts update(), which runs until the
 * next change. Collision lives in two tables keyed by x + y * map width, one read from the map
 * file and one counting obstacles.
 */
#include "Control/Village/VillageMapControler.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "Base/Event/PartyEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/HelperFunc.h"
#include "Base/Util/VisibleRect.h"
#include "Control/Plot/PlotMapEffects.h"
#include "Control/Plot/PlotVillageStage.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapValues.h"
#include "Control/Village/VillageSpriteCache.h"
#include "Control/Village/VillageSpriteTileControler.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/IArenaDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/DamagedFile.h"
#include "engine/Log.h"
#include "engine/NodeGrid.h"
#include "engine/Particle.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/ui/Widgets.h"

using engine::Size;
using engine::Vec2;

VillageMapHooks& VillageMapControler::hooks() {
    static VillageMapHooks h;
    return h;
}

VillageMapControler::VillageMapControler() = default;

PlayerDataManager* VillageMapControler::s_playerRecord = nullptr;

// A record set in s_playerRecord goes before the one of the data hub. The hub is asked only if it
// already exists, so this call never creates it, and the answer is null when there is neither.
PlayerDataManager* VillageMapControler::playerRecord() {
    if (s_playerRecord) return s_playerRecord;
    return DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
}

bool VillageMapControler::init() {
    if (!engine::Layer::init()) return false;
    if (auto* player = playerRecord()) {
        _loadMapId = player->getCurMapId();
        _savedPosition = player->getCurPosition();
        _savedFaceState = player->getCurFaceState();
    }
    // Exit id 0 means entering on the saved place rather than through an exit; step 1 of the
    // loading relies on it to tell the two apart.
    _loadExitId = 0;
    _loadByTrain = 0;
    auto* self = this;
    GAME_EVENT_LISTEN(PlotEventRunningEvent, self, eventRunningProcess);
    GAME_EVENT_LISTEN(VillagePauseEvent, self, pauseProcess);
    GAME_EVENT_LISTEN(VillagePlayerMoveToExit, self, playerMoveToExit);
    GAME_EVENT_LISTEN(VillageCreateMainTaskGuideIcon, self, createMainTaskGuideIcon);
    GAME_EVENT_LISTEN(ChangeSkinEvent, self, changeSkinProcess);
    return true;
}

VillageMapControler::~VillageMapControler() {
    // The tasks' pointer is cleared only if it still points here, so another map that has taken
    // the place stays registered.
    if (TaskFieldMap::current() == this) TaskFieldMap::setCurrent(nullptr);
    GameEvent::removeGameEventListener(typeid(PlotEventRunningEvent), this);
    GameEvent::removeGameEventListener(typeid(VillagePauseEvent), this);
    GameEvent::removeGameEventListener(typeid(VillagePlayerMoveToExit), this);
    GameEvent::removeGameEventListener(typeid(VillageCreateMainTaskGuideIcon), this);
    GameEvent::removeGameEventListener(typeid(ChangeSkinEvent), this);
    // The actors go before the sprite cache, which is destroyed last.
    clearSprite();
    clearPlayer();
    VillageSpriteCache::destroyInstance();
}

void VillageMapControler::eventRunningProcess(PlotEventRunningEvent* event) {
    bool running = event->getIsRunning();
    _isEventRunning = running;
    if (running) {
        if (_villagePlayerControler) _villagePlayerControler->stopWalk();
    } else {
        // The end of an event gives the view back to the hero, whatever the flag was during it.
        _isViewpointFollow = true;
    }
    setSpriteIconVisible(!running);
}

void VillageMapControler::setSpriteIconVisible(bool visible) {
    if (_villagePlayerControler) {
        // The hero may have walked while it was hidden: it points from where he stands now.
        if (visible) _villagePlayerControler->mainTaskGuideIconUpdate();
        _villagePlayerControler->setMainTaskGuideIconVisible(visible);
    }
    for (auto& kv : _villageNpcControlerMap) {
        kv.second->setTaskIconVisible(visible);
        kv.second->setDefaultFaceIconVisible(visible);
        // The same switch also governs wandering: NPCs are stopped while the icons are hidden and
        // set to waiting once they return.
        kv.second->setMoveState(visible ? VillageNpcControler::MoveState_Wait : VillageNpcControler::MoveState_Stop);
    }
    for (auto& kv : _villageExitControlerMap) kv.second->setTaskIconVisible(visible);
    for (auto& kv : _villageAreaControlerMap) kv.second->setTaskIconVisible(visible);
    for (auto* tile : _villageSpriteTileControlerList) tile->setDefaultFaceIconVisible(visible);
}

void VillageMapControler::pushChangeMapEvent() {
    postPlotEventTrigger("tomap", {_mapId});
    postTaskProcess(TaskConditionType_ToMap, {_mapId});
    // _loadExitId is still set here; toExitAniProcess() clears it right after this method in step
    // 6.
    postGameEvent<VillageChangeMapEvent>([this](VillageChangeMapEvent* e) { e->setExitId(_loadExitId); });
    postAchievementProcess(AchievementConditionType_ToMap, {_mapId});
    postGameEvent<VillageCreateTaskIconEvent>();
    postGameEvent<VillageCreateMainTaskGuideIcon>();
}

void VillageMapControler::changeSkinProcess(ChangeSkinEvent* event) {
    if (_villagePlayerControler) _villagePlayerControler->changeSprite(event->getSpriteId());
}

void VillageMapControler::pauseProcess(VillagePauseEvent* event) {
    if (event->getState() == 1) pause();
    else resume();
}

// The cast passes over layer children that are no actors, such as the exit markers. As the child
// list is being walked, fn should not add or remove children of the layer.
void VillageMapControler::forEachActor(const std::function<void(VillageSpriteControler*)>& fn) const {
    if (!_actorLayer) return;
    for (auto* child : _actorLayer->getChildren())
        if (auto* actor = dynamic_cast<VillageSpriteControler*>(child)) fn(actor);
}

// Only the hero and the NPCs stop under a screen: chests, exits, areas, obstacles
// and a story's temporary actors keep running, so their timed replies still come.
void VillageMapControler::pause() {
    engine::Layer::pause();
    // The hero stands for good: a resume does not take a walk up again.
    if (_villagePlayerControler) _villagePlayerControler->stopWalk();
    forEachActor([this](VillageSpriteControler* a) {
        if (a == _villagePlayerControler || dynamic_cast<VillageNpcControler*>(a)) a->pause();
    });
}

void VillageMapControler::resume() {
    engine::Layer::resume();
    // Mirrors pause(): the same kinds of actor are picked, so nothing is resumed that pause()
    // would have left running.
    forEachActor([this](VillageSpriteControler* a) {
        if (a == _villagePlayerControler || dynamic_cast<VillageNpcControler*>(a)) a->resume();
    });
}

void VillageMapControler::update(float) {
    // These passes run from step 6 of the loading until changeMap() unschedules them, so they do
    // not meet a half-built map.
    viewpointUpdate();
    spriteVisibleUpdate();
    reorderSprites(0);
    spriteTileOpacityUpdate();
}

Size VillageMapControler::getMapSize() const { return _tileMap ? _tileMap->getMapSize() : Size(); }
// Without a map the size is 32 by 32 rather than zero, which keeps the tile conversions from
// dividing by zero.
Size VillageMapControler::getTileSize() const { return _tileMap ? _tileMap->getTileSize() : Size(32, 32); }
int VillageMapControler::getMapType() const { return _mapData ? _mapData->getMapType() : 0; }
int VillageMapControler::getBgmMusicId() const { return _mapData ? _mapData->getBgmId() : 0; }

// ---- map change and loading

void VillageMapControler::changeMap(int exitId) {
    // A second request during a change is dropped, and the first target stands.
    if (_isLoadingMap) return;
    addTouchFilterUILayer();
    // The per-frame passes stop before the old map is torn down; step 6 schedules them again.
    unscheduleUpdate();
    // An exit id is the map id times 100 plus a number within the map: 10203 leads to map 102.
    _loadMapId = exitId / 100;
    _loadExitId = exitId;
    engine::log("切换地图:%d", _loadMapId);
    engine::log("出口:%d", exitId);
    _isLoadingMap = true;
    if (auto& hook = hooks().loadingVillageMap) hook();
}

void VillageMapControler::setIArenaData(IArenaDataManager* arena) {
    if (!arena) return;
    // Map, position and face are kept in the arena's data, from where iArenaExit() takes them to
    // bring the hero back.
    arena->setInMapId(_mapId);
    if (_villagePlayerControler) {
        arena->setInPosition(_villagePlayerControler->getPosition());
        arena->setInFace(_villagePlayerControler->getFaceState());
    }
}

void VillageMapControler::iArenaExit(IArenaDataManager* arena) {
    if (!arena) return;
    _savedPosition = arena->getInPosition();
    _savedFaceState = arena->getInFace();
    _isArenaReturn = true;
    // changeMap() needs an exit id, so one is made up from the map: 102 becomes 10201, which
    // divided by 100 is 102 again.
    changeMap(arena->getInMapId() * 100 + 1);
}

void VillageMapControler::loadingMapProcess(int step) {
    // What the actors' steps find wrong in the map's objects tells its file damaged.
    std::optional<engine::ReadingFile> reading;
    // Covers the steps that read the map's objects, and only once a map stands. Step 1 does not
    // need it, as createMap() opens its own.
    if (step >= 2 && step <= 5 && _tileMap && _mapData) reading.emplace(_mapData->getFileName());
    switch (step) {
        case 0:
            removeChildByName(kMapNameNodeName);
            // The map goes first, then the actor lists and the hero, and the cached sprites last,
            // after their users have been let go.
            clearMap();
            clearSprite();
            clearPlayer();
            if (VillageSpriteCache::isInstance()) VillageSpriteCache::getInstance()->removeSprites();
            break;
        case 1:
            // Entering the game on a saved map that cannot be built would leave an empty field
            // with no hero and no way on: the game goes on from the new game's map and place,
            // and the record keeps the saved ones until the player stands on a map of his own.
            _keepsSavedPlace = false;
            // The fallback needs all of these: the build failed, no exit was taken, it is no
            // return from the arena, and the failed map is not the new game's map itself, which
            // would only fail again.
            if (int last = _lastMapId; !createMap(_loadMapId) && _loadExitId == 0 && !_isArenaReturn &&
                                       _loadMapId != PlayerDataManager::kNewGameMapId) {
                engine::log("map %d cannot be built: the game goes on from map %d at the new game's place; "
                            "the save keeps map %d",
                            _loadMapId, PlayerDataManager::kNewGameMapId, _loadMapId);
                clearMap();
                _loadMapId = PlayerDataManager::kNewGameMapId;
                _savedPosition = Vec2(PlayerDataManager::kNewGamePosition, PlayerDataManager::kNewGamePosition);
                _savedFaceState = FACE_DOWN;
                createMap(_loadMapId);
                // Each createMap() call moves _mapId into _lastMapId, so after two calls it would
                // name the map that failed. With 205 failing, the second call stores 205 and this
                // line puts the earlier value back.
                _lastMapId = last;
                _keepsSavedPlace = true;
            }
            break;
        case 2: createSpriteTile(); break;
        case 3: createSprite(); break;
        case 4: createAreaSprite(); break;
        case 5:
            createPlayer();
            // The hero has to exist before he can be placed.
            setPlayerPositionByExit(_loadExitId);
            break;
        case 6: {
            scheduleUpdate();
            // Both changeMap() and the touch layer refuse while this is set, so it is lifted
            // before the arrival events go out.
            _isLoadingMap = false;
            setViewpointCenter();
            spriteVisibleUpdate();
            // The value 1 also orders obstacles, exits and chests; update() passes 0 and leaves
            // them as they are here.
            reorderSprites(1);
            spriteTileOpacityUpdate();
            pushChangeMapEvent();
            // Has to follow pushChangeMapEvent(), as it clears the exit id which that event
            // carries.
            toExitAniProcess();
            showMapName();
            break;
        }
        default: break;
    }
}

bool VillageMapControler::createMap(int mapId) {
    // These two change even when the build fails below, so after a false answer _mapId names the
    // map that was asked for while no tile map stands.
    _lastMapId = _mapId;
    _mapId = mapId;
    _mapData = PrototypeDataManager::getInstance()->getDataEntity<VillageMapData>("VillageMap", mapId);
    if (!_mapData) {
        engine::log("map %d: no \"VillageMap\" row, nothing built", mapId);
        return false;
    }
    _areaId = _mapData->getParentMapId() / 100;
    setEnemyAppearStepNum();
    _tileMap = engine::TMXTiledMap::create(_mapData->getFileName());
    if (!_tileMap) {
        engine::log("map %d: \"%s\" is not a usable tile map, nothing built", mapId, _mapData->getFileName().c_str());
        return false;
    }
    // A field map without these is no field map: its file is damaged.
    engine::ReadingFile reading(_mapData->getFileName());
    villagemap::checkPropertyNames(*_tileMap, mapId);
    _collideLayer = _tileMap->getLayer("collideLayer");
    // The layer carries only blocking data, read by buildCollideGrid(), and is not meant to be
    // seen.
    if (_collideLayer) _collideLayer->setVisible(false);
    else
        villagemap::tellDamaged(engine::formatLine("map %d: \"%s\" has no \"collideLayer\", no tile blocks", mapId,
                                                   _mapData->getFileName().c_str()));
    _spriteTileGroup = _tileMap->getObjectGroup("spriteTileLayer");
    _spriteGroup = _tileMap->getObjectGroup("spriteLayer");
    _eventGroup = _tileMap->getObjectGroup("eventLayer");
    if (!_spriteTileGroup || !_spriteGroup)
        villagemap::tellDamaged(
            engine::formatLine("map %d: \"%s\" lacks \"spriteTileLayer\" or \"spriteLayer\", those actors are left out",
                               mapId, _mapData->getFileName().c_str()));
    Size ms = _tileMap->getMapSize(), ts = _tileMap->getTileSize();
    _mapPixelSize = Size(ms.width * ts.width, ms.height * ts.height);
    Size vs = VisibleRect::getVisibleSize();
    // A map smaller than the screen gets a margin that centres it: on a screen 960 wide a map of
    // 640 is moved by 160. A larger map gets 0.
    _mapOffset = Vec2(std::max(0.f, (vs.width - _mapPixelSize.width) / 2), std::max(0.f, (vs.height - _mapPixelSize.height) / 2));
    addChild(_tileMap);
    if (auto* wave = _tileMap->getLayer("waveLayer")) {
        // Leaving its parent could drop the layer's last reference, so it is held until the grid
        // has taken it over. The removal goes without cleanup, which would stop its running
        // actions.
        wave->retain();
        _waveLayerZOrder = wave->getLocalZOrder();
        wave->removeFromParentAndCleanup(false);
        auto* grid = engine::NodeGrid::create();
        grid->setAnchorPoint(Vec2(0.5f, 0.5f));
        grid->setName("waveGrid");
        grid->addChild(wave);
        wave->release();
        _tileMap->addChild(grid, _waveLayerZOrder);
        // The ten-second wave repeats without end and distorts whatever hangs under the grid,
        // which is why the layer had to move there.
        grid->runAction(engine::RepeatForever::create(engine::Waves::create(10, Size(16, 16), 8, 8, true, false)));
    }
    createWaveSprites();
    auto* front = _tileMap->getLayer("frontLayer");
    // One step below the front layer, so that its tiles cover the actors: a front layer at 7 puts
    // them at 6.
    _actorLayerZOrder = front ? front->getLocalZOrder() - 1 : kDefaultActorLayerZOrder;
    _actorLayer = engine::Layer::create();
    _actorLayer->setName("actorLayer");
    _actorLayer->setContentSize(_mapPixelSize);
    _tileMap->addChild(_actorLayer, _actorLayerZOrder);
    // Needs the collide layer found above and the map's size for its indexes.
    buildCollideGrid();
    if (getMapType() == 4 || getMapType() == 2) addSnowParticle();
    TaskFieldMap::setCurrent(this);
    return true;
}

void VillageMapControler::buildCollideGrid() {
    if (!_collideLayer) return;
    Size ms = getMapSize();
    for (int x = 0; x < int(ms.width); ++x)
        for (int y = 0; y < int(ms.height); ++y) {
            // Only positive values are stored, and a missing entry reads as 0. On a map 50 tiles
            // wide, tile (3, 2) is stored at 3 + 2 * 50 = 103.
            int v = isPropAtTileCoordForLayer("collideTile", Vec2(float(x), float(y)), _collideLayer);
            if (v > 0) setCollideTile(x + y * int(ms.width), v);
        }
}

engine::Node* VillageMapControler::getWaveParentLayer(int waveId) {
    // One carrier per wave id, made at the first request and handed out again later. It sits just
    // below the wave layer and belongs to the tile map, so clearMap() has to empty this table too.
    auto it = _waveParentLayers.find(waveId);
    if (it != _waveParentLayers.end()) return it->second;
    if (!_tileMap) return nullptr;
    auto* carrier = engine::Sprite::create();
    _tileMap->addChild(carrier, _waveLayerZOrder - 1);
    _waveParentLayers[waveId] = carrier;
    return carrier;
}

void VillageMapControler::clearMap() {
    if (TaskFieldMap::current() == this) TaskFieldMap::setCurrent(nullptr);
    if (_tileMap) removeChild(_tileMap);
    // The layers were children of the tile map and the object groups its data, so each pointer
    // into it is dropped along with it.
    _tileMap = nullptr;
    _collideLayer = nullptr;
    _spriteTileGroup = nullptr;
    _spriteGroup = nullptr;
    _eventGroup = nullptr;
    _actorLayer = nullptr;
    _collideTiles.clear();
    _waveParentLayers.clear();
    clearSnowParticle();
}

void VillageMapControler::clearSprite() {
    _villageChildSpriteControlerList.clear();
    _villageSpriteTileControlerList.clear();
    _villageSpriteTileControlerMap.clear();
    // The obstacle counts go together with the obstacles; otherwise the next map would start with
    // blocked tiles of this one.
    _spriteCollideTiles.clear();
    _villageNpcControlerMap.clear();
    _villageChestControlerList.clear();
    _villageExitControlerMap.clear();
    _villageAreaControlerMap.clear();
    _villageTempNpcControlerMap.clear();
    _villageTempEffectControlerMap.clear();
}

void VillageMapControler::clearPlayer() {
    // The hero is not in the lists cleared by clearSprite(), so his reference is given back here.
    // The pointer is then nulled because the view, pause and icon methods test it.
    if (_villagePlayerControler) _villagePlayerControler->release();
    _villagePlayerControler = nullptr;
}

void VillageMapControler::showMapName() {
    // An earlier banner may still be fading, and only one is kept.
    removeChildByName(kMapNameNodeName);
    engine::Node* banner = engine::CSLoader::createNode("MapNameNode.csb");
    if (!banner) {
        engine::log("map %d: no \"MapNameNode.csb\", no map name shown", _mapId);
        return;
    }
    addChild(banner, kMapNameZOrder, kMapNameNodeName);
    Size vs = VisibleRect::getVisibleSize();
    banner->setPosition(Vec2(vs.width / 2, vs.height));
    if (auto* text = dynamic_cast<engine::ui::Text*>(banner->seekByName("name_Text")))
        text->setString(_mapData ? _mapData->getName() : "");
    // Lets the fade reach the banner's children, such as the name text, which would otherwise stay
    // opaque.
    banner->setCascadeOpacityEnabled(true);
    // Shown for 2 seconds, faded over 1, and removed at second 3.
    banner->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::FadeOut::create(1.0f),
                                               engine::CallFunc::create([this] { hideMapName(); })));
}

void VillageMapControler::hideMapName() { removeChildByName(kMapNameNodeName); }

void VillageMapControler::toExitAniProcess() {
    // After the arrival notices, so a train arrival also hides the guide arrow made by them.
    // The effects lift the filter now, or at the end of the train arrival.
    if (PlotMapEffects* effects = PlotVillageStage::installedEffects()) effects->arrive();
    else removeTouchFilterUILayer();
    // Cleared last, as the arrival events and effects come before it; the next entry then starts
    // without an exit.
    _loadByTrain = 0;
    _loadExitId = 0;
}

void VillageMapControler::addTouchFilterUILayer() {
    // The filter is found by name and never stacked, so one removal is enough however often it was
    // asked for.
    if (getChildByName(kTouchFilterName)) return;
    auto& hook = hooks().createTouchFilter;
    engine::Node* filter = hook ? hook() : engine::Layer::create();
    if (filter) addChild(filter, 0, kTouchFilterName);
}

void VillageMapControler::removeTouchFilterUILayer() { removeChildByName(kTouchFilterName); }

void VillageMapControler::addSnowParticle() {
    // One snowfall at a time. It hangs on this layer and not on the tile map, so it stays put
    // while the view scrolls, and clearMap() has to remove it separately.
    if (getChildByName("snowParticle")) return;
    if (auto* snow = engine::ParticleSystemQuad::create("xiaxue.plist")) {
        snow->setPosition(VisibleRect::top() + Vec2(0, 100));
        addChild(snow, 20, "snowParticle");
    } else {
        engine::log("map %d: no \"xiaxue.plist\", no snow", _mapId);
    }
}

void VillageMapControler::clearSnowParticle() { removeChildByName("snowParticle"); }

void VillageMapControler::setEnemyAppearStepNum() {
    _enemyAppearStepNum = _mapData ? getIntValueWithIntervalList(_mapData->getEnemyAppearInterval()) : 0;
    engine::log("敌人出现步数=%d", _enemyAppearStepNum);
}

// ---- per-frame passes

void VillageMapControler::setViewpointCenter() {
    if (!_tileMap || !_villagePlayerControler) return;
    // The view aims one tile above the hero's position, and the map is moved rather than the
    // hero's layer alone.
    _tileMap->setPosition(viewpointFor(_villagePlayerControler->getPosition() + Vec2(0, getTileSize().height)));
}

void VillageMapControler::viewpointUpdate() {
    // With the flag off the view stays where it was put, until the end of a story event turns
    // following on again.
    if (_isViewpointFollow) setViewpointCenter();
}

void VillageMapControler::spriteVisibleUpdate() {
    forEachActor([](VillageSpriteControler* a) {
        int t = a->getSpriteType();
        // Chests keep their node; exits have none of their own.
        if (t != SpriteType_Chest && t != SpriteType_Exit) a->visibleUpdate();
    });
}

void VillageMapControler::reorderSprites(int all) {
    if (!_actorLayer) return;
    // By tile row; within a row the one reordered later draws above, so the
    // hero, last, tops his row. What never moves is ordered once per map.
    if (all == 1) {
        // What stands still is ordered before the actors that move, so within a row the movers are
        // drawn above it.
        for (auto* tile : _villageSpriteTileControlerList) reorderSprite(tile);
        for (auto& kv : _villageExitControlerMap) reorderExit(kv.second);
        for (auto* chest : _villageChestControlerList) reorderSprite(chest);
    }
    // Only these two types have a look that needs a drawing order.
    for (auto& kv : _villageAreaControlerMap)
        if (kv.second->getType() == 1 || kv.second->getType() == 2) reorderSprite(kv.second);
    for (auto& kv : _villageNpcControlerMap) reorderSprite(kv.second);
    for (auto& kv : _villageTempNpcControlerMap) reorderSprite(kv.second);
    for (auto& kv : _villageTempEffectControlerMap) reorderSprite(kv.second);
    reorderSprite(_villagePlayerControler);
}

// ---- the tile grid

namespace {
// Any float, NaN and infinities included, to a whole number of [-kFar, kFar] truncated
// toward zero; far beyond every map, so the grid's answers for real points are unchanged.
constexpr double kFar = 1 << 24;
// The clamp comes before the conversion so that infinities and huge values end at a bound. 1 << 24
// is 16777216, and up to there a float holds whole numbers exactly.
float truncatedWhole(double v) {
    if (std::isnan(v)) return float(-kFar);
    return float(std::trunc(std::clamp(v, -kFar, kFar)));
}
}  // namespace

// Converts map pixels, with y upward, to tiles, with y downward. On a map 640 high with 32-pixel
// tiles, (70, 600) gives column 2 and row 40 / 32 = 1. Points left of or above the map are caught
// first, because truncation would turn -0.5 into 0, a real column.
Vec2 VillageMapControler::tileCoordForPosition(const Vec2& p) const {
    Size ts = getTileSize();
    double H = _mapPixelSize.height;
    // A NaN counts as left of (or above) the map: -1, which no tile holds.
    float x = !(p.x >= 0) ? -1.f : truncatedWhole(double(p.x) / ts.width);
    float y = !(H - p.y >= 0) ? -1.f : truncatedWhole((H - p.y) / ts.height);
    return Vec2(x, y);
}

// Gives the middle of the tile. With the same map of 640 and tiles of 32, tile (2, 1) becomes (80,
// 592), which tileCoordForPosition() turns back into (2, 1).
Vec2 VillageMapControler::positionForTileCoord(const Vec2& t) const {
    Size ts = getTileSize();
    double H = _mapPixelSize.height;
    return Vec2(truncatedWhole(double(t.x) * ts.width + ts.width / 2),
                truncatedWhole(H - double(t.y) * ts.height - ts.height / 2));
}

bool VillageMapControler::isValidTileCoord(const Vec2& t) const {
    Size ms = getMapSize();
    return t.x >= 0 && t.x < ms.width && t.y >= 0 && t.y < ms.height;
}

int VillageMapControler::tileIndex(const Vec2& t) const {
    // Off the grid on either axis is no cell, even where the row sum would land on one.
    if (!(t.x >= 0 && t.y >= 0 && t.x < getMapSize().width && t.y < getMapSize().height)) return -1;
    double i = double(t.x) + double(t.y) * getMapSize().width;
    // No cell lies out there; -1 holds no collide entry.
    if (!(i >= double(INT_MIN) && i <= double(INT_MAX))) return -1;
    return int(i);
}

int VillageMapControler::getCollideAtTileCoord(const Vec2& t) const { return getCollideTile(tileIndex(t)); }

bool VillageMapControler::isCollideAtTileCoord(const Vec2& t, VillageSpriteControler* mover) const {
    return isCollideAtTileCoord(tileIndex(t), mover);
}

bool VillageMapControler::isCollideAtTileCoord(int index, VillageSpriteControler* mover) const {
    // Without a mover a positive value blocks. With one, the mover decides by its own rule, for
    // which it also gets the map's type.
    if (!mover) return getCollideTile(index) > 0;
    return !mover->compareCollidesAble(getCollideTile(index), getMapType());
}

bool VillageMapControler::isSpriteTileAtTileCoord(const Vec2& t, VillageSpriteControler* mover) const {
    // Obstacles do not block one another. This exception exists only here; the overload that takes
    // an index does not make it.
    if (mover && mover->getSpriteType() == SpriteType_SpriteTile) return false;
    return isSpriteTileAtTileCoord(tileIndex(t), mover);
}

bool VillageMapControler::isSpriteTileAtTileCoord(int index, VillageSpriteControler* mover) const {
    if (!mover) return getSpriteCollideTile(index) > 0;
    return !mover->compareSpriteTilesAble(getSpriteCollideTile(index));
}

bool VillageMapControler::isPlayerAtTileCoord(const Vec2& t) const {
    return _villagePlayerControler && _villagePlayerControler->isCollideAtTileCoord(t);
}

bool VillageMapControler::isNpcAtTileCoord(const Vec2& t, int moverType) const {
    // An NPC as the mover never finds another in its way, so NPCs can pass through each other.
    if (moverType == SpriteType_Npc) return false;
    for (auto& kv : _villageNpcControlerMap)
        if (kv.second->getTargetFlag() != 1 && kv.second->isCollideAtTileCoord(t)) return true;
    return false;
}

VillageNpcControler* VillageMapControler::getNpcAtTileCoord(const Vec2& t, int moverType) const {
    if (moverType == SpriteType_Npc) return nullptr;
    for (auto& kv : _villageNpcControlerMap)
        if (kv.second->isCollideAtTileCoord(t)) return kv.second;
    return nullptr;
}

bool VillageMapControler::isChestAtTileCoord(const Vec2& t, bool onlyOpened) const {
    for (auto* chest : _villageChestControlerList) {
        if (onlyOpened && !chest->getIsOpened()) continue;
        if (chest->isCollideAtTileCoord(t)) return true;
    }
    return false;
}

VillageChestControler* VillageMapControler::getChestAtTileCoord(const Vec2& t) const {
    for (auto* chest : _villageChestControlerList)
        if (chest->isCollideAtTileCoord(t)) return chest;
    return nullptr;
}

VillageExitControler* VillageMapControler::getExitAtTileCoord(const Vec2& t) const {
    // Where exits overlap, the first one found in the table wins.
    for (auto& kv : _villageExitControlerMap)
        if (kv.second->isTileCoordInArea(t)) return kv.second;
    return nullptr;
}

VillageAreaSpriteControler* VillageMapControler::getAreaSpriteAtTileCoord(const Vec2& t) const {
    for (auto& kv : _villageAreaControlerMap)
        if (kv.second->isTileCoordInArea(t)) return kv.second;
    return nullptr;
}

bool VillageMapControler::isWalkableTileCoord(const Vec2& c, VillageSpriteControler* mover) const {
    // Tiles off the map are turned away first, so the lookups after this get a real index.
    if (!isValidTileCoord(c) || isCollideAtTileCoord(c, mover)) return false;
    if (mover ? isSpriteTileAtTileCoord(c, mover) : isSpriteTileAtTileCoord(tileIndex(c), nullptr)) return false;
    // A mover's type is passed on so that an NPC is not held up by other NPCs; 0 stands for no
    // mover.
    return !isNpcAtTileCoord(c, mover ? mover->getSpriteType() : 0) && !isChestAtTileCoord(c, true);
}

engine::PointArray VillageMapControler::walkableAdjacentTilesCoordForTileCoord(const Vec2& t,
                                                                               VillageSpriteControler* mover) const {
    engine::PointArray out;
    out.reserve(4);
    // The four straight neighbours, in the order above, left, below, right, as rows count
    // downward. Diagonals are not offered, so the result holds at most four tiles and may be
    // empty.
    const Vec2 candidates[] = {Vec2(t.x, t.y - 1), Vec2(t.x - 1, t.y), Vec2(t.x, t.y + 1), Vec2(t.x + 1, t.y)};
    for (const Vec2& c : candidates)
        if (isWalkableTileCoord(c, mover)) out.push_back(c);
    return out;
}

int VillageMapControler::isPropAtTileCoordForLayer(const std::string& name, const Vec2& t,
                                                   engine::TMXLayer* layer) const {
    if (!layer || !_tileMap) return 0;
    uint32_t gid = layer->getTileGIDAt(t);
    // A gid of 0 is an empty cell. It reads as 0, just like a tile that lacks the property.
    if (gid == 0) return 0;
    engine::ValueMap props = _tileMap->getPropertiesForGID(int(gid));
    auto it = props.find(name);
    return it == props.end() ? 0 : it->second.asInt();
}

// ---- collision tables

int VillageMapControler::getCollideTile(int index) const {
    // Looked up with find() because operator[] would add an entry for each tile asked about; -1
    // from tileIndex() reads as free in the same way.
    auto it = _collideTiles.find(index);
    return it == _collideTiles.end() ? 0 : it->second;
}

void VillageMapControler::setCollideTile(int index, int value) { _collideTiles[index] = value; }

int VillageMapControler::getSpriteCollideTile(int index) const {
    auto it = _spriteCollideTiles.find(index);
    return it == _spriteCollideTiles.end() ? 0 : it->second;
}

// Counts instead of marking, because obstacles can overlap. Two on one tile make 2, and after one
// has gone the remaining 1 still blocks.
void VillageMapControler::addSpriteCollideTile(int index) { ++_spriteCollideTiles[index]; }

void VillageMapControler::removeSpriteCollideTile(int index) {
    auto it = _spriteCollideTiles.find(index);
    // An index without an entry is ignored, so the count cannot fall below zero; at zero the entry
    // is erased.
    if (it == _spriteCollideTiles.end()) return;
    if (--it->second <= 0) _spriteCollideTiles.erase(it);
}

void VillageMapControler::pushSpriteTileRemoveCollideEvent(VillageSpriteTileControler* tile) {
    if (!tile) return;
    postGameEvent<VillageSpriteTileRemoveCollideEvent>(
        [tile](VillageSpriteTileRemoveCollideEvent* e) { e->setCollideTileIndex(tile->getCollideTileIndex()); });
}

void VillageMapControler::removeSpriteTile(VillageSpriteTileControler* tile) {
    if (!tile) return;
    // The child sprite is kept in a list of its own and has to go with its tile. The tile is still
    // read for both events after the lists have let go of it, so something else must hold it until
    // this method returns.
    if (auto* child = tile->getChildSprite()) _villageChildSpriteControlerList.eraseObject(child);
    _villageSpriteTileControlerList.eraseObject(tile);
    // Another tile may have taken the same id, so the entry goes only if it is this very tile.
    // Tiles with an id of 0 or less are not looked up.
    if (tile->getSpriteUId() > 0 && _villageSpriteTileControlerMap.at(tile->getSpriteUId()) == tile)
        _villageSpriteTileControlerMap.erase(tile->getSpriteUId());
    postGameEvent<VillageDestroyObsEvent>([tile](VillageDestroyObsEvent* e) { e->setObsType(tile->getObsType()); });
    // Sends out the tile's collide index; the obstacle count itself is not lowered in this method.
    pushSpriteTileRemoveCollideEvent(tile);
}

// ---- the tasks' view of the map

VillageSpriteControler* VillageMapControler::getTaskActor(const TaskActor& actor) const {
    // These three kinds can be addressed by tasks, each by its id in its own table. An id that is
    // not on this map gives null, which hasActor() reports as false.
    switch (actor.spriteType) {
        case SpriteType_Npc: return _villageNpcControlerMap.at(actor.actorId);
        case SpriteType_Exit: return _villageExitControlerMap.at(actor.actorId);
        case SpriteType_Area: return _villageAreaControlerMap.at(actor.actorId);
        default: return nullptr;
    }
}

bool VillageMapControler::hasActor(const TaskActor& actor) const { return getTaskActor(actor) != nullptr; }

void VillageMapControler::addTaskIcon(const TaskActor& actor, int taskType, int taskId, int kind, int iconId) {
    // An actor that is not on this map is passed over silently, so tasks may ask for icons without
    // checking first.
    if (auto* a = getTaskActor(actor)) a->addTaskIcon(taskType, taskId, kind, iconId);
}

void VillageMapControler::removeTaskIcon(const TaskActor& actor, int taskType, int taskId, int kind) {
    if (auto* a = getTaskActor(actor)) a->removeTaskIcon(taskType, taskId, kind);
}
