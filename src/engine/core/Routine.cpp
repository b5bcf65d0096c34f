/*
 * Builds the wait records that a suspended routine leaves in its promise for the scheduler to
 * read. The factory functions fill in the kind and its condition, and co_await then moves the
 * record into the promise.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <exception>

namespace td {

void Routine::promise_type::unhandled_exception() {
    Log::Error("routine", "a routine threw; the game does not use exceptions");
    std::terminate();
}

Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine&& nested) {
    // Release empties the temporary, whose destructor would otherwise free the child's frame. The
    // promise holds a bare handle, so destroying the parent does not destroy the child.
    child = nested.Release();
    return {};
}

void RoutineAwait::await_suspend(Routine::Handle h) noexcept {
    // Stamped at suspension, not when the awaitable was made, so the wait can be held past this
    // frame.
    wait.frame = Time::frameCount();
    h.promise().wait = std::move(wait);
}

RoutineAwait Wait(float seconds) {
    RoutineAwait a;
    a.wait.kind = RoutineWait::Kind::Seconds;
    // The deadline is fixed when Wait is called: 0.5 at time 10 gives 10.5.
    a.wait.until = Time::timeDouble() + seconds;
    return a;
}

RoutineAwait WaitRealtime(float seconds) {
    RoutineAwait a;
    a.wait.kind = RoutineWait::Kind::Realtime;
    a.wait.until = Time::realtimeDouble() + seconds;
    return a;
}

RoutineAwait NextFrame() {
    RoutineAwait a;
    a.wait.kind = RoutineWait::Kind::NextFrame;
    return a;
}

RoutineAwait WaitFixedStep() {
    RoutineAwait a;
    a.wait.kind = RoutineWait::Kind::FixedStep;
    return a;
}

RoutineAwait WaitUntil(std::function<bool()> predicate) {
    RoutineAwait a;
    a.wait.kind = RoutineWait::Kind::Until;
    // The predicate outlives this call, so whatever it captures by reference must last until the
    // wait ends.
    a.wait.predicate = std::move(predicate);
    return a;
}

} // namespace td
