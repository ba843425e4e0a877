/*
 * Ties the game data, the save and the player record together. The tables are loaded first and
 * report back; loadPlayer then reads the save, continues its player or starts a new one, and
 * queues a notice for whatever was lost or damaged. The notices are shown later, one at a time, by
 * a timer. The hub holds a reference to the player, and rank events make it sort its lists again
 * and mark whether the player's place moved.
 */
#include "Data/Hub/DataManager.h"

#include "Data/Player/AuctionHouseDataManager.h"
#include "Data/Save/SaveTargetRegistry.h"

#include "Base/Event/GameEvent.h"
#include "Base/Event/GameEventHooks.h"
#include "Base/Event/RewardEvents.h"
#include "Base/Util/Palette.h"
#include "Base/Util/SoundPlayer.h"
#include "Data/Player/DropItemDataManager.h"
#include "Base/Event/RankEvents.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Save/RecordSaveClasses.h"
#include "Data/Save/SaveManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

const engine::Color3B DataManager::FONT_COLOR_DEFAULT1(105, 49, 0);
const engine::Color3B DataManager::FONT_COLOR_DEFAULT2(249, 246, 207);
const engine::Color3B DataManager::FONT_COLOR_RED(196, 40, 40);
const engine::Color3B DataManager::FONT_COLOR_BLUE(0, 123, 180);
const engine::Color3B DataManager::FONT_COLOR_GREEN(2, 150, 6);
const engine::Color3B DataManager::STAR_COLOR_WHITE(255, 255, 255);
const engine::Color3B DataManager::STAR_COLOR_YELLOW(255, 224, 77);
const engine::Color3B DataManager::STAR_COLOR_PURPLE(156, 41, 253);
const engine::Color3B DataManager::STAR_COLOR_BLACK(0, 0, 0);
const engine::Color3B DataManager::STAR_COLOR_RED(196, 40, 40);

const char* const hunshiName[8] = {"nan_1", "nv_1", "nan_2", "nv_2", "nan_3", "nv_3", "", "skeleton"};

// Both listeners are registered with this object as their owner, so the destructor has to remove
// the same two.
DataManager::DataManager() {
    GAME_EVENT_LISTEN(FightRankChangeEvent, this, fightRankProcess);
    GAME_EVENT_LISTEN(AchievementScoreRankChangeEvent, this, achievementScoreRankProcess);
}

DataManager::~DataManager() {
    // The timer's callback holds a bare pointer to this hub, so it must be stopped before the hub
    // is gone.
    if (_saveNoticesScheduled) engine::Director::getInstance()->getScheduler()->unschedule("saveNotices", this);
    GameEvent::removeGameEventListener(typeid(FightRankChangeEvent), this);
    GameEvent::removeGameEventListener(typeid(AchievementScoreRankChangeEvent), this);
    if (_playerDataManager) {
        // Releasing need not destroy the record, as the rank list may hold it too, so its time
        // update is stopped explicitly first.
        _playerDataManager->removeTimeUpdate();
        _playerDataManager->release();
        _playerDataManager = nullptr;
    }
    _rongheMap.clear();
    _npcMap.clear();
    _fightRankPlayerList.clear();
    _achievementScoreRankPlayerList.clear();
}

bool DataManager::init() { return true; }

// Without a hub the object is made directly, so that building one does not bring a hub into being.
HunshiDataManager* DataManager::buildHunshi(int hunshiId) {
    return isInstance() ? getInstance()->createHunshi(hunshiId) : HunshiDataManager::createWithHunshiId(hunshiId);
}

void DataManager::setPlayerDataManager(PlayerDataManager* player) {
    if (player == _playerDataManager) return;
    // The new record is retained before the old one is released, so a record that is held just
    // through the old one survives the change.
    engine::safeRetain(player);
    engine::safeRelease(_playerDataManager);
    _playerDataManager = player;
}

