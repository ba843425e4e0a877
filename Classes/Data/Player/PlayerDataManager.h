#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/Util/AntiCheatingValue.h"
#include "Data/Player/AuctionHouseDataManager.h"
#include "Data/Player/IArenaDataManager.h"
#include "Data/Player/ItemDataManager.h"
#include "Data/Player/MoneyDataManager.h"
#include "Data/Player/PlayerStateDataManager.h"
#include "Data/Role/HunshiDataManager.h"
#include "Data/Role/RoleDataManager.h"
#include "Data/Save/SaveDataTarget.h"
#include "engine/Geometry.h"
#include "engine/Map.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

// 0 a rank-list entry, 1 the saved player, 2 an NPC side, 3 a random
// encounter side, 4 an arena side. Only the saved player reaches the save.
enum PlayerType { PLAYER_TYPE_RANK = 0, PLAYER_TYPE_SELF = 1, PLAYER_TYPE_NPC = 2, PLAYER_TYPE_VILLAGE = 3,
                  PLAYER_TYPE_ARENA = 4 };

enum FaceState { FACE_UP = 1, FACE_DOWN = 2, FACE_LEFT = 3, FACE_RIGHT = 4 };

// The saved player (save row "Player" 10001) or the container of an enemy
// side: roster and formation, items, money, calendars, flags and forging.
template <class T>
struct SaveField;
class LuckyDrawEvent;
class TopUpEvent;

class PlayerDataManager : public engine::Ref, public SaveDataTarget {
public:
    ENGINE_CREATE_FUNC(PlayerDataManager)
    // The save store's factory builds it with the constructor alone.
    PlayerDataManager();
    bool init() { return true; }

    static const int kSaveKeyId = 10001;
    // Where a new game starts (both coordinates), facing down; also where a saved game
    // goes on when its own map cannot be built (the record keeps its own map and place).
    static constexpr int kNewGameMapId = 20002;
    static constexpr float kNewGamePosition = 512.0f;

    ~PlayerDataManager() override;
    virtual int getPlayerType() const;
    virtual void setPlayerType(int type);
    virtual int getRoleUId() const;
    virtual void setRoleUId(int uid);
    virtual int getContinuousLoginDays() const;
    virtual void setContinuousLoginDays(int days);
    virtual int64_t getLoginTime() const;
    virtual void setLoginTime(int64_t t);
    virtual int getLoginRewardVersion() const;
    virtual void setLoginRewardVersion(int v);
    virtual int getContinuousTopUpDays() const;
    virtual void setContinuousTopUpDays(int days);
    virtual int64_t getTopUpTime() const;
    virtual void setTopUpTime(int64_t t);
    virtual int getTopUpMoneyCount() const;
    virtual void setTopUpMoneyCount(int n);
    virtual int getTopUpReachedToday() const;
    virtual void setTopUpReachedToday(int v);
    virtual int getGiftBagRewardVersion() const;
    virtual void setGiftBagRewardVersion(int v);
    virtual int64_t getGameTime() const;
    virtual void setGameTime(int64_t t);
    virtual int getSpriteId() const;
    virtual void setSpriteId(int id);
    virtual int getCurMapId() const;
    virtual void setCurMapId(int id);
    virtual engine::Vec2 getCurPosition() const;
    virtual void setCurPosition(const engine::Vec2& p);
    virtual int getCurFaceState() const;
    virtual void setCurFaceState(int face);
    virtual const std::string& getPlayerName() const;
    virtual void setPlayerName(const std::string& name);
    virtual int64_t getLuckyDrawFreeTime() const;
    virtual void setLuckyDrawFreeTime(int64_t t);
    virtual const std::string& getDuanzaoshiName() const;
    virtual void setDuanzaoshiName(const std::string& name);
    virtual int getDuanzaoshiLevel() const;
    virtual void setDuanzaoshiLevel(int level);
    virtual int getDuanzaoExp_cur() const;
    virtual void setDuanzaoExp_cur(int exp);
    virtual int getDuanzaoExp_max() const;
    virtual void setDuanzaoExp_max(int exp);
    virtual int getDuanzaoHammerKid() const;
    virtual void setDuanzaoHammerKid(int kid);
    virtual int getFight() const;
    virtual void setFight(int score);
    virtual int getAchievementScore() const;
    virtual void setAchievementScore(int score);
    virtual int getFightRank() const;
    virtual void setFightRank(int rank);
    virtual int getAchievementScoreRank() const;
    virtual void setAchievementScoreRank(int rank);
    virtual int getFightPosition() const;
    virtual void setFightPosition(int side);
    virtual int getDuanzaoshiLevel_BackUp() const;
    virtual void setDuanzaoshiLevel_BackUp(int level);
    virtual int getDuanzaoExpAdded() const;
    virtual void setDuanzaoExpAdded(int exp);
    virtual int getMetalExpAdded() const;
    virtual void setMetalExpAdded(int exp);
    virtual int getLuckyDrawTimesToday() const;
    virtual void setLuckyDrawTimesToday(int n);
    virtual int64_t getLastDrawTime() const;
    virtual void setLastDrawTime(int64_t t);
    virtual int64_t getDailyTaskRefreshTime() const;
    virtual void setDailyTaskRefreshTime(int64_t t);
    virtual int getDailyTaskRefreshDelay() const;
    virtual void setDailyTaskRefreshDelay(int ticks);
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    bool encodeText(SaveRowText& row) override;

