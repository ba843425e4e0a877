#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// Thread-safe; runs at step 4 of the next pass, first-in first-out.
void runOnMainThread(std::function<void()> fn);
// The queue's mark now: what a worker queues after it comes later than the mark.
uint64_t mainThreadQueueMark();
// Runs the functions present when called; ones queued meanwhile wait, and so do
// the ones a worker queued after workerMark (a pass takes only the answers that
// were in before it began, however fast a worker it started was).
void drainMainThreadQueue(uint64_t workerMark = UINT64_MAX);
size_t pendingMainThreadFunctions();

enum class WorkerMode { Threaded, Inline };
void setWorkerMode(WorkerMode mode);
WorkerMode workerMode();
// Detached worker; Inline mode runs fn inside the call.
void startDetachedWorker(std::function<void()> fn);
int liveWorkers();

namespace jni {
// Counted no-op standing in for the Java VM detach.
void detachCurrentThread();
int detachCount();
}  // namespace jni

}  // namespace engine
