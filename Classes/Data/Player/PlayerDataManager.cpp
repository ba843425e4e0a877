/*
 * Builds, saves and restores the player record. One field list drives encode, encodeText and
 * decode for the record's own row, while roster, items, money, auction houses and arenas live in
 * save tables of their own and are attached by the init methods through collectTargets. newGame
 * fills a fresh record and continueGame completes a loaded one. Both end up in
 * setDuanzaoLevelAndCalculateExp, because the experience limit is derived from the level and is
 * not saved.
 */
#include "Data/Player/PlayerDataManager.h"
#include "Data/Save/SaveFields.h"

#include <cmath>

#include "Base/Event/CalendarEvents.h"
#include "Data/Player/AuctionHouseDataManager.h"
#include "Data/Player/IArenaDataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/MoneyDataManager.h"
#include "Data/RecordTables.h"
#include "Data/Role/Formula.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Save/SaveManager.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Raising this number makes decode restart the login calendar and drop the weekly gift bag
// purchase for records saved with a lower number.
const int kCalendarVersion = 6;
// The entry decode removes from _buyedStoreIds when the stored gift bag version is old.
const int kWeeklyGiftBagStoreId = 19204;
const int kNewGameInitRow = 1;

using rapidjson::Value;

// Pairs each saved row id of a table with its record, cast to the type the caller expects, and
// appends the pairs to out. The init methods below differ only in what they then do with each
// pair.
template <class T>
void collectTargets(const char* table, std::vector<std::pair<int, T*>>& out) {
    std::vector<int> ids;
    SaveManager::getInstance()->getSaveDataTableKeyIds(table, ids);
    for (int id : ids) {
        // The cast gives null both for a missing record and for one of another type, so the single
        // test below covers the two cases. Such a row is logged and left out, and the remaining
        // rows still load.
        T* target = dynamic_cast<T*>(SaveManager::getInstance()->getSaveDataTarget(table, id));
        if (!target) {
            engine::log("PlayerDataManager: save row %s %d holds no usable record, skipped", table, id);
            continue;
        }
        out.emplace_back(id, target);
    }
}

}  // namespace

// Every record listens; the handlers act for the saved player only.
PlayerDataManager::PlayerDataManager() {
    // Registered here and not in init, since a record built by the save store's factory gets the
    // constructor alone and would otherwise miss these events.
    GAME_EVENT_LISTEN(TopUpEvent, this, handleTopUpEvent);
    GAME_EVENT_LISTEN(LuckyDrawEvent, this, handleLuckyDrawEvent);
}

PlayerDataManager::~PlayerDataManager() {
    removeTimeUpdate();
    // A record may outlive the director (the save store's last reference).
    if (engine::Director::isInstance()) GameEvent::removeAllGameEventListener(this);
}

// The accessors down to saveFields store and return values as they are: no range check, no event
// and no update of related values. Setting the level through setDuanzaoshiLevel, for example,
// leaves _duanzaoExp_max at its old value.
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
// Returns a reference to the member, so a caller that keeps it sees later changes of the name and
// must not use it after the record is gone.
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
int PlayerDataManager::getDuanzaoExp_max() const { return _duanzaoExp_max; }
void PlayerDataManager::setDuanzaoExp_max(int exp) { _duanzaoExp_max = exp; }
int PlayerDataManager::getDuanzaoHammerKid() const { return _duanzaoHammerKid; }
void PlayerDataManager::setDuanzaoHammerKid(int kid) { _duanzaoHammerKid = kid; }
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
int PlayerDataManager::getDailyTaskRefreshDelay() const { return _dailyTaskRefreshDelay; }
void PlayerDataManager::setDailyTaskRefreshDelay(int ticks) { _dailyTaskRefreshDelay = ticks; }

