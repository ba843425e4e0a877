#pragma once
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Base/Util/AntiCheatingValue.h"
#include "Control/Battle/BattleOrders.h"
#include "Control/Battle/BuffController.h"
#include "Data/Fight/FightDataManager.h"
#include "engine/Geometry.h"
#include "engine/Map.h"
#include "engine/Ref.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Vector.h"

class HunjiDataManager;
class RoleDataManager;
class BuffsDelegate;
class WuhunData;
class WuhunDataManager;
class ItemDataManager;
class RoleItemData;
namespace engine { class ParticleSystem; }

enum LiveState { LiveState_Live = 0, LiveState_Dead = 1 };
enum AttackState { AttackState_Wait = 0, AttackState_Done = 1 };
enum EffectType { EffectType_Normal = 0, EffectType_TeshuDead = 1 };

// A plain accessor pair: virtual getter, virtual setter, nothing else.
#define ROLE_PROPERTY(Type, Name, field)              \
    virtual Type get##Name() const { return field; }  \
    virtual void set##Name(Type value) { field = value; }
#define ROLE_MASKED_PROPERTY(Name, field)            \
    virtual int get##Name() const { return field; }  \
    virtual void set##Name(int value) { field = value; }

// One fighter on the battle field: its battle copy of the attributes, its
// order, buffs and statuses, and the skeleton and sprites on its panel.
class RoleController : public engine::Ref {
public:
    static RoleController* create(RoleDataManager* record, int side);
    ~RoleController() override;

    ROLE_PROPERTY(int, AiHunjiIndex, _aiHunjiIndex)
    ROLE_PROPERTY(int, AttackedTimes, _attackedTimes)
    virtual engine::Vector<BuffController*> getBuffs() const { return _buffs; }
    virtual void setBuffs(const engine::Vector<BuffController*>& buffs) { _buffs = buffs; }
    ROLE_PROPERTY(bool, IsAutoAttack, _isAutoAttack)
    virtual RoleDataManager* getRoleDataManager() const { return _record; }
    virtual void setRoleDataManager(RoleDataManager* record);
    ROLE_PROPERTY(HunjiDataManager*, HunjiDataManager, _hunji)
    ROLE_PROPERTY(engine::Vec2, RolePos, _rolePos)
    ROLE_PROPERTY(int, Playerid, _playerid)
    ROLE_PROPERTY(int, RoleAttackState, _attackState)
    ROLE_PROPERTY(engine::SkeletonAnimation*, Animation, _animation)
    ROLE_PROPERTY(engine::SkeletonAnimation*, ShouAnimation, _shouAnimation)
    ROLE_PROPERTY(engine::Sprite*, Mubei, _mubei)
    ROLE_PROPERTY(engine::Sprite*, Yingzi, _yingzi)
    ROLE_PROPERTY(engine::Sprite*, Guanghuan, _guanghuan)
    ROLE_PROPERTY(engine::Sprite*, ChooseArrow, _chooseArrow)
    ROLE_PROPERTY(float, ShouScale, _shouScale)
    ROLE_PROPERTY(bool, IsDaiji, _isDaiji)
    ROLE_PROPERTY(bool, IsUpdate, _isUpdate)
    virtual int getRoleLiveState() const { return _liveState; }
    ROLE_PROPERTY(int, HunluanHunjiId, _hunluanHunjiId)
    ROLE_PROPERTY(int, Accuracy, _accuracy)
    ROLE_PROPERTY(Order, Order, _order)
    ROLE_PROPERTY(bool, IsShouHua, _isShouHua)
    ROLE_MASKED_PROPERTY(CurHp, _curHp)
    ROLE_MASKED_PROPERTY(MaxHp, _maxHp)
    ROLE_MASKED_PROPERTY(CurEnergy, _curEnergy)
    ROLE_MASKED_PROPERTY(MaxEnergy, _maxEnergy)
    ROLE_MASKED_PROPERTY(Power, _power)
    ROLE_MASKED_PROPERTY(CurPower, _curPower)
    ROLE_MASKED_PROPERTY(Defence, _defence)
    ROLE_MASKED_PROPERTY(CurDefence, _curDefence)
    ROLE_MASKED_PROPERTY(Speed, _speed)
    ROLE_MASKED_PROPERTY(CurSpeed, _curSpeed)
    ROLE_MASKED_PROPERTY(Spirit, _spirit)
    ROLE_MASKED_PROPERTY(CurSpirit, _curSpirit)
    ROLE_MASKED_PROPERTY(Cri, _cri)
    ROLE_PROPERTY(float, AttackDamageRate, _attackDamageRate)
    ROLE_PROPERTY(float, AttackedDamageRate, _attackedDamageRate)
    ROLE_PROPERTY(bool, IsCanUseFuhuoyao, _canFuhuoyao)
    ROLE_PROPERTY(bool, IsCanUseJinghuayao, _canJinghuayao)
    ROLE_PROPERTY(bool, IsCanUseHuifuyao, _canHuifuyao)
    ROLE_PROPERTY(bool, IsCanUseHuihunyao, _canHuihunyao)
    ROLE_PROPERTY(bool, IsCanUseDahuiyao, _canDahuiyao)
    ROLE_PROPERTY(int, WulifansheDamage, _wulifansheDamage)
    ROLE_PROPERTY(int, HunlifansheDamage, _hunlifansheDamage)
    ROLE_PROPERTY(int, IsShouwuhunHuanyuan, _isShouwuhunHuanyuan)

