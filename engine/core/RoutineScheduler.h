#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace tv {

class Component;
class RoutineScheduler;

// The bookkeeping of one started routine. It outlives the coroutine frame while a wait
// queue still lists it.
struct RoutineRecord {
    // What every resume touches comes first, within one cache line.
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    uint64_t startFrame = 0;
    WaitKind wait = WaitKind::None;
    bool running = false;
    bool queued = false;
    bool killed = false;
    bool pinned = false;  // kept while StartRoutine still looks at it
    double due = 0;
    uint64_t serial = 0;
    Component* owner = nullptr;
    std::string name;
    // The owner's routines, as an intrusive list so that stopping one costs nothing.
    RoutineRecord* prevOfOwner = nullptr;
    RoutineRecord* nextOfOwner = nullptr;
    // Routines waiting for this one to end, in the order they began to wait; as one of them,
    // the routine waited for, the next waiter beside this one, and the wait in its frame.
    RoutineRecord* firstJoiner = nullptr;
    RoutineRecord* nextJoiner = nullptr;
    RoutineRecord* joined = nullptr;
    RoutineJoin* join = nullptr;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's first step at once. Returns the record, or null when the routine
    // finished (or was stopped) within that first step.
    RoutineRecord* Start(Component& owner, std::string_view name, Routine routine);
    void Stop(RoutineRecord* record);
    void StopNamed(Component& owner, std::string_view name);
    void StopAll(Component& owner);

    // Frame phase 5: waits on seconds and next-frame waits that are due.
    void ResumeDue();
    // Frame phase 8.
    void ResumeEndOfFrame();

    // Where a wait puts its routine. The waits of every frame are queued inline; only a
    // wait on seconds goes into the heap out of line.
    void Enqueue(RoutineRecord* record, WaitKind kind, double seconds) {
        record->wait = kind;
        record->startFrame = time_.frameCount();
        record->queued = true;
        if (kind == WaitKind::NextFrame)
            nextFrame_.push_back(record);
        else if (kind == WaitKind::EndOfFrame)
            endOfFrame_.push_back(record);
        else
            EnqueueTimed(record, kind, seconds);
    }
    size_t ActiveCount() const { return active_; }

    // Where a wait for other routines puts its routine: false when none of them still runs
    // (or each one left would wait, through others, for this very routine).
    bool BeginJoin(RoutineRecord* record, RoutineJoin& join);

private:
    struct Timed {
        double due;
        uint64_t serial;
        RoutineRecord* record;
    };
    void EnqueueTimed(RoutineRecord* record, WaitKind kind, double seconds);
    // One step of the routine; what follows its end or its stop is out of line.
    void Resume(RoutineRecord* record) {
        record->queued = false;
        record->wait = WaitKind::None;
        record->running = true;
        record->handle.resume();
        record->running = false;
        if (record->killed || record->handle.done()) AfterLastStep(record);
    }
    void AfterLastStep(RoutineRecord* record);
    RoutineRecord* NewRecord();
    void Finish(RoutineRecord* record);
    void Detach(RoutineRecord* record);
    void ReleaseIfUnqueued(RoutineRecord* record);
    void Kill(RoutineRecord* record);
    bool JoinNextRunning(RoutineRecord* record);
    void LeaveJoin(RoutineRecord* record);
    void WakeJoiners(RoutineRecord* record, bool stopped);
    void DeleteJoiners(RoutineRecord* record);

    const Time& time_;
    uint64_t nextSerial_ = 1;
    size_t active_ = 0;
    std::vector<Timed> timed_;  // a min-heap on (due, serial)
    std::vector<RoutineRecord*> nextFrame_;
    std::vector<RoutineRecord*> endOfFrame_;
    std::vector<RoutineRecord*> batch_;
    std::vector<RoutineRecord*> nextFrameBatch_;
    std::vector<RoutineRecord*> endOfFrameBatch_;
    std::vector<Timed> notYet_;
    std::vector<RoutineRecord*> spareRecords_;  // released, for the next starts
};

#if !defined(__clang__)  // clang's is in RoutineScheduler.cpp
[[gnu::always_inline]] inline void RoutineWait::await_suspend(Routine::Handle h) const {
    RoutineRecord* r = h.promise().record;
    if (r && r->scheduler) r->scheduler->Enqueue(r, kind, seconds);
}
#endif

}  // namespace tv
