// The host's default road until the title and loading scenes exist: load the
// tables, start or continue the game, save it and report the player's state.
#include "GameRoad.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Base/Event/BattleEvents.h"
#include "Control/Controler/Battle/BattleController.h"
#include "Control/Plot/PlotCommandRequests.h"
#include "Control/Plot/PlotEventUIDelegate.h"
#include "Control/Plot/PlotEventUIStandIn.h"
#include "Control/Task/TaskManager.h"
#include "Data/Manager/Fight/FightDataManager.h"
#include "Data/Manager/Hub/DataManager.h"
#include "Data/Manager/Player/ItemDataManager.h"
#include "Data/Manager/Player/PlayerDataManager.h"
#include "Data/Manager/Role/HunshiDataManager.h"
#include "Data/Manager/Save/SaveManager.h"
#include "HostApp.h"
#include "StoryStageStandIn.h"
#include "Platform/OrderDataManager.h"
#include "Platform/PaymentManager.h"
#include "View/GameServices.h"
#include "View/UI/Battle/BattleStandIns.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace host {
namespace {

// The host has no store account; every run plays the same local user.
const char* const kLocalUser = "local";
// Waits for workers are bounded by real time: a cold disk or a sanitizer
// build can take long.
const double kWaitSeconds = 60.0;

// Waits for workers without running a frame: their answers come through the
// main thread's queue, drained here, so that --frames N runs exactly N frames.
bool waitFor(const std::function<bool()>& done) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (engine::pendingMainThreadFunctions() > 0) {
            engine::drainMainThreadQueue();
            continue;
        }
        // Nothing left that could answer (a worker queues its answer before it ends).
        if (engine::liveWorkers() == 0 && engine::pendingMainThreadFunctions() == 0) return done();
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > kWaitSeconds)
            return done();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class SaveWaiter : public SaveManagerDelegate {
public:
    void onLoadSaveDataOver(bool) override {}
    void onSaveAllTargetsOver() override { done = saved = true; }
    void onSaveAllTargetsFailed() override { done = true; }
    bool done = false;
    bool saved = false;
};

void printSummary(PlayerDataManager* player) {
    engine::log("road: map %d, play time %lld s, gold %d", player->getCurMapId(),
                (long long)player->getGameTime(), player->getGold());
    auto roles = player->getRoleList(false);
    engine::log("road: %d party members", int(roles.size()));
    for (RoleDataManager* r : roles) {
        engine::log("road:   %s level %d (position %d)", r->getName().c_str(), r->getLevel(), r->getFightPosition());
    }
    auto items = player->getItemMap();
    engine::log("road: %d item stacks", int(items.size()));
    for (const auto& kv : items) engine::log("road:   item %d x %d", kv.first, kv.second->getCount());
    if (TaskManager::isInstance()) {
        auto* tasks = TaskManager::getInstance();
        if (MainTaskItem* main = tasks->getMainTaskItem())
            engine::log("road: main task %d (state %d)", main->getKeyId(), main->getTaskState());
        engine::log("road: tasks reached: %d branch, %d daily, %d forging", tasks->getBranchTaskCompleteedCount(),
                    tasks->getDailyTaskCompleteedCount(), tasks->getForgingTaskCompleteedCount());
    }
}

void storyBattle();

// Until the application flow builds the field scene, an empty one holds the
// story layer, and a notification node the toasts; layouts come from "ui".
void standInFieldScene() {
    auto* files = engine::FileUtils::getInstance();
    const auto& paths = files->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), "ui") == paths.end()) files->addSearchPath("ui");
    auto* director = engine::Director::getInstance();
    // Runs from the first frame on.
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    if (!director->getNotificationNode()) {
        auto* notices = engine::Node::create();
        director->setNotificationNode(notices);
        notices->onEnter();
    }
}

