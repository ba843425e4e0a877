#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Map.h"
#include "engine/Node.h"
#include "Base/Util/Singleton.h"
#include "Control/Task/TaskHooks.h"
#include "engine/Action.h"
#include "engine/TMXTiledMap.h"
#include "engine/Vector.h"

class VillageSpriteControler;
class VillageSpriteTileControler;
class VillageNpcControler;
class VillageChestControler;
class VillageExitControler;
class VillageAreaSpriteControler;
class VillagePlayerControler;
class VillageTempNpcControler;
class VillageTempEffectControler;
class VillageMapData;
class PlayerDataManager;
class IArenaDataManager;
class PlotEventRunningEvent;
class VillagePauseEvent;
class VillagePlayerMoveToExit;
class VillageCreateMainTaskGuideIcon;
class ChangeSkinEvent;

// What the field map asks of the screens above it; the field scene fills them in.
struct VillageMapHooks {
    // Pushes the loading scene in its map-change state, which runs the loading steps.
    std::function<void()> loadingVillageMap;
    // A full-screen layer that swallows every touch; a plain layer when unset.
    std::function<engine::Node*()> createTouchFilter;
    // The world-map screen, for an exit that names no destination exit.
    std::function<void(int exitId)> showWorldMap;
    // The map-selection screen for an exit with several destinations.
    std::function<void(int exitId)> showMapSelect;
};

// The current field map and everything on it; one per process. While a map is
// built the tasks see it as their field map and mark its actors.
class VillageMapControler : public engine::Layer, public TaskFieldMap {
    GAME_SINGLETON_INIT(VillageMapControler);
    // The controller when one exists, else null; never makes one.
    static VillageMapControler* current() { return instance; }
    // Leaves the scene with the singleton's end.
    void onDestroyInstance() { removeFromParent(); }
    static VillageMapHooks& hooks();

    std::string getKind() const override { return "VillageMapControler"; }
    void resume() override;
    void pause() override;
    void update(float dt) override;
    bool init() override;

    virtual int getAreaId() const { return _areaId; }
    virtual void setAreaId(int id) { _areaId = id; }
    int getMapId() const override { return _mapId; }
    virtual void setMapId(int id) { _mapId = id; }
    virtual int getLastMapId() const { return _lastMapId; }
    virtual void setLastMapId(int id) { _lastMapId = id; }
    virtual VillageMapData* getMapData() const { return _mapData; }
    virtual void setMapData(VillageMapData* data) { _mapData = data; }
    virtual bool getIsEventRunning() const { return _isEventRunning; }
    virtual bool getIsLoadingMap() const { return _isLoadingMap; }

    static constexpr const char* kTouchFilterName = "TouchFilterUILayer";
    static constexpr const char* kMapNameNodeName = "MapNameNode";
    static constexpr int kMapNameZOrder = 1000;
    static constexpr int kDefaultActorLayerZOrder = 21;

    engine::TMXTiledMap* getTileMap() const { return _tileMap; }
    engine::Size getMapSize() const;
    engine::Size getTileSize() const;
    int getMapType() const;
    int getBgmMusicId() const;
    bool isCanTransmit() const { return getMapType() != 1; }
    engine::Node* getActorLayer() const { return _actorLayer; }
    int getActorLayerZOrder() const { return _actorLayerZOrder; }
    int getWaveLayerZOrder() const { return _waveLayerZOrder; }
    const engine::Size& getMapPixelSize() const { return _mapPixelSize; }
    const engine::Vec2& getMapOffset() const { return _mapOffset; }
    int getLoadMapId() const { return _loadMapId; }
    int getLoadExitId() const { return _loadExitId; }

