/*
 * Gives rewards, moves tasks along and changes the party on behalf of a script. The usual pattern
 * is that begin applies the effect and skip applies it only if begin has not run, so the effect is
 * not repeated. Commands with tips or a question stay running until process gets their reply; the
 * others end inside begin. Paying and handing in test the task and the bag first, and when skip
 * returns false there, the script begins the command in the normal way and begin decides what
 * happens.
 */
#include "Control/Plot/Commands/PlotEventItemTask.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PartyEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/SoundPlayer.h"
#include "Base/Util/TextUtil.h"
#include "Control/Plot/PlotEventManager.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Control/Task/BranchTaskItem.h"
#include "Control/Task/MainTaskItem.h"
#include "Control/Task/TaskHooks.h"
#include "Control/Task/TaskManager.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "engine/Log.h"

namespace {
const int kAcceptSound = 5017;
const int kSubmitBranchSound = 5018;
const int kTipsGiveItem = 1, kTipsSubmit = 2, kTipsCost = 3;

PlotEventUIDelegate* ui() { return PlotEventUIDelegate::getDelegate(); }
PlotEventManager* manager() { return PlotEventManager::getInstance(); }
// Null while there is no task manager.
TaskManager* tasks() { return TaskManager::isInstance() ? TaskManager::getInstance() : nullptr; }

// The current main task ("mtask" not 0) or branch task "btask"; null when the
// record names none or the task does not exist.
TaskItem* selectedTask(const PlotEventItemData* d) {
    if (!tasks()) return nullptr;
    // "mtask" wins and serves only as a flag: with "mtask" 5 and "btask" 7 the result is the
    // current main task, whatever its id.
    if (d->getParameter("mtask") != 0) return tasks()->getMainTaskItem();
    if (int b = d->getParameter("btask"); b != 0) return tasks()->getBranchTaskItem(b);
    return nullptr;
}

// Shows the tips of a kind, or, without a layer, answers as their end would.
void showTips(const engine::Vector<DropItemDataManager*>& drops, int kind) {
    // The answer may come back before this returns and end the command, so callers make this their
    // last act.
    if (ui()) ui()->showRewardItemTips(drops, kind);
    else PlotEventUIDelegate::replyRewardTips(kind);
}
}  // namespace

// Collects the drops of the entries into one event; an entry for which create returns null is left
// out. Entries (101, 2) and (102, 1) make one event with two drops.
void PlotEventItemGiveItem::grant() {
    engine::Vector<DropItemDataManager*> drops;
    for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
        if (auto* d = DropItemDataManager::create(_data->getParameter(i, "itemid"), _data->getParameter(i, "itemcount")))
            drops.pushBack(d);
    if (!drops.empty())
        postGameEvent<AddDropItemsEvent>([&](AddDropItemsEvent* e) { e->setDropItemList(drops); }, Origin_Other);
    // The tips go up even for an empty list, because their reply is what ends the command. In a
    // skip the state is not running, so the goods are given without tips.
    if (_state == EventState_Running) showTips(drops, kTipsGiveItem);
}

void PlotEventItemGiveItem::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(true);
    // Needs the base begin before it: the running state it sets is what makes grant show the tips.
    grant();
}

void PlotEventItemGiveItem::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

// Not begun: the goods are still owed and are given now. Running: they were given in begin, so
// only the tips go. Done: nothing is left to do.
bool PlotEventItemGiveItem::skip() {
    if (_state == EventState_NotBegun) grant();
    else if (_state == EventState_Running && ui()) ui()->hideRewardItemTips();
    return PlotEventItem::skip();
}

void PlotEventItemAcceptTask::begin() {
    PlotEventItem::begin();
    int btask = _data->getParameter("btask");
    if (!tasks() || !tasks()->getBranchTaskItem(btask)) return endWithLog("没有这个支线任务");
    if (!ui()) return endWithLog("没有剧情层");
    ui()->showAcceptBTaskPanel(btask);
    ui()->refreshSkipButton(false);
}

void PlotEventItemAcceptTask::process(std::string type, std::vector<int> params) {
    if (!compareType(type) || _state != EventState_Running) return;
    // An empty reply counts as 0 and so as a refusal.
    int v = params.empty() ? 0 : params[0];
    if (v != 1) {
        // The answers leave through a jump and not through end(), since the jump itself asks for
        // the next step.
        manager()->gotoEventItem(_data->getParameter("no"), false);
    } else if (tasks()->isBranchTaskOnGoingCountMax()) {
        manager()->gotoEventItem(_data->getParameter("no"), false);
        taskhooks::tips(TextUtil::getInstance()->getText("bracnTaskMaxTip"), 2.0f);
    } else {
        // Accepted before the jump, because the jump may begin the command at "yes" at once, and
        // that command may need the task to be ongoing.
        tasks()->acceptBranchTask(_data->getParameter("btask"));
        manager()->gotoEventItem(_data->getParameter("yes"), false);
        SoundPlayer::getInstance()->playEffectMusic(kAcceptSound);
    }
}

