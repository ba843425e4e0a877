/*
 * Holds a player's state and moves it to and from the save. encode and decode translate the plain
 * fields and containers of one save row, while the init methods collect soul masters, items, money
 * and auction houses from save tables of their own. After a load, continueGame has to follow
 * decode, because the experience needed for the next forging level is computed and not stored.
 * newGame sets the starting values instead. Reward data from an older calendar version is reset
 * during decode.
 */
#include "Data/Manager/PlayerDataManager.h"

#include <cmath>

#include "Data/Manager/AuctionHouseDataManager.h"
#include "Data/Manager/Formula.h"
#include "Data/Manager/HunshiDataManager.h"
#include "Data/Manager/ItemDataManager.h"
#include "Data/Manager/MoneyDataManager.h"
#include "Data/Manager/SaveManager.h"
#include "engine/Log.h"

namespace {

// Version of the reward calendars. Raising it makes decode reset the login calendar and release
// the weekly gift bag once for each older save.
const int kCalendarVersion = 6;
// Store id whose purchase mark is taken out of older saves, so that the bag can be bought again.
const int kWeeklyGiftBagStoreId = 19204;
const int kNewGameInitRow = 1;
const int kNewGameMapId = 20002;
// Used for both x and y of the starting point.
const float kNewGamePosition = 512.0f;

using rapidjson::Value;

// Tells a missing member from one that is there, so that a gap in the save leaves a trace in the
// log. A wrong type is left to the reader that follows.
bool present(const Value& row, const char* name) {
    if (row.HasMember(name)) return true;
    engine::log("Player save row: member \"%s\" is missing, default kept", name);
    return false;
}

// Like the plain reader, but with a log line when the member is missing. The string and float
// versions below work the same way.
int requiredInt(const Value& row, const char* name, int fallback) {
    return present(row, name) ? SaveDataTarget::getJsonMember_Int(row, name, fallback) : fallback;
}

std::string requiredString(const Value& row, const char* name, const std::string& fallback) {
    return present(row, name) ? SaveDataTarget::getJsonMember_String(row, name, fallback) : fallback;
}

float requiredFloat(const Value& row, const char* name, float fallback) {
    return present(row, name) ? SaveDataTarget::getJsonMember_Float(row, name, fallback) : fallback;
}

// Times written by older builds may be doubles: those are truncated toward zero.
long long requiredTime(const Value& row, const char* name, long long fallback) {
    if (!present(row, name)) return fallback;
    // Indexing is allowed here because present() has confirmed the member; rapidjson asserts when
    // operator[] finds no such name.
    const Value& v = row[name];
    if (v.IsInt64()) return v.GetInt64();
    if (v.IsNumber()) {
        double d = v.GetDouble();
        // Converting a double outside the range of long long is undefined in C++, so NaN,
        // infinities and values beyond about 9.2e18 are kept out. A stored 1700000000.9 becomes
        // 1700000000.
        if (std::isfinite(d) && d > -9.2e18 && d < 9.2e18) return (long long)d;
    }
    engine::log("Player save row: member \"%s\" is no time, default kept", name);
    return fallback;
}

// Gathers the records of one save table that really are of type T, paired with their key ids. The
// list is appended to and holds plain pointers to the save manager's records.
template <class T>
void collectTargets(const char* table, std::vector<std::pair<int, T*>>& out) {
    std::vector<int> ids;
    SaveManager::getInstance()->getSaveDataTableKeyIds(table, ids);
    for (int id : ids) {
        // dynamic_cast gives null both for a null target and for a record of another class, so a
        // single test covers the two.
        T* target = dynamic_cast<T*>(SaveManager::getInstance()->getSaveDataTarget(table, id));
        if (!target) {
            engine::log("PlayerDataManager: save row %s %d holds no usable record, skipped", table, id);
            continue;
        }
        out.emplace_back(id, target);
    }
}

}  // namespace

PlayerDataManager::PlayerDataManager() = default;

// Ends the time update before the members go away, so that it cannot run on a destroyed player.
PlayerDataManager::~PlayerDataManager() { removeTimeUpdate(); }

