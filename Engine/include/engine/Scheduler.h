#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

using SchedulerFunc = std::function<void(float)>;
constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

// Per-frame updates and interval / one-shot timers. Targets are not retained:
// owners unschedule in their destructors.
class Scheduler : public Ref {
public:
    Scheduler();
    ~Scheduler() override;

    // Per-frame update, lower priority first, then registration order.
    void scheduleUpdate(const SchedulerFunc& fn, void* target, int priority, bool paused = false);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // repeat = number of extra runs (0 runs once); delay before the first firing.
    void schedule(const SchedulerFunc& fn, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const SchedulerFunc& fn, void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(const SchedulerFunc& fn, void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Pass steps 2 and 3; called by the director.
    void runUpdates(double dt, uint64_t pass);
    void runTimers(double dt, uint64_t pass);

    size_t timerCount() const;
    struct TimerInfo { void* target; std::string key; double interval; double elapsed; };
    std::vector<TimerInfo> timersFor(void* target) const;

private:
    struct Timer {
        SchedulerFunc fn;
        void* target = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        unsigned int repeat = 0;
        unsigned int fired = 0;
        double elapsed = 0;
        bool inDelay = false;
        bool removed = false;
        bool targetPaused = false;
        uint64_t addedPass = 0;
        uint64_t seq = 0;
    };
    struct Update {
        SchedulerFunc fn;
        void* target = nullptr;
        int priority = 0;
        bool removed = false;
        bool targetPaused = false;
        uint64_t addedPass = 0;
        uint64_t seq = 0;
    };
    bool paused(void* target) const;
    void markPaused(void* target, bool paused);
    void sweep();

    std::vector<Timer*> _timers;    // in scheduling order
    std::vector<Update*> _updates;  // sorted by (priority, seq)
    std::map<void*, bool> _pausedTargets;
    uint64_t _seq = 0;
    int _running = 0;
    bool _sweepDue = false;         // an entry is marked removed
    bool _updatesUnsorted = false;  // an update was appended or changed priority
};

}  // namespace engine
