/*
 * Turns rows of the achievement table into items and moves each from ongoing through reached to
 * rewarded. A notice enters by process, whose gate hands it on to the kind's apply; apply either
 * adds to the reach count or recounts it from the player's records, and both ways end in
 * setReachCount, which marks the item reached once the row's count is met. submitAchievement then
 * gives out the rewards and closes the item. The state and the reach count are what goes into the
 * save; the row's own data is not written.
 */
#include "Control/Task/AchievementItem.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "Base/Event/RankEvents.h"
#include "Base/Event/RewardEvents.h"
#include "Control/Task/TaskHooks.h"
#include "Control/Task/TaskManager.h"
#include "Control/Task/TaskPlayerRules.h"
#include "Data/Player/DropItemDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Log.h"

// Picks the subclass by the row's condition kind. The object has no row until init, so it must not
// be used before that. A new kind needs both a class with its own apply and a case here, or its
// rows make no achievement.
AchievementItem* AchievementItem::newInstance(AchievementData* data) {
    if (!data) return nullptr;
    switch (data->getConditionType()) {
        case AchievementConditionType_CollectHunshi: return new (std::nothrow) AchievementItemCollectHunshi();
        case AchievementConditionType_CollectItemKind: return new (std::nothrow) AchievementItemCollectItemKind();
        case AchievementConditionType_Catch: return new (std::nothrow) AchievementItemCatch();
        case AchievementConditionType_UseItem: return new (std::nothrow) AchievementItemUseItem();
        case AchievementConditionType_DefeatRole: return new (std::nothrow) AchievementItemDefeatRole();
        case AchievementConditionType_StateHit: return new (std::nothrow) AchievementItemStateHit();
        case AchievementConditionType_Fight: return new (std::nothrow) AchievementItemFight();
        case AchievementConditionType_Talk: return new (std::nothrow) AchievementItemTalk();
        case AchievementConditionType_OpenChest: return new (std::nothrow) AchievementItemOpenChest();
        case AchievementConditionType_ToMap: return new (std::nothrow) AchievementItemToMap();
        case AchievementConditionType_MainTask: return new (std::nothrow) AchievementItemMainTask();
        case AchievementConditionType_BranchTask: return new (std::nothrow) AchievementItemBranchTask();
        case AchievementConditionType_Cost: return new (std::nothrow) AchievementItemCost();
        case AchievementConditionType_InShop: return new (std::nothrow) AchievementItemInShop();
        case AchievementConditionType_LevelClear: return new (std::nothrow) AchievementItemLevelClear();
        case AchievementConditionType_GameTime: return new (std::nothrow) AchievementItemGameTime();
        case AchievementConditionType_Save: return new (std::nothrow) AchievementItemSave();
        case AchievementConditionType_IllustratedCollect:
            return new (std::nothrow) AchievementItemIllustratedCollect();
        default: return nullptr;
    }
}

// Looks up the row, makes the object and initialises it. The caller owns the one reference of the
// result; create is the variant that gives that reference to autorelease.
AchievementItem* AchievementItem::newInstance(int keyId) {
    // A missing row counts among the game data's gaps: a saved achievement without one is told.
    auto* data = recordRowLogged<AchievementData>("Achievement", keyId, "achievement");
    if (!data) return nullptr;
    AchievementItem* item = newInstance(data);
    if (!item) {
        engine::log("achievement: %d has condition kind %d, which makes no achievement", keyId,
                    data->getConditionType());
        return nullptr;
    }
    // Needed here because the overload taking a row leaves the object without its data and state.
    item->init(data);
    return item;
}

AchievementItem* AchievementItem::create(int keyId) {
    AchievementItem* item = newInstance(keyId);
    if (item) item->autorelease();
    return item;
}

// Sets the state without sending the changed event, so building an item announces nothing. A
// loaded item gets its saved state afterwards, through decode.
bool AchievementItem::init(AchievementData* data) {
    _data = data;
    setAchievementState(AchievementState_Ongoing);
    return true;
}

AchievementItem::~AchievementItem() = default;

// Reads one number of the row's condition list, with the fallback for a list that is too short.
// The kinds choose it by meaning: -1 where a missing number should accept anything, 0 where it is
// a limit or a value to match. Needs _data, which process has checked before apply runs.
int AchievementItem::condition(size_t place, int fallback) const {
    const auto& c = _data->getConditions();
    return place < c.size() ? c[place] : fallback;
}

int AchievementItem::param(const std::vector<int>& params, size_t place, int fallback) {
    return place < params.size() ? params[place] : fallback;
}

// Lets through a notice of the row's own type while the item is ongoing. A reached or rewarded
// item therefore ignores later notices, which keeps the tip and the analytics record from being
// repeated.
void AchievementItem::process(int type, std::vector<int> params) {
    if (!_data || _state != AchievementState_Ongoing || type != _data->getConditionType()) return;
    // Reaching the count posts an event, and a listener may drop the last other reference; the
    // guard keeps the item alive until apply has returned.
    engine::RefGuard keep(this);
    apply(params);
}