int PlayerDataManager::getPlayerType() const { return _playerType; }
void PlayerDataManager::setPlayerType(int type) { _playerType = type; }
int PlayerDataManager::getRoleUId() const { return _roleUId; }
void PlayerDataManager::setRoleUId(int uid) { _roleUId = uid; }
int PlayerDataManager::getContinuousLoginDays() const { return _continuousLoginDays; }
void PlayerDataManager::setContinuousLoginDays(int days) { _continuousLoginDays = days; }
int64_t PlayerDataManager::getLoginTime() const { return _loginTime; }
void PlayerDataManager::setLoginTime(int64_t t) { _loginTime = t; }
int PlayerDataManager::getLoginRewardVersion() const { return _loginRewardVersion; }
void PlayerDataManager::setLoginRewardVersion(int v) { _loginRewardVersion = v; }
int PlayerDataManager::getContinuousTopUpDays() const { return _continuousTopUpDays; }
void PlayerDataManager::setContinuousTopUpDays(int days) { _continuousTopUpDays = days; }
int64_t PlayerDataManager::getTopUpTime() const { return _topUpTime; }
void PlayerDataManager::setTopUpTime(int64_t t) { _topUpTime = t; }
int PlayerDataManager::getTopUpMoneyCount() const { return _topUpMoneyCount; }
void PlayerDataManager::setTopUpMoneyCount(int n) { _topUpMoneyCount = n; }
int PlayerDataManager::getTopUpReachedToday() const { return _topUpReachedToday; }
void PlayerDataManager::setTopUpReachedToday(int v) { _topUpReachedToday = v; }
int PlayerDataManager::getGiftBagRewardVersion() const { return _giftBagRewardVersion; }
void PlayerDataManager::setGiftBagRewardVersion(int v) { _giftBagRewardVersion = v; }
int64_t PlayerDataManager::getGameTime() const { return _gameTime; }
void PlayerDataManager::setGameTime(int64_t t) { _gameTime = t; }
int PlayerDataManager::getSpriteId() const { return _spriteId; }
void PlayerDataManager::setSpriteId(int id) { _spriteId = id; }
int PlayerDataManager::getCurMapId() const { return _curMapId; }
void PlayerDataManager::setCurMapId(int id) { _curMapId = id; }
engine::Vec2 PlayerDataManager::getCurPosition() const { return _curPosition; }
void PlayerDataManager::setCurPosition(const engine::Vec2& p) { _curPosition = p; }
int PlayerDataManager::getCurFaceState() const { return _curFaceState; }
void PlayerDataManager::setCurFaceState(int face) { _curFaceState = face; }
const std::string& PlayerDataManager::getPlayerName() const { return _playerName; }
void PlayerDataManager::setPlayerName(const std::string& name) { _playerName = name; }
int64_t PlayerDataManager::getLuckyDrawFreeTime() const { return _luckyDrawFreeTime; }
void PlayerDataManager::setLuckyDrawFreeTime(int64_t t) { _luckyDrawFreeTime = t; }
const std::string& PlayerDataManager::getDuanzaoshiName() const { return _duanzaoshiName; }
void PlayerDataManager::setDuanzaoshiName(const std::string& name) { _duanzaoshiName = name; }
int PlayerDataManager::getDuanzaoshiLevel() const { return _duanzaoshiLevel; }
void PlayerDataManager::setDuanzaoshiLevel(int level) { _duanzaoshiLevel = level; }
int PlayerDataManager::getDuanzaoExp_cur() const { return _duanzaoExp_cur; }
void PlayerDataManager::setDuanzaoExp_cur(int exp) { _duanzaoExp_cur = exp; }
// Not part of the save row: setDuanzaoLevelAndCalculateExp works it out again from the level.
int PlayerDataManager::getDuanzaoExp_max() const { return _duanzaoExp_max; }
void PlayerDataManager::setDuanzaoExp_max(int exp) { _duanzaoExp_max = exp; }
int PlayerDataManager::getDuanzaoHammerKid() const { return _duanzaoHammerKid; }
void PlayerDataManager::setDuanzaoHammerKid(int kid) { _duanzaoHammerKid = kid; }
// The fight score, the achievement score, both ranks and the fight position are absent from
// encode, so they have to be set again after a load.
int PlayerDataManager::getFight() const { return _fight; }
void PlayerDataManager::setFight(int score) { _fight = score; }
int PlayerDataManager::getAchievementScore() const { return _achievementScore; }
void PlayerDataManager::setAchievementScore(int score) { _achievementScore = score; }
int PlayerDataManager::getFightRank() const { return _fightRank; }
void PlayerDataManager::setFightRank(int rank) { _fightRank = rank; }
int PlayerDataManager::getAchievementScoreRank() const { return _achievementScoreRank; }
void PlayerDataManager::setAchievementScoreRank(int rank) { _achievementScoreRank = rank; }
int PlayerDataManager::getFightPosition() const { return _fightPosition; }
void PlayerDataManager::setFightPosition(int side) { _fightPosition = side; }
// This backup level and the two added-experience values below last for the session and are not
// written by encode.
int PlayerDataManager::getDuanzaoshiLevel_BackUp() const { return _duanzaoshiLevel_BackUp; }
void PlayerDataManager::setDuanzaoshiLevel_BackUp(int level) { _duanzaoshiLevel_BackUp = level; }
int PlayerDataManager::getDuanzaoExpAdded() const { return _duanzaoExpAdded; }
void PlayerDataManager::setDuanzaoExpAdded(int exp) { _duanzaoExpAdded = exp; }
int PlayerDataManager::getMetalExpAdded() const { return _metalExpAdded; }
void PlayerDataManager::setMetalExpAdded(int exp) { _metalExpAdded = exp; }
int PlayerDataManager::getLuckyDrawTimesToday() const { return _luckyDrawTimesToday; }
void PlayerDataManager::setLuckyDrawTimesToday(int n) { _luckyDrawTimesToday = n; }
int64_t PlayerDataManager::getLastDrawTime() const { return _lastDrawTime; }
void PlayerDataManager::setLastDrawTime(int64_t t) { _lastDrawTime = t; }
int64_t PlayerDataManager::getDailyTaskRefreshTime() const { return _dailyTaskRefreshTime; }
void PlayerDataManager::setDailyTaskRefreshTime(int64_t t) { _dailyTaskRefreshTime = t; }
// Unlike the refresh time above it, the delay is not saved.
int PlayerDataManager::getDailyTaskRefreshDelay() const { return _dailyTaskRefreshDelay; }
void PlayerDataManager::setDailyTaskRefreshDelay(int ticks) { _dailyTaskRefreshDelay = ticks; }

