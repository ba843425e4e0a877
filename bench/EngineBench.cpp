// One frame of running actions and timers and a touch through many widgets,
// each in percent of a 16.7 ms frame against an empty pass; then the work the
// engine keeps from one call to the next (touch order, read layouts and
// skeletons, the scheduler's lists), each as a ratio to its fairest floor
// measured in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/CSLoader.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Skeleton.h"
#include "engine/Touch.h"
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

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// 2,000 nodes (40 under the scene, each later one under an earlier one, some
// behind their parents), 50 of them with a touch listener that lets the touch pass.
struct TouchScene {
    std::vector<Node*> nodes;
    std::vector<EventListener*> listeners;
    int asked = 0;
    TouchScene() {
        Scene* s = freshScene();
        for (int i = 0; i < 2000; ++i) {
            Node* n = Node::create();
            (i < 40 ? static_cast<Node*>(s) : nodes[size_t(i * 7919 % i)])->addChild(n, i % 5 == 0 ? -1 : i % 3);
            nodes.push_back(n);
        }
        for (int i = 0; i < 50; ++i) {
            auto* l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [this](Touch*, Event*) {
                ++asked;
                return false;
            };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                l, nodes[size_t(i * 39 + 7)]);
            listeners.push_back(l);
        }
        host::step();
    }
};

// The fair floor for a touch-down: sorting its 50 listeners front to back by a
// scene order already known (a stable sort of (place, listener), as a dispatch
// that kept the places would do). Against it: the touch itself, on an unchanged
// tree and on a tree changed before every touch (one node moved in z). The old
// ranking (a full visit into an ordered map) is shown for scale.
void BM_TouchDown2000Nodes50Listeners_OverSorting50(benchmark::State& state) {
    TouchScene t;
    std::vector<std::pair<size_t, EventListener*>> places;
    {
        std::map<Node*, size_t> at;
        size_t i = 0;
        visitInOrder(Director::getInstance()->getRunningScene(), [&](Node* n) { at[n] = i++; });
        for (auto* l : t.listeners) places.push_back({at[l->getAssociatedNode()], l});
        std::shuffle(places.begin(), places.end(), std::mt19937(3));
    }
    Node* mover = t.nodes[1500];
    double sortS = 0, sameS = 0, changedS = 0, visitS = 0;
    size_t sink = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto sorted = places;
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(sorted.data());
        auto t1 = Clock::now();
        host::touchBegan(0, 5, 5);
        host::touchEnded(0, 5, 5);
        auto t2 = Clock::now();
        mover->setLocalZOrder(mover->getLocalZOrder() == 1 ? 2 : 1);
        auto t3 = Clock::now();
        host::touchBegan(0, 5, 5);
        host::touchEnded(0, 5, 5);
        auto t4 = Clock::now();
        std::map<Node*, size_t> order;
        size_t idx = 0;
        visitInOrder(Director::getInstance()->getRunningScene(), [&](Node* n) { order[n] = idx++; });
        sink += order.size();
        auto t5 = Clock::now();
        sortS += seconds(t0, t1);
        sameS += seconds(t1, t2);
        changedS += seconds(t3, t4);
        visitS += seconds(t4, t5);
        AutoreleasePool::getInstance()->clear();
    }
    const double n = double(state.iterations());
    state.counters["sort50_ns"] = sortS * 1e9 / n;
    state.counters["touch_ns"] = sameS * 1e9 / n;
    state.counters["touch_after_change_ns"] = changedS * 1e9 / n;
    state.counters["old_full_visit_ns"] = visitS * 1e9 / n;
    state.counters["ratio"] = sameS / sortS;
    state.counters["ratio_after_change"] = changedS / sortS;
    benchmark::DoNotOptimize(sink);
    benchmark::DoNotOptimize(t.asked);
    host::resetRuntime();
}
BENCHMARK(BM_TouchDown2000Nodes50Listeners_OverSorting50)->Unit(benchmark::kMicrosecond);

void useSampleFiles() {
    host::resetRuntime();
    logSink().setEcho(false);
    auto* fu = FileUtils::getInstance();
    fu->setResourceRoot(SM_BENCH_RESOURCES);
    fu->setSearchPaths({"ui", "battle", "village", "role"});
}

