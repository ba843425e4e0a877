#pragma once
#include <string>
#include <vector>

#include "Base/Event/TaskEvents.h"
#include "Base/Util/AntiCheatingValue.h"
#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Save/SaveDataTarget.h"
#include "Data/Save/SaveFields.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

#include "Data/Player/DropItemDataManager.h"

// One row of table "Achievement" with the player's progress (save table
// "Achievement"). The condition kinds are the subclasses; each only decides
// how a notice of its type moves the reach count.
class AchievementItem : public engine::Ref, public SaveDataTarget {
public:
    static constexpr int kReachCountCap = 99999999;

    static AchievementItem* create(int keyId);
    static AchievementItem* newInstance(int keyId);
    // An object of the row's kind, not initialised; null for a kind without a class.
    static AchievementItem* newInstance(AchievementData* data);
    bool init(AchievementData* data);

    ~AchievementItem() override;
    virtual int getReachCount() const { return _reachCount; }
    virtual int getAchievementState() const { return _state; }
    virtual void setAchievementState(int state) { _state = state; }
    // Runs the shared gate, then the kind's rule.
    virtual void process(int type, std::vector<int> params);
    virtual void setReachCount(int n);
    virtual void addReachCount(int n);
    virtual bool submitAchievement();
    void decode(const rapidjson::Value& row) override;
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    bool encodeText(SaveRowText& row) override;

    AchievementData* getAchievementData() const { return _data; }
    int getKeyId() const { return _data ? _data->getKeyId() : 0; }
    std::string getProgressDescription() const;
    engine::Vector<DropItemDataManager*> getRewardItemList() const;
    void changeAchievementState(int state);
    void sendAchievementStateChangedEvent(int state);

protected:
    AchievementItem() = default;
    // The kind's rule, for an ongoing item and a notice of its type.
    virtual void apply(const std::vector<int>& params) {}
    int condition(size_t place, int fallback) const;
    static int param(const std::vector<int>& params, size_t place, int fallback);

    static const std::vector<SaveField<AchievementItem>>& saveFields();

    ACInt _reachCount = 0;
    ACInt _state = int(AchievementState_Unset);
    AchievementData* _data = nullptr;
};

#define ACHIEVEMENT_KIND(Name)                              \
    class Name : public AchievementItem {                  \
    protected:                                             \
        void apply(const std::vector<int>& params) override; \
    };
ACHIEVEMENT_KIND(AchievementItemCollectHunshi)
ACHIEVEMENT_KIND(AchievementItemCollectItemKind)
ACHIEVEMENT_KIND(AchievementItemCatch)
ACHIEVEMENT_KIND(AchievementItemUseItem)
ACHIEVEMENT_KIND(AchievementItemDefeatRole)
ACHIEVEMENT_KIND(AchievementItemStateHit)
ACHIEVEMENT_KIND(AchievementItemFight)
ACHIEVEMENT_KIND(AchievementItemTalk)
ACHIEVEMENT_KIND(AchievementItemOpenChest)
ACHIEVEMENT_KIND(AchievementItemToMap)
ACHIEVEMENT_KIND(AchievementItemMainTask)
ACHIEVEMENT_KIND(AchievementItemBranchTask)
ACHIEVEMENT_KIND(AchievementItemCost)
ACHIEVEMENT_KIND(AchievementItemInShop)
ACHIEVEMENT_KIND(AchievementItemLevelClear)
ACHIEVEMENT_KIND(AchievementItemGameTime)
ACHIEVEMENT_KIND(AchievementItemSave)
ACHIEVEMENT_KIND(AchievementItemIllustratedCollect)
#undef ACHIEVEMENT_KIND
