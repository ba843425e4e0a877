/*
 * Handles changes to the party: members joining or leaving, taking or giving up a fight position,
 * being released for gold, levelling up and changing skin. The handlers that change the party look
 * up the acting player first, then edit the record directly or post the reward events that do so.
 * An event that carries a member owns a reference to it, taken by its setter through hold() and
 * given back by its destructor through drop(). The lead member can neither leave nor be released.
 */
#include "Base/Event/PartyEvents.h"

#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RankEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Data/Hub/ActingPlayer.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/Formula.h"
#include "Data/Role/HunshiDataManager.h"
#include "engine/Log.h"

namespace {

// This is a uid within the party, so compare it with getUId() and not with a Hunshi key id.
const int kLeadUId = 1;

// Retaining the new member before releasing the old one keeps it alive even if the old one held
// its last other reference. Null is accepted and empties the slot.
void hold(HunshiDataManager*& slot, HunshiDataManager* member) {
    if (member == slot) return;
    if (member) member->retain();
    if (slot) slot->release();
    slot = member;
}

// The slot is cleared as well, so a second drop does not release twice.
void drop(HunshiDataManager*& slot) {
    if (slot) slot->release();
    slot = nullptr;
}

// Returns false after logging, so a handler can use it directly as a guard.
bool present(const char* who, HunshiDataManager* member) {
    if (!member) engine::log("%s: posted without a party member", who);
    return member != nullptr;
}

}  // namespace

// ---- TeamChangeEvent ----

TeamChangeEvent::TeamChangeEvent() : GameEvent(typeid(TeamChangeEvent)) {}
TeamChangeEvent::~TeamChangeEvent() = default;

void TeamChangeEvent::handle() {
    auto* player = eventhooks::playerFor("TeamChangeEvent");
    if (!player) return;
    // The loop walks a copy, so a change to the event's own map while inner events are posted
    // can't upset the iteration. State 1 brings a member in and any other value sends one out: {5:
    // 1, 7: 0} lets 5 join and 7 leave.
    for (const auto& [hunshiId, state] : std::map<int, int>(_teamChangeMap)) {
        // The cast gives null both for an unknown id and for a role that is not a party member
        // type, so both count as absent.
        auto* member = dynamic_cast<HunshiDataManager*>(player->getRoleWithHunshiId(hunshiId));
        if (state == 1) {
            if (!member) {
                member = DataManager::buildHunshi(hunshiId);
                if (!member) {
                    engine::log("TeamChangeEvent: party member %d could not be built", hunshiId);
                    continue;
                }
                HunshiDataManager* joining = member;
                postGameEvent<AddHunshiEvent>([joining](AddHunshiEvent* e) { e->setHunshiDM(joining); });
            }
            // Reached by new and returning members alike. Someone who left earlier is still in the
            // record, so clearing the flag is enough and no second copy is built.
            member->setLeaveState(0);
        } else if (member) {
            if (member->getUId() == kLeadUId) {
                engine::log("TeamChangeEvent: the lead member (uid 1) can't leave the party");
                continue;
            }
            // A leaving member is flagged, not removed, and gives up the fight position. Only then
            // is the record asked to make sure that somebody still fights, since this may have
            // been the last fighter.
            member->setLeaveState(1);
            member->setFightPosition(0);
            player->makeSureSomeRoleFight();
        }
    }
    // Posted once after the whole map has been applied, so the fight score is worked out from the
    // final party and not once for each member.
    postTaskProcess(TaskConditionType_Collect);
    postAchievementProcess(AchievementConditionType_CollectHunshi);
    postGameEvent<FightRankChangeEvent>();
}

// ---- formation moves ----

FightRoleJoinEvent::FightRoleJoinEvent() : GameEvent(typeid(FightRoleJoinEvent)) {}
FightRoleJoinEvent::~FightRoleJoinEvent() { drop(_hunShiDM); }
HunshiDataManager* FightRoleJoinEvent::getHunShiDM() const { return _hunShiDM; }
void FightRoleJoinEvent::setHunShiDM(HunshiDataManager* member) { hold(_hunShiDM, member); }

void FightRoleJoinEvent::handle() {
    auto* player = eventhooks::playerFor("FightRoleJoinEvent");
    if (!player || !present("FightRoleJoinEvent", _hunShiDM)) return;
    player->setRoleFight(_fightPos, _hunShiDM);
}

FightRoleTiHuanEvent::FightRoleTiHuanEvent() : GameEvent(typeid(FightRoleTiHuanEvent)) {}
FightRoleTiHuanEvent::~FightRoleTiHuanEvent() {
    drop(_curHunShiDM);
    drop(_newHunShiDM);
}
HunshiDataManager* FightRoleTiHuanEvent::getCurHunShiDM() const { return _curHunShiDM; }
void FightRoleTiHuanEvent::setCurHunShiDM(HunshiDataManager* member) { hold(_curHunShiDM, member); }
HunshiDataManager* FightRoleTiHuanEvent::getNewHunShiDM() const { return _newHunShiDM; }
void FightRoleTiHuanEvent::setNewHunShiDM(HunshiDataManager* member) { hold(_newHunShiDM, member); }

