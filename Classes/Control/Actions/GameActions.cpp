/*
 * Handles the events for using items, changing the control and sound settings, drawing from the
 * lucky pools and reporting the forging mini-game. Item use and settings are changed directly,
 * while the results of a draw go out as further reward events. Tasks, achievements and statistics
 * are told afterwards. The callbacks in eventhooks are optional, so each one is tested before it
 * is called.
 */
#include "Base/Event/ActionEvents.h"

#include "Base/Event/CalendarEvents.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "engine/Log.h"

namespace {

// An id without an Item row gives an empty name, so the statistics call still goes out.
std::string itemName(int itemKid) {
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", itemKid);
    return row ? row->getName() : std::string();
}

}  // namespace

// ---- UseItemEvent ----

UseItemEvent::UseItemEvent() : GameEvent(typeid(UseItemEvent)) {}
UseItemEvent::~UseItemEvent() = default;

void UseItemEvent::handle() {
    auto* player = eventhooks::playerFor("UseItemEvent");
    if (!player) return;
    // A role uid of 0 means the event names no target, and the overload without one is used.
    if (_roleUid != 0) player->useItem(_itemKid, _roleUid);
    else player->useItem(_itemKid);
    // Without a player the handler has already returned, so these reports go out only when there
    // was a record to use the item on.
    postPlotEventTrigger("useitem", {_itemKid});
    postTaskProcess(TaskConditionType_Collect, {1, _itemKid, -1});
    postAchievementProcess(AchievementConditionType_CollectItemKind);
    postAchievementProcess(AchievementConditionType_UseItem, {_itemKid});
    if (eventhooks::labelledEvent) eventhooks::labelledEvent("使用道具", itemName(_itemKid));
}

// ---- NpcUseItemEvent ----

NpcUseItemEvent::NpcUseItemEvent() : GameEvent(typeid(NpcUseItemEvent)) {}
// Gives back the reference taken in setPlayerDataManager().
NpcUseItemEvent::~NpcUseItemEvent() {
    if (_playerDataManager) _playerDataManager->release();
}

void NpcUseItemEvent::handle() {
    if (!_playerDataManager) {
        engine::log("NpcUseItemEvent: posted without the enemy side's record");
        return;
    }
    // The enemy side's record, not the saved player: its effects go to that side.
    eventhooks::PlayerScope side(_playerDataManager);
    // The scope object lives until the handler returns, so it covers the whole useItem call.
    // Unlike UseItemEvent, nothing is reported to plot, tasks or achievements, because the item is
    // not the player's.
    if (_petKid != 0) _playerDataManager->useItem(_itemKid, _petKid);
    else _playerDataManager->useItem(_itemKid);
}

PlayerDataManager* NpcUseItemEvent::getPlayerDataManager() const { return _playerDataManager; }
// Retains the new record before releasing the old one, and returns early for the same pointer, so
// the counts stay balanced. Null is accepted and clears the field.
void NpcUseItemEvent::setPlayerDataManager(PlayerDataManager* player) {
    if (player == _playerDataManager) return;
    if (player) player->retain();
    if (_playerDataManager) _playerDataManager->release();
    _playerDataManager = player;
}

// ---- settings ----

ChangeControlTypeEvent::ChangeControlTypeEvent() : GameEvent(typeid(ChangeControlTypeEvent)) {}
ChangeControlTypeEvent::~ChangeControlTypeEvent() = default;

void ChangeControlTypeEvent::handle() {
    auto* settings = GameSetDataManager::getInstance();
    settings->setControlType(_controlType);
    // Each setting has its own save call: saveData3 goes with the control type, saveData1 with the
    // music flag and saveData2 with the effect flag. A new setting needs its matching call, or the
    // change is not saved here.
    settings->saveData3();
}

ChangeIsPlayBgEvent::ChangeIsPlayBgEvent() : GameEvent(typeid(ChangeIsPlayBgEvent)) {}
ChangeIsPlayBgEvent::~ChangeIsPlayBgEvent() = default;

void ChangeIsPlayBgEvent::handle() {
    auto* settings = GameSetDataManager::getInstance();
    // The flag arrives as an int, and any non-zero value counts as on. It is stored and saved
    // before the music is started or stopped.
    settings->setIsPlayBg(_isPlayBg != 0);
    settings->saveData1();
    if (_isPlayBg != 0) SoundPlayer::getInstance()->playBgMusic();
    else SoundPlayer::getInstance()->stopBgMusic();
}

ChangeIsPlayEffectEvent::ChangeIsPlayEffectEvent() : GameEvent(typeid(ChangeIsPlayEffectEvent)) {}
ChangeIsPlayEffectEvent::~ChangeIsPlayEffectEvent() = default;

// Only stores the flag; unlike the music setting, nothing is started or stopped here.
void ChangeIsPlayEffectEvent::handle() {
    auto* settings = GameSetDataManager::getInstance();
    settings->setIsPlayEffect(_isPlayEffect != 0);
    settings->saveData2();
}