// The saved members, in the order they are written.
const std::vector<SaveField<PlayerDataManager>>& PlayerDataManager::saveFields() {
    // Built once, on the first call, and shared by all records, as the entries name members and
    // not a particular object. The quoted names are the keys in the save, so changing one cuts
    // existing saves off from that value; "duanzaoEx" is the key of _duanzaoExp_cur. The position
    // goes through two small functions because its x and y are saved as separate floats. A member
    // left out of the list, such as _duanzaoExp_max or _fight, has to be worked out or set again
    // after loading.
    static const std::vector<SaveField<PlayerDataManager>> fields = {
        saveField("playerType", &PlayerDataManager::_playerType),
        saveField("roleUId", &PlayerDataManager::_roleUId),
        saveField("loginDays", &PlayerDataManager::_continuousLoginDays),
        saveField("loginTime", &PlayerDataManager::_loginTime),
        saveField("loginRewardVersion", &PlayerDataManager::_loginRewardVersion),
        saveField("topUpDays", &PlayerDataManager::_continuousTopUpDays),
        saveField("topUpTime", &PlayerDataManager::_topUpTime),
        saveField("topUpMoneyCount", &PlayerDataManager::_topUpMoneyCount),
        saveField("topUpReachedToday", &PlayerDataManager::_topUpReachedToday),
        saveField("giftBagRewardVersion", &PlayerDataManager::_giftBagRewardVersion, SaveNeed::Optional),
        saveField("gameTime", &PlayerDataManager::_gameTime),
        saveField("spriteId", &PlayerDataManager::_spriteId),
        saveField("curMapId", &PlayerDataManager::_curMapId),
        saveFieldOf<PlayerDataManager, float>("curPosX", [](PlayerDataManager& p) -> float& { return p._curPosition.x; }),
        saveFieldOf<PlayerDataManager, float>("curPosY", [](PlayerDataManager& p) -> float& { return p._curPosition.y; }),
        saveField("curFaceState", &PlayerDataManager::_curFaceState),
        saveField("playerName", &PlayerDataManager::_playerName),
        saveField("luckyDrawFreeTime", &PlayerDataManager::_luckyDrawFreeTime),
        saveField("duanzaoshiName", &PlayerDataManager::_duanzaoshiName),
        saveField("duanzaoshiLevel", &PlayerDataManager::_duanzaoshiLevel),
        saveField("duanzaoEx", &PlayerDataManager::_duanzaoExp_cur),
        saveField("duanzaoHammerKid", &PlayerDataManager::_duanzaoHammerKid),
        saveField("duanzaoCounts", &PlayerDataManager::_duanzaoCounts),
        saveField("metalExp", &PlayerDataManager::_metalExp),
        saveField("duanzaoFinishedIdList", &PlayerDataManager::_duanzaoFinishedIdList),
        saveField("fightPosState", &PlayerDataManager::_fightPosState),
        saveField("illustrated", &PlayerDataManager::_illustrated),
        saveField("loginReward", &PlayerDataManager::_loginReward),
        saveField("topUpReward", &PlayerDataManager::_topUpReward),
        saveField("npcState", &PlayerDataManager::_npcState),
        saveField("chestState", &PlayerDataManager::_chestState),
        saveField("reachedMap", &PlayerDataManager::_reachedMap),
        saveField("reachedArea", &PlayerDataManager::_reachedArea),
        saveField("functionState", &PlayerDataManager::_functionState),
        saveField("npcFightWin", &PlayerDataManager::_npcFightWin),
        saveField("buyedStoreIds", &PlayerDataManager::_buyedStoreIds),
        saveField("spriteTileState", &PlayerDataManager::_spriteTileState),
        saveField("luckyDrawTimesToday", &PlayerDataManager::_luckyDrawTimesToday, SaveNeed::Optional),
        saveField("lastDrawTime", &PlayerDataManager::_lastDrawTime, SaveNeed::Optional),
        saveField("dailyTaskRefreshTime", &PlayerDataManager::_dailyTaskRefreshTime, SaveNeed::Optional),
    };
    return fields;
}

void PlayerDataManager::encode(Value& row, rapidjson::Document& d) { writeSaveFields(*this, saveFields(), row, d); }

// Text form of the same row, from the same list as encode, so a field added to saveFields reaches
// both; the result is passed on from the writer.
bool PlayerDataManager::encodeText(SaveRowText& row) {
    return writeSaveFieldsText(*this, saveFields(), row);
}

void PlayerDataManager::decode(const Value& row) {
    // Has to come first: the version checks below judge the numbers just read, and reading
    // afterwards would overwrite what they reset.
    readSaveFields(*this, saveFields(), row, "Player");

    // A record with version 5 is reset and gets 6; one that already has 6 skips the block, so the
    // reset happens once per raise, provided the record is saved afterwards.
    if (getLoginRewardVersion() < kCalendarVersion) {
        // The login calendar starts again.
        _continuousLoginDays = 0;
        // Day count, time and claimed rewards are cleared together, so that no old claim stays
        // behind against a count that starts from 0. The top-up calendar is not touched.
        _loginTime = 0;
        _loginRewardVersion = kCalendarVersion;
        _loginReward.clear();
    }
    // The gift bag has its own version field, so this check works independently of the login reset
    // above.
    if (getGiftBagRewardVersion() < kCalendarVersion) {
        _giftBagRewardVersion = kCalendarVersion;
        for (auto it = _buyedStoreIds.begin(); it != _buyedStoreIds.end(); ++it) {
            if (*it == kWeeklyGiftBagStoreId) {
                // erase invalidates the iterator, so the loop has to end here. At most one entry
                // is removed, and the other purchases stay in their order.
                _buyedStoreIds.erase(it);
                break;
            }
        }
    }
}

