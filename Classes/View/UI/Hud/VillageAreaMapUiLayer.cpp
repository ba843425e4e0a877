/*
 * Shows one area as a map that can be dragged, with tiles, decorations, exits and the player's
 * head inside a clipped window. createUiLayer() builds the frame and pauses the field;
 * initAreaMapUi() must follow it, as it creates the content layer and the sizes that all movement
 * uses. Drags and centring both pass through getMoveToPosition(), which keeps the map's edges from
 * entering the window. Positions are measured from the map's centre, so a content layer at zero
 * shows the middle. The fly button opens the destination list, and a choice there closes this
 * screen through an event.
 */
#include "View/UI/Hud/VillageAreaMapUiLayer.h"

#include <cmath>

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/SelectMapUISelectedEvent.h"
#include "Base/Util/TextUtil.h"
#include "Control/Task/TaskManager.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMapScreenControlers.h"
#include "Control/Village/VillageMapValues.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/RecordTables.h"
#include "View/Scene/VillageScene.h"
#include "View/UI/Common/TipsUiLayer.h"
#include "View/UI/Hud/MapSelectUILayer.h"
#include "View/UI/Hud/VillageAreaMapSprite.h"
#include "engine/Action.h"
#include "engine/ClippingNode.h"
#include "engine/DamagedFile.h"
#include "engine/DocumentNumber.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TMXTiledMap.h"

using engine::Vec2;
using TouchType = engine::ui::Widget::TouchEventType;

namespace {
// Stencil pixels with an alpha above this let the content through, so even a faint panel picture
// still opens the window.
constexpr float kStencilAlpha = 0.05f;
constexpr float kRefusedTipSeconds = 2.0f;

// A missing key reads as 0, so an object without a width or height still gets a position, computed
// as if that size were zero.
float valueOr(const engine::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? 0.f : it->second.asFloat();
}

// The current main task's icon per parent map; none without a main task.
std::map<int, int> taskIconsByMap() {
    if (!TaskManager::isInstance()) return {};
    return TaskManager::getInstance()->getAreaMapShowTaskIconMapIds();
}
}  // namespace

engine::Node* VillageAreaMapUiLayer::createUiLayer() {
    if (_layer) engine::log("_layer is not nullptr");
    resetLayer();
    // The tiles, content layer and icon belong to the old screen, so their pointers are dropped
    // along with it.
    _mapTiles.clear();
    _contentLayer = nullptr;
    _playerIcon = nullptr;
    // Clears earlier registrations, so building the screen again does not make one selection call
    // onMapSelected() twice.
    GameEvent::removeAllGameEventListener(this);
    setLayer(BaseUI::createUiLayer(kLayoutFile), true);
    if (auto* panel = findWidget<engine::ui::Widget>(kBgPanel))
        panel->addTouchEventListener([this, alive = _alive](engine::Ref* sender, TouchType type) {
            if (*alive) bgPanelRespond(dynamic_cast<engine::ui::Widget*>(sender), type);
        });
    bindButton(kCloseButton, [this] { closeButtonRespond(); }, kCloseSound);
    bindButton(kWorldMapButton, [this] { worldMapButtonRespond(); });
    bindButton(kFlyButton, [this] { showMapSelectUILayer(); });
    // A destination chosen from the fly list starts the journey: the area map gives way.
    auto* self = this;
    GAME_EVENT_LISTEN(SelectMapUISelectedEvent, self, onMapSelected);
    pushVillagePauseEvent(1);
    runPopupAction(_layer);
    return _layer;
}

void VillageAreaMapUiLayer::onMapSelected(SelectMapUISelectedEvent*) {
    // A selection that arrives while no screen is built is ignored, so there is no second close.
    if (_layer) destroyUiLayer();
}

void VillageAreaMapUiLayer::destroyUiLayer() {
    // The mini map comes back, though not in the middle of a story (it shows again at the story's end).
    VillageMapControler* map = VillageMapControler::current();
    if (VillageMiniMapControler::isInstance())
        VillageMiniMapControler::getInstance()->setVisible(!(map && map->getIsEventRunning()));
    if (VillageAreaMapControler::isInstance()) VillageAreaMapControler::getInstance()->removeAreaMap();
    // Ends this screen, so the mini map and the area map controller are dealt with first and no
    // field is read afterwards.
    destroyInstance();
    pushVillagePauseEvent(0);
    pushCloseUiEvent(0);
}

