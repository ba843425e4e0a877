// The field on the host: the field scene's own input layer and loading scene
// walk the hero; the road only reports where he goes.
#include "FieldRoad.h"

#include "Base/Event/SaveGameEvent.h"
#include "Base/Event/VillageEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Control/Controler/Village/VillageActors.h"
#include "Control/Controler/Village/VillageControler.h"
#include "Control/Controler/Village/VillageMapControler.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace host {
namespace {

int s_owner = 0;  // owner of the road's listeners and schedules
bool s_walking = false;
int s_failedSaves = 0;

VillagePlayerControler* hero() {
    if (!VillageMapControler::isInstance()) return nullptr;
    return VillageMapControler::getInstance()->getVillagePlayerControler();
}

void logPlace(const char* what) {
    auto* h = hero();
    int map = VillageMapControler::isInstance() ? VillageMapControler::getInstance()->getMapId() : 0;
    engine::Vec2 tile = h ? h->getTileCoord() : engine::Vec2(-1, -1);
    engine::log("road: %s map %d at tile (%d, %d)", what, map, int(tile.x), int(tile.y));
}

}  // namespace

void installFieldLog() {
    removeFieldLog();
    GameEvent::addGameEventListener(typeid(VillageChangeMapEvent), &s_owner,
                                    [](engine::EventCustom*) { logPlace("on"); });
    GameEvent::addGameEventListener(typeid(ShowBattleStartEffectEvent), &s_owner,
                                    [](engine::EventCustom*) { logPlace("battle start on"); });
    GameEvent::addGameEventListener(typeid(SaveGameDoneEvent), &s_owner, [](engine::EventCustom* e) {
        if (static_cast<SaveGameDoneEvent*>(e)->getIsWritten()) {
            logPlace("the game is saved on");
        } else {
            ++s_failedSaves;
            logPlace("the save did not reach the disk, on");
        }
    });
    s_walking = false;
    s_failedSaves = 0;
    engine::Director::getInstance()->getScheduler()->schedule(
        [](float) {
            auto* h = hero();
            bool now = h && h->getActionState() == ActionState_Walk;
            if (s_walking && !now && h) logPlace("the hero stands on");
            s_walking = now;
        },
        &s_owner, 0, false, "fieldWalkLog");
}

int failedFieldSaves() { return s_failedSaves; }

void removeFieldLog() {
    GameEvent::removeAllGameEventListener(&s_owner);
    engine::Director::getInstance()->getScheduler()->unschedule("fieldWalkLog", &s_owner);
}

void logHeroPlace() {
    if (!hero()) {
        engine::log("road: no field to walk in");
        return;
    }
    logPlace("the hero is on");
}

void setFieldControlType(int type) {
    GameSetDataManager::getInstance()->setControlType(type);
    if (VillageControler::isInstance()) VillageControler::getInstance()->changeControlTypeProcess(type);
    engine::log("road: control type %d", type);
}

}  // namespace host