// The key of the save row becomes the member's uid: row 3 yields the member with uid 3. Members
// are appended without a look at what the roster already holds, so this is meant to run once on a
// record.
void PlayerDataManager::initRoles() {
    std::vector<std::pair<int, HunshiDataManager*>> members;
    collectTargets("Hunshi", members);
    for (auto& m : members) {
        m.second->setUId(m.first);
        _roleList.pushBack(m.second);
    }
}

void PlayerDataManager::initItems() {
    std::vector<std::pair<int, ItemDataManager*>> stacks;
    collectTargets("Item", stacks);
    for (auto& s : stacks) {
        // The loaded count is handed back in because init takes a count along with the id; passing
        // 0 would ask for an empty stack.
        s.second->init(s.first, s.second->getCount());
        _itemMap.insert(s.first, s.second);
    }
}

void PlayerDataManager::initMoneys() {
    std::vector<std::pair<int, MoneyDataManager*>> moneys;
    collectTargets("Money", moneys);
    for (auto& m : moneys) {
        // init looks up the "Money" row and also overwrites the count, so the saved count is read
        // first and passed through: row 2 with 350 becomes init(2, 350) and keeps its 350. The cap
        // is not applied at this point; a saved count above it comes down at the next addCount.
        m.second->init(m.first, m.second->getCount());
        _moneyMap.insert(m.first, m.second);
    }
}

void PlayerDataManager::initAuctionHouses() {
    std::vector<std::pair<int, AuctionHouseDataManager*>> houses;
    collectTargets("AuctionHouse", houses);
    for (auto& h : houses) {
        // Unlike the stacks and arenas, an auction house is set up from its id alone.
        h.second->init(h.first);
        _auctionHouseMap.insert(h.first, h.second);
    }
}

void PlayerDataManager::initInfiniteArenas() {
    std::vector<std::pair<int, IArenaDataManager*>> arenas;
    collectTargets("IArena", arenas);
    for (auto& a : arenas) {
        // The saved level goes back in for the same reason as the counts above.
        a.second->init(a.first, a.second->getLevel());
        _iArenaMap.insert(a.first, a.second);
    }
}

// Fills a record for a first start. The steps after initPlayer come later on purpose of order:
// whatever the starting row sets, level, map, place and facing end with the values given here.
void PlayerDataManager::newGame() {
    setContinuousLoginDays(0);
    setContinuousTopUpDays(0);
    initPlayer(kNewGameInitRow);
    setDuanzaoLevelAndCalculateExp(1);
    setCurMapId(kNewGameMapId);
    setCurPosition(engine::Vec2(kNewGamePosition, kNewGamePosition));
    setCurFaceState(FACE_DOWN);
    // A fresh record holds version 0. Without these two lines the first load would take it for an
    // old one and clear the login days and rewards earned since the start.
    setLoginRewardVersion(kCalendarVersion);
    setGiftBagRewardVersion(kCalendarVersion);
}

void PlayerDataManager::continueGame() {
    // A saved map the tables lack is told; the record keeps it (the field goes on elsewhere).
    recordRowLogged<VillageMapData>("VillageMap", getCurMapId(), "PlayerDataManager");
    // Runs on loaded records only; newGame sets its top-up days to 0 itself.
    checkTopUpRewardsStatusInit();
    // Sets the level to the value it already has, for the sake of the experience limit, which
    // would otherwise still be 0 after a load.
    setDuanzaoLevelAndCalculateExp(getDuanzaoshiLevel());
}

// Keeps level and experience limit in step. Use it in place of setDuanzaoshiLevel whenever the
// level changes; the current experience is left as it is.
void PlayerDataManager::setDuanzaoLevelAndCalculateExp(int level) {
    setDuanzaoshiLevel(level);
    setDuanzaoExp_max(Formula_DuanzaoLevelUpNeedExp(level));
}
