#include "engine/MainThread.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {
std::mutex g_queueMutex;
std::deque<std::function<void()>> g_queue;
WorkerMode g_workerMode = WorkerMode::Threaded;
std::atomic<int> g_liveWorkers{0};
std::atomic<int> g_detachCount{0};
}  // namespace

void runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.push_back(std::move(fn));
}

void drainMainThreadQueue() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        batch.swap(g_queue);
    }
    while (!batch.empty()) {
        auto fn = std::move(batch.front());
        batch.pop_front();
        if (fn) fn();
    }
}

size_t pendingMainThreadFunctions() {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    return g_queue.size();
}

void setWorkerMode(WorkerMode mode) { g_workerMode = mode; }
WorkerMode workerMode() { return g_workerMode; }

void startDetachedWorker(std::function<void()> fn) {
    if (g_workerMode == WorkerMode::Inline) {
        fn();
        return;
    }
    ++g_liveWorkers;
    std::thread([f = std::move(fn)]() {
        f();
        --g_liveWorkers;
    }).detach();
}

int liveWorkers() { return g_liveWorkers.load(); }

namespace jni {
void detachCurrentThread() { ++g_detachCount; }
int detachCount() { return g_detachCount.load(); }
}  // namespace jni

}  // namespace engine