bool boot(const Options& o) {
    auto* payment = PaymentManager::getInstance();
    if (payment->getUserName().empty()) payment->setUserName(kLocalUser);

    installGameServices();
    standInFieldScene();
    if (o.storyStandIn) PlotEventUIDelegate::setMaker([] { return PlotEventUIStandIn::create(); });
    plotrequests::battleStartEffect = storyBattle;
    installStoryStage();
    DataManager* hub = DataManager::getInstance();
    hub->initPrototypeData();
    if (!waitFor([hub] { return hub->getIsPrototypeDataInited(); })) {
        engine::log("road: the tables did not load");
        return false;
    }
    hub->initData();
    if (!hub->getIsDataInited() || !hub->getPlayerDataManager()) {
        engine::log("road: the game state could not be set up");
        return false;
    }
    hub->enterGame();
    engine::log("road: %s", hub->getIsNewGame() ? "new game" : "continued the saved game");
    return true;
}

bool finish() {
    plotrequests::reset();
    removeStoryStage();
    BattleController::BattleControllerEnd();
    destroyBattleScreens();
    if (!DataManager::isInstance()) return true;
    DataManager* hub = DataManager::getInstance();
    PlayerDataManager* player = hub->getPlayerDataManager();
    bool ok = player != nullptr;
    if (player) {
        printSummary(player);
        // The order file's writer starts first, as the save event does it.
        OrderDataManager::getInstance()->save();
        // The store keeps its delegate after the save: it must outlive the store.
        static SaveWaiter waiter;
        waiter = SaveWaiter();
        SaveManager::getInstance()->saveAllTargetsInBackground(&waiter);
        waitFor([] { return waiter.done; });
        if (waiter.saved) {
            engine::log("road: saved to %s", SaveManager::getInstance()->getGameFileName().c_str());
        } else {
            engine::log("road: the save failed");
            ok = false;
        }
    }
    // Log-out: the save store goes first, then the hub with the services it made.
    waitFor([] { return engine::liveWorkers() == 0; });
    SaveManager::destroyInstance();
    DataManager::destroyInstance();
    removeGameServices();
    // What a pass would still do for them, without counting a frame.
    engine::drainMainThreadQueue();
    engine::AutoreleasePool::getInstance()->clear();
    return ok;
}

// The stand-in battle screens, fighting automatically; a lost battle declines the revival.
void prepareBattleRoad() {
    auto* fu = engine::FileUtils::getInstance();
    std::vector<std::string> paths = fu->getSearchPaths();
    for (const char* folder : {"role", "effect", "battle", "ui"})
        if (std::find(paths.begin(), paths.end(), folder) == paths.end()) fu->addSearchPath(folder);
    auto* director = engine::Director::getInstance();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    installBattleScreens();
    ResurgenceUILayer::setAutoDecline(1.0f);
    static int owner = 0;
    GameEvent::removeGameEventListener(typeid(BattleEndEvent), &owner);
    GameEvent::addGameEventListener(typeid(BattleEndEvent), &owner, [](engine::EventCustom*) {
        engine::log("road: the battle ended with result %d", FightDataManager::getInstance()->getFightResult());
    });
}

void startBattle() {
    postGameEvent<BattleOccurEvent>();
    if (BattleController* c = BattleController::getInstance()) c->setIsAutoFight(true);
}

// An automatic battle on the stand-in screens.
void fight(int team, int map) {
    DataManager* hub = DataManager::isInstance() ? DataManager::getInstance() : nullptr;
    if (!hub || !hub->getPlayerDataManager() || BattleController::isInstance()) {
        engine::log("road: no battle now");
        return;
    }
    prepareBattleRoad();
    hub->fightWithVillageMapEnemy(team, map);
    startBattle();
}

// A story's fight, already set up, fought the same way.
void storyBattle() {
    if (BattleController::isInstance()) {
        engine::log("road: no battle now");
        return;
    }
    engine::log("road: the story's battle begins");
    prepareBattleRoad();
    startBattle();
}

}  // namespace

void installGameRoad() {
    Hooks& h = hooks();
    if (h.boot) return;
    h.boot = boot;
    h.finish = finish;
    h.fight = fight;
}

}  // namespace host