// Stores the count, then tests it against the row's target. With a target of 10, 9 is just stored,
// while 10 or 12 marks the item reached, and 12 stays as it is. It does not look at the present
// state: that is the work of the gate in process.
void AchievementItem::setReachCount(int n) {
    _reachCount = n;
    if (!_data || n < _data->getCount()) return;
    changeAchievementState(AchievementState_Reached);
    taskhooks::sideTips("成就：【" + _data->getName() + "】达成!", 2.0f);
    taskhooks::sendAnalytics("成就", _data->getName(), true);
}

// Goes through setReachCount, so that a step of any size gets the same test against the target.
void AchievementItem::addReachCount(int n) { setReachCount(int(_reachCount) + n); }

// Gives "#1 2/5#0" for 2 of 5 and "#3 5/5#0" once the target is met. Without a row the target is
// 0.
std::string AchievementItem::getProgressDescription() const {
    int count = _data ? _data->getCount() : 0;
    char buf[64];
    snprintf(buf, sizeof buf, "#%d %d/%d#0", int(_reachCount) >= count ? 3 : 1, int(_reachCount), count);
    return buf;
}

// Pairs reward ids and counts by place. Ids {101, 0, 102} with counts {5, 1} give one drop, five
// of 101: the 0 is an empty place, and 102 has no count, so it is logged and skipped.
engine::Vector<DropItemDataManager*> AchievementItem::getRewardItemList() const {
    engine::Vector<DropItemDataManager*> drops;
    if (!_data) return drops;
    const auto& ids = _data->getRewardIds();
    const auto& counts = _data->getRewardCounts();
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0) continue;
        if (i >= counts.size()) {
            engine::log("achievement: %d names reward %d without a count; skipped", getKeyId(), ids[i]);
            continue;
        }
        if (auto* d = DropItemDataManager::create(ids[i], counts[i])) drops.pushBack(d);
    }
    return drops;
}

// The state is stored before the event goes out, so a listener that asks the item finds the new
// state.
void AchievementItem::changeAchievementState(int state) {
    setAchievementState(state);
    sendAchievementStateChangedEvent(state);
}

void AchievementItem::sendAchievementStateChangedEvent(int state) {
    postGameEvent<AchievementStateChangedEvent>(
        [state](AchievementStateChangedEvent* e) { e->setAchievementState(AchievementState(state)); });
}

// Hands in a reached achievement. In any other state it returns false and changes nothing, so a
// rewarded one pays no second time.
bool AchievementItem::submitAchievement() {
    if (_state != AchievementState_Reached || !_data) return false;
    // The events below may lead a listener to release the item, while _data and the state are
    // still used after them.
    engine::RefGuard keep(this);
    auto rewards = getRewardItemList();
    // A row without usable rewards posts no drop event, yet still becomes rewarded and reports its
    // score.
    if (!rewards.empty()) {
        postGameEvent<AddDropItemsEvent>(
            [&](AddDropItemsEvent* e) {
                e->setDropItemList(rewards);
                e->setIsShowRewardTips(true);
            },
            Origin_Achievement);
    }
    changeAchievementState(AchievementState_Rewarded);
    int score = _data->getScore();
    postGameEvent<AchievementScoreRankChangeEvent>([score](AchievementScoreRankChangeEvent* e) { e->setScore(score); });
    return true;
}

// The one list behind decode, encode and encodeText, so that reading and both ways of writing
// agree. A value added to the item is not saved until it is listed here.
const std::vector<SaveField<AchievementItem>>& AchievementItem::saveFields() {
    static const std::vector<SaveField<AchievementItem>> fields = {
        saveField("state", &AchievementItem::_state),
        saveField("reachCount", &AchievementItem::_reachCount),
    };
    return fields;
}

// Restores the saved values over those set by init. A state outside the range from ongoing to
// rewarded is logged and read as ongoing, with the reach count kept, so the item can still be
// completed. The test relies on the order of the state constants.
void AchievementItem::decode(const rapidjson::Value& row) {
    std::string who = "Achievement " + std::to_string(getKeyId());
    readSaveFields(*this, saveFields(), row, who.c_str());
    if (_state < AchievementState_Ongoing || _state > AchievementState_Rewarded) {
        engine::log("achievement: saved %s has state %d; read as ongoing", who.c_str(), int(_state));
        _state = int(AchievementState_Ongoing);
    }
}

void AchievementItem::encode(rapidjson::Value& row, rapidjson::Document& document) {
    writeSaveFields(*this, saveFields(), row, document);
}

bool AchievementItem::encodeText(SaveRowText& row) {
    return writeSaveFieldsText(*this, saveFields(), row);
}

// ---- condition kinds ----

namespace {
// A condition of -1 in the table accepts every value.
bool fits(int condition, int value) { return condition == -1 || condition == value; }
}  // namespace

