/*
 * Queues functions from any thread and runs them on the thread that drains the queue. Each gets a
 * rising number, and drainMainThreadQueue() holds back worker functions numbered above a mark
 * taken earlier with mainThreadQueueMark().
 */
#include "engine/MainThread.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {
struct Queued {
    std::function<void()> fn;
    uint64_t seq = 0;
    bool fromWorker = false;
};
std::mutex g_queueMutex;
std::deque<Queued> g_queue;
uint64_t g_lastSeq = 0;
thread_local bool t_inWorker = false;
WorkerMode g_workerMode = WorkerMode::Threaded;
std::atomic<int> g_liveWorkers{0};
std::atomic<int> g_detachCount{0};
}  // namespace

void runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    g_queue.push_back({std::move(fn), ++g_lastSeq, t_inWorker});
}

uint64_t mainThreadQueueMark() {
    std::lock_guard<std::mutex> lock(g_queueMutex);
    return g_lastSeq;
}

// With mark 5, a worker's function 4 and another thread's 6 run now, while a worker's 7 stays
// queued for a later drain.
void drainMainThreadQueue(uint64_t workerMark) {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_queueMutex);
        std::deque<Queued> later;
        for (Queued& q : g_queue) {
            if (q.fromWorker && q.seq > workerMark) later.push_back(std::move(q));
            else batch.push_back(std::move(q.fn));
        }
        g_queue.swap(later);
    }
    // Runs without the lock, so a function may queue more work; that waits for the next drain.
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
        // Runs on the caller's thread with t_inWorker unchanged, so what fn queues from the main
        // thread is not held back by a mark.
        fn();
        return;
    }
    // Counted before the thread starts, so liveWorkers() covers it at once.
    ++g_liveWorkers;
    std::thread([f = std::move(fn)]() {
        t_inWorker = true;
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
