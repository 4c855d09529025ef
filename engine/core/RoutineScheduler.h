#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace tv {

class Component;
class RoutineScheduler;
class Time;

// The bookkeeping of one started routine. It outlives the coroutine frame while a wait
// queue still lists it.
struct RoutineRecord {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::string name;
    uint64_t serial = 0;
    WaitKind wait = WaitKind::None;
    double due = 0;
    uint64_t startFrame = 0;
    bool running = false;
    bool queued = false;
    bool killed = false;
    bool pinned = false;  // kept while StartRoutine still looks at it
    // The owner's routines, as an intrusive list so that stopping one costs nothing.
    RoutineRecord* prevOfOwner = nullptr;
    RoutineRecord* nextOfOwner = nullptr;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's first step at once. Returns the record, or null when the routine
    // finished (or was stopped) within that first step.
    RoutineRecord* Start(Component& owner, std::string name, Routine routine);
    void Stop(RoutineRecord* record);
    void StopNamed(Component& owner, std::string_view name);
    void StopAll(Component& owner);

    // Frame phase 5: waits on seconds and next-frame waits that are due.
    void ResumeDue();
    // Frame phase 8.
    void ResumeEndOfFrame();

    void Enqueue(RoutineRecord* record, WaitKind kind, double seconds);
    size_t ActiveCount() const { return active_; }

private:
    struct Timed {
        double due;
        uint64_t serial;
        RoutineRecord* record;
    };
    void Resume(RoutineRecord* record);
    void Finish(RoutineRecord* record);
    void Detach(RoutineRecord* record);
    void ReleaseIfUnqueued(RoutineRecord* record);
    void Kill(RoutineRecord* record);

    const Time& time_;
    uint64_t nextSerial_ = 1;
    size_t active_ = 0;
    std::vector<Timed> timed_;  // a min-heap on (due, serial)
    std::vector<RoutineRecord*> nextFrame_;
    std::vector<RoutineRecord*> endOfFrame_;
    std::vector<RoutineRecord*> batch_;
    std::vector<RoutineRecord*> endOfFrameBatch_;
    std::vector<Timed> notYet_;
};

}  // namespace tv