    void changeMap(int exitId);
    void loadingMapProcess(int step);
    // False (and a log line) when the map has no row or its file is not a usable map.
    bool createMap(int mapId);
    engine::Node* getWaveParentLayer(int waveId);
    void clearMap();
    void clearSprite();
    void clearPlayer();
    void showMapName();
    void hideMapName();
    void toExitAniProcess();
    void addTouchFilterUILayer();
    void removeTouchFilterUILayer();
    void addSnowParticle();
    void clearSnowParticle();
    void setEnemyAppearStepNum();
    // The arrival notices: story, tasks, reached map, achievements, task icons, guide arrow.
    void pushChangeMapEvent();
    // The guide arrow, task and default face icons while no story runs; NPCs stand still while one does.
    void setSpriteIconVisible(bool visible);
    int getEnemyAppearStepNum() const { return _enemyAppearStepNum; }

    // Actors built from the map file, one loading step each.
    void createSpriteTile();
    void createSprite();
    void createAreaSprite();
    void createPlayer();
    void setPlayerPositionByExit(int exitId);
    void createWaveSprites();

    // Per-frame passes: camera, culling, draw order, obstacle opacity.
    void viewpointUpdate();
    void setViewpointCenter();
    void spriteVisibleUpdate();
    void reorderSprites(int all);
    void spriteTileOpacityUpdate();

    // The tasks' view: NPCs, exits and areas by id.
    bool hasActor(const TaskActor& actor) const override;
    void addTaskIcon(const TaskActor& actor, int taskType, int taskId, int kind, int iconId) override;
    void removeTaskIcon(const TaskActor& actor, int taskType, int taskId, int kind) override;
    VillageSpriteControler* getTaskActor(const TaskActor& actor) const;

    // Temporary actors of story scripts; their replies are "tempnpc" and "tempeffect".
    void showTempNpc(int id, int spriteId, bool visible, float x, float y, int face, int positionMode, float speed,
                     bool immediate);
    void showTempEffect(int id, int spriteId, bool visible, float x, float y, int face, int positionMode,
                        float speed, int loop, bool immediate);
    void showTempNpcActionOver();
    void showTempEffectActionOver(VillageTempEffectControler* effect);
    void removeTempEffectSprite(VillageTempEffectControler* effect);

    // The tile grid.
    engine::Vec2 tileCoordForPosition(const engine::Vec2& position) const;
    engine::Vec2 positionForTileCoord(const engine::Vec2& tile) const;
    bool isValidTileCoord(const engine::Vec2& tile) const;
    int tileIndex(const engine::Vec2& tile) const;
    int getCollideAtTileCoord(const engine::Vec2& tile) const;
    bool isCollideAtTileCoord(const engine::Vec2& tile, VillageSpriteControler* mover) const;
    bool isCollideAtTileCoord(int index, VillageSpriteControler* mover) const;
    bool isSpriteTileAtTileCoord(const engine::Vec2& tile, VillageSpriteControler* mover) const;
    bool isSpriteTileAtTileCoord(int index, VillageSpriteControler* mover) const;
    bool isPlayerAtTileCoord(const engine::Vec2& tile) const;
    bool isNpcAtTileCoord(const engine::Vec2& tile, int moverType) const;
    VillageNpcControler* getNpcAtTileCoord(const engine::Vec2& tile, int moverType) const;
    bool isChestAtTileCoord(const engine::Vec2& tile, bool onlyOpened) const;
    VillageChestControler* getChestAtTileCoord(const engine::Vec2& tile) const;
    VillageExitControler* getExitAtTileCoord(const engine::Vec2& tile) const;
    VillageAreaSpriteControler* getAreaSpriteAtTileCoord(const engine::Vec2& tile) const;
    // One tile of the neighbour rule: on the map and free of collide tiles,
    // obstacles, NPCs and opened chests for this mover.
    bool isWalkableTileCoord(const engine::Vec2& tile, VillageSpriteControler* mover) const;
    // At most four, in the order up, left, down, right.
    engine::PointArray walkableAdjacentTilesCoordForTileCoord(const engine::Vec2& tile,
                                                              VillageSpriteControler* mover) const;
    int isPropAtTileCoordForLayer(const std::string& name, const engine::Vec2& tile, engine::TMXLayer* layer) const;

