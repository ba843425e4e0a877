/*
 * Steers the script by conditions and changes state outside it: story events, the player's start
 * data, screens and game functions. Goto tests its entries in order and jumps to the first match,
 * while the state commands apply their data and end at once. Commands that involve the interface
 * stay running until process receives a reply of their own type. Where a skip is allowed, it
 * applies the data of a command not begun yet before handing over to the base skip, so skipped
 * scenes leave the same state behind.
 */
#include "Control/Plot/Commands/PlotEventItemFlow.h"

#include "Base/Event/ActionEvents.h"
#include "Base/Event/FunctionStateChangeEvent.h"
#include "Base/Event/GameEventHooks.h"
#include "Control/Plot/PlotEventContent.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/PlayerDataManager.h"
#include "engine/Log.h"

namespace {
PlotEventUIDelegate* ui() { return PlotEventUIDelegate::getDelegate(); }
PlotEventManager* manager() { return PlotEventManager::getInstance(); }

// One entry tests one condition: the first id of at least 1, in the order below, decides and later
// ones are not read. With "event" 12 and "state" 0 the entry holds as long as event 12 has not
// happened, even if it also names an "npcid".
bool entryHolds(const PlotEventItemData* d, size_t i) {
    int state = d->getParameter(i, "state");
    if (int event = d->getParameter(i, "event"); event >= 1)
        return (manager()->isEventHappened(event) ? 1 : 0) == state;
    if (int mtask = d->getParameter(i, "mtask"); mtask >= 1) return PlotEventContent::taskQuery().mainTask(mtask, state);
    if (int btask = d->getParameter(i, "btask"); btask >= 1)
        return PlotEventContent::taskQuery().branchTask(btask, state);
    // This test compares the triggering NPC and leaves "state" unread.
    if (int npc = d->getParameter(i, "npcid"); npc >= 1) return manager()->compareTriggerNpcId(npc);
    if (d->getParameter(i, "initid") >= 1) return false;
    PlayerDataManager* player = nullptr;
    if (int fight = d->getParameter(i, "npcfight"); fight >= 1) {
        player = eventhooks::playerFor("goto npcfight");
        return player && (player->getNpcFightState(fight) ? 1 : 0) == state;
    }
    if (int arena = d->getParameter(i, "iarenaid"); arena >= 1) {
        player = eventhooks::playerFor("goto iarenaid");
        IArenaDataManager* record = player ? player->getIArena(arena) : nullptr;
        // Without a player or an arena record the entry fails, even when "state" is 0.
        return record && record->getState() == state;
    }
    return false;
}
}  // namespace

// Entry order is priority: if the second and third entries both hold, the second one's "id" is
// taken. The target is left untouched when none holds.
bool PlotEventItemGoto::findTarget(int* target) const {
    for (size_t i = 0; i < _data->getParametersArraySize(); ++i) {
        if (!entryHolds(_data, i)) continue;
        *target = _data->getParameter(i, "id");
        return true;
    }
    return false;
}

// Either the jump or end moves the script on, not both.
void PlotEventItemGoto::begin() {
    PlotEventItem::begin();
    int target = 0;
    if (findTarget(&target)) manager()->gotoEventItem(target, false);
    else end();
}

// A goto that has begun has already chosen its way, so conditions are tested here just for one not
// begun. They are read at this moment, which is why the state commands before it must apply their
// changes when skipped too.
bool PlotEventItemGoto::skip() {
    if (_state == EventState_NotBegun) {
        int target = 0;
        if (findTarget(&target)) manager()->gotoEventItem(target, true);
    }
    return PlotEventItem::skip();
}

void PlotEventItemEventState::apply() {
    for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
        manager()->setEventHappened(_data->getParameter(i, "eventid"), _data->getParameter(i, "state") != 0);
}

void PlotEventItemEventState::begin() {
    PlotEventItem::begin();
    apply();
    end();
}

bool PlotEventItemEventState::skip() {
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}