    // Loading and set-up.
    void initRoles();
    void initItems();
    void initMoneys();
    void initAuctionHouses();
    void initInfiniteArenas();
    void newGame();
    void continueGame();
    void setDuanzaoLevelAndCalculateExp(int level);

    // Roster.
    void addRole(RoleDataManager* role);
    void removeRole(int uid);
    RoleDataManager* getRoleWithUId(int uid) const;
    RoleDataManager* getRoleWithHunshiId(int hunshiId) const;
    engine::Vector<RoleDataManager*> getRoleList(bool onlyOpened) const;
    int getRoleListCount() const;
    engine::Vector<HunshiDataManager*> getHunShiListByWuHunKid(int wuhunKid) const;
    engine::Vector<HunshiDataManager*> getRoleListUnFight() const;
    // Every fighter as held, left members included (the save and the battle).
    const engine::Vector<RoleDataManager*>& getAllRoles() const { return _roleList; }
    // The lead member (uid 1), else the first open member that has not left.
    RoleDataManager* getLeadRole() const;

    // Formation.
    void setRoleFight(int position, RoleDataManager* role);
    RoleDataManager* getFightRoleByPosId(int position) const;
    engine::Map<int, RoleDataManager*> getRoleMap_Fight();
    RoleDataManager* getFirstFightRole();
    void lockFightRole(int position, int hunshiId);
    void unLockFightRoles();
    const std::map<int, int>& getFightRoleLocks() const { return _fightRoleLocks; }
    void setFightPosState(int position);
    bool isFightPosOpend(int position) const;
    int getFightPosCountBefore8() const;
    const std::vector<int>& getFightPosState() const { return _fightPosState; }
    void makeSureSomeRoleFight();

    // Whole party.
    void mingxiang();
    void resurrectionAllPets();
    bool isFreeCureForever();
    void setAndCalculateFightScore();

    // New player and story commands.
    void initPlayer(int initId);
    void changeSkin(int spriteId, const std::string& fileName, const std::string& skinName);
    void changeHunshiLevel(int hunshiId, int level);
    void roleFullState(int hunshiId);
    std::string skillLearn(int hunshiId, int hunjiId, int year);

    // Items.
    void addItem(int id, int n);
    void addItem(ItemDataManager* stack);
    void removeItem(int id);
    void removeItem(ItemDataManager* stack);
    int getItemCount(int id) const;
    int getItemType(int id) const;
    std::string getItemIconTexture(int id) const;
    ItemDataManager* getItem(int id) const;
    engine::Map<int, ItemDataManager*> getItemMap() const;
    engine::Vector<ItemDataManager*> getItemListByType(int type) const;
    engine::Vector<ItemDataManager*> getItemListByUseType(int context) const;
    void useItem(int id);
    void useItem(int id, int roleUid);

    // Money.
    void addMoney(int kind, int n);
    void removeMoney(int kind);
    void removeMoney(MoneyDataManager* money);
    MoneyDataManager* getMoney(int kind);
    int getMoneyCount(int kind);
    bool isMoneyCountMax(int kind);
    int getGold();
    void addGold(int n);
    bool isGoldEnough(int n);
    int getHunshiBagCount();
    void addHunshiBagBoxCount(int n);
    int getHunshiBagFreeCount();
    bool isHunshiBagBoxEnough(int n);
    bool isHunshiBagFull();
    bool isMoneyEnough(int kind, int n);

    // The one-second game clock and the timed player states.
    void setTimeUpdate();
    void removeTimeUpdate();
    void update(float dt);
    void gameTimeUpdate(float dt);
    void playerStateUpdate(float dt);
    void luckyDrawFreeTimeUpdate(float dt);
    void dailyTaskRefreshTimeUpdate();
    void addPlayerState(int kid, int value, int seconds);
    PlayerStateDataManager* getPlayerStateDMByKid(int kid) const;
    void removePlayerStateDMByKid(int kid);
    engine::Map<int, PlayerStateDataManager*> getPlayerStateMap() const;
    void sendPlayerStateUpdateEvent(int kid);

