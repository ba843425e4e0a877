// The mini map of a 200 x 200 map with 100 actors: its build next to as many
// bare sprites cut from the one loaded cell sheet and added to a layer, in the
// same iterations (freeing either is not timed); its per-frame follow as a
// share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Control/Village/VillageActors.h"
#include "Control/Village/VillageMapControler.h"
#include "Control/Village/VillageMiniMapSprite.h"
#include "Control/Village/VillageSpriteTileData.h"
#include "Data/Player/PlayerDataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "View/UI/Hud/VillageMiniMapUiLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
// Elapsed seconds as a double, from the monotonic clock, so a change of the system time can't bend
// a reading.
double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }
// The map text in largeMap() spells its width and height as a literal 200, so a change here has to
// be made there too.
constexpr int kSide = 200;
// Split into two halves by integer division, so it has to stay even for the map to hold this many
// objects.
constexpr int kActors = 100;

// Fifty exits and fifty save or meditation points on a 200 x 200 map, one wall in ten tiles.
std::string largeMap() {
    std::string tmx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"200\" height=\"200\" "
        "tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n"
        " <tileset firstgid=\"1\" name=\"village\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"8\" columns=\"4\">\n"
        "  <image source=\"village_tiles.png\" width=\"128\" height=\"64\"/>\n"
        "  <tile id=\"1\"><properties><property name=\"collideTile\" type=\"int\" value=\"1\"/></properties></tile>\n"
        " </tileset>\n"
        " <layer id=\"1\" name=\"collideLayer\" width=\"200\" height=\"200\"><data encoding=\"csv\">\n";
    // With firstgid 1, a cell of 2 is tile id 1, the one that carries collideTile, while 0 is an
    // empty cell. As 200 is a multiple of 10, the walls line up in columns 9, 19 and so on to 199:
    // 4,000 of 40,000 cells. The last cell takes no comma.
    for (int i = 0; i < kSide * kSide; ++i) tmx += std::string(i % 10 == 9 ? "2" : "0") + (i + 1 < kSide * kSide ? "," : "");
    tmx += "\n</data></layer>\n <objectgroup id=\"2\" name=\"spriteLayer\">\n";
    // Object ids 10 to 59, all in one row at y 640, with x from 0 to 64 * 49 = 3136. A second row
    // would start only at the 91st object, where the ids would also run into the 100 that the
    // event objects start from.
    for (int i = 0; i < kActors / 2; ++i)
        tmx += "  <object id=\"" + std::to_string(10 + i) + "\" name=\"" + std::to_string(2000230 + i) + "\" x=\"" +
               std::to_string(64 * (i % 90)) + "\" y=\"" + std::to_string(640 + 64 * (i / 90)) +
               "\" width=\"32\" height=\"32\"><properties><property name=\"toExit\" type=\"int\" "
               "value=\"2000301\"/></properties></object>\n";
    tmx += " </objectgroup>\n <objectgroup id=\"3\" name=\"eventLayer\">\n";
    // Ids 100 to 149 at y 1280, named 1 to 50, with the type alternating between 1 and 2.
    for (int i = 0; i < kActors / 2; ++i)
        tmx += "  <object id=\"" + std::to_string(100 + i) + "\" name=\"" + std::to_string(1 + i) + "\" type=\"" +
               std::to_string(1 + i % 2) + "\" x=\"" + std::to_string(64 * (i % 90)) + "\" y=\"" +
               std::to_string(1280 + 64 * (i / 90)) + "\" width=\"64\" height=\"64\"/>\n";
    tmx += " </objectgroup>\n</map>\n";
    return tmx;
}

// The town's map replaced by the large one, loaded through its seven steps.
struct LargeField {
    PlayerDataManager* player = nullptr;
    VillageMapControler* map = nullptr;
    Scene* scene = nullptr;
    // The process id keeps runs side by side apart. The closing slash matters, as paths are made
    // by plain appending.
    std::string folder = "/tmp/soulbench_minimap_" + std::to_string(getpid()) + "/";

