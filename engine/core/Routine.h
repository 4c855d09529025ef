#pragma once

#include <coroutine>
#include <cstddef>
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

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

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

}  // namespace tv

// A wait queues its routine inline, and that needs the complete scheduler.
#include "engine/core/RoutineScheduler.h"