// A second load of one of the road's most loaded layouts against cloning the tree
// the first load gave; a first load (the file read and parsed again) for scale.
void BM_SecondLayoutLoad_OverCloningItsTree(benchmark::State& state) {
    useSampleFiles();
    const std::string file = "BattleRoleNodeUI.csb";
    Node* first = CSLoader::createNode(file);
    if (!first) {
        state.SkipWithError("no sample layout");
        return;
    }
    first->retain();
    double loadS = 0, cloneS = 0, freshS = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(CSLoader::createNode(file));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(first->cloneNode());
        auto t2 = Clock::now();
        FileUtils::getInstance()->purgeCachedEntries();
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(CSLoader::createNode(file));
        auto t4 = Clock::now();
        loadS += seconds(t0, t1);
        cloneS += seconds(t1, t2);
        freshS += seconds(t3, t4);
        AutoreleasePool::getInstance()->clear();
    }
    const double n = double(state.iterations());
    state.counters["load_ns"] = loadS * 1e9 / n;
    state.counters["clone_ns"] = cloneS * 1e9 / n;
    state.counters["first_load_ns"] = freshS * 1e9 / n;
    state.counters["ratio"] = loadS / cloneS;
    first->release();
    host::resetRuntime();
}
BENCHMARK(BM_SecondLayoutLoad_OverCloningItsTree)->Unit(benchmark::kMicrosecond);

// A second skeleton load against a first one (the file read and parsed again).
void BM_SecondSkeletonLoad_OverFirstLoad(benchmark::State& state) {
    useSampleFiles();
    double againS = 0, freshS = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(SkeletonAnimation::createWithJsonFile("npc_master.json", "npc_master.atlas"));
        auto t1 = Clock::now();
        FileUtils::getInstance()->purgeCachedEntries();
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(SkeletonAnimation::createWithJsonFile("npc_master.json", "npc_master.atlas"));
        auto t3 = Clock::now();
        againS += seconds(t0, t1);
        freshS += seconds(t2, t3);
        AutoreleasePool::getInstance()->clear();
    }
    const double n = double(state.iterations());
    state.counters["second_load_ns"] = againS * 1e9 / n;
    state.counters["first_load_ns"] = freshS * 1e9 / n;
    state.counters["ratio"] = againS / freshS;
    host::resetRuntime();
}
BENCHMARK(BM_SecondSkeletonLoad_OverFirstLoad)->Unit(benchmark::kMicrosecond);

// The scheduler's part of a pass with 200 updates and 50 timers that add and
// remove nothing, against calling the same 250 callbacks in a plain loop.
void BM_SchedulerPass250Callbacks_OverCallingThem(benchmark::State& state) {
    freshScene();
    auto* sched = Director::getInstance()->getScheduler();
    std::vector<int> targets(250);
    std::vector<SchedulerFunc> plain;
    int calls = 0;
    for (int i = 0; i < 250; ++i) {
        SchedulerFunc fn = [&calls](float) { ++calls; };
        plain.push_back(fn);
        if (i < 200) sched->scheduleUpdate(fn, &targets[size_t(i)], i % 7 - 3);
        else sched->schedule(fn, &targets[size_t(i)], 0.f, false, "t");
    }
    uint64_t pass = Director::getInstance()->currentPass() + 1;
    double schedS = 0, plainS = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        sched->runUpdates(kFrameSeconds, pass);
        sched->runTimers(kFrameSeconds, pass);
        auto t1 = Clock::now();
        for (auto& fn : plain) {
            SchedulerFunc copy = fn;  // the scheduler calls a copy, as a callback may replace its own
            copy(float(kFrameSeconds));
        }
        auto t2 = Clock::now();
        ++pass;
        schedS += seconds(t0, t1);
        plainS += seconds(t1, t2);
    }
    const double n = double(state.iterations());
    state.counters["scheduler_ns"] = schedS * 1e9 / n;
    state.counters["plain_ns"] = plainS * 1e9 / n;
    state.counters["ratio"] = schedS / plainS;
    benchmark::DoNotOptimize(calls);
    host::resetRuntime();
}
BENCHMARK(BM_SchedulerPass250Callbacks_OverCallingThem)->Unit(benchmark::kMicrosecond);

}  // namespace