void PlotEventItemCostTaskItem::pay(TaskItem* task) {
    // Copied before paying, so the tips list the costs as they stood whatever the payment does to
    // the task's own list.
    auto costs = task->getCostItemList();
    task->costTaskItem(true);
    showTips(costs, kTipsCost);
}

// A missing or idle task ends just this command, but a failed bag check force-ends the script, so
// that what follows is not reached unpaid. Plain costs are paid at once; if one of them is a
// DROP_WUHUN item, payment waits for the player's choice.
void PlotEventItemCostTaskItem::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(true);
    TaskItem* task = selectedTask(_data);
    if (!task) return endWithLog("没有这个任务");
    if (!task->isOnGoing()) return endWithLog("任务不在进行中");
    engine::RefGuard keep(task);
    if (!task->compareTaskRewardBagNeed(false)) return eventForceEnd(0);
    engine::Vector<DropItemDataManager*> souls;
    for (auto* d : task->getCostItemList())
        if (d->getItemType() == DROP_WUHUN) souls.pushBack(d);
    if (souls.empty()) return pay(task);
    // With no layer the choice cannot be made, so the script stops here with nothing paid.
    if (!ui()) {
        engine::log("没有剧情层选择魂师，不付代价，事件结束:%s", getDescription().c_str());
        return eventForceEnd(0);
    }
    ui()->refreshSkipButton(false);
    // Set before the choice opens, so an answer that arrives within the call, and clears it, is
    // not overwritten.
    _choosing = true;
    ui()->showChoiceHunShiUi(souls);
}

// Reply 1 confirms the choice and pays, which puts up the tips and leaves the command running;
// their reply 2 then ends it. Other values, and an empty reply, give the choice up and force-end
// the script unpaid.
void PlotEventItemCostTaskItem::process(std::string type, std::vector<int> params) {
    if (!compareType(type) || _state != EventState_Running) return;
    int v = params.empty() ? 0 : params[0];
    if (v == 2) return end();
    _choosing = false;
    // Looked up again, since the task may have gone while the choice was open; a null task is
    // treated like a refusal.
    TaskItem* task = v == 1 ? selectedTask(_data) : nullptr;
    if (!task) return eventForceEnd(0);
    engine::RefGuard keep(task);
    pay(task);
}

bool PlotEventItemCostTaskItem::skip() {
    // A skip while the soul masters are being chosen would waive them.
    if (_state == EventState_Running && _choosing) return false;
    // Running with no choice open means the payment is made and only its tips are left.
    if (_state == EventState_Running) {
        if (ui()) ui()->hideRewardItemTips();
        return PlotEventItem::skip();
    }
    // Already paid, so passing again must not charge a second time.
    if (_state == EventState_Done) return true;
    TaskItem* task = selectedTask(_data);
    if (!task || !task->isOnGoing()) return PlotEventItem::skip();
    // On false the script begins this command, and begin repeats the check and force-ends if it
    // still fails.
    if (!task->compareTaskRewardBagNeed(true)) return false;
    for (auto* d : task->getCostItemList())
        if (d->getItemType() == DROP_WUHUN) return false;  // soul masters are chosen, never waived
    // Paid without tips, as the skip passes straight on to the next command.
    task->costTaskItem(true);
    return PlotEventItem::skip();
}

namespace {
// Submits silently; the rewards of the task as they were before it was handed in.
bool submit(const PlotEventItemData* d, TaskItem* task, engine::Vector<DropItemDataManager*>* rewards) {
    *rewards = task->getRewardItemList();
    // Tests "mtask" first, as selectedTask does, so the task that was checked is also the one
    // handed in.
    bool done = d->getParameter("mtask") != 0 ? tasks()->submitMainTask(true)
                                             : tasks()->submitBranchTask(d->getParameter("btask"), true);
    // The sound is for branch tasks only, and only when the submission went through.
    if (done && d->getParameter("mtask") == 0) SoundPlayer::getInstance()->playEffectMusic(kSubmitBranchSound);
    return done;
}
}  // namespace

void PlotEventItemSubmitTask::begin() {
    PlotEventItem::begin();
    TaskItem* task = selectedTask(_data);
    if (!task) return endWithLog("没有这个任务");
    // Only a reached task can be handed in; in other states the command ends and the task stays as
    // it is.
    if (task->getTaskState() != TaskState_Reached) return endWithLog("任务未达成");
    engine::RefGuard keep(task);
    // Checked before submitting, so a failure force-ends the script with the task still in hand.
    if (!task->compareTaskRewardBagNeed(false)) return eventForceEnd(0);
    engine::Vector<DropItemDataManager*> rewards;
    if (!submit(_data, task, &rewards)) return endWithLog("任务无法提交");
    showTips(rewards, kTipsSubmit);
}

void PlotEventItemSubmitTask::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

// Hands in a reached task that begin has not dealt with. A task that is missing or not reached is
// passed over, while a failed bag check returns false and leaves the outcome to begin.
bool PlotEventItemSubmitTask::skip() {
    if (_state == EventState_NotBegun) {
        TaskItem* task = selectedTask(_data);
        if (task && task->getTaskState() == TaskState_Reached) {
            engine::RefGuard keep(task);
            if (!task->compareTaskRewardBagNeed(true)) return false;
            engine::Vector<DropItemDataManager*> rewards;
            submit(_data, task, &rewards);
        }
    }
    return PlotEventItem::skip();
}

