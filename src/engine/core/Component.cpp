/*
 * Forwards enabling, routines and timed calls to World with this component as their owner; only
 * the enabled flag is changed here, and World is told after it changes.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace td {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::RefreshComponent(this);
}

RoutineId Component::StartRoutine(Routine routine) { return World::StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { World::StopRoutine(this, id); }
void Component::StopAllRoutines() { World::StopAllRoutines(this); }

void Component::Invoke(std::function<void()> fn, float delay) {
    World::Invoke(this, std::move(fn), delay, -1);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float period) {
    // A zero or negative period becomes 0.0001 s, which keeps it distinct from the -1 that Invoke
    // passes.
    World::Invoke(this, std::move(fn), delay, period > 0 ? period : 1e-4f);
}

void Component::CancelInvoke() { World::CancelInvoke(this); }
bool Component::IsInvoking() const { return World::IsInvoking(this); }

} // namespace td
