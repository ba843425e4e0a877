#pragma once
#include <string>
#include <typeinfo>
#include <vector>

#include "../../../Data/Manager/DataManagerTestSupport.h"
#include "Base/Event/BattleEvents.h"
#include "Base/Event/PlotEvents.h"
#include "Base/Event/TaskEvents.h"
#include "Control/Controler/Battle/BattleController.h"
#include "Data/Manager/FightDataManager.h"
#include "View/UI/Battle/BattleStandIns.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

// Names of the heard events, in order, with the frame each was heard on.
class BattleEventLog {
public:
    template <class E>
    void listen(const char* name) {
        GameEvent::addGameEventListener(typeid(E), this, [this, name](engine::EventCustom*) {
            names.push_back(name);
            frames.push_back(engine::host::frameIndex());
        });
    }
    ~BattleEventLog() { GameEvent::removeAllGameEventListener(this); }
    int indexOf(const std::string& name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return int(i);
        return -1;
    }
    std::vector<std::string> names;
    std::vector<uint64_t> frames;
};

// The sample tables, a new game, the battle's stand-in screens and a field encounter.
class BattleTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"role", "effect", "battle", "ui"});
        newGame();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        installBattleScreens();
        ResurgenceUILayer::setAutoDecline(-1);
        log.listen<BattleOccurEvent>("occur");
        log.listen<BattleFightSuccessEvent>("success");
        log.listen<BattleFightFailedEvent>("failed");
        log.listen<BattleResurgenceEvent>("resurgence");
        log.listen<BattleEndEvent>("end");
        log.listen<TaskProcessEvent>("task");
        log.listen<PlotEventTriggerEvent>("trigger");
        log.listen<PlotEventProcessEvent>("reply");
        log.listen<AchievementProcessEvent>("achievement");
    }
    void TearDown() override {
        BattleController::BattleControllerEnd();
        for (auto destroy : {&BattleUiLayer::destroyInstance, &BattleCalculationUILayer::destroyInstance,
                             &ResurgenceUILayer::destroyInstance, &BattleBackgroundUILayer::destroyInstance,
                             &BattleScene::destroyInstance})
            destroy();
        setBattleScreens(nullptr);
        setBattleEventResponder(nullptr);
        FightDataManager::getInstance()->clearData();
        HubTest::TearDown();
    }
    static FightDataManager* fight() { return FightDataManager::getInstance(); }
    static BattleController* battle() { return BattleController::getInstance(); }
    static void encounter() { hub()->fightWithVillageMapEnemy(1, 20002); }
    static void occur() {
        auto* e = new BattleOccurEvent();
        e->autorelease();
        e->happen();
    }
    // Feeds the open order menu a basic attack on the first living enemy.
    static void feedOrders() {
        auto* c = battle();
        if (!c || !c->getIsChooseOrder()) return;
        RoleController* who = BattleUiLayer::getInstance()->getSelectedRole();
        if (!who || who->getOrder().orderId != 0) return;
        RoleController* target = c->get1RoleController(2);
        BattleUiLayer::getInstance()->sendBattleChooseOrderFinishEvent(2, 2, 1, target ? 20 + target->getFightPosition() : 21);
    }
    // Runs frames, answering menus, until the battle has ended or the limit passes.
    bool runBattle(int maxFrames = 60 * 600) {
        return engine::host::runUntil(
            [this] {
                feedOrders();
                return log.indexOf("end") >= 0 && !BattleController::isInstance();
            },
            maxFrames, 120.0);
    }
    BattleEventLog log;
};