// Writes the row that decode reads. The member names are the save format: a name changed on one
// side alone makes decode fall back to its default and lose the stored value.
void PlayerDataManager::encode(Value& row, rapidjson::Document& d) {
    setJsonMember(row, "playerType", getPlayerType(), d);
    setJsonMember(row, "roleUId", getRoleUId(), d);
    setJsonMember(row, "loginDays", getContinuousLoginDays(), d);
    // int64_t is long on some platforms and long long on others. The cast gives the call the same
    // argument type everywhere.
    setJsonMember(row, "loginTime", (long long)getLoginTime(), d);
    setJsonMember(row, "loginRewardVersion", getLoginRewardVersion(), d);
    setJsonMember(row, "topUpDays", getContinuousTopUpDays(), d);
    setJsonMember(row, "topUpTime", (long long)getTopUpTime(), d);
    setJsonMember(row, "topUpMoneyCount", getTopUpMoneyCount(), d);
    setJsonMember(row, "topUpReachedToday", getTopUpReachedToday(), d);
    setJsonMember(row, "giftBagRewardVersion", getGiftBagRewardVersion(), d);
    setJsonMember(row, "gameTime", (long long)getGameTime(), d);
    setJsonMember(row, "spriteId", getSpriteId(), d);
    setJsonMember(row, "curMapId", getCurMapId(), d);
    // The position is stored as two separate numbers, which decode puts back together.
    setJsonMember(row, "curPosX", _curPosition.x, d);
    setJsonMember(row, "curPosY", _curPosition.y, d);
    setJsonMember(row, "curFaceState", getCurFaceState(), d);
    setJsonMember(row, "playerName", getPlayerName(), d);
    setJsonMember(row, "luckyDrawFreeTime", (long long)getLuckyDrawFreeTime(), d);
    setJsonMember(row, "duanzaoshiName", getDuanzaoshiName(), d);
    setJsonMember(row, "duanzaoshiLevel", getDuanzaoshiLevel(), d);
    // The stored name is shorter than the field's name, and decode reads the same short form. The
    // maximum is left out because it follows from the level.
    setJsonMember(row, "duanzaoEx", getDuanzaoExp_cur(), d);
    setJsonMember(row, "duanzaoHammerKid", getDuanzaoHammerKid(), d);
    setJsonMember(row, "duanzaoCounts", _duanzaoCounts, d);
    setJsonMember(row, "metalExp", _metalExp, d);
    setJsonMember(row, "duanzaoFinishedIdList", _duanzaoFinishedIdList, d);
    setJsonMember(row, "fightPosState", _fightPosState, d);
    setJsonMember(row, "illustrated", _illustrated, d);
    setJsonMember(row, "loginReward", _loginReward, d);
    setJsonMember(row, "topUpReward", _topUpReward, d);
    setJsonMember(row, "npcState", _npcState, d);
    setJsonMember(row, "chestState", _chestState, d);
    setJsonMember(row, "reachedMap", _reachedMap, d);
    setJsonMember(row, "reachedArea", _reachedArea, d);
    setJsonMember(row, "functionState", _functionState, d);
    setJsonMember(row, "npcFightWin", _npcFightWin, d);
    setJsonMember(row, "buyedStoreIds", _buyedStoreIds, d);
    setJsonMember(row, "spriteTileState", _spriteTileState, d);
    setJsonMember(row, "luckyDrawTimesToday", getLuckyDrawTimesToday(), d);
    setJsonMember(row, "lastDrawTime", (long long)getLastDrawTime(), d);
    setJsonMember(row, "dailyTaskRefreshTime", (long long)getDailyTaskRefreshTime(), d);
}