void PlotEventItemTaskState::apply() {
    if (!tasks()) {
        engine::log("没有任务管理，任务状态未改:%s", getDescription().c_str());
        return;
    }
    for (size_t i = 0; i < _data->getParametersArraySize(); ++i) {
        int state = _data->getParameter(i, "state");
        // An entry changes one task at most: with both keys set only the main task changes, and
        // with neither the entry has no effect.
        if (int m = _data->getParameter(i, "mtask"); m != 0) tasks()->changeMainTaskState(m, state);
        else if (int b = _data->getParameter(i, "btask"); b != 0) tasks()->changeBranchTaskState(b, state);
    }
}

void PlotEventItemTaskState::begin() {
    PlotEventItem::begin();
    apply();
    end();
}

bool PlotEventItemTaskState::skip() {
    // Once begun, the states have been changed already; applying them again could undo later
    // progress.
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}

// Gathers the entries into one event and returns the same map for the tips. emplace keeps the
// first entry of a member, so (5, 1) followed by (5, 0) gives {5: 1}.
std::map<int, int> PlotEventItemTeam::apply() {
    std::map<int, int> changes;
    for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
        changes.emplace(_data->getParameter(i, "roleid"), _data->getParameter(i, "state"));
    postGameEvent<TeamChangeEvent>([&](TeamChangeEvent* e) { e->setTeamChangeMap(changes); });
    return changes;
}

void PlotEventItemTeam::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(true);
    std::map<int, int> changes = apply();
    // The layer's reply ends the command; without a layer no tips are shown to send one, so it
    // ends here.
    if (ui()) ui()->showTeamChangeTips(changes);
    else end();
}

void PlotEventItemTeam::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

bool PlotEventItemTeam::skip() {
    // The change is made here only if begin has not posted it; while running, just the tips are
    // removed.
    if (_state == EventState_NotBegun) apply();
    else if (_state == EventState_Running && ui()) ui()->hideTeamChangeTips();
    return PlotEventItem::skip();
}

namespace {
// May be null; the commands below then change nothing but still finish, so the script does not
// stall. The name passed in is that of the command asking.
PlayerDataManager* player(const char* who) { return eventhooks::playerFor(who); }
}  // namespace

void PlotEventItemLevel::apply() {
    if (PlayerDataManager* p = player("level"))
        for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
            p->changeHunshiLevel(_data->getParameter(i, "roleid"), _data->getParameter(i, "level"));
}

void PlotEventItemLevel::begin() {
    PlotEventItem::begin();
    apply();
    end();
}

bool PlotEventItemLevel::skip() {
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}

// Returns one text per entry, in script order, for the tips; without a player the list is empty.
std::vector<std::string> PlotEventItemSkill::apply() {
    std::vector<std::string> texts;
    if (PlayerDataManager* p = player("skill"))
        for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
            texts.push_back(p->skillLearn(_data->getParameter(i, "roleid"), _data->getParameter(i, "skillid"),
                                          _data->getParameter(i, "year")));
    return texts;
}

void PlotEventItemSkill::begin() {
    PlotEventItem::begin();
    std::vector<std::string> texts = apply();
    if (ui()) ui()->showSkillLearnTips(texts);
    else end();
}

void PlotEventItemSkill::process(std::string type, std::vector<int>) {
    if (compareType(type) && _state == EventState_Running) end();
}

bool PlotEventItemSkill::skip() {
    // The learning itself must happen even when skipped; the returned texts are dropped because no
    // tips are shown.
    if (_state == EventState_NotBegun) apply();
    else if (_state == EventState_Running && ui()) ui()->hideSkillLearnTips();
    return PlotEventItem::skip();
}

// Restores the listed members one by one; begin and a skip before begin share it, so both ways
// leave the party in the same state.
void PlotEventItemFullState::apply() {
    if (PlayerDataManager* p = player("fullstate"))
        for (size_t i = 0; i < _data->getParametersArraySize(); ++i) p->roleFullState(_data->getParameter(i, "roleid"));
}

void PlotEventItemFullState::begin() {
    PlotEventItem::begin();
    apply();
    end();
}

bool PlotEventItemFullState::skip() {
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}

// Entries go to the player in script order, so a position named twice is passed on twice, the
// later entry last.
void PlotEventItemLockFightRole::apply() {
    if (PlayerDataManager* p = player("lockfightrole"))
        for (size_t i = 0; i < _data->getParametersArraySize(); ++i)
            p->lockFightRole(_data->getParameter(i, "posid"), _data->getParameter(i, "roleid"));
}

void PlotEventItemLockFightRole::begin() {
    PlotEventItem::begin();
    if (ui()) ui()->refreshSkipButton(true);
    apply();
    end();
}

bool PlotEventItemLockFightRole::skip() {
    if (_state == EventState_NotBegun) apply();
    return PlotEventItem::skip();
}
