#pragma once
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "Control/Battle/RoleController.h"
#include "engine/Map.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

class PlayerDataManager;
class BattleResurgenceEvent;

// Goal codes of a skill's "goal" column.
using AttackType = int;

// The one running battle: both sides by fight position, the order phase, the
// turns in speed order, the result and its reckoning. Exists only while the
// battle scene does.
class BattleController : public engine::Ref {
public:
    static void BattleControllerStart(int fightType);
    static void BattleControllerEnd();
    static BattleController* getInstance();
    static bool isInstance();
    static void destroyInstance();

    ~BattleController() override;
    virtual PlayerDataManager* getPlayer1() const { return _player1; }
    virtual void setPlayer1(PlayerDataManager* p) { _player1 = p; }
    virtual PlayerDataManager* getPlayer2() const { return _player2; }
    virtual void setPlayer2(PlayerDataManager* p) { _player2 = p; }
    virtual engine::Vector<RoleController*> getRoles() const { return _roles; }
    virtual void setRoles(const engine::Vector<RoleController*>& roles) { _roles = roles; }
    virtual bool getIsChooseOrder() const { return _isChooseOrder; }
    virtual void setIsChooseOrder(bool v) { _isChooseOrder = v; }
    virtual RoleController* getChooseRoleController() const { return _chooseRole; }
    virtual void setChooseRoleController(RoleController* r) { _chooseRole = r; }
    virtual int getChooseIndex() const { return _chooseIndex; }
    virtual void setChooseIndex(int i) { _chooseIndex = i; }
    virtual engine::Node* getBackground() const { return _background; }
    virtual void setBackground(engine::Node* n) { _background = n; }
    virtual RoleController* getNowController() const { return _nowController; }
    virtual void setNowController(RoleController* r) { _nowController = r; }
    virtual bool getIsTeshuDeadEffect() const { return _isTeshuDeadEffect; }
    virtual void setIsTeshuDeadEffect(bool v) { _isTeshuDeadEffect = v; }
    virtual int getShowTestState() const { return _showTestState; }
    virtual void setShowTestState(int v) { _showTestState = v; }
    virtual bool getIsAutoFight() const { return _isAutoFight; }
    virtual void setIsAutoFight(bool v) { _isAutoFight = v; }
    virtual int getTeach_NoDead() const { return _teachNoDead; }
    virtual void setTeach_NoDead(int v) { _teachNoDead = v; }
    virtual int getTeach_CatchSucceed() const { return _teachCatchSucceed; }
    virtual void setTeach_CatchSucceed(int v) { _teachCatchSucceed = v; }

    // Set-up and lookups.
    void initBattle(PlayerDataManager* own, PlayerDataManager* enemy);
    void sendIllustratedProcessEvent(int keyId, int status);
    engine::Map<int, RoleController*> getMineRoles() const { return _mine; }
    engine::Map<int, RoleController*> getEnemyRoles() const { return _enemy; }
    // The side maps without a copy, for the hot paths.
    const engine::Map<int, RoleController*>& mineRoles() const { return _mine; }
    const engine::Map<int, RoleController*>& enemyRoles() const { return _enemy; }
    const engine::Vector<RoleController*>& roles() const { return _roles; }
    PlayerDataManager* getPlayerById(int side) const;
    engine::Map<int, RoleController*> getRolesByPlayerid(int side) const;
    const engine::Map<int, RoleController*>& rolesOfSide(int side) const;
    RoleController* getPlayerRoleControllerWithPos(int position) const;
    RoleController* getEnemyRoleControllerWithPos(int position) const;
    void updatePassive();
    // A delay, then the call, on the battle scene; 0 s runs on the next frame.
    void delayDo(float seconds, const std::function<void()>& call);
    void recordEffectName(const std::string& name);
    // True the first time this battle is told of what (a missing movement or
    // effect), so each is logged once rather than every turn.
    bool firstNoticeOf(const std::string& what);
    void removeEffectData();
    void fightEvaluate();
    const std::vector<std::string>& getEffectNames() const { return _effectNames; }

    // Round flow.
    void battleStart(float);
    void battleFighting(float);
    void battleReset();
    void chooseOrder(float);
    void setChooseRole();
    void fightReady();
    void doAi();
    void detectionBuffStart();
    void battleRoundStart();
    void battleRoleStart();
    void fightRole();
    RoleController* getExecuteRole();
    void fightWaiting(RoleController* actor);
    void fighting(RoleController* actor);
    void fightStart(RoleController* actor);
    void battleRoleEnd(RoleController* actor);
    void battleRoundEnd();
    void detectionBuffEnd();
    void shouwuhunHuanyuan();
    void qiwuhunZhanshi();

    // Result and reckoning.
    bool checkMineRoleState() const;
    bool checkEnemyRoleState() const;
    bool checkBattleResult();
    void battleEnd(bool win);
    void battleCalculation();
    void resurgence(BattleResurgenceEvent* event);
    void checkEnemyQuality();

    // Escape and capture, recognised at the start of the turns.
    void escapeSuccess();
    void escapeFailed();
    void shoufuOrder(int itemId, int position);
    void shoufuSuccess(int position);
    void shoufuFailed(int position);

    // Targets.
    RoleController* getRoleController(int side, int position, int liveState) const;
    RoleController* get1RoleController(int side) const;
    engine::Vector<RoleController*> get3RoleController(int side, AttackType code, int position, bool around) const;
    void resetFrame();
    void hideRole();

    // Whether the fight could be set up; a battle without it ends at once.
    bool isFought() const { return _fought; }
    int getRound() const { return _round; }

private:
    BattleController();
    void addSide(PlayerDataManager* side, int standpoint, bool& far);
    // The end of a successful capture: the enemy leaves the field for the party.
    void takeCaptured(int position);

    static BattleController* instance;

    PlayerDataManager* _player1 = nullptr;
    PlayerDataManager* _player2 = nullptr;
    engine::Vector<RoleController*> _roles;
    bool _isChooseOrder = false;
    RoleController* _chooseRole = nullptr;
    int _chooseIndex = 1;
    engine::Node* _background = nullptr;
    RoleController* _nowController = nullptr;
    bool _isTeshuDeadEffect = false;
    int _showTestState = 0;
    bool _isAutoFight = false;
    int _teachNoDead = 0;
    int _teachCatchSucceed = 0;
    engine::Map<int, RoleController*> _mine;
    engine::Map<int, RoleController*> _enemy;
    std::vector<std::string> _effectNames;
    std::unordered_set<std::string> _noticed;
    bool _fought = true;
    bool _ending = false;
    int _round = 0;
};
