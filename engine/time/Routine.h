#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;

namespace detail {

enum class WaitKind {
    None,
    NextFrame,
    FixedUpdate,
    EndOfFrame,
    Seconds,
    RealSeconds,
    Until,
    Child,
};

// What a suspended routine waits for; read by the scheduler at each point of the frame.
struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double until = 0.0;            // game or real time to reach
    std::int64_t frame = 0;        // frame in which the wait began
    std::int64_t fixedStep = 0;    // fixed step in which the wait began
    std::function<bool()> ready;   // for conditions
    std::coroutine_handle<> child; // for a nested routine
};

void BeginWait(WaitSpec& wait, WaitKind kind);

} // namespace detail

// A routine that resumes across frames: a C++20 coroutine returning `Routine`, started on a
// component with `StartRoutine`. It runs at once up to its first `co_await`.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::WaitSpec wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    [[nodiscard]] Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested: the caller resumes once it has finished.
    auto operator co_await() & noexcept { return ChildAwaiter{handle_}; }
    auto operator co_await() && noexcept { return ChildAwaiter{handle_}; }

private:
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent) noexcept {
            detail::BeginWait(parent.promise().wait, detail::WaitKind::Child);
            parent.promise().wait.child = child;
        }
        void await_resume() const noexcept {}
    };

    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

// Identifies a started routine, for `StopRoutine`.
struct RoutineHandle {
    std::uint64_t id = 0;
    [[nodiscard]] bool valid() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
template <WaitKind Kind> struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { BeginWait(h.promise().wait, Kind); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes in the next frame, after the updates.
struct WaitForNextFrame : detail::SimpleWait<detail::WaitKind::NextFrame> {};
// Resumes after the next fixed step's fixed hooks.
struct WaitForFixedUpdate : detail::SimpleWait<detail::WaitKind::FixedUpdate> {};
// Resumes at the end of this frame, after the late updates.
struct WaitForEndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame> {};

// Waits seconds of game time; does not advance while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.0f;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits seconds of unscaled (real) time.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame after the updates in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        detail::BeginWait(h.promise().wait, detail::WaitKind::Until);
        h.promise().wait.ready = condition;
    }
    void await_resume() const noexcept {}
};

// Resumes in the first frame after the updates in which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        detail::BeginWait(h.promise().wait, detail::WaitKind::Until);
        h.promise().wait.ready = [c = condition] { return !c(); };
    }
    void await_resume() const noexcept {}
};

} // namespace engine