VillageAreaMapUiLayer::~VillageAreaMapUiLayer() { GameEvent::removeAllGameEventListener(this); }

void VillageAreaMapUiLayer::initAreaMapUi(int areaId) {
    auto* row = recordRow<WorldMapData>("WorldMap", areaId);
    if (!row) engine::log("area map: no \"WorldMap\" row %d, an empty area", areaId);
    // Without a row the name is emptied, so the text from the layout does not remain as if it were
    // the area's name.
    if (auto* name = findWidget<engine::ui::Text>(kNameText)) name->setString(row ? row->getName() : "");

    auto* stencil = findWidget<engine::Node>(kAreaPanel);
    auto* clipping = engine::ClippingNode::create(stencil);
    clipping->setAlphaThreshold(kStencilAlpha);
    _contentLayer = engine::Layer::create();
    clipping->addChild(_contentLayer);
    // A layout without its map holder (told) still shows the map: the tiles below must live.
    engine::Node* holder = findWidget<engine::Node>(kMapNode);
    if (!holder) holder = _layer;
    if (!holder) {
        // The clipping node has no parent here and will be released with its content, so the
        // pointer is cleared. The later methods test it and then do nothing harmful.
        _contentLayer = nullptr;
        return;
    }
    holder->addChild(clipping);

    engine::TMXTiledMap* file = row ? engine::TMXTiledMap::create(row->getFileName()) : nullptr;
    if (row && !file) engine::log("area map: area %d's file \"%s\" is no usable map", areaId, row->getFileName().c_str());
    if (file) {
        _tileSize = file->getTileSize();
        // The file gives its size in tiles, so 20 tiles of 64 become 1280 units.
        _mapSize = engine::Size(file->getMapSize().width * _tileSize.width, file->getMapSize().height * _tileSize.height);
    }
    auto* bg = findWidget<engine::Node>(kBgImage);
    engine::Size view = bg ? bg->getContentSize() : engine::Size();
    // The window never counts as larger than the map: a window of 1000 over a map of 800 is taken
    // as 800. The limits in getMoveToPosition() then meet at 0 and the map stays centred on that
    // axis.
    _viewSize = engine::Size(std::min(view.width, _mapSize.width), std::min(view.height, _mapSize.height));
    if (!file) return;

    // Subtracting half the map moves the origin from the file's corner to the map's centre. On a
    // map 1280 wide, an object at x 300 with width 200 has its centre at 300 + 100 - 640 = -240.
    const Vec2 half(_mapSize.width / 2, _mapSize.height / 2);
    const std::map<int, int> icons = taskIconsByMap();
    engine::TMXObjectGroup* maps = file->getObjectGroup("mapLayer");
    // An area map holds its maps, decorations and exits: one without a group is a name changed.
    const std::string& areaFile = row->getFileName();
    if (!maps)
        engine::tellDamagedFile(areaFile, engine::formatLine("area map: \"%s\" has no \"mapLayer\", an empty area",
                                                             areaFile.c_str()));
    for (const engine::Value& v : maps ? maps->getObjects() : engine::ValueVector()) {
        const engine::ValueMap& o = v.asValueMap();
        auto name = o.find("name");
        const std::string mapName = name == o.end() ? std::string() : name->second.asString();
        // Each map of the area is named by its map id, digits alone.
        if (!villagemap::plainId(mapName)) {
            engine::tellDamagedFile(areaFile, engine::formatLine("area map: \"%s\" holds a map named \"%s\", no map id",
                                                                 areaFile.c_str(), mapName.c_str()));
            continue;
        }
        int mapId = engine::textToInt(mapName.c_str(), "area map object name");
        auto icon = icons.find(mapId);
        float w = valueOr(o, "width"), h = valueOr(o, "height");
        // A map without an entry gets icon 0, which the tile takes as no icon and draws on its
        // plain background.
        auto* tile = VillageAreaMapSprite::createWithMapId(mapId, w, h, icon == icons.end() ? 0 : icon->second);
        if (!tile) continue;
        tile->setPosition(Vec2(valueOr(o, "x") + w / 2, valueOr(o, "y") + h / 2) - half);
        _contentLayer->addChild(tile, kTileZOrder);
        _mapTiles.insert(mapId, tile);
    }
    // Decorations and exits: one picture per tile object whose gid names one.
    auto pictures = [&](const char* group, const char* property, const char* format, int z) {
        engine::TMXObjectGroup* objects = file->getObjectGroup(group);
        if (!objects) {
            engine::tellDamagedFile(areaFile, engine::formatLine("area map: \"%s\" has no \"%s\", none of its pictures",
                                                                 areaFile.c_str(), group));
            return;
        }
        for (const engine::Value& v : objects->getObjects()) {
            const engine::ValueMap& o = v.asValueMap();
            int gid = int(valueOr(o, "gid"));
            // In the map format gid 0 means no tile, so such an object has no picture to look up.
            if (gid == 0) continue;
            // The property belongs to the tile, not to the object, so objects with the same gid
            // show the same picture.
            engine::ValueMap tileProps = file->getPropertiesForGID(gid);
            auto p = tileProps.find(property);
            if (p == tileProps.end()) {
                engine::tellDamagedFile(areaFile, engine::formatLine("area map: \"%s\" tile %d of \"%s\" has no \"%s\"",
                                                                     areaFile.c_str(), gid, group, property));
                continue;
            }
            int id = p->second.asInt();
            // An id of 0 is skipped silently, while a tile lacking the property altogether is
            // reported above.
            if (id == 0) continue;
            char picture[64];
            std::snprintf(picture, sizeof picture, format, id);
            engine::Sprite* s = engine::Sprite::create(picture);
            if (!s) {
                engine::log("area map: no picture \"%s\"", picture);
                s = engine::Sprite::create();
            }
            // Half a tile is added to reach the picture's centre: at x 128 with 64-wide tiles on a
            // 1280-wide map this gives 128 + 32 - 640 = -480.
            s->setPosition(Vec2(valueOr(o, "x"), valueOr(o, "y")) + Vec2(_tileSize.width / 2, _tileSize.height / 2) - half);
            _contentLayer->addChild(s, z);
        }
    };
    pictures("spriteLayer", "spriteId", "areaMapSprite%d.png", kSpriteZOrder);
    pictures("exitLayer", "exitId", "areaMapExit%d.png", kExitZOrder);
}