    LargeField() {
        benchsupport::freshRuntime({folder, "village", "ui"});
        std::system(("mkdir -p " + folder + "village").c_str());
        // The stream is a temporary, closed at the end of this statement, so the whole map is on
        // disk before the loading steps below.
        std::ofstream(folder + "village/map_20002.tmx") << largeMap();
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
        player = PlayerDataManager::create();
        // Holds the player across the host steps; the destructor's release() pairs with it.
        player->retain();
        player->setSpriteId(100001);
        player->setCurMapId(20002);
        // The middle of the map, which is 200 * 32 = 6400 on a side.
        player->setCurPosition(Vec2(3200, 3200));
        VillageMapControler::setPlayerRecord(player);
        scene = benchsupport::runEmptyScene();
        map = VillageMapControler::getInstance();
        scene->addChild(map);
        for (int step = 1; step <= 6; ++step) {
            map->loadingMapProcess(step);
            host::step();
        }
    }
    // The controllers go while the player record is still alive, and the record is cleared before
    // the player is released, so no pointer to a freed player stays behind.
    ~LargeField() {
        VillageMiniMapUiLayer::destroyInstance();
        VillageMapControler::destroyInstance();
        VillageSpriteTileDataControler::destroyInstance();
        VillageMapControler::setPlayerRecord(nullptr);
        player->release();
        benchsupport::endRuntime();
        std::system(("rm -rf " + folder).c_str());
    }
    // The layer is a single instance, so a caller that builds repeatedly destroys it between
    // builds.
    VillageMiniMapUiLayer* build() {
        VillageMiniMapUiLayer* mini = VillageMiniMapUiLayer::getInstance();
        scene->addChild(mini->createUiLayer());
        mini->initMiniMapUi();
        return mini;
    }
};

void BM_MiniMapBuild_OverBareSprites(benchmark::State& state) {
    LargeField field;
    Texture2D* sheet = VillageMiniMapSprite::sheet();
    // One for each tile and actor and one more: 40,101.
    const int sprites = kSide * kSide + kActors + 1;
    double screen = 0, bare = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        field.build();
        screen += since(t0);
        VillageMiniMapUiLayer::destroyInstance();
        t0 = Clock::now();
        auto* layer = Layer::create();
        // Keeps the layer, which has no parent, until the release() after the timing has been
        // taken.
        layer->retain();
        for (int i = 0; i < sprites; ++i) {
            // The cut moves through ten places on the sheet, x 0 to 72 in steps of 8, so all the
            // sprites share one texture.
            Sprite* s = Sprite::createWithTexture(sheet, Rect(float(8 * (i % 10)), 0, 3.2f, 3.2f));
            s->setPosition(Vec2(float(i % kSide), float(i / kSide)));
            layer->addChild(s, 10);
        }
        bare += since(t0);
        layer->release();
        host::step();  // both sets are freed outside the timings
    }
    // Both sums cover the same passes, so their count cancels out here; build_ms has to divide by
    // it.
    state.counters["ratio"] = screen / bare;
    state.counters["build_ms"] = 1000.0 * screen / double(state.iterations());
}
// A fixed count keeps the library from calling the function again with more passes, each call
// loading the large map anew. The library's own time covers both builds, so the counters are the
// result to read.
BENCHMARK(BM_MiniMapBuild_OverBareSprites)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MiniMapFollow(benchmark::State& state) {
    LargeField field;
    VillageMiniMapUiLayer* mini = field.build();
    VillageSpriteControler* hero = field.map->getVillagePlayerControler();
    float x = 0;
    auto t0 = Clock::now();
    for (auto _ : state) {
        // Three units a frame, starting over at 0 once past 6000, which keeps x inside the map's
        // 6400.
        x = x > 6000 ? 0 : x + 3;
        if (hero) hero->setPosition(Vec2(x, 3200));
        mini->update();
    }
    // Mean seconds per pass over a sixtieth of a second, the hero's move included: 0.5 ms would
    // read as 3.
    state.counters["frame_pct"] = 100.0 * since(t0) / double(state.iterations()) / (1.0 / 60.0);
}
BENCHMARK(BM_MiniMapFollow);

}  // namespace
