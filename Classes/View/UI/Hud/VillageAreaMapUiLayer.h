#pragma once
#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "View/UI/Hud/VillageAreaMapSprite.h"
#include "engine/Map.h"

class SelectMapUISelectedEvent;

// The maps of one world area as labelled tiles, laid out by the area's own
// tile-map file: dragged, centred at once or scrolled for a story, the
// player's head on his map, flying and the world map from its buttons. The
// area-map controller holds its root.
class VillageAreaMapUiLayer : public BaseUI {
    GAME_SINGLETON(VillageAreaMapUiLayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "AreaMapUI.csb";
    static constexpr const char* kBgPanel = "bg_Panel";
    static constexpr const char* kCloseButton = "close_Button";
    static constexpr const char* kWorldMapButton = "worldMap_Button";
    static constexpr const char* kFlyButton = "fly_Button";
    static constexpr const char* kNameText = "name_Text";
    static constexpr const char* kMapNode = "map_Node";
    static constexpr const char* kAreaPanel = "area_Panel";
    static constexpr const char* kBgImage = "BG_Image";
    static inline const ScreenLayout kScreen{
        "VillageAreaMapUiLayer",
        kLayoutFile,
        {kBgPanel, kCloseButton, kWorldMapButton, kFlyButton, kNameText, kMapNode, kAreaPanel, kBgImage,
         kPopupPanelName}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr int kCloseSound = 6008;
    static constexpr int kTileZOrder = 10, kSpriteZOrder = 12, kExitZOrder = 13;
    static constexpr float kPlayerHeadScale = 0.8f;
    // A story's scroll takes this long per tile width of the area's file.
    static constexpr float kSecondsPerTile = 0.5f;
    static constexpr int kMoveActionTag = 31;

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override;
    // An area without a "WorldMap" row or a "mapLayer" stays empty (a log line).
    void initAreaMapUi(int areaId);
    void showPlayerIcon(int mapId);
    void showPlayerIcon(const engine::Vec2& position);
    VillageAreaMapSprite* getMap(int mapId) const;
    void setMapCenter(int mapId);
    void moveToMapCenter(int mapId, bool immediately);
    void moveActionOver();
    void move(const engine::Vec2& delta);
    engine::Vec2 getMoveToPosition(const engine::Vec2& delta) const;
    void showMapSelectUILayer();

    void bgPanelRespond(engine::ui::Widget* widget, engine::ui::Widget::TouchEventType type);
    void closeButtonRespond() { destroyUiLayer(); }
    void worldMapButtonRespond();
    void onMapSelected(SelectMapUISelectedEvent* event);

    engine::Node* getContentLayer() const { return _contentLayer; }
    const engine::Size& getViewSize() const { return _viewSize; }
    const engine::Size& getMapSize() const { return _mapSize; }
    const engine::Size& getTileSize() const { return _tileSize; }
    engine::Node* getPlayerIcon() const { return _playerIcon; }
    const engine::Map<int, VillageAreaMapSprite*>& getMapTiles() const { return _mapTiles; }

private:
    VillageAreaMapUiLayer() = default;
    ~VillageAreaMapUiLayer() override;
    engine::Vec2 centringDelta(int mapId, bool blink) const;

    engine::Map<int, VillageAreaMapSprite*> _mapTiles;
    engine::Node* _contentLayer = nullptr;  // a child of the clipping node
    engine::Size _viewSize;
    engine::Size _mapSize;
    engine::Size _tileSize;
    engine::Vec2 _touchPosition;
    engine::Node* _playerIcon = nullptr;
};
