#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// Awaited in a Routine: resume after this many game seconds.
struct WaitSeconds {
    float seconds;
};
/// Awaited in a Routine: resume in the next frame.
struct NextFrame {};

/// A routine that runs on the main thread across frames, written as a C++ coroutine:
///
///     Routine Blink(GameObject& o) { o.SetActive(false); co_await WaitSeconds{0.5f}; ... }
///
/// Start it with Engine::StartRoutine; it runs up to its first co_await at once, then resumes
/// after the frame's Update steps. It stops when its owner is destroyed or deactivated.
class Routine {
public:
    struct promise_type {
        enum class Wait { kNone, kSeconds, kFrame };
        Wait wait = Wait::kNone;
        float secondsLeft = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitSeconds w) {
            wait = Wait::kSeconds;
            secondsLeft = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = Wait::kFrame;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// Whether the routine has run to its end (or holds nothing).
    bool Done() const { return !handle_ || handle_.done(); }
    /// Runs the routine up to its next co_await.
    void Resume() {
        if (!Done()) {
            handle_.promise().wait = promise_type::Wait::kNone;
            handle_.resume();
        }
    }
    /// What the routine waits for now.
    promise_type& state() { return handle_.promise(); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
