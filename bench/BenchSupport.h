#pragma once
// What the screen benchmarks share: a scrambled table file of their own in a
// folder of the process, and a new game booted on it.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Base/Util/Scramble.h"
#include "Control/Session/GameSession.h"
#include "Data/Hub/DataManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostHooks.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace benchsupport {

// Writes the document as "Prototype.data" into /tmp/soulbench_<name>_<pid>/, removed again with the folder.
inline std::string writeTableFolder(const rapidjson::Document& d, const std::string& name) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    d.Accept(writer);
    const std::string folder = "/tmp/soulbench_" + name + "_" + std::to_string(getpid()) + "/";
    std::system(("mkdir -p " + folder).c_str());
    std::ofstream(folder + "Prototype.data", std::ios::binary) << scrambleText(buffer.GetString());
    return folder;
}

inline void removeTableFolder(const std::string& folder) { std::system(("rm -rf " + folder).c_str()); }

// A fresh runtime on the tables of `folder`, a new game and an empty running scene.
inline DataManager* bootNewGame(const std::string& folder) {
    engine::host::resetRuntime();
    engine::logSink().setEcho(false);
    auto* fu = engine::FileUtils::getInstance();
    fu->setResourceRoot(SM_BENCH_RESOURCES);
    fu->setSearchPaths({folder, "ui", "role"});
    engine::setWorkerMode(engine::WorkerMode::Inline);
    engine::seedRandom(7);
    auto* hub = DataManager::getInstance();
    hub->initPrototypeData();
    engine::host::runUntil([hub] { return hub->getIsPrototypeDataInited(); }, 100);
    GameSession::getInstance()->startGame();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::host::step();
    return hub;
}

}  // namespace benchsupport