    // Collision tables.
    int getCollideTile(int index) const;
    void setCollideTile(int index, int value);
    int getSpriteCollideTile(int index) const;
    void addSpriteCollideTile(int index);
    void removeSpriteCollideTile(int index);
    const std::map<int, int>& getCollideTiles() const { return _collideTiles; }
    const std::map<int, int>& getSpriteCollideTiles() const { return _spriteCollideTiles; }
    void pushSpriteTileRemoveCollideEvent(VillageSpriteTileControler* tile);
    void removeSpriteTile(VillageSpriteTileControler* tile);

    // Movement orders, encounters, camera, markers, pause, saving and the exit
    // route (VillageMapControlerMove.cpp).
    void playerMoveToPosition(const engine::Vec2& location);
    bool spriteAtPosition(const engine::Vec2& location);
    void playerMoveToExit(VillagePlayerMoveToExit* event);
    void playerWalk(int face);
    void playerWalkEnd();
    bool hasEnemy() const;
    bool checkEnemy(int distance);
    VillageNpcControler* getNpc(int npcId) const;
    VillageExitControler* getExit(int exitId) const;
    VillageAreaSpriteControler* getArea(int areaId) const;
    int getParentMapId(int mapId) const;
    int getParentAreaId(int mapId) const { return getParentMapId(mapId) / 100; }
    engine::Vec2 getMapPosition() const;
    // The camera position that shows a map point at the screen's centre within the map's bounds.
    engine::Vec2 viewpointFor(const engine::Vec2& target) const;
    void setViewpoint(const engine::Vec2& tile, bool hold, int speed, bool immediately);
    void moveScreenOver();
    static constexpr int kViewpointActionTag = 101;
    static constexpr int kSeeThroughOpacity = 150;
    bool getIsViewpointFollow() const { return _isViewpointFollow; }
    void reorderSprite(VillageSpriteControler* actor);
    void reorderExit(VillageExitControler* exit);
    void addWalkPath(engine::Node* marker, const engine::Vec2& tile, int mode);
    void addMainTaskGuideIcon(engine::Node* arrow);
    // The hero's map, place and face into the record, for a save; none while the map stands in
    // for a saved one that cannot be built.
    void setPlayerSaveData();
    // Whether the map shown stands in for the saved one, which the record keeps.
    bool keepsSavedPlace() const { return _keepsSavedPlace; }
    std::map<int, int> getShopList() const;
    bool searchShortestExit(int mapId);
    int getShortesExitId() const { return _shortesExitId; }
    void createMainTaskGuideIcon(VillageCreateMainTaskGuideIcon* event);
    void teachJoystickBegin();
    void teachJoystickEnd();
    // The ring the joystick lesson asks the hero to walk into.
    void addTeachJoystickTile(const engine::Vec2& tile);
    void removeTeachJoystickTile();
    // Kind 1 puts up the touchable tutorial marker on the tile under the name; other kinds remove it.
    void addTeachNode(int kind, const std::string& name, int x, int y);
    void removeTeachNode(const std::string& name);
    static constexpr const char* kTeachJoystickTileName = "TeachJoystickTile";
    static constexpr const char* kTeachNodeFile = "TeachNode.csb";
    static constexpr int kTeachNodeZOrder = 201;

    VillagePlayerControler* getVillagePlayerControler() const { return _villagePlayerControler; }
    const engine::Vector<VillageSpriteControler*>& getChildSpriteList() const { return _villageChildSpriteControlerList; }
    const engine::Vector<VillageSpriteTileControler*>& getSpriteTileList() const { return _villageSpriteTileControlerList; }
    const engine::Map<int, VillageSpriteTileControler*>& getSpriteTileMap() const { return _villageSpriteTileControlerMap; }
    const engine::Map<int, VillageNpcControler*>& getNpcMap() const { return _villageNpcControlerMap; }
    const engine::Vector<VillageChestControler*>& getChestList() const { return _villageChestControlerList; }
    const engine::Map<int, VillageExitControler*>& getExitMap() const { return _villageExitControlerMap; }
    const engine::Map<int, VillageAreaSpriteControler*>& getAreaMap() const { return _villageAreaControlerMap; }
    const engine::Map<int, VillageTempNpcControler*>& getTempNpcMap() const { return _villageTempNpcControlerMap; }
    const engine::Map<int, VillageTempEffectControler*>& getTempEffectMap() const { return _villageTempEffectControlerMap; }