// Fills the fields from a save row and then brings older reward data up to date. Members read
// through the required helpers are logged when absent, and the load goes on with a default.
void PlayerDataManager::decode(const Value& row) {
    // Player type and role uid fall back to the values the object already holds, where the other
    // fields fall back to 0 or an empty text.
    _playerType = requiredInt(row, "playerType", getPlayerType());
    _roleUId = requiredInt(row, "roleUId", getRoleUId());
    _continuousLoginDays = requiredInt(row, "loginDays", 0);
    _loginTime = requiredTime(row, "loginTime", 0);
    _loginRewardVersion = requiredInt(row, "loginRewardVersion", 0);
    _continuousTopUpDays = requiredInt(row, "topUpDays", 0);
    _topUpTime = requiredTime(row, "topUpTime", 0);
    _topUpMoneyCount = requiredInt(row, "topUpMoneyCount", 0);
    _topUpReachedToday = requiredInt(row, "topUpReachedToday", 0);
    // Read without the missing-member log. An absent version counts as 0, which is below the
    // current one and so triggers the gift bag step at the end.
    _giftBagRewardVersion = getJsonMember_Int(row, "giftBagRewardVersion", 0);
    _gameTime = requiredTime(row, "gameTime", 0);
    _spriteId = requiredInt(row, "spriteId", 0);
    _curMapId = requiredInt(row, "curMapId", 0);
    _curPosition.x = requiredFloat(row, "curPosX", 0.0f);
    _curPosition.y = requiredFloat(row, "curPosY", 0.0f);
    _curFaceState = requiredInt(row, "curFaceState", 0);
    _playerName = requiredString(row, "playerName", "");
    _luckyDrawFreeTime = requiredTime(row, "luckyDrawFreeTime", 0);
    _duanzaoshiName = requiredString(row, "duanzaoshiName", "");
    _duanzaoshiLevel = requiredInt(row, "duanzaoshiLevel", 0);
    _duanzaoExp_cur = requiredInt(row, "duanzaoEx", 0);
    _duanzaoHammerKid = requiredInt(row, "duanzaoHammerKid", 0);
    // The containers are assigned as a whole, so whatever they held before the load is replaced
    // and not merged.
    _duanzaoCounts = getJsonMember_AntValueMap(row, "duanzaoCounts");
    _metalExp = getJsonMember_AntValueMap(row, "metalExp");
    _duanzaoFinishedIdList = getJsonMember_ValueVector(row, "duanzaoFinishedIdList");
    _fightPosState = getJsonMember_ValueVector(row, "fightPosState");
    _illustrated = getJsonMember_AntValueMap(row, "illustrated");
    _loginReward = getJsonMember_AntValueVector(row, "loginReward");
    _topUpReward = getJsonMember_AntValueVector(row, "topUpReward");
    _npcState = getJsonMember_AntValueMap(row, "npcState");
    _chestState = getJsonMember_AntValueMap(row, "chestState");
    _reachedMap = getJsonMember_AntValueVector(row, "reachedMap");
    _reachedArea = getJsonMember_AntValueVector(row, "reachedArea");
    _functionState = getJsonMember_AntValueMap(row, "functionState");
    _npcFightWin = getJsonMember_AntValueVector(row, "npcFightWin");
    _buyedStoreIds = getJsonMember_ValueVector(row, "buyedStoreIds");
    _spriteTileState = getJsonMember_AntValueMap(row, "spriteTileState");
    // These last three members are also read without a log line and become 0 when absent.
    _luckyDrawTimesToday = getJsonMember_Int(row, "luckyDrawTimesToday", 0);
    _lastDrawTime = getJsonMember_Int64(row, "lastDrawTime", 0);
    _dailyTaskRefreshTime = getJsonMember_Int64(row, "dailyTaskRefreshTime", 0);

    // A save with version 5 meets a current version of 6: days, time and claimed rewards are
    // cleared. Storing the new version stops this from happening again once the player has been
    // saved. A row without the version reads as 0 and is reset too.
    if (getLoginRewardVersion() < kCalendarVersion) {
        // The login calendar starts again.
        _continuousLoginDays = 0;
        _loginTime = 0;
        _loginRewardVersion = kCalendarVersion;
        _loginReward.clear();
    }
    // The gift bag has a version of its own, so this step can apply to a save whose login calendar
    // is already current.
    if (getGiftBagRewardVersion() < kCalendarVersion) {
        _giftBagRewardVersion = kCalendarVersion;
        for (auto it = _buyedStoreIds.begin(); it != _buyedStoreIds.end(); ++it) {
            if (*it == kWeeklyGiftBagStoreId) {
                // Erasing invalidates the iterator, so the loop has to end right here. Other
                // purchases stay marked, and so would a second entry of the same id.
                _buyedStoreIds.erase(it);
                break;
            }
        }
    }
}

