#pragma once
#include <string>

#include "engine/Ref.h"

class RoleController;

// Effect types of the combatant's effect table.
enum BuffEffectState {
    BuffEffect_Power = 101, BuffEffect_Defence = 102, BuffEffect_Speed = 103, BuffEffect_AttackRate = 104,
    BuffEffect_HpOverTime = 105, BuffEffect_EnergyOverTime = 106, BuffEffect_NoPhysics = 107,
    BuffEffect_NoHunji = 108, BuffEffect_Counter1 = 109, BuffEffect_Counter2 = 110, BuffEffect_PoisonNet = 111,
    BuffEffect_Flying = 112, BuffEffect_AttackedRate = 113, BuffEffect_Shield = 114, BuffEffect_ReflectPhysics = 115,
    BuffEffect_ReflectHunji = 116, BuffEffect_EnergyAbsorb = 117, BuffEffect_Absorb = 118, BuffEffect_Accuracy = 119,
    BuffEffect_GiveUp = 120, BuffEffect_SealPhysics = 121, BuffEffect_SealHunji = 122, BuffEffect_Confusion = 123,
    BuffEffect_Paralysis = 124, BuffEffect_CostRate = 127, BuffEffect_Lethal = 128, BuffEffect_Frozen = 129,
    BuffEffect_NoNear = 130,
    BuffEffect_First = 101, BuffEffect_Last = 131,
};

// One timed status on one combatant, from a "Buff" row at a level.
class BuffController : public engine::Ref {
public:
    // Null (with a log line) when the "Buff" row is missing.
    static BuffController* createBuffer(int buffId, RoleController* role, int level);

    ~BuffController() override;
    virtual RoleController* getRoleController() const { return _roleController; }
    virtual void setRoleController(RoleController* role) { _roleController = role; }
    virtual int getBuffId() const { return _buffId; }
    virtual void setBuffId(int id) { _buffId = id; }
    virtual int getRound() const { return _round; }
    virtual void setRound(int round) { _round = round; }
    virtual int getDamage() const { return _damage; }
    virtual void setDamage(int damage) { _damage = damage; }
    virtual int getPos() const { return _pos; }
    virtual void setPos(int pos) { _pos = pos; }
    virtual int getIconId() const { return _iconId; }
    virtual void setIconId(int id) { _iconId = id; }
    virtual int getKeyId() const { return _keyId; }
    virtual void setKeyId(int id) { _keyId = id; }
    virtual int getBuffType() const { return _buffType; }
    virtual void setBuffType(int type) { _buffType = type; }
    virtual int getBuffEffectType() const { return _buffEffectType; }
    virtual void setBuffEffectType(int type) { _buffEffectType = type; }
    virtual int getLevel() const { return _level; }
    virtual void setLevel(int level) { _level = level; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual const std::string& getPath() const { return _path; }
    virtual void setPath(const std::string& path) { _path = path; }

    void start();
    void end();
    // One turn of the carrier; true when the buff has run out.
    bool update();
    void operation();
    void immediatelyAdd();
    void immediatelyRemove();
    int changeValue(int value) const;
    // The scaled value of the row's second "parameter" entry, 0 without one.
    int scaledValue() const;

private:
    BuffController() = default;

    RoleController* _roleController = nullptr;  // not retained: the carrier owns its buffs
    int _buffId = 0, _round = 0, _damage = 0, _pos = 0, _iconId = 0, _keyId = 0;
    int _buffType = 0, _buffEffectType = 0, _level = 0;
    int _baseValue = 0;
    bool _hasValue = false;
    std::string _name, _path;
};
