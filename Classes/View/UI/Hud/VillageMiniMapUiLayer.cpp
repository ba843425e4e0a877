/*
 * Draws the current field map as a small clipped window in the top right corner of the screen.
 * createUiLayer must come first and loads the layout; initMiniMapUi then needs that layer and a
 * current map, derives the sizes, fills the content layer with cells and markers and ends with a
 * first update. Cells, the view frame and the scrolling share one coordinate system, map positions
 * times _scale. After that, update moves the frame and scrolls the content, while tile removal
 * events redraw single cells.
 */
#include "View/UI/Hud/VillageMiniMapUiLayer.h"

#include <algorithm>

#include "Base/Event/VillageEvents.h"
#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "Control/Village/VillageMiniMapSprite.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Log.h"

using engine::Vec2;
using TouchType = engine::ui::Widget::TouchEventType;

VillageMiniMapUiLayer::VillageMiniMapUiLayer() {
    auto* self = this;
    GAME_EVENT_LISTEN(VillageSpriteTileRemoveCollideEvent, self, refreshMiniMapCollide);
}

VillageMiniMapUiLayer::~VillageMiniMapUiLayer() {
    GameEvent::removeAllGameEventListener(this);
    clearCells();
}

// Gives back the reference that drawCell took for each cell. Nothing is detached here, so a cell
// still on a content layer lives on until that layer lets it go.
void VillageMiniMapUiLayer::clearCells() {
    for (engine::Sprite* cell : _cells)
        if (cell) cell->release();
    _cells.clear();
}

engine::Sprite* VillageMiniMapUiLayer::getCell(int index) const {
    return index >= 0 && index < int(_cells.size()) ? _cells[index] : nullptr;
}

int VillageMiniMapUiLayer::getCellCount() const {
    int n = 0;
    for (engine::Sprite* cell : _cells) n += cell != nullptr;
    return n;
}

// The content layer and the frame belong to the old layer's tree, so their pointers are cleared
// before a new layout is loaded. Until initMiniMapUi runs again, drawCell, addSprite and update
// see a null content layer and return.
engine::Node* VillageMiniMapUiLayer::createUiLayer() {
    resetLayer();
    clearCells();
    _contentLayer = nullptr;
    _viewFrame = nullptr;
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* border = findWidget<engine::ui::Widget>(kBorderImage)) {
        border->setTouchEnabled(true);
        // The callback keeps its own copy of the alive handle and tests it before using this,
        // since the widget may outlast the object.
        border->addTouchEventListener([this, alive = _alive](engine::Ref* sender, TouchType type) {
            if (*alive) miniMapRespond(dynamic_cast<engine::ui::Widget*>(sender), type);
        });
    }
    return _layer;
}

