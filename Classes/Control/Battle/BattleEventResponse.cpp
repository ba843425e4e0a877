// The battle's answers to its events: start and end, orders, results, revival.
#include "Base/Event/BattleEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleScreens.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

// Stateless: the handlers look up the battle, the fight data and the screens when an event
// arrives, so one object can serve battle after battle. Where the controller is fetched it may be
// null, and that step is then skipped.
class BattleResponder : public BattleEventResponder {
public:
    void autoFight(AutoFightEvent* e) override {
        if (auto* c = BattleController::getInstance()) c->setIsAutoFight(e->getIsAuto());
    }

    void chooseOrderFinish(BattleChooseOrderFinishEvent* e) override {
        RoleController* role = e->getRoleController();
        if (!role) {
            engine::log("BattleChooseOrderFinishEvent: no combatant, the order is dropped");
            return;
        }
        // The chooser's own order has to be stored before the catch loop below. The loop fills id
        // 0 orders with id 1, so a chooser still at 0 would lose its capture.
        role->setOrder(Order{e->getOrderId(), e->getGoalFightPos(), e->getCampId()});
        if (e->getOrderType() == BattleChooseOrderType_Catch)
            if (auto* c = BattleController::getInstance())
                for (auto& kv : c->mineRoles())
                    if (kv.second->getOrder().orderId == 0) kv.second->setOrder(Order{1, 0, 0});
        battleScreens()->setAllPanelClose();
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return;
        // The next choice waits 0.1 s as an action of the running scene. The callback fetches the
        // controller again, because the battle may be gone by then.
        scene->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([] {
            if (auto* c = BattleController::getInstance()) c->chooseOrder(0);
        })));
    }

    void chooseRole(BattleChooseRoleEvent*) override {
        if (auto* c = BattleController::getInstance()) c->setChooseRole();
    }

    void battleEnd() override {
        auto* fight = FightDataManager::getInstance();
        // Without a DataManager the fight's own player 1 is unlocked instead.
        PlayerDataManager* player = DataManager::isInstance() ? DataManager::getInstance()->getPlayerDataManager()
                                                              : fight->getFightPlayer(1);
        if (player) player->unLockFightRoles();
        BattleController::BattleControllerEnd();
        battleScreens()->battleEndProcess();
        // Read after the controller has ended, since these values live in the fight data. Tasks
        // and the plot trigger get all five, the plot process just the result, and achievements
        // all but the fight id.
        std::vector<int> five{fight->getFightType(), fight->getFightResult(), fight->getFightId(),
                              fight->getFightMapId(), fight->getFightSltId()};
        postTaskProcess(TaskConditionType_Fight, five);
        postPlotEventTrigger("fightover", five);
        postPlotEventProcess("fightover", {fight->getFightResult()});
        postAchievementProcess(AchievementConditionType_Fight, {fight->getFightType(), fight->getFightResult(),
                                                                 fight->getFightMapId(), fight->getFightSltId()});
    }

    void fightSuccess(BattleFightSuccessEvent* e) override {
        // The win is booked first, so both the direct end and the calculation screen find it set.
        FightDataManager::getInstance()->win();
        if (e->roleMap().empty()) {
            e->sendBattleEndEvent();
            return;
        }
        battleScreens()->showCalculation(e->roleMap(), FightResult_Win);
    }

    void fightFailed(BattleFightFailedEvent* e) override {
        auto* fight = FightDataManager::getInstance();
        // While a revival can be offered the loss stays unbooked; resurgence() books it if the
        // player declines. An empty role map skips the offer.
        if (!e->roleMap().empty() && fight->canResurrection()) {
            battleScreens()->showResurgence();
            battleScreens()->showCalculation(e->roleMap(), FightResult_Lose);
            return;
        }
        // No offer to decline: the loss is booked here, so the end's notices carry result 2.
        fight->lose();
        e->sendBattleEndEvent();
    }

    void battleOccur() override {
        int type = FightDataManager::getInstance()->getFightType();
        // The plot trigger goes out before the controller starts.
        postPlotEventTrigger("fight", {type});
        BattleController::BattleControllerStart(type);
        battleScreens()->battleOccurProcess();
    }

    void resurgence(BattleResurgenceEvent* e) override {
        // An accepted revival changes nothing here.
        if (!e->getResurgence()) FightDataManager::getInstance()->lose();
    }
};

}  // namespace

void BattleController::installEventResponder() {
    // The static object outlives every battle, so the registered pointer stays valid, and a
    // repeated call registers the same one.
    static BattleResponder responder;
    setBattleEventResponder(&responder);
}
