// One frame of running actions and timers and a touch through many widgets.
// Each case reports its time in percent of a 16.7 ms frame; the baseline is an
// empty pass.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Node.h"
#include "engine/ui/Widgets.h"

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

Scene* freshScene() {
    host::resetRuntime();
    Scene* s = Scene::create();
    Director::getInstance()->runWithScene(s);
    host::step();
    return s;
}

void BM_EmptyPass(benchmark::State& state) {
    freshScene();
    FrameShare share;
    for (auto _ : state) host::step();
    share.report(state);
    host::resetRuntime();
}
BENCHMARK(BM_EmptyPass);

// A frame of 500 running actions and 50 timers; the 2,000 nodes they sit on
// cost nothing of their own, since a headless frame visits no nodes.
void BM_FrameOf500Actions50Timers(benchmark::State& state) {
    Scene* s = freshScene();
    std::vector<Node*> nodes;
    for (int i = 0; i < 2000; ++i) {
        Node* n = Node::create();
        n->setContentSize(Size(10, 10));
        (i < 40 ? static_cast<Node*>(s) : nodes[size_t(i % 40)])->addChild(n);
        nodes.push_back(n);
    }
    for (int i = 0; i < 500; ++i)
        nodes[size_t(i * 4)]->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)), nullptr)));
    int fired = 0;
    for (int i = 0; i < 50; ++i) nodes[size_t(i * 40 + 1)]->schedule([&](float) { ++fired; }, 0.1f, "t");
    host::step();
    FrameShare share;
    for (auto _ : state) host::step();
    share.report(state);
    benchmark::DoNotOptimize(fired);
    host::resetRuntime();
}
BENCHMARK(BM_FrameOf500Actions50Timers);

void BM_TapThrough200Widgets(benchmark::State& state) {
    Scene* s = freshScene();
    for (int i = 0; i < 200; ++i) {
        auto* w = ui::Layout::create();
        w->setContentSize(Size(50, 50));
        w->setPosition(Vec2(float((i % 20) * 60), float((i / 20) * 60)));
        w->setTouchEnabled(true);
        s->addChild(w);
    }
    int clicks = 0;
    static_cast<ui::Widget*>(s->getChildren().front())->addClickEventListener([&](Ref*) { ++clicks; });
    FrameShare share;
    for (auto _ : state) host::tap(25, 25);  // the bottom-most widget: every other one is asked first
    share.report(state);
    benchmark::DoNotOptimize(clicks);
    host::resetRuntime();
}
BENCHMARK(BM_TapThrough200Widgets);

}  // namespace

namespace {

// A name looked up again and again, missing from every search folder, over one
// that is found (both remembered after their first lookup); a search list as
// the game's start-up sets it, four folders and the root.
void BM_MissingFileLookup_OverFoundFile(benchmark::State& state) {
    host::resetRuntime();
    char tmpl[] = "/tmp/soulbench_files_XXXXXX";
    const std::string root = std::string(mkdtemp(tmpl)) + "/";
    auto* files = FileUtils::getInstance();
    files->setResourceRoot(root);
    files->setSearchPaths({"ui", "battle", "village", "sound"});
    files->createDirectory(root + "sound");
    files->writeStringToFile("x", root + "sound/found.mp3");
    const int names = 64;
    std::vector<std::string> missing, found;
    for (int i = 0; i < names; ++i) {
        missing.push_back("missing_" + std::to_string(i) + ".png");
        found.push_back("found.mp3");
    }
    double miss = 0, hit = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (const auto& n : missing) benchmark::DoNotOptimize(files->isFileExist(n));
        auto t1 = std::chrono::steady_clock::now();
        for (const auto& n : found) benchmark::DoNotOptimize(files->isFileExist(n));
        auto t2 = std::chrono::steady_clock::now();
        miss += std::chrono::duration<double>(t1 - t0).count();
        hit += std::chrono::duration<double>(t2 - t1).count();
    }
    const double lookups = double(state.iterations()) * names;
    state.counters["missing_ns"] = miss * 1e9 / lookups;
    state.counters["found_ns"] = hit * 1e9 / lookups;
    state.counters["ratio"] = miss / hit;
    files->removeFile(root + "sound/found.mp3");
    ::rmdir((root + "sound").c_str());
    ::rmdir(root.c_str());
    host::resetRuntime();
}
BENCHMARK(BM_MissingFileLookup_OverFoundFile)->Unit(benchmark::kMicrosecond);

}  // namespace