void VillageMiniMapUiLayer::initMiniMapUi() {
    VillageMapControler* map = VillageMapControler::current();
    if (!map || !_layer) return;
    const engine::Size tiles = map->getMapSize();
    const engine::Size tile = map->getTileSize();
    _mapWidthInTiles = int(tiles.width);
    _scale = kScale;
    _viewSize = engine::Size(kViewWidth, kViewHeight);
    _mapSize = engine::Size(tiles.width * tile.width * _scale, tiles.height * tile.height * _scale);
    _cellSize = engine::Size(tile.width * _scale, tile.height * _scale);
    // A map smaller than the window shrinks the window. With 50 x 40 tiles of 32 units the scaled
    // map is 160 x 128, so the view becomes 160 x 128 instead of 180 x 160. setViewpointCenter
    // relies on the view never being larger than the map.
    _viewSize = engine::Size(std::min(_viewSize.width, _mapSize.width), std::min(_viewSize.height, _mapSize.height));

    if (auto* border = findWidget<engine::ui::Widget>(kBorderImage))
        border->setContentSize(engine::Size(_viewSize.width + 4, _viewSize.height + 4));
    auto* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // This point is the centre of the window, half a view in from the corner, because the clipping
    // node below is shifted back by half the view.
    _layer->setPosition(Vec2(origin.x + visible.width - _viewSize.width / 2,
                             origin.y + visible.height - _viewSize.height / 2));

    auto* stencil = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), _viewSize.width, _viewSize.height);
    auto* clipping = engine::ClippingNode::create(stencil);
    _contentLayer = engine::Layer::create();
    clipping->addChild(_contentLayer);
    clipping->setPosition(Vec2(-_viewSize.width / 2, -_viewSize.height / 2));
    // A layout without its frame (told) still holds the map: the cells and the frame below must live.
    engine::Node* holder = findWidget<engine::Node>(kBgNode);
    (holder ? holder : _layer)->addChild(clipping, kClippingZOrder);

    // The frame is drawn once at the scaled screen size, 96 x 64 for a visible area of 960 x 640;
    // update only moves it.
    _viewFrame = engine::DrawNode::create();
    _viewFrame->drawRect(Vec2(), Vec2(visible.width * _scale, visible.height * _scale), engine::Color4F(1, 1, 1, 1));
    _contentLayer->addChild(_viewFrame, kViewFrameZOrder);

    _sheet = VillageMiniMapSprite::sheet();
    if (!_sheet) engine::log("mini map: no cell sheet \"%s\", empty cells", VillageMiniMapSprite::kSheetFile);
    // One pass over the two tables rather than two look-ups per tile; an obstacle wins.
    const int count = _mapWidthInTiles * int(tiles.height);
    std::vector<int> numbers(size_t(std::max(count, 0)), VillageMiniMapSprite::Cell_Free);
    for (const auto& kv : map->getCollideTiles())
        if (kv.first >= 0 && kv.first < count && kv.second > 0) numbers[kv.first] = kv.second;
    for (const auto& kv : map->getSpriteCollideTiles())
        if (kv.first >= 0 && kv.first < count && kv.second > 0) numbers[kv.first] = VillageMiniMapSprite::Cell_SpriteTile;
    // The list must have its full size before the loop below, as drawCell rejects an index outside
    // it.
    _cells.assign(numbers.size(), nullptr);
    for (int x = 0; x < int(tiles.width); ++x)
        for (int y = 0; y < int(tiles.height); ++y) {
            // Tiles are numbered row by row: x 3, y 2 on a map 50 tiles wide is index 103.
            // drawCell reverses this with remainder and division.
            int index = x + y * _mapWidthInTiles;
            drawCell(index, numbers[index]);
        }

    for (VillageSpriteControler* a : map->getChildSpriteList()) addSprite(a);
    for (auto& kv : map->getNpcMap()) addSprite(kv.second);
    for (VillageChestControler* a : map->getChestList()) addSprite(a);
    for (auto& kv : map->getExitMap()) addSprite(kv.second);
    for (auto& kv : map->getAreaMap()) addSprite(kv.second);
    addSprite(map->getVillagePlayerControler());
    update();
}

// Answers for one tile what the table pass in initMiniMapUi answers for the whole map. Both must
// keep the same precedence, or a redrawn cell would differ from its first drawing.
int VillageMiniMapUiLayer::cellFor(int index) const {
    VillageMapControler* map = VillageMapControler::current();
    if (!map) return VillageMiniMapSprite::Cell_Free;
    // An obstacle shows over the ground it stands on.
    if (map->isSpriteTileAtTileCoord(index, nullptr)) return VillageMiniMapSprite::Cell_SpriteTile;
    if (map->isCollideAtTileCoord(index, nullptr)) return map->getCollideTile(index);
    return VillageMiniMapSprite::Cell_Free;
}

engine::Sprite* VillageMiniMapUiLayer::createIcon(int cell) {
    return VillageMiniMapSprite::createIcon(_sheet, cell, _cellSize.width, _cellSize.height);
}

