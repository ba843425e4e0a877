#pragma once
#include <map>
#include <vector>

#include "Base/Util/Singleton.h"
#include "View/UI/BaseUI.h"
#include "engine/Sprite.h"

class VillageSpriteControler;
class VillageSpriteTileRemoveCollideEvent;

// The corner window over the field map: the current map at a tenth of its
// size, a cell per tile and a marker per actor, the frame of what the screen
// shows, kept on the player each frame. A touch opens the area map.
class VillageMiniMapUiLayer : public BaseUI {
    GAME_SINGLETON(VillageMiniMapUiLayer);
    void onDestroyInstance() { remove(); }

    static constexpr const char* kLayoutFile = "MiniMapNode.csb";
    static constexpr const char* kBorderImage = "border_Image";
    static constexpr const char* kBgNode = "bg_Node";
    static inline const ScreenLayout kScreen{"VillageMiniMapUiLayer", kLayoutFile, {kBorderImage, kBgNode}};
    const ScreenLayout* getScreenLayout() const override { return &kScreen; }
    static constexpr float kScale = 0.1f;
    static constexpr float kViewWidth = 180.f, kViewHeight = 160.f;
    static constexpr int kCellZOrder = 10, kMarkerZOrder = 20, kViewFrameZOrder = 101, kClippingZOrder = 10;

    engine::Node* createUiLayer() override;
    void destroyUiLayer() override { destroyInstance(); }
    void initMiniMapUi();
    void addSprite(VillageSpriteControler* actor);
    void update();
    // A point of the scaled map into the window's centre, within the map.
    void setViewpointCenter(const engine::Vec2& centre);
    void refreshMiniMapCollide(VillageSpriteTileRemoveCollideEvent* event);
    void refreshCollideSprite(const std::vector<int>& tileIndices);
    engine::Sprite* createIcon(int cell);
    void miniMapRespond(engine::ui::Widget* widget, engine::ui::Widget::TouchEventType type);

    engine::Node* getContentLayer() const { return _contentLayer; }
    engine::DrawNode* getViewFrame() const { return _viewFrame; }
    const engine::Size& getViewSize() const { return _viewSize; }
    const engine::Size& getMapSize() const { return _mapSize; }
    const engine::Size& getCellSize() const { return _cellSize; }
    float getScale() const { return _scale; }
    // The cell drawn for a tile index, null when none.
    engine::Sprite* getCell(int index) const;
    int getCellCount() const;

private:
    VillageMiniMapUiLayer();
    ~VillageMiniMapUiLayer() override;
    int cellFor(int index) const;
    void drawCell(int index, int cell);
    void clearCells();

    engine::Node* _contentLayer = nullptr;  // a child of the clipping node
    engine::DrawNode* _viewFrame = nullptr;
    float _scale = 1.0f;
    engine::Size _cellSize;
    engine::Size _mapSize;
    engine::Size _viewSize;
    // By tile index; each retained.
    std::vector<engine::Sprite*> _cells;
    engine::Texture2D* _sheet = nullptr;  // the cell sheet, held by the texture cache
    int _mapWidthInTiles = 0;
};
