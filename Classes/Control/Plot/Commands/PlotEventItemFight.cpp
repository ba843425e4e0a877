/*
 * Prepares battles, starts them and routes the script by the answers that come back. The fight
 * command fills the fight data and posts the battle-start event, either straight from begin or,
 * after a confirmation, from process. The fight-over command then waits for the result and jumps
 * to "win" or "lose". The state commands write to the player record through an apply that begin
 * and skip share, and the exit command works through the map stage.
 */
#include "Control/Plot/Commands/PlotEventItemFight.h"

#include "Base/Event/VillageEvents.h"
#include "Base/Event/GameEventHooks.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Control/Plot/PlotMapStage.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "engine/Log.h"

namespace {
PlotEventUIDelegate* ui() { return PlotEventUIDelegate::getDelegate(); }
PlotEventManager* manager() { return PlotEventManager::getInstance(); }

// The shown map, else the one the player record stands on.
int currentMapId() {
    // A stage that reports map id 0 counts as showing no map, so the player record is asked next;
    // with neither, the result is 0.
    if (PlotMapStage* stage = PlotMapStage::getStage())
        if (int id = stage->getMapId()) return id;
    PlayerDataManager* p = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager() : nullptr;
    return p ? p->getCurMapId() : 0;
}

// Sets up the fight of the kind; false for a kind that is none of the three
// or a fight the tables cannot fill, so no battle starts from a stale one.
bool setUpFight(int type, int id) {
    if (type < 1 || type > 3) return false;
    if (!DataManager::isInstance()) return false;
    DataManager* hub = DataManager::getInstance();
    FightDataManager* fight = FightDataManager::getInstance();
    // Clearing comes before the set-up because success is read back from this same data: a type 2
    // fight left from earlier would make a failed type 2 set-up look filled.
    fight->clearData();
    int map = currentMapId();
    if (type == 1) hub->fightWithVillageMapEnemy(id, map);
    else if (type == 2) hub->fightWithNpc(id, map);
    else hub->fightWithInfiniteArenaNpc(id, map);
    // The hub calls give no result here, so the fight counts as ready when the stored type matches
    // the requested one and fight player 2 exists.
    return fight->getFightType() == type && fight->getFightPlayer(2);
}

// The field scene answers with the battle-start effect, whose first part's end starts the battle.
void startBattle() { postGameEvent<ShowBattleStartEffectEvent>(); }
}  // namespace

void PlotEventItemFight::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(false);
    // With "confirm" 1 nothing is prepared yet: the command stays running until process receives
    // the player's answer.
    if (_data->getParameter("confirm") == 1) {
        if (!ui()) return endWithLog("没有剧情层确认战斗");
        ui()->showFightConfirmUi();
        return;
    }
    // A missing "type" means 2, but an explicit 0 is kept and then refused by setUpFight.
    int type = _data->hasParameter("type") ? _data->getParameter("type") : 2;
    // An unknown kind would start whatever fight was prepared last.
    if (!setUpFight(type, _data->getParameter("npcid"))) {
        engine::log("战斗类型无效或没有数据，不开战，事件结束:%s", getDescription().c_str());
        return eventForceEnd(0);
    }
    startBattle();
    // The command does not wait for the battle; a fight-over command later in the script does
    // that.
    end();
}

// Takes the confirmation's answer, ignoring replies of another type or outside the running state.
// {1} sets up the fight and jumps to "yes"; {0} or an empty list jumps to "no". The jump takes the
// place of end, which would step the script on by itself.
void PlotEventItemFight::process(std::string type, std::vector<int> params) {
    if (!compareType(type) || _state != EventState_Running) return;
    if (!params.empty() && params[0] == 1) {
        if (!setUpFight(2, _data->getParameter("npcid"))) {
            engine::log("没有数据，不开战，事件结束:%s", getDescription().c_str());
            return eventForceEnd(0);
        }
        startBattle();
        manager()->gotoEventItem(_data->getParameter("yes"), false);
    } else {
        manager()->gotoEventItem(_data->getParameter("no"), false);
    }
}

void PlotEventItemFightOver::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->setTouchEnable(false);
}

// Replaces the base end without calling it, so touch and state are restored here but the script
// does not move.
void PlotEventItemFightOver::end() {
    // Done without stepping: the result's jump steps on.
    if (ui()) ui()->setTouchEnable(true);
    setEventState(EventState_Done);
    engine::log("事件项结束:id=%d", _data->getId());
}

void PlotEventItemFightOver::process(std::string type, std::vector<int> params) {
    if (!compareType(type) || _state != EventState_Running) return;
    int result = params.empty() ? 0 : params[0];
    // Ending comes before the jump, so touch is back and this command is done before another can
    // begin. A result of 1 goes to "win"; 0, 2 or an empty list goes to "lose".
    end();
    manager()->gotoEventItem(_data->getParameter(result == 1 ? "win" : "lose"), false);
}

void PlotEventItemNpcFightState::apply() {
    if (PlayerDataManager* p = eventhooks::playerFor("npcfightstate"))
        for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
            p->setNpcFightState(_data->getParameter(i, "fightid"), _data->getParameter(i, "state"));
}

void PlotEventItemNpcFightState::begin() {
    PlotEventItem::begin();
    apply();
    end();
}

// Once begun, the states are already written, so apply runs here just for a command the skip
// reaches first.
bool PlotEventItemNpcFightState::skip() {
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}

void PlotEventItemIarenaState::apply() {
    if (PlayerDataManager* p = eventhooks::playerFor("iarenastate"))
        for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
            p->setIArenaState(_data->getParameter(i, "iarenaid"), _data->getParameter(i, "state"));
}

void PlotEventItemIarenaState::begin() {
    PlotEventItem::begin();
    apply();
    end();
}

bool PlotEventItemIarenaState::skip() {
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}

void PlotEventItemIarenaExit::begin() {
    PlotEventItem::begin();
    PlayerDataManager* p = eventhooks::playerFor("iarenaexit");
    IArenaDataManager* arena = p ? p->getIArena(_data->getParameter("iarenaid")) : nullptr;
    PlotMapStage* stage = PlotMapStage::getStage();
    // The tests run left to right, so the stage is asked with an existing arena record; a refusal
    // by the stage ends the command with the same log.
    if (!arena || !stage || !stage->iArenaExit(arena)) return endWithLog("没有地图可离开竞技场");
    end();
}