    // Construction and the panel.
    void initRole();
    void initRoleData();
    void addRole(engine::Node* panel);
    void releaseRole();
    // Lets go of the visuals and of the other combatants it holds (its goal list
    // may hold itself), so the battle's end frees every combatant.
    void leaveBattle();
    engine::SkeletonAnimation* getRole() const;
    // The node that moves for the combatant: the third ancestor of its skeleton.
    engine::Node* getSlotNode() const;
    void setChooseState(bool pickable);
    bool getChooseState() const { return _chooseState; }
    void addToNode(engine::Node*) {}
    int getNowHp() const { return _curHp; }
    int getNowEnergy() const { return _curEnergy; }
    void changeBuffEffect(int key, int value);
    int getBuffEffect(int key) const;
    void showTestText(const engine::Vec2& point);
    int getFightPosition() const;
    int getRoleType() const;

    // Animations.
    void doAction(const std::string& name, bool loop);
    void wuhunzhanshi();
    void shouwuhunHuanyuan();
    void update(float dt);
    const std::string& getAttackName() const { return _attackName; }
    const std::string& getSpAttackName() const { return _spAttackName; }

    // HP, energy, life.
    void changeHp(int delta);
    void changeMP(int delta, bool showNumber);
    void changeEXP(int) {}
    void checkHpBlink();
    void roleRedStart();
    void roleRedEnd();
    void sendHpAndMpChangeEvent();
    void setRoleLiveState(int state, bool playSound);
    void checkRoleLiveState();
    void resurgence();
    void duobi();
    void jiejingbaofa();

    // Buffs.
    void addBuffByBuffId(int buffId, int level);
    void removeFirstBuff();
    void removeFirstDebuff();
    void removeAllBuffs();
    void removeDebuffs();
    void removeBuffById(int buffId);
    void removeBuffByEffect(int effectType);
    bool hasDebuff() const;
    void updateShowBuff(bool notify);
    void updateBuffStart();
    void updateBuff();
    engine::Vector<BuffController*> getPassiveBuffs() const { return _passives; }
    BuffsDelegate* getBuffsDelegate() const { return _buffsDelegate; }

    // Effect table operations.
    void gaibianliliang();
    void gaibianfangyu();
    void gaibianminjie();
    void gaibiangongjishanghai();
    void gaibianchengshoushanghai();
    void gaibianmingzhong();
    bool noPhysicsAttack();
    bool noHunjiAttack();
    bool hudun();
    bool feikong();
    void duwang();
    bool mingzhong(int rate);
    bool jinzhanfanji1(int amount);
    bool jinzhanfanji2(int amount);
    bool wulifanshe() const;
    bool hunlifanshe() const;
    void add_wulifanshe(int damage) { _wulifansheDamage = _wulifansheDamage + damage; }
    void add_hunlifanshe(int damage) { _hunlifansheDamage = _hunlifansheDamage + damage; }
    bool hunlidixiao(int damage);
    bool xishou(int damage);
    bool giveup();
    bool wulifenyin();
    bool hunlifengyin();
    bool hunluan();
    bool mabi();
    void zhiming();
    bool bingfeng() const;
    bool jingu();
    void addMineBuffBySkill(HunjiDataManager* skill);
    void addEnemyBuffBySkill(HunjiDataManager* skill);
    void addPassiveByHuiji(const std::vector<int>& list);
    void addPassiveByBuffId(int buffId, int unused = 0);

