#include "TestEnv.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Base/Util/GameSetDataManager.h"
#include "Base/Util/SoundPlayer.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/UserDefault.h"

namespace testenv {

std::string sampleResources() { return SM_RESOURCES_DIR; }

std::string makeTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    std::string base = std::string(SM_BINARY_DIR) + "/testtmp/" + tag + "_" + std::to_string(getpid()) + "_" +
                       std::to_string(counter++) + "/";
    std::string cmd = "rm -rf '" + base + "'";
    if (system(cmd.c_str()) != 0) {}
    engine::FileUtils::getInstance()->createDirectory(base);
    return base;
}

void writeFile(const std::string& path, const std::string& text) {
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << text;
    }
    // The file may be one the engine has looked for and found missing.
    engine::FileUtils::getInstance()->purgeCachedEntries();
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Wall time runs by the frames from a fixed noon at UTC+8: a test never reads the
// machine's clock, nor straddles the game's midnight.
const int64_t kTestClockStart = 1767240000000LL;  // 2026-01-01 12:00:00 UTC+8

void EngineTest::SetUp() {
    engine::host::resetRuntime();
    engine::setWallClock(engine::WallClockMode::FrameDriven, kTestClockStart);
    auto* fu = engine::FileUtils::getInstance();
    fu->setSearchPaths({});
    fu->setResourceRoot(sampleResources());
    _writable = makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fu->setWritablePath(_writable);
    engine::UserDefault::getInstance()->reload();
}

void EngineTest::TearDown() {
    // Made on first use and never by the session: one left over from an earlier test
    // would change what the next one does (a battle rolls its opening sound only
    // where there is a player to play it; the settings mirror the earlier test's
    // settings file, not the next one's).
    SoundPlayer::destroyInstance();
    GameSetDataManager::destroyInstance();
    engine::host::resetRuntime();
}

}  // namespace testenv