    // Arrival data (the saved point when the player arrives without an exit).
    void setSavedPosition(const engine::Vec2& p, int face) { _savedPosition = p; _savedFaceState = face; }
    const engine::Vec2& getSavedPosition() const { return _savedPosition; }
    int getSavedFaceState() const { return _savedFaceState; }
    void setLoadByTrain(int v) { _loadByTrain = v; }
    // The endless arena: its record keeps where it was entered; leaving returns there, not to exit 1.
    void setIArenaData(IArenaDataManager* arena);
    void iArenaExit(IArenaDataManager* arena);

    // The player record the map reads its states from: the one set here, else the data hub's.
    static PlayerDataManager* playerRecord();
    static void setPlayerRecord(PlayerDataManager* player) { s_playerRecord = player; }

protected:
    VillageMapControler();
    ~VillageMapControler() override;
    void eventRunningProcess(PlotEventRunningEvent* event);
    void pauseProcess(VillagePauseEvent* event);
    // The hero takes the story's new look at once; the record keeps it for the next map.
    void changeSkinProcess(ChangeSkinEvent* event);
    void buildCollideGrid();
    void forEachActor(const std::function<void(VillageSpriteControler*)>& fn) const;
    // A group's objects, each placed and sized within the map (a line for each value moved).
    std::vector<engine::ValueMap> objectsOf(engine::TMXObjectGroup* group) const;

    static PlayerDataManager* s_playerRecord;  // borrowed

    engine::TMXTiledMap* _tileMap = nullptr;
    engine::TMXLayer* _collideLayer = nullptr;
    engine::TMXObjectGroup* _spriteTileGroup = nullptr;
    engine::TMXObjectGroup* _spriteGroup = nullptr;
    engine::TMXObjectGroup* _eventGroup = nullptr;
    engine::Node* _actorLayer = nullptr;
    VillagePlayerControler* _villagePlayerControler = nullptr;  // retained
    engine::Vector<VillageSpriteControler*> _villageChildSpriteControlerList;
    engine::Vector<VillageSpriteTileControler*> _villageSpriteTileControlerList;
    engine::Map<int, VillageSpriteTileControler*> _villageSpriteTileControlerMap;
    engine::Map<int, VillageNpcControler*> _villageNpcControlerMap;
    engine::Vector<VillageChestControler*> _villageChestControlerList;
    engine::Map<int, VillageExitControler*> _villageExitControlerMap;
    engine::Map<int, VillageAreaSpriteControler*> _villageAreaControlerMap;
    engine::Map<int, VillageTempNpcControler*> _villageTempNpcControlerMap;
    engine::Map<int, VillageTempEffectControler*> _villageTempEffectControlerMap;
    std::map<int, int> _spriteCollideTiles;
    std::map<int, int> _collideTiles;
    std::map<int, engine::Node*> _waveParentLayers;  // children of the tile map
    int _waveLayerZOrder = 0;
    int _actorLayerZOrder = 0;
    int _areaId = 0;
    int _mapId = 0;
    int _lastMapId = 0;
    VillageMapData* _mapData = nullptr;  // borrowed from the table store
    engine::Size _mapPixelSize;
    engine::Vec2 _mapOffset;
    int _enemyAppearStepNum = 0;
    bool _isViewpointFollow = false;
    bool _isViewpointHold = false;
    bool _isEventRunning = false;
    bool _isLoadingMap = false;
    int _loadMapId = 0;
    int _loadExitId = 0;
    int _loadByTrain = 0;
    engine::Vec2 _savedPosition;
    int _savedFaceState = 0;
    bool _isArenaReturn = false;
    bool _keepsSavedPlace = false;
    int _shortesExitId = 0;
};
