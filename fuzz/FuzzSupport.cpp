/*
 * Keeps the list of fuzz targets and gives them a reset engine and a per-process scratch folder,
 * whose path the functions here share. A target calls freshRuntime first, then writeInput, because
 * freshRuntime empties the folder and would delete an input written earlier. Targets that need a
 * running game put startNewGame and endGame around their work.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzTarget.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "Data/Prototype/PrototypeDataManager.h"
#include "Data/Save/SaveManager.h"
#include "Platform/PaymentManager.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/UserDefault.h"

namespace fuzz {

namespace {
std::string g_scratch;
}

// A function-local static is built on first use, so targets registered by static initialisers in
// other source files find a live list whatever order those run in.
std::vector<Target>& targets() {
    static std::vector<Target> all;
    return all;
}

// The result is constant; it lets a namespace-scope bool's initialiser make the call.
bool add(const char* name, Run run) {
    targets().push_back({name, run});
    return true;
}

void setUp() {
    if (!g_scratch.empty()) return;
    const char* tmp = getenv("TMPDIR");
    // An empty TMPDIR counts as unset: process 4321 then gets /tmp/sm_fuzz_4321/. The closing
    // slash matters, since writeInput appends the file name directly.
    g_scratch = std::string(tmp && *tmp ? tmp : "/tmp") + "/sm_fuzz_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(g_scratch);
    // The folder goes with the process.
    atexit([] {
        // The error_code overload reports failure without throwing; an exception leaving an exit
        // handler would terminate the process.
        std::error_code ec;
        std::filesystem::remove_all(g_scratch, ec);
    });
}

const std::string& scratch() { return g_scratch; }

void freshRuntime() {
    setUp();
    engine::host::resetRuntime();
    engine::setWorkerMode(engine::WorkerMode::Inline);
    // SM_FUZZ_LOG=1 shows an input's log lines.
    static const bool echo = getenv("SM_FUZZ_LOG") != nullptr;
    // Only the variable's presence counts, read once per process, so SM_FUZZ_LOG=0 also turns the
    // echo on.
    engine::logSink().setEcho(echo);
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(g_scratch, ec)) std::filesystem::remove_all(e.path(), ec);
    auto* fu = engine::FileUtils::getInstance();
    fu->setResourceRoot(SM_RESOURCES_DIR);
    fu->setSearchPaths({g_scratch, "engine_sample/maps/"});
    fu->setWritablePath(g_scratch);
    engine::UserDefault::getInstance()->reload();
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = g_scratch + name;
    // An earlier file of the same name is replaced, and the stream's destructor closes the file
    // before the caller can open the path.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
}

void startNewGame() {
    // Once per process, and again after a target that replaced or dropped the tables (the replay
    // test runs every target in one process).
    if (!PrototypeDataManager::isInstance() || !PrototypeDataManager::getInstance()->getDataEntity("WorldMap", 1))
        PrototypeDataManager::getInstance()->initDataMap("Prototype.data");
    engine::setWallClock(engine::WallClockMode::Fixed, 1767225600000LL);
    auto* fu = engine::FileUtils::getInstance();
    fu->addSearchPath("ui");
    fu->addSearchPath("village/");
    PaymentManager::getInstance()->setUserName("fuzz");
    DataManager::getInstance()->onPrototypeDataLoaded();
    GameSession::getInstance()->startGame();
}

void endGame() {
    if (SaveManager::isInstance()) SaveManager::destroyInstance();
    GameSession::end();
    engine::host::step();
}

}  // namespace fuzz
