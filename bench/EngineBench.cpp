// One frame of a busy scene and a touch through many widgets. Each case reports
// its time as a fraction of a 16.7 ms frame; the baseline is an empty pass.
#include <benchmark/benchmark.h>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/HostHooks.h"
#include "engine/HostScene.h"
#include "engine/Node.h"
#include "engine/ui/Widgets.h"

using namespace engine;

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Percent of a frame spent per iteration: time / (iterations x frame / 100).
void reportFrameShare(benchmark::State& state) {
    state.counters["frame_pct"] = benchmark::Counter(
        kFrameSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

Scene* freshScene() {
    host::resetRuntime();
    Scene* s = Scene::create();
    Director::getInstance()->runWithScene(s);
    host::step();
    return s;
}

void BM_EmptyPass(benchmark::State& state) {
    freshScene();
    for (auto _ : state) host::step();
    reportFrameShare(state);
    host::resetRuntime();
}
BENCHMARK(BM_EmptyPass);

void BM_FrameOf2000Nodes500Actions50Timers(benchmark::State& state) {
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
    for (auto _ : state) host::step();
    benchmark::DoNotOptimize(fired);
    reportFrameShare(state);
    host::resetRuntime();
}
BENCHMARK(BM_FrameOf2000Nodes500Actions50Timers);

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
    for (auto _ : state) host::tap(25, 25);  // the bottom-most widget: every other one is asked first
    benchmark::DoNotOptimize(clicks);
    reportFrameShare(state);
    host::resetRuntime();
}
BENCHMARK(BM_TapThrough200Widgets);

}  // namespace