    // Arena progress: every arena asked about exists from then on, at floor 1.
    void addIArena(int id, int level);
    IArenaDataManager* getIArena(int id);
    void setIArenaState(int id, int state);
    const engine::Map<int, IArenaDataManager*>& getIArenaMap() const { return _iArenaMap; }

    // Login and top-up calendars, counted in days at UTC+8, and the daily draw limit.
    static const int kLuckyDrawTimesPerDay = 20;
    bool checkLoginInRewardCanReceived();
    bool isLoginRewardReceived(int day) const;
    // Whether day may be claimed now: counted, not claimed yet, with a reward row.
    bool isLoginRewardCanReceive(int day) const;
    // Refused with a log line unless isLoginRewardCanReceive(day).
    void loginRewardReceived(int day);
    void handleTopUpEvent(TopUpEvent* event);
    void checkTopUpRewardsStatusInit();
    void addTopUpMoneyCount(int n);
    bool isTopUpRewardReceived(int day) const;
    bool isTopUpRewardCanReceive(int day) const;
    int getTopUpCanReceiveDays() const;
    // Refused with a log line unless isTopUpRewardCanReceive(day).
    void topUpRewardReceived(int day);
    void handleLuckyDrawEvent(LuckyDrawEvent* event);
    void updateLuckyDrawTimesState();
    bool isCanLuckyDraw() const;

    // World flags: -1 (0 for functions) means never stored, so the map file's default holds.
    void setNpcState(int npcId, int state);
    int getNpcState(int npcId) const;
    void setChestState(int chestId, int state);
    int getChestState(int chestId) const;
    void setSpriteTileState(int tileId, int state);
    int getSpriteTileState(int tileId) const;
    void setMapReached(int mapId);
    bool isMapReached(int mapId) const;
    void setAreaReached(int areaId);
    bool isAreaReached(int areaId) const;
    void setFunctionState(int functionType, int state);
    int getFunctionState(int functionType) const;
    // State 1 books the win, any other state takes it back.
    void setNpcFightState(int npcFightId, int state);
    bool getNpcFightState(int npcFightId) const;
    void addBuyedStoreId(int storeId);
    bool isStoreIdBuyed(int storeId) const;
    int64_t getGameTimeMinite() const;

    // Handbook (statuses only rise) and the counts tasks and achievements ask for.
    int getIllustratedStatus(int keyId) const;
    void setIllustratedStatus(int keyId, int status);
    int getCountByThisStatus(int dropType, int status) const;
    // The handbook-collection achievement: entries at least status, of dropType
    // (-1 every kind); the third number is not read.
    int getCountByThisStatus(int status, int dropType, int unused) const;
    // -1 matches every member; members who left the party are not counted.
    int getHunshiCountByConditions(int hunshiId, int wuhunId, int minLevel) const;
    int getItemKindCountByConditions(int type) const;
    int getDropItemCount(int dropType, int id, int unused1 = 0, int unused2 = 0);

    // Forging career, fusion candidates, synthesis and the auction houses.
    static const int kDuanzaoLevelTop = 9;
    void duanzaoFinished(int duanzaoId, int grade);
    void addDuanzaoExp(int exp);
    void duanzaoLevelUp();
    void setDuanzao_BackUp();
    void addMetalExp(int metalId, int exp);
    int getMetalExp(int metalId) const;
    std::map<int, int> getMetalExpMap() const;
    std::map<int, int> getDuanZaoCountsMap() const;
    int getDuanZaoAllTimes() const;
    void setDuanzaoFinished(int duanzaoId);
    bool isDuanzaoFinished(int duanzaoId) const;
    bool isDuanZaoFinishByKid(int duanzaoId) const { return isDuanzaoFinished(duanzaoId); }
    void setDuanzaoHammerIdWithItemId(int itemId);
    int getHunShiListCanRongHeCount() const;
    RongheData* getRongheData(int wuhunId, int hunlingId) const;
    engine::Vector<ItemDataManager*> getCanRongHeHunLingItemListByWuHunKid(int wuhunId) const;
    // Refused with a log line when the fragment row is missing or too few are held.
    void hunLingHeCheng(int fragmentItemId);
    AuctionHouseDataManager* getAuctionHouseData(int auctionHouseId);

