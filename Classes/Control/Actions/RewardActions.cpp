/*
 * Hands out rewards and takes costs. AddDropItemsEvent splits a mixed list by drop type and posts
 * narrower events, which change the player's record and then notify tasks and achievements. Counts
 * are signed, so gaining and spending an item or money run through the same handlers. A joining
 * member is also entered in the illustrated collection together with its martial souls and soul
 * spirits.
 */
#include "Base/Event/RewardEvents.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/IllustratedProcessEvent.h"
#include "Base/Event/RankEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Player/DropItemDataManager.h"
// The member header needs the skill record complete.
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

namespace {

const int kSpendSound = 6004;

// A grant of an id its table does not know would fail later, in a name
// lookup or a save; it is dropped here with one line instead.
bool rowExists(const char* table, int keyId) {
    if (PrototypeDataManager::getInstance()->getDataEntity(table, keyId)) return true;
    engine::log("AddDropItemsEvent: no \"%s\" row %d, the drop is skipped", table, keyId);
    return false;
}

HunshiDataManager* buildMember(int hunshiId) {
    return DataManager::buildHunshi(hunshiId);
}

// Joining and leaving share these notices. Call it after the record has changed, because the fight
// score is worked out from the party as it stands then.
void postPartyChanged() {
    postTaskProcess(TaskConditionType_Collect);
    postAchievementProcess(AchievementConditionType_CollectHunshi);
    postGameEvent<FightRankChangeEvent>();
}

}  // namespace

// ---- AddDropItemsEvent ----

AddDropItemsEvent::AddDropItemsEvent(Origin origin) : GameEvent(typeid(AddDropItemsEvent)), _origin(origin) {}
AddDropItemsEvent::~AddDropItemsEvent() = default;

void AddDropItemsEvent::handle() {
    // A listener of an inner event may change this event's list; the copy keeps the hand-out stable.
    engine::Vector<DropItemDataManager*> drops = _dropItemList;
    addDropItems(drops);
    // The tips come after the hand-out and use the same copy, so they show the list as it was when
    // the event began.
    if (_isShowRewardTips && eventhooks::showRewardItemTips) eventhooks::showRewardItemTips(drops, _isRMBItems);
}


void AddDropItemsEvent::addDropItems(const engine::Vector<DropItemDataManager*>& list) {
    for (auto* drop : list) addDropItem(drop);
}

// Each type has its own rule for the count: items and money take either sign, a martial soul only
// a negative one, a party member only a positive one. A null drop or an unlisted type is passed
// over.
void AddDropItemsEvent::addDropItem(DropItemDataManager* drop) {
    if (!drop) return;
    int id = drop->getItemId();
    int count = drop->getItemCount();
    switch (drop->getItemType()) {
        case DROP_ITEM: {
            if (!rowExists("Item", id)) return;
            postGameEvent<AddItemEvent>([&](AddItemEvent* e) {
                e->setItemKid(id);
                e->setCount(count);
            });
            break;
        }
        case DROP_WUHUN:
            // Only as a cost: the members holding the martial soul leave.
            if (count >= 0) return;
            // The uid list decides who leaves, not the size of the count. It is copied first, so a
            // change to the drop's own list during the removals can't disturb the loop.
            for (int uid : std::vector<int>(drop->getHunshiUIdList())) {
                postGameEvent<RemoveHunshiEvent>([uid](RemoveHunshiEvent* e) { e->setHunshiUId(uid); });
            }
            break;
        case DROP_HUNSHI: {
            if (count <= 0 || !rowExists("Hunshi", id)) return;
            HunshiDataManager* member = buildMember(id);
            // A member that can't be built ends only this drop; addDropItems() goes on with the
            // next one.
            if (!member) {
                engine::log("AddDropItemsEvent: party member %d could not be built", id);
                return;
            }
            postGameEvent<AddHunshiEvent>([member](AddHunshiEvent* e) { e->setHunshiDM(member); });
            break;
        }
        case DROP_MONEY: {
            if (!rowExists("Money", id)) return;
            // The origin is handed on, because the currency statistics report gained gold together
            // with its source.
            postGameEvent<AddMoneyEvent>(
                [&](AddMoneyEvent* e) {
                    e->setMoneyType(MoneyTypeKid(id));
                    e->setCount(count);
                },
                _origin);
            break;
        }
        default:
            break;
    }
}

// ---- AddItemEvent ----

AddItemEvent::AddItemEvent() : GameEvent(typeid(AddItemEvent)) {}
AddItemEvent::~AddItemEvent() = default;

void AddItemEvent::handle() {
    // An id of 0 marks an event that names no item, and it ends before any lookup or report.
    if (_itemKid == 0) return;
    auto* player = eventhooks::playerFor("AddItemEvent");
    if (!player) return;
    player->addItem(_itemKid, _count);
    // Only a gain may affect the forging hammer; using up or paying with an item has a negative
    // count and leaves it alone.
    if (_count > 0) player->setDuanzaoHammerIdWithItemId(_itemKid);
    postTaskProcess(TaskConditionType_Collect);
    postAchievementProcess(AchievementConditionType_CollectItemKind);
}