// Gives null for an id without a tile in this area, which the callers here test for.
VillageAreaMapSprite* VillageAreaMapUiLayer::getMap(int mapId) const { return _mapTiles.at(mapId); }

void VillageAreaMapUiLayer::showPlayerIcon(int mapId) {
    // A map outside this area leaves an icon already shown where it is.
    if (VillageAreaMapSprite* tile = getMap(mapId)) showPlayerIcon(tile->getPosition());
}

void VillageAreaMapUiLayer::showPlayerIcon(const Vec2& position) {
    if (!_contentLayer) return;
    // The old head goes first, so there is one player icon at a time.
    if (_playerIcon) _playerIcon->removeFromParent();
    engine::Sprite* head = engine::Sprite::create("areaMapPlayerHead.png");
    if (!head) head = engine::Sprite::create();
    head->setScale(kPlayerHeadScale);
    head->setPosition(position);
    _contentLayer->addChild(head, kSpriteZOrder);
    _playerIcon = head;
}

// Adds the step to the current position and clamps it at the edge the map is moving towards. With
// a window of 400 and a map of 1000 the range is -300 to 300: from -250 a step of -100 gives -350,
// whose right edge at 150 falls short of 200, so the result is -300. An axis with no step is not
// checked.
Vec2 VillageAreaMapUiLayer::getMoveToPosition(const Vec2& delta) const {
    Vec2 r = (_contentLayer ? _contentLayer->getPosition() : Vec2()) + delta;
    const engine::Size& V = _viewSize;
    const engine::Size& M = _mapSize;
    if (delta.x < 0 && V.width / 2 > r.x + M.width / 2) r.x = V.width / 2 - M.width / 2;
    if (delta.x > 0 && -V.width / 2 < r.x - M.width / 2) r.x = -V.width / 2 + M.width / 2;
    if (delta.y < 0 && V.height / 2 > r.y + M.height / 2) r.y = V.height / 2 - M.height / 2;
    if (delta.y > 0 && -V.height / 2 < r.y - M.height / 2) r.y = -V.height / 2 + M.height / 2;
    return r;
}

void VillageAreaMapUiLayer::move(const Vec2& delta) {
    if (_contentLayer) _contentLayer->setPosition(getMoveToPosition(delta));
}

