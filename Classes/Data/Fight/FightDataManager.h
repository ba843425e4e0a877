#pragma once

#include "Base/Util/Singleton.h"
#include "engine/Map.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

class DropItemDataManager;
class PlayerDataManager;

enum STANDPOINT { STANDPOINT_SELF = 1, STANDPOINT_ENEMY = 2 };
enum FightType { FightType_None = 0, FightType_VillageMap = 1, FightType_Npc = 2, FightType_IArenaNpc = 3 };
enum FightResult { FightResult_None = 0, FightResult_Win = 1, FightResult_Lose = 2 };

// The fight being prepared, fought and reckoned: both sides, what kind of
// fight it is, its rules, and what a win hands out.
class FightDataManager : public engine::Ref {
public:
    GAME_SINGLETON_INIT(FightDataManager);

    ~FightDataManager() override;
    virtual int getFightType() const;
    virtual void setFightType(FightType type);
    virtual int getFightResult() const;
    virtual void setFightResult(FightResult result);
    virtual int getFightId() const;
    // An id without a row in its fight type's table is refused (kept at 0).
    virtual void setFightId(int id);
    virtual int getFightMapId() const;
    virtual void setFightMapId(int id);
    virtual int getFightSltId() const;
    virtual void setFightSltId(int id);
    virtual engine::Vector<DropItemDataManager*> getDropItemList() const;
    virtual void setDropItemList(const engine::Vector<DropItemDataManager*>& list);
    virtual engine::Vector<DropItemDataManager*> getCatchedPetDropItemList() const;
    virtual void setCatchedPetDropItemList(const engine::Vector<DropItemDataManager*>& list);

    bool init();
    void clearData();
    void addFightPlayer(int side, PlayerDataManager* player);
    PlayerDataManager* getFightPlayer(int side) const;
    // Whether the enemy side's row of the current fight exists.
    bool hasFightRow() const;

    void win();
    void lose();
    void getVillageMapDropItems();
    void getNpcDropItems();
    void getIArenaNpcDropItems();

    float getExpAddition() const;
    int getBgmMusicId() const;
    bool canRunAway() const;
    bool canCatch() const;
    bool canResurrection() const;
    bool canPlaySoundEffect() const;

private:
    FightDataManager();  // out of line: the drop list needs its complete type
    // At most one drop, drawn by weight; true when one was appended.
    bool drawDrop(const std::vector<int>& weights, const std::vector<int>& ids, const std::vector<int>& counts,
                  const char* table);
    void postDrops(int origin);


    engine::Map<int, PlayerDataManager*> _fightPlayers;
    int _fightType = 0;
    int _fightResult = 0;
    int _fightId = 0;
    int _fightMapId = 0;
    int _fightSltId = 0;
    engine::Vector<DropItemDataManager*> _dropItemList;
    engine::Vector<DropItemDataManager*> _catchedPetDropItemList;
};
