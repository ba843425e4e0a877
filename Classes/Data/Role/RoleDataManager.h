/*
 * Declares the state and behaviour that party members and monsters share. Virtual methods mark
 * where a kind of role may differ, and the item and life methods are not virtual but read through
 * the virtual getters, so overriding getAttribute or getHunjiList_Active_On changes them too.
 * Attribute data lies in maps keyed by the same codes: three hold the growth inputs, the others
 * the full, current and backed-up results. Nothing is recalculated on its own: setting a level or
 * a growth input leaves the results stale until setAttributes runs.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Base/Util/AntiCheatingValue.h"
#include "Data/Role/HunjiDataManager.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

// Attribute codes shared by the records and the battle.
enum AttributeCode { ATTR_HP = 1, ATTR_ENERGY = 2, ATTR_POWER = 3, ATTR_DEFENCE = 4, ATTR_SPEED = 5, ATTR_SPIRIT = 6 };

// 0 unset, 1 party member, 2 monster.
enum RoleType { ROLE_TYPE_NONE = 0, ROLE_TYPE_HUNSHI = 1, ROLE_TYPE_HUNSHOU = 2 };

// The lasting record of one fighter, apart from the actor that plays it in
// battle: identity, level, picture names, attributes, skills, fight position.
class RoleDataManager : public engine::Ref {
public:
    ENGINE_CREATE_FUNC(RoleDataManager)
    virtual bool init() { return true; }

    ~RoleDataManager() override;
    virtual int getRoleType() const;
    virtual void setRoleType(int type);
    virtual int getUId() const;
    virtual void setUId(int uid);
    virtual int getKeyId() const;
    virtual void setKeyId(int keyId);
    virtual int getLevel() const;
    virtual void setLevel(int level);
    virtual const std::string& getName() const;
    virtual void setName(const std::string& name);
    virtual const std::string& getFileName() const;
    virtual void setFileName(const std::string& name);
    virtual const std::string& getSkinName() const;
    virtual void setSkinName(const std::string& name);
    virtual const std::string& getWeaponName() const;
    virtual void setWeaponName(const std::string& name);
    virtual int getHunjiUId() const;
    virtual void setHunjiUId(int uid);
    // Returned by value: adding to or removing from the result leaves the role's own list alone,
    // though the skills in it are the same objects.
    virtual engine::Vector<HunjiDataManager*> getHunjiList() const;
    virtual void setHunjiList(const engine::Vector<HunjiDataManager*>& list);
    virtual int getLevel_backUp() const;
    virtual void setLevel_backUp(int level);
    virtual int getFightPos_locked() const;
    virtual void setFightPos_locked(int position);

    virtual std::string getFullSkinName();
    virtual std::string getFullWeaponName();
    virtual std::string getHeadFileName();
    virtual std::string getWeaponSlotName();
    // The base gives an empty name for every kind.
    virtual std::string getSoundFileName(int kind);
    virtual std::string getZhandouHeadFileName();
    virtual int getPositionPri();
    virtual int getDeadEffectType();
    virtual void addHunji(HunjiDataManager* hunji, int wuhunUId, int hunlingUId, int hunhuanUId);
    // To be called for each code before setAttributes, which works with 0 for any input that is
    // absent.
    virtual void setAttribute(int code, float base, float var, float up);
    virtual int getAttribute(int code) const;
    virtual void setAttribute_cur(int code, float value);
    virtual int getAttribute_cur(int code) const;
    virtual void setAttributes();
    virtual void setAttributes_BackUp();
    virtual int getAttribute_BackUp(int code) const;
    // Fills the current values up to the full ones, which discards any damage; addCurAtts is the
    // choice when damage should remain.
    virtual void setCurAttsMax();
    virtual void addCurAtts();
    virtual void setJingshen();
    virtual void setCurJingshen();
    virtual void setStar();
    virtual void setStar(int star);
    virtual int getStar() const;
    virtual void setFightPosition(int position);
    virtual int getFightPosition() const;
    // The formation slot itself, without a story lock.
    int getFightPositionField() const { return _fightPosition; }
    virtual engine::Vector<HunjiDataManager*> getHunjiList_Active(int wuhunUId) const;
    virtual int getHunjiList_Active_Count(int wuhunUId) const;
    virtual engine::Vector<HunjiDataManager*> getHunjiList_Passive() const;
    virtual int getHunjiList_Passive_Count() const;
    virtual engine::Vector<HunjiDataManager*> getHunjiList_Active_On(int wuhunUId) const;
    virtual int getHunjiList_Active_On_Count(int wuhunUId) const;
    // Null when no skill has this uid.
    virtual HunjiDataManager* getHunji(int uid) const;
    virtual bool canAddHunli();
    virtual bool canLevelUp(const std::vector<int>& list);
    virtual bool canUseLingwuItem();
    virtual bool canRemoveDebuff(const std::vector<int>& list);

    // Item effects and life.
    void addAttribute(int code, int amount);
    void addAttributePercent(int code, int percent);
    void addAttribute(const std::vector<int>& pairs);
    void addAttributePercent(const std::vector<int>& pairs);
    // The amount plays no part: any room below the full value is enough.
    bool canAddAttribute(int code, int amount) const;
    bool canAddAttribute(const std::vector<int>& pairs) const;
    bool canResurrection(const std::vector<int>& list) const;
    void resurrection(const std::vector<int>& list);
    // Restores HP and energy completely, while the overload with a list adds the percentages it is
    // given.
    void resurrection();
    bool isLive() const;
    void makeSureLive();
    void removeDebuff(const std::vector<int>& list);
    void sendRemoveRoleDebuffEvent();

    // Matches the record key, not the uid, and passes over skills that hold no record.
    bool hasHuiJiByKid(int kid) const;
    void resetHunji();
    void hunjiCoolDownUpdate();

    // The full maps, for the save row and the screens.
    const std::map<int, ACInt>& getAttributeMap() const { return _attributeMap; }
    const std::map<int, ACInt>& getAttributeMap_cur() const { return _attributeMap_cur; }
    const std::map<int, ACFloat>& getAttributeMap_base() const { return _attributeMap_base; }
    const std::map<int, ACFloat>& getAttributeMap_var() const { return _attributeMap_var; }
    const std::map<int, ACFloat>& getAttributeMap_up() const { return _attributeMap_up; }

protected:
    // Protected, so outside code cannot build a role directly, while derived classes can.
    RoleDataManager() = default;
    static int valueIn(const std::map<int, ACInt>& map, int code);
    static float valueIn(const std::map<int, ACFloat>& map, int code);

    // Stays 0 until set; the base init leaves it alone, while the monster's init sets 2.
    ACInt _roleType = 0;
    ACInt _uId = 0;
    ACInt _keyId = 0;
    std::map<int, ACInt> _attributeMap;
    // Changed by items and by setAttribute_cur; a role counts as live while its HP entry here is
    // above 0.
    std::map<int, ACInt> _attributeMap_cur;
    // Growth inputs, kept as floats. The base is cut to a whole number when setAttributes reads
    // it.
    std::map<int, ACFloat> _attributeMap_base;
    std::map<int, ACFloat> _attributeMap_var;
    std::map<int, ACFloat> _attributeMap_up;
    ACInt _level = 0;
    std::string _name;
    std::string _fileName;
    std::string _skinName;
    std::string _weaponName;
    ACInt _fightPosition = 0;
    // The uid given to the newest skill, not the number of skills; the next one gets this plus 1.
    ACInt _hunjiUId = 0;
    engine::Vector<HunjiDataManager*> _hunjiList;
    // Holds full values after setAttributes_BackUp, but the earlier current value for a code that
    // addAttribute has changed since.
    std::map<int, ACInt> _attributeMap_backUp;
    ACInt _level_backUp = 0;
    ACInt _fightPos_locked = 0;
};
