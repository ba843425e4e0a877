// One frame of the field map with 100 actors walking and idling (their timers,
// culling and draw-order passes), next to the same map without them. Each case
// reports its time as a fraction of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <chrono>

#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Random.h"

using namespace engine;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Percent of a 1/60 s frame spent per iteration, a plain number.
struct FrameShare {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    void report(benchmark::State& state) const {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["frame_pct"] = 100.0 * s / double(state.iterations()) / kFrameSeconds;
    }
};

// The wild map loaded through its seven steps, the hero at its west exit.
struct FieldScene {
    PlayerDataManager* player = nullptr;
    VillageMapControler* map = nullptr;

    FieldScene() {
        benchsupport::freshRuntime({"village", "ui"});
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        player = PlayerDataManager::create();
        player->retain();
        player->setSpriteId(100001);
        player->setCurMapId(20003);
        VillageMapControler::setPlayerRecord(player);
        Scene* scene = benchsupport::runEmptyScene();
        map = VillageMapControler::getInstance();
        scene->addChild(map);
        map->changeMap(2000301);
        for (int step = 0; step <= 6; ++step) {
            map->loadingMapProcess(step);
            host::step();
        }
    }
    ~FieldScene() {
        VillageMapControler::destroyInstance();
        VillageSpriteTileDataControler::destroyInstance();
        VillageMapControler::setPlayerRecord(nullptr);
        player->release();
        benchsupport::endRuntime();
    }

    // Half of them walk to a random tile of the western half every second; the
    // rest stand and count down on the same tick, as waiting NPCs do.
    void addActors(int count) {
        for (int i = 0; i < count; ++i) {
            auto* npc = VillageNpcControler::create();
            npc->initSprite(200001, 2);
            npc->setSpriteUId(1000 + i);
            npc->setPosition(map->positionForTileCoord(Vec2(float(2 + i % 45), float(2 + (i / 45) * 4))));
            npc->setActionState(1, 2);
            map->getActorLayer()->addChild(npc);
            bool walker = i % 2 == 0;
            npc->schedule(
                [this, npc, walker](float) {
                    if (!walker) return;
                    Vec2 to(float(random(2, 45)), float(random(2, 20)));
                    npc->moveToPosition(map->positionForTileCoord(to), 1, 0, 0, 30);
                },
                1.0f, "wander");
        }
    }
};

void BM_FieldMapEmptyPass(benchmark::State& state) {
    FieldScene field;
    FrameShare share;
    for (auto _ : state) host::step();
    share.report(state);
}
BENCHMARK(BM_FieldMapEmptyPass);

void BM_FieldMapFrameWith100Actors(benchmark::State& state) {
    FieldScene field;
    field.addActors(100);
    host::stepFrames(120);  // every walker under way
    FrameShare share;
    for (auto _ : state) host::step();
    share.report(state);
}
BENCHMARK(BM_FieldMapFrameWith100Actors);

}  // namespace