// Does nothing once the tables have reported; until then it joins a running load or starts one.
void DataManager::initPrototypeData() {
    if (_isPrototypeDataInited) return;
    auto* store = PrototypeDataManager::getInstance();
    // A load already under way (started by a hub that has logged out since) now
    // reports to this one; asking twice would index the file twice.
    if (store->adoptLoad(this)) return;
    store->initDataMapBackground(this, "Prototype.data");
}

// The first flag says just that a load has reported back, which happens on failure too, so the
// store is asked whether that load gave any tables.
bool DataManager::isGameDataReadable() const {
    return _isPrototypeDataInited && PrototypeDataManager::isInstance() &&
           PrototypeDataManager::getInstance()->lastLoadGaveTables();
}

bool DataManager::isGameDataDamaged() const {
    return _isPrototypeDataInited && PrototypeDataManager::isInstance() &&
           PrototypeDataManager::getInstance()->lastLoadWasDamaged();
}

// The argument is the store's running count from before the load, so the difference covers this
// load alone: 3 before and 8 now means 5 records without a row.
void DataManager::noteGameDataGaps(unsigned missingBefore) {
    auto* tables = PrototypeDataManager::getInstance();
    std::string lacked;
    // When the load gave no tables at all, the list stays empty instead of naming every table in
    // the manifest.
    if (tables->lastLoadGaveTables())
        for (const auto& info : PrototypeData::getTableManifest())
            if (!tables->hasTable(info.tableName)) lacked += std::string(lacked.empty() ? "" : ", ") + info.tableName;
    if (!lacked.empty()) engine::log("DataManager: the game data lacks the table(s) %s", lacked.c_str());
    const unsigned missing = tables->missingRows() - missingBefore;
    if (missing > 0)
        engine::log("DataManager: %u record(s) found no row of theirs in the game data; they keep the ids and "
                    "numbers they were loaded with",
                    missing);
    if (missing == 0 && lacked.empty()) return;
    // loadPlayer may have queued this tip already; it is shown once, however many causes there
    // are.
    for (const auto& key : _saveNoticeKeys)
        if (key == kGameDataDamagedTip) return;
    _saveNoticeKeys.push_back(kGameDataDamagedTip);
}

void DataManager::onPrototypeDataLoaded() {
    _isPrototypeDataInited = true;
    // Sounds held back while the tables were loading can be played now; a sound player that does
    // not exist is not created for this.
    if (SoundPlayer::isInstance()) SoundPlayer::getInstance()->playHeldSounds();
}