// ---- AddMoneyEvent ----

AddMoneyEvent::AddMoneyEvent(Origin origin) : GameEvent(typeid(AddMoneyEvent)), _origin(origin) {}
AddMoneyEvent::~AddMoneyEvent() = default;

// Gains and costs both arrive here, told apart by the sign of the count. Both are reported to
// tasks and achievements, but the spending sound plays only below zero.
void AddMoneyEvent::handle() {
    if (_moneyType == 0) return;
    auto* player = eventhooks::playerFor("AddMoneyEvent");
    if (!player) return;
    umengStatistics();
    player->addMoney(_moneyType, _count);
    if (_count < 0 && eventhooks::playEffect) eventhooks::playEffect(kSpendSound);
    postTaskProcess(TaskConditionType_Collect);
    postAchievementProcess(AchievementConditionType_MoneyChanged);
}


// Only gold is counted. A gain is passed with its origin, while spending is reported as a positive
// amount without one: a count of -50 reaches currencySpent as 50.
void AddMoneyEvent::umengStatistics() {
    if (_moneyType != MoneyTypeKid_Gold) return;
    if (_count > 0) {
        if (eventhooks::currencyGained) eventhooks::currencyGained("金币产出", _count, _origin);
    } else if (eventhooks::currencySpent) {
        eventhooks::currencySpent("金币消耗", -_count);
    }
}

// ---- AddHunshiEvent ----

AddHunshiEvent::AddHunshiEvent() : GameEvent(typeid(AddHunshiEvent)) {}
AddHunshiEvent::~AddHunshiEvent() {
    if (_hunshiDM) _hunshiDM->release();
}

// The member joins the record first, so the collection entries, party notices and statistics that
// follow describe someone who is already there.
void AddHunshiEvent::handle() {
    if (!_hunshiDM) {
        engine::log("AddHunshiEvent: posted without a party member");
        return;
    }
    auto* player = eventhooks::playerFor("AddHunshiEvent");
    if (!player) return;
    // Keeps the member alive until the handler returns, even if the event's own reference is
    // replaced while inner events are posted.
    engine::RefGuard keep(_hunshiDM);
    player->addRole(_hunshiDM);
    if (_hunshiDM->getKeyId() != 0) sendIllustratedProcessEvent(_hunshiDM->getKeyId(), IllustratedStatus_Owned);
    // The list is held in a local because it is walked twice, once for the collection and again
    // for the statistics after other events have been posted.
    engine::Vector<WuhunDataManager*> wuhuns = _hunshiDM->getWuhunList();
    for (auto* wuhun : wuhuns) sendIllustratedProcessEvent(wuhun->getKeyId(), IllustratedStatus_Owned);
    for (auto* hunling : _hunshiDM->getHunlingList())
        sendIllustratedProcessEvent(hunling->getKeyId(), IllustratedStatus_Owned);
    postPartyChanged();
    if (eventhooks::labelledEvent) {
        for (auto* wuhun : wuhuns) {
            // A martial soul without a row is still counted, under an empty name.
            WuhunData* row = wuhun->getWuhunData();
            eventhooks::labelledEvent("武魂", row ? row->getName() : std::string());
        }
    }
}

HunshiDataManager* AddHunshiEvent::getHunshiDM() const { return _hunshiDM; }
// The event shares ownership of the member and its destructor releases it. The new reference is
// taken before the old one is given up, and null clears the field.
void AddHunshiEvent::setHunshiDM(HunshiDataManager* member) {
    if (member == _hunshiDM) return;
    if (member) member->retain();
    if (_hunshiDM) _hunshiDM->release();
    _hunshiDM = member;
}

// Members, martial souls and soul spirits all pass through here with nothing to mark their kind,
// so their key ids have to be distinct across the three.
void AddHunshiEvent::sendIllustratedProcessEvent(int keyId, int status) {
    postGameEvent<IllustratedProcessEvent>([&](IllustratedProcessEvent* e) {
        e->setKeyId(keyId);
        e->setIllustratedType(IllustratedStatus(status));
    });
}

// ---- RemoveHunshiEvent ----

RemoveHunshiEvent::RemoveHunshiEvent() : GameEvent(typeid(RemoveHunshiEvent)) {}
RemoveHunshiEvent::~RemoveHunshiEvent() = default;

// Gives the poster no result. Code that pays for a removal has to check first that the member is
// in the party and is not the lead, as FreeHunshiEvent does.
void RemoveHunshiEvent::handle() {
    auto* player = eventhooks::playerFor("RemoveHunshiEvent");
    if (!player) return;
    // The record keeps the lead; nothing changed, so nothing is reported.
    if (_hunshiUId == 1 && dynamic_cast<HunshiDataManager*>(player->getRoleWithUId(1))) {
        engine::log("RemoveHunshiEvent: the lead member (uid 1) can't be removed, nothing reported");
        return;
    }
    player->removeRole(_hunshiUId);
    postPartyChanged();
}
