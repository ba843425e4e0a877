#pragma once
// What the game benchmarks share: a runtime that starts from nothing, the
// sample tables to grow, a scrambled table file of their own in a folder of
// the process, a new game booted on it, and the baseline of cloning rows from
// a template loaded once.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Base/Util/Scramble.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Prototype/PrototypeDataSource.h"
#include "Data/Save/SaveCheck.h"
#include "View/UI/BaseUI.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/ScrollView.h"

namespace benchsupport {

using Clock = std::chrono::steady_clock;
inline double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The built sample tables, descrambled and parsed into d.
inline void readSampleTables(rapidjson::Document& d) {
    std::ifstream in(std::string(SM_BENCH_RESOURCES) + "/Prototype.data", std::ios::binary);
    std::stringstream raw;
    raw << in.rdbuf();
    std::string plain;
    PrototypeDataJson::descramble(raw.str(), plain);
    d.Parse(plain.c_str());
}

// Writes the document as "Prototype.data" into /tmp/soulbench_<name>_<pid>/, removed again with the folder.
inline std::string writeTableFolder(const rapidjson::Document& d, const std::string& name) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    d.Accept(writer);
    const std::string folder = "/tmp/soulbench_" + name + "_" + std::to_string(getpid()) + "/";
    std::system(("mkdir -p " + folder).c_str());
    std::ofstream(folder + "Prototype.data", std::ios::binary)
        << savecheck::sealedText(buffer.GetString(), buffer.GetSize(), true);
    return folder;
}

inline void removeTableFolder(const std::string& folder) { std::system(("rm -rf " + folder).c_str()); }

// Takes down what a benchmark booted: the session with its hub, the table
// store (it outlives hubs, so the next benchmark would read this one's
// tables), then the runtime.
inline void endRuntime() {
    GameSession::end();
    PrototypeDataManager::destoryInstance();
    engine::host::resetRuntime();
}

// A runtime that starts from nothing an earlier benchmark left: no session,
// no table store, quiet, seeded, workers run inline, files looked up in
// `searchPaths` under the built resources.
inline void freshRuntime(const std::vector<std::string>& searchPaths) {
    endRuntime();
    engine::logSink().setEcho(false);
    auto* fu = engine::FileUtils::getInstance();
    fu->setResourceRoot(SM_BENCH_RESOURCES);
    fu->setSearchPaths(searchPaths);
    engine::setWorkerMode(engine::WorkerMode::Inline);
    engine::seedRandom(7);
}

// The tables of the search paths' "Prototype.data", loaded by the hub as the game loads them.
inline DataManager* loadTablesThroughHub() {
    auto* hub = DataManager::getInstance();
    hub->initPrototypeData();
    engine::host::runUntil([hub] { return hub->getIsPrototypeDataInited(); }, 100);
    return hub;
}

// An empty running scene after its first frame.
inline engine::Scene* runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::host::step();
    return scene;
}

// A fresh runtime, a new game on the tables the search paths lead to, and an empty running scene.
inline DataManager* bootNewGameWith(const std::vector<std::string>& searchPaths) {
    freshRuntime(searchPaths);
    auto* hub = loadTablesThroughHub();
    GameSession::getInstance()->startGame();
    runEmptyScene();
    return hub;
}

// As above, on the tables of `folder` (from writeTableFolder).
inline DataManager* bootNewGame(const std::string& folder) { return bootNewGameWith({folder, "ui", "role"}); }

// A row layout loaded once, its "root_Panel" the model of the baseline; keep holds the loaded file
// until the caller releases it.
inline engine::ui::Widget* loadedTemplate(const char* file, engine::Node*& keep) {
    keep = BaseUI::createUiLayer(file);
    keep->retain();
    return dynamic_cast<engine::ui::Widget*>(keep->seekByName("root_Panel"));
}

// The baseline: n clones of model into a view of their own, timed; they go again untimed.
inline double cloneRows(engine::ui::Widget* model, engine::ui::ScrollView* into, int n) {
    auto t0 = Clock::now();
    for (int i = 0; i < n && model; ++i) {
        engine::ui::Widget* row = model->clone();
        row->setTag(i);
        into->addChild(row);
    }
    const double s = since(t0);
    into->removeAllChildrenWithCleanup(true);
    return s;
}

// As cloneRows, with the removal of the clones timed too, into clear.
inline double cloneRowsTimingClear(engine::ui::Widget* model, engine::ui::ScrollView* into, int n, double& clear) {
    auto t0 = Clock::now();
    for (int i = 0; i < n && model; ++i) {
        engine::ui::Widget* row = model->clone();
        row->setTag(i);
        into->addChild(row);
    }
    const double s = since(t0);
    auto t1 = Clock::now();
    into->removeAllChildrenWithCleanup(true);
    clear += since(t1);
    return s;
}

// The baseline's own view on the running scene, so its rows enter the scene as a screen's do, and the
// row template it clones, loaded once; both go with it.
class CloneBaseline {
public:
    explicit CloneBaseline(const char* rowFile) : _model(loadedTemplate(rowFile, _keep)) {
        _view = engine::ui::ScrollView::create();
        _view->retain();
        engine::Director::getInstance()->getRunningScene()->addChild(_view);
    }
    ~CloneBaseline() {
        _view->removeFromParent();
        _view->release();
        _keep->release();
    }
    CloneBaseline(const CloneBaseline&) = delete;
    CloneBaseline& operator=(const CloneBaseline&) = delete;
    // n clones of the template (or of another model), timed.
    double clone(int n) { return cloneRows(_model, _view, n); }
    double clone(engine::ui::Widget* model, int n) { return cloneRows(model, _view, n); }
    // n clones of the template, the time of taking them off again added to clear.
    double cloneTimingClear(int n, double& clear) { return cloneRowsTimingClear(_model, _view, n, clear); }

private:
    engine::Node* _keep = nullptr;
    engine::ui::Widget* _model = nullptr;
    engine::ui::ScrollView* _view = nullptr;
};

// What every screen benchmark reports: its time over the baseline's, and both per iteration.
inline void report(benchmark::State& state, double screen, double bare) {
    const double n = double(state.iterations());
    state.counters["ratio"] = screen / bare;
    state.counters["screen_us"] = screen * 1e6 / n;
    state.counters["clone_us"] = bare * 1e6 / n;
}

}  // namespace benchsupport
