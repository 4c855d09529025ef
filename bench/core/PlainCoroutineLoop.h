#pragma once

#include <coroutine>
#include <exception>
#include <vector>

namespace corebench {

// The yardstick for the routine scheduler: the least a frame loop of coroutines can do.
// Each task waits for the next frame by putting its handle on the loop's list; a frame
// resumes the list it had. No names, owners, stops or timed waits.
class PlainCoroutineLoop {
public:
    struct Task {
        struct promise_type {
            Task get_return_object() {
                return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
            }
            std::suspend_never initial_suspend() noexcept { return {}; }
            std::suspend_always final_suspend() noexcept { return {}; }
            void return_void() {}
            void unhandled_exception() { std::terminate(); }
        };
        std::coroutine_handle<promise_type> handle;
    };

    struct NextFrame {
        PlainCoroutineLoop& loop;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const { loop.waiting_.push_back(h); }
        void await_resume() const noexcept {}
    };

    PlainCoroutineLoop() = default;
    PlainCoroutineLoop(const PlainCoroutineLoop&) = delete;
    PlainCoroutineLoop& operator=(const PlainCoroutineLoop&) = delete;
    ~PlainCoroutineLoop() {
        for (std::coroutine_handle<> h : owned_)
            h.destroy();
    }

    void Adopt(Task task) { owned_.push_back(task.handle); }
    NextFrame Next() { return NextFrame{*this}; }
    void Frame() {
        resuming_.swap(waiting_);
        for (std::coroutine_handle<> h : resuming_)
            h.resume();
        resuming_.clear();
    }

private:
    std::vector<std::coroutine_handle<>> owned_;
    std::vector<std::coroutine_handle<>> waiting_;
    std::vector<std::coroutine_handle<>> resuming_;
};

}  // namespace corebench
