// One round of a 9-against-9 battle on auto fight (every wait of the battle
// at its shortest: instant actions, zero-delay hand-overs), next to the same
// number of attribute reads through the fighter records.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Control/Controler/Battle/BattleController.h"
#include "Control/Controler/Battle/BattleScreens.h"
#include "Data/Manager/DataManager.h"
#include "Data/Manager/FightDataManager.h"
#include "Data/Manager/HunshiDataManager.h"
#include "Data/Manager/PlayerDataManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Random.h"

namespace {

const int kFighters = 18;
// Per turn the speed order reads every fighter's speed; the hit reads about
// as many again (power, spirit, defence, energy, rates, HP).
const int kReadsPerRound = kFighters * kFighters * 2;

struct NineAgainstNine {
    NineAgainstNine() {
        engine::host::resetRuntime();
        engine::logSink().setEcho(false);
        auto* fu = engine::FileUtils::getInstance();
        fu->setResourceRoot(SM_BENCH_RESOURCES);
        fu->setSearchPaths({"role", "effect", "battle", "ui"});
        engine::setWorkerMode(engine::WorkerMode::Inline);
        engine::seedRandom(7);
        DataManager::getInstance()->initPrototypeData();
        engine::host::runUntil([] { return DataManager::getInstance()->getIsPrototypeDataInited(); }, 100);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        auto* own = PlayerDataManager::create();
        auto* enemy = PlayerDataManager::create();
        own->setPlayerType(PLAYER_TYPE_VILLAGE);
        enemy->setPlayerType(PLAYER_TYPE_VILLAGE);
        for (int p = 1; p <= 9; ++p) {
            RoleDataManager* m = DataManager::getInstance()->createHunshi(600001);
            own->addRole(m);
            own->setRoleFight(p, m);
            records.pushBack(m);
            RoleDataManager* e = DataManager::getInstance()->createVillageEnemyRole(1);
            enemy->addRole(e);
            enemy->setRoleFight(p, e);
            records.pushBack(e);
        }
        auto* fight = FightDataManager::getInstance();
        fight->clearData();
        fight->addFightPlayer(1, own);
        fight->addFightPlayer(2, enemy);
        fight->setFightType(FightType_VillageMap);
        fight->setFightId(1);
        BattleController::installEventResponder();
        BattleController::BattleControllerStart(1);
        auto* c = BattleController::getInstance();
        c->setIsAutoFight(true);
        // Nobody falls: every round is a full round of eighteen turns.
        for (auto* r : c->roles()) {
            r->setMaxHp(1000000000);
            r->setCurHp(1000000000);
        }
        engine::host::runUntil([c] { return c->getRound() >= 1; }, 600);
    }
    ~NineAgainstNine() {
        BattleController::BattleControllerEnd();
        records.clear();
        FightDataManager::getInstance()->clearData();
        DataManager::destroyInstance();
        engine::host::resetRuntime();
    }
    engine::Vector<RoleDataManager*> records;
};

void BM_BattleRound9v9(benchmark::State& state) {
    NineAgainstNine battle;
    auto* c = BattleController::getInstance();
    double seconds = 0;
    for (auto _ : state) {
        int round = c->getRound();
        auto t0 = std::chrono::steady_clock::now();
        engine::host::runUntil([c, round] { return c->getRound() > round; }, 600);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // The share of one 16.7 ms frame that a round's logic takes.
    state.counters["frame_fraction"] = benchmark::Counter(seconds / 0.0167, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BattleRound9v9)->Unit(benchmark::kMicrosecond);

void BM_AttributeReadsThroughRecords(benchmark::State& state) {
    NineAgainstNine battle;
    const auto& records = battle.records;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < kReadsPerRound; ++i)
            sum += records.at(size_t(i % kFighters))->getAttribute_cur(1 + i % 6);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AttributeReadsThroughRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
