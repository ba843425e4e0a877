#pragma once

// The native methods of the host's NativeCallBacks class. They are called on
// Java threads: the state-changing ones only copy their arguments and queue the
// work onto the main thread, which runs it on the next frame in arrival order.
namespace NativeCallBacks {

// Registers every native with the Java bridge (the application's start-up).
void registerNatives();
void unregisterNatives();

}  // namespace NativeCallBacks
