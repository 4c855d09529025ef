#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace tv {

struct RoutineRecord;

// A timed routine: a coroutine started by a component, resumed by the frame loop.
//   Routine EndAction1(float delay) { co_await Wait(delay); ... }
// It does nothing until StartRoutine runs its first step.
class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool: a hit or a step starts routines every frame.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Finished };

struct RoutineWait {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
#if defined(__clang__)
    // Out of line for clang: the browser build's clang 14 crashes splitting some routines
    // with this inlined into them.
    void await_suspend(Routine::Handle h) const;
#else
    [[gnu::always_inline]] inline void await_suspend(
        Routine::Handle h) const;  // beside the scheduler
#endif
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time (standing still while the time scale is 0).
inline RoutineWait Wait(double seconds) {
    return {WaitKind::Seconds, seconds};
}
// Waits until the next frame's routine phase, after its updates.
inline RoutineWait NextFrame() {
    return {WaitKind::NextFrame, 0};
}
// Waits until the end of this frame, after rendering; independent of the time scale.
inline RoutineWait EndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}

// A started routine as another routine waits for it (what StartRoutine returned). Records are
// reused for later starts; the serial tells this start from those, so a ref to a routine that
// has ended stays safe to hold and simply reads as ended (for as long as its world lasts).
class RoutineRef {
public:
    RoutineRef() = default;
    RoutineRef(RoutineRecord* record);  // NOLINT: made from StartRoutine's result
    bool Running() const;
    RoutineRecord* record() const { return Running() ? record_ : nullptr; }

private:
    RoutineRecord* record_ = nullptr;
    uint64_t serial_ = 0;
};

// Waits until every routine of a set has ended: resumes in the same step as the last one's
// final step (right after it), or, when the last one was stopped rather than run to its end,
// in the next frame's routine phase (a stop may come from an object's teardown, where no
// routine should run). Routines that ended before the wait began count as ended; awaiting
// only those does not suspend. Gives true unless one of them was stopped during the wait.
class RoutineJoin {
public:
    explicit RoutineJoin(RoutineRef one) : one_(one) {}
    RoutineJoin(const RoutineRef* refs, size_t count) : refs_(refs), count_(count) {}

    bool await_ready() const noexcept { return NextRunning(0) == count(); }
    bool await_suspend(Routine::Handle h);  // out of line, for clang 14 as for the waits
    bool await_resume() const noexcept { return !stopped_; }

    size_t count() const { return refs_ ? count_ : 1; }
    const RoutineRef& at(size_t i) const { return refs_ ? refs_[i] : one_; }
    // The first of the set at or after `from` still running; count() when none is.
    size_t NextRunning(size_t from) const;
    size_t next = 0;  // the one now waited for
    void MarkStopped() { stopped_ = true; }

private:
    RoutineRef one_;
    const RoutineRef* refs_ = nullptr;
    size_t count_ = 0;
    bool stopped_ = false;
};

// Waits until this routine has ended (see RoutineJoin).
inline RoutineJoin Finished(RoutineRef routine) {
    return RoutineJoin(routine);
}
// Waits until all of these have ended; they must outlive the wait (a local array does):
//   const tv::RoutineRef hits[] = {StartRoutine(A()), StartRoutine(B())};
//   co_await tv::AllFinished(hits);
inline RoutineJoin AllFinished(std::span<const RoutineRef> routines) {
    return RoutineJoin(routines.data(), routines.size());
}

}  // namespace tv

// A wait queues its routine inline, and that needs the complete scheduler.
#include "engine/core/RoutineScheduler.h"