    // Targets.
    void checkCanChooseRole(int skillUid);
    void checkNearAttackChooseRole();
    void checkCanUseItemRole(int itemId);
    engine::Vector<RoleController*> getGoalRoles();
    engine::Vector<RoleController*> getSkillGoalRoles();
    engine::Vector<RoleController*> getItemGoalRoles();

    // Automatic choice.
    void doAi(bool autoSide);
    void doHunji(bool autoSide);
    void doPutonggongji();
    void resetHunjiUID();
    engine::Vector<HunjiDataManager*> getAiSkillList() const;
    static HunjiDataManager* getHunjiDMByUID(const engine::Vector<HunjiDataManager*>& list, int uid);
    const std::vector<int>& getAiQueue() const { return _aiQueue; }
    void resetAiData();
    void initHunjiDataManager();
    static engine::Vector<RoleController*> getNearLiveRoles(const engine::Map<int, RoleController*>& roles);
    static engine::Vector<RoleController*> getLiveRoles(const engine::Map<int, RoleController*>& roles);
    static engine::Vector<RoleController*> getDeadRoles(const engine::Map<int, RoleController*>& roles);
    static engine::Vector<RoleController*> getLiveAndUnusualRoles(const engine::Map<int, RoleController*>& roles);
    static engine::Vector<RoleController*> getZhongshangRoles(const engine::Map<int, RoleController*>& roles,
                                                              float ratio, int attribute);
    static engine::Vector<RoleController*> getQuelanRoles(const engine::Map<int, RoleController*>& roles);

    // Battle items in automatic play (kinds 1 revive, 2 cleanse, 3 restore, 4 soul restore, 5 big restore).
    void doItem(bool autoSide);
    void useItem(const engine::Vector<ItemDataManager*>& stacks, bool autoSide);
    void useItemWithId(int kind, bool autoSide, const engine::Vector<ItemDataManager*>& stacks);
    void useFuhuoyao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks);
    void useJinghuayao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks);
    void useHuifuyao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks);
    void useHuihunyao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks);
    void useDahuiyao(bool autoSide, const engine::Vector<ItemDataManager*>& stacks);
    bool huifuxue(const engine::Vector<ItemDataManager*>& stacks);
    bool huifufa(const engine::Vector<ItemDataManager*>& stacks);

    // Passives and the cool-down table.
    void checkPassive();
    std::map<int, int> getHunjisCoolDown() const { return _coolDowns; }
    void updateHunjiCoolDown();
    void resetHunjiCoolDown(HunjiDataManager* skill);
    int getCoolDownByUID(int uid) const;

    // Martial-soul forms.
    void initRoleAnimation();
    void changeWuhun(WuhunDataManager* soul);
    void qiwuhunToQiwuhun(WuhunDataManager* current, WuhunDataManager* next);
    void qiwuhunToShouwuhun(WuhunDataManager* current, WuhunDataManager* next);
    void shouwuhunToQiwuhun(WuhunDataManager* current, WuhunDataManager* next);
    void shouwuhunToShouwuhun(WuhunDataManager* current, WuhunDataManager* next);
    void shouhua(WuhunData* row);

    // Execution, effects, damage and healing.
    void showFlashlight();
    void executeOrder();
    void executeHunji();
    int hunjiXiaohao() const;
    void executeAction();
    void executeItem();
    void itemResult();
    // Posts the item-use event of the combatant's side.
    void useItemInBattle(int itemId);
    void sendUseItemEvent(int itemId);
    // What an item does to this combatant, by its "RoleItem" type.
    void addItemEffect(int itemId);
    // Whether the skeleton on show can play the movement.
    bool hasMovement(const std::string& name) const;
    void actionDone();
    void shouwuhunEnd();
    void showHunjiCartoon();
    void showItemCartoon();
    void playEffect(const std::string& name, int effectType, int placement);
    void shake();
    void playEffectWithScene(const std::string&) {}
    engine::Vec2 getCartoonPosition() const { return engine::Vec2(); }
    void fontdisappear() {}
    void sendHunjiCartoonEvent(bool show);
    static float _armatureScale;
    void attack();
    void attacked(RoleController* attacker);
    void suffer(RoleController* attacker);
    void beifanji();
    void intensify();
    void add(RoleController* user);
    float getHunjiAdd(HunjiDataManager* skill) const;

    // Attributes by code: 1 HP, 2 energy, 3 power, 4 defence, 5 speed, 6 spirit.
    int getAttribute(int code) const;
    int getAttribute_cur(int code) const;

