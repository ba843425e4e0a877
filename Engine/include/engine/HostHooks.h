#pragma once
#include <cstdint>
#include <functional>

namespace engine {
namespace host {

// The frame clock that drives the director: one step is one pass of 1/60 s.
void step();
void stepFrames(int n);
// ceil(s * 60 - 1e-9) passes.
void stepSeconds(double s);
// Steps until pred holds; false when maxFrames passed or the real-time limit ran out.
bool runUntil(const std::function<bool()>& pred, int maxFrames, double realTimeoutSeconds = 10.0);
// Waits, without a pass, until no worker runs (false if the real-time limit ran
// out first). Their answers stay queued for the next pass, whenever a worker
// ended after queuing its answer: the pass that takes an answer never depends
// on a worker's speed.
bool waitForWorkers(double realLimitSeconds = 60.0);
// Lets every worker end and every answer be taken, one pass for each round of
// answers (an answer may start another worker): the passes it runs never depend
// on the workers' speed. False if a worker outlived the real-time limit or the
// answers kept coming for maxPasses.
bool settleWorkers(int maxPasses = 1000, double realLimitSeconds = 60.0);
uint64_t frameIndex();
double engineTime();

// Puts the runtime back to a fresh state (tests): director, queue, pool, logs,
// clock, random seed, audio stand-in, widget hooks and the Java-bridge table.
void resetRuntime();

}  // namespace host
}  // namespace engine
