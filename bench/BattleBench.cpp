// One round of a 9-against-9 battle on auto fight with every wait of the
// battle at its shortest (no skeleton or effect files: each movement ends on
// the next frame; zero-delay hand-overs), basic attacks or a skill with its
// effects for everyone, next to the same number of attribute reads through
// the fighter records. Every fighter starts each round at full health, so all
// eighteen take their turn in every round timed; the benchmark checks they did.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "Control/Battle/BattleController.h"
#include "Control/Battle/BattleScreens.h"
#include "Control/Battle/RoleController.h"
#include "Control/Session/GameSession.h"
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
        benchsupport::freshRuntime({"battle", "ui"});
        benchsupport::loadTablesThroughHub();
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
        // The battle answers its events once screens are installed: the headless ones here.
        static BattleScreens headless;
        setBattleScreens(&headless);
        BattleController::BattleControllerStart(1);
        auto* c = BattleController::getInstance();
        c->setIsAutoFight(true);
        // Health enough that nobody falls within a round; refilled before each.
        for (auto* r : c->roles()) r->setMaxHp(1000000000);
        refill();
        engine::host::runUntil([c] { return c->getRound() >= 1; }, 600);
    }
    static void refill() {
        for (auto* r : BattleController::getInstance()->roles()) r->setCurHp(r->getMaxHp());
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
        benchsupport::endRuntime();
    }
    engine::Vector<RoleDataManager*> records;
};

// This thread's processor time: a round's cost without the time other builds
// on a shared machine take the processor away (a frame's own cost is read on the
// wall clock, which is cheaper to ask than this).
double threadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_BattleRound9v9(benchmark::State& state) {
    NineAgainstNine battle(state.range(0) != 0);
    using Clock = std::chrono::steady_clock;
    const double kFrame = 1.0 / 60.0;
    int64_t frames = 0, framesOverShare = 0;
    std::vector<double> roundCost, roundWorst;  // each round's processor time and dearest frame
    const size_t failedBefore = engine::FileUtils::getInstance()->getFailedLookupCount();
    for (auto _ : state) {
        if (!BattleController::isInstance()) {
            state.SkipWithError("the battle ended");
            return;
        }
        auto* c = BattleController::getInstance();
        NineAgainstNine::refill();
        const int round = c->getRound();
        const size_t fighters = c->roles().size();
        std::vector<bool> acted(fighters, false);
        double worst = 0;
        const double roundStart = threadSeconds();
        for (int frame = 0; BattleController::isInstance() && c->getRound() == round; ++frame) {
            if (frame == 600) {
                state.SkipWithError("a round took more than 600 frames");
                return;
            }
            auto t0 = Clock::now();
            engine::host::step();
            const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
            worst = std::max(worst, dt);
            framesOverShare += dt > 0.01 * kFrame;
            ++frames;
            if (!BattleController::isInstance()) break;
            for (size_t i = 0; i < fighters; ++i)
                if (c->roles().at(i)->getRoleAttackState() == AttackState_Done) acted[i] = true;
        }
        roundCost.push_back(threadSeconds() - roundStart);
        if (fighters != size_t(kFighters) || std::count(acted.begin(), acted.end(), true) != kFighters) {
            state.SkipWithError("not every fighter acted in the round");
            return;
        }
        roundWorst.push_back(worst);
    }
    const double n = double(state.iterations());
    // A round's logic in all and its dearest frame against a 1/60 s frame, each
    // the median over rounds (a shared machine is slow now and then), and how
    // many frames a round spends above 1 % of a frame.
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double worst = median(roundWorst);
    state.counters["round_us"] = median(roundCost) * 1e6;
    state.counters["frames_per_round"] = double(frames) / n;
    state.counters["worst_frame_us"] = worst * 1e6;
    state.counters["worst_frame_share"] = worst / kFrame;
    state.counters["frames_over_1pct"] = double(framesOverShare) / n;
    // Lookups that found no file: a missing file asked for again is answered from memory.
    state.counters["failed_lookups"] =
        double(engine::FileUtils::getInstance()->getFailedLookupCount() - failedBefore) / n;
}
// Argument 0: basic attacks; 1: everyone casts the skill. At least a tenth of a
// second of rounds (about a hundred), whatever the run asks, so that even a
// short pass gives medians over enough rounds.
BENCHMARK(BM_BattleRound9v9)->Arg(0)->Arg(1)->MinTime(0.1)->Unit(benchmark::kMicrosecond);

// The same reads from a flat table of the same values, a row a fighter.
void BM_AttributeReadsThroughRecords_OverFlatTable(benchmark::State& state) {
    NineAgainstNine battle(false);
    const auto& records = battle.records;
    std::vector<int> flat(size_t(kFighters) * 8);
    for (int f = 0; f < kFighters; ++f)
        for (int code = 1; code <= 6; ++code) flat[size_t(f * 8 + code)] = records.at(size_t(f))->getAttribute_cur(code);
    using Clock = std::chrono::steady_clock;
    double throughRecords = 0, throughTable = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        int sum = 0;
        for (int i = 0; i < kReadsPerRound; ++i) sum += records.at(size_t(i % kFighters))->getAttribute_cur(1 + i % 6);
        benchmark::DoNotOptimize(sum);
        auto t1 = Clock::now();
        sum = 0;
        for (int i = 0; i < kReadsPerRound; ++i) sum += flat[size_t((i % kFighters) * 8 + 1 + i % 6)];
        benchmark::DoNotOptimize(sum);
        auto t2 = Clock::now();
        throughRecords += std::chrono::duration<double>(t1 - t0).count();
        throughTable += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["records_us"] = throughRecords * 1e6 / n;
    state.counters["flat_us"] = throughTable * 1e6 / n;
    state.counters["ratio"] = throughRecords / throughTable;
}
BENCHMARK(BM_AttributeReadsThroughRecords_OverFlatTable)->Unit(benchmark::kMicrosecond);

}  // namespace
