/*
 * Carries out three events: using up an item through the player's record, fusing a spirit into a
 * member, and bringing a captured member into the party. Each handler leaves early when a
 * precondition fails, then changes the record and posts further events so that tasks,
 * achievements, item counts and the illustrated record follow. Events that carry data objects own
 * a reference to them from the setter until the destructor.
 */
#include "Base/Event/SoulItemEvents.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/IllustratedProcessEvent.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "engine/Log.h"

namespace {

// Retains the new object before releasing the old one, so a value that only the old object kept
// alive survives the swap. Setting the same pointer again changes no count.
template <class T>
void hold(T*& slot, T* value) {
    if (value == slot) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// Gives back the slot's reference and clears it. An empty slot passes through, so the destructors
// work for an event whose setter was never called.
template <class T>
void drop(T*& slot) {
    if (slot) slot->release();
    slot = nullptr;
}

}  // namespace

// ---- HunLingHeChengEvent ----

HunLingHeChengEvent::HunLingHeChengEvent() : GameEvent(typeid(HunLingHeChengEvent)) {}
HunLingHeChengEvent::~HunLingHeChengEvent() = default;

void HunLingHeChengEvent::handle() {
    auto* player = eventhooks::playerFor("HunLingHeChengEvent");
    if (!player) return;
    // The count taken here is the measure of success: 5 held before and 5 after the call means
    // nothing was used.
    int before = player->getItemCount(_itemKid);
    player->hunLingHeCheng(_itemKid);
    // Refused by the record (too few fragments, no row): no notices of a use.
    if (player->getItemCount(_itemKid) == before) return;
    postPlotEventTrigger("useitem", {_itemKid});
    postTaskProcess(TaskConditionType_Collect, {1, _itemKid, -1});
    postAchievementProcess(AchievementConditionType_CollectItemKind);
    postAchievementProcess(AchievementConditionType_UseItem, {_itemKid});
    if (eventhooks::labelledEvent) {
        // A missing row still reports the use, with an empty name.
        auto* row = PrototypeDataManager::getInstance()->getDataEntity<ItemData>("Item", _itemKid);
        eventhooks::labelledEvent("使用道具", row ? row->getName() : std::string());
    }
}

// ---- RongHeHunLingEvent ----

RongHeHunLingEvent::RongHeHunLingEvent() : GameEvent(typeid(RongHeHunLingEvent)) {}
RongHeHunLingEvent::~RongHeHunLingEvent() {
    drop(_hunShiDM);
    drop(_wuhunDM);
}
HunshiDataManager* RongHeHunLingEvent::getHunShiDM() const { return _hunShiDM; }
void RongHeHunLingEvent::setHunShiDM(HunshiDataManager* member) { hold(_hunShiDM, member); }
WuhunDataManager* RongHeHunLingEvent::getWuhunDM() const { return _wuhunDM; }
void RongHeHunLingEvent::setWuhunDM(WuhunDataManager* wuhun) { hold(_wuhunDM, wuhun); }

// Every check comes before the first change, so a refused fusion costs no item and leaves the
// member untouched.
void RongHeHunLingEvent::handle() {
    if (!_hunShiDM || !_wuhunDM) {
        engine::log("RongHeHunLingEvent: posted without its member or martial soul");
        return;
    }
    auto* player = eventhooks::playerFor("RongHeHunLingEvent");
    if (!player) return;
    auto* row = PrototypeDataManager::getInstance()->getDataEntity<HunlingItemData>("HunlingItem", _hunLingItemKid);
    if (!row) {
        engine::log("RongHeHunLingEvent: no \"HunlingItem\" row %d, nothing fused", _hunLingItemKid);
        return;
    }
    // The item is the cost of the fusion: without it nothing is fused.
    if (player->getItemCount(_hunLingItemKid) <= 0) {
        engine::log("RongHeHunLingEvent: item %d is not held, nothing fused", _hunLingItemKid);
        return;
    }
    HunlingDataManager* spirit = HunlingDataManager::create(row->getHunlingId());
    if (!spirit) return;
    spirit->setYear(row->getYear());
    // Must precede the two changes below, so that it works on the attributes from before the
    // fusion.
    _hunShiDM->setAttributes_BackUp();
    _hunShiDM->rongheHunling(_wuhunDM, spirit);
    _hunShiDM->addHunli(0, 1);
    int itemKid = _hunLingItemKid;
    postGameEvent<AddItemEvent>([itemKid](AddItemEvent* e) {
        // A negative count takes items away; one fusion costs one item.
        e->setItemKid(itemKid);
        e->setCount(-1);
    });
    int hunlingId = row->getHunlingId();
    postGameEvent<IllustratedProcessEvent>([hunlingId](IllustratedProcessEvent* e) {
        e->setKeyId(hunlingId);
        e->setIllustratedType(IllustratedStatus_Owned);
    });
}

// ---- CatchHunshiEvent ----

CatchHunshiEvent::CatchHunshiEvent() : GameEvent(typeid(CatchHunshiEvent)) {}
CatchHunshiEvent::~CatchHunshiEvent() { drop(_hunshiDM); }
HunshiDataManager* CatchHunshiEvent::getHunshiDM() const { return _hunshiDM; }
void CatchHunshiEvent::setHunshiDM(HunshiDataManager* member) { hold(_hunshiDM, member); }

void CatchHunshiEvent::handle() {
    if (!_hunshiDM) {
        engine::log("CatchHunshiEvent: posted without the captured member");
        return;
    }
    // The member is read again after the event below is posted, so it is held for the whole
    // handler.
    engine::RefGuard keep(_hunshiDM);
    // Both values are cleared before the member is handed on, so its place on the enemy side does
    // not come along.
    _hunshiDM->setUId(0);
    _hunshiDM->setFightPosition(0);
    HunshiDataManager* member = _hunshiDM;
    postGameEvent<AddHunshiEvent>([member](AddHunshiEvent* e) { e->setHunshiDM(member); });
    // Key id and level come first, then one id for each martial soul: key 12 at level 30 with
    // souls 5 and 7 gives {12, 30, 5, 7}.
    std::vector<int> parameters = {_hunshiDM->getKeyId(), _hunshiDM->getLevel()};
    for (auto* wuhun : _hunshiDM->getWuhunList()) parameters.push_back(wuhun->getUId());
    postTaskProcess(TaskConditionType_Catch, parameters);
    postAchievementProcess(AchievementConditionType_Catch);
}