void FightRoleTiHuanEvent::handle() {
    auto* player = eventhooks::playerFor("FightRoleTiHuanEvent");
    if (!player || !present("FightRoleTiHuanEvent", _curHunShiDM) || !present("FightRoleTiHuanEvent", _newHunShiDM))
        return;
    // Read the position before the swap, because setRoleFight may change the current member's own.
    // The log lines below show both positions after it.
    int position = _curHunShiDM->getFightPositionField();
    player->setRoleFight(position, _newHunShiDM);
    engine::log("cur FightPos = %d", _curHunShiDM->getFightPositionField());
    engine::log("new FightPos = %d", _newHunShiDM->getFightPositionField());
    engine::log("*****************************");
}

FightRoleXiuXiEvent::FightRoleXiuXiEvent() : GameEvent(typeid(FightRoleXiuXiEvent)) {}
FightRoleXiuXiEvent::~FightRoleXiuXiEvent() { drop(_hunShiDM); }
HunshiDataManager* FightRoleXiuXiEvent::getHunShiDM() const { return _hunShiDM; }
void FightRoleXiuXiEvent::setHunShiDM(HunshiDataManager* member) { hold(_hunShiDM, member); }

void FightRoleXiuXiEvent::handle() {
    auto* player = eventhooks::playerFor("FightRoleXiuXiEvent");
    if (!player || !present("FightRoleXiuXiEvent", _hunShiDM)) return;
    // Passing null as the member asks for the position to be emptied.
    player->setRoleFight(_hunShiDM->getFightPositionField(), nullptr);
}

// ---- FreeHunshiEvent ----

FreeHunshiEvent::FreeHunshiEvent() : GameEvent(typeid(FreeHunshiEvent)) {}
FreeHunshiEvent::~FreeHunshiEvent() { drop(_hunshiDM); }
HunshiDataManager* FreeHunshiEvent::getHunshiDM() const { return _hunshiDM; }
void FreeHunshiEvent::setHunshiDM(HunshiDataManager* member) { hold(_hunshiDM, member); }

// All refusals come before the gold is posted, because the payment is not taken back if the
// removal then finds nobody. The membership test also keeps a second post for a member already
// gone from paying again.
void FreeHunshiEvent::handle() {
    auto* player = eventhooks::playerFor("FreeHunshiEvent");
    if (!player || !present("FreeHunshiEvent", _hunshiDM)) return;
    int uid = _hunshiDM->getUId();
    if (uid == kLeadUId) {
        engine::log("FreeHunshiEvent: the lead member (uid 1) can't be released, no gold given");
        return;
    }
    if (!player->getRoleWithUId(uid)) {
        engine::log("FreeHunshiEvent: member %d is not in the party, no gold given", uid);
        return;
    }
    // Holds the member until the handler returns, as RemoveHunshiEvent takes it out of the
    // player's record on the way.
    engine::RefGuard keep(_hunshiDM);
    int gold = Formula_FreeRoleGoldCount(_hunshiDM->getStar());
    postGameEvent<AddDropItemsEvent>(
        [gold](AddDropItemsEvent* e) {
            engine::Vector<DropItemDataManager*> drops;
            drops.pushBack(DropItemDataManager::create(MoneyTypeKid_Gold, gold));
            e->setDropItemList(drops);
            e->setIsShowRewardTips(true);
        },
        Origin_FreeHunshi);
    // The removal goes by uid, which was read at the start, so the lambda needs no pointer to the
    // member.
    postGameEvent<RemoveHunshiEvent>([uid](RemoveHunshiEvent* e) { e->setHunshiUId(uid); });
    // Comes after the removal, since the released member may have been the last one in a fight
    // position.
    player->makeSureSomeRoleFight();
}

// ---- HunShiLevelUpEvent ----

HunShiLevelUpEvent::HunShiLevelUpEvent() : GameEvent(typeid(HunShiLevelUpEvent)) {}
HunShiLevelUpEvent::~HunShiLevelUpEvent() = default;

// Changes no member itself; it only tells the tasks and achievements that depend on the party.
void HunShiLevelUpEvent::handle() {
    postTaskProcess(TaskConditionType_Collect);
    postAchievementProcess(AchievementConditionType_CollectHunshi);
}

// ---- ChangeSkinEvent ----

ChangeSkinEvent::ChangeSkinEvent() : GameEvent(typeid(ChangeSkinEvent)) {}
ChangeSkinEvent::~ChangeSkinEvent() = default;

void ChangeSkinEvent::handle() {
    if (auto* player = eventhooks::playerFor("ChangeSkinEvent")) player->changeSkin(_spriteId, _fileName, _skinName);
}