// Recounts from the saved player and ignores the parameters, so a repeated notice does not count
// twice.
void AchievementItemCollectHunshi::apply(const std::vector<int>&) {
    setReachCount(taskrules::getHunshiCountByConditions(taskrules::savedPlayer(), condition(0, -1), condition(1, -1),
                                                        condition(2, -1)));
}

void AchievementItemCollectItemKind::apply(const std::vector<int>&) {
    setReachCount(taskrules::getItemKindCountByConditions(taskrules::savedPlayer(), condition(0, -1)));
}

void AchievementItemCatch::apply(const std::vector<int>&) { addReachCount(1); }

// The row's conditions are a set of accepted item ids: a match with any of them counts one.
void AchievementItemUseItem::apply(const std::vector<int>& params) {
    if (params.empty()) return;
    const auto& c = _data->getConditions();
    if (std::find(c.begin(), c.end(), params[0]) != c.end()) addReachCount(1);
}

// The condition is an upper limit: with 10, a first parameter of 7 or 10 counts and 12 does not.
void AchievementItemDefeatRole::apply(const std::vector<int>& params) {
    if (!params.empty() && params[0] <= condition(0, 0)) addReachCount(1);
}

void AchievementItemStateHit::apply(const std::vector<int>& params) {
    if (!params.empty() && params[0] == condition(0, 0)) addReachCount(1);
}

// Compares up to four places, each -1 or missing condition accepting anything. With conditions
// {-1, 3}, parameters {8, 3} count; {8} does not, as the second place is asked for but absent.
void AchievementItemFight::apply(const std::vector<int>& params) {
    for (size_t i = 0; i < 4; ++i) {
        int c = condition(i, -1);
        if (c != -1 && (i >= params.size() || params[i] != c)) return;
    }
    addReachCount(1);
}

void AchievementItemTalk::apply(const std::vector<int>&) { addReachCount(1); }
void AchievementItemOpenChest::apply(const std::vector<int>&) { addReachCount(1); }

// Counts how many of the listed maps have been reached. For maps {4, 7, 9} with 4 and 9 reached
// the count becomes 2, whichever map sent the notice.
void AchievementItemToMap::apply(const std::vector<int>&) {
    int n = 0;
    for (int mapId : _data->getConditions())
        if (taskrules::isMapReached(taskrules::savedPlayer(), mapId)) ++n;
    setReachCount(n);
}

void AchievementItemMainTask::apply(const std::vector<int>&) {
    // Without a task manager nothing can be asked, so the count stays as it was instead of falling
    // to 0.
    if (!TaskManager::isInstance()) return;
    int n = 0;
    for (int id : _data->getConditions())
        if (TaskManager::getInstance()->compareMainTaskId(id, TaskState_Submitted)) ++n;
    setReachCount(n);
}

void AchievementItemBranchTask::apply(const std::vector<int>&) {
    if (!TaskManager::isInstance()) return;
    setReachCount(TaskManager::getInstance()->getBranchTaskSubmitedCountByConditions(_data->getConditions()));
}

// The first two parameters must fit the first two conditions; the third is an amount, measured in
// units of the third condition. With a unit of 100, an amount of 250 adds 2 and the remaining 50
// is not carried to the next notice. A unit of -1 counts each notice once, whatever the amount.
void AchievementItemCost::apply(const std::vector<int>& params) {
    if (params.size() < 3) return;
    if (!fits(condition(0, -1), params[0]) || !fits(condition(1, -1), params[1])) return;
    int unit = condition(2, -1);
    if (unit == -1) addReachCount(1);
    else if (unit > 0) addReachCount(params[2] / unit);  // a unit of 0 counts nothing
}

void AchievementItemInShop::apply(const std::vector<int>& params) {
    if (!params.empty() && fits(condition(0, -1), params[0])) addReachCount(1);
}

// Counts when the play time is still within the limit at the moment of the notice. A row without a
// limit reads as 0.
void AchievementItemLevelClear::apply(const std::vector<int>&) {
    if (taskrules::getGameTimeMinite(taskrules::savedPlayer()) <= condition(0, 0)) addReachCount(1);
}

// Whole units of play time so far: with a unit of 60, a time of 150 gives 2. The number is capped
// while still 64 bits wide, as narrowing it to int first could change its value.
void AchievementItemGameTime::apply(const std::vector<int>&) {
    int unit = condition(0, 0);
    if (unit <= 0) return;  // no divisor, no progress
    int64_t n = taskrules::getGameTimeMinite(taskrules::savedPlayer()) / unit;
    setReachCount(int(std::min<int64_t>(n, kReachCountCap)));
}

void AchievementItemSave::apply(const std::vector<int>&) { addReachCount(1); }

// The row holds the status first and the kind second, the reverse of the order in which the rule
// takes them.
void AchievementItemIllustratedCollect::apply(const std::vector<int>&) {
    // Handbook entries at status c0 or above of key-id kind c1 (-1: every kind).
    setReachCount(taskrules::getCountByThisStatus(taskrules::savedPlayer(), condition(1, -1), condition(0, 0)));
}
