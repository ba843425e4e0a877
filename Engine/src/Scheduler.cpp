/*
 * Runs per-frame update callbacks and keyed timers for targets that are identified only by their
 * pointer. Entries live in two lists that runUpdates and runTimers walk by index, so callbacks may
 * schedule and unschedule freely. While a walk is on, _running is above 0: removal only sets a
 * flag, new updates go to the end, and the sweep after the outermost walk frees and sorts. An
 * entry first runs in a pass numbered higher than the one it was added in.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Director.h"

namespace engine {

namespace {
constexpr double kTolerance = 1e-6;
uint64_t passNow() { return Director::getInstance()->currentPass(); }
// Update order: lower priority first, then registration order.
constexpr auto kUpdateBefore = [](const auto* a, const auto* b) {
    return a->priority != b->priority ? a->priority < b->priority : a->seq < b->seq;
};
}  // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (auto* t : _timers) delete t;
    for (auto* u : _updates) delete u;
}

bool Scheduler::paused(void* target) const {
    auto it = _pausedTargets.find(target);
    return it != _pausedTargets.end() && it->second;
}

// Each entry keeps its target's state, so that a pass asks no map.
void Scheduler::markPaused(void* target, bool p) {
    for (auto* t : _timers)
        if (t->target == target) t->targetPaused = p;
    for (auto* u : _updates)
        if (u->target == target) u->targetPaused = p;
}

void Scheduler::pauseTarget(void* target) {
    // Remembered here as well as in the entries, so that something scheduled later for this target
    // starts out paused.
    _pausedTargets[target] = true;
    markPaused(target, true);
}

void Scheduler::resumeTarget(void* target) {
    if (_pausedTargets.erase(target)) markPaused(target, false);
}
bool Scheduler::isTargetPaused(void* target) const { return paused(target); }

void Scheduler::scheduleUpdate(const SchedulerFunc& fn, void* target, int priority, bool pausedFlag) {
    // This pauses the whole target, including entries it already has. Passing false does not
    // resume a paused target.
    if (pausedFlag) pauseTarget(target);
    for (auto* u : _updates) {
        if (u->target == target && !u->removed) {
            u->fn = fn;
            if (u->priority != priority && _running == 0) {
                u->priority = priority;
                std::stable_sort(_updates.begin(), _updates.end(), kUpdateBefore);
            }
            return;
        }
    }
    auto* u = new Update;
    u->fn = fn;
    u->target = target;
    u->priority = priority;
    u->targetPaused = paused(target);
    u->addedPass = passNow();
    u->seq = ++_seq;
    if (_running > 0) {
        // Inserting while iterating would shift entries under the walk; new
        // entries do not run in this pass anyway, so they go to the end and the
        // sweep restores the order.
        _updates.push_back(u);
        _updatesUnsorted = true;
    } else {
        // The new entry has the highest seq, so it lands behind its equals: among priorities 0, 0,
        // 5 a new 0 goes to index 2. The search relies on the list being sorted, which holds
        // whenever no walk is running.
        auto pos = std::upper_bound(_updates.begin(), _updates.end(), u, kUpdateBefore);
        _updates.insert(pos, u);
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    // Only flagged here, since a walk further up the call stack may still be using the entry.
    for (auto* u : _updates)
        if (u->target == target && !u->removed) u->removed = _sweepDue = true;
    if (_running == 0) sweep();
}

bool Scheduler::isUpdateScheduled(void* target) const {
    for (auto* u : _updates)
        if (u->target == target && !u->removed) return true;
    return false;
}

void Scheduler::schedule(const SchedulerFunc& fn, void* target, float interval, unsigned int repeat, float delay,
                         bool pausedFlag, const std::string& key) {
    if (pausedFlag) pauseTarget(target);
    for (auto* t : _timers) {
        if (t->target == target && t->key == key && !t->removed) {
            // Rescheduling keeps the time already accumulated.
            t->fn = fn;
            t->interval = interval;
            t->repeat = repeat;
            t->delay = delay;
            t->fired = 0;
            return;
        }
    }
    auto* t = new Timer;
    t->fn = fn;
    t->target = target;
    t->key = key;
    t->interval = interval < 0 ? 0 : interval;
    t->repeat = repeat;
    t->delay = delay;
    // The delay replaces the interval for the first firing only; runTimers clears this flag when
    // the timer fires.
    t->inDelay = delay > 0;
    t->targetPaused = paused(target);
    t->addedPass = passNow();
    t->seq = ++_seq;
    _timers.push_back(t);
}

void Scheduler::schedule(const SchedulerFunc& fn, void* target, float interval, bool pausedFlag,
                         const std::string& key) {
    schedule(fn, target, interval, REPEAT_FOREVER, 0.f, pausedFlag, key);
}

void Scheduler::scheduleOnce(const SchedulerFunc& fn, void* target, float delay, const std::string& key) {
    // A repeat of 0 means one firing. With a delay of 0 as well, the threshold is 0 and the timer
    // fires on the first pass that considers it.
    schedule(fn, target, 0.f, 0, delay, false, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto* t : _timers)
        if (t->target == target && t->key == key && !t->removed) t->removed = _sweepDue = true;
    if (_running == 0) sweep();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    // Every node asks this as it goes, most with nothing scheduled.
    for (auto* t : _timers)
        if (t->target == target && !t->removed) t->removed = _sweepDue = true;
    for (auto* u : _updates)
        if (u->target == target && !u->removed) u->removed = _sweepDue = true;
    // The pause state goes too, so a new object that later gets the same address does not start
    // out paused.
    _pausedTargets.erase(target);
    if (_running == 0) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto* t : _timers) t->removed = true;
    for (auto* u : _updates) u->removed = true;
    _sweepDue = true;
    if (_running == 0) sweep();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    for (auto* t : _timers)
        if (t->target == target && t->key == key && !t->removed) return true;
    return false;
}

void Scheduler::runUpdates(double dt, uint64_t pass) {
    ++_running;
    // The size is read again each round and entries are reached by index, because a callback may
    // append and make the vector reallocate.
    for (size_t i = 0; i < _updates.size(); ++i) {
        Update* u = _updates[i];
        if (u->removed || u->addedPass >= pass || u->targetPaused) continue;
        SchedulerFunc fn = u->fn;  // the callback may reschedule and replace u->fn
        fn(float(dt));
    }
    // Callbacks can start a nested walk; only the outermost one brings the counter back to 0 and
    // may free entries.
    if (--_running == 0) sweep();
}

void Scheduler::runTimers(double dt, uint64_t pass) {
    ++_running;
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i];
        if (t->removed || t->addedPass >= pass || t->targetPaused) continue;
        t->elapsed += dt;
        double threshold = t->inDelay ? t->delay : t->interval;
        // The tolerance lets a timer fire when rounding leaves the sum just short of the
        // threshold.
        if (t->elapsed + kTolerance < threshold) continue;
        // The callback gets the whole time waited, and nothing is carried over. With an interval
        // of 0.5 and steps of 0.2, the sum reaches 0.6 on the third pass, 0.6 is passed on and
        // counting restarts at 0.
        double given = std::max(t->elapsed, threshold);
        t->elapsed = 0;
        t->inDelay = false;
        ++t->fired;
        // Rescheduling the key inside the callback sets fired to 0, which then differs from this
        // copy and spares the timer. Otherwise a repeat of 2 removes it after its third firing.
        unsigned int firedBefore = t->fired;
        SchedulerFunc fn = t->fn;
        fn(float(given));
        // A callback that rescheduled the key started a fresh count.
        if (!t->removed && t->repeat != REPEAT_FOREVER && t->fired == firedBefore && t->fired > t->repeat)
            t->removed = _sweepDue = true;
    }
    if (--_running == 0) sweep();
}

// Most passes add and remove nothing: the lists are then already swept and in order.
void Scheduler::sweep() {
    if (_sweepDue) {
        _sweepDue = false;
        // The predicate frees the entry itself. That works because remove_if applies it exactly
        // once to each element and erase then drops the leftover slots.
        _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                     [](Timer* t) {
                                         if (!t->removed) return false;
                                         delete t;
                                         return true;
                                     }),
                      _timers.end());
        _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                      [](Update* u) {
                                          if (!u->removed) return false;
                                          delete u;
                                          return true;
                                      }),
                       _updates.end());
    }
    if (_updatesUnsorted) {
        _updatesUnsorted = false;
        std::stable_sort(_updates.begin(), _updates.end(), kUpdateBefore);
    }
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto* t : _timers)
        if (!t->removed) ++n;
    return n;
}

std::vector<Scheduler::TimerInfo> Scheduler::timersFor(void* target) const {
    std::vector<TimerInfo> r;
    // A null target selects the timers of all targets.
    for (auto* t : _timers)
        if (!t->removed && (target == nullptr || t->target == target))
            r.push_back({t->target, t->key, t->interval, t->elapsed});
    return r;
}

}  // namespace engine