// ---- LuckyDrawEvent ----

LuckyDrawEvent::LuckyDrawEvent() : GameEvent(typeid(LuckyDrawEvent)) {}
LuckyDrawEvent::~LuckyDrawEvent() = default;

// Both getters return copies of what handle() collected, so they are empty until the event has
// been handled.
engine::Vector<HunshiDataManager*> LuckyDrawEvent::getHunshiDatas() const { return _hunshiDatas; }
std::vector<int> LuckyDrawEvent::getHunLingItemIds() const { return _hunLingItemIds; }

void LuckyDrawEvent::handle() {
    // The hundreds of the id choose the pool and the full id the number of draws: 103 gives group
    // 1 and three draws, 201 gives group 2 and one. Group 1 yields party members, group 2 soul
    // spirits.
    int group = _luckyDrawId / 100;
    int draws = 0;
    if (_luckyDrawId == 101 || _luckyDrawId == 102 || _luckyDrawId == 201 || _luckyDrawId == 202) draws = 1;
    if (_luckyDrawId == 103 || _luckyDrawId == 203) draws = 3;
    // An id outside the six listed leaves draws at 0, so the hub stays null and the loop that
    // would use it never runs.
    DataManager* hub = draws > 0 ? DataManager::getInstance() : nullptr;
    for (int i = 0; i < draws; ++i) {
        // Of a three-draw only the first is drawn from the rare pool.
        bool rare = draws == 3 && i == 0;
        if (group == 1) {
            HunshiDataManager* member = hub->createHunshiWithLuckyDrawId(_luckyDrawId, rare);
            if (!member) {
                engine::log("LuckyDrawEvent: draw %d gave no party member", _luckyDrawId);
                // A failed draw skips only its own turn; the remaining draws still run.
                continue;
            }
            postGameEvent<AddHunshiEvent>([member](AddHunshiEvent* e) { e->setHunshiDM(member); });
            _hunshiDatas.pushBack(member);
        } else {
            int itemId = hub->getHunlingWithLuckyDrawId(_luckyDrawId, rare);
            if (itemId == 0) {
                engine::log("LuckyDrawEvent: draw %d gave no soul spirit", _luckyDrawId);
                continue;
            }
            postGameEvent<AddItemEvent>([itemId](AddItemEvent* e) {
                e->setItemKid(itemId);
                e->setCount(1);
            });
            _hunLingItemIds.push_back(itemId);
        }
    }
    // One report covers the whole event, so a three-draw with id 203 sends {2, 203} once, not
    // three times.
    postTaskProcess(TaskConditionType_Luckydraw, {group, _luckyDrawId});
}

// ---- forging mini-game ----

MiniGame1BeginEvent::MiniGame1BeginEvent() : GameEvent(typeid(MiniGame1BeginEvent)) {}
MiniGame1BeginEvent::~MiniGame1BeginEvent() = default;

void MiniGame1BeginEvent::handle() {
    if (eventhooks::miniGame1Begin) eventhooks::miniGame1Begin(_keyId, _teach_Duanzao);
}

MiniGame1DoneEvent::MiniGame1DoneEvent() : GameEvent(typeid(MiniGame1DoneEvent)) {}
MiniGame1DoneEvent::~MiniGame1DoneEvent() = default;

// Adding 1 shifts the range -1 to 5 onto the seven words: -1 is given up, 0 is failed and 5 is the
// highest tier. A value outside the range gives an empty word instead of reading past the table.
const char* MiniGame1DoneEvent::qualityWord(int pinJie) {
    static const char* const kWords[] = {"放弃", "失败", "一阶", "二阶", "三阶", "四阶", "五阶"};
    return pinJie >= -1 && pinJie <= 5 ? kWords[pinJie + 1] : "";
}

void MiniGame1DoneEvent::handle() {
    if (eventhooks::miniGame1End) eventhooks::miniGame1End();
    postTaskProcess(TaskConditionType_Forging, {_duanZaoKid});
    // The rest only builds the statistics entry, so the table lookup is skipped when nobody
    // listens.
    if (!eventhooks::attributedEvent) return;
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<DuanzaoData>("Duanzao", _duanZaoKid);
    // The label joins the row's key id and name without a separator; if the row is missing, the
    // bare id stands in for it.
    std::string recipe = row ? std::to_string(row->getKeyId()) + row->getName() : std::to_string(_duanZaoKid);
    eventhooks::attributedEvent("锻造小游戏", {{qualityWord(_pinJie), recipe}});
}

// ---- notices ----

OpenUiEvent::OpenUiEvent() : GameEvent(typeid(OpenUiEvent)) {}
OpenUiEvent::~OpenUiEvent() = default;

SaleBagUICloseEvent::SaleBagUICloseEvent() : GameEvent(typeid(SaleBagUICloseEvent)) {}
SaleBagUICloseEvent::~SaleBagUICloseEvent() = default;
