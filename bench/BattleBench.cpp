// One round of a 9-against-9 battle on auto fight with every wait of the
// battle at its shortest (no skeleton or effect files: each movement ends on
// the next frame; zero-delay hand-overs), basic attacks or a skill with its
// effects for everyone, next to the same number of attribute reads through
// the fighter records.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleScreens.h"
#include "Data/Fight/FightDataManager.h"
#include "Data/Hub/DataManager.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Role/HunjiDataManager.h"
#include "Data/Role/HunshiDataManager.h"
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
    explicit NineAgainstNine(bool skills) {
        engine::host::resetRuntime();
        engine::logSink().setEcho(false);
        auto* fu = engine::FileUtils::getInstance();
        fu->setResourceRoot(SM_BENCH_RESOURCES);
        fu->setSearchPaths({"battle", "ui"});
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
            if (skills) castOnly(m);
            own->addRole(m);
            own->setRoleFight(p, m);
            records.pushBack(m);
            RoleDataManager* e = DataManager::getInstance()->createVillageEnemyRole(1);
            if (skills) castOnly(e);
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
            r->setMaxEnergy(1000000000);
            r->setCurEnergy(1000000000);
        }
        engine::host::runUntil([c] { return c->getRound() >= 1; }, 600);
    }
    // The entangling skill (a hit with a chance of poison) is all the fighter can choose.
    static void castOnly(RoleDataManager* r) {
        for (auto* h : r->getHunjiList()) h->setOnState(0);
        HunjiDataManager* s = HunjiDataManager::create(510002);
        s->setOnState(1);
        r->addHunji(s, 0, 0, 0);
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
    NineAgainstNine battle(state.range(0) != 0);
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
// Argument 0: basic attacks; 1: everyone casts the skill.
BENCHMARK(BM_BattleRound9v9)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AttributeReadsThroughRecords(benchmark::State& state) {
    NineAgainstNine battle(false);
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