bool DataManager::loadPlayer() {
    if (!_isPrototypeDataInited) engine::log("DataManager: the player is loaded before the tables");

    // Built from the tables, so it has to follow their load.
    initRongheMap();

    // The save store builds these tables' objects while it reads the files.
    registerRecordSaveClasses();
    // The check leaves a factory that is already registered in place when a player is loaded
    // again.
    if (!SaveTargetRegistry::hasFactory("AuctionHouse"))
        SaveTargetRegistry::registerClass<AuctionHouseDataManager>("AuctionHouse");

    // Read before the save is loaded, so that misses during the reading count as well.
    const unsigned missingBefore = PrototypeDataManager::getInstance()->missingRows();
    auto* store = SaveManager::getInstance();
    bool found = store->loadSaveData();
    // A target of another class gives null here and is treated like a save without a player.
    PlayerDataManager* saved =
        found ? dynamic_cast<PlayerDataManager*>(store->getSaveDataTarget("Player", kPlayerKeyId)) : nullptr;
    if (found && !saved) engine::log("DataManager: the save holds no player record, a new game starts");
    // Notices left from an earlier load are dropped; those queued below describe this one.
    _saveNoticeKeys.clear();
    if (found && !store->getRestoredGameFile().empty()) {
        const bool missing = store->wasGameFileMissing();
        engine::log("DataManager: the save %s; the save before it, %s, is continued",
                    missing ? "is missing" : "could not be read", store->getRestoredGameFile().c_str());
        // An older save was used instead; the tip tells the player whether the newest one was gone
        // or unreadable.
        _saveNoticeKeys.push_back(missing ? kSaveMissingTip : kSaveRestoredTip);
    } else if (!found && store->isGameSaveLost()) {
        engine::log("DataManager: the save could not be read, nor the one before it; a new game starts");
        _saveNoticeKeys.push_back(kSaveLostTip);
    }
    // The line says which befell the journal: gone, or there and unreadable.
    const bool journalThere = store->foundOrderJournal();
    // A wholly and a partly lost journal queue the same tip; just the log tells them apart.
    if (store->isOrderJournalLost()) {
        engine::log("DataManager: the order journal %s; goods paid for and not yet delivered are lost",
                    journalThere ? "could not be read, nor any copy before it"
                                 : "is missing and the one before it could not be read");
        _saveNoticeKeys.push_back(kOrderLostTip);
    } else if (store->isOrderJournalPartlyLost()) {
        engine::log("DataManager: the order journal %s and the one before it is read; goods paid for since it was "
                    "written are lost",
                    journalThere ? "could not be read" : "is missing");
        _saveNoticeKeys.push_back(kOrderLostTip);
    }
    const bool damaged = isGameDataDamaged();
    // A save made on tables that are not the packed ones could write anything.
    store->holdGameWrites(damaged ? "the game data fails its check value" : "");
    if (damaged) {
        engine::log("DataManager: the game data fails its check value; the game goes on and writes no save");
        // Damaged data takes this branch and unreadable data the next, so the tip is queued once
        // at most.
        _saveNoticeKeys.push_back(kGameDataDamagedTip);
    } else if (!isGameDataReadable()) {
        engine::log("DataManager: the game data could not be read; the save's rows it cannot place are kept as they "
                    "were");
        _saveNoticeKeys.push_back(kGameDataDamagedTip);
    }

    if (saved) {
        // Set before the steps below, so that code reaching the player through the hub already
        // finds this record.
        setPlayerDataManager(saved);
        saved->initRoles();
        saved->initItems();
        saved->initMoneys();
        saved->initAuctionHouses();
        saved->initInfiniteArenas();
        // Comes after the parts of the record have been initialised, as play goes on from here.
        saved->continueGame();
        _isNewGame = false;
        // Called last, so rows missed while the record was being initialised are counted too.
        noteGameDataGaps(missingBefore);
        return true;
    }
    PlayerDataManager* player = PlayerDataManager::create();
    if (!player) {
        engine::log("DataManager: no player record could be made");
        return false;
    }
    player->setPlayerType(PLAYER_TYPE_SELF);
    setPlayerDataManager(player);
    // Registered with the save store before newGame, so what newGame sets up belongs to a record
    // the store already knows.
    store->addSaveDataTarget("Player", kPlayerKeyId, player);
    player->newGame();
    _isNewGame = true;
    noteGameDataGaps(missingBefore);
    return true;
}

void DataManager::startPlayClock() {
    if (_playerDataManager) _playerDataManager->setTimeUpdate();
}

void DataManager::showSaveNotice() {
    // Once, on the field: what became of a save or data that could not be read,
    // one notice after another, as a toast replaces the one before it.
    if (_saveNoticesScheduled || _saveNoticeKeys.empty()) return;
    // The first notice appears at once. Of three, two remain for the timer, whose repeat count of
    // 1 means one run and one repeat.
    showNextSaveNotice();
    if (_saveNoticeKeys.empty()) return;
    // Set just when a timer is really started, as the destructor relies on it to know whether
    // there is one to stop.
    _saveNoticesScheduled = true;
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { showNextSaveNotice(); }, this, kSaveNoticeGapSeconds, unsigned(_saveNoticeKeys.size() - 1),
        kSaveNoticeGapSeconds, false, "saveNotices");
}

