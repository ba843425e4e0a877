/*
 * Joins two base classes in one object: calls through RoleDataManager reach the role rules for
 * attributes, star and levels, and calls through SaveDataTarget reach decode and encode. Both
 * sides share the private fields below, so what a load puts there is what the role rules then work
 * from. Soul items sit in three flat lists, one per kind, and are tied to each other by integer
 * uids passed in when an item is added. Attributes, soul power and the title also have backup
 * members, stored apart from the live ones.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Data/Prototype/PrototypeRecords.h"
#include "Data/Role/HunhuanDataManager.h"
#include "Data/Role/HunlingDataManager.h"
#include "Data/Role/RoleDataManager.h"
#include "Data/Role/WuhunDataManager.h"
#include "Data/Save/SaveDataTarget.h"

// A party member (or an enemy soul master): soul power and the level rules on
// it, attributes from its own values and its soul items, star, spirit realm,
// title, its soul items with fusion, and its save row "Hunshi".
class HunshiDataManager : public RoleDataManager, public SaveDataTarget {
public:
    ENGINE_CREATE_FUNC(HunshiDataManager)
    // The save store's factory builds it with the constructor alone.
    HunshiDataManager();
    // An object built by the save store's factory has had no init() call, so a value set only here
    // would be missing from it. Such objects start from the constructor and the field defaults at
    // the end of the class.
    bool init() override;

    // A member of a "Hunshi" row, as the data hub builds it; not in any roster.
    static HunshiDataManager* createWithHunshiId(int hunshiId);

    ~HunshiDataManager() override;
    std::string getFullSkinName() override;
    std::string getFullWeaponName() override;
    std::string getWeaponSlotName() override;
    std::string getSoundFileName(int kind) override;
    int getPositionPri() override;
    void setAttributes() override;
    void setAttributes_BackUp() override;
    void setJingshen() override;
    void setCurJingshen() override;
    void setStar() override;
    // Both overloads are declared here because a setStar in this class hides any setStar of the
    // base. With only one of them, a call to the other through a HunshiDataManager pointer would
    // not compile.
    void setStar(int star) override;
    int getStar() const override;
    // This and the next two questions are non-const because an override must match the base
    // signature exactly. They can't be called from a const method or on a const object.
    bool canAddHunli() override;
    bool canLevelUp(const std::vector<int>& list) override;
    bool canUseLingwuItem() override;

    virtual int getHunshiType() const;
    virtual void setHunshiType(int type);
    virtual int getMainRole() const;
    virtual void setMainRole(int mainRole);
    virtual int getHunli() const;
    virtual void setHunli(int hunli);
    virtual int getHunli_levelUpNeed() const;
    virtual void setHunli_levelUpNeed(int need);
    virtual int getCurrentWuhunUId() const;
    virtual void setCurrentWuhunUId(int uid);
    virtual int getLeaveState() const;
    virtual void setLeaveState(int state);
    virtual int getOpenState() const;
    virtual void setOpenState(int state);
    virtual int getWuhunUId() const;
    virtual void setWuhunUId(int uid);
    virtual int getHunlingId() const;
    virtual void setHunlingId(int uid);
    virtual int getHunhuanId() const;
    virtual void setHunhuanId(int uid);
    // The list comes back by value. Adding to or erasing from the result leaves the member's own
    // list as it was, though the pointers in it still lead to the same items. To change the list
    // itself, use the setter or the add methods.
    virtual engine::Vector<WuhunDataManager*> getWuhunList() const;
    virtual void setWuhunList(const engine::Vector<WuhunDataManager*>& list);
    virtual engine::Vector<HunlingDataManager*> getHunlingList() const;
    virtual void setHunlingList(const engine::Vector<HunlingDataManager*>& list);
    virtual engine::Vector<HunhuanDataManager*> getHunhuanList() const;
    virtual void setHunhuanList(const engine::Vector<HunhuanDataManager*>& list);
    virtual int getLevel_max() const;
    virtual void setLevel_max(int level);
    virtual int getUseLingwuItem_count() const;
    virtual void setUseLingwuItem_count(int count);
    virtual int getHunli_backUp() const;
    virtual void setHunli_backUp(int hunli);
    virtual int getHunli_levelUpNeed_backUp() const;
    virtual void setHunli_levelUpNeed_backUp(int need);
    // Returns a reference into this object, so copy the string if it must outlive the object or a
    // later setHunshiTitle_backUp.
    virtual const std::string& getHunshiTitle_backUp() const;
    virtual void setHunshiTitle_backUp(const std::string& title);
    virtual int getHunLingAddYear() const;
    virtual void setHunLingAddYear(int years);
    virtual engine::Vector<HunjiDataManager*> getNewHunjiList() const;
    virtual void setNewHunjiList(const engine::Vector<HunjiDataManager*>& list);
    // Must read the same member names and value types that encode writes. A new saved field
    // therefore means a change in decode, encode and encodeText together.
    void decode(const rapidjson::Value& row) override;
    // rapidjson needs an allocator to add members to a value, and document can supply it. A row
    // filled from that allocator is valid only while the document lives.
    void encode(rapidjson::Value& row, rapidjson::Document& document) override;
    // The members encode writes, in its order; false when the items would not
    // come out as encode writes them.
    bool encodeText(SaveRowText& row) override;

    // Growth.
    void addHunli(int amount, int mode);
    // Braces choose this overload: addHunli({5, 1}) passes a list of two entries, while
    // addHunli(5, 1) passes amount 5 and mode 1.
    void addHunli(const std::vector<int>& list);
    int getLevelMax() const;
    void realLevel();
    void setLevelAndCalculateExp(int level);
    void setLevelWithHunli(int hunli);
    void changeLevel(int level);
    void levelUp();
    void pushLevelUpEvent();

    // Permanent bonuses of lingwu items.
    void addAttributeForever(int code, int amount);
    // The same brace rule applies here: addAttributeForever({3, 10}) passes a list,
    // addAttributeForever(3, 10) passes code 3 and amount 10.
    void addAttributeForever(const std::vector<int>& pairs);
    int getAttribute_Forever(int code) const;
    int getCanUseLingwuCount() const;
    const std::map<int, ACInt>& getAttributeMap_forever() const { return _attributeMap_forever; }

    // Star, realm, title, type, list order.
    int getJingShenJingJie() const;
    std::string getJingShenJingJieName() const;
    std::string getHunshiTitleName() const;
    std::string getHunShiTypeName() const;
    int getShowPRI() const;
    bool isOpened() const;
    int getShopId() const;
    int getHunshouYearWithLevel() const;

    // Soul items.
    void addWuhun(WuhunDataManager* wuhun);
    void addHunling(HunlingDataManager* hunling, int wuhunUId);
    // Takes the uids of both parents, so a hunhuan can be looked up by wuhun or by hunling. All
    // the ids are plain ints, and the compiler won't notice if the two are swapped.
    void addHunhuan(HunhuanDataManager* hunhuan, int wuhunUId, int hunlingUId);
    WuhunDataManager* getWuhun(int uid) const;
    HunlingDataManager* getHunling(int uid) const;
    HunhuanDataManager* getHunhuan(int uid) const;
    WuhunDataManager* getWuhunWithIndex(int index) const;
    WuhunDataManager* getCurrentWuhun() const;
    // Takes a keyId, unlike getWuhun, which takes a uid. Mixing the two kinds of id compiles
    // without complaint.
    bool hasWuhun(int keyId) const;
    bool hasWuhunByWuhunType(int type) const;
    engine::Vector<HunlingDataManager*> getHunLingListByWuHunUid(int uid) const;
    int getHunLingCountByWuHunUid(int uid) const;
    engine::Vector<HunhuanDataManager*> getHunHuanListByWuHunUid(int uid) const;
    int getHunHuanCountByWuHunUid(int uid) const;
    engine::Vector<HunhuanDataManager*> getHunHuanListByHunLingUid(int uid) const;
    int getHunHuanCountByHunlingUid(int uid) const;
    engine::Vector<HunjiDataManager*> getHunJiListByWuHunUid(int uid) const;
    int getHunJiCountByWuHunUid(int uid) const;
    engine::Vector<HunjiDataManager*> getHunjiListByHunlingUid(int uid) const;
    int getHunhuanPositionIdMax() const;
    int getHunhuanPositionIdByWuhunUId(int uid) const;
    bool needHunhuanLevelUp() const;

    // Fusion.
    void rongheHunling(WuhunDataManager* wuhun, HunlingDataManager* hunling);
    // A literal 0 as second argument picks this int overload, and nullptr picks the pointer one
    // above.
    void rongheHunling(WuhunDataManager* wuhun, int hunlingItemId);
    void rongheHunhuan();
    void rongheHunhuan(WuhunDataManager* wuhun, HunlingDataManager* hunling);
    RongheData* getRongheData(int wuhunKeyId, int hunlingKeyId) const;
    bool isCanRongheWithWuUid(int uid) const;
    bool isCanRonghe() const;
    bool isCanRongheWithHunlingId(int hunlingKeyId) const;
    bool isCanRongheWithItemId(int wuhunKeyId, int itemId) const;
    bool isCanRongheWithHunlingData(WuhunDataManager* wuhun, HunlingDataManager* hunling) const;

    // Years after a won battle.
    void addHunlingYear(int years);
    void pushHunLingLevelUpEvent();

private:
    HunshiData* hunshiRow() const;
    // Hands its results back through the two float references, which the caller supplies, and as a
    // const method leaves the fields of this object alone.
    void addSoulBonuses(int code, float weight, float& b, float& u) const;

    ACInt _hunshiType = 0;
    // Holds at most one entry per code. The const getter can't use operator[], which would insert
    // a zero entry for a code that is absent.
    std::map<int, ACInt> _attributeMap_forever;
    ACInt _mainRole = 0;
    ACInt _hunli = 0;
    ACInt _hunli_levelUpNeed = 0;
    ACInt _star = 0;
    // The current wuhun is kept as a uid and not as a pointer, so replacing the list can't leave a
    // dangling pointer here, but the uid may then match no entry.
    ACInt _currentWuhunUId = 0;
    ACInt _leaveState = 0;
    ACInt _openState = 0;
    ACInt _wuhunUId = 0;
    ACInt _hunlingId = 0;
    ACInt _hunhuanId = 0;
    engine::Vector<WuhunDataManager*> _wuhunList;
    engine::Vector<HunlingDataManager*> _hunlingList;
    engine::Vector<HunhuanDataManager*> _hunhuanList;
    ACInt _level_max = 0;
    ACInt _useLingwuItem_count = 0;
    // Separate storage from _hunli: assigning one field does not update the other. The same holds
    // for the level-up need below.
    ACInt _hunli_backUp = 0;
    ACInt _hunli_levelUpNeed_backUp = 0;
    // Only the backup of the title has a field in this class; getHunshiTitleName returns its
    // string by value.
    std::string _hunshiTitle_backUp;
    ACInt _hunLingAddYear = 0;
    engine::Vector<HunjiDataManager*> _newHunjiList;
};
