/*
 * Runs the area map and the mini map without drawing either: the work on the screens goes through
 * one shared set of hooks, and a hook that is not set turns its step into nothing. The mini map
 * listens for map changes, which rebuild it, and for story runs, which hide it. It also opens the
 * area map, hiding itself first. The area map hangs itself into the node that sceneParent gives,
 * so that function has to be set before the instance is made.
 */
#include "Control/Village/VillageMapScreenControlers.h"

#include "Base/Event/PlotEvents.h"
#include "Base/Event/VillageEvents.h"
#include "Control/Village/VillageMapControler.h"
#include "engine/Action.h"
#include "engine/Log.h"

using engine::Vec2;

VillageMapScreenHooks& VillageMiniMapControler::hooks() {
    // Built on first use and returned by reference, so the hooks can be filled in before a
    // controller exists.
    static VillageMapScreenHooks h;
    return h;
}

// ---- area map

std::function<engine::Node*()>& VillageAreaMapControler::sceneParent() {
    static std::function<engine::Node*()> parent;
    return parent;
}

bool VillageAreaMapControler::init() {
    if (!engine::Layer::init()) return false;
    // The parent is asked for once, here. Without one, init still succeeds and the layer stays
    // unattached, with a log line.
    engine::Node* parent = sceneParent() ? sceneParent()() : nullptr;
    if (parent) parent->addChild(this, kZOrder);
    else engine::log("area map: no field scene to show it in");
    return true;
}

namespace {
int currentParentMapId() {
    auto* map = VillageMapControler::current();
    return map ? map->getParentMapId(map->getMapId()) : 0;
}
}  // namespace

void VillageAreaMapControler::showAreaMap(int areaId) {
    // Stored first because initAreaMap reads it; centring comes last because it needs the map that
    // was built.
    _areaId = areaId;
    initAreaMap();
    setMapCenter();
}

void VillageAreaMapControler::initAreaMap() {
    if (auto& hook = VillageMiniMapControler::hooks().createAreaMap) hook(this, _areaId, currentParentMapId());
}

void VillageAreaMapControler::setMapCenter() {
    if (auto& hook = VillageMiniMapControler::hooks().centreAreaMap) hook(currentParentMapId());
}

void VillageAreaMapControler::moveToMapCenter(int mapId, bool immediately) {
    // Jumps to the player's own parent map first, so a scroll to the target starts from there.
    setMapCenter();
    auto* map = VillageMapControler::current();
    int parent = map ? map->getParentMapId(mapId) : 0;
    if (auto& hook = VillageMiniMapControler::hooks().moveAreaMap) hook(parent, immediately);
}

void VillageAreaMapControler::removeAreaMap() { destroyInstance(); }

// ---- mini map

VillageMiniMapControler::VillageMiniMapControler() {
    auto* self = this;
    GAME_EVENT_LISTEN(VillageChangeMapEvent, self, refreshMiniMap);
    GAME_EVENT_LISTEN(PlotEventRunningEvent, self, eventRunningProcess);
}

VillageMiniMapControler::~VillageMiniMapControler() {
    // Both listeners are registered under this object and must go with it, or an event would call
    // into a destroyed controller.
    GameEvent::removeGameEventListener(typeid(VillageChangeMapEvent), this);
    GameEvent::removeGameEventListener(typeid(PlotEventRunningEvent), this);
    if (auto& hook = hooks().destroyMiniMap) hook();
}

bool VillageMiniMapControler::init() {
    if (!engine::Layer::init()) return false;
    // Both ends of the slide are fixed here: shown at (0, 0) gives hidden at (168, 168). Moving
    // the layer later does not change them.
    _shownPosition = getPosition();
    _hiddenPosition = _shownPosition + Vec2(kHiddenOffset, kHiddenOffset);
    return true;
}

void VillageMiniMapControler::initMiniMap() {
    if (auto& hook = hooks().createMiniMap) hook(this);
}

void VillageMiniMapControler::refreshMiniMap(VillageChangeMapEvent*) {
    // Updates stop before the screen is destroyed and start again once the new one is built, so
    // the frame hook is not scheduled in between.
    unscheduleUpdate();
    if (auto& hook = hooks().destroyMiniMap) hook();
    initMiniMap();
    scheduleUpdate();
}

void VillageMiniMapControler::update(float) {
    if (auto& hook = hooks().updateMiniMap) hook();
}

void VillageMiniMapControler::eventRunningProcess(PlotEventRunningEvent* event) { setVisible(!event->getIsRunning()); }

void VillageMiniMapControler::showAreaMap() {
    // A hidden mini map opens nothing, and area 0 returns before anything is hidden.
    if (!isVisible()) return;
    auto* map = VillageMapControler::current();
    int areaId = map ? map->getAreaId() : 0;
    if (areaId == 0) return;
    setVisible(false);
    VillageAreaMapControler::getInstance()->showAreaMap(areaId);
}

void VillageMiniMapControler::slideTo(const Vec2& p, int mode) {
    // Mode 2 returns before the stop, so a slide under way runs on. The other modes end it first,
    // or two moves would pull at the position together.
    if (mode == 2) return;
    stopActionByTag(kSlideActionTag);
    if (mode == 1) {
        setPosition(p);
        return;
    }
    auto* move = engine::MoveTo::create(kSlideSeconds, p);
    move->setTag(kSlideActionTag);
    runAction(move);
}

void VillageMiniMapControler::miniMapDisappear(int mode) { slideTo(_hiddenPosition, mode); }
void VillageMiniMapControler::miniMapAppear(int mode) { slideTo(_shownPosition, mode); }