void VillageAreaMapUiLayer::bgPanelRespond(engine::ui::Widget* widget, TouchType type) {
    engine::log("bgPanelRespond");
    if (!widget) return;
    if (type == TouchType::BEGAN) {
        _touchPosition = widget->getTouchBeganPosition();
    } else if (type == TouchType::MOVED) {
        Vec2 p = widget->getTouchMovePosition();
        Vec2 delta = p - _touchPosition;
        // Each step is measured from the previous touch point, not the first, because the map has
        // already followed it. Points 10, 25 and 40 give two steps of 15.
        _touchPosition = p;
        move(delta);
    }
}

// Returns the step that would bring the tile to the window's centre, before any clamping. With the
// content at 50 and the tile at -240 the sum is -190, so the step is 190: the content moves to 240
// and the tile lands on 0. For an unknown map the step leads the content back to zero. Despite
// being const, it starts the tile's blink when asked.
Vec2 VillageAreaMapUiLayer::centringDelta(int mapId, bool blink) const {
    Vec2 p = _contentLayer ? _contentLayer->getPosition() : Vec2();
    if (VillageAreaMapSprite* tile = getMap(mapId)) {
        if (blink) tile->runTargetAction();
        p = p + tile->getPosition();
    }
    return Vec2() - p;
}

void VillageAreaMapUiLayer::setMapCenter(int mapId) { move(centringDelta(mapId, false)); }

void VillageAreaMapUiLayer::moveToMapCenter(int mapId, bool immediately) {
    if (!_contentLayer) {
        // With nothing to scroll, the animated call still ends at once, so whoever waits for
        // "areamapmove" gets its reply. The immediate call posts none in either case.
        if (!immediately) moveActionOver();
        return;
    }
    Vec2 target = getMoveToPosition(centringDelta(mapId, true));
    // A stopped scroll never reaches its closing callback, so after several calls in a row only
    // the last scroll posts the reply.
    _contentLayer->stopActionByTag(kMoveActionTag);
    if (immediately) {
        _contentLayer->setPosition(target);
        // An animated scroll that was just stopped can no longer remove its touch filter, so it is
        // removed here.
        removeTouchFilterUILayer();
        return;
    }
    // Put up before the scroll starts and taken down again in moveActionOver(); leaving it up
    // would outlast the motion.
    addTouchFilterUILayer();
    float distance = (target - _contentLayer->getPosition()).length();
    // Time grows with distance, so the speed stays the same: 640 units over 64-wide tiles take ten
    // times kSecondsPerTile. A width of 0, when no map was loaded, gives no duration instead of a
    // division by zero.
    float seconds = _tileSize.width > 0 ? distance / _tileSize.width * kSecondsPerTile : 0.f;
    auto* scroll = engine::Sequence::create(engine::MoveTo::create(seconds, target),
                                            engine::CallFunc::create([this, alive = _alive] {
                                                if (*alive) moveActionOver();
                                            }));
    scroll->setTag(kMoveActionTag);
    _contentLayer->runAction(scroll);
}

void VillageAreaMapUiLayer::moveActionOver() {
    removeTouchFilterUILayer();
    postPlotEventProcess("areamapmove");
}

void VillageAreaMapUiLayer::showMapSelectUILayer() {
    VillageMapControler* map = VillageMapControler::current();
    // The refusal applies to a current map that forbids the journey. Without a current map the
    // code goes on, and the list's own exit lookup then returns null.
    if (map && !map->isCanTransmit()) {
        // Through the outward service, so the host's road sees the toast too.
        const std::string text = TextUtil::getInstance()->getText("useItemTips13");
        if (eventhooks::showTips) eventhooks::showTips(text, kRefusedTipSeconds);
        else TipsUiLayer::getInstance()->showTips(text, kRefusedTipSeconds);
        return;
    }
    engine::Node* list = MapSelectUILayer::getInstance()->createUiLayer(1);
    if (!list) {
        // No fly list on this map: the replies of a list opened and closed at once.
        MapSelectUILayer::destroyInstance();
        if (VillageScene::isInstance()) VillageScene::getInstance()->answerForScreenThatCannotOpen(1);
        return;
    }
    engine::Node* parent = _layer ? _layer->getParent() : nullptr;
    // The list becomes a sibling at the same z-order; being added later, it is drawn over the area
    // map.
    if (parent) parent->addChild(list, _layer->getLocalZOrder());
}

void VillageAreaMapUiLayer::worldMapButtonRespond() {
    // Closes first, so this screen's resume and close events go out before the world map is
    // opened. Nothing after this line uses the object.
    destroyUiLayer();
    if (VillageScene::isInstance()) VillageScene::getInstance()->showWorldMapUILayer(1);
}