namespace {
// Screens open through the field scene; without it no screen would answer.
bool requestScreen(int type, int uiId, const std::vector<int>& params) {
    // The false result lets the caller end with a log instead of waiting for a reply that nobody
    // would send.
    if (!GameEvent::hasGameEventListener(typeid(OpenUiEvent))) return false;
    postGameEvent<OpenUiEvent>([&](OpenUiEvent* e) {
        // The callers pass type 1 to open a screen and 0 to close one.
        e->setType(type);
        e->setUiId(uiId);
        for (int p : params) e->addParameter(p);
    });
    return true;
}

void initPlayer(const PlotEventItemData* d) {
    if (PlayerDataManager* player = eventhooks::playerFor("init")) player->initPlayer(d->getParameter("id"));
}
}  // namespace

void PlotEventItemInit::begin() {
    PlotEventItem::begin();
    initPlayer(_data);
    end();
}

// The player data must be set up even when the scene is skipped, but not a second time after
// begin.
bool PlotEventItemInit::skip() {
    if (_state == EventState_NotBegun) initPlayer(_data);
    return PlotEventItem::skip();
}

void PlotEventItemOpenUi::begin() {
    PlotEventItem::begin();
    if (_data->getParameter("uiid") < 1) return endWithLog("没有界面编号");
    if (ui()) ui()->refreshSkipButton(false);
    // On success the command stays running, and process ends it on the "openui" reply.
    if (!requestScreen(1, _data->getParameter("uiid"), {_data->getParameter("par1"), _data->getParameter("par2")}))
        endWithLog("没有场景打开界面");
}

void PlotEventItemOpenUi::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

void PlotEventItemCloseUi::begin() {
    PlotEventItem::begin();
    // The automatic close needs a screen id and a listening scene; the manual one needs neither,
    // as it just waits for the player.
    if (_data->getParameter("auto") == 1) {
        if (_data->getParameter("uiid") < 1) return endWithLog("没有界面编号");
        if (!requestScreen(0, _data->getParameter("uiid"), {})) endWithLog("没有场景关闭界面");
        return;
    }
    if (ui()) {
        ui()->setTouchEnable(false);
        ui()->refreshSkipButton(false);
    }
}

void PlotEventItemCloseUi::process(std::string type, std::vector<int> params) {
    if (!compareType(type) || _state != EventState_Running) return;
    int result = params.empty() ? 0 : params[0];
    // Result 1 jumps to "yes". For other results the presence of "no" decides, not its value;
    // without it the script simply steps on.
    if (result == 1) manager()->gotoEventItem(_data->getParameter("yes"), false);
    else if (_data->hasParameter("no")) manager()->gotoEventItem(_data->getParameter("no"), false);
    else end();
}

void PlotEventItemCloseUi::end() {
    // Touch returns before the base end, because that may step on to a command that turns touch
    // off again.
    if (ui()) ui()->setTouchEnable(true);
    PlotEventItem::end();
}

// Posts one change event per entry, in entry order, and gathers the tips. A missing "tip" counts
// as 1, and values other than 1 show none.
std::map<int, int> PlotEventItemFunction::apply() {
    std::map<int, int> tips;
    for (size_t i = 0; i < _data->getParametersArraySize(); ++i) {
        int id = _data->getParameter(i, "id");
        int state = _data->getParameter(i, "state");
        int tip = _data->hasParameter(i, "tip") ? _data->getParameter(i, "tip") : 1;
        // emplace keeps the first state of a repeated id: entries (3, 1) and (3, 0) post two
        // events but give the single tip 3 to 1.
        if (tip == 1) tips.emplace(id, state);
        postGameEvent<FunctionStateChangeEvent>([&](FunctionStateChangeEvent* e) {
            e->setState(state);
            e->setFunctionTypeId(id);
        });
    }
    return tips;
}

void PlotEventItemFunction::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(true);
    std::map<int, int> tips = apply();
    // Waiting makes sense just when tips are on show, since their reply is what ends the command.
    if (tips.empty() || !ui()) end();
    else ui()->showChangeFunctionTips(tips);
}

void PlotEventItemFunction::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

bool PlotEventItemFunction::skip() {
    // The returned tips are dropped: a skip changes the functions without showing anything.
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}
