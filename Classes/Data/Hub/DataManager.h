#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "Base/Util/Singleton.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "engine/Vector.h"

class RoleDataManager;
class HunshiDataManager;
class HunshouDataManager;
class FightRankChangeEvent;
class AchievementScoreRankChangeEvent;

// Skeleton file names of the test party members.
extern const char* const hunshiName[8];

// The one place where the static data and the save store meet: it loads the
// tables, owns the saved player's record, builds party members and enemy sides
// from the tables, and answers the display lookups. The session
// (Control/Session/GameSession) calls its start-up steps in their turn.
class DataManager : public engine::Ref, public PrototypeDataManagerDelegate {
public:
    static const engine::Color3B FONT_COLOR_DEFAULT1;
    static const engine::Color3B FONT_COLOR_DEFAULT2;
    static const engine::Color3B FONT_COLOR_RED;
    static const engine::Color3B FONT_COLOR_BLUE;
    static const engine::Color3B FONT_COLOR_GREEN;
    static const engine::Color3B STAR_COLOR_WHITE;
    static const engine::Color3B STAR_COLOR_YELLOW;
    static const engine::Color3B STAR_COLOR_PURPLE;
    static const engine::Color3B STAR_COLOR_BLACK;
    static const engine::Color3B STAR_COLOR_RED;

    // The distribution platform whose "Store" rows are on sale.
    static constexpr int kPlatform = 19;
    static constexpr int kPlayerKeyId = 10001;
    static constexpr int kBasicHunjiId = 510001;
    // The notices entering the game shows after a save could not be read, the
    // order journal was lost or the game data could not be read.
    static constexpr const char* kSaveRestoredTip = "saveRestoredTip";
    // The same when the save was gone, not damaged.
    static constexpr const char* kSaveMissingTip = "saveMissingTip";
    static constexpr const char* kSaveLostTip = "saveLostTip";
    static constexpr const char* kOrderLostTip = "orderLostTip";
    static constexpr const char* kGameDataDamagedTip = "gameDataDamagedTip";
    static constexpr float kSaveNoticeSeconds = 4.0f;
    // Between two notices: the first one's time and its fade.
    static constexpr float kSaveNoticeGapSeconds = kSaveNoticeSeconds + 1.0f;

    GAME_SINGLETON_INIT(DataManager);

    ~DataManager() override;
    bool init();

    virtual PlayerDataManager* getPlayerDataManager() const { return _playerDataManager; }
    virtual void setPlayerDataManager(PlayerDataManager* player);
    virtual bool getIsNewGame() const { return _isNewGame; }
    virtual void setIsNewGame(bool v) { _isNewGame = v; }
    virtual bool getIsPrototypeDataInited() const { return _isPrototypeDataInited; }
    virtual void setIsPrototypeDataInited(bool v) { _isPrototypeDataInited = v; }
    virtual bool getIsDataInited() const { return _isDataInited; }
    virtual void setIsDataInited(bool v) { _isDataInited = v; }
    // The notice keys enterGame will show, in order; none when the save and the
    // game data were read as they were.
    const std::vector<std::string>& getSaveNoticeKeys() const { return _saveNoticeKeys; }
    // Whether the game data file gave its tables at the last load; false before
    // the tables have loaded. A continued game then keeps the save's rows it
    // cannot place and writes them back as they were.
    bool isGameDataReadable() const;
    // Whether the game data failed its check value at the last load: the game
    // goes on with the tables it gave and writes no save.
    bool isGameDataDamaged() const;
    virtual int getFightRankChanged() const { return _fightRankChanged; }
    virtual void setFightRankChanged(int v) { _fightRankChanged = v; }
    virtual int getPetCollectRankChanged() const { return _petCollectRankChanged; }
    virtual void setPetCollectRankChanged(int v) { _petCollectRankChanged = v; }
    virtual int getAchievementScoreRankChanged() const { return _achievementScoreRankChanged; }
    virtual void setAchievementScoreRankChanged(int v) { _achievementScoreRankChanged = v; }
    void onPrototypeDataLoaded() override;

    // ---- start-up ----
    void initPrototypeData();
    // The saved player continued (its members, items, moneys, arenas and
    // clock), else a new game's record; false when no record could be made.
    bool loadPlayer();
    // On arriving in the field.
    void startPlayClock();
    void showSaveNotice();
    void initRongheMap();
    RongheData* getRongheData(int wuhunId, int hunlingId) const;
    std::vector<int> getCanRongHeHunLingListByWuHunKid(int wuhunId) const;

    static engine::Color3B getFontColor(int mark, int style);
    static engine::Color3B getStarColor(int star);

    // ---- party members from tables ----
    HunshiDataManager* createHunshi(int hunshiId);
    // A new party member: built by the hub when there is one, else from its row alone.
    static HunshiDataManager* buildHunshi(int hunshiId);
    HunshiDataManager* createShopHunShi(int hunshiShopId);
    HunshiDataManager* createHunshiWithLuckyDrawId(int luckyDrawId, bool rare);
    HunjiDataManager* createHunji(int hunjiId, int year);
    int getHunlingShopRandomItem(int hunlingShopId);
    int getHunlingWithLuckyDrawId(int luckyDrawHunlingId, bool rare);
    HunshiDataManager* createTestHushi(int n);
    HunshouDataManager* createTestHunshou(int n);
    HunshiDataManager* createDebugHushi(int hunshiId, int wuhunId1, int wuhunId2);
    void testHunshouData(int hunshouId);

