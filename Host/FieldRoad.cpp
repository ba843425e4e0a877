// The field on the host: the input layer over the field map, the loading steps
// one per frame as the loading scene would run them, and a filter that swallows
// touches while a map changes.
#include "FieldRoad.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Base/Event/VillageEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Control/Controler/Village/VillageActors.h"
#include "Control/Controler/Village/VillageControler.h"
#include "Control/Controler/Village/VillageMapControler.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace host {
namespace {

int s_owner = 0;  // owner of the road's listeners and schedules

// Runs the loading steps from first to 6, one per frame.
void runLoadingSteps(int first) {
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    static int step = 0;
    step = first;
    scheduler->unschedule("fieldLoading", &s_owner);
    scheduler->schedule(
        [scheduler](float) {
            if (!VillageMapControler::isInstance()) return scheduler->unschedule("fieldLoading", &s_owner);
            VillageMapControler::getInstance()->loadingMapProcess(step);
            if (++step > 6) scheduler->unschedule("fieldLoading", &s_owner);
        },
        &s_owner, 0, false, "fieldLoading");
}

engine::Node* swallowingFilter() {
    auto* layer = engine::Layer::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return layer;
}

}  // namespace

void startField() {
    if (VillageControler::isInstance()) {
        engine::log("road: the field is already built");
        return;
    }
    auto* fu = engine::FileUtils::getInstance();
    std::vector<std::string> paths = fu->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), "village/") == paths.end()) fu->addSearchPath("village/");
    auto* director = engine::Director::getInstance();
    // The scene asked for last (the running one changes at the end of a pass).
    const auto& stack = director->getSceneStack();
    engine::Scene* scene = stack.empty() ? director->getRunningScene() : stack.back();
    if (!scene) {
        scene = engine::Scene::create();
        director->runWithScene(scene);  // running from the next frame on
    }
    VillageMapControler::hooks().loadingVillageMap = [] { runLoadingSteps(0); };
    VillageMapControler::hooks().createTouchFilter = swallowingFilter;
    GameEvent::removeAllGameEventListener(&s_owner);
    GameEvent::addGameEventListener(typeid(VillageChangeMapEvent), &s_owner, [](engine::EventCustom*) {
        auto* map = VillageMapControler::getInstance();
        auto* hero = map->getVillagePlayerControler();
        engine::Vec2 tile = hero ? hero->getTileCoord() : engine::Vec2(-1, -1);
        engine::log("road: on map %d at tile (%d, %d)", map->getMapId(), int(tile.x), int(tile.y));
    });
    GameEvent::addGameEventListener(typeid(ShowBattleStartEffectEvent), &s_owner, [](engine::EventCustom*) {
        auto* map = VillageMapControler::getInstance();
        auto* hero = map->getVillagePlayerControler();
        engine::Vec2 tile = hero ? hero->getTileCoord() : engine::Vec2(-1, -1);
        engine::log("road: battle start on map %d at tile (%d, %d)", map->getMapId(), int(tile.x), int(tile.y));
    });
    // Each end of a walk, so a script's road can be followed in the log.
    director->getScheduler()->schedule(
        [](float) {
            static bool walking = false;
            auto* map = VillageMapControler::isInstance() ? VillageMapControler::getInstance() : nullptr;
            auto* hero = map ? map->getVillagePlayerControler() : nullptr;
            bool now = hero && hero->getActionState() == ActionState_Walk;
            if (walking && !now && hero) {
                engine::Vec2 tile = hero->getTileCoord();
                engine::log("road: the hero stands on map %d at tile (%d, %d)", map->getMapId(), int(tile.x), int(tile.y));
            }
            walking = now;
        },
        &s_owner, 0, false, "fieldWalkLog");
    auto* layer = VillageControler::getInstance();
    scene->addChild(layer, VillageControler::kZOrder, VillageControler::kTag);
    runLoadingSteps(1);
}

void setFieldControlType(int type) {
    GameSetDataManager::getInstance()->setControlType(type);
    if (VillageControler::isInstance()) VillageControler::getInstance()->changeControlTypeProcess(type);
    engine::log("road: control type %d", type);
}

}  // namespace host
