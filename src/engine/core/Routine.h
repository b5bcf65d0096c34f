#pragma once
// Routine: timed game logic as a C++20 coroutine owned by a component.
//
//   Routine Blink() {
//       co_await Wait(0.5f);          // game time, stretched by slow motion
//       co_await WaitRealtime(1.0f);  // real time
//       co_await NextFrame();
//       co_await WaitFixedStep();     // after the next physics step
//       co_await WaitUntil([&] { return done; });
//       co_await OtherRoutine();      // runs a nested routine to its end
//   }
//   StartRoutine(Blink());
//
// [X] a started routine runs at once up to its first wait
// [X] a wait never ends in the frame it began, even Wait(0)
// [X] stopping a routine from inside itself is safe: its frame is freed once it suspends
// [ ] no return values: state that outlives the routine lives in the component
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace td {

using RoutineId = uint64_t;

/// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Seconds, Realtime, NextFrame, FixedStep, Until, Child };
    Kind kind = Kind::None;
    double until = 0;        // Seconds: Time::time; Realtime: realtimeSinceStartup
    int frame = 0;           // frame in which the wait began
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle child;  // a nested routine this one waits for

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // co_await OtherRoutine(): the scheduler runs the child to its end first.
        struct ChildAwait {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwait await_transform(Routine&& nested);
        template <class A> A&& await_transform(A&& awaitable) { return std::forward<A>(awaitable); }
    };

    Routine() = default;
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

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Base of the wait awaitables: records the wait in the routine's promise.
struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled by the time scale).
RoutineAwait Wait(float seconds);
/// Waits `seconds` of real time.
RoutineAwait WaitRealtime(float seconds);
/// Waits for the next frame.
RoutineAwait NextFrame();
/// Waits for the end of the next fixed (physics) step.
RoutineAwait WaitFixedStep();
/// Waits until `predicate` holds, checked once a frame.
RoutineAwait WaitUntil(std::function<bool()> predicate);

} // namespace td