// Adds the saved soul masters to the role list in the order the save manager reports their ids.
// The list is not emptied first, so a second call would append them again.
void PlayerDataManager::initRoles() {
    std::vector<std::pair<int, HunshiDataManager*>> members;
    collectTargets("Hunshi", members);
    for (auto& m : members) {
        // The key id in the save table serves as the master's uid, so the record takes it from the
        // table and not from its own fields.
        m.second->setUId(m.first);
        _roleList.pushBack(m.second);
    }
}

// Puts the saved stacks into the item map under their save key.
void PlayerDataManager::initItems() {
    std::vector<std::pair<int, ItemDataManager*>> stacks;
    collectTargets("Item", stacks);
    for (auto& s : stacks) {
        // The count already held by the record is handed back to init, so setting the id does not
        // cost the stack its number. initMoneys does the same.
        s.second->init(s.first, s.second->getCount());
        _itemMap.insert(s.first, s.second);
    }
}

void PlayerDataManager::initMoneys() {
    std::vector<std::pair<int, MoneyDataManager*>> moneys;
    collectTargets("Money", moneys);
    for (auto& m : moneys) {
        m.second->init(m.first, m.second->getCount());
        _moneyMap.insert(m.first, m.second);
    }
}

// Auction houses follow the same pattern, except that init needs just the id, as there is no count
// to carry over.
void PlayerDataManager::initAuctionHouses() {
    std::vector<std::pair<int, AuctionHouseDataManager*>> houses;
    collectTargets("AuctionHouse", houses);
    for (auto& h : houses) {
        h.second->init(h.first);
        _auctionHouseMap.insert(h.first, h.second);
    }
}

// Sets up a fresh player: first the values of the starting row, then the forging level, place and
// facing. Those later calls come after initPlayer, so they have the last word where both touch a
// field.
void PlayerDataManager::newGame() {
    setContinuousLoginDays(0);
    setContinuousTopUpDays(0);
    initPlayer(kNewGameInitRow);
    // Goes through the combined setter, so the experience needed for the next level is ready from
    // the start.
    setDuanzaoLevelAndCalculateExp(1);
    setCurMapId(kNewGameMapId);
    setCurPosition(engine::Vec2(kNewGamePosition, kNewGamePosition));
    setCurFaceState(FACE_DOWN);
    // A new player starts on the current calendar versions. Left at an older number, the first
    // load would reset login days and rewards earned since the start.
    setLoginRewardVersion(kCalendarVersion);
    setGiftBagRewardVersion(kCalendarVersion);
}

// Sets the loaded level to itself in order to rebuild the experience maximum, which the save row
// does not hold. It must run after decode, or it would use the level from before the load.
void PlayerDataManager::continueGame() {
    // The top-up day check belongs to the reward calendars, which hook in here later.
    setDuanzaoLevelAndCalculateExp(getDuanzaoshiLevel());
}

// Keeps the level and its experience maximum in step; setDuanzaoshiLevel alone would leave the old
// maximum in place. The current experience is not changed.
void PlayerDataManager::setDuanzaoLevelAndCalculateExp(int level) {
    setDuanzaoshiLevel(level);
    setDuanzaoExp_max(Formula_DuanzaoLevelUpNeedExp(level));
}