    // ---- enemy sides and fights ----
    void fightWithVillageMapEnemy(VillageMapData* map);
    void fightWithVillageMapEnemy(int villageEnemyTeamId, int mapId);
    void fightWithNpc(int npcFightId, int mapId);
    void fightWithInfiniteArenaNpc(int arenaId, int mapId);
    PlayerDataManager* createVillageEnemy(int villageEnemyTeamId);
    RoleDataManager* createVillageEnemyRole(int villageEnemyId);
    PlayerDataManager* createNpc(int npcFightId);
    RoleDataManager* createNpcRole(int npcRoleId);
    PlayerDataManager* createInfiniteArenaNpc(int iArenaNpcId, int level, int levelOffset);
    HunshouDataManager* createInfiniteArenaNpcRole(int iArenaNpcRoleId, int year);
    PlayerDataManager* createFightRankNpc(int unused);
    PlayerDataManager* createAchievementRankNpc(int unused);
    void fightTest();
    PlayerDataManager* createTestEnemy();

    // ---- display lookups ----
    std::string getHunShiHeadTexture(int hunshiId);
    std::string getWuHunHeadTexture(int wuhunId);
    std::string getHunLingHeadTexture(int hunlingId);
    std::string getHunShouHeadTexture(int hunshouId);
    std::string getDropItemIconTexture(int rewardId);
    std::string getMoneyLittleIconTexture(int moneyId);
    std::string getDropItemName(int rewardId);
    std::string getDropItemDes(int rewardId);
    std::string getDropItemDescription(int kind, int id);
    std::string getTaskFightResultDescription(int result, int platform);
    std::string getObstacleDescription(int obstacleId);
    std::string getMapDescription(int mapId);
    std::string getTaskDescription(int kind, int id);
    std::string getForgingDescription(int forgingId);
    std::string getLuckyDrawDescription(int kind, int value);
    NpcData* getNpcData(const std::string& name);

    // ---- rank lists ----
    void initFightRankPlayerList();
    void initAchievementScoreRankPlayerList();
    engine::Vector<PlayerDataManager*> getFightRankPlayerList() const { return _fightRankPlayerList; }
    engine::Vector<PlayerDataManager*> getAchievementScoreRankPlayerList() const {
        return _achievementScoreRankPlayerList;
    }
    void setFightRankPlayerList(const engine::Vector<PlayerDataManager*>& list) { _fightRankPlayerList = list; }
    void setAchievementScoreRankPlayerList(const engine::Vector<PlayerDataManager*>& list) {
        _achievementScoreRankPlayerList = list;
    }
    void fightRankProcess(FightRankChangeEvent* event);
    void achievementScoreRankProcess(AchievementScoreRankChangeEvent* event);
    void rankFightRankPlayer() {}
    void rankAchievementScoreRankPlayer() {}
    int getPlayerDMRankChangedCount() const;

    static int64_t rongheKey(int wuhunId, int hunlingId) { return int64_t(wuhunId) * 1000000 + hunlingId; }

protected:
    DataManager();

private:
    // Soul items of a fighter row's three JSON columns, one inner array per martial soul.
    enum class Fusion { Always, WhenPossible };
    void addSoulItems(HunshiDataManager* m, const rapidjson::Value& rings, const rapidjson::Value& skills,
                      const rapidjson::Value& spirits, Fusion fusion);
    // Look, name and the two starting skills of a rolled member.
    bool rollLook(HunshiDataManager* m, const std::vector<int>& imageIds, const std::vector<int>& imageWeights,
                  const char* table);
    void addRandomHunji(RoleDataManager* r, const std::vector<int>& ids, const std::vector<int>& weights,
                        const char* table);
    void addRowHunjis(RoleDataManager* r, const rapidjson::Value& groups, bool nested, int maxYear);
    HunshouDataManager* createFightBeast(int hunshouId, int year, const rapidjson::Value& ownHunjis);
    void finishRole(RoleDataManager* r);
    // The coming fight against enemy; false, and nothing set, without one.
    bool fillFight(PlayerDataManager* enemy, int fightType, int fightId, int mapId, int sltId);


    PlayerDataManager* _playerDataManager = nullptr;
    bool _isNewGame = false;
    bool _isPrototypeDataInited = false;
    bool _isDataInited = false;
    std::vector<std::string> _saveNoticeKeys;
    bool _saveNoticesScheduled = false;
    void showNextSaveNotice();
    // The game-data notice, once, when the tables lack one of the game's or
    // records loaded since missingBefore found no row of theirs.
    void noteGameDataGaps(unsigned missingBefore);
    engine::Vector<PlayerDataManager*> _fightRankPlayerList;
    engine::Vector<PlayerDataManager*> _achievementScoreRankPlayerList;
    int _fightRankChanged = 0;
    int _petCollectRankChanged = 0;
    int _achievementScoreRankChanged = 0;
    std::map<std::string, NpcData*> _npcMap;
    std::unordered_map<int64_t, RongheData*> _rongheMap;
};