    // Item effects outside battle; the caller takes the item off its stack.
    void useChestItem(int chestItemId);
    bool isChestCanUse(int chestItemId) const;
    void useFunctionItem(int functionItemId);
    void useFunctionItem_noEnemy(int functionItemId);
    void useHunShiItem(int roleItemId, HunshiDataManager* member);
    // False with the refusal text written into text when the item may not be used on role.
    bool isRoleItemCanUse(int roleItemId, RoleDataManager* role, std::string& text) const;

    // The raw saved containers, for the save tests and the lists of the screens;
    // change them through the operations above.
    std::map<int, ACInt>& illustrated() { return _illustrated; }
    std::vector<ACInt>& loginReward() { return _loginReward; }
    std::vector<ACInt>& topUpReward() { return _topUpReward; }
    std::map<int, ACInt>& npcState() { return _npcState; }
    std::map<int, ACInt>& chestState() { return _chestState; }
    std::vector<ACInt>& reachedMap() { return _reachedMap; }
    std::vector<ACInt>& reachedArea() { return _reachedArea; }
    std::map<int, ACInt>& functionState() { return _functionState; }
    std::vector<ACInt>& npcFightWin() { return _npcFightWin; }
    std::vector<int>& buyedStoreIds() { return _buyedStoreIds; }
    std::map<int, ACInt>& spriteTileState() { return _spriteTileState; }
    std::map<int, ACInt>& duanzaoCounts() { return _duanzaoCounts; }
    std::map<int, ACInt>& metalExp() { return _metalExp; }
    std::vector<int>& duanzaoFinishedIdList() { return _duanzaoFinishedIdList; }
    const engine::Map<int, AuctionHouseDataManager*>& getAuctionHouseMap() const { return _auctionHouseMap; }

private:
    // The saved members: one list drives encode and decode.
    static const std::vector<SaveField<PlayerDataManager>>& saveFields();
    bool isSaved() const { return getPlayerType() == PLAYER_TYPE_SELF; }
    HunshiDataManager* buildMember(int hunshiId) const;

    ACInt _playerType = 0;
    engine::Map<int, ItemDataManager*> _itemMap;
    engine::Map<int, MoneyDataManager*> _moneyMap;
    engine::Map<int, AuctionHouseDataManager*> _auctionHouseMap;
    engine::Map<int, PlayerStateDataManager*> _playerStateMap;
    engine::Vector<RoleDataManager*> _roleList;
    engine::Map<int, IArenaDataManager*> _iArenaMap;
    std::vector<int> _fightPosState;
    std::map<int, ACInt> _illustrated;
    std::vector<ACInt> _loginReward;
    std::vector<ACInt> _topUpReward;
    std::map<int, ACInt> _npcState;
    std::map<int, ACInt> _chestState;
    std::vector<ACInt> _reachedMap;
    std::vector<ACInt> _reachedArea;
    std::map<int, ACInt> _functionState;
    std::vector<ACInt> _npcFightWin;
    std::vector<int> _buyedStoreIds;
    std::map<int, ACInt> _spriteTileState;
    ACInt _roleUId = 0;
    ACInt _continuousLoginDays = 0;
    ACInt64 _loginTime = 0;
    ACInt _loginRewardVersion = 0;
    ACInt _continuousTopUpDays = 0;
    ACInt64 _topUpTime = 0;
    ACInt _topUpMoneyCount = 0;
    ACInt _topUpReachedToday = 0;
    ACInt _giftBagRewardVersion = 0;
    ACInt64 _gameTime = 0;
    ACInt _spriteId = 0;
    ACInt _curMapId = 0;
    engine::Vec2 _curPosition;
    ACInt _curFaceState = 0;
    std::string _playerName;
    ACInt64 _luckyDrawFreeTime = 0;
    std::string _duanzaoshiName;
    ACInt _duanzaoshiLevel = 0;
    std::map<int, ACInt> _duanzaoCounts;
    ACInt _duanzaoExp_cur = 0;
    ACInt _duanzaoExp_max = 0;
    std::map<int, ACInt> _metalExp;
    ACInt _duanzaoHammerKid = 0;
    std::vector<int> _duanzaoFinishedIdList;
    ACInt _fight = 0;
    ACInt _achievementScore = 0;
    ACInt _fightRank = 0;
    ACInt _achievementScoreRank = 0;
    ACInt _fightPosition = 0;
    std::map<int, int> _fightRoleLocks;
    ACInt _duanzaoshiLevel_BackUp = 0;
    ACInt _duanzaoExpAdded = 0;
    ACInt _metalExpAdded = 0;
    ACInt _luckyDrawTimesToday = 0;
    ACInt64 _lastDrawTime = 0;
    ACInt64 _dailyTaskRefreshTime = 0;
    ACInt _dailyTaskRefreshDelay = 0;
};
