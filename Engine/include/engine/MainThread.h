#pragma once
#include <functional>

namespace engine {

// Thread-safe; runs at step 4 of the next pass, first-in first-out.
void runOnMainThread(std::function<void()> fn);
// Runs the functions present when called; ones queued meanwhile wait.
void drainMainThreadQueue();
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