protected:
    // The own side's map; an item order of a random candidate on a random
    // target, or (no candidate, too few targets) the next kind.
    const engine::Map<int, RoleController*>& ownSide() const;
    bool orderItemOn(const std::vector<RoleItemData*>& candidates, const engine::Vector<RoleController*>& targets,
                     size_t minTargets, bool autoSide);
    bool restoreWith(const engine::Vector<ItemDataManager*>& stacks, int attribute);
    RoleController() = default;
    bool init(RoleDataManager* record, int side);
    // The controller's acting combatant and its current skill, or null.
    static HunjiDataManager* actingSkill();
    static bool actingNear();
    // Runs the skeleton's completion rules for a movement that ended.
    void onComplete(bool beast, const std::string& name);
    // An attack's movement without "attackEnv" tells its skeleton file damaged.
    void checkAttackEvent(engine::SkeletonAnimation* s, const std::string& file, const std::string& movement);
    void onEvent(bool beast, const engine::SkeletonEvent& event);
    void recomputeAll();
    // The effect a row names, or the stand-in when the row names none or its file cannot be
    // read (the armature reader tells that file damaged).
    static std::string effectOrStandIn(const std::string& name);
    // An effect armature over the field; a missing file ends it on the next
    // frame after raising the frame events it stands for.
    void playCartoon(const std::string& name, const std::string& movement, int z, const engine::Vec2& position,
                     float scaleX, float scaleY, const std::vector<std::string>& missingEvents,
                     const std::function<void(const std::string&)>& onFrame, const std::function<void()>& onEnd);
    // Rebuilds the visuals on their panel after a change of form.
    engine::Node* rebuild(engine::SkeletonAnimation* onPanelOf);
    void attachWeaponParticles(const std::string& code);
    void removeBuffsIf(const std::function<bool(BuffController*)>& pred);

    bool _testText = false;
    std::array<int, BuffEffect_Last - BuffEffect_First + 1> _effects{};
    engine::Vector<BuffController*> _passives;
    engine::Vector<RoleController*> _goals;
    BuffsDelegate* _buffsDelegate = nullptr;
    std::string _attackName, _spAttackName;
    // The skeleton files as asked for, and the movement the soul beast plays for the current attack.
    std::string _skeletonFile, _shouSkeletonFile, _shouAttackName;
    // An attack's movement was the last one asked for.
    bool _attackOn = false;
    bool _chooseState = true;
    int _aiHunjiIndex = 100;
    int _attackedTimes = 0;
    engine::Vector<BuffController*> _buffs;
    bool _isAutoAttack = false;
    RoleDataManager* _record = nullptr;
    HunjiDataManager* _hunji = nullptr;
    engine::Vec2 _rolePos;
    int _playerid = STANDPOINT_SELF;
    int _attackState = AttackState_Wait;
    engine::SkeletonAnimation* _animation = nullptr;
    engine::SkeletonAnimation* _shouAnimation = nullptr;
    engine::Sprite* _mubei = nullptr;
    engine::Sprite* _yingzi = nullptr;
    engine::Sprite* _guanghuan = nullptr;
    engine::Sprite* _chooseArrow = nullptr;
    float _shouScale = 1.0f;
    bool _isDaiji = false;
    bool _isUpdate = true;
    int _liveState = LiveState_Live;
    int _hunluanHunjiId = 0;
    int _accuracy = 0;
    Order _order;
    bool _isShouHua = false;
    ACInt _curHp, _maxHp, _curEnergy, _maxEnergy, _power, _curPower, _defence, _curDefence, _speed, _curSpeed,
        _spirit, _curSpirit, _cri;
    float _attackDamageRate = 1.0f;
    float _attackedDamageRate = 1.0f;
    bool _canFuhuoyao = true, _canJinghuayao = true, _canHuifuyao = true, _canHuihunyao = true, _canDahuiyao = true;
    int _wulifansheDamage = 0;
    int _hunlifansheDamage = 0;
    int _isShouwuhunHuanyuan = 0;
    bool _burstUsed = false;
    // The end-of-turn pass position; kept so a removal inside the pass is seen.
    size_t _buffIndex = 0;
    std::map<int, int> _coolDowns;
    std::vector<int> _aiQueue;
    // One effect per action, and "attackEnv" raised at the latest when the attack ends.
    bool _acting = false, _effectStarted = false;
    std::map<std::string, engine::ParticleSystem*> _boneParticles;
    std::vector<engine::ParticleSystem*> _leftParticles, _rightParticles;
    std::set<std::string> _particlesTried;
};
