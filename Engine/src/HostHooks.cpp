/*
 * Drives the engine by hand: advances fixed frames of 1/60 second, waits for worker threads in
 * real time, and returns global state to its defaults between runs. All stepping goes through
 * step, so frame counts and main-loop passes match. The waiting helpers need real sleeps because
 * workers run outside the frame loop.
 */
#include "engine/HostHooks.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/AnalyticsSdk.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/DamagedFile.h"
#include "engine/JniHelper.h"
#include "engine/ui/Widget.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/SocialSdk.h"
#include "engine/UserDefault.h"
#include "engine/Ref.h"

namespace engine {
namespace host {

void step() { Director::getInstance()->mainLoop(1.0 / 60.0); }

void stepFrames(int n) {
    for (int i = 0; i < n; ++i) step();
}

// Rounds up to whole frames: 0.51 s is 30.6 frames, so 31 run. The small subtraction keeps
// rounding noise just above a whole number from adding a frame.
void stepSeconds(double s) { stepFrames(int(std::ceil(s * 60.0 - 1e-9))); }

// Tests pred before each step and once more on the way out, so maxFrames of 0 still checks it
// once. The timeout is read only after a step, so a long frame can overrun it.
bool runUntil(const std::function<bool()>& pred, int maxFrames, double realTimeoutSeconds) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        // Threaded workers need real time to finish; give them a moment while idle.
        if (liveWorkers() > 0 && pendingMainThreadFunctions() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        step();
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > realTimeoutSeconds) return pred();
    }
    return pred();
}

bool waitForWorkers(double realLimitSeconds) {
    const auto start = std::chrono::steady_clock::now();
    while (liveWorkers() > 0) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > realLimitSeconds)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// A step may start workers again, so both conditions are checked anew after each one. With
// maxPasses 2 there are at most two steps and three waits, and each wait gets the full time limit.
bool settleWorkers(int maxPasses, double realLimitSeconds) {
    for (int pass = 0;; ++pass) {
        if (!waitForWorkers(realLimitSeconds)) return false;
        if (pendingMainThreadFunctions() == 0) return true;
        if (pass == maxPasses) return false;
        step();
    }
}

uint64_t frameIndex() { return Director::getInstance()->getTotalFrames(); }
double engineTime() { return Director::getInstance()->getEngineTime(); }

void resetRuntime() {
    // First, so answers still queued from the last run are dropped, not delivered.
    network::HttpClient::destroyInstance();
    // Must come before the queue is drained: scripted answers still queued then see a newer
    // generation and drop themselves.
    jni::JniHelper::resetNatives();
    analytics::reset();
    social::reset();
    AutoreleasePool::getInstance()->clear();
    drainMainThreadQueue();
    // The last run's settings reach its own file; the next run reads its own.
    UserDefault::getInstance()->close();
    Director::destroyInstance();
    // Cleared again for objects autoreleased while the queue drained and the director went away.
    AutoreleasePool::getInstance()->clear();
    logSink().clear();
    assertSink().clear();
    platformSink().clear();
    forgetDamagedFiles();
    setWallClock(WallClockMode::Real);
    setWorkerMode(WorkerMode::Threaded);
    seedRandom(5489u);
    audio::AudioEngine::destroyInstance();
    ui::resetWidgetHooks();
    jni::JniHelper::resetMethods();
    jni::JniHelper::clearCallLog();
}

}  // namespace host
}  // namespace engine