void DataManager::showNextSaveNotice() {
    if (_saveNoticeKeys.empty()) return;
    // Copied, because the erase on the next line destroys the stored string.
    const std::string key = _saveNoticeKeys.front();
    _saveNoticeKeys.erase(_saveNoticeKeys.begin());
    if (_saveNoticeKeys.empty()) _saveNoticesScheduled = false;  // the timer's last run
    // The key has already left the queue, so without a hook the notice is passed over and not
    // tried again.
    if (eventhooks::showTipsByKey) eventhooks::showTipsByKey(key, kSaveNoticeSeconds);
}

// Indexes the rows by their pair of ids for direct lookup; when two rows share a pair, the later
// one stays.
void DataManager::initRongheMap() {
    auto* store = PrototypeDataManager::getInstance();
    for (int keyId : store->getKeyIdsInTable("Ronghe")) {
        auto* row = store->getDataEntity<RongheData>("Ronghe", keyId);
        if (row) _rongheMap[rongheKey(row->getWuhunId(), row->getHunlingId())] = row;
    }
}

// Null means that the two ids have no row together, or that the index has not been built yet.
RongheData* DataManager::getRongheData(int wuhunId, int hunlingId) const {
    auto it = _rongheMap.find(rongheKey(wuhunId, hunlingId));
    return it == _rongheMap.end() ? nullptr : it->second;
}

// Walks the whole table, because the index needs both ids and here just one is known. The result
// follows the table's key order and is empty when nothing matches.
std::vector<int> DataManager::getCanRongHeHunLingListByWuHunKid(int wuhunId) const {
    std::vector<int> out;
    auto* store = PrototypeDataManager::getInstance();
    for (int keyId : store->getKeyIdsInTable("Ronghe")) {
        auto* row = store->getDataEntity<RongheData>("Ronghe", keyId);
        if (row && row->getWuhunId() == wuhunId) out.push_back(row->getHunlingId());
    }
    return out;
}

engine::Color3B DataManager::getFontColor(int mark, int style) { return palette::fontColor(mark, style); }

engine::Color3B DataManager::getStarColor(int star) { return palette::starColor(star); }

// ---- rank lists ----
void DataManager::initFightRankPlayerList() {
    for (int keyId : PrototypeDataManager::getInstance()->getAllDataEntityKeyIdsInTable("FightRank")) {
        // An entry whose NPC cannot be made is left out, and the others are still ranked.
        if (PlayerDataManager* npc = createFightRankNpc(keyId)) _fightRankPlayerList.pushBack(npc);
    }
    if (_playerDataManager) {
        _fightRankPlayerList.pushBack(_playerDataManager);
        // The player's score is worked out before the sorting below, which would otherwise go by
        // an outdated value.
        _playerDataManager->setAndCalculateFightScore();
    }
    rankFightRankPlayer();
}

void DataManager::initAchievementScoreRankPlayerList() {}

void DataManager::fightRankProcess(FightRankChangeEvent*) {
    if (!_playerDataManager) return;
    // The place is read before and after sorting, since an event may change scores without moving
    // the player.
    int before = _playerDataManager->getFightRank();
    rankFightRankPlayer();
    if (_playerDataManager->getFightRank() != before) _fightRankChanged = 1;
}

// Works like fightRankProcess, on the achievement list and with a mark of its own.
void DataManager::achievementScoreRankProcess(AchievementScoreRankChangeEvent*) {
    if (!_playerDataManager) return;
    int before = _playerDataManager->getAchievementScoreRank();
    rankAchievementScoreRankPlayer();
    if (_playerDataManager->getAchievementScoreRank() != before) _achievementScoreRankChanged = 1;
}

// The marks are set to 1, not counted up, so a rank that moved three times still adds 1 to the
// sum.
int DataManager::getPlayerDMRankChangedCount() const {
    return _fightRankChanged + _petCollectRankChanged + _achievementScoreRankChanged;
}