void VillageMiniMapUiLayer::drawCell(int index, int number) {
    VillageMapControler* map = VillageMapControler::current();
    if (!map || !_contentLayer || index < 0 || index >= int(_cells.size())) return;
    engine::Sprite* cell = createIcon(number);
    cell->setPosition(map->positionForTileCoord(Vec2(float(index % _mapWidthInTiles), float(index / _mapWidthInTiles))) *
                      _scale);
    _contentLayer->addChild(cell, kCellZOrder);
    // The list holds its own reference beside the parent's, so the pointer stays valid even if the
    // content layer goes first.
    cell->retain();
    if (_cells[index]) _cells[index]->release();
    _cells[index] = cell;
}

// Does nothing before initMiniMapUi has made the content layer. The actor is handed its marker at
// the end, and visibility is copied from the actor at this moment.
void VillageMiniMapUiLayer::addSprite(VillageSpriteControler* actor) {
    if (!actor || !_contentLayer) return;
    auto* marker = VillageMiniMapSprite::createWithSprite(actor, _cellSize.width, _cellSize.height, _scale);
    if (!marker) return;
    marker->setPosition(actor->getMapPosition());
    _contentLayer->addChild(marker, kMarkerZOrder);
    marker->setVisible(actor->isVisible());
    actor->setMiniSprite(marker);
}

void VillageMiniMapUiLayer::update() {
    VillageMapControler* map = VillageMapControler::current();
    if (!map || !_contentLayer) return;
    // The map's position is negated to find what the screen shows: a map shifted to x -400 puts
    // the frame at x 40.
    if (_viewFrame) _viewFrame->setPosition(Vec2() - map->getMapPosition() * _scale);
    if (VillageSpriteControler* player = map->getVillagePlayerControler())
        setViewpointCenter(player->getPosition() * _scale);
}

// Holds the centre half a view away from the map's edges, so no empty border shows. With a map 500
// wide and a view of 180, a point at 30 becomes 90 and the content sits at 0; a point at 480
// becomes 410 and the content sits at -320, its right edge on the window's.
void VillageMiniMapUiLayer::setViewpointCenter(const Vec2& c) {
    if (!_contentLayer) return;
    const int halfW = int(_viewSize.width / 2), halfH = int(_viewSize.height / 2);
    int x = c.x < _viewSize.width / 2 ? halfW : int(c.x);
    int y = c.y < _viewSize.height / 2 ? halfH : int(c.y);
    const int maxX = int(_mapSize.width - _viewSize.width / 2), maxY = int(_mapSize.height - _viewSize.height / 2);
    if (x > maxX) x = maxX;
    if (y > maxY) y = maxY;
    _contentLayer->setPosition(Vec2(float(halfW - x), float(halfH - y)));
}

void VillageMiniMapUiLayer::refreshMiniMapCollide(VillageSpriteTileRemoveCollideEvent* event) {
    if (event) refreshCollideSprite(event->getCollideTileIndex());
}

void VillageMiniMapUiLayer::refreshCollideSprite(const std::vector<int>& tileIndices) {
    if (!_contentLayer) return;
    for (int index : tileIndices) {
        if (index < 0 || index >= int(_cells.size())) continue;
        if (engine::Sprite* old = _cells[index]) {
            // drawCell releases an old cell but does not detach it, so it has to leave its parent
            // here or it would stay under the new one. The new cell is read from the map, which
            // must already reflect the change.
            old->removeFromParent();
            old->release();
            _cells[index] = nullptr;
        }
        drawCell(index, cellFor(index));
    }
}

void VillageMiniMapUiLayer::miniMapRespond(engine::ui::Widget*, TouchType type) {
    // Only a finished touch counts, and the controller is asked for only if it exists, so a touch
    // does not create one.
    if (type == TouchType::ENDED && VillageMiniMapControler::isInstance())
        VillageMiniMapControler::getInstance()->showAreaMap();
}
